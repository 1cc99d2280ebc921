// The JSON and Bson form of KTL definitions: the written document and its decoding.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KTLModelFixtures.h"
#include "Oktra_JsonKTLDefinitionsDecoder.h"
#include "Oktra_JsonKTLDefinitionsEncoder.h"

using namespace KTLTest;
using D = KTLTypeReferenceDomain;
using L = KTLLiteralDomain;
using Json = nlohmann::json;

namespace {

// Error domain expected for failures the decoder raises itself. Failures raised by the code it
// calls keep their own domains, so tests below also name KTLErrors, UUIdErrors and StreamErrors.
const std::string decoderErrors = "JsonKTLDefinitionsDecoderErrors";
// Prefix of the function names that appear inside the brackets of some messages. The backquote and
// apostrophe are part of the expected text, so they must match character for character.
const std::string decodePlace = "Oktra::JsonKTLDefinitionsDecoder::`anonymous-namespace'::Decoder::";

// An indent of -1 gives the one-line form. Tests parse this text into a tree, change one spot and
// decode the result, so a failure can be traced to that one change.
std::string everyKindJson() {
    return JsonKTLDefinitionsEncoder::jsonEncode(everyKindModel(), -1);
}

// Takes a tree rather than text so that tests can edit members in place; dump() then turns it into
// the text the decoder reads. Suitable only for errors in the decoder's own domain: a test
// expecting another domain must call expectError directly.
void expectDecodeError(const Json& document, int64_t code, const std::string& message) {
    expectError([&] { JsonKTLDefinitionsDecoder::jsonDecode(document.dump()); }, decoderErrors, code, message);
}

// A type whose kind the encoder has no case for, used to reach its fallback for unhandled types.
class StrangeType final : public KTLType {
public:
    KTLTypeKind kind() const override { return static_cast<KTLTypeKind>(12); }
    // This word is what the encoder puts in its message, giving "Unhandled type strange" in the
    // Refusals test.
    std::string text(const KTLTypeNamer&) const override { return "strange"; }
};

}  // namespace

// All seven lists are written even when empty, because the decoder treats each of them as
// required. The three layouts differ only in white space.
TEST(JsonKTLDefinitionsEncoder, EmptyDefinitions) {
    const auto empty = KTLDefinitions::make();
    const std::string compact =
        "{\"attachment_function_pools\":[],\"attachments\":[],\"clubs\":[],\"concepts\":[],\"enumerations\":[],"
        "\"function_pools\":[],\"structures\":[]}";
    // Guards the literal against typing slips: the seven names have 85 characters, their quotes,
    // colons and brackets add 7 * 5 = 35, and 6 commas and 2 braces bring it to 128.
    EXPECT_EQ(compact.size(), 128u);
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(empty, -1), compact);
    // The size of a negative indent has no effect: -7 gives the same compact text as -1.
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(empty, -7), compact);
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(empty, 2),
              "{\n  \"attachment_function_pools\": [],\n  \"attachments\": [],\n  \"clubs\": [],\n"
              "  \"concepts\": [],\n  \"enumerations\": [],\n  \"function_pools\": [],\n  \"structures\": []\n}");
    // Zero is not the compact form. It still breaks lines and puts a space after each colon, and
    // only the leading spaces disappear.
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(empty, 0),
              "{\n\"attachment_function_pools\": [],\n\"attachments\": [],\n\"clubs\": [],\n\"concepts\": [],\n"
              "\"enumerations\": [],\n\"function_pools\": [],\n\"structures\": []\n}");
}

// Checks the written members through a parsed tree, then checks their order on the raw text, since
// the parsed tree sorts its keys and would hide a wrong order.
TEST(JsonKTLDefinitionsEncoder, DocumentShape) {
    const Json document = Json::parse(everyKindJson());
    const Json& root = document["concepts"][0];
    EXPECT_EQ(root.size(), 5u);
    // A concept without a parent omits the member instead of writing null. The difference matters,
    // because the decoder refuses a null parent.
    EXPECT_FALSE(root.contains("parent"));
    EXPECT_EQ(root["namespace_uuid"], KTLTest::idOf(0x0a).representation());
    const Json& person = document["concepts"][1];
    EXPECT_EQ(person.size(), 6u);
    // The parent is written as a complete type reference, with its class name and domain, not as a
    // bare name. The comparison is between parsed values, so member order plays no part here.
    EXPECT_EQ(person["parent"],
              Json::parse(R"({"class_name":"reference","domain":"concept","name":"Root","namespace_name":"A",)"
                          R"("namespace_uuid":")" +
                          KTLTest::idOf(0x0a).representation() + R"("})"));
    const Json& fields = document["structures"][0]["fields"];
    // The parser keeps 3 as an unsigned integer but would read 3.0 as a float, which the decoder
    // refuses for a size. Comparing with 3 alone would not tell the two apart.
    EXPECT_TRUE(fields[1]["type"]["size"].is_number_unsigned());
    EXPECT_EQ(fields[1]["type"]["size"], 3);
    // A matrix default is a list of lists: the outer members are literal_list and only the inner
    // ones are literal_value.
    EXPECT_EQ(fields[2]["default_value"]["members"][0]["class_name"], "literal_list");
    EXPECT_EQ(fields[2]["default_value"]["members"][0]["members"][0]["class_name"], "literal_value");
    // A field without a default still carries a default_value, marked by the domain "none" and an
    // empty value. The decoder relies on this, as it reports a missing default_value as an error.
    EXPECT_EQ(fields[8]["default_value"], Json::parse(R"({"class_name":"literal_value","domain":"none","value":""})"));
    EXPECT_EQ(document["attachments"][1]["namespace_uuid"], KTLTest::idOf(0x0b).representation());
    EXPECT_EQ(document["attachment_function_pools"][0]["functions"][0]["is_mutable"], true);
    // Members in ascending byte order, in the text itself.
    const std::string text = everyKindJson();
    // Both names start with "document"; the next byte is '_' (0x5F) in one and 'a' (0x61) in the
    // other, so byte order puts document_type first.
    EXPECT_LT(text.find("\"document_type\""), text.find("\"documentation\":\"photos\""));
    // A second model built from scratch must give identical text, so the output cannot depend on
    // addresses or on the order of allocation.
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(everyKindModel(), -1), text);
}

// Each case puts one unsupported part into an otherwise plain model. Code 0 stands for an object
// the encoder cannot handle, code 1 for an enumeration value it has no name for.
TEST(JsonKTLDefinitionsEncoder, Refusals) {
    // Starts with the space and opening bracket that follow the message; each case adds the
    // function name and the closing bracket.
    const std::string place = " [Oktra::JsonKTLDefinitionsEncoder::`anonymous-namespace'::Encoder::";
    // Builds a model with one structure and one field, so the type or literal passed in is the
    // only thing that can be refused.
    const auto withField = [](KTLTypePtr type, KTLLiteralPtr literal) {
        auto definitions = KTLDefinitions::make();
        definitions->structures = {structure(TypeName("S"), {field("f", std::move(type), std::move(literal))})};
        return definitions;
    };
    const auto encode = [](const std::shared_ptr<KTLDefinitions>& definitions) {
        JsonKTLDefinitionsEncoder::jsonEncode(definitions, -1);
    };
    // The strange type sits inside a vector, so the encoder has to descend into the element type
    // before it meets it.
    expectError([&] { encode(withField(KTLTypeVector::make(std::make_shared<StrangeType>()), none())); }, "KTLErrors",
                0, "Unhandled type strange" + place + "encodeType].");
    // A null literal is reported as an ordinary error naming LiteralBase, so the encoder has to
    // test the pointer before using it.
    expectError([&] { encode(withField(KTLTypeReference::typeInt32(), nullptr)); }, "KTLErrors", 0,
                "Unhandled type LiteralBase" + place + "encodeLiteral].");
    // With no name to print for the value, the message shows its number, here 9. The literal case
    // below does the same with a negative number.
    expectError([&] { encode(withField(ref(nsA(), "X", static_cast<D>(9)), none())); }, "KTLErrors", 1,
                "Unknown value for type 9" + place + "encodeTypeReferenceDomain].");
    expectError([&] { encode(withField(KTLTypeReference::typeInt32(), lit(static_cast<L>(-1), ""))); }, "KTLErrors", 1,
                "Unknown value for type -1" + place + "encodeLiteralDomain].");
    // The library refuses text that is not UTF-8; its own exception passes.
    EXPECT_THROW(encode(withField(KTLTypeReference::typeString(), lit(L::String, "\xff"))), std::exception);
}

// Compares encoded output instead of walking the two models: if encoding the decoded model gives
// the same text or bytes, nothing the encoder writes was lost or changed.
TEST(JsonKTLDefinitionsDecoder, RoundTripsTextAndBson) {
    const auto model = everyKindModel();
    const std::string text = JsonKTLDefinitionsEncoder::jsonEncode(model, 3);
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(JsonKTLDefinitionsDecoder::jsonDecode(text), 3), text);
    const Blob bson = JsonKTLDefinitionsEncoder::bsonEncode(model);
    const auto fromBson = JsonKTLDefinitionsDecoder::bsonDecode(bson);
    EXPECT_EQ(JsonKTLDefinitionsEncoder::bsonEncode(fromBson), bson);
    // Ties the two forms together: a model that went through Bson must give the same text as the
    // model it came from.
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(fromBson, 3), text);
    // The model holds one mutable and one immutable function, so a decoder that ignored the flag
    // and used a fixed value would fail one of these two checks.
    EXPECT_TRUE(fromBson->attachmentFunctionPools[0]->functions[0]->isMutable);
    EXPECT_FALSE(fromBson->attachmentFunctionPools[0]->functions[1]->isMutable);
    // Trailing white space is accepted, anything else is the library's parse error.
    EXPECT_NO_THROW(JsonKTLDefinitionsDecoder::jsonDecode(text + " \n\t"));
    EXPECT_THROW(JsonKTLDefinitionsDecoder::jsonDecode(text + "x"), std::exception);
    EXPECT_THROW(JsonKTLDefinitionsDecoder::jsonDecode(""), std::exception);
    Blob longer = bson;
    // A Bson document states its own length, so an extra zero byte is input left over after the
    // end and not padding.
    longer.push_back(0);
    EXPECT_THROW(JsonKTLDefinitionsDecoder::bsonDecode(longer), std::exception);
}

// A reference in the primitive domain is resolved by name alone, and decoding returns the shared
// instance instead of a new object.
TEST(JsonKTLDefinitionsDecoder, PrimitiveReferencesAreShared) {
    Json document = Json::parse(everyKindJson());
    // A reference into the document, so the later change of name also shows up in the next dump.
    Json& reference = document["structures"][0]["fields"][3]["type"]["types"][0];
    // The namespace is set to values no primitive uses, to show that it is neither checked nor
    // carried into the result.
    reference["namespace_uuid"] = idOf(3).representation();
    reference["namespace_name"] = "Q";
    reference["name"] = "int32";
    const auto definitions = JsonKTLDefinitionsDecoder::jsonDecode(document.dump());
    const auto& tuple = static_cast<const KTLTypeTuple&>(*definitions->structures[0]->fields[3]->type);
    // Compares addresses, not contents: an equal but separately created int32 reference would fail
    // here.
    EXPECT_EQ(tuple.types[0].get(), KTLTypeReference::typeInt32().get());
    reference["name"] = "integer";
    // The lookup by name raises this error, not the decoder, hence the KTLErrors domain and the
    // place KTLTypeReference.byName.
    expectError([&] { JsonKTLDefinitionsDecoder::jsonDecode(document.dump()); }, "KTLErrors", 3,
                "Unknown primitive type integer [KTLTypeReference.byName].");
}

// Every member the decoder reads, deleted and then given a value of the wrong JSON type.
TEST(JsonKTLDefinitionsDecoder, EveryMemberMissingOrMistyped) {
    // Names the JSON type a member must have. Present marks members tested only for existence: a
    // wrong value passes that test and is refused later, when it is decoded as a type reference.
    enum class Kind { String, Array, Object, Integer, Boolean, Present };
    // One row for each member read. The label is written out because it cannot be derived from the
    // member name; for example, uuid is labelled FunctionPool.uuid in one pool and
    // AttachmentFunctionPool.poolId in the other. A newly required member needs a row here.
    const struct {
        // JSON Pointer to the object that holds the member, not to the member itself. An empty
        // pointer means the root, and a number is an array index, so these rows depend on the
        // order of elements in the shared model.
        const char* pointer;
        const char* member;
        Kind kind;
        const char* label;
    } members[] = {
        {"", "concepts", Kind::Array, "Definitions.concepts"},
        {"", "clubs", Kind::Array, "Definitions.clubs"},
        {"", "enumerations", Kind::Array, "Definitions.enumerations"},
        {"", "structures", Kind::Array, "Definitions.structures"},
        {"", "attachments", Kind::Array, "Definitions.attachments"},
        {"", "function_pools", Kind::Array, "Definitions.functionPools"},
        {"", "attachment_function_pools", Kind::Array, "Definitions.attachmentFunctionPools"},
        {"/concepts/1", "namespace_uuid", Kind::String, "Concept.namespace.UUID"},
        {"/concepts/1", "namespace_name", Kind::String, "Concept.namespace.name"},
        {"/concepts/1", "name", Kind::String, "Concept.name"},
        {"/concepts/1", "documentation", Kind::String, "Concept.documentation"},
        {"/concepts/1", "runtime_id", Kind::String, "Concept.runtimeId"},
        {"/clubs/0", "namespace_uuid", Kind::String, "Club.namespace.UUID"},
        {"/clubs/0", "namespace_name", Kind::String, "Club.namespace.name"},
        {"/clubs/0", "name", Kind::String, "Club.name"},
        {"/clubs/0", "documentation", Kind::String, "Club.documentation"},
        {"/clubs/0", "members", Kind::Array, "Club.members"},
        {"/clubs/0", "runtime_id", Kind::String, "Club.runtimeId"},
        {"/enumerations/0", "namespace_uuid", Kind::String, "Enumeration.namespace.UUID"},
        {"/enumerations/0", "namespace_name", Kind::String, "Enumeration.namespace.name"},
        {"/enumerations/0", "name", Kind::String, "Enumeration.name"},
        {"/enumerations/0", "documentation", Kind::String, "Enumeration.documentation"},
        {"/enumerations/0", "members", Kind::Array, "Enumeration.members"},
        {"/enumerations/0", "runtime_id", Kind::String, "Enumeration.runtimeId"},
        {"/enumerations/0/members/1", "name", Kind::String, "EnumerationCase.name"},
        {"/enumerations/0/members/1", "documentation", Kind::String, "EnumerationCase.documentation"},
        {"/structures/0", "namespace_uuid", Kind::String, "Structure.namespace.UUID"},
        {"/structures/0", "namespace_name", Kind::String, "Structure.namespace.name"},
        {"/structures/0", "name", Kind::String, "Structure.name"},
        {"/structures/0", "documentation", Kind::String, "Structure.documentation"},
        {"/structures/0", "fields", Kind::Array, "Structure.fields"},
        {"/structures/0", "runtime_id", Kind::String, "Structure.runtimeId"},
        {"/structures/0/fields/4", "name", Kind::String, "StructureField.name"},
        {"/structures/0/fields/4", "documentation", Kind::String, "StructureField.documentation"},
        {"/structures/0/fields/4", "type", Kind::Object, "StructureField.type"},
        {"/structures/0/fields/4", "default_value", Kind::Object, "StructureField.defaultValue"},
        {"/structures/0/fields/0/type", "class_name", Kind::String, "decodeType"},
        {"/structures/0/fields/0/type", "element_type", Kind::Present, "TypeKey.elementType"},
        {"/structures/0/fields/1/type", "element_type", Kind::Present, "TypeVec.elementType"},
        {"/structures/0/fields/1/type", "size", Kind::Integer, "TypeVec.size"},
        {"/structures/0/fields/2/type", "element_type", Kind::Present, "TypeMat.elementType"},
        {"/structures/0/fields/2/type", "columns", Kind::Integer, "TypeMat.columns"},
        {"/structures/0/fields/2/type", "rows", Kind::Integer, "TypeMat.rows"},
        {"/structures/0/fields/3/type", "types", Kind::Array, "TypeTuple.types"},
        {"/structures/0/fields/4/type", "element_type", Kind::Object, "Optional.elementType"},
        {"/structures/0/fields/5/type", "element_type", Kind::Object, "Vector.elementType"},
        {"/structures/0/fields/6/type", "element_type", Kind::Object, "Set.elementType"},
        {"/structures/0/fields/7/type", "key_type", Kind::Object, "Map.keyType"},
        {"/structures/0/fields/7/type", "element_type", Kind::Object, "Map.elementType"},
        {"/structures/0/fields/8/type", "types", Kind::Array, "Variant.types"},
        {"/structures/0/fields/9/type", "element_type", Kind::Object, "XArray.elementType"},
        {"/structures/0/fields/9/type/element_type", "namespace_uuid", Kind::String, "TypeReference.namespace.UUID"},
        {"/structures/0/fields/9/type/element_type", "namespace_name", Kind::String, "TypeReference.namespace.name"},
        {"/structures/0/fields/9/type/element_type", "name", Kind::String, "TypeReference.name"},
        {"/structures/0/fields/9/type/element_type", "domain", Kind::String, "TypeReference.domain"},
        {"/structures/0/fields/1/default_value", "class_name", Kind::String, "decodeLiteral"},
        {"/structures/0/fields/1/default_value", "members", Kind::Array, "LiteralList.members"},
        {"/structures/0/fields/1/default_value/members/0", "domain", Kind::String, "LiteralValue.domain"},
        {"/structures/0/fields/1/default_value/members/0", "value", Kind::String, "LiteralValue.value"},
        {"/attachments/0", "namespace_uuid", Kind::String, "Attachment.namespace.UUID"},
        {"/attachments/0", "namespace_name", Kind::String, "Attachment.namespace.name"},
        {"/attachments/0", "name", Kind::String, "Attachment.name"},
        {"/attachments/0", "key_type", Kind::Object, "Attachment.keyType"},
        {"/attachments/0", "document_type", Kind::Object, "Attachment.documentType"},
        {"/attachments/0", "documentation", Kind::String, "Attachment.documentation"},
        {"/attachments/0", "runtime_id", Kind::String, "Attachment.runtimeId"},
        {"/function_pools/0", "uuid", Kind::String, "FunctionPool.uuid"},
        {"/function_pools/0", "name", Kind::String, "FunctionPool.name"},
        {"/function_pools/0", "documentation", Kind::String, "FunctionPool.documentation"},
        {"/function_pools/0", "functions", Kind::Array, "FunctionPool.functions"},
        {"/function_pools/0/functions/0", "prototype", Kind::Object, "Function.prototype"},
        {"/function_pools/0/functions/0", "documentation", Kind::String, "Function.documentation"},
        {"/function_pools/0/functions/0/prototype", "name", Kind::String, "FunctionPrototype.name"},
        {"/function_pools/0/functions/0/prototype", "parameters", Kind::Array, "FunctionPrototype.parameters"},
        {"/function_pools/0/functions/0/prototype", "return_type", Kind::Object, "FunctionPrototype.returnType"},
        {"/function_pools/0/functions/0/prototype/parameters/1", "name", Kind::String, "FunctionPrototype.name"},
        {"/function_pools/0/functions/0/prototype/parameters/1", "type", Kind::Object, "FunctionPrototype.type"},
        {"/attachment_function_pools/0", "uuid", Kind::String, "AttachmentFunctionPool.poolId"},
        {"/attachment_function_pools/0", "name", Kind::String, "AttachmentFunctionPool.name"},
        {"/attachment_function_pools/0", "documentation", Kind::String, "AttachmentFunctionPool.documentation"},
        {"/attachment_function_pools/0", "functions", Kind::Array, "AttachmentFunctionPool.functions"},
        {"/attachment_function_pools/0/functions/1", "prototype", Kind::Object, "Function.prototype"},
        {"/attachment_function_pools/0/functions/1", "documentation", Kind::String, "Function.documentation"},
        {"/attachment_function_pools/0/functions/1", "is_mutable", Kind::Boolean, "AttachmentFunction.isMutable"},
    };
    const Json original = Json::parse(everyKindJson());
    for (const auto& m : members) {
        SCOPED_TRACE(std::string(m.pointer) + " " + m.member);
        const Json::json_pointer pointer(m.pointer);
        // Erasing an absent member does nothing and assigning to one creates it, so a row that no
        // longer fits the model would test the wrong thing. The assertion ends the test at such a
        // row.
        ASSERT_TRUE(original.at(pointer).contains(m.member));
        const std::string label = m.label;

        // Each check works on a fresh copy, so faults do not pile up from row to row. For the size
        // row, the deletion gives code 1 with "expected member size [TypeVec.size]." and the value
        // 3.0 gives code 2 with "expected member size of type integer [TypeVec.size]."
        Json deleted = original;
        deleted.at(pointer).erase(m.member);
        expectDecodeError(deleted, 1, "expected member " + std::string(m.member) + " [" + label + "].");

        Json retyped = original;
        Json& value = retyped.at(pointer)[m.member];
        std::string word;
        switch (m.kind) {
            case Kind::String:
                value = 1, word = "string";
                break;
            case Kind::Array:
                // An object instead of an array: the wrong kind of container must be refused even
                // though it is empty and would give nothing to iterate over.
                value = Json::object(), word = "array";
                break;
            case Kind::Object:
                value = "x", word = "object";
                break;
            case Kind::Integer:
                // A whole number in floating form. It is dumped as 3.0 and read back as a float,
                // so it shows that the JSON type counts and not just the value.
                value = 3.0, word = "integer";
                break;
            case Kind::Boolean:
                value = "yes", word = "boolean";
                break;
            case Kind::Present:
                value = "x";
                break;
        }
        // The label of the row is not used here. The string is handed on as a type reference, and
        // the error names the first member read from it, the namespace UUID.
        if (m.kind == Kind::Present)
            expectDecodeError(retyped, 0, "expected json object [TypeReference.namespace.UUID].");
        else
            expectDecodeError(retyped, 2,
                              "expected member " + std::string(m.member) + " of type " + word + " [" + label + "].");
    }
}

// Many cases hold two faults at once, so the error reported shows which check runs first. Code 0
// means a value that is not an object, 1 a missing member, 2 a member of the wrong type and 10 an
// unknown name.
TEST(JsonKTLDefinitionsDecoder, ShapeEdgeCases) {
    const Json original = Json::parse(everyKindJson());
    expectDecodeError(Json::array(), 0, "expected json object [" + decodePlace + "decode].");
    // All seven lists are missing, and concepts is the one reported: the decoder checks in its own
    // order, not in the alphabetical order of the written text.
    expectDecodeError(Json::object(), 1, "expected member concepts [Definitions.concepts].");

    // The seven lists are tested before any element is decoded.
    Json lists = original;
    lists.erase("attachment_function_pools");
    lists["concepts"][0] = 1;
    expectDecodeError(lists, 1, "expected member attachment_function_pools [Definitions.attachmentFunctionPools].");

    Json number = original;
    number["concepts"][0] = 1;
    // An element that is not an object is noticed when its first member is read, so the message
    // names Concept.namespace.UUID and not the list.
    expectDecodeError(number, 0, "expected json object [Concept.namespace.UUID].");

    Json uuid = original;
    uuid["concepts"][0]["namespace_uuid"] = "x";
    // The UUID is malformed and the name is missing as well. The UUID error wins, so the text is
    // converted as soon as it is read, before the name is looked up.
    uuid["concepts"][0].erase("name");
    expectError([&] { JsonKTLDefinitionsDecoder::jsonDecode(uuid.dump()); }, "UUIdErrors", 1,
                "The literal x is a malformed UUId.");

    Json nullParent = original;
    // Only an absent parent means "no parent"; a null is decoded as a reference and fails.
    nullParent["concepts"][1]["parent"] = nullptr;
    expectDecodeError(nullParent, 0, "expected json object [TypeReference.namespace.UUID].");

    Json size = original;
    Json& vec = size["structures"][0]["fields"][1]["type"];
    // A negative number, two floats and a string. 1e30 is whole but also arrives as a float, so it
    // is refused by type and not cut down to fit.
    for (const Json& refused : {Json(-1), Json(3.0), Json(1e30), Json("3")}) {
        vec["size"] = refused;
        expectDecodeError(size, 2, "expected member size of type integer [TypeVec.size].");
    }
    // The largest unsigned 64-bit value must survive exactly. Passing through a signed integer or
    // a double on the way would change it.
    vec["size"] = UINT64_MAX;
    const auto huge = JsonKTLDefinitionsDecoder::jsonDecode(size.dump());
    EXPECT_EQ(static_cast<const KTLTypeVec&>(*huge->structures[0]->fields[1]->type).size, UINT64_MAX);
    Json mat = original;
    mat["structures"][0]["fields"][2]["type"]["rows"] = -2;
    expectDecodeError(mat, 2, "expected member rows of type integer [TypeMat.rows].");

    Json key = original;
    key["structures"][0]["fields"][0]["type"]["element_type"] = "x";
    expectDecodeError(key, 0, "expected json object [TypeReference.namespace.UUID].");

    Json className = original;
    // "primitive" is a valid domain but not a class name; primitives are written with the class
    // name "reference".
    className["structures"][0]["fields"][4]["type"]["class_name"] = "primitive";
    expectDecodeError(className, 10, "unknown value primitive of type ClassName [" + decodePlace + "decodeType].");

    Json domain = original;
    // Names are matched with case, so "Primitive" is not accepted for "primitive".
    domain["structures"][0]["fields"][9]["type"]["element_type"]["domain"] = "Primitive";
    expectDecodeError(domain, 10, "unknown value Primitive of type TypeReferenceDomain [TypeReference.domain].");

    Json tuple = original;
    // A list element has no member name to report, so the message gives only the short place
    // decodeType, without the long prefix used for unknown names.
    tuple["structures"][0]["fields"][3]["type"]["types"][0] = 1;
    expectDecodeError(tuple, 0, "expected json object [decodeType].");

    Json member = original;
    member["structures"][0]["fields"][1]["default_value"]["members"][0] = "x";
    expectDecodeError(member, 0, "expected json object [decodeLiteral].");

    Json literalClass = original;
    literalClass["structures"][0]["fields"][1]["default_value"]["class_name"] = "literal";
    expectDecodeError(literalClass, 10, "unknown value literal of type ClassName [" + decodePlace + "decodeLiteral].");

    Json literalDomain = original;
    Json& value = literalDomain["structures"][0]["fields"][1]["default_value"]["members"][0];
    value["domain"] = "text";
    // With the value missing too, the unknown domain is still the error reported, so the domain is
    // converted before the value is read.
    value.erase("value");
    expectDecodeError(literalDomain, 10,
                      "unknown value text of type LiteralDomain [" + decodePlace + "decodeLiteralDomain].");

    Json noDefault = original;
    // The type of this field is also broken, yet the missing default is reported: the members of a
    // field are checked before its type is decoded.
    noDefault["structures"][0]["fields"][0].erase("default_value");
    noDefault["structures"][0]["fields"][0]["type"]["class_name"] = "nothing";
    expectDecodeError(noDefault, 1, "expected member default_value [StructureField.defaultValue].");

    // Extra members and the class name of a directly decoded reference are ignored.
    Json extra = original;
    extra["unused"] = 1;
    // An attachment key can only be a reference, so its class name is not needed to choose a
    // decoder. Encoding writes it again, which is why the result equals the untouched original.
    extra["attachments"][0]["key_type"].erase("class_name");
    extra["concepts"][0]["more"] = Json::array();
    EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(JsonKTLDefinitionsDecoder::jsonDecode(extra.dump()), -1),
              original.dump());
}

// Two limits apply: 256 levels for types and 1024 for the raw input. The cases are sized so that
// it is clear which of them answers.
TEST(JsonKTLDefinitionsDecoder, NestingIsCapped) {
    // A field type of `depth` nested optionals around int32.
    const auto withDepth = [](int depth) {
        // The innermost type counts as a level of its own.
        Json type = Json::parse(R"({"class_name":"reference","domain":"primitive","name":"int32","namespace_name":"",)"
                                R"("namespace_uuid":"00000000-0000-0000-0000-000000000000"})");
        // Starts at 1 because int32 is already the first level: a depth of 256 means 255 optionals
        // around it, and a depth of 1 leaves it bare.
        for (int i = 1; i < depth; ++i) type = Json{{"class_name", "optional"}, {"element_type", std::move(type)}};
        Json document = Json::parse(JsonKTLDefinitionsEncoder::jsonEncode(KTLDefinitions::make(), -1));
        // Supplies all the members the decoder requires of a structure and its field, so the
        // nesting is the only possible reason for a refusal.
        document["structures"].push_back(
            {{"namespace_uuid", "00000000-0000-0000-0000-000000000000"},
             {"namespace_name", ""},
             {"name", "S"},
             {"documentation", ""},
             {"runtime_id", "00000000-0000-0000-0000-000000000000"},
             {"fields", Json::array({{{"name", "f"},
                                      {"documentation", ""},
                                      {"type", std::move(type)},
                                      {"default_value",
                                       {{"class_name", "literal_value"}, {"domain", "none"}, {"value", ""}}}}})}});
        return document;
    };
    // Exactly 256 is accepted and 257 is not. The document adds five levels around the type (root,
    // structures, structure, fields, field), so 257 gives about 262, well below the input limit,
    // and the type limit is what answers.
    EXPECT_NO_THROW(JsonKTLDefinitionsDecoder::jsonDecode(withDepth(256).dump()));
    expectError([&] { JsonKTLDefinitionsDecoder::jsonDecode(withDepth(257).dump()); }, "StreamErrors", 20,
                "Nesting deeper than 256 levels [" + decodePlace + "decodeType].");
    // Input nested far deeper than any model is refused before it is built, in both forms.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The root is an array, which would otherwise give "expected json object", so the depth error
    // shows that the limit acts while the input is being read.
    expectError([&] { JsonKTLDefinitionsDecoder::jsonDecode(deep); }, "StreamErrors", 20,
                "Nesting deeper than 1024 levels [" + decodePlace + "readInput].");
    // Made by the library directly from the tree, without going through a model. At 2000 levels it
    // breaks both limits, and the one reported is the input limit, so reading stops before any
    // type is decoded.
    const Blob deepBson = Json::to_bson(withDepth(2000));
    expectError([&] { JsonKTLDefinitionsDecoder::bsonDecode(deepBson); }, "StreamErrors", 20,
                "Nesting deeper than 1024 levels [" + decodePlace + "readInput].");
}
