// KTL definitions to a runtime registry and back, default values included.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KTLModelFixtures.h"
#include "Oktra_Attachment.h"
#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsToKTLDefinitions.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_JsonKTLDefinitionsDecoder.h"
#include "Oktra_JsonKTLDefinitionsEncoder.h"
#include "Oktra_KTLDefinitionsReader.h"
#include "Oktra_KTLDefinitionsToDefinitions.h"
#include "Oktra_KTLDefinitionsWriter.h"
#include "Oktra_StreamRawCodec.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

using namespace KTLTest;
using D = KTLTypeReferenceDomain;
using L = KTLLiteralDomain;
using Json = nlohmann::json;

namespace {

// Builds small KTL models in memory, converts them to a runtime registry with toDefinitions, and
// checks either what the registry holds or the error that comes out. The tests of default values
// go through withField, which puts one type and one literal into a structure field, and defaultOf
// reads the converted default back. The later tests take the other direction, from values,
// registries and function pools back to KTL, and compare texts, JSON documents and re-read forms.
// The tests share no state but the constants and helpers at the top; each builds its own
// definitions.
const std::string converterErrors = "KTLConverterErrors";
// Left open on purpose: the checks append the type's suffix and the closing bracket, so
// defaultPlace + "UInt8]." ends in "convertDefaultValueUInt8].".
const std::string defaultPlace = " [Oktra::KTLDefinitionsToDefinitions::Converter::convertDefaultValue";

// Errors of the conversion pass straight through, which is what the refusal tests catch.
std::shared_ptr<Definitions> toDefinitions(const std::shared_ptr<KTLDefinitions>& definitions) {
    return KTLDefinitionsToDefinitions::convert(definitions);
}

// The registry made of one structure S holding one field of `type` with `literal`, with the
// enumeration A::Color {Red, Green} beside it.
std::shared_ptr<Definitions> withField(KTLTypePtr type, KTLLiteralPtr literal) {
    // S is the one structure of these definitions, so callers can reach its field as
    // structures().at(0)->fields().at(0).
    auto definitions = KTLDefinitions::make();
    // Color is there for each field type, so that a test can pass a reference to A::Color without
    // building more. Its case order matters too: Red has index 0, which DefaultTexts relies on.
    definitions->enumerations = {enumeration(name(nsA(), "Color"), {"Red", "Green"})};
    definitions->structures = {structure(name(nsA(), "S"), {field("f", std::move(type), std::move(literal))})};
    return toDefinitions(definitions);
}

// Returns null when the converter decided that the field has no default. The registry ends with
// this call, and the value lives on through the returned pointer.
std::shared_ptr<Value> defaultOf(KTLTypePtr type, KTLLiteralPtr literal) {
    const auto definitions = withField(std::move(type), std::move(literal));
    return definitions->structures().at(0)->fields().at(0)->defaultValue();
}

// The numbers stay texts, as they are in a KTL literal, so nothing is parsed or range checked
// before the converter sees them. ints({"1", "2"}) is the literal written {1, 2} in the error
// messages.
KTLLiteralPtr ints(std::initializer_list<const char*> texts) {
    std::vector<KTLLiteralPtr> members;
    for (const char* text : texts) members.push_back(lit(L::Integer, text));
    return list(std::move(members));
}

// A type whose kind is cast to a value the converter has no case for, so that it reaches the
// refusal of unsupported types. The word returned by text() is what that error message shows.
class StrangeType final : public KTLType {
public:
    KTLTypeKind kind() const override { return static_cast<KTLTypeKind>(13); }
    std::string text(const KTLTypeNamer&) const override { return "strange"; }
};

// Carries a prototype into a FunctionPool, because the conversion under test reads prototypes and
// documentation. No test here calls it, so execute has nothing to compute.
class NoFunction final : public Function {
public:
    explicit NoFunction(std::shared_ptr<const FunctionPrototype> prototype) : Function(std::move(prototype), "doc") {}

protected:
    std::shared_ptr<Value> execute(const std::vector<std::shared_ptr<Value>>&) override { return nullptr; }
};

// One body for both kinds of attachment function. The base class is the sole difference between
// the instances PoolForms makes, so it alone must decide the isMutable flag that test reads back.
template <class Base>
class NoAttachmentFunction final : public Base {
public:
    explicit NoAttachmentFunction(std::shared_ptr<const FunctionPrototype> prototype)
        : Base(std::move(prototype), "") {}
    std::string representation() const override { return "none"; }

protected:
    // The override holds for the mutating and the getting base alike; if either base changed this
    // signature, the instance made from it would no longer compile.
    std::shared_ptr<Value> execute(const std::shared_ptr<AttachmentGetting>&,
                                   const std::vector<std::shared_ptr<Value>>&) override {
        return nullptr;
    }
};

// The JSON form without runtime ids, which the registry computes anew.
Json withoutRuntimeIds(const std::shared_ptr<KTLDefinitions>& definitions) {
    // Works on a parsed copy, so the definitions passed in keep their ids.
    Json document = Json::parse(JsonKTLDefinitionsEncoder::jsonEncode(definitions, -1));
    // Erasing a key that an element lacks does nothing, so the loop also suits elements written
    // without an id. Comparing two results then compares names, documentation, fields and
    // defaults, but not ids.
    for (const char* list : {"concepts", "clubs", "enumerations", "structures", "attachments"})
        for (Json& element : document[list]) element.erase("runtime_id");
    return document;
}

}  // namespace

// The input lists dependents before what they depend on, and the checks look for the opposite
// order in the registry. A converter that followed the order of the lists would look up Parent and
// Inner before they were registered.
TEST(KTLDefinitionsToDefinitions, RegistersInDependencyOrder) {
    // Empty definitions are valid input and give an empty registry, not an error.
    const auto empty = toDefinitions(KTLDefinitions::make());
    EXPECT_TRUE(empty->concepts().empty() && empty->structures().empty() && empty->attachments().empty());

    auto definitions = KTLDefinitions::make();
    // Child comes before its parent here, but must end up at index 1, after Parent.
    definitions->concepts = {concept_(name(nsA(), "Child"), ref(nsA(), "Parent", D::Concept)),
                             concept_(name(nsA(), "Parent"))};
    definitions->clubs = {KTLClub::make(name(nsA(), "Club"), {ref(nsA(), "Child", D::Concept)}, "club", UUId())};
    // Outer reaches Inner only through a vector, so the dependency has to be found inside the
    // element type of a container. Inner must come out at index 0.
    definitions->structures = {
        structure(name(nsA(), "Outer"), {field("inner", KTLTypeVector::make(ref(nsA(), "Inner", D::Structure)))}),
        structure(name(nsA(), "Inner"), {field("m", KTLTypeMat::make(KTLTypeReference::typeFloat(), 3, 2))})};
    // Any is given an explicit id, while Club leaves it at the default. The check at the end shows
    // that the given id is not carried over.
    definitions->attachments = {KTLAttachment::make(name(nsA(), "Any"), KTLTypeReference::typeAnyConcept(),
                                                    KTLTypeReference::typeAny(), "", idOf(0x77)),
                                KTLAttachment::make(name(nsA(), "Club"), ref(nsA(), "Club", D::Club),
                                                    ref(nsA(), "Outer", D::Structure), "", UUId())};
    // The pool is in the input to show that the conversion goes through with one present; nothing
    // below looks for it in the registry.
    definitions->functionPools = {KTLFunctionPool::make(idOf(1), "p", {}, "")};
    const auto registry = toDefinitions(definitions);
    // ASSERT rather than EXPECT, because the next lines index element 1 and would read past the
    // end of a shorter list.
    ASSERT_EQ(registry->concepts().size(), 2u);
    EXPECT_EQ(registry->concepts()[1]->typeName().name(), "Child");
    EXPECT_EQ(registry->concepts()[1]->parent()->typeName().name(), "Parent");
    EXPECT_EQ(registry->clubs().at(0)->members().at(0)->typeName().name(), "Child");
    const auto inner = registry->structures().at(0);
    EXPECT_EQ(inner->typeName().name(), "Inner");
    // The cast is unchecked and holds because Inner's single field was declared as a mat.
    // KTLTypeMat::make takes columns before rows, so the 3 and 2 given above must come back as 3
    // columns and 2 rows.
    const auto& mat = static_cast<const TypeMat&>(*inner->fields()[0]->type());
    EXPECT_EQ(mat.columns(), 3u);
    EXPECT_EQ(mat.rows(), 2u);
    ASSERT_EQ(registry->attachments().size(), 2u);
    // The attachment is found by name, so the test does not depend on the order in which the two
    // were registered.
    for (const auto& attachment : registry->attachments())
        if (attachment->typeName().name() == "Any") {
            EXPECT_EQ(attachment->keyType()->typeCode(), TypeCode::AnyConcept);
            EXPECT_EQ(attachment->documentType()->typeCode(), TypeCode::Any);
            EXPECT_NE(attachment->runtimeId(), idOf(0x77));
        }
}

// Each case builds definitions with one thing wrong and expects the conversion to throw. Most name
// the error domain, the code and the full message, which ends with the converter method that
// refused.
TEST(KTLDefinitionsToDefinitions, Refusals) {
    // A parent that names no concept of the definitions, in their namespace or in one where
    // they define nothing, is as unknown as a field type that names nothing.
    for (const auto& nameSpace : {nsA(), nsC()}) {
        auto orphan = KTLDefinitions::make();
        orphan->concepts = {concept_(name(nsA(), "Child"), ref(nameSpace, "Nobody", D::Concept))};
        // For the namespace A the text starts with "Unknown type name id A::Nobody", for C with
        // "Unknown type name id C::Nobody".
        expectError([&] { toDefinitions(orphan); }, "TypeErrors", 90,
                    "Unknown type name id " + nameSpace.name() +
                        "::Nobody [Oktra::KTLDefinitionsToDefinitions::Converter::registeredType].");
    }

    // A::S does exist, but as a structure. Naming it as a concept is refused just as if the name
    // were unknown, so the domain of a reference counts and not only its name.
    auto clubOfStructure = KTLDefinitions::make();
    clubOfStructure->structures = {structure(name(nsA(), "S"), {})};
    clubOfStructure->clubs = {KTLClub::make(name(nsA(), "C"), {ref(nsA(), "S", D::Concept)}, "", UUId())};
    expectError([&] { toDefinitions(clubOfStructure); }, "TypeErrors", 90,
                "Unknown type name id A::S [Oktra::KTLDefinitionsToDefinitions::Converter::registeredType].");

    auto clubOfBool = KTLDefinitions::make();
    clubOfBool->clubs = {KTLClub::make(name(nsA(), "C"), {KTLTypeReference::typeBool()}, "", UUId())};
    // Here the code alone is checked. ADD_FAILURE is reached when nothing is thrown, which would
    // otherwise let the test pass silently.
    try {
        toDefinitions(clubOfBool);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 110);
    }

    // S is looked up while its own field is being converted, when S is not registered yet. The
    // vector between them makes no difference: a structure cannot hold itself in the registry.
    auto selfHolding = KTLDefinitions::make();
    selfHolding->structures = {
        structure(name(nsA(), "S"), {field("s", KTLTypeVector::make(ref(nsA(), "S", D::Structure)))})};
    expectError([&] { toDefinitions(selfHolding); }, "TypeErrors", 90,
                "Unknown type name id A::S [Oktra::KTLDefinitionsToDefinitions::Converter::registeredType].");

    auto strange = KTLDefinitions::make();
    strange->structures = {structure(name(nsA(), "S"), {field("s", std::make_shared<StrangeType>())})};
    expectError([&] { toDefinitions(strange); }, converterErrors, 0,
                "unsupported type strange [Oktra::KTLDefinitionsToDefinitions::Converter::convertType].");

    // A::T is defined nowhere, yet the error is code 1 and not the unknown type of code 90: a
    // reference with an unsupported domain is refused before its name is looked up.
    auto badDomain = KTLDefinitions::make();
    badDomain->structures = {structure(name(nsA(), "S"), {field("s", ref(nsA(), "T", static_cast<D>(9)))})};
    expectError([&] { toDefinitions(badDomain); }, converterErrors, 1,
                "unsupported attachment key type A::T [Oktra::KTLDefinitionsToDefinitions::Converter::"
                "convertTypeReference].");
}

// Three groups: literals that leave the field without a default, plain values that are kept, and
// one check for each compound type. A null result means no default, so a literal equal to the
// type's zero value cannot be told from none after the conversion.
TEST(KTLDefinitionsToDefinitions, DefaultValues) {
    const auto int32 = KTLTypeReference::typeInt32();
    // Zero values and None literals give no default.
    EXPECT_EQ(defaultOf(int32, lit(L::Integer, "0")), nullptr);
    EXPECT_EQ(defaultOf(KTLTypeReference::typeBool(), lit(L::Boolean, "false")), nullptr);
    // The comparison with "true" minds the case, so "TRUE" reads as false. That is the zero value,
    // and it is dropped like the line before.
    EXPECT_EQ(defaultOf(KTLTypeReference::typeBool(), lit(L::Boolean, "TRUE")), nullptr);
    EXPECT_EQ(defaultOf(int32, none()), nullptr);
    // K is defined nowhere. With the AnyConcept domain the reference converts without a lookup of
    // its name, so the None literal is reached and no error is thrown.
    EXPECT_EQ(defaultOf(KTLTypeKey::make(ref(nsA(), "K", D::AnyConcept)), none()), nullptr);
    // For void the literal is not looked at: even a list with a string in it gives no default and
    // no error.
    EXPECT_EQ(defaultOf(KTLTypeReference::typeVoid(), list({lit(L::String, "anything")})), nullptr);

    // An empty representation means that only the presence of a default is checked; the optional
    // is unwrapped further down instead. 255 and -128 are the last values their types hold, and
    // DefaultValueRefusals takes 256 and 128, one step beyond.
    const struct {
        KTLTypePtr type;
        KTLLiteralPtr literal;
        std::string representation;
    } kept[] = {
        {int32, lit(L::Integer, "1"), "1"},
        {KTLTypeReference::typeUInt8(), lit(L::Integer, "255"), "255"},
        {KTLTypeReference::typeInt8(), lit(L::Integer, "-128"), "-128"},
        {KTLTypeReference::typeBool(), lit(L::Boolean, "true"), "true"},
        {KTLTypeOptional::make(int32), lit(L::Integer, "5"), ""},
    };
    for (const auto& c : kept) {
        const auto value = defaultOf(c.type, c.literal);
        // Stops the test before the representation is read through a null pointer, and names the
        // type of the failing row.
        ASSERT_NE(value, nullptr) << c.type->representation();
        if (!c.representation.empty()) {
            EXPECT_EQ(value->representation(), c.representation);
        }
    }
    // An optional takes the literal of its element as it is, not wrapped in a list: 5 becomes an
    // optional holding 5.
    const auto optional = defaultOf(KTLTypeOptional::make(int32), lit(L::Integer, "5"));
    EXPECT_EQ(static_cast<const ValueOptional&>(*optional).unwrap()->representation(), "5");

    // A map literal is a list of two-element lists, key then value. With the key "a" given twice
    // the later entry wins, so one entry is left and its value is 2, not 1.
    const auto map = defaultOf(
        KTLTypeMap::make(KTLTypeReference::typeString(), int32),
        list({list({lit(L::String, "a"), lit(L::Integer, "1")}), list({lit(L::String, "a"), lit(L::Integer, "2")})}));
    const auto& entries = static_cast<const ValueMap&>(*map).entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(static_cast<const ValueString&>(*entries.begin()->first).value(), "a");
    EXPECT_EQ(entries.begin()->second->representation(), "2");

    // The outer list holds the columns: 2 columns of 3 rows are written as two lists of three.
    // at(column, row) then gives 3 for at(0, 2), the end of the first list, and 4 for at(1, 0),
    // the start of the second.
    const auto mat = defaultOf(KTLTypeMat::make(KTLTypeReference::typeFloat(), 2, 3),
                               list({list({lit(L::Float, "1"), lit(L::Float, "2"), lit(L::Float, "3")}),
                                     list({lit(L::Float, "4"), lit(L::Float, "5"), lit(L::Float, "6")})}));
    const auto& matValue = static_cast<const ValueMat&>(*mat);
    EXPECT_EQ(static_cast<const ValueFloat&>(*matValue.at(0, 2)).value(), 3.0f);
    EXPECT_EQ(static_cast<const ValueFloat&>(*matValue.at(1, 0)).value(), 4.0f);

    // Repeated members are not an error in a set: 1, 1, 2 leaves two.
    const auto set = defaultOf(KTLTypeSet::make(int32), ints({"1", "1", "2"}));
    EXPECT_EQ(static_cast<const ValueSet&>(*set).size(), 2u);
    // The case is found by its bare name in the literal; the leading dot seen in
    // DefaultsSurviveEveryStoredForm comes from the representation.
    const auto color = defaultOf(ref(nsA(), "Color", D::Enumeration), lit(L::EnumerationCase, "Green"));
    EXPECT_EQ(static_cast<const ValueEnumeration&>(*color).name(), "Green");
    const auto xarray = defaultOf(KTLTypeXArray::make(int32), ints({"4", "5"}));
    EXPECT_EQ(static_cast<const ValueXArray&>(*xarray).toVector()->size(), 2u);
    // A tuple literal holds one literal for each member type, in the same order.
    const auto tuple = defaultOf(KTLTypeTuple::make({int32, KTLTypeReference::typeString()}),
                                 list({lit(L::Integer, "3"), lit(L::String, "x")}));
    EXPECT_EQ(static_cast<const ValueTuple&>(*tuple).size(), 2u);
}

// A literal can fail on its form, its domain, its length or its value, and the error domain tells
// which part refused it: the number parser, the converter, the enumeration type or the UUId
// parser.
TEST(KTLDefinitionsToDefinitions, DefaultValueRefusals) {
    const auto int32 = KTLTypeReference::typeInt32();
    expectError([&] { defaultOf(KTLTypeReference::typeUInt8(), lit(L::Integer, "256")); }, "NumberParserErrors", 10,
                "256 is not in the range of uint8_t" + defaultPlace + "UInt8].");
    // Not a range error like 256: a minus sign already fails as the text of an unsigned integer,
    // so the code is 0 and not 10.
    expectError([&] { defaultOf(KTLTypeReference::typeUInt8(), lit(L::Integer, "-1")); }, "NumberParserErrors", 0,
                "-1 is not in a unsigned integer" + defaultPlace + "UInt8].");
    expectError([&] { defaultOf(KTLTypeReference::typeInt8(), lit(L::Integer, "128")); }, "NumberParserErrors", 10,
                "128 is not in the range of int8_t" + defaultPlace + "Int8].");
    // Literal domains are not converted into each other. 1.5 would fit a float exactly, but a
    // Double literal is still refused for a float field.
    expectError([&] { defaultOf(KTLTypeReference::typeFloat(), lit(L::Double, "1.5")); }, converterErrors, 10,
                "expected literal domain Float,  got Double" + defaultPlace + "Float].");
    // A short list is not filled up with zeros; the literal must have exactly as many members as
    // the vec.
    expectError([&] { defaultOf(KTLTypeVec::make(int32, 3), ints({"1", "2"})); }, converterErrors, 13,
                "expected a literal list of length 3, got 2 {1, 2}" + defaultPlace + "Vec].");
    // The length is checked before the zero value of an enormous vec would be made.
    expectError([&] { defaultOf(KTLTypeVec::make(KTLTypeReference::typeFloat(), uint64_t(1) << 62), ints({"1"})); },
                converterErrors, 13,
                "expected a literal list of length 4611686018427387904, got 1 {1}" + defaultPlace + "Vec].");
    // The element count would be 2^80, more than 64 bits hold. The outer list is compared with the
    // column count alone, 2^40 = 1099511627776, and that already refuses it.
    expectError([&] { defaultOf(KTLTypeMat::make(int32, uint64_t(1) << 40, uint64_t(1) << 40), list({ints({"1"})})); },
                converterErrors, 13,
                "expected a literal list of length 1099511627776, got 1 {{1}}" + defaultPlace + "Mat].");
    // The column is a bare 1 where a list of two rows is needed. Code 11 covers a mismatch of form
    // in both directions: here a value stands in place of a list, in the next check a list in
    // place of a value.
    expectError([&] { defaultOf(KTLTypeMat::make(int32, 1, 2), list({lit(L::Integer, "1")})); }, converterErrors, 11,
                "the literal 1 is not a literal value" + defaultPlace + "Mat].");
    // The place names Int32 and not the optional, because the optional hands the literal on to the
    // conversion of its element type.
    expectError([&] { defaultOf(KTLTypeOptional::make(int32), ints({"5"})); }, converterErrors, 11,
                "the literal {5} is not a literal value" + defaultPlace + "Int32].");
    // A map entry needs both key and value, so the inner list must have length 2.
    expectError([&] { defaultOf(KTLTypeMap::make(int32, int32), list({ints({"1"})})); }, converterErrors, 13,
                "expected a literal list of length 2, got 1 {1}" + defaultPlace + "Map].");
    // A blob id takes no literal but None, so such a field cannot be given a default.
    expectError([&] { defaultOf(KTLTypeReference::typeBlobId(), lit(L::String, "x")); }, converterErrors, 10,
                "expected literal domain None,  got String" + defaultPlace + "BlobId].");
    expectError([&] { defaultOf(ref(nsA(), "Color", D::Enumeration), lit(L::EnumerationCase, "Blue")); }, "TypeErrors",
                33, "the case Blue is not defined for enum A::Color" + defaultPlace + "Enumeration].");
    // This message carries no converter place, unlike the others: it comes from the parsing of the
    // UUId itself.
    expectError([&] { defaultOf(KTLTypeReference::typeUUId(), lit(L::UUId, "nope")); }, "UUIdErrors", 1,
                "The literal nope is a malformed UUId.");
    // On a key, None gives no default, as DefaultValues shows. An Integer literal goes on to the
    // conversion by type, which has no case for keys and panics.
    expectError([&] { defaultOf(KTLTypeKey::make(KTLTypeReference::typeAnyConcept()), lit(L::Integer, "1")); },
                "PanicErrors", 0,
                "Panic: unhandled type key<any_concept> [Oktra::KTLDefinitionsToDefinitions::Converter::"
                "convertDefaultValue].");

    // A structure default is a list with one literal for each field, in field order. P has x and
    // y, so {1} is one short, and y is not taken as zero.
    auto structureDefault = KTLDefinitions::make();
    structureDefault->structures = {
        structure(name(nsA(), "P"), {field("x", int32), field("y", int32)}),
        structure(name(nsA(), "S"), {field("p", ref(nsA(), "P", D::Structure), ints({"1"}))})};
    expectError([&] { toDefinitions(structureDefault); }, converterErrors, 13,
                "expected a literal list of length 2, got 1 {1}" + defaultPlace + "Structure].");
}

// Checks the text a value gets on its way back to KTL. Floats are written with 6 decimals and
// doubles with 15, unless that text would not read back as the same number.
TEST(DefinitionsToKTLDefinitions, DefaultTexts) {
    const auto textOf = [](const std::shared_ptr<Value>& value) {
        return DefinitionsToKTLDefinitionsConverter::convertValue(value)->representation();
    };
    EXPECT_EQ(textOf(ValueFloat::make(1.5f)), "1.500000");
    EXPECT_EQ(textOf(ValueFloat::make(0.1f)), "0.100000");
    EXPECT_EQ(textOf(ValueDouble::make(0.1)), "0.100000000000000");
    EXPECT_EQ(textOf(ValueDouble::make(-2)), "-2.000000000000000");
    EXPECT_EQ(textOf(ValueInt8::make(-5)), "-5");
    EXPECT_EQ(textOf(ValueUInt64::make(UINT64_MAX)), "18446744073709551615");
    EXPECT_EQ(textOf(ValueBool::make(true)), "true");
    // The representation puts quotes around the string and leaves the inner ones as they are.
    EXPECT_EQ(textOf(ValueString::make("say \"hi\"")), "\"say \"hi\"\"");
    // A missing value is valid input and gives an empty text.
    EXPECT_EQ(textOf(nullptr), "");
    // Numbers the fixed text would lose take the shortest exact text.
    EXPECT_EQ(textOf(ValueFloat::make(1e-20f)), "1e-20");
    // Fifteen decimals would give 0.333333333333333, which reads back as a different double, so
    // the text with a sixteenth digit is taken.
    EXPECT_EQ(textOf(ValueDouble::make(1.0 / 3.0)), "0.3333333333333333");
    // 301 digits before the point, the point itself and 15 decimals make 317 characters.
    EXPECT_EQ(textOf(ValueDouble::make(1e300)).size(), 317u);  // the fixed text still reads back

    // The registry is made for its enumeration type, which the value needs; the default Green of
    // the field plays no part.
    const auto registry = withField(ref(nsA(), "Color", D::Enumeration), lit(L::EnumerationCase, "Green"));
    const auto red = ValueEnumeration::make(registry->enumerations().at(0), uint8_t(0));
    const auto redText = DefinitionsToKTLDefinitionsConverter::convertValue(red);
    const auto& redLiteral = static_cast<const KTLLiteralValue&>(*redText);
    EXPECT_EQ(redLiteral.domain, L::EnumerationCase);
    EXPECT_EQ(redLiteral.value, "Red");
    // A field without a default comes back with a literal of the domain None, not with a null
    // pointer, so readers can dereference defaultValue.
    const auto noDefault = DefinitionsToKTLDefinitions::convert(withField(KTLTypeReference::typeInt32(), none()));
    const auto& noneLiteral = static_cast<const KTLLiteralValue&>(*noDefault->structures[0]->fields[0]->defaultValue);
    EXPECT_EQ(noneLiteral.domain, L::None);
    EXPECT_EQ(noneLiteral.value, "");

    // Zero is dropped on the way from a KTL field to the registry, but convertValue applies no
    // such rule: a value of 0 passed to it still becomes an Integer literal.
    const auto literal = DefinitionsToKTLDefinitionsConverter::convertValue(ValueInt32::make(0));
    EXPECT_EQ(static_cast<const KTLLiteralValue&>(*literal).domain, L::Integer);
}

TEST(DefinitionsToKTLDefinitions, DefaultsSurviveEveryStoredForm) {
    // Each default goes to a registry, back to KTL, through JSON, and to a registry again.
    const struct {
        KTLTypePtr type;
        KTLLiteralPtr literal;
        // The text after one pass through a registry, which may differ from the literal given. The
        // double 0.1 comes back with 15 decimals, map entries come back ordered by key, and an
        // empty vector is a zero value, so its default is gone and the text is empty.
        std::string text;
    } cases[] = {
        {KTLTypeReference::typeFloat(), lit(L::Float, "1e-20"), "1e-20"},
        {KTLTypeReference::typeDouble(), lit(L::Double, "0.1"), "0.100000000000000"},
        {KTLTypeReference::typeDouble(), lit(L::Double, "1e-300"), "1e-300"},
        {KTLTypeReference::typeFloat(), lit(L::Float, "1.5"), "1.500000"},
        {ref(nsA(), "Color", D::Enumeration), lit(L::EnumerationCase, "Green"), ".Green"},
        {KTLTypeOptional::make(KTLTypeReference::typeInt32()), lit(L::Integer, "7"), "7"},
        {KTLTypeVec::make(KTLTypeReference::typeFloat(), 2), list({lit(L::Float, "1"), lit(L::Float, "0.25")}),
         "{1.000000, 0.250000}"},
        {KTLTypeMat::make(KTLTypeReference::typeDouble(), 2, 1),
         list({list({lit(L::Double, "1")}), list({lit(L::Double, "2")})}),
         "{{1.000000000000000}, {2.000000000000000}}"},
        {KTLTypeMap::make(KTLTypeReference::typeString(), KTLTypeReference::typeInt32()),
         list({list({lit(L::String, "b"), lit(L::Integer, "2")}), list({lit(L::String, "a"), lit(L::Integer, "1")})}),
         "{{\"a\", 1}, {\"b\", 2}}"},
        {KTLTypeVector::make(KTLTypeReference::typeUInt8()), list({}), ""},
    };
    for (const auto& c : cases) {
        const auto registry = withField(c.type, c.literal);
        const auto ktl = DefinitionsToKTLDefinitions::convert(registry);
        const auto& fieldDefault = ktl->structures.at(0)->fields.at(0)->defaultValue;
        EXPECT_EQ(fieldDefault->representation(), c.text) << c.type->representation();
        // The same converted definitions in JSON, BSON and the raw stream form, each already
        // decoded again.
        const std::vector<std::shared_ptr<KTLDefinitions>> stored = {
            JsonKTLDefinitionsDecoder::jsonDecode(JsonKTLDefinitionsEncoder::jsonEncode(ktl, -1)),
            JsonKTLDefinitionsDecoder::bsonDecode(JsonKTLDefinitionsEncoder::bsonEncode(ktl)),
            KTLDefinitionsReader::decode(KTLDefinitionsWriter::encode(ktl, StreamRawCodec::instance()),
                                         StreamRawCodec::instance())};
        // Null for the empty vector, which is why the loop below has to allow for a missing
        // default.
        const auto before = registry->structures().at(0)->fields().at(0)->defaultValue();
        for (const auto& form : stored) {
            const auto after = toDefinitions(form)->structures().at(0)->fields().at(0)->defaultValue();
            // Either both defaults exist or neither does; a form that lost or invented one fails
            // here, before anything is dereferenced.
            ASSERT_EQ(before == nullptr, after == nullptr) << c.type->representation();
            if (before) {
                // Compares the values and not their texts, so lost precision would show: 1e-20
                // stored as 0.000000 would come back as zero, and so without a default. The two
                // values belong to different registries and must still be equal.
                EXPECT_TRUE(before->equal(after)) << c.type->representation();
            }
        }
    }
}

// The model is written in the form the way back produces, because the documents are compared as a
// whole: Root stands before Person and Point before Shape, as the registry orders them.
TEST(DefinitionsToKTLDefinitions, RoundTripReproducesTheModel) {
    using T = KTLTypeReference;
    auto model = KTLDefinitions::make();
    model->concepts = {KTLConcept::make(name(nsA(), "Root"), nullptr, "the root", UUId()),
                       KTLConcept::make(name(nsA(), "Person"), ref(nsA(), "Root", D::Concept), "a person", UUId())};
    model->clubs = {KTLClub::make(name(nsB(), "People"), {ref(nsA(), "Person", D::Concept)}, "club", UUId())};
    model->enumerations = {KTLEnumeration::make(
        name(nsA(), "Color"), {KTLEnumerationCase::make("Red", "red"), KTLEnumerationCase::make("Green", "")}, "colors",
        UUId())};
    // The default texts already have the fixed number of decimals. "1.5" for the double x would
    // come back as "1.500000000000000" and make the documents differ.
    model->structures = {
        KTLStructure::make(
            name(nsA(), "Point"),
            {field("x", T::typeDouble(), lit(L::Double, "1.500000000000000")), field("y", T::typeDouble())}, "a point",
            UUId()),
        KTLStructure::make(
            name(nsB(), "Shape"),
            {field("points", KTLTypeVector::make(ref(nsA(), "Point", D::Structure))),
             field("color", ref(nsA(), "Color", D::Enumeration), lit(L::EnumerationCase, "Green")),
             field("owner", KTLTypeKey::make(ref(nsA(), "Person", D::Concept))),
             field("tags", KTLTypeSet::make(T::typeString()), list({lit(L::String, "a"), lit(L::String, "b")})),
             field("extra", KTLTypeVariant::make({T::typeInt64(), T::typeBlob()})),
             field("scale", KTLTypeVec::make(T::typeFloat(), 2),
                   list({lit(L::Float, "1.000000"), lit(L::Float, "2.000000")}))},
            "", UUId())};
    model->attachments = {KTLAttachment::make(name(nsB(), "Drawings"), ref(nsB(), "People", D::Club),
                                              ref(nsB(), "Shape", D::Structure), "drawings", UUId())};
    const std::string document = JsonKTLDefinitionsEncoder::jsonEncode(model, -1);
    // The model goes through the JSON decoder first, so a loss in the encoder, the decoder or
    // either converter shows up in the comparison.
    const auto back =
        DefinitionsToKTLDefinitions::convert(toDefinitions(JsonKTLDefinitionsDecoder::jsonDecode(document)));
    // The model was built with default ids while the registry computes its own, so the ids have to
    // be taken out on both sides.
    EXPECT_EQ(withoutRuntimeIds(back), withoutRuntimeIds(model));
    EXPECT_TRUE(back->concepts[0]->runtimeId.isValid());
    EXPECT_EQ(back->structures[1]->fields[5]->type.get() != nullptr, true);
}

// Converting a pool together with a registry keeps only the types its prototypes reach. Unused,
// the concept K and the attachment Att are in the model so that their absence can be checked.
TEST(DefinitionsToKTLDefinitions, PoolForms) {
    auto model = KTLDefinitions::make();
    model->concepts = {concept_(name(nsA(), "K"))};
    model->enumerations = {enumeration(name(nsA(), "Color"), {"Red"})};
    model->structures = {structure(name(nsA(), "Unused"), {}),
                         structure(name(nsA(), "Used"), {field("c", ref(nsA(), "Color", D::Enumeration))})};
    model->attachments = {KTLAttachment::make(name(nsA(), "Att"), ref(nsA(), "K", D::Concept),
                                              KTLTypeReference::typeInt32(), "", UUId())};
    const auto registry = toDefinitions(model);
    // Neither structure depends on the other, so Used is picked by name and not by a fixed index.
    const auto used = registry->structures().at(registry->structures()[0]->typeName().name() == "Used" ? 0 : 1);

    auto pool = FunctionPool::make(idOf(5), "pool", "pool doc");
    // The prototype names Used alone. The enumeration Color must follow from the field of Used,
    // which gives one structure and one enumeration below.
    pool->add(std::make_shared<NoFunction>(FunctionPrototype::make("f", {{"u", used}}, TypeVoid::instance())));
    const auto fromPool = DefinitionsToKTLDefinitions::convert(pool, registry);
    ASSERT_EQ(fromPool->structures.size(), 1u);
    EXPECT_EQ(fromPool->structures[0]->typeName.name(), "Used");
    EXPECT_EQ(fromPool->enumerations.size(), 1u);
    EXPECT_TRUE(fromPool->concepts.empty() && fromPool->attachments.empty());
    ASSERT_EQ(fromPool->functionPools.size(), 1u);
    EXPECT_TRUE(fromPool->attachmentFunctionPools.empty());
    const auto& function = *fromPool->functionPools[0]->functions.at(0);
    EXPECT_EQ(function.prototype->parameters.at(0).second->representation(), "A::Used");
    // Compares the pointers: the void return type must be the very object typeVoid() returns.
    EXPECT_EQ(function.prototype->returnType.get(), KTLTypeReference::typeVoid().get());
    EXPECT_EQ(fromPool->functionPools[0]->documentation, "pool doc");

    // A prototype naming a type the registry does not hold fails in the collector.
    auto foreign = FunctionPool::make(idOf(7), "foreign", "");
    auto elsewhere = KTLDefinitions::make();
    elsewhere->structures = {structure(name(nsB(), "Elsewhere"), {})};
    // The return type is taken from a second registry, so the registry passed to convert does not
    // know B::Elsewhere.
    foreign->add(
        std::make_shared<NoFunction>(FunctionPrototype::make("g", {}, toDefinitions(elsewhere)->structures().at(0))));
    try {
        DefinitionsToKTLDefinitions::convert(foreign, registry);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 85);
        // Only a part of the message is checked, the place that reports the error.
        EXPECT_NE(error.message().find("Oktra.DefinitionsToKTLDefinitions.convert"), std::string::npos);
    }

    auto attachmentPool = AttachmentFunctionPool::make(idOf(6), "apool", "");
    // The mutating function goes in first and the getting one second; the checks of isMutable
    // below rely on the pool keeping that order.
    attachmentPool->add(std::make_shared<NoAttachmentFunction<AttachmentMutatingFunction>>(
        FunctionPrototype::make("m", {}, TypeInt32::instance())));
    attachmentPool->add(std::make_shared<NoAttachmentFunction<AttachmentGettingFunction>>(
        FunctionPrototype::make("g", {{"k", TypeAnyConcept::instance()}}, TypeInt32::instance())));
    const auto fromAttachmentPool = DefinitionsToKTLDefinitions::convert(attachmentPool, registry);
    EXPECT_TRUE(fromAttachmentPool->functionPools.empty());
    ASSERT_EQ(fromAttachmentPool->attachmentFunctionPools.size(), 1u);
    const auto& functions = fromAttachmentPool->attachmentFunctionPools[0]->functions;
    EXPECT_TRUE(functions.at(0)->isMutable);
    EXPECT_FALSE(functions.at(1)->isMutable);
    // any_concept brings every concept, and no attachment.
    EXPECT_EQ(fromAttachmentPool->concepts.size(), 1u);
    EXPECT_TRUE(fromAttachmentPool->attachments.empty());
}
