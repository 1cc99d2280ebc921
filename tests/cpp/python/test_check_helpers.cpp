// The typed decoding helpers of the call slots and id-set arguments: decodeArguments and the
// id sets.

#include <Python.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Error.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "P_OktraCheckValue.h"
#include "P_OktraDecoder.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python {
namespace {

// Returns the text of the Error that the call throws, or an empty string if it returns normally,
// which makes the searches below fail. Other exception types pass through.
std::string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(CheckHelpers, DecodeArgumentsFromAStartIndex) {
    const std::vector<FunctionPrototype::Parameter> parameters = {{"a", TypeInt64::instance()},
                                                                  {"b", TypeString::instance()}};
    // Item 0 is skipped by the start index 1, so a reads 7 and b reads "text".
    OwnedObject arguments(Py_BuildValue("(sLs)", "state", 7LL, "text"));
    P_OktraDecoder decoder("call.f");
    const auto values = decodeArguments(decoder, arguments.get(), 1, parameters);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(ValueInt64::cast(values[0])->value(), 7);
    EXPECT_EQ(ValueString::cast(values[1])->value(), "text");
    // Start 3 is the tuple's size; with no parameters to read, this is an empty result and not an
    // error.
    EXPECT_TRUE(decodeArguments(decoder, arguments.get(), 3, {}).empty());

    // The path names the parameter, and is restored for the next call.
    OwnedObject wrong(Py_BuildValue("(ss)", "x", "y"));
    // Item 0 is the string "x" where a needs an int64, so decoding stops at the first parameter.
    const std::string message = messageOf([&] { decodeArguments(decoder, wrong.get(), 0, parameters); });
    EXPECT_NE(message.find("while decoding 'call.f.argument.a.int64'."), std::string::npos) << message;
    // The same decoder now fails on "y". Had the first failure left its components behind, the
    // path would be longer and the closing quote in the searched text would not match.
    const std::string second = messageOf([&] { decodeArguments(decoder, wrong.get(), 1, parameters); });
    EXPECT_NE(second.find("'call.f.argument.a.int64'"), std::string::npos) << second;
}

TEST(CheckHelpers, IdSetsKeepEachIdOnce) {
    const std::string a(40, 'a');
    const std::string b(40, 'b');
    // The list gives b, a, b: the repeat collapses, and iteration starts at a because the set
    // orders its ids.
    OwnedObject list(Py_BuildValue("[sss]", b.c_str(), a.c_str(), b.c_str()));
    const auto blobIds = checkBlobIds(list.get());
    ASSERT_EQ(blobIds.size(), 2u);
    EXPECT_EQ(blobIds.begin()->representation(), a);
    const auto commitIds = checkCommitIds(list.get());
    EXPECT_EQ(commitIds.size(), 2u);

    OwnedObject wrong(Py_BuildValue("[s]", "not an id"));
    const std::string message = messageOf([&] { checkBlobIds(wrong.get()); });
    EXPECT_NE(message.find(":BlobIdErrors:0:expected size 40, got 9 for not an id."), std::string::npos) << message;
    // The refusal travels as a C++ Error, with no Python exception left pending beside it.
    EXPECT_EQ(PyErr_Occurred(), nullptr);
}

}  // namespace
}  // namespace Oktra::Python
