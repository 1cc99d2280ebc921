/*
 * Rebuilds a KTL model from its JSON or Bson form. readInput parses the input into a JSON tree
 * behind a limit on nesting, and Decoder then walks the tree from seven top-level lists down to
 * the types and literals. The member helpers fetch one field and throw an error that carries a
 * label for the place, so the methods for the records can read straight through. Failures leave as
 * exceptions and no partial model is returned. Each call of jsonDecode or bsonDecode uses a fresh
 * Decoder, whose counters for nested types and literals start at zero.
 */
#include "Oktra_JsonKTLDefinitionsDecoder.h"

#include <nlohmann/json.hpp>

#include "Oktra_Constants.h"
#include "Oktra_JsonKTLDefinitionsForm.h"
#include "Oktra_JsonNames.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_KTLNesting.h"
#include "Oktra_StreamErrors.h"

namespace Oktra {

namespace {

using Json = nlohmann::json;
namespace Names = JsonNames;

constexpr const char* decodeLocation = "Oktra::JsonKTLDefinitionsDecoder::`anonymous-namespace'::Decoder::decode";
constexpr const char* decodeTypeLocation =
    "Oktra::JsonKTLDefinitionsDecoder::`anonymous-namespace'::Decoder::decodeType";
constexpr const char* decodeLiteralLocation =
    "Oktra::JsonKTLDefinitionsDecoder::`anonymous-namespace'::Decoder::decodeLiteral";
constexpr const char* decodeLiteralDomainLocation =
    "Oktra::JsonKTLDefinitionsDecoder::`anonymous-namespace'::Decoder::decodeLiteralDomain";
constexpr const char* readInputLocation = "Oktra::JsonKTLDefinitionsDecoder::`anonymous-namespace'::Decoder::readInput";

// JSON type words of the messages.
const std::string objectWord = "object";
const std::string arrayWord = "array";
const std::string stringWord = "string";
const std::string integerWord = "integer";
const std::string booleanWord = "boolean";

// Kind names of code 10.
const std::string classNameKind = "ClassName";
const std::string typeReferenceDomainKind = "TypeReferenceDomain";
const std::string literalDomainKind = "LiteralDomain";

// The labels of the three members of a type name.
struct TypeNameLabels {
    // The pointers are borrowed, not copied; the callers pass string literals, which outlive the
    // call. The brace lists are matched by position, so the order of these members must stay as it
    // is.
    const char* uuid;
    const char* nameSpaceName;
    const char* name;
};

// The other member helpers start here. The object test comes before the lookup because find on a
// non-object simply returns end, which would be reported as a missing member instead of a wrong
// type. The value found may be of any JSON type, null included. The returned reference points into
// the document tree and is valid only while that tree lives.
const Json& member(const Json& element, const std::string& name, const char* label) {
    if (!element.is_object())
        throw makeJsonKTLExpectedJsonError(Components::JsonKTLDefinitionsDecoder, label, objectWord);
    const auto found = element.find(name);
    if (found == element.end())
        throw makeJsonKTLExpectedMemberError(Components::JsonKTLDefinitionsDecoder, label, name);
    return *found;
}

// An empty array passes, but the member itself must be present: leaving a list out is an error and
// does not mean an empty list.
const Json& arrayMember(const Json& element, const std::string& name, const char* label) {
    const Json& value = member(element, name, label);
    if (!value.is_array())
        throw makeJsonKTLExpectedMemberTypeError(Components::JsonKTLDefinitionsDecoder, label, name, arrayWord);
    return value;
}

// Refuses null, arrays and scalars under the caller's label, before a decode method descends into
// the value.
const Json& objectMember(const Json& element, const std::string& name, const char* label) {
    const Json& value = member(element, name, label);
    if (!value.is_object())
        throw makeJsonKTLExpectedMemberTypeError(Components::JsonKTLDefinitionsDecoder, label, name, objectWord);
    return value;
}

std::string stringMember(const Json& element, const std::string& name, const char* label) {
    const Json& value = member(element, name, label);
    if (!value.is_string())
        throw makeJsonKTLExpectedMemberTypeError(Components::JsonKTLDefinitionsDecoder, label, name, stringWord);
    // get_ref reads the string in place, and the return makes the one copy, which no longer
    // depends on the document tree.
    return value.get_ref<const Json::string_t&>();
}

UUId uuidMember(const Json& element, const std::string& name, const char* label) {
    // The label serves a missing or non-string member. Interpreting the text is left to the UUId
    // constructor.
    return UUId(stringMember(element, name, label));
}

// Sizes, columns and rows: a JSON integer that an unsigned 64-bit number holds. A negative
// number, or one beyond 64 bits (which the library keeps as a float), is refused: a forged
// size must not reach the model as an enormous one.
uint64_t sizeMember(const Json& element, const std::string& name, const char* label) {
    const Json& value = member(element, name, label);
    // Both tests are needed because the two inputs differ: the text parser stores 3 as an unsigned
    // number, while the library's Bson reader delivers int32 and int64 values as signed ones. A
    // size of 3 from Bson fails this test and passes the next, and a -3 fails both.
    if (value.is_number_unsigned()) return value.get<uint64_t>();
    if (value.is_number_integer() && value.get<int64_t>() >= 0) return static_cast<uint64_t>(value.get<int64_t>());
    throw makeJsonKTLExpectedMemberTypeError(Components::JsonKTLDefinitionsDecoder, label, name, integerWord);
}

bool booleanMember(const Json& element, const std::string& name, const char* label) {
    const Json& value = member(element, name, label);
    // Nothing is coerced: the numbers 0 and 1 and the string "true" are refused.
    if (!value.is_boolean())
        throw makeJsonKTLExpectedMemberTypeError(Components::JsonKTLDefinitionsDecoder, label, name, booleanWord);
    return value.get<bool>();
}

// Room for every element first, then each element in array order.
template <class DecodeOne>
auto decodeArray(const Json& array, const DecodeOne& decodeOne) -> std::vector<decltype(decodeOne(array))> {
    // The call decodeOne(array) stands only inside decltype and is never run. It names the element
    // type of the result, which works because an array and its elements are both of type Json.
    std::vector<decltype(decodeOne(array))> elements;
    elements.reserve(array.size());
    for (const Json& element : array) elements.push_back(decodeOne(element));
    return elements;
}

// Walks one document. The depth counters are plain members shared by the recursive methods, so one
// instance must not decode on two threads at once.
class Decoder {
public:
    std::shared_ptr<KTLDefinitions> decode(const Json& document) {
        // Without this test a document such as [] would still be refused by the first arrayMember
        // call, but under the label of the concepts list instead of the location of decode.
        if (!document.is_object())
            throw makeJsonKTLExpectedJsonError(Components::JsonKTLDefinitionsDecoder, decodeLocation, objectWord);
        // Every list is tested before any element is decoded.
        const Json& concepts = arrayMember(document, Names::Concepts, "Definitions.concepts");
        const Json& clubs = arrayMember(document, Names::Clubs, "Definitions.clubs");
        const Json& enumerations = arrayMember(document, Names::Enumerations, "Definitions.enumerations");
        const Json& structures = arrayMember(document, Names::Structures, "Definitions.structures");
        const Json& attachments = arrayMember(document, Names::Attachments, "Definitions.attachments");
        const Json& functionPools = arrayMember(document, Names::FunctionPools, "Definitions.functionPools");
        const Json& attachmentFunctionPools =
            arrayMember(document, Names::AttachmentFunctionPools, "Definitions.attachmentFunctionPools");

        // The model stays local until the end, so an exception in one element discards the whole
        // of it. Records mention each other by name only, and this method does not look a name up
        // in another section, so the order in which the sections are decoded carries no
        // dependency.
        auto definitions = KTLDefinitions::make();
        definitions->concepts = decodeArray(concepts, [this](const Json& json) { return decodeConcept(json); });
        definitions->clubs = decodeArray(clubs, [this](const Json& json) { return decodeClub(json); });
        definitions->enumerations =
            decodeArray(enumerations, [this](const Json& json) { return decodeEnumeration(json); });
        definitions->structures = decodeArray(structures, [this](const Json& json) { return decodeStructure(json); });
        definitions->attachments =
            decodeArray(attachments, [this](const Json& json) { return decodeAttachment(json); });
        definitions->functionPools =
            decodeArray(functionPools, [this](const Json& json) { return decodeFunctionPool(json); });
        definitions->attachmentFunctionPools = decodeArray(
            attachmentFunctionPools, [this](const Json& json) { return decodeAttachmentFunctionPool(json); });
        return definitions;
    }

private:
    // The three parts of a type name lie flat in the record's own object, beside members such as
    // the documentation, and not in an object of their own. That is why the same json is passed on
    // here.
    static TypeName decodeTypeName(const Json& json, const TypeNameLabels& labels) {
        const UUId uuid = uuidMember(json, Names::NameSpaceUUId, labels.uuid);
        std::string nameSpaceName = stringMember(json, Names::NameSpaceName, labels.nameSpaceName);
        std::string name = stringMember(json, Names::Name, labels.name);
        return TypeName(NameSpace(uuid, std::move(nameSpaceName)), std::move(name));
    }

    std::shared_ptr<const KTLConcept> decodeConcept(const Json& json) {
        TypeName typeName = decodeTypeName(json, {"Concept.namespace.UUID", "Concept.namespace.name", "Concept.name"});
        std::string documentation = stringMember(json, Names::Documentation, "Concept.documentation");
        // Left null when the document has no parent member. The lookup below can call find
        // directly because decodeTypeName has already established that json is an object.
        KTLTypeReferencePtr parent;
        // Only an absent parent means none: a null one is refused like any other non-object.
        if (const auto found = json.find(Names::Parent); found != json.end()) parent = decodeTypeReference(*found);
        const UUId runtimeId = uuidMember(json, Names::RuntimeId, "Concept.runtimeId");
        return KTLConcept::make(std::move(typeName), std::move(parent), std::move(documentation), runtimeId);
    }

    std::shared_ptr<const KTLClub> decodeClub(const Json& json) {
        TypeName typeName = decodeTypeName(json, {"Club.namespace.UUID", "Club.namespace.name", "Club.name"});
        std::string documentation = stringMember(json, Names::Documentation, "Club.documentation");
        // Members are full type references, each with its own domain, and are read by the same
        // method as the parent of a concept.
        auto members = decodeArray(arrayMember(json, Names::Members, "Club.members"),
                                   [](const Json& member) { return decodeTypeReference(member); });
        const UUId runtimeId = uuidMember(json, Names::RuntimeId, "Club.runtimeId");
        return KTLClub::make(std::move(typeName), std::move(members), std::move(documentation), runtimeId);
    }

    std::shared_ptr<const KTLEnumeration> decodeEnumeration(const Json& json) {
        TypeName typeName =
            decodeTypeName(json, {"Enumeration.namespace.UUID", "Enumeration.namespace.name", "Enumeration.name"});
        std::string documentation = stringMember(json, Names::Documentation, "Enumeration.documentation");
        auto members = decodeArray(arrayMember(json, Names::Members, "Enumeration.members"),
                                   [](const Json& member) { return decodeEnumerationCase(member); });
        const UUId runtimeId = uuidMember(json, Names::RuntimeId, "Enumeration.runtimeId");
        return KTLEnumeration::make(std::move(typeName), std::move(members), std::move(documentation), runtimeId);
    }

    static std::shared_ptr<const KTLEnumerationCase> decodeEnumerationCase(const Json& json) {
        // The name is read in its own statement because the evaluation order of function arguments
        // is unspecified. With both reads in the argument list, it would be open which member is
        // reported when both are missing.
        std::string name = stringMember(json, Names::Name, "EnumerationCase.name");
        return KTLEnumerationCase::make(std::move(name),
                                        stringMember(json, Names::Documentation, "EnumerationCase.documentation"));
    }

    std::shared_ptr<const KTLStructure> decodeStructure(const Json& json) {
        TypeName typeName =
            decodeTypeName(json, {"Structure.namespace.UUID", "Structure.namespace.name", "Structure.name"});
        std::string documentation = stringMember(json, Names::Documentation, "Structure.documentation");
        auto fields = decodeArray(arrayMember(json, Names::Fields, "Structure.fields"),
                                  [this](const Json& field) { return decodeStructureField(field); });
        const UUId runtimeId = uuidMember(json, Names::RuntimeId, "Structure.runtimeId");
        return KTLStructure::make(std::move(typeName), std::move(fields), std::move(documentation), runtimeId);
    }

    std::shared_ptr<const KTLStructureField> decodeStructureField(const Json& json) {
        std::string name = stringMember(json, Names::Name, "StructureField.name");
        std::string documentation = stringMember(json, Names::Documentation, "StructureField.documentation");
        // Both members are shown to be objects before either is decoded, so a missing default is
        // reported ahead of an error deep inside the type.
        const Json& type = objectMember(json, Names::Type, "StructureField.type");
        const Json& defaultValue = objectMember(json, Names::DefaultValue, "StructureField.defaultValue");
        KTLTypePtr decodedType = decodeType(type);
        // The literal is decoded from its own className and domain. It is not compared with the
        // field's type here.
        KTLLiteralPtr decodedDefault = decodeLiteral(defaultValue);
        return KTLStructureField::make(std::move(name), std::move(decodedType), std::move(decodedDefault),
                                       std::move(documentation));
    }

    std::shared_ptr<const KTLAttachment> decodeAttachment(const Json& json) {
        TypeName typeName =
            decodeTypeName(json, {"Attachment.namespace.UUID", "Attachment.namespace.name", "Attachment.name"});
        // The key is read directly as a reference, so its className is not looked at, while the
        // document type below may be of any kind and is chosen by its className.
        KTLTypeReferencePtr keyType = decodeTypeReference(objectMember(json, Names::KeyType, "Attachment.keyType"));
        KTLTypePtr documentType = decodeType(objectMember(json, Names::DocumentType, "Attachment.documentType"));
        std::string documentation = stringMember(json, Names::Documentation, "Attachment.documentation");
        const UUId runtimeId = uuidMember(json, Names::RuntimeId, "Attachment.runtimeId");
        return KTLAttachment::make(std::move(typeName), std::move(keyType), std::move(documentType),
                                   std::move(documentation), runtimeId);
    }

    std::shared_ptr<const KTLFunctionPool> decodeFunctionPool(const Json& json) {
        // A pool is identified by its own UUId and a plain name, without the namespace that the
        // type records carry, so decodeTypeName is not used.
        const UUId uuid = uuidMember(json, Names::UUId, "FunctionPool.uuid");
        std::string name = stringMember(json, Names::Name, "FunctionPool.name");
        std::string documentation = stringMember(json, Names::Documentation, "FunctionPool.documentation");
        auto functions = decodeArray(arrayMember(json, Names::Functions, "FunctionPool.functions"),
                                     [this](const Json& function) { return decodeFunction(function); });
        return KTLFunctionPool::make(uuid, std::move(name), std::move(functions), std::move(documentation));
    }

    std::shared_ptr<const KTLFunction> decodeFunction(const Json& json) {
        // The prototype is an object of its own inside the function, and the documentation stands
        // beside it. Attachment functions have the same layout with one more member.
        auto prototype = decodeFunctionPrototype(objectMember(json, Names::Prototype, "Function.prototype"));
        return KTLFunction::make(std::move(prototype),
                                 stringMember(json, Names::Documentation, "Function.documentation"));
    }

    std::shared_ptr<const KTLAttachmentFunctionPool> decodeAttachmentFunctionPool(const Json& json) {
        const UUId uuid = uuidMember(json, Names::UUId, "AttachmentFunctionPool.poolId");
        std::string name = stringMember(json, Names::Name, "AttachmentFunctionPool.name");
        std::string documentation = stringMember(json, Names::Documentation, "AttachmentFunctionPool.documentation");
        auto functions = decodeArray(arrayMember(json, Names::Functions, "AttachmentFunctionPool.functions"),
                                     [this](const Json& function) { return decodeAttachmentFunction(function); });
        return KTLAttachmentFunctionPool::make(uuid, std::move(name), std::move(functions), std::move(documentation));
    }

    std::shared_ptr<const KTLAttachmentFunction> decodeAttachmentFunction(const Json& json) {
        auto prototype = decodeFunctionPrototype(objectMember(json, Names::Prototype, "Function.prototype"));
        std::string documentation = stringMember(json, Names::Documentation, "Function.documentation");
        // The flag is required: a function without it is refused and not taken as one that leaves
        // its attachment unchanged.
        const bool isMutable = booleanMember(json, Names::IsMutable, "AttachmentFunction.isMutable");
        return KTLAttachmentFunction::make(isMutable, std::move(prototype), std::move(documentation));
    }

    std::shared_ptr<const KTLFunctionPrototype> decodeFunctionPrototype(const Json& json) {
        std::string name = stringMember(json, Names::Name, "FunctionPrototype.name");
        auto parameters = decodeArray(arrayMember(json, Names::Parameters, "FunctionPrototype.parameters"),
                                      [this](const Json& parameter) { return decodeParameter(parameter); });
        // The return type is a required object, so even a function without a result has to name a
        // type here.
        KTLTypePtr returnType = decodeType(objectMember(json, Names::ReturnType, "FunctionPrototype.returnType"));
        return KTLFunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType));
    }

    KTLFunctionPrototype::Parameter decodeParameter(const Json& json) {
        std::string name = stringMember(json, Names::Name, "FunctionPrototype.name");
        return {std::move(name), decodeType(objectMember(json, Names::Type, "FunctionPrototype.type"))};
    }

    // Shared by tuple and variant, which differ only in the label for errors. An empty list is
    // passed on as it is.
    std::vector<KTLTypePtr> decodeTypes(const Json& json, const char* label) {
        return decodeArray(arrayMember(json, Names::Types, label),
                           [this](const Json& type) { return decodeType(type); });
    }

    KTLTypePtr decodeType(const Json& json) {
        // The guard is a named local, so it lives until this method returns, nested calls
        // included. As an unnamed temporary it would be destroyed before the first recursion and
        // could not cover it.
        KTLNesting nesting(typeDepth_, JsonKTLDefinitionsDecoder::maximumDepth, Components::JsonKTLDefinitionsDecoder,
                           decodeTypeLocation);
        // The words compared below come from ktlTypeKindWord, so the spelling of a kind is not
        // repeated here. The comparison is exact, case included.
        const std::string className = stringMember(json, Names::ClassName, "decodeType");
        if (className == ktlTypeKindWord(KTLTypeKind::Key))
            return KTLTypeKey::make(decodeTypeReference(member(json, Names::ElementType, "TypeKey.elementType")));
        // Key, vec and mat take a reference as their element, so the recursion ends with them.
        // That is also why member is enough in place of objectMember: decodeTypeReference refuses
        // a non-object itself at its first lookup.
        if (className == ktlTypeKindWord(KTLTypeKind::Vec)) {
            const Json& element = member(json, Names::ElementType, "TypeVec.elementType");
            // sizeMember tests the sign and the 64-bit range but lets zero through, so a size of 0
            // reaches make.
            const uint64_t size = sizeMember(json, Names::Size, "TypeVec.size");
            return KTLTypeVec::make(decodeTypeReference(element), size);
        }
        if (className == ktlTypeKindWord(KTLTypeKind::Mat)) {
            const Json& element = member(json, Names::ElementType, "TypeMat.elementType");
            const uint64_t columns = sizeMember(json, Names::Columns, "TypeMat.columns");
            const uint64_t rows = sizeMember(json, Names::Rows, "TypeMat.rows");
            return KTLTypeMat::make(decodeTypeReference(element), columns, rows);
        }
        if (className == ktlTypeKindWord(KTLTypeKind::Tuple))
            return KTLTypeTuple::make(decodeTypes(json, "TypeTuple.types"));
        // objectMember refuses a scalar element under a label that names the container; one level
        // further down the error would carry just the general label decodeType. A vector of
        // optionals of string passes through this method three times, once for each container and
        // once for the reference.
        if (className == ktlTypeKindWord(KTLTypeKind::Optional))
            return KTLTypeOptional::make(decodeType(objectMember(json, Names::ElementType, "Optional.elementType")));
        if (className == ktlTypeKindWord(KTLTypeKind::Vector))
            return KTLTypeVector::make(decodeType(objectMember(json, Names::ElementType, "Vector.elementType")));
        if (className == ktlTypeKindWord(KTLTypeKind::Set))
            return KTLTypeSet::make(decodeType(objectMember(json, Names::ElementType, "Set.elementType")));
        if (className == ktlTypeKindWord(KTLTypeKind::Map)) {
            // The key has its own statement so that an error in it surfaces before one in the
            // element; as two arguments of make, their order would be unspecified.
            KTLTypePtr key = decodeType(objectMember(json, Names::KeyType, "Map.keyType"));
            return KTLTypeMap::make(std::move(key),
                                    decodeType(objectMember(json, Names::ElementType, "Map.elementType")));
        }
        if (className == ktlTypeKindWord(KTLTypeKind::XArray))
            return KTLTypeXArray::make(decodeType(objectMember(json, Names::ElementType, "XArray.elementType")));
        if (className == ktlTypeKindWord(KTLTypeKind::Variant))
            return KTLTypeVariant::make(decodeTypes(json, "Variant.types"));
        // The same object is passed on, since the name members and the domain of a reference lie
        // beside its className.
        if (className == ktlTypeKindWord(KTLTypeKind::Reference)) return decodeTypeReference(json);
        throw makeJsonKTLUnknownValueError(Components::JsonKTLDefinitionsDecoder, decodeTypeLocation, classNameKind,
                                           className);
    }

    static KTLTypeReferencePtr decodeTypeReference(const Json& json) {
        TypeName typeName = decodeTypeName(
            json, {"TypeReference.namespace.UUID", "TypeReference.namespace.name", "TypeReference.name"});
        const auto domain = decodeTypeReferenceDomain(stringMember(json, Names::Domain, "TypeReference.domain"));
        // For a primitive only the name is used. The namespace members must still be present and
        // readable, as decodeTypeName has run before, but they are dropped here.
        if (domain == KTLTypeReferenceDomain::Primitive) return KTLTypeReference::byName(typeName.name());
        return KTLTypeReference::make(std::move(typeName), domain);
    }

    static KTLTypeReferenceDomain decodeTypeReferenceDomain(const std::string& word) {
        // The position of a word in the table becomes the numeric value of the enumerator, so the
        // table must list its words in the order of KTLTypeReferenceDomain: the word at index 2
        // gives the enumerator with value 2. Reordering one without the other would decode to
        // wrong domains without an error.
        const auto& words = JsonKTLDefinitionsForm::referenceDomainWords();
        for (size_t domain = 0; domain < words.size(); ++domain)
            if (*words[domain] == word) return static_cast<KTLTypeReferenceDomain>(domain);
        throw makeJsonKTLUnknownValueError(Components::JsonKTLDefinitionsDecoder, "TypeReference.domain",
                                           typeReferenceDomainKind, word);
    }

    KTLLiteralPtr decodeLiteral(const Json& json) {
        // Literals have their own counter with the same maximum as types. The default [[1, 2],
        // [3]] goes three levels deep: the outer list, an inner list and a value within it.
        KTLNesting nesting(literalDepth_, JsonKTLDefinitionsDecoder::maximumDepth,
                           Components::JsonKTLDefinitionsDecoder, decodeLiteralLocation);
        const std::string className = stringMember(json, Names::ClassName, "decodeLiteral");
        if (className == Names::LiteralList) {
            auto members = decodeArray(arrayMember(json, Names::Members, "LiteralList.members"),
                                       [this](const Json& member) { return decodeLiteral(member); });
            return KTLLiteralList::make(std::move(members));
        }
        if (className == Names::LiteralValue) {
            // The value is a JSON string in each domain, numbers and booleans included: an integer
            // default is written as "5", and a bare 5 is refused. The text is not checked against
            // the domain here.
            const auto domain = decodeLiteralDomain(stringMember(json, Names::Domain, "LiteralValue.domain"));
            return KTLLiteralValue::make(domain, stringMember(json, Names::Value, "LiteralValue.value"));
        }
        throw makeJsonKTLUnknownValueError(Components::JsonKTLDefinitionsDecoder, decodeLiteralLocation, classNameKind,
                                           className);
    }

    static KTLLiteralDomain decodeLiteralDomain(const std::string& word) {
        // The same index rule as for the reference domains: the order of these words must match
        // KTLLiteralDomain.
        const auto& words = JsonKTLDefinitionsForm::literalDomainWords();
        for (size_t domain = 0; domain < words.size(); ++domain)
            if (*words[domain] == word) return static_cast<KTLLiteralDomain>(domain);
        throw makeJsonKTLUnknownValueError(Components::JsonKTLDefinitionsDecoder, decodeLiteralDomainLocation,
                                           literalDomainKind, word);
    }

    // How deep the walk currently is within a type and, below, within a literal. Both are handed
    // to KTLNesting at each level and are not changed elsewhere in this class.
    uint64_t typeDepth_ = 0;
    uint64_t literalDepth_ = 0;
};

// The library's tree builder behind a depth gate: input nested deeper than maximumInputDepth
// stops the parse before the library's Bson reader, which recurses per level, goes deeper.
class DepthLimitedBuilder {
public:
    // The builder writes straight into the result, which must therefore outlive it. Passing true
    // makes the library's builder throw on a syntax error instead of only recording it.
    explicit DepthLimitedBuilder(Json& result) : builder_(result, true) {}

    // Meant to be asked after the parse: a stop at the depth gate raises no exception, so this
    // flag is its only trace.
    bool tooDeep() const { return tooDeep_; }

    // The names and signatures of these handlers are fixed by the library's SAX interface. Scalars
    // and keys open no level, so they are forwarded without touching the depth.
    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return builder_.string(value); }
    bool binary(Json::binary_t& value) { return builder_.binary(value); }
    bool key(Json::string_t& value) { return builder_.key(value); }
    // enter has to come first: at the limit the builder does not see the new container, and the
    // false result stops the parser. As no further events follow, the depth needs no repair.
    bool start_object(std::size_t size) { return enter() && builder_.start_object(size); }
    bool end_object() {
        // Takes back the step of the matching start, so that depth counts open containers and not
        // containers seen so far: [[], []] reaches 2, not 3.
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t size) { return enter() && builder_.start_array(size); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    // As a template this hands on the library's concrete exception type, which the builder then
    // throws. Malformed input therefore leaves as an exception of the library and not as one of
    // the errors built in this decoder.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return builder_.parse_error(position, token, error);
    }

private:
    bool enter() {
        // Tested before the increment, so exactly maximumInputDepth containers may be open at
        // once. With a limit of 3, [[[]]] would pass and [[[[]]]] would stop at its fourth
        // bracket.
        if (depth_ == JsonKTLDefinitionsDecoder::maximumInputDepth) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    // This class belongs to the library's internal detail namespace, as does the input format type
    // below, so a library update can change either and calls for a check of both.
    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    uint64_t depth_ = 0;
    bool tooDeep_ = false;
};

template <class Input>
Json readInput(Input&& input, nlohmann::detail::input_format_t format) {
    // Declared before the builder, which keeps a reference to it and fills it during the parse.
    Json document;
    DepthLimitedBuilder builder(document);
    // The return value can be ignored: syntax errors are thrown by the builder, and a stop at the
    // depth gate is tested next. The last argument asks for strict parsing, so extra input after
    // the document is an error too.
    Json::sax_parse(std::forward<Input>(input), &builder, format, true);
    // This limit counts raw containers, whatever they mean, before a tree is handed to Decoder;
    // the separate maximumDepth there counts nested types and literals. Without this throw, the
    // incomplete tree would go on to Decoder.
    if (builder.tooDeep())
        throw StreamErrors::tooDeep(Components::JsonKTLDefinitionsDecoder, JsonKTLDefinitionsDecoder::maximumInputDepth,
                                    readInputLocation);
    return document;
}

}  // namespace

namespace JsonKTLDefinitionsDecoder {

std::shared_ptr<KTLDefinitions> jsonDecode(const std::string& text) {
    return Decoder().decode(readInput(text, nlohmann::detail::input_format_t::json));
}

// Both forms meet in the same kind of tree, so Decoder needs no knowledge of the input format; the
// difference in stored integers is absorbed by sizeMember.
std::shared_ptr<KTLDefinitions> bsonDecode(const Blob& blob) {
    return Decoder().decode(readInput(blob, nlohmann::detail::input_format_t::bson));
}

}  // namespace JsonKTLDefinitionsDecoder

}  // namespace Oktra
