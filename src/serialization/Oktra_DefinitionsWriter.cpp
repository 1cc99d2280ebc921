#include "Oktra_DefinitionsWriter.h"

#include <unordered_map>
#include <unordered_set>

#include "Oktra_Attachment.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "Oktra_Value.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueWriter.h"

namespace Oktra {

namespace {

constexpr const char* writeTypeLocation = "Oktra::DefinitionsWriter::`anonymous-namespace'::Writer::writeType";
constexpr const char* orderStructuresLocation =
    "Oktra::DefinitionsWriter::`anonymous-namespace'::Writer::orderStructures";

// The types held by the any values inside a field default. The value form writes them by
// reference only, so the structures they name must be registered before the default is read.
void collectAnyHeldTypes(const std::shared_ptr<Value>& value, DefinitionsCollector& collector) {
    std::vector<const Value*> pending{value.get()};
    while (!pending.empty()) {
        const Value* current = pending.back();
        pending.pop_back();
        // Only a value whose type can hold an any has one inside.
        if (!current->type()->canHoldAny()) continue;
        if (current->typeCode() == TypeCode::Any) {
            const auto& any = static_cast<const ValueAny&>(*current);
            if (!any.isNil()) collector.collectType(orderStructuresLocation, any.unwrap()->type());
        }
        ValueHolding::appendHeld(*current, pending);
    }
}

// The type walk of the plain form, except that a named type met for the first time carries its
// body after its id.
class Writer final : public TypeWriter::Walk {
public:
    Writer(const std::shared_ptr<StreamWriting>& writing, const std::shared_ptr<const Definitions>& definitions)
        : Walk(*writing, Components::DefinitionsWriter, writeTypeLocation),
          writingPointer_(writing),
          definitions_(*definitions),
          definitionsPointer_(definitions) {}

    void writeDefinitions() {
        const auto types = orderedTypes();
        writing_.writeUInt64(types.size());
        for (const auto& type : types) writeType(type);
        const auto attachments = definitions_.attachments();
        writing_.writeUInt64(attachments.size());
        for (const auto& attachment : attachments) writeAttachment(*attachment);
    }

private:
    // The registry's order, except that a structure whose field default holds, inside an any, a
    // value naming another structure comes after that structure too: the registry orders
    // structures by their field types alone, and a reader meeting the default first could not
    // resolve the id. Without such defaults the order is the registry's own.
    std::vector<std::shared_ptr<const Type>> orderedTypes() const {
        std::vector<std::shared_ptr<const Type>> types;
        std::vector<std::shared_ptr<const TypeStructure>> structures;
        for (auto& type : definitions_.types()) {
            if (type->typeCode() == TypeCode::Structure)
                structures.push_back(std::static_pointer_cast<const TypeStructure>(type));
            else
                types.push_back(std::move(type));
        }
        std::unordered_map<UUId, std::shared_ptr<const TypeStructure>, UUIdHash> byId;
        for (const auto& structure : structures) byId.emplace(structure->runtimeId(), structure);
        std::unordered_set<UUId, UUIdHash> placed;
        for (const auto& structure : structures) placeStructure(structure, byId, placed, types);
        return types;
    }

    void placeStructure(const std::shared_ptr<const TypeStructure>& structure,
                        const std::unordered_map<UUId, std::shared_ptr<const TypeStructure>, UUIdHash>& byId,
                        std::unordered_set<UUId, UUIdHash>& placed,
                        std::vector<std::shared_ptr<const Type>>& types) const {
        // Marked before its dependencies: the ids digest the defaults, so no structure can be
        // among its own, and the mark ends any walk that would say otherwise.
        if (!placed.insert(structure->runtimeId()).second) return;
        const auto collector = DefinitionsCollector::make(definitionsPointer_);
        for (const auto& field : structure->fields()) {
            collector->collectType(orderStructuresLocation, field->type());
            if (field->defaultValue()) collectAnyHeldTypes(field->defaultValue(), *collector);
        }
        for (const UUId& id : collector->structureRuntimeIds()) {
            const auto found = byId.find(id);
            if (found != byId.end()) placeStructure(found->second, byId, placed, types);
        }
        types.push_back(structure);
    }

    void writeNamed(const Type& type) override {
        const UUId& runtimeId = type.runtimeId();
        writing_.writeUUId(runtimeId);
        // The invalid concept (nil id) is known to every registry and registered in none: a
        // reader answers it by id, so a body here would be read as the fields that follow.
        if (!runtimeId.isValid() || written_.count(runtimeId) != 0) return;
        switch (type.typeCode()) {
            case TypeCode::Concept:
                writeConceptBody(static_cast<const TypeConcept&>(type));
                break;
            case TypeCode::Club:
                writeClubBody(static_cast<const TypeClub&>(type));
                break;
            case TypeCode::Enumeration:
                writeEnumerationBody(static_cast<const TypeEnumeration&>(type));
                break;
            default:
                writeStructureBody(static_cast<const TypeStructure&>(type));
                break;
        }
        // Only a complete body counts: a type met again inside its own body (impossible for
        // well-formed definitions) would carry its body again rather than dangle.
        written_.insert(runtimeId);
    }

    void writeHeader(const TypeName& typeName, const std::string& documentation) {
        writing_.writeUUId(typeName.nameSpace().uuid());
        writing_.writeString(typeName.nameSpace().name());
        writing_.writeString(typeName.name());
        writing_.writeString(documentation);
    }

    void writeConceptBody(const TypeConcept& conceptType) {
        writeHeader(conceptType.typeName(), conceptType.documentation());
        const auto& parent = conceptType.parent();
        writing_.writeBool(parent != nullptr);
        if (parent) writeType(parent);
    }

    void writeClubBody(const TypeClub& club) {
        writeHeader(club.typeName(), club.documentation());
        const auto members = club.members();
        writing_.writeUInt64(members.size());
        for (const auto& member : members) writing_.writeUUId(member->runtimeId());
    }

    void writeEnumerationBody(const TypeEnumeration& enumeration) {
        writeHeader(enumeration.typeName(), enumeration.documentation());
        writing_.writeUInt64(enumeration.cases().size());
        for (const auto& enumerationCase : enumeration.cases()) {
            writing_.writeString(enumerationCase->name());
            writing_.writeString(enumerationCase->documentation());
        }
    }

    void writeStructureBody(const TypeStructure& structure) {
        writeHeader(structure.typeName(), structure.documentation());
        writing_.writeUInt64(structure.fields().size());
        for (const auto& field : structure.fields()) {
            writing_.writeString(field->name());
            writing_.writeString(field->documentation());
            writeType(field->type());
            writing_.writeBool(field->defaultValue() != nullptr);
            if (field->defaultValue()) ValueWriter::write(field->defaultValue(), writingPointer_);
        }
    }

    void writeAttachment(const Attachment& attachment) {
        writing_.writeUUId(attachment.typeName().nameSpace().uuid());
        writing_.writeString(attachment.typeName().nameSpace().name());
        writing_.writeString(attachment.typeName().name());
        writeType(attachment.keyType());
        writeType(attachment.documentType());
        writing_.writeString(attachment.documentation());
        writing_.writeUUId(attachment.runtimeId());
    }

    const std::shared_ptr<StreamWriting>& writingPointer_;
    const Definitions& definitions_;
    const std::shared_ptr<const Definitions>& definitionsPointer_;
    std::unordered_set<UUId, UUIdHash> written_;
};

}  // namespace

void DefinitionsWriter::write(const std::shared_ptr<const Definitions>& definitions,
                              const std::shared_ptr<StreamWriting>& writing) {
    Writer(writing, definitions).writeDefinitions();
}

Blob DefinitionsWriter::encode(const std::shared_ptr<const Definitions>& definitions,
                               const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    write(definitions, encoder);
    return encoder->endEncoding();
}

}  // namespace Oktra
