/*
 * Computes the runtime id of each kind of named definition by digesting a sequence of fields. The
 * functions share one writer, which has fed the namespace and name by the time it is constructed;
 * each then feeds its own content and finishes. Whatever is written, and in what order, decides
 * the id.
 */
#include "Oktra_DefinitionRuntimeIds.h"

#include "Oktra_HashMD5.h"
#include "Oktra_StreamHasher.h"
#include "Oktra_StructureDefaultValue.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeEnumerationDescriptor.h"
#include "Oktra_TypeName.h"
#include "Oktra_TypeRuntimeIds.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeWriter.h"

namespace Oktra {

namespace {

// A fresh MD5 behind a StreamHasher, opened with what names the definition: its namespace's
// UUId (not its display name) and its name.
struct DefinitionIdWriter {
    // Declared before `writing`, whose initializer uses it: members are initialized in declaration
    // order.
    std::shared_ptr<Hashing> hashing = HashMD5::make();
    std::shared_ptr<StreamHasher> writing = StreamHasher::make(hashing);

    explicit DefinitionIdWriter(const TypeName& typeName) {
        writing->writeUUId(typeName.nameSpace().uuid());
        writing->writeString(typeName.name());
    }
    // Takes the id from the digest, so it comes after the last write.
    UUId finish() const { return runtimeIdFromDigest(*hashing); }
};

}  // namespace

UUId runtimeIdOfEnumeration(const TypeName& typeName, const TypeEnumerationDescriptor& descriptor) {
    DefinitionIdWriter writer(typeName);
    for (const auto& enumerationCase : descriptor.cases()) writer.writing->writeString(enumerationCase->name());
    return writer.finish();
}

UUId runtimeIdOfStructure(const TypeName& typeName, const TypeStructureDescriptor& descriptor) {
    DefinitionIdWriter writer(typeName);
    for (const auto& field : descriptor.fields()) {
        writer.writing->writeString(field->name());
        TypeWriter::write(field->type(), writer.writing);
        // A field without a default feeds nothing here, not even a marker, so its part ends with
        // its type.
        if (field->defaultValue()) StructureDefaultValue::write(field->defaultValue(), writer.writing);
    }
    return writer.finish();
}

UUId runtimeIdOfConcept(const TypeName& typeName, const std::shared_ptr<const TypeConcept>& parent) {
    DefinitionIdWriter writer(typeName);
    // Without a parent only the namespace and name are digested, the same input as for a club of
    // that name; `Type::equal` compares the type code as well as the id.
    if (parent) writer.writing->writeUUId(parent->runtimeId());
    return writer.finish();
}

UUId runtimeIdOfClub(const TypeName& typeName) {
    return DefinitionIdWriter(typeName).finish();
}

UUId runtimeIdOfAttachment(const TypeName& typeName, const std::shared_ptr<const Type>& keyType,
                           const std::shared_ptr<const Type>& documentType) {
    DefinitionIdWriter writer(typeName);
    TypeWriter::write(keyType, writer.writing);
    TypeWriter::write(documentType, writer.writing);
    return writer.finish();
}

}  // namespace Oktra
