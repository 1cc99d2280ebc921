// Fuzz target: the create operations of a definitions registry fed from untrusted bytes, the
// types they take decoded by the type reader against the registry being built. The first byte
// picks the codec; the rest is a sequence of commands (see make_definitions_seeds.py). A
// refused creation may only raise an Oktra::Error and must leave the registry unchanged; the
// registry built must keep its invariants: dependency orders, types that write and read back,
// copies and extracts equal to it.

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_DefinitionsSorting.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "ReaderFuzzing.h"

namespace {

using namespace Oktra;

// Commands, as the seed script numbers them.
enum Command : uint8_t { Concept, Club, Membership, Enumeration, Structure, AttachmentCommand, CommandCount };

// The global namespace, two named ones, and one whose name is no identifier.
const NameSpace& nameSpaceOf(uint8_t choice) {
    static const NameSpace spaces[] = {
        NameSpace(),
        NameSpace(UUId("7b0c2a52-1d2e-4f3a-9b4c-5d6e7f809a1b"), "Game"),
        NameSpace(UUId("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"), "geo"),
        NameSpace(UUId("11111111-2222-4333-8444-555555555555"), "not-valid"),
    };
    return spaces[choice % 4];
}

void require(bool condition) {
    if (!condition) std::abort();
}

class Builder {
public:
    explicit Builder(const std::shared_ptr<StreamDecoding>& decoder) : decoder_(decoder) {}

    void run() {
        while (decoder_->hasMore()) {
            // Every command takes at least its own byte, so the loop ends.
            uint8_t command = 0;
            try {
                command = decoder_->readUInt8() % CommandCount;
            } catch (const Error&) {
                break;
            }
            const std::string digest = definitions_->hexDigest();
            const size_t attachments = definitions_->attachmentRegistry().entries.size();
            std::map<UUId, size_t> members;
            for (const auto& club : definitions_->clubs()) members[club->runtimeId()] = club->members().size();
            try {
                execute(command);
            } catch (const Error&) {
                // Refused: nothing of it may have been added.
                require(definitions_->hexDigest() == digest);
                require(definitions_->attachmentRegistry().entries.size() == attachments);
                for (const auto& club : definitions_->clubs())
                    require(club->members().size() == members[club->runtimeId()]);
                // A premature end stops the commands; other refusals go on with the next one.
                if (!decoder_->hasMore()) break;
            }
        }
        checkInvariants();
    }

private:
    void execute(uint8_t command) {
        switch (command) {
            case Concept: {
                const auto& ns = nameSpaceOf(decoder_->readUInt8());
                const std::string name = decoder_->readString();
                const uint8_t parent = decoder_->readUInt8();
                const auto parentType =
                    parent == 0 || concepts_.empty() ? nullptr : concepts_[(parent - 1) % concepts_.size()];
                concepts_.push_back(definitions_->createConcept(ns, name, parentType, decoder_->readString()));
                named_.push_back(concepts_.back());
                return;
            }
            case Club: {
                const auto& ns = nameSpaceOf(decoder_->readUInt8());
                clubs_.push_back(definitions_->createClub(ns, decoder_->readString(), ""));
                named_.push_back(clubs_.back());
                return;
            }
            case Membership: {
                const uint8_t club = decoder_->readUInt8();
                const uint8_t conceptIndex = decoder_->readUInt8();
                if (clubs_.empty() || concepts_.empty()) return;
                definitions_->createMembership(clubs_[club % clubs_.size()],
                                               concepts_[conceptIndex % concepts_.size()]);
                return;
            }
            case Enumeration: {
                const auto& ns = nameSpaceOf(decoder_->readUInt8());
                const auto descriptor = TypeEnumerationDescriptor::make(decoder_->readString(), "");
                const uint8_t count = decoder_->readUInt8();
                for (uint8_t i = 0; i < count; ++i) descriptor->addCase(decoder_->readString(), "");
                named_.push_back(definitions_->createEnumeration(ns, *descriptor));
                return;
            }
            case Structure: {
                const auto& ns = nameSpaceOf(decoder_->readUInt8());
                const auto descriptor = TypeStructureDescriptor::make(decoder_->readString(), "");
                const uint8_t count = decoder_->readUInt8();
                for (uint8_t i = 0; i < count; ++i) {
                    const std::string name = decoder_->readString();
                    descriptor->addField(name, readType(), "");
                }
                named_.push_back(definitions_->createStructure(ns, *descriptor));
                return;
            }
            case AttachmentCommand: {
                const auto& ns = nameSpaceOf(decoder_->readUInt8());
                const std::string name = decoder_->readString();
                const auto keyType = readType();
                const auto documentType = readType();
                definitions_->createAttachment(ns, name, keyType, documentType, "");
                return;
            }
        }
    }

    // 0: a type form for the type reader, resolved against the registry being built; n: the
    // (n-1)th named type created so far, so that mutations reach named types without ids.
    std::shared_ptr<const Type> readType() {
        const uint8_t choice = decoder_->readUInt8();
        if (choice == 0 || named_.empty()) return TypeReader::read(decoder_, definitions_);
        return named_[(choice - 1) % named_.size()];
    }

    void checkInvariants() const {
        const auto& definitions = *definitions_;
        const auto concepts = definitions.concepts();
        std::set<UUId> seen;
        for (const auto& c : concepts) {
            require(!c->parent() || seen.count(c->parent()->runtimeId()) != 0);
            seen.insert(c->runtimeId());
        }
        seen.clear();
        std::set<UUId> references;
        for (const auto& s : definitions.structures()) {
            references.clear();
            for (const auto& field : s->fields()) collectStructureReferences(field->type(), references);
            for (const auto& id : references) require(seen.count(id) != 0);
            seen.insert(s->runtimeId());
        }
        const auto collector = definitions.collector();
        for (const auto& type : definitions.types()) {
            const auto again = TypeReader::decode(TypeWriter::encode(type, OktraFuzz::codecOf(0)),
                                                  OktraFuzz::codecOf(0), definitions_);
            require(Type::equal(*again, *type));
            collector->collectType("fuzz", type);
        }
        for (const auto& attachment : definitions.attachments()) collector->collectAttachment("fuzz", attachment);
        const auto extracted = definitions.extract(collector);
        require(extracted->isEqual(definitions) && definitions.contains(*extracted) &&
                extracted->contains(definitions));
        const auto copy = definitions.copy();
        require(copy->isEqual(definitions));
        require(copy->extend(definitions).count() == 0);
    }

    std::shared_ptr<StreamDecoding> decoder_;
    std::shared_ptr<Definitions> definitions_ = Definitions::make();
    std::vector<std::shared_ptr<const TypeConcept>> concepts_;
    std::vector<std::shared_ptr<const TypeClub>> clubs_;
    std::vector<std::shared_ptr<const Type>> named_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const Oktra::Blob blob(bytes + 1, bytes + size);
    Builder(codec->createDecoder(blob)).run();
    return 0;
}
