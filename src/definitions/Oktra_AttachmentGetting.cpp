/*
 * Compares one attachment's documents in two stores: set operations on the two key sets find the
 * keys held by one side only, then each common key is placed by whether its two documents are
 * equal.
 */
#include "Oktra_AttachmentGetting.h"

#include "Oktra_Attachment.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueSet.h"

namespace Oktra {

AttachmentGetting::KeysDifference AttachmentGetting::diffKeys(const std::shared_ptr<AttachmentGetting>& current,
                                                              const std::shared_ptr<AttachmentGetting>& other,
                                                              const std::shared_ptr<const Attachment>& attachment) {
    const auto currentKeys = current->keys(attachment);
    const auto otherKeys = other->keys(attachment);
    KeysDifference result;
    result.added = otherKeys->difference(currentKeys);
    result.removed = currentKeys->difference(otherKeys);
    // Both sets are made up front with the attachment's keys type, so without common keys the
    // caller gets empty sets rather than null pointers.
    result.different = ValueSet::make(attachment->keysType());
    result.same = ValueSet::make(attachment->keysType());
    const auto common = currentKeys->intersection(otherKeys);
    for (const auto& element : common->values()) {
        const auto key = ValueKey::cast(Value::copy(element));
        const auto mine = current->get(attachment, key);
        const auto theirs = other->get(attachment, key);
        (theirs->equal(mine) ? result.same : result.different)->add(key);
    }
    return result;
}

}  // namespace Oktra
