/*
 * Builds one JSON tree from a set of KTL definitions, then serializes that tree as text or Bson.
 * Both entry points run the same Encoder, so the two forms differ only in the last step. Encoder
 * walks the seven definition lists and descends from each element into its types, references and
 * literals, returning finished subtrees by value that the caller hangs under a member name. Domain
 * numbers become words through the tables of JsonKTLDefinitionsForm. A kind, domain or literal
 * that cannot be written throws from deep inside the walk, so the caller gets a whole document or
 * none.
 */
#include "Oktra_JsonKTLDefinitionsEncoder.h"

#include <nlohmann/json.hpp>

#include "Oktra_Constants.h"
#include "Oktra_JsonKTLDefinitionsForm.h"
#include "Oktra_JsonNames.h"
#include "Oktra_KTLErrors.h"

namespace Oktra {

namespace {

using Json = nlohmann::json;
namespace Names = JsonNames;

// These texts go into the errors thrown below as the place of failure. They are plain literals, so
// renaming a method does not change them.
constexpr const char* encodeTypeLocation =
    "Oktra::JsonKTLDefinitionsEncoder::`anonymous-namespace'::Encoder::encodeType";
constexpr const char* encodeLiteralLocation =
    "Oktra::JsonKTLDefinitionsEncoder::`anonymous-namespace'::Encoder::encodeLiteral";
constexpr const char* encodeTypeReferenceDomainLocation =
    "Oktra::JsonKTLDefinitionsEncoder::`anonymous-namespace'::Encoder::encodeTypeReferenceDomain";
constexpr const char* encodeLiteralDomainLocation =
    "Oktra::JsonKTLDefinitionsEncoder::`anonymous-namespace'::Encoder::encodeLiteralDomain";

// Holds no data, so nothing carries over between calls and each entry point can use a temporary.
// Shared pointers that are dereferenced here without a test must be non-null; only a concept's
// parent and literals are tested.
class Encoder {
public:
    // The order of the assignments does not matter, because the library's default object type
    // sorts its members by name. Arrays keep the order of the source vectors, so that order is
    // part of the output. An empty list is still written, as an empty array.
    Json encode(const KTLDefinitions& definitions) {
        Json document = Json::object();
        document[Names::Concepts] = encodeList(definitions.concepts, [](const KTLConcept& element) {
            Json object = named(element.typeName, element.documentation, element.runtimeId);
            // A concept without a parent gets no such member at all, rather than a null one, so a
            // reader has to treat this member as optional.
            if (element.parent) object[Names::Parent] = encodeTypeReference(*element.parent);
            return object;
        });
        document[Names::Clubs] = encodeList(definitions.clubs, [](const KTLClub& element) {
            Json object = named(element.typeName, element.documentation, element.runtimeId);
            object[Names::Members] =
                encodeList(element.members, [](const KTLTypeReference& member) { return encodeTypeReference(member); });
            return object;
        });
        document[Names::Enumerations] = encodeList(definitions.enumerations, [](const KTLEnumeration& element) {
            Json object = named(element.typeName, element.documentation, element.runtimeId);
            object[Names::Members] = encodeList(element.members, [](const KTLEnumerationCase& member) {
                Json entry = Json::object();
                entry[Names::Documentation] = member.documentation;
                entry[Names::Name] = member.name;
                return entry;
            });
            return object;
        });
        document[Names::Structures] = encodeList(definitions.structures, [this](const KTLStructure& element) {
            Json object = named(element.typeName, element.documentation, element.runtimeId);
            object[Names::Fields] = encodeList(element.fields, [this](const KTLStructureField& field) {
                Json entry = Json::object();
                // A field without a default value passes null here, and encodeLiteral then throws,
                // so one such field fails the whole document.
                entry[Names::DefaultValue] = encodeLiteral(field.defaultValue.get());
                entry[Names::Documentation] = field.documentation;
                entry[Names::Name] = field.name;
                entry[Names::Type] = encodeType(*field.type);
                return entry;
            });
            return object;
        });
        document[Names::Attachments] = encodeList(definitions.attachments, [this](const KTLAttachment& element) {
            Json object = named(element.typeName, element.documentation, element.runtimeId);
            // The document type may be of any kind and takes the recursive path, while the key
            // type is always a plain reference.
            object[Names::DocumentType] = encodeType(*element.documentType);
            object[Names::KeyType] = encodeTypeReference(*element.keyType);
            return object;
        });
        document[Names::FunctionPools] = encodeList(definitions.functionPools, [this](const KTLFunctionPool& pool) {
            // encodePool writes the pool's own members and calls back for each function, so only
            // the function entry differs between the two kinds of pool.
            return encodePool(pool, [this](const KTLFunction& function) {
                Json entry = Json::object();
                entry[Names::Documentation] = function.documentation;
                entry[Names::Prototype] = encodePrototype(*function.prototype);
                return entry;
            });
        });
        document[Names::AttachmentFunctionPools] =
            encodeList(definitions.attachmentFunctionPools, [this](const KTLAttachmentFunctionPool& pool) {
                return encodePool(pool, [this](const KTLAttachmentFunction& function) {
                    Json entry = Json::object();
                    entry[Names::Documentation] = function.documentation;
                    entry[Names::IsMutable] = function.isMutable;
                    entry[Names::Prototype] = encodePrototype(*function.prototype);
                    return entry;
                });
            });
        return document;
    }

private:
    // Starts from an explicit array because a default Json value is null: an empty vector must
    // come out as [] and not as null. Entries are dereferenced unconditionally, so the vector must
    // hold no null pointer.
    template <class Element, class EncodeOne>
    static Json encodeList(const std::vector<std::shared_ptr<const Element>>& elements, const EncodeOne& encodeOne) {
        Json array = Json::array();
        for (const auto& element : elements) array.push_back(encodeOne(*element));
        return array;
    }

    // Adds three flat members to an object the caller already started. Definitions and references
    // both use it, so a reference spells its target with the same members as the definition
    // itself.
    static void setTypeName(Json& object, const TypeName& typeName) {
        object[Names::Name] = typeName.name();
        object[Names::NameSpaceName] = typeName.nameSpace().name();
        object[Names::NameSpaceUUId] = typeName.nameSpace().uuid().representation();
    }

    static Json named(const TypeName& typeName, const std::string& documentation, const UUId& runtimeId) {
        Json object = Json::object();
        setTypeName(object, typeName);
        object[Names::Documentation] = documentation;
        object[Names::RuntimeId] = runtimeId.representation();
        return object;
    }

    // Pools are identified by a plain name and a UUId, not by a type name and runtime id, which is
    // why named() does not serve here.
    template <class Pool, class EncodeFunction>
    static Json encodePool(const Pool& pool, const EncodeFunction& encodeFunction) {
        Json object = Json::object();
        object[Names::Documentation] = pool.documentation;
        object[Names::Functions] = encodeList(pool.functions, encodeFunction);
        object[Names::Name] = pool.name;
        object[Names::UUId] = pool.uuid.representation();
        return object;
    }

    // Parameters are an array of name and type pairs because their order counts. An object keyed
    // by parameter name would be sorted by name and would merge equal names.
    Json encodePrototype(const KTLFunctionPrototype& prototype) {
        Json object = Json::object();
        object[Names::Name] = prototype.name;
        Json parameters = Json::array();
        for (const auto& [name, type] : prototype.parameters) {
            Json parameter = Json::object();
            parameter[Names::Name] = name;
            parameter[Names::Type] = encodeType(*type);
            parameters.push_back(std::move(parameter));
        }
        object[Names::Parameters] = std::move(parameters);
        object[Names::ReturnType] = encodeType(*prototype.returnType);
        return object;
    }

    Json encodeTypes(const std::vector<KTLTypePtr>& types) {
        Json array = Json::array();
        for (const auto& type : types) array.push_back(encodeType(*type));
        return array;
    }

    // Recurses until it meets a reference or a kind built directly on one. A Vector of Optional of
    // a reference gives the Vector object, whose element type is the Optional object, whose
    // element type is the reference object. Depth is not counted here; the decoder's maximumDepth
    // limits what can be read back.
    Json encodeType(const KTLType& type) {
        const KTLTypeKind kind = type.kind();
        // Relies on Reference having the highest number of all kinds. The test comes first so that
        // the word lookup and the casts below see only kinds up to that number.
        if (static_cast<uint8_t>(kind) > static_cast<uint8_t>(KTLTypeKind::Reference))
            throw makeKTLUnhandledTypeError(Components::JsonKTLDefinitionsEncoder, encodeTypeLocation,
                                            type.representation());
        // References leave early because their form has a domain and type name members instead of
        // an element type.
        if (kind == KTLTypeKind::Reference) return encodeTypeReference(static_cast<const KTLTypeReference&>(type));
        Json object = Json::object();
        object[Names::ClassName] = ktlTypeKindWord(kind);
        switch (kind) {
            // Key, Vec and Mat hold a reference as element type, so the recursion ends with them.
            case KTLTypeKind::Key:
                object[Names::ElementType] = encodeTypeReference(*static_cast<const KTLTypeKey&>(type).elementType);
                break;
            case KTLTypeKind::Vec: {
                const auto& vec = static_cast<const KTLTypeVec&>(type);
                object[Names::ElementType] = encodeTypeReference(*vec.elementType);
                object[Names::Size] = vec.size;
                break;
            }
            case KTLTypeKind::Mat: {
                const auto& mat = static_cast<const KTLTypeMat&>(type);
                object[Names::Columns] = mat.columns;
                object[Names::ElementType] = encodeTypeReference(*mat.elementType);
                object[Names::Rows] = mat.rows;
                break;
            }
            // Tuple and Variant have the same members; only the class name tells them apart, and
            // the order of their types is kept.
            case KTLTypeKind::Tuple:
                object[Names::Types] = encodeTypes(static_cast<const KTLTypeTuple&>(type).types);
                break;
            case KTLTypeKind::Variant:
                object[Names::Types] = encodeTypes(static_cast<const KTLTypeVariant&>(type).types);
                break;
            case KTLTypeKind::Optional:
                object[Names::ElementType] = encodeType(*static_cast<const KTLTypeOptional&>(type).elementType);
                break;
            case KTLTypeKind::Vector:
                object[Names::ElementType] = encodeType(*static_cast<const KTLTypeVector&>(type).elementType);
                break;
            case KTLTypeKind::Set:
                object[Names::ElementType] = encodeType(*static_cast<const KTLTypeSet&>(type).elementType);
                break;
            case KTLTypeKind::XArray:
                object[Names::ElementType] = encodeType(*static_cast<const KTLTypeXArray&>(type).elementType);
                break;
            case KTLTypeKind::Map: {
                const auto& map = static_cast<const KTLTypeMap&>(type);
                object[Names::ElementType] = encodeType(*map.elementType);
                object[Names::KeyType] = encodeType(*map.keyType);
                break;
            }
            // Returned above already. With no default label, a compiler can warn when a new kind
            // is missing from this switch.
            case KTLTypeKind::Reference:
                break;
        }
        return object;
    }

    static Json encodeTypeReference(const KTLTypeReference& reference) {
        Json object = Json::object();
        object[Names::ClassName] = ktlTypeKindWord(KTLTypeKind::Reference);
        object[Names::Domain] = encodeTypeReferenceDomain(reference.domain);
        setTypeName(object, reference.typeName);
        return object;
    }

    // The number is the index into the table, so domain 3 gives the fourth word, Club. The check
    // must come first because the array access does not test its index, and it may admit only 0 to
    // 6. The returned reference stays valid, as it points to a named constant and not to a
    // temporary.
    static const std::string& encodeTypeReferenceDomain(KTLTypeReferenceDomain domain) {
        if (!isKnownReferenceDomain(domain))
            throw makeKTLUnknownValueError(Components::JsonKTLDefinitionsEncoder, encodeTypeReferenceDomainLocation,
                                           std::to_string(static_cast<int32_t>(domain)));
        return *JsonKTLDefinitionsForm::referenceDomainWords()[static_cast<size_t>(domain)];
    }

    // Works as above with eight words: domain 2 gives Integer, and only 0 to 7 may pass the check.
    static const std::string& encodeLiteralDomain(KTLLiteralDomain domain) {
        if (!isKnownLiteralDomain(domain))
            throw makeKTLUnknownValueError(Components::JsonKTLDefinitionsEncoder, encodeLiteralDomainLocation,
                                           std::to_string(static_cast<int32_t>(domain)));
        return *JsonKTLDefinitionsForm::literalDomainWords()[static_cast<size_t>(domain)];
    }

    // Null is rejected at every level, so a null member inside a list fails just like a missing
    // default value. There is no object to describe in that case, hence the fixed text in the
    // error. A list holding one value and one empty list becomes a members array of two objects,
    // the second with an empty members array of its own.
    static Json encodeLiteral(const KTLLiteral* literal) {
        if (literal == nullptr)
            throw makeKTLUnhandledTypeError(Components::JsonKTLDefinitionsEncoder, encodeLiteralLocation,
                                            "LiteralBase");
        Json object = Json::object();
        if (literal->isList()) {
            object[Names::ClassName] = Names::LiteralList;
            Json members = Json::array();
            for (const auto& member : static_cast<const KTLLiteralList&>(*literal).members)
                members.push_back(encodeLiteral(member.get()));
            // Moved, since a copy would duplicate the whole nested subtree at each level.
            object[Names::Members] = std::move(members);
            return object;
        }
        const auto& value = static_cast<const KTLLiteralValue&>(*literal);
        object[Names::ClassName] = Names::LiteralValue;
        object[Names::Domain] = encodeLiteralDomain(value.domain);
        object[Names::Value] = value.value;
        return object;
    }
};

}  // namespace

namespace JsonKTLDefinitionsEncoder {

// Any negative indent becomes -1, the library's value for compact output; 0 still breaks lines but
// does not indent them. The false argument keeps non-ASCII characters as UTF-8 instead of escaping
// them, and strict makes malformed UTF-8 throw rather than be replaced or dropped. The definitions
// pointer must not be null.
std::string jsonEncode(const KTLDefinitionsPtr& definitions, int32_t indent) {
    return Encoder().encode(*definitions).dump(indent < 0 ? -1 : indent, ' ', false, Json::error_handler_t::strict);
}

// Bson allows only an object at the top level, which encode() always returns, even when every list
// is empty.
Blob bsonEncode(const KTLDefinitionsPtr& definitions) {
    return Json::to_bson(Encoder().encode(*definitions));
}

}  // namespace JsonKTLDefinitionsEncoder

}  // namespace Oktra
