/*
 * Rebuilds a `KTLDefinitions` from its binary form. `decode` asks the codec for a decoder over the
 * blob and hands it to `read`, which runs a `Reader` over the stream once, front to back. Fields
 * carry no names, so the order of the read calls is the format itself and must match the writer's
 * order step by step. Types and literals are read by recursion under a depth limit, and an unknown
 * kind, domain or tag byte throws. A failure leaves as an exception, so a caller gets a complete
 * model or none.
 */
#include "Oktra_KTLDefinitionsReader.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_KTLDefinitionsBinaryForm.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_KTLNesting.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamReading.h"

namespace Oktra {

namespace {

// These texts tell an error which method raised it. They are written by hand and have to follow a
// renamed method.
constexpr const char* readTypeLocation = "Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::readType";
constexpr const char* readOneTypeReferenceLocation =
    "Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::readOneTypeReference";
constexpr const char* readReferenceDomainLocation =
    "Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::readReferenceDomain";
constexpr const char* readLiteralLocation = "Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::readLiteral";
constexpr const char* readLiteralDomainLocation =
    "Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::readLiteralDomain";
constexpr const char* readCountLocation = "Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::readCount";

using KTLDefinitionsBinaryForm::maximumDepth;

// Caps the room reserved up front at 65536 elements. A count of 100 reserves 100; a count of
// 1000000 reserves 65536, and `push_back` grows the vector beyond that. It does not limit how many
// elements are read.
constexpr uint64_t reserveLimit = uint64_t(1) << 16;

// Holds the state of one pass: the stream, whose position moves with each read, and two nesting
// counters. One instance serves one model.
class Reader {
public:
    // Keeps a plain reference, so the stream must outlive the reader.
    explicit Reader(StreamReading& reading) : reading_(reading) {}

    // Reads the seven sections in fixed order, each a count followed by its records. Swapping two
    // sections or two fields would misread the rest, since nothing in the stream marks where a
    // field begins.
    std::shared_ptr<KTLDefinitions> readDefinitions() {
        auto definitions = KTLDefinitions::make();
        readSection(definitions->concepts, [this] {
            // Values go into locals before `make` is called because C++ does not fix the order in
            // which arguments are evaluated: two reads in one argument list could swap fields. One
            // read may stay in the list, as the other arguments only pass on locals.
            TypeName typeName = readTypeName();
            KTLTypeReferencePtr parent;
            // The flag says whether a parent follows. On false no reference is read and `parent`
            // stays empty, which marks a root concept.
            if (reading_.readBool()) parent = readOneTypeReference();
            std::string documentation = reading_.readString();
            return KTLConcept::make(std::move(typeName), std::move(parent), std::move(documentation),
                                    reading_.readUUId());
        });
        readSection(definitions->clubs, [this] {
            TypeName typeName = readTypeName();
            std::vector<KTLTypeReferencePtr> members;
            // A club has its members before its documentation, whereas enumerations and structures
            // have the documentation first.
            readList(members, [this] { return readOneTypeReference(); });
            std::string documentation = reading_.readString();
            return KTLClub::make(std::move(typeName), std::move(members), std::move(documentation),
                                 reading_.readUUId());
        });
        readSection(definitions->enumerations, [this] {
            TypeName typeName = readTypeName();
            std::string documentation = reading_.readString();
            std::vector<std::shared_ptr<const KTLEnumerationCase>> members;
            readList(members, [this] {
                std::string name = reading_.readString();
                return KTLEnumerationCase::make(std::move(name), reading_.readString());
            });
            // The runtime id closes the record, after the cases, so it is read last.
            return KTLEnumeration::make(std::move(typeName), std::move(members), std::move(documentation),
                                        reading_.readUUId());
        });
        readSection(definitions->structures, [this] {
            TypeName typeName = readTypeName();
            std::string documentation = reading_.readString();
            std::vector<std::shared_ptr<const KTLStructureField>> fields;
            readList(fields, [this] {
                std::string name = reading_.readString();
                KTLTypePtr type = readType();
                // Read for each field without a flag before it, so a field without a default still
                // needs a literal in the stream.
                KTLLiteralPtr defaultValue = readLiteral();
                return KTLStructureField::make(std::move(name), std::move(type), std::move(defaultValue),
                                               reading_.readString());
            });
            return KTLStructure::make(std::move(typeName), std::move(fields), std::move(documentation),
                                      reading_.readUUId());
        });
        readSection(definitions->attachments, [this] {
            TypeName typeName = readTypeName();
            // The key has to be a plain reference, and another kind throws; the document type that
            // follows may be of any kind.
            KTLTypeReferencePtr keyType = readOneTypeReference();
            KTLTypePtr documentType = readType();
            std::string documentation = reading_.readString();
            return KTLAttachment::make(std::move(typeName), std::move(keyType), std::move(documentType),
                                       std::move(documentation), reading_.readUUId());
        });
        // Pools are laid out differently from types: the uuid comes first, the documentation last,
        // and there is no runtime id.
        readSection(definitions->functionPools, [this] {
            return readPool<KTLFunctionPool>([this] {
                auto prototype = readPrototype();
                return KTLFunction::make(std::move(prototype), reading_.readString());
            });
        });
        readSection(definitions->attachmentFunctionPools, [this] {
            return readPool<KTLAttachmentFunctionPool>([this] {
                // The flag precedes the prototype, so it must be read into a local first.
                const bool isMutable = reading_.readBool();
                auto prototype = readPrototype();
                return KTLAttachmentFunction::make(isMutable, std::move(prototype), reading_.readString());
            });
        });
        return definitions;
    }

private:
    // Every element takes at least one byte in every codec, so a count beyond the bytes left
    // is a forged one and fails before anything is reserved.
    uint64_t readCount() {
        const uint64_t count = reading_.readUInt64();
        // The 1 is the least number of bytes an element can take. It is a lower bound for all
        // lists, so a larger value could reject valid input with small elements.
        StreamBounds::checkCount(reading_, count, 1, Components::KTLDefinitionsReader, readCountLocation);
        return count;
    }

    // Reads a count, then calls `readOne` that many times. Elements keep their stream order, on
    // which the inspector's first-wins rule depends. A count of 0 leaves the vector empty.
    template <class Element, class ReadOne>
    void readList(std::vector<Element>& elements, const ReadOne& readOne) {
        const uint64_t count = readCount();
        // Over a source that does not know its length the count is still unproven: room grows
        // with what is actually read beyond a modest start.
        elements.reserve(std::min<uint64_t>(count, reserveLimit));
        for (uint64_t i = 0; i < count; ++i) elements.push_back(readOne());
    }

    // A section has the same layout as a nested list.
    template <class Element, class ReadOne>
    void readSection(std::vector<Element>& elements, const ReadOne& readOne) {
        readList(elements, readOne);
    }

    // Serves both pool kinds; `readFunction` reads one function of the matching kind.
    template <class Pool, class ReadFunction>
    std::shared_ptr<const Pool> readPool(const ReadFunction& readFunction) {
        const UUId uuid = reading_.readUUId();
        std::string name = reading_.readString();
        // Takes the element type from the pool's own `functions` member, so the vector fits
        // whichever pool is being read.
        std::vector<typename decltype(Pool::functions)::value_type> functions;
        readList(functions, readFunction);
        return Pool::make(uuid, std::move(name), std::move(functions), reading_.readString());
    }

    // Three fields: namespace uuid, namespace name, bare name. The namespace is stored with each
    // type name, so the same one may recur many times in a stream.
    TypeName readTypeName() {
        const UUId uuid = reading_.readUUId();
        std::string nameSpaceName = reading_.readString();
        std::string name = reading_.readString();
        return TypeName(NameSpace(uuid, std::move(nameSpaceName)), std::move(name));
    }

    std::shared_ptr<const KTLFunctionPrototype> readPrototype() {
        std::string name = reading_.readString();
        std::vector<KTLFunctionPrototype::Parameter> parameters;
        readList(parameters, [this] {
            std::string parameterName = reading_.readString();
            // The parameter's name is already in a local, so `readType` is the only read left in
            // this argument list.
            return KTLFunctionPrototype::Parameter(std::move(parameterName), readType());
        });
        KTLTypePtr returnType = readType();
        return KTLFunctionPrototype::make(std::move(name), std::move(parameters), std::move(returnType));
    }

    // Reads the kind byte and then the payload it calls for. An optional of a vector of a
    // reference is three kind bytes in a row followed by the reference body, and takes three
    // nested calls.
    KTLTypePtr readType() {
        // The guard lives until this call returns, so it spans the nested calls below. It comes
        // before the first read, so nesting that is too deep fails before more input is used.
        KTLNesting nesting(typeDepth_, maximumDepth, Components::KTLDefinitionsReader, readTypeLocation);
        const uint8_t kind = reading_.readUInt8();
        switch (static_cast<KTLTypeKind>(kind)) {
            case KTLTypeKind::Key:
                return KTLTypeKey::make(readOneTypeReference());
            case KTLTypeKind::Vec: {
                // Key, vec and mat take a bare reference here, not a nested type, so they end the
                // recursion.
                auto element = readOneTypeReference();
                return KTLTypeVec::make(std::move(element), reading_.readUInt64());
            }
            case KTLTypeKind::Mat: {
                auto element = readOneTypeReference();
                // Two counts of equal type follow each other. Reading the first into a local keeps
                // them from being swapped.
                const uint64_t columns = reading_.readUInt64();
                return KTLTypeMat::make(std::move(element), columns, reading_.readUInt64());
            }
            case KTLTypeKind::Tuple:
                return KTLTypeTuple::make(readTypes());
            case KTLTypeKind::Optional:
                return KTLTypeOptional::make(readType());
            case KTLTypeKind::Vector:
                return KTLTypeVector::make(readType());
            case KTLTypeKind::Set:
                return KTLTypeSet::make(readType());
            case KTLTypeKind::Map: {
                // The key type comes first in the stream, so it is read before the call that reads
                // the second type.
                auto key = readType();
                return KTLTypeMap::make(std::move(key), readType());
            }
            case KTLTypeKind::Variant:
                return KTLTypeVariant::make(readTypes());
            case KTLTypeKind::XArray:
                return KTLTypeXArray::make(readType());
            case KTLTypeKind::Reference:
                // The kind byte is already consumed, so only the body is read. Calling
                // `readOneTypeReference` here would take the first byte of the type name for a
                // kind.
                return readReferenceBody();
        }
        // Reached when the byte matches none of the cases, each of which returns.
        throw makeKTLUnhandledTypeError(Components::KTLDefinitionsReader, readTypeLocation, "KTLType");
    }

    std::vector<KTLTypePtr> readTypes() {
        std::vector<KTLTypePtr> types;
        readList(types, [this] { return readType(); });
        return types;
    }

    // Where the model holds a reference, the form holds a whole reference type, kind byte included.
    KTLTypeReferencePtr readOneTypeReference() {
        // Consumes the kind byte itself, so call it only where that byte is still unread. A kind
        // that `readType` would accept, such as a vector, throws here.
        if (reading_.readUInt8() != static_cast<uint8_t>(KTLTypeKind::Reference))
            throw makeKTLNotATypeReferenceError(Components::KTLDefinitionsReader, readOneTypeReferenceLocation);
        return readReferenceBody();
    }

    KTLTypeReferencePtr readReferenceBody() {
        TypeName typeName = readTypeName();
        const KTLTypeReferenceDomain domain = readReferenceDomain();
        // A primitive is looked up by its bare name alone. Its namespace is still read, because
        // the fields must be consumed to reach the domain byte behind them.
        if (domain == KTLTypeReferenceDomain::Primitive) return KTLTypeReference::byName(typeName.name());
        return KTLTypeReference::make(std::move(typeName), domain);
    }

    KTLTypeReferenceDomain readReferenceDomain() {
        const auto domain = static_cast<KTLTypeReferenceDomain>(reading_.readUInt8());
        // The cast accepts any byte, so the value is checked before it can reach a type reference.
        if (!isKnownReferenceDomain(domain))
            throw makeKTLUnknownValueError(Components::KTLDefinitionsReader, readReferenceDomainLocation,
                                           "Oktra::KTLTypeReferenceDomain");
        return domain;
    }

    // Reads one literal, calling itself for the members of a list. A list of two values is tag 0,
    // the count 2, then twice tag 1 with a domain byte and a text.
    KTLLiteralPtr readLiteral() {
        KTLNesting nesting(literalDepth_, maximumDepth, Components::KTLDefinitionsReader, readLiteralLocation);
        const uint8_t tag = reading_.readUInt8();
        if (tag == KTLDefinitionsBinaryForm::literalValueTag) {
            const KTLLiteralDomain domain = readLiteralDomain();
            // The text is kept as read; it is not parsed against the domain or compared with the
            // field's type.
            return KTLLiteralValue::make(domain, reading_.readString());
        }
        if (tag == KTLDefinitionsBinaryForm::literalListTag) {
            std::vector<KTLLiteralPtr> members;
            readList(members, [this] { return readLiteral(); });
            return KTLLiteralList::make(std::move(members));
        }
        throw makeKTLUnhandledTypeError(Components::KTLDefinitionsReader, readLiteralLocation, "Oktra::KTLLiteral");
    }

    KTLLiteralDomain readLiteralDomain() {
        const auto domain = static_cast<KTLLiteralDomain>(reading_.readUInt8());
        // Same check as for reference domains, made before the literal's text is read.
        if (!isKnownLiteralDomain(domain))
            throw makeKTLUnhandledTypeError(Components::KTLDefinitionsReader, readLiteralDomainLocation,
                                            "Oktra::KTLLiteralDomain");
        return domain;
    }

    StreamReading& reading_;
    // Types and literals are counted apart: a field's type and its default are read one after the
    // other, not inside each other, so each may use the full limit.
    uint64_t typeDepth_ = 0;
    uint64_t literalDepth_ = 0;
};

}  // namespace

namespace KTLDefinitionsReader {

// The caller's pointer keeps the stream alive for the whole call and must not be empty. The result
// is mutable, so a caller may still append to it before sharing it as read only.
std::shared_ptr<KTLDefinitions> read(const std::shared_ptr<StreamReading>& reading) {
    return Reader(*reading).readDefinitions();
}

std::shared_ptr<KTLDefinitions> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec) {
    // The decoder is held until `read` returns, long enough for the reference kept in `Reader`.
    // `codec` must not be empty.
    return read(codec->createDecoder(blob));
}

}  // namespace KTLDefinitionsReader

}  // namespace Oktra
