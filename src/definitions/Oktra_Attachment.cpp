/*
 * Builds attachments and renders them as text. make validates the key type and derives the set and
 * optional types once, so that the accessors merely hand out stored pointers. The later methods
 * rely on that validation: the key type is a concept, a club or any_concept, and createKey narrows
 * this further to a plain concept. The text methods differ in the namespace they render against
 * and in the separator, and share one formatter.
 */
#include "Oktra_Attachment.h"

#include "Oktra_Constants.h"
#include "Oktra_KeyErrors.h"
#include "Oktra_Type.h"
#include "Oktra_TypeAnyConcept.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_Value.h"
#include "Oktra_ValueKey.h"

namespace Oktra {

namespace {

constexpr const char* makeLocation = "Oktra::Attachment::make";
constexpr const char* createKeyLocation = "Oktra::Attachment::createKey";

// The key types make accepts. createKey doesn't use this test, since a club or any_concept passes
// it.
bool isConceptLike(TypeCode code) {
    return code == TypeCode::Concept || code == TypeCode::Club || code == TypeCode::AnyConcept;
}

// The four texts share one shape: "attachment<K, D>" then a separator and the name.
std::string attachmentText(const std::string& keyText, const std::string& documentText, const char* separator,
                           const std::string& nameText) {
    // With "User", "string", ":" and "profile" this gives "attachment<User, string>:profile".
    return "attachment<" + keyText + ", " + documentText + ">" + separator + nameText;
}

}  // namespace

// typeKey_ is built from the member keyType_, as the parameter of nearly the same name has been
// moved from by then. Members are initialised in the order the class declares them, so typeKey_
// has to stay declared after keyType_.
Attachment::Attachment(Private, TypeName typeName, std::shared_ptr<const Type> keyType,
                       std::shared_ptr<const Type> documentType, std::shared_ptr<const TypeSet> keysType,
                       std::shared_ptr<const TypeOptional> optionalDocumentType, const UUId& runtimeId,
                       std::string documentation)
    : typeName_(std::move(typeName)),
      keyType_(std::move(keyType)),
      documentType_(std::move(documentType)),
      keysType_(std::move(keysType)),
      optionalDocumentType_(std::move(optionalDocumentType)),
      runtimeId_(runtimeId),
      documentation_(std::move(documentation)),
      typeKey_(TypeKey::make(keyType_)) {}

// keyType is dereferenced at once and must not be null.
std::shared_ptr<const Attachment> Attachment::make(TypeName typeName, std::shared_ptr<const Type> keyType,
                                                   std::shared_ptr<const Type> documentType, const UUId& runtimeId,
                                                   std::string documentation) {
    if (!isConceptLike(keyType->typeCode()))
        throw KeyErrors::expectedConceptType(Components::Attachment, makeLocation, *keyType);
    // Both derived types are made before the call below, which moves keyType and documentType
    // away.
    auto keysType = TypeSet::make(TypeKey::make(keyType));
    auto optionalDocumentType = TypeOptional::make(documentType);
    return std::make_shared<const Attachment>(Private{}, std::move(typeName), std::move(keyType),
                                              std::move(documentType), std::move(keysType),
                                              std::move(optionalDocumentType), runtimeId, std::move(documentation));
}

std::shared_ptr<ValueKey> Attachment::createKey(const UUId& instanceId) const {
    if (keyType_->typeCode() != TypeCode::Concept)
        throw KeyErrors::notAConcept(Components::Attachment, createKeyLocation, *keyType_);
    // The cast is unchecked; the type code test above is what makes it valid.
    return ValueKey::make(typeKey_, std::static_pointer_cast<const TypeConcept>(keyType_), instanceId);
}

std::shared_ptr<ValueKey> Attachment::createKey() const {
    return createKey(UUId::create());
}

std::shared_ptr<Value> Attachment::createDocument() const {
    return Value::create(documentType_);
}

std::string Attachment::identifier() const {
    return keyType_->representation() + "." + typeName_.name();
}

// The default branch stands for any_concept alone, because make lets no other type code through. A
// new concept-like code added to isConceptLike would need its own case here.
TypeName Attachment::keyTypeName() const {
    switch (keyType_->typeCode()) {
        case TypeCode::Concept:
            return static_cast<const TypeConcept&>(*keyType_).typeName();
        case TypeCode::Club:
            return static_cast<const TypeClub&>(*keyType_).typeName();
        default:
            return TypeAnyConcept::instance()->typeName();
    }
}

// Only K and D are rendered relative to the attachment's own namespace; the name keeps its full
// form. representationInNameSpace instead renders all three relative to the namespace it is given.
std::string Attachment::representation() const {
    const auto& own = typeName_.nameSpace();
    return attachmentText(keyType_->representationInNameSpace(own), documentType_->representationInNameSpace(own), " ",
                          typeName_.representation());
}

std::string Attachment::representationInNameSpace(const NameSpace& nameSpace) const {
    return attachmentText(keyType_->representationInNameSpace(nameSpace),
                          documentType_->representationInNameSpace(nameSpace), " ",
                          typeName_.representationInNameSpace(nameSpace));
}

std::string Attachment::description() const {
    const auto& own = typeName_.nameSpace();
    return attachmentText(keyType_->descriptionInNameSpace(own), documentType_->descriptionInNameSpace(own), ":",
                          typeName_.representation());
}

std::string Attachment::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return attachmentText(keyType_->descriptionInNameSpace(nameSpace), documentType_->descriptionInNameSpace(nameSpace),
                          ":", typeName_.representationInNameSpace(nameSpace));
}

// Types are compared by Type::equal and not by pointer, so attachments built separately from equal
// types can be equal.
bool Attachment::isEqual(const Attachment& other) const {
    return typeName_ == other.typeName_ && Type::equal(*keyType_, *other.keyType_) &&
           Type::equal(*documentType_, *other.documentType_);
}

}  // namespace Oktra
