// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// Records fine-grained mutations of the documents of a store, on top of reading them: the
// mutable state of a commit database. Paths address a portion inside a document; positions
// are those of xarrays. Every operation checks its attachment, key, path and operand against
// the store's definitions before anything changes; diff records the changes that turn the
// current document into `value` instead of one set.

#include <memory>

#include "Oktra_AttachmentGetting.h"

namespace Oktra {

class Path;
class UUId;
class Value;

class AttachmentMutating : public AttachmentGetting {
public:
    virtual void set(const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& value) = 0;
    virtual void diff(const AttachmentPtr& attachment, const ValueKeyPtr& key, const std::shared_ptr<Value>& value,
                      bool recursive) = 0;
    virtual void update(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                        const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) = 0;
    virtual void unionInSet(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                            const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) = 0;
    virtual void subtractInSet(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                               const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) = 0;
    virtual void unionInMap(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                            const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) = 0;
    virtual void subtractInMap(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                               const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) = 0;
    virtual void updateInMap(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                             const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& value) = 0;
    virtual void insertInXArray(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                                const std::shared_ptr<const Path>& path, const UUId& beforePosition,
                                const UUId& newPosition, const std::shared_ptr<Value>& value) = 0;
    virtual void updateInXArray(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                                const std::shared_ptr<const Path>& path, const UUId& position,
                                const std::shared_ptr<Value>& value) = 0;
    virtual void removeInXArray(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                                const std::shared_ptr<const Path>& path, const UUId& position) = 0;
};

}  // namespace Oktra
