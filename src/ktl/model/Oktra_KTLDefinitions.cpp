/*
 * Builds the records of a KTL model and renders attachments as text. Names, texts, pointers and
 * lists enter each `make` by value, are moved through the constructor and end up in const members,
 * so a record is complete when its pointer is handed out. The constructors of concept, club,
 * enumeration and structure add one derived value: a reference to the record itself, made from its
 * type name and the domain of its kind.
 */
#include "Oktra_KTLDefinitions.h"

#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {

// Passes on a copy of the name, because the record goes on using its own `typeName` after this
// call. The domain is what sets the references of two kinds apart when their type names are equal.
KTLTypeReferencePtr selfReference(const TypeName& typeName, KTLTypeReferenceDomain domain) {
    return KTLTypeReference::make(TypeName(typeName), domain);
}

}  // namespace

// The trailing underscore matters: `typeName` in the `selfReference` call means the member,
// already filled, and not the parameter, which has been moved from. This holds only while the
// header declares `typeName` before `typeReference`, since members are initialised in declaration
// order, whatever the order written here.
KTLConcept::KTLConcept(TypeName typeName_, KTLTypeReferencePtr parent, std::string documentation, const UUId& runtimeId)
    : typeName(std::move(typeName_)),
      parent(std::move(parent)),
      documentation(std::move(documentation)),
      typeReference(selfReference(typeName, KTLTypeReferenceDomain::Concept)),
      runtimeId(runtimeId) {}

std::shared_ptr<const KTLConcept> KTLConcept::make(TypeName typeName, KTLTypeReferencePtr parent,
                                                   std::string documentation, const UUId& runtimeId) {
    // The parameters are named variables, so without `std::move` the strings would be copied once
    // more on the way to the constructor.
    return std::make_shared<const KTLConcept>(std::move(typeName), std::move(parent), std::move(documentation),
                                              runtimeId);
}

// In `members(std::move(members))` the inner name is the parameter. Only the type name needs a
// differently named parameter, as it is the one value read again further down the list.
KTLClub::KTLClub(TypeName typeName_, std::vector<KTLTypeReferencePtr> members, std::string documentation,
                 const UUId& runtimeId)
    : typeName(std::move(typeName_)),
      members(std::move(members)),
      documentation(std::move(documentation)),
      typeReference(selfReference(typeName, KTLTypeReferenceDomain::Club)),
      runtimeId(runtimeId) {}

std::shared_ptr<const KTLClub> KTLClub::make(TypeName typeName, std::vector<KTLTypeReferencePtr> members,
                                             std::string documentation, const UUId& runtimeId) {
    return std::make_shared<const KTLClub>(std::move(typeName), std::move(members), std::move(documentation),
                                           runtimeId);
}

std::shared_ptr<const KTLEnumerationCase> KTLEnumerationCase::make(std::string name, std::string documentation) {
    return std::make_shared<const KTLEnumerationCase>(std::move(name), std::move(documentation));
}

// Moving the vector moves shared pointers, not cases: the record shares the case objects with any
// other holder.
KTLEnumeration::KTLEnumeration(TypeName typeName_, std::vector<std::shared_ptr<const KTLEnumerationCase>> members,
                               std::string documentation, const UUId& runtimeId)
    : typeName(std::move(typeName_)),
      members(std::move(members)),
      documentation(std::move(documentation)),
      typeReference(selfReference(typeName, KTLTypeReferenceDomain::Enumeration)),
      runtimeId(runtimeId) {}

std::shared_ptr<const KTLEnumeration> KTLEnumeration::make(
    TypeName typeName, std::vector<std::shared_ptr<const KTLEnumerationCase>> members, std::string documentation,
    const UUId& runtimeId) {
    return std::make_shared<const KTLEnumeration>(std::move(typeName), std::move(members), std::move(documentation),
                                                  runtimeId);
}

std::shared_ptr<const KTLStructureField> KTLStructureField::make(std::string name, KTLTypePtr type,
                                                                 KTLLiteralPtr defaultValue,
                                                                 std::string documentation) {
    // Type and default value are stored side by side without being compared, so a literal that
    // does not fit the type is kept as given.
    return std::make_shared<const KTLStructureField>(std::move(name), std::move(type), std::move(defaultValue),
                                                     std::move(documentation));
}

// Fields keep the order of the vector passed in, and repeated names stay in it.
KTLStructure::KTLStructure(TypeName typeName_, std::vector<std::shared_ptr<const KTLStructureField>> fields,
                           std::string documentation, const UUId& runtimeId)
    : typeName(std::move(typeName_)),
      fields(std::move(fields)),
      documentation(std::move(documentation)),
      typeReference(selfReference(typeName, KTLTypeReferenceDomain::Structure)),
      runtimeId(runtimeId) {}

std::shared_ptr<const KTLStructure> KTLStructure::make(TypeName typeName,
                                                       std::vector<std::shared_ptr<const KTLStructureField>> fields,
                                                       std::string documentation, const UUId& runtimeId) {
    return std::make_shared<const KTLStructure>(std::move(typeName), std::move(fields), std::move(documentation),
                                                runtimeId);
}

std::shared_ptr<const KTLAttachment> KTLAttachment::make(TypeName typeName, KTLTypeReferencePtr keyType,
                                                         KTLTypePtr documentType, std::string documentation,
                                                         const UUId& runtimeId) {
    return std::make_shared<const KTLAttachment>(std::move(typeName), std::move(keyType), std::move(documentType),
                                                 std::move(documentation), runtimeId);
}

std::string KTLAttachment::identifier() const {
    // The attachment's own namespace does not enter: if the key renders as K, attachments named
    // notes in two namespaces both give K.notes.
    return keyType->representation() + "." + typeName.name();
}

std::string KTLAttachment::representation() const {
    const NameSpace& nameSpace = typeName.nameSpace();
    // Both types are shortened against the attachment's own namespace, whereas `identifier()`
    // takes the key's full text. The two key texts can therefore differ, and this result does not
    // serve as a lookup key.
    return Keywords::attachment + "<" + keyType->representationInNameSpace(nameSpace) + ", " +
           documentType->representationInNameSpace(nameSpace) + "> " + typeName.representation();
}

std::shared_ptr<const KTLFunctionPrototype> KTLFunctionPrototype::make(std::string name,
                                                                       std::vector<Parameter> parameters,
                                                                       KTLTypePtr returnType) {
    return std::make_shared<const KTLFunctionPrototype>(std::move(name), std::move(parameters), std::move(returnType));
}

std::shared_ptr<const KTLFunction> KTLFunction::make(std::shared_ptr<const KTLFunctionPrototype> prototype,
                                                     std::string documentation) {
    // Only the pointer moves; the prototype itself is shared, not copied.
    return std::make_shared<const KTLFunction>(std::move(prototype), std::move(documentation));
}

std::shared_ptr<const KTLAttachmentFunction> KTLAttachmentFunction::make(
    bool isMutable, std::shared_ptr<const KTLFunctionPrototype> prototype, std::string documentation) {
    return std::make_shared<const KTLAttachmentFunction>(isMutable, std::move(prototype), std::move(documentation));
}

}  // namespace Oktra
