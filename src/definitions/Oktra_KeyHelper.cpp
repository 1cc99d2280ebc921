/*
 * Answers its questions by matching the key types of the registered attachments against a type,
 * then asking the getter about those that match. attachments() climbs from a concept to its root,
 * and missingAttachments() filters that list by what the store holds. collectKeys() goes the other
 * way, down to descendants or club members, and rewrites each stored key to the requested key type
 * so that one set can hold them all.
 */
#include "Oktra_KeyHelper.h"

#include <algorithm>

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentGetting.h"
#include "Oktra_Definitions.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeSet.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueSet.h"

namespace Oktra {

namespace {

// The getter's answer, held while its elements are walked.
class StoredKeys {
public:
    StoredKeys(AttachmentGetting& getting, const std::shared_ptr<const Attachment>& attachment)
        : keys_(getting.keys(attachment)) {}
    auto begin() const { return keys_->values().begin(); }
    auto end() const { return keys_->values().end(); }

private:
    // Shared ownership keeps the set alive for the whole loop. A range-for extends the life of the
    // StoredKeys temporary it walks; looping directly over getting.keys(attachment)->values()
    // could drop the last owner before the first element is read.
    std::shared_ptr<ValueSet> keys_;
};

StoredKeys storedKeys(AttachmentGetting& getting, const std::shared_ptr<const Attachment>& attachment) {
    return StoredKeys(getting, attachment);
}

}  // namespace

std::vector<std::shared_ptr<const Attachment>> KeyHelper::attachments(const std::shared_ptr<const Type>& type,
                                                                      const Definitions& definitions) {
    const auto all = definitions.attachments();
    std::vector<std::shared_ptr<const Attachment>> found;
    const Type* level = type.get();
    while (level != nullptr) {
        for (const auto& attachment : all)
            if (Type::equal(*attachment->keyType(), *level)) found.push_back(attachment);
        // Only a concept has a parent to climb to, so for other types the loop ends after one
        // pass.
        level =
            level->typeCode() == TypeCode::Concept ? static_cast<const TypeConcept*>(level)->parent().get() : nullptr;
    }
    // The walk collects the type's own attachments first. Reversing puts the root first and also
    // flips the order within each level: a, b of the type and c of its parent become c, b, a.
    std::reverse(found.begin(), found.end());
    return found;
}

std::shared_ptr<ValueSet> KeyHelper::collectKeys(const std::shared_ptr<const TypeKey>& typeKey,
                                                 AttachmentGetting& attachmentGetting) {
    const auto definitions = attachmentGetting.definitions();
    auto keys = ValueSet::make(TypeSet::make(typeKey));
    const auto attachments = definitions->attachments();
    const auto& element = typeKey->elementType();
    if (typeKey->isConcept()) {
        for (const auto& member : definitions->conceptMembers(static_cast<const TypeConcept&>(*element))) {
            const auto memberKey = TypeKey::make(member);
            for (const auto& attachment : attachments) {
                if (!Type::equal(*attachment->typeKey(), *memberKey)) continue;
                // The stored key is typed for the member, so it is rebuilt as a typeKey key with
                // the member as its concept; the set's elements must all have the requested type.
                for (const auto& stored : storedKeys(attachmentGetting, attachment))
                    keys->add(ValueKey::make(typeKey, member, static_cast<const ValueKey&>(*stored).instanceId()));
            }
        }
    } else if (typeKey->isClub()) {
        const auto club = std::static_pointer_cast<const TypeClub>(element);
        for (const auto& attachment : attachments) {
            // The type code is tested first because the cast to TypeConcept is valid only for a
            // concept; attachments keyed by other types are skipped.
            if (attachment->keyType()->typeCode() != TypeCode::Concept ||
                !club->isMember(static_cast<const TypeConcept&>(*attachment->keyType())))
                continue;
            for (const auto& stored : storedKeys(attachmentGetting, attachment))
                keys->add(static_cast<const ValueKey&>(*stored).toClubKey(club));
        }
    } else {
        for (const auto& attachment : attachments) {
            if (attachment->keyType()->typeCode() != TypeCode::Concept) continue;
            for (const auto& stored : storedKeys(attachmentGetting, attachment))
                keys->add(static_cast<const ValueKey&>(*stored).toAnyConceptKey());
        }
    }
    return keys;
}

std::vector<std::shared_ptr<const Attachment>> KeyHelper::missingAttachments(const std::shared_ptr<ValueKey>& key,
                                                                             AttachmentGetting& attachmentGetting) {
    const auto definitions = attachmentGetting.definitions();
    std::vector<std::shared_ptr<const Attachment>> missing;
    // The key's own concept is used, not its key type, so a key<any_concept> is checked against
    // the concept it holds. Each candidate makes its own key from the instance id, since an
    // ancestor's attachment expects a key of that ancestor.
    for (const auto& candidate : attachments(key->typeConcept(), *definitions))
        if (!attachmentGetting.has(candidate, candidate->createKey(key->instanceId()))) missing.push_back(candidate);
    return missing;
}

}  // namespace Oktra
