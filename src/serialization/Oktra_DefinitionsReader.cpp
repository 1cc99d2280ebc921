/*
 * Rebuilds a definitions registry from a stream holding a counted run of types, then a counted run
 * of attachments. The inherited type walk hands each named type to `readNamed`, whose readers look
 * the runtime id up first and read a body only when the registry lacks it. Bodies can contain
 * further types, so reading recurses, and a type met inside a concept or structure is registered
 * before the one around it. Fields must be read in exactly the order `DefinitionsWriter` writes
 * them. One `Reader` serves one read and holds the registry and the empty-value budget that all
 * its steps share.
 */
#include "Oktra_DefinitionsReader.h"

#include "Oktra_Attachment.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamReading.h"
#include "Oktra_TypeEnumerationDescriptor.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"

namespace Oktra {

namespace {

constexpr const char* readLocation = "Oktra::DefinitionsReader::read";
constexpr const char* readTypeLocation = "Oktra::DefinitionsReader::Reader::readType";
constexpr const char* readTypesLocation = "Oktra::DefinitionsReader::Reader::readTypes";
constexpr const char* readTypeConceptLocation = "Oktra::DefinitionsReader::Reader::readTypeConcept";
constexpr const char* readTypeClubLocation = "Oktra::DefinitionsReader::Reader::readTypeClub";
constexpr const char* readTypeEnumerationLocation = "Oktra::DefinitionsReader::Reader::readTypeEnumeration";
constexpr const char* readTypeStructureLocation = "Oktra::DefinitionsReader::Reader::readTypeStructure";
constexpr const char* readAttachmentLocation = "Oktra::DefinitionsReader::Reader::readAttachment";

// The fewest bytes each counted element takes in any codec ("StreamBinary" and "StreamRaw" are
// the smallest): a string is at least its UInt64 length, a UUId 16 bytes, a type its code byte.
constexpr uint64_t minimumStringSize = 8;
constexpr uint64_t minimumUUIdSize = 16;
constexpr uint64_t minimumTypeSize = 1;
// Name and documentation.
constexpr uint64_t minimumCaseSize = 2 * minimumStringSize;
// Name, documentation, type and the has-default Bool.
constexpr uint64_t minimumFieldSize = 2 * minimumStringSize + minimumTypeSize + 1;
// Namespace UUId, namespace name, name, two types, documentation, runtime id.
constexpr uint64_t minimumAttachmentSize = 2 * minimumUUIdSize + 3 * minimumStringSize + 2 * minimumTypeSize;

}  // namespace

// The type walk, except that a named type carries its body the first time its id occurs.
class DefinitionsReader::Reader final : public TypeReader::Walk {
public:
    // Keeps a reference to the caller's pointer, not a copy, so `reading` must outlive the Reader.
    explicit Reader(const std::shared_ptr<StreamReading>& reading)
        : Walk(*reading, {Components::DefinitionsReader, DefinitionsReader::maximumDepth, readTypeLocation,
                          readTypesLocation, readTypesLocation}),
          readingPointer_(reading),
          definitions_(Definitions::make()) {}

    std::shared_ptr<Definitions> readDefinitions() {
        const uint64_t typeCount = reading_.readUInt64();
        StreamBounds::checkCount(reading_, typeCount, minimumTypeSize, Components::DefinitionsReader, readLocation);
        // The result is dropped because reading a named type registers it. A type that an earlier
        // body already carried comes here as its id alone.
        for (uint64_t i = 0; i < typeCount; ++i) readType();
        const uint64_t attachmentCount = reading_.readUInt64();
        // The minimum is 2 * 16 + 3 * 8 + 2 * 1 = 58 bytes, so 11 attachments need at least 638
        // bytes and cannot fit in 600.
        StreamBounds::checkCount(reading_, attachmentCount, minimumAttachmentSize, Components::DefinitionsReader,
                                 readLocation);
        for (uint64_t i = 0; i < attachmentCount; ++i) readAttachment();
        // Moves the registry out of the member, so this can run only once per Reader.
        return std::move(definitions_);
    }

private:
    // Every code other than the first three is read as a club, so the walk must pass codes of
    // named types only.
    std::shared_ptr<const Type> readNamed(uint8_t code) override {
        switch (code) {
            case TypeCode::Enumeration:
                return readTypeEnumeration();
            case TypeCode::Structure:
                return readTypeStructure();
            case TypeCode::Concept:
                return readTypeConcept();
            default:
                return readTypeClub();
        }
    }

    // Namespace UUId, namespace name, name, documentation: what every body starts with.
    struct Header {
        NameSpace nameSpace;
        std::string name;
        std::string documentation;
    };

    Header readHeader() {
        const UUId nameSpaceId = reading_.readUUId();
        std::string nameSpaceName = reading_.readString();
        // The elements of a braced list are evaluated left to right, and the documentation gets
        // its own statement after it, which keeps the reads in stream order.
        Header header{NameSpace(nameSpaceId, std::move(nameSpaceName)), reading_.readString(), {}};
        header.documentation = reading_.readString();
        return header;
    }

    // The registry rebuilt the id from the body; any other id means the body is not the one
    // the id was made of.
    static void checkRuntimeId(const char* location, const std::string& name, const UUId& registered,
                               const UUId& expected) {
        // Runs after the create call, so the mismatching type is already registered; the throw
        // discards the whole registry along with the Reader.
        if (registered != expected)
            throw TypeErrors::runtimeIdMismatch(Components::DefinitionsReader, location, name, registered, expected);
    }

    void checkCount(uint64_t count, uint64_t minimumSize, const char* location) const {
        StreamBounds::checkCount(reading_, count, minimumSize, Components::DefinitionsReader, location);
    }

    std::shared_ptr<const Type> readTypeConcept() {
        const UUId runtimeId = reading_.readUUId();
        // A known id ends the type here, because the writer puts no body after a repeated id. The
        // nil id of the invalid concept, also written without a body, is answered the same way.
        if (auto known = definitions_->queryConcept(runtimeId)) return known;
        const Header header = readHeader();
        std::shared_ptr<const TypeConcept> parent;
        // The parent may carry its own body at this point. It is then read and registered first,
        // so `createConcept` receives a finished parent.
        if (reading_.readBool()) parent = TypeConcept::cast(readType());
        auto conceptType = definitions_->createConcept(header.nameSpace, header.name, parent, header.documentation);
        checkRuntimeId(readTypeConceptLocation, conceptType->representation(), conceptType->runtimeId(), runtimeId);
        return conceptType;
    }

    std::shared_ptr<const Type> readTypeClub() {
        const UUId runtimeId = reading_.readUUId();
        if (auto known = definitions_->queryClub(runtimeId)) return known;
        const Header header = readHeader();
        auto club = definitions_->createClub(header.nameSpace, header.name, header.documentation);
        // Checked before the members are read, since `createClub` takes none of them and the id is
        // already settled.
        checkRuntimeId(readTypeClubLocation, club->representation(), club->runtimeId(), runtimeId);
        const uint64_t memberCount = reading_.readUInt64();
        // Each member is a bare 16-byte id: with 40 bytes left, a count of 3 would need 48 and is
        // refused before the loop.
        checkCount(memberCount, minimumUUIdSize, readTypeClubLocation);
        // Member ids never carry a body, so the concepts must have been registered earlier in the
        // stream; this is why the writer puts concepts before clubs.
        for (uint64_t i = 0; i < memberCount; ++i)
            definitions_->createMembership(club, definitions_->checkConcept(reading_.readUUId()));
        return club;
    }

    std::shared_ptr<const Type> readTypeEnumeration() {
        const UUId runtimeId = reading_.readUUId();
        if (auto known = definitions_->queryEnumeration(runtimeId)) return known;
        const Header header = readHeader();
        const auto descriptor = TypeEnumerationDescriptor::make(header.name, header.documentation);
        const uint64_t caseCount = reading_.readUInt64();
        checkCount(caseCount, minimumCaseSize, readTypeEnumerationLocation);
        for (uint64_t i = 0; i < caseCount; ++i) {
            // The name is read in its own statement because the order in which call arguments are
            // evaluated is not fixed; two reads inside `addCase` could swap name and
            // documentation.
            const std::string name = reading_.readString();
            descriptor->addCase(name, reading_.readString());
        }
        // The registry gets the descriptor only once it holds all cases, as the id is recomputed
        // from the complete body. A count of 0 skips the loop and registers an enumeration without
        // cases.
        auto enumeration = definitions_->createEnumeration(header.nameSpace, *descriptor);
        checkRuntimeId(readTypeEnumerationLocation, enumeration->representation(), enumeration->runtimeId(), runtimeId);
        return enumeration;
    }

    std::shared_ptr<const Type> readTypeStructure() {
        const UUId runtimeId = reading_.readUUId();
        if (auto known = definitions_->queryStructure(runtimeId)) return known;
        const Header header = readHeader();
        const auto descriptor = TypeStructureDescriptor::make(header.name, header.documentation);
        const uint64_t fieldCount = reading_.readUInt64();
        checkCount(fieldCount, minimumFieldSize, readTypeStructureLocation);
        // A field type can be a structure met for the first time, whose body is then read and
        // registered in the middle of this one. The outer structure becomes known only at
        // `createStructure` below.
        for (uint64_t i = 0; i < fieldCount; ++i) readStructureField(*descriptor);
        auto structure = definitions_->createStructure(header.nameSpace, *descriptor);
        checkRuntimeId(readTypeStructureLocation, structure->representation(), structure->runtimeId(), runtimeId);
        return structure;
    }

    void readStructureField(TypeStructureDescriptor& descriptor) {
        const std::string name = reading_.readString();
        std::string documentation = reading_.readString();
        // The type comes before the default because the value reader needs it to decode the
        // default's bytes.
        auto type = readType();
        std::shared_ptr<Value> defaultValue;
        // Without a default the pointer stays null and is passed on so. Types named inside an any
        // value are given by reference only and looked up in `definitions_`, so they must be
        // registered by now; the writer orders structures to ensure it.
        if (reading_.readBool())
            defaultValue = ValueReader::read(type, readingPointer_, definitions_, false, emptyValueBudget_);
        descriptor.addFieldEntry(name, std::move(type), defaultValue, std::move(documentation));
    }

    // Unlike a named type, an attachment has its runtime id last, so there is no early lookup:
    // each one is read whole and created.
    void readAttachment() {
        const UUId nameSpaceId = reading_.readUUId();
        std::string nameSpaceName = reading_.readString();
        const NameSpace nameSpace(nameSpaceId, std::move(nameSpaceName));
        const std::string name = reading_.readString();
        // Both types may carry bodies. If key and document are the same new structure, the key
        // brings the body and the document only the id, so the two reads must not change places.
        auto keyType = readType();
        auto documentType = readType();
        const std::string documentation = reading_.readString();
        const UUId runtimeId = reading_.readUUId();
        const auto attachment = definitions_->createAttachment(nameSpace, name, keyType, documentType, documentation);
        checkRuntimeId(readAttachmentLocation, attachment->representation(), attachment->runtimeId(), runtimeId);
    }

    // Only `typesPay` differs from a fresh budget. The member initializer below uses the result,
    // so it is in place before the first default is read.
    static StreamBounds::EmptyValueBudget budgetOfDefaults() {
        StreamBounds::EmptyValueBudget budget;
        budget.typesPay = false;
        return budget;
    }

    const std::shared_ptr<StreamReading>& readingPointer_;
    std::shared_ptr<Definitions> definitions_;
    // Field defaults are one decode for the values they make of no byte: granted per default,
    // the allowance would let each field of a few dozen bytes build megabytes, and granted per
    // node of a structure defined by the stream itself, gigabytes.
    StreamBounds::EmptyValueBudget emptyValueBudget_ = budgetOfDefaults();
};

std::shared_ptr<Definitions> DefinitionsReader::read(const std::shared_ptr<StreamReading>& reading) {
    // The temporary Reader lives until the end of this statement, so its reference to `reading`
    // stays valid throughout.
    return Reader(reading).readDefinitions();
}

// `codec` is used without a null test, so callers must pass one. The decoder reads the caller's
// blob in place, which must stay unchanged during the call.
std::shared_ptr<Definitions> DefinitionsReader::decode(const Blob& blob,
                                                       const std::shared_ptr<StreamCodecInstancing>& codec) {
    return read(codec->createDecoder(blob));
}

std::shared_ptr<Definitions> DefinitionsReader::decode(std::span<const uint8_t> bytes,
                                                       const std::shared_ptr<StreamCodecInstancing>& codec) {
    // Decoders read a blob in place; the copy lives for the call.
    const Blob blob(bytes.begin(), bytes.end());
    // A `Blob` argument matches the overload above exactly, so this does not call itself.
    return decode(blob, codec);
}

}  // namespace Oktra
