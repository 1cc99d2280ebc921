#pragma once
// Reads the documents of a store by attachment and key: a database, the state of a commit or a
// mutable commit state. Implementations raise their own errors (a closed store, an attachment
// their definitions do not hold) and decide their own thread-safety.

#include <memory>

namespace Oktra {

class Attachment;
class CallLock;
class Definitions;
class ValueKey;
class ValueOptional;
class ValueSet;

class AttachmentGetting {
public:
    virtual ~AttachmentGetting() = default;

    // The registry that defines the attachments of this store.
    virtual std::shared_ptr<const Definitions> definitions() const = 0;
    // The keys that have a document, as a set of the attachment's keys type.
    virtual std::shared_ptr<ValueSet> keys(const std::shared_ptr<const Attachment>& attachment) const = 0;
    virtual bool has(const std::shared_ptr<const Attachment>& attachment,
                     const std::shared_ptr<ValueKey>& key) const = 0;
    // An optional of the attachment's optional document type, nil without a document.
    virtual std::shared_ptr<ValueOptional> get(const std::shared_ptr<const Attachment>& attachment,
                                               const std::shared_ptr<ValueKey>& key) const = 0;
    // The lock of the connection the store, or the database a state comes from, talks over
    // (Oktra_CallLock.h); none for a local one.
    virtual std::shared_ptr<CallLock> callLock() const { return nullptr; }

    // The keys of one attachment compared between two stores, each set of the attachment's
    // keys type.
    struct KeysDifference {
        std::shared_ptr<ValueSet> added;      // only in other
        std::shared_ptr<ValueSet> removed;    // only in current
        std::shared_ptr<ValueSet> different;  // in both, the documents differ
        std::shared_ptr<ValueSet> same;       // in both, equal documents
    };
    static KeysDifference diffKeys(const std::shared_ptr<AttachmentGetting>& current,
                                   const std::shared_ptr<AttachmentGetting>& other,
                                   const std::shared_ptr<const Attachment>& attachment);

protected:
    AttachmentGetting() = default;
    AttachmentGetting(const AttachmentGetting&) = default;
    AttachmentGetting& operator=(const AttachmentGetting&) = default;
};

}  // namespace Oktra
