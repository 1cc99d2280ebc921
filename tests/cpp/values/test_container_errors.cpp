/*
 * Pins the domain, code and full text of the errors that the container and key builders produce. A
 * table pairs each builder call with what it must give; one loop then makes the error, compares
 * its parts, and checks that what() joins those parts with the process and host names. The
 * builders return errors without throwing them, so no container has to be brought into a failing
 * state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Oktra_ContainerErrors.h"
#include "Oktra_KeyErrors.h"
#include "composite_test_support.h"

using namespace Oktra;
using CompositeTest::expectError;

// Every builder of the two domains with its exact text: the Python layer maps the negative
// codes to IndexError and KeyError, and callers match the messages.
TEST(ContainerAndKeyErrors, ExactMessages) {
    const NameSpace zoo = TypeTest::nameSpace("6d7a1f3a-0c1e-4c55-9a5e-1f0b9a6c2d11", "Zoo");
    const auto animal = TypeTest::makeConcept(zoo, "Animal");
    // Given in upper case without braces, while the messages show it in lower case with braces:
    // the text comes from the parsed id, not from the spelling passed in.
    const UUId position("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    const std::string braced = "{6f9619ff-8b86-d011-b42d-00c04fc964ff}";
    // The component, with dots, is a field of the error and part of what(); the place, with
    // colons, goes into the message in brackets. Distinct texts make a swap of the two arguments
    // fail.
    const std::string C = "Oktra.ValueXArray";
    const std::string W = "Oktra::ValueXArray::at";
    // The largest unsigned index must print as 18446744073709551615; passed through a signed type
    // it would read -1.
    const uint64_t max = std::numeric_limits<uint64_t>::max();

    // The builder is kept as a function and called in the loop, so a failure is reported under the
    // name of its case. The lambdas capture the locals above by reference, so the table must not
    // outlive this test body.
    struct Case {
        const char* name;
        std::function<Error()> make;
        const char* domain;
        int64_t code;
        std::string message;
    };
    // Keys and values appear as their representation, so the string x is quoted and the number -7
    // is not. An empty container and a bad index share code -2, and a missing key has -1.
    const std::vector<Case> cases = {
        {"empty", [&] { return ContainerErrors::empty(C, W); }, "ContainerErrors", -2,
         "container is empty [Oktra::ValueXArray::at]."},
        {"indexOutOfRange", [&] { return ContainerErrors::indexOutOfRange(C, W, 3); }, "ContainerErrors", -2,
         "Index 3 is out of range [Oktra::ValueXArray::at]."},
        {"indexOutOfRange unsigned", [&] { return ContainerErrors::indexOutOfRange(C, W, max); }, "ContainerErrors", -2,
         "Index 18446744073709551615 is out of range [Oktra::ValueXArray::at]."},
        {"indexOutOfRange column, row", [&] { return ContainerErrors::indexOutOfRange(C, W, 2, 0); }, "ContainerErrors",
         -2, "Index (2, 0) is out of range [Oktra::ValueXArray::at]."},
        {"keyNotFound of a string", [&] { return ContainerErrors::keyNotFound(C, W, *ValueString::make("x")); },
         "ContainerErrors", -1, "Key 'x' not found [Oktra::ValueXArray::at]."},
        {"keyNotFound of a number", [&] { return ContainerErrors::keyNotFound(C, W, *ValueInt64::make(-7)); },
         "ContainerErrors", -1, "Key -7 not found [Oktra::ValueXArray::at]."},
        {"unexpectedNullValue", [&] { return ContainerErrors::unexpectedNullValue(C, W); }, "ContainerErrors", 0,
         "Unexpected null value [Oktra::ValueXArray::at]."},
        {"unwrapEmpty", [&] { return ContainerErrors::unwrapEmpty(C, W, *TypeOptional::make(TypeInt32::instance())); },
         "ContainerErrors", 10, "Try to unwrap empty optional<int32> [Oktra::ValueXArray::at]."},
        {"notInContainer", [&] { return ContainerErrors::notInContainer(C, W, *ValueString::make("y")); },
         "ContainerErrors", 20, "'y' not in container [Oktra::ValueXArray::at]."},
        {"positionNotFound", [&] { return ContainerErrors::positionNotFound(C, W, position); }, "ContainerErrors", 30,
         "Position " + braced + " not found [Oktra::ValueXArray::at]."},
        {"positionAlreadyDefined", [&] { return ContainerErrors::positionAlreadyDefined(C, W, position); },
         "ContainerErrors", 31, "Position " + braced + " is ready defined [Oktra::ValueXArray::at]."},
        {"noElementAtPosition", [&] { return ContainerErrors::noElementAtPosition(C, W, position); }, "ContainerErrors",
         32, "no element at position " + braced + " [Oktra::ValueXArray::at]."},
        {"nestingTooDeep", [&] { return ContainerErrors::nestingTooDeep(C, W); }, "ContainerErrors", 42,
         "the value nesting through any is too deep to follow [Oktra::ValueXArray::at]."},
        {"expectedConceptType", [&] { return KeyErrors::expectedConceptType(C, W, *TypeInt32::instance()); },
         "KeyErrors", 1, "Expected a type for a concept, a club or any_concept, got int32 [Oktra::ValueXArray::at]."},
        {"notAConcept", [&] { return KeyErrors::notAConcept(C, W, *TypeKey::make(animal)); }, "KeyErrors", 2,
         "the type key<Zoo::Animal> is not a concept [Oktra::ValueXArray::at]."},
        {"invalidInstanceId", [&] { return KeyErrors::invalidInstanceId(C, W); }, "KeyErrors", 10,
         "the instanceId of the key is invalid [Oktra::ValueXArray::at]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Error error = c.make();
        expectError(error, C, c.domain, c.code, c.message);
        // The process and host differ from run to run, so they are taken from the error itself.
        // The rest is fixed: the first case ends in ]:Oktra.ValueXArray:ContainerErrors:-2:
        // followed by its message.
        EXPECT_EQ(std::string(error.what()), "[" + error.processName() + "@" + error.hostName() +
                                                 "]:Oktra.ValueXArray:" + c.domain + ":" + std::to_string(c.code) +
                                                 ":" + c.message);
    }
}
