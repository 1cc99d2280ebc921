// Generated from codegen/operations.py by codegen/gen_operations.py (scripts/generate); do not edit.
#pragma once
// The driver of a key/value database of attachment documents and blobs: over one SQLite file
// (DatabaseSQLite) or over a connection to a server. The shared head, then its own operations:
// createBlob (the driver names the created blob), delBlob and the documents.

#include "Oktra_DatabasingHead.h"

namespace Oktra {

class Databasing : public DatabasingHead {
public:
    virtual BlobId createBlob(const BlobLayout& layout, const Blob& blob) = 0;
    virtual bool delBlob(const BlobId& blobId) = 0;
    virtual std::shared_ptr<ValueSet> keys(const AttachmentPtr& attachment) = 0;
    virtual bool has(const AttachmentPtr& attachment, const ValueKeyPtr& key) = 0;
    virtual std::shared_ptr<ValueOptional> get(const AttachmentPtr& attachment, const ValueKeyPtr& key) = 0;
    virtual bool set(const AttachmentPtr& attachment, const ValueKeyPtr& key,
                     const std::shared_ptr<Value>& document) = 0;
    virtual bool del(const AttachmentPtr& attachment, const ValueKeyPtr& key) = 0;
};

}  // namespace Oktra
