// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// Reads the documents of a store by attachment and key: a database, the state of a commit or a
// mutable commit state. Implementations raise their own errors (a closed store, an attachment
// their definitions do not hold) and decide their own thread-safety. keys answers a set of the
// attachment's keys type; get an optional of its optional document type, nil without a document.

#include <memory>

namespace Oktra {

class Attachment;
class CallLock;
class Definitions;
class ValueKey;
class ValueOptional;
class ValueSet;

using AttachmentPtr = std::shared_ptr<const Attachment>;
using ValueKeyPtr = std::shared_ptr<ValueKey>;

class AttachmentGetting {
public:
    virtual ~AttachmentGetting() = default;

    virtual std::shared_ptr<const Definitions> definitions() const = 0;
    virtual std::shared_ptr<ValueSet> keys(const AttachmentPtr& attachment) const = 0;
    virtual bool has(const AttachmentPtr& attachment, const ValueKeyPtr& key) const = 0;
    virtual std::shared_ptr<ValueOptional> get(const AttachmentPtr& attachment, const ValueKeyPtr& key) const = 0;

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
