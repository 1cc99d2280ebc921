/*
 * Pins the component, domain, code and exact message of the type errors. One table mixes two sorts
 * of rows: some call a TypeErrors builder directly, others run an operation that must fail and
 * keep the error it raises. A single loop then calls each row's function and compares the result
 * part by part. Several operation rows break two rules at once, so the expected error also fixes
 * the order in which the checks run. A last test looks at the composed text of one error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Oktra_Constants.h"
#include "type_test_support.h"

using namespace Oktra;
using TypeTest::raised;

namespace {

// Types made in this namespace appear in messages with its name as prefix, for example Zoo::Cat.
const NameSpace zoo = TypeTest::nameSpace("6d7a1f3a-0c1e-4c55-9a5e-1f0b9a6c2d11", "Zoo");
// The messages print ids in lower case and inside braces. Two ids are needed because
// runtimeIdMismatch reports both the one it got and the one it expected.
const UUId id("00112233-4455-6677-8899-aabbccddeeff");
const UUId other("ffeeddcc-bbaa-9988-7766-554433221100");

// One expected error: how to obtain it and what it must contain. Rows are filled by position, so
// the order of these fields must match the order in the table.
struct ErrorCase {
    // Goes into the trace of a failing expectation, which is how a failure in the shared loop is
    // tied to its row.
    const char* name;
    // Called in the loop and not while the table is built. It returns the error in both sorts of
    // rows; operations that throw are wrapped in raised, which hands the thrown error back.
    std::function<Error()> make;
    const char* component;
    // Codes are not unique to a builder. 86 is shared by attachmentsDifferInDefinition,
    // typesDifferInDefinition and runtimeIdMismatch, and 110 by castMismatch, expectedResultType
    // and valueTypeMismatch, so the message is needed to tell these apart.
    int64_t code;
    std::string message;
};

// This variant is printed in two ways: notNumericType writes variant<int32, string>, while the
// errors about its members write int32|string.
std::shared_ptr<const TypeVariant> intOrString() {
    return TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
}

// Returns vec<int8, 0>, vec<int8, 1> and so on up to count - 1. The size is part of a vec's
// identity, so no two are the same type and a variant made from them cannot fail for a repeated
// member.
std::vector<std::shared_ptr<const Type>> distinctVecs(size_t count) {
    std::vector<std::shared_ptr<const Type>> types;
    for (size_t i = 0; i < count; ++i) types.push_back(TypeVec::make(TypeInt8::instance(), i));
    return types;
}

}  // namespace

// Every builder with its exact text, then the operations that raise them. The literal pieces
// keep their oddities byte for byte: they are what callers and peers match.
TEST(TypeErrors, ExactMessages) {
    // The lambdas in the table capture these locals by reference. That holds because the loop that
    // calls them is in the same test body.
    const auto animal = TypeTest::makeConcept(zoo, "Animal");
    // Cat descends from Animal, so the conceptNotDescendant row names the pair the other way
    // round, with Animal as the one that is no descendant.
    const auto cat = TypeTest::makeConcept(zoo, "Cat", animal);
    // The club stays empty, which agrees with the message that Cat is not a member. That builder
    // takes the club first, though its text names the concept first.
    const auto keepers = TypeTest::makeClub(zoo, "Keepers");
    const auto int32 = TypeInt32::instance();
    const auto int64 = TypeInt64::instance();
    // Builders report whatever component they are given, so their rows all expect
    // "Oktra.TypeHelper". The operation rows expect the name of the class that raised the error.
    const auto& C = Components::TypeHelper;
    // Builders that take this location append it in brackets before the final full stop. Those
    // without it, such as caseAlreadyDefined, end with the plain sentence.
    const std::string L = "Oktra::X::op";

    const std::vector<ErrorCase> cases = {
        // The builders
        {"conceptExpected", [&] { return TypeErrors::conceptExpected(C, L, *int32); }, "Oktra.TypeHelper", 0,
         "expected a concept, a club or any_concept, got int32 [Oktra::X::op]."},
        {"keyExpected", [&] { return TypeErrors::keyExpected(C, L, *animal); }, "Oktra.TypeHelper", 1,
         "expected key<Zoo::Animal>, got Zoo::Animal [Oktra::X::op]."},
        {"conceptHasNoParent", [&] { return TypeErrors::conceptHasNoParent(C, *animal); }, "Oktra.TypeHelper", 10,
         "the concept Zoo::Animal has no parent."},
        {"conceptNotDescendant", [&] { return TypeErrors::conceptNotDescendant(C, *animal, *cat); }, "Oktra.TypeHelper",
         11, "the concept Zoo::Animal is not a descendant of Zoo::Cat."},
        {"conceptNotMemberOfClub", [&] { return TypeErrors::conceptNotMemberOfClub(C, *keepers, *cat); },
         "Oktra.TypeHelper", 20, "the concept Zoo::Cat is not a member of club Zoo::Keepers."},
        {"caseAlreadyDefined", [&] { return TypeErrors::caseAlreadyDefined(C, "Red"); }, "Oktra.TypeHelper", 30,
         "the case Red is already defined."},
        {"tooManyEnumerationCases", [&] { return TypeErrors::tooManyEnumerationCases(C); }, "Oktra.TypeHelper", 31,
         "the enum cases are limited to 256."},
        {"enumerationWithoutCase", [&] { return TypeErrors::enumerationWithoutCase(C, L, "Zoo::E"); },
         "Oktra.TypeHelper", 32, "the enum Zoo::E requires at least one case [Oktra::X::op]."},
        {"caseNotDefined", [&] { return TypeErrors::caseNotDefined(C, L, "Zoo::E", "Blue"); }, "Oktra.TypeHelper", 33,
         "the case Blue is not defined for enum Zoo::E [Oktra::X::op]."},
        {"enumerationIndexNotDefined", [&] { return TypeErrors::enumerationIndexNotDefined(C, L, "Zoo::E", 255); },
         "Oktra.TypeHelper", 34, "the index 255 is not defined for enum Zoo::E [Oktra::X::op]."},
        {"fieldAlreadyDefined", [&] { return TypeErrors::fieldAlreadyDefined(C, "x"); }, "Oktra.TypeHelper", 40,
         "the field x is already defined."},
        {"fieldNotDefined", [&] { return TypeErrors::fieldNotDefined(C, "Zoo::S", "z"); }, "Oktra.TypeHelper", 41,
         "the field z is not defined in struct Zoo::S."},
        {"defaultValueNotSupported", [&] { return TypeErrors::defaultValueNotSupported(C, "f", *TypeAny::instance()); },
         "Oktra.TypeHelper", 42, "the type any for field f does not support default value initialization."},
        {"fieldTypeNotSupported", [&] { return TypeErrors::fieldTypeNotSupported(C, "f", *TypeVoid::instance()); },
         "Oktra.TypeHelper", 43, "the type void for field f is not supported."},
        {"notNumericType", [&] { return TypeErrors::notNumericType(C, L, *intOrString()); }, "Oktra.TypeHelper", 50,
         "the type variant<int32, string> is not a numeric type [Oktra::X::op]."},
        {"elementTypeMismatch",
         [&] { return TypeErrors::elementTypeMismatch(C, "ctx", TypeCode::Float, TypeCode::Double); },
         "Oktra.TypeHelper", 51, "expected element type double, got float for ctx."},
        {"elementTypeMismatch ???",
         [&] { return TypeErrors::elementTypeMismatch(C, "ctx", TypeCode(40), TypeCode::Double); }, "Oktra.TypeHelper",
         51, "expected element type double, got ??? for ctx."},
        {"notFixedSize", [&] { return TypeErrors::notFixedSize(C, L, *TypeString::instance()); }, "Oktra.TypeHelper",
         60, "string is not a type with a fixed size [Oktra::X::op]."},
        {"variantWithoutType", [&] { return TypeErrors::variantWithoutType(C); }, "Oktra.TypeHelper", 70,
         "a variant expect at least on type."},
        {"tooManyVariantTypes", [&] { return TypeErrors::tooManyVariantTypes(C, 257); }, "Oktra.TypeHelper", 71,
         "variant types are limited to 256, got 257 ."},
        {"variantTypeAlreadyUsed", [&] { return TypeErrors::variantTypeAlreadyUsed(C, L, *int32); }, "Oktra.TypeHelper",
         72, "the type int32 is already used [Oktra::X::op]."},
        {"variantIndexNotMember", [&] { return TypeErrors::variantIndexNotMember(C, L, *intOrString(), 7); },
         "Oktra.TypeHelper", 73, "the index 7 is not a member of variant int32|string [Oktra::X::op]."},
        {"typeNotInVariant", [&] { return TypeErrors::typeNotInVariant(C, L, *intOrString(), *int64); },
         "Oktra.TypeHelper", 74, "the type int64 is not a member of variant int32|string [Oktra::X::op]."},
        {"globalNameSpaceRegistration", [&] { return TypeErrors::globalNameSpaceRegistration(C, L); },
         "Oktra.TypeHelper", 80, "try to register a type in the global namespace [Oktra::X::op]."},
        {"invalidIdentifier", [&] { return TypeErrors::invalidIdentifier(C, L, "struct", "1a"); }, "Oktra.TypeHelper",
         81, "the identifier '1a' is invalid for a struct definition [Oktra::X::op]."},
        {"runtimeIdAlreadyRegistered",
         [&] { return TypeErrors::runtimeIdAlreadyRegistered(C, L, "concept", id, "Pet"); }, "Oktra.TypeHelper", 82,
         "the runtime ID {00112233-4455-6677-8899-aabbccddeeff} is already registered for the definition of a concept "
         "named Pet [Oktra::X::op]."},
        {"typeNameAlreadyRegistered",
         [&] { return TypeErrors::typeNameAlreadyRegistered(C, L, TypeName(zoo, "Cat"), "club"); }, "Oktra.TypeHelper",
         83, "the type Zoo::Cat is already registered for a club [Oktra::X::op]."},
        {"attachmentAlreadyRegistered",
         [&] { return TypeErrors::attachmentAlreadyRegistered(C, L, *TypeKey::make(cat), "Zoo::cages"); },
         "Oktra.TypeHelper", 84,
         "an attachment<K, D> Zoo::cages  where K is key<Zoo::Cat> is already registered [Oktra::X::op]."},
        {"unregistered", [&] { return TypeErrors::unregistered(C, L, id, "TypeStructure"); }, "Oktra.TypeHelper", 85,
         "unregistered TypeStructure {00112233-4455-6677-8899-aabbccddeeff} [Oktra::X::op]."},
        {"attachmentsDifferInDefinition",
         [&] {
             // Both descriptions are passed as finished texts and copied into the message in this
             // order, the first before the second. typesDifferInDefinition builds the same
             // sentence from two types.
             return TypeErrors::attachmentsDifferInDefinition(C, L, id, "attachment<key<Cat>, int32>:Zoo::a",
                                                              "attachment<key<Cat>, int64>:Zoo::a");
         },
         "Oktra.TypeHelper", 86,
         "The attachment attachment<key<Cat>, int32>:Zoo::a and the attachment attachment<key<Cat>, int64>:Zoo::a "
         "differ in definition but use the same runtime ID {00112233-4455-6677-8899-aabbccddeeff}.This means that "
         "definitions are globally corrupted and the ecosystem is no longer sustainable [Oktra::X::op]."},
        {"typesDifferInDefinition", [&] { return TypeErrors::typesDifferInDefinition(C, L, id, *animal, *cat); },
         "Oktra.TypeHelper", 86,
         "The type Zoo::Animal and the type Zoo::Cat differ in definition but use the same runtime ID "
         "{00112233-4455-6677-8899-aabbccddeeff}.This means that definitions are globally corrupted and the ecosystem "
         "is no longer sustainable [Oktra::X::op]."},
        {"runtimeIdMismatch", [&] { return TypeErrors::runtimeIdMismatch(C, L, "Zoo::Cat", id, other); },
         "Oktra.TypeHelper", 86,
         "mismatch runtime ID for Zoo::Cat expected {ffeeddcc-bbaa-9988-7766-554433221100}, got "
         "{00112233-4455-6677-8899-aabbccddeeff} [Oktra::X::op]."},
        {"collectorNotFromDefinitions", [&] { return TypeErrors::collectorNotFromDefinitions(C, L); },
         "Oktra.TypeHelper", 88,
         "the collector is not used by the definitions from which it was created [Oktra::X::op]."},
        {"unknownTypeNameId", [&] { return TypeErrors::unknownTypeNameId(C, L, TypeName(zoo, "Cat")); },
         "Oktra.TypeHelper", 90, "Unknown type name id Zoo::Cat [Oktra::X::op]."},
        {"unknownAttachmentIdentifier", [&] { return TypeErrors::unknownAttachmentIdentifier(C, L, "cages"); },
         "Oktra.TypeHelper", 91, "Unknown attachment identifier cages [Oktra::X::op]."},
        {"unknownUUId", [&] { return TypeErrors::unknownUUId(C, L, "function pool", id); }, "Oktra.TypeHelper", 92,
         "Unknown function pooluuid {00112233-4455-6677-8899-aabbccddeeff} [Oktra::X::op]."},
        {"castMismatch", [&] { return TypeErrors::castMismatch(C, L, *int64, "map"); }, "Oktra.TypeHelper", 110,
         "expected map, got int64 [Oktra::X::op]."},
        {"expectedResultType", [&] { return TypeErrors::expectedResultType(C, L, *int64, *int32); }, "Oktra.TypeHelper",
         110, "expected int32, got int64 [Oktra::X::op]."},
        {"valueTypeMismatch", [&] { return TypeErrors::valueTypeMismatch(C, L, *int64, *int32); }, "Oktra.TypeHelper",
         110, "expected int32, got int64 [Oktra::X::op]."},
        {"reservedTerm", [&] { return TypeErrors::reservedTerm(C, "class", "struct"); }, "Oktra.TypeHelper", 120,
         "the  term class is a reserved for struct."},
        {"nestingTooDeep", [&] { return TypeErrors::nestingTooDeep(C, L, 256); }, "Oktra.TypeHelper", 130,
         "the type nesting is deeper than 256 levels [Oktra::X::op]."},

        // The operations that raise them
        {"TypeMap::cast", [&] { return raised([&] { TypeMap::cast(int64); }); }, "Oktra.TypeMap", 110,
         "expected map, got int64 [Oktra::TypeMap::cast]."},
        {"TypeEnumeration::cast", [&] { return raised([&] { TypeEnumeration::cast(int32); }); },
         "Oktra.TypeEnumeration", 110, "expected enum, got int32 [Oktra::TypeEnumeration::cast]."},
        {"TypeSet::cast", [&] { return raised([&] { TypeSet::cast(TypeVector::make(TypeString::instance())); }); },
         "Oktra.TypeSet", 110, "expected set, got vector<string> [Oktra::TypeSet::cast]."},
        {"TypeClub::cast", [&] { return raised([&] { TypeClub::cast(cat); }); }, "Oktra.TypeClub", 110,
         "expected club, got Zoo::Cat [Oktra::TypeClub::cast]."},
        {"TypeMat::cast", [&] { return raised([&] { TypeMat::cast(TypeVec::make(int32, 2)); }); }, "Oktra.TypeMat", 110,
         "expected mat, got vec<int32, 2> [Oktra::TypeMat::cast]."},
        {"TypeVector::make", [&] { return raised([&] { TypeVector::make(animal); }); }, "Oktra.TypeVector", 1,
         "expected key<Zoo::Animal>, got Zoo::Animal [Oktra::TypeVector::make]."},
        {"TypeOptional::make", [&] { return raised([&] { TypeOptional::make(TypeAnyConcept::instance()); }); },
         "Oktra.TypeOptional", 1, "expected key<any_concept>, got any_concept [Oktra::TypeOptional::make]."},
        {"TypeMap::make reports the key", [&] { return raised([&] { TypeMap::make(animal, keepers); }); },
         "Oktra.TypeMap", 1, "expected key<Zoo::Animal>, got Zoo::Animal [Oktra::TypeMap::make]."},
        {"TypeMap::make element", [&] { return raised([&] { TypeMap::make(int32, keepers); }); }, "Oktra.TypeMap", 1,
         "expected key<Zoo::Keepers>, got Zoo::Keepers [Oktra::TypeMap::make]."},
        {"TypeTuple::make first member", [&] { return raised([&] { TypeTuple::make({int32, keepers, animal}); }); },
         "Oktra.TypeTuple", 1, "expected key<Zoo::Keepers>, got Zoo::Keepers [Oktra::TypeTuple::make]."},
        {"TypeKey::make", [&] { return raised([&] { TypeKey::make(TypeKey::make(cat)); }); }, "Oktra.TypeKey", 0,
         "expected a concept, a club or any_concept, got key<Zoo::Cat> [Oktra::TypeKey::make]."},
        {"TypeVec::make", [&] { return raised([&] { TypeVec::make(TypeBool::instance(), 3); }); }, "Oktra.TypeVec", 50,
         "the type bool is not a numeric type [Oktra::TypeVec::make]."},
        {"TypeMat::make", [&] { return raised([&] { TypeMat::make(intOrString(), 1, 1); }); }, "Oktra.TypeMat", 50,
         "the type variant<int32, string> is not a numeric type [Oktra::TypeMat::make]."},
        {"TypeVariant::make empty", [&] { return raised([&] { TypeVariant::make({}); }); }, "Oktra.TypeVariant", 70,
         "a variant expect at least on type."},
        {"TypeVariant::make 257, before a concept",
         [&] {
             // 256 distinct types are still within the limit, so the next one is what breaks it.
             auto types = distinctVecs(256);
             // A bare concept is also refused as a member, with code 1. Getting 71 shows that the
             // count is checked before any member is looked at.
             types.push_back(animal);
             return raised([&] { TypeVariant::make(types); });
         },
         "Oktra.TypeVariant", 71, "variant types are limited to 256, got 257 ."},
        {"TypeVariant::make concept before repeat",
         [&] { return raised([&] { TypeVariant::make({int32, animal, int32}); }); }, "Oktra.TypeVariant", 1,
         "expected key<Zoo::Animal>, got Zoo::Animal [Oktra::TypeVariant::make]."},
        {"TypeVariant::make repeat",
         [&] { return raised([&] { TypeVariant::make({TypeVector::make(int32), TypeVector::make(int32)}); }); },
         "Oktra.TypeVariant", 72, "the type vector<int32> is already used [Oktra::TypeVariant::make]."},
        {"addCase 257th even when repeated",
         [&] {
             auto d = TypeEnumerationDescriptor::make("E", "");
             // Fills the enumeration to its limit with "c0" to "c255"; none of these additions may
             // throw.
             for (int i = 0; i < 256; ++i) d->addCase("c" + std::to_string(i), "");
             // "c0" is both a repeat and the 257th case. Code 31 instead of 30 means the limit is
             // tested before the name.
             return raised([&] { d->addCase("c0", ""); });
         },
         "Oktra.TypeEnumerationDescriptor", 31, "the enum cases are limited to 256."},
        {"addCase Red twice",
         [&] {
             auto d = TypeEnumerationDescriptor::make("E", "");
             d->addCase("Red", "");
             // Only one case is present, so the limit plays no part and the repeated name is
             // reported with code 30.
             return raised([&] { d->addCase("Red", ""); });
         },
         "Oktra.TypeEnumerationDescriptor", 30, "the case Red is already defined."},
        {"TypeEnumeration::check",
         [&] { return raised([&] { TypeTest::makeEnumeration(zoo, "E", {"a"})->check("Oktra::Caller::op", "b"); }); },
         "Oktra.TypeEnumeration", 33, "the case b is not defined for enum Zoo::E [Oktra::Caller::op]."},
        {"TypeEnumeration::caseAt",
         [&] {
             // Positions count from 0, so with two cases 2 is the first one outside. The location
             // in the message is the caller's text passed to caseAt, while the component remains
             // TypeEnumeration.
             return raised([&] { TypeTest::makeEnumeration(zoo, "E", {"a", "b"})->caseAt("Oktra::Caller::op", 2); });
         },
         "Oktra.TypeEnumeration", 34, "the index 2 is not defined for enum Zoo::E [Oktra::Caller::op]."},
        {"TypeEnumeration::index",
         [&] {
             // The case is made on its own and belongs to no enumeration; index looks for the name
             // "z" and does not find it. As index takes no location from the caller, the message
             // carries its own name.
             return raised(
                 [&] { TypeTest::makeEnumeration(zoo, "E", {"a"})->index(*TypeEnumerationCase::make("z", "")); });
         },
         "Oktra.TypeEnumeration", 33, "the case z is not defined for enum Zoo::E [Oktra::TypeEnumeration::index]."},
        {"addField void, even when reserved",
         [&] {
             // Two rules are broken here, a void type and a reserved name. Code 43 instead of 120
             // shows that the type is checked before the name.
             return raised(
                 [&] { TypeStructureDescriptor::make("S", "")->addField("class", TypeVoid::instance(), ""); });
         },
         "Oktra.TypeStructureDescriptor", 43, "the type void for field class is not supported."},
        {"addField concept",
         [&] { return raised([&] { TypeStructureDescriptor::make("S", "")->addField("pet", animal, ""); }); },
         "Oktra.TypeStructureDescriptor", 1,
         "expected key<Zoo::Animal>, got Zoo::Animal [Oktra::TypeStructureDescriptor::addField]."},
        {"addField reserved word",
         [&] { return raised([&] { TypeStructureDescriptor::make("S", "")->addField("class", int32, ""); }); },
         "Oktra.TypeStructureDescriptor", 120, "the  term class is a reserved for struct."},
        {"addField reserved member name",
         [&] { return raised([&] { TypeStructureDescriptor::make("S", "")->addField("hash", int32, ""); }); },
         "Oktra.TypeStructureDescriptor", 120, "the  term hash is a reserved for struct."},
        {"addField twice",
         [&] {
             auto d = TypeStructureDescriptor::make("S", "");
             d->addField("x", int32, "");
             // The second field has another type, but the name alone decides, so it is refused
             // with code 40.
             return raised([&] { d->addField("x", TypeFloat::instance(), ""); });
         },
         "Oktra.TypeStructureDescriptor", 40, "the field x is already defined."},
        {"TypeStructure::check",
         [&] { return raised([&] { TypeTest::makeStructure(zoo, "S", {{"x", int32}})->check("y"); }); },
         "Oktra.TypeStructure", 41, "the field y is not defined in struct Zoo::S."},
        {"TypeStructure::cast of an enumeration",
         [&] { return raised([&] { TypeStructure::cast(TypeTest::makeEnumeration(zoo, "E", {"a"})); }); },
         "Oktra.TypeStructure", 110, "expected struct, got Zoo::E [Oktra::TypeStructure::cast]."},
    };

    // All rows run even if one fails, since the expectations below do not stop the test.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The error is produced once per row and then examined, so an operation is not run again
        // for each comparison.
        const Error error = c.make();
        // The domain is the same for errors from builders and from operations; the component is
        // the part that varies.
        EXPECT_EQ(error.domain(), "TypeErrors");
        EXPECT_EQ(error.component(), c.component);
        EXPECT_EQ(error.code(), c.code);
        // The whole message is compared, spaces and punctuation included, so rewording a builder
        // means changing its row here.
        EXPECT_EQ(error.message(), c.message);
    }
}

TEST(TypeErrors, ComposedText) {
    // A real failed cast is used, so the component and the location come from TypeEnumeration and
    // not from test values.
    const Error error = raised([] { TypeEnumeration::cast(TypeInt32::instance()); });
    const std::string text = error.text();
    // The text ends with component, domain, code and message, each after a colon. The full stop at
    // the end belongs to the message itself.
    const std::string tail =
        ":Oktra.TypeEnumeration:TypeErrors:110:expected enum, got int32 [Oktra::TypeEnumeration::cast].";
    // Stops the test if the text is shorter than the tail. The sizes are unsigned, so the
    // subtraction below would wrap to a huge position and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    // Only the end is compared; whatever the text has before the component is left open.
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}
