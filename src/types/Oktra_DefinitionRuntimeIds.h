#pragma once
// Runtime ids of named definitions: the namespace's UUId and the name, then the content; unlike
// the kinds with parameters no type code is written. Documentation, the namespace's display
// name and a club's members never enter an id; the order of fields and cases does.
// A data format, like the type ids.

#include <memory>

#include "Oktra_UUId.h"

namespace Oktra {

class Type;
class TypeConcept;
class TypeEnumerationDescriptor;
class TypeName;
class TypeStructureDescriptor;

UUId runtimeIdOfEnumeration(const TypeName& typeName, const TypeEnumerationDescriptor& descriptor);
// Each field's name, its type through TypeWriter::write and, when it has one, its default value
// through the value writer.
UUId runtimeIdOfStructure(const TypeName& typeName, const TypeStructureDescriptor& descriptor);
// `parent` may be null.
UUId runtimeIdOfConcept(const TypeName& typeName, const std::shared_ptr<const TypeConcept>& parent);
UUId runtimeIdOfClub(const TypeName& typeName);
UUId runtimeIdOfAttachment(const TypeName& typeName, const std::shared_ptr<const Type>& keyType,
                           const std::shared_ptr<const Type>& documentType);

}  // namespace Oktra
