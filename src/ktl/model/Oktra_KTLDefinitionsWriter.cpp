/*
 * Flattens a KTL definitions model into a sequence of integers, strings, flags and uuids on a
 * stream. One Writer walks the model from definitions down to types and literals; types and
 * literals nest, so their methods call themselves, putting a tag or kind byte ahead of the content
 * it announces. Variable-length parts are preceded by their count, and neither names nor
 * separators mark the fields, so the order of the write calls is the format. A kind, domain or
 * literal that cannot be written raises an error in mid-walk, and what was written before it is
 * not taken back.
 */
#include "Oktra_KTLDefinitionsWriter.h"

#include "Oktra_Constants.h"
#include "Oktra_KTLDefinitionsBinaryForm.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

namespace {

// These texts end up in brackets at the end of error messages. They are fixed strings, so moving
// or renaming a method does not change the messages.
constexpr const char* writeTypeLocation = "Oktra::KTLDefinitionsWriter::`anonymous-namespace'::Writer::writeType";
constexpr const char* valueReferenceDomainLocation =
    "Oktra::KTLDefinitionsWriter::`anonymous-namespace'::Writer::valueReferenceDomain";
constexpr const char* writeLiteralBaseLocation =
    "Oktra::KTLDefinitionsWriter::`anonymous-namespace'::Writer::writeLiteralBase";
constexpr const char* valueLiteralDomainLocation =
    "Oktra::KTLDefinitionsWriter::`anonymous-namespace'::Writer::valueLiteralDomain";

// Keeps no state but the stream, so a record's layout depends on nothing written earlier.
class Writer {
public:
    explicit Writer(StreamWriting& writing) : writing_(writing) {}

    // The order of sections, and of fields inside each record, is what a reader has to follow.
    // Swapping two calls of the same kind, such as two strings, would still give a stream that
    // reads without complaint but with the values exchanged.
    void writeDefinitions(const KTLDefinitions& definitions) {
        writeSection(definitions.concepts, [this](const KTLConcept& element) {
            writeTypeName(element.typeName);
            // The flag tells whether a parent type follows; a concept without a parent goes
            // straight on to its documentation.
            writing_.writeBool(element.parent != nullptr);
            if (element.parent) writeType(*element.parent);
            writing_.writeString(element.documentation);
            writing_.writeUUId(element.runtimeId);
        });
        writeSection(definitions.clubs, [this](const KTLClub& element) {
            writeTypeName(element.typeName);
            writing_.writeUInt64(element.members.size());
            for (const auto& member : element.members) writeType(*member);
            writing_.writeString(element.documentation);
            writing_.writeUUId(element.runtimeId);
        });
        writeSection(definitions.enumerations, [this](const KTLEnumeration& element) {
            writeTypeName(element.typeName);
            writing_.writeString(element.documentation);
            // The documentation comes before the members here, whereas a club has it after them.
            // The same holds for structures and their fields.
            writing_.writeUInt64(element.members.size());
            for (const auto& member : element.members) {
                writing_.writeString(member->name);
                writing_.writeString(member->documentation);
            }
            writing_.writeUUId(element.runtimeId);
        });
        writeSection(definitions.structures, [this](const KTLStructure& element) {
            writeTypeName(element.typeName);
            writing_.writeString(element.documentation);
            writing_.writeUInt64(element.fields.size());
            for (const auto& field : element.fields) {
                writing_.writeString(field->name);
                writeType(*field->type);
                // Passed as a raw pointer because a missing default is detected in
                // writeLiteralBase, after the field's name and type are already on the stream.
                writeLiteralBase(field->defaultValue.get());
                writing_.writeString(field->documentation);
            }
            writing_.writeUUId(element.runtimeId);
        });
        writeSection(definitions.attachments, [this](const KTLAttachment& element) {
            writeTypeName(element.typeName);
            writeType(*element.keyType);
            writeType(*element.documentType);
            writing_.writeString(element.documentation);
            writing_.writeUUId(element.runtimeId);
        });
        writeSection(definitions.functionPools, [this](const KTLFunctionPool& pool) {
            writePoolHead(pool);
            // No count is written here, since writePoolHead has just written it. Pools also have
            // no runtime id in their record: the uuid in the head is the one they carry.
            for (const auto& function : pool.functions) {
                writePrototype(*function->prototype);
                writing_.writeString(function->documentation);
            }
            writing_.writeString(pool.documentation);
        });
        writeSection(definitions.attachmentFunctionPools, [this](const KTLAttachmentFunctionPool& pool) {
            writePoolHead(pool);
            for (const auto& function : pool.functions) {
                // This flag ahead of the prototype is the one difference between the records of
                // the two kinds of pool.
                writing_.writeBool(function->isMutable);
                writePrototype(*function->prototype);
                writing_.writeString(function->documentation);
            }
            writing_.writeString(pool.documentation);
        });
    }

private:
    // An empty section still writes its count of 0, so an empty model is seven zero counts and the
    // later sections keep their place. The elements are dereferenced unchecked and must not be
    // null.
    template <class Element, class WriteOne>
    void writeSection(const std::vector<std::shared_ptr<const Element>>& elements, const WriteOne& writeOne) {
        writing_.writeUInt64(elements.size());
        for (const auto& element : elements) writeOne(*element);
    }

    // Ends with the function count, so the caller must write exactly that many functions next.
    template <class Pool>
    void writePoolHead(const Pool& pool) {
        writing_.writeUUId(pool.uuid);
        writing_.writeString(pool.name);
        writing_.writeUInt64(pool.functions.size());
    }

    // The namespace goes out in full, uuid and name, with each type name; nothing is shared
    // between records, so a single type name can be read by itself.
    void writeTypeName(const TypeName& typeName) {
        writing_.writeUUId(typeName.nameSpace().uuid());
        writing_.writeString(typeName.nameSpace().name());
        writing_.writeString(typeName.name());
    }

    // The return type has no marker and follows the last parameter; the parameter count is what
    // tells a reader where it starts.
    void writePrototype(const KTLFunctionPrototype& prototype) {
        writing_.writeString(prototype.name);
        writing_.writeUInt64(prototype.parameters.size());
        for (const auto& [name, type] : prototype.parameters) {
            writing_.writeString(name);
            writeType(*type);
        }
        writeType(*prototype.returnType);
    }

    // Writes a type as its kind byte followed by its parts, outermost first. A Vector of Optional
    // of a Reference gives the bytes of Vector, Optional and Reference, then the type name and the
    // domain byte. The numeric values of KTLTypeKind are therefore part of the format.
    void writeType(const KTLType& type) {
        const KTLTypeKind kind = type.kind();
        // The bound relies on Reference having the highest value. A kind added after it is refused
        // here until the bound moves, and the check comes before the kind byte so that an unknown
        // kind is not itself written.
        if (static_cast<uint8_t>(kind) > static_cast<uint8_t>(KTLTypeKind::Reference))
            throw makeKTLUnhandledTypeError(Components::KTLDefinitionsWriter, writeTypeLocation, type.representation());
        writing_.writeUInt8(static_cast<uint8_t>(kind));
        switch (kind) {
            case KTLTypeKind::Key:
                writeType(*static_cast<const KTLTypeKey&>(type).elementType);
                return;
            case KTLTypeKind::Vec: {
                const auto& vec = static_cast<const KTLTypeVec&>(type);
                writeType(*vec.elementType);
                writing_.writeUInt64(vec.size);
                return;
            }
            // Columns go before rows: a Mat with 4 columns and 3 rows writes its kind, its element
            // type, 4, then 3. Both are UInt64, so a swap would not show when reading.
            case KTLTypeKind::Mat: {
                const auto& mat = static_cast<const KTLTypeMat&>(type);
                writeType(*mat.elementType);
                writing_.writeUInt64(mat.columns);
                writing_.writeUInt64(mat.rows);
                return;
            }
            case KTLTypeKind::Tuple:
                writeTypes(static_cast<const KTLTypeTuple&>(type).types);
                return;
            case KTLTypeKind::Variant:
                writeTypes(static_cast<const KTLTypeVariant&>(type).types);
                return;
            case KTLTypeKind::Optional:
                writeType(*static_cast<const KTLTypeOptional&>(type).elementType);
                return;
            case KTLTypeKind::Vector:
                writeType(*static_cast<const KTLTypeVector&>(type).elementType);
                return;
            case KTLTypeKind::Set:
                writeType(*static_cast<const KTLTypeSet&>(type).elementType);
                return;
            case KTLTypeKind::XArray:
                writeType(*static_cast<const KTLTypeXArray&>(type).elementType);
                return;
            case KTLTypeKind::Map: {
                const auto& map = static_cast<const KTLTypeMap&>(type);
                writeType(*map.keyType);
                writeType(*map.elementType);
                return;
            }
            // The recursion ends here, as a reference holds a name and not another type.
            case KTLTypeKind::Reference: {
                const auto& reference = static_cast<const KTLTypeReference&>(type);
                writeTypeName(reference.typeName);
                writing_.writeUInt8(valueReferenceDomain(reference.domain));
                return;
            }
        }
    }

    // Tuple and Variant share this layout and differ only in the kind byte already written. Two
    // types give the count 2, then each type in order.
    void writeTypes(const std::vector<KTLTypePtr>& types) {
        writing_.writeUInt64(types.size());
        for (const auto& type : types) writeType(*type);
    }

    // Checks before narrowing to a byte, so that an out-of-range domain raises an error instead of
    // being stored as some other value.
    static uint8_t valueReferenceDomain(KTLTypeReferenceDomain domain) {
        if (!isKnownReferenceDomain(domain))
            throw makeKTLUnknownValueError(Components::KTLDefinitionsWriter, valueReferenceDomainLocation,
                                           "KTLTypeReferenceDomain");
        return static_cast<uint8_t>(domain);
    }

    // Known domains run from 0 to 7, so the byte holds them exactly. A negative domain is refused
    // too: the check compares as unsigned, and -1 becomes 4294967295.
    static uint8_t valueLiteralDomain(KTLLiteralDomain domain) {
        if (!isKnownLiteralDomain(domain))
            throw makeKTLUnknownValueError(Components::KTLDefinitionsWriter, valueLiteralDomainLocation,
                                           "KTLLiteralDomain");
        return static_cast<uint8_t>(domain);
    }

    // A field without any literal cannot be written: producers give a None literal instead.
    void writeLiteralBase(const KTLLiteral* literal) {
        // List members come through here as well, so a null inside a list fails like a missing
        // default. There is no literal to describe, hence the fixed text.
        if (literal == nullptr)
            throw makeKTLUnhandledTypeError(Components::KTLDefinitionsWriter, writeLiteralBaseLocation, "KTLLiteral");
        // isList decides which of the two classes the casts assume, so it has to agree with the
        // real class of the object. An empty list writes its tag and a count of 0.
        if (literal->isList()) {
            const auto& list = static_cast<const KTLLiteralList&>(*literal);
            writing_.writeUInt8(KTLDefinitionsBinaryForm::literalListTag);
            writing_.writeUInt64(list.members.size());
            for (const auto& member : list.members) writeLiteralBase(member.get());
            return;
        }
        const auto& value = static_cast<const KTLLiteralValue&>(*literal);
        writing_.writeUInt8(KTLDefinitionsBinaryForm::literalValueTag);
        writing_.writeUInt8(valueLiteralDomain(value.domain));
        // The stored text goes out bare, without the quotes, braces or dot that representation()
        // would add; the domain byte before it carries that distinction.
        writing_.writeString(value.value);
    }

    // Borrowed, not owned: the stream must outlive the Writer.
    StreamWriting& writing_;
};

}  // namespace

namespace KTLDefinitionsWriter {

// Both pointers must be non-null. The stream is left open, so the caller may write more after the
// definitions and has to end the encoding itself.
void write(const KTLDefinitionsPtr& definitions, const std::shared_ptr<StreamWriting>& writing) {
    Writer(*writing).writeDefinitions(*definitions);
}

// The blob is taken only after the whole walk. If write throws, the encoder is dropped with its
// partial content and the caller gets no blob.
Blob encode(const KTLDefinitionsPtr& definitions, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto encoder = codec->createEncoder();
    write(definitions, encoder);
    return encoder->endEncoding();
}

}  // namespace KTLDefinitionsWriter

}  // namespace Oktra
