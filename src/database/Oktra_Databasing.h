#pragma once
// The driver of a key/value database of attachment documents and blobs: over one SQLite file
// (DatabaseSQLite) or over a connection to a server. The operations are listed once, in their
// fixed order, in OKTRA_DATABASING_OPERATIONS (Oktra_DatabasingHead.h); the interface, the
// facade's forwarders and the remote packets expand from it. The commit database's driver shares
// the rows of DatabasingHead.

#include <memory>

#include "Oktra_DatabasingHead.h"

namespace Oktra {

class Attachment;
class Value;
class ValueKey;
class ValueOptional;
class ValueSet;

using AttachmentPtr = std::shared_ptr<const Attachment>;
using ValueKeyPtr = std::shared_ptr<ValueKey>;

// Transaction modes of beginTransaction.
enum class TransactionMode : int32_t { Deferred = 0, Immediate = 1, Exclusive = 2 };

class Databasing : public DatabasingHead {
public:
    OKTRA_DATABASING_CREATE_BLOB_OPERATION(OKTRA_DECLARE_PURE_OPERATION)
    OKTRA_DATABASING_DEL_BLOB_OPERATION(OKTRA_DECLARE_PURE_OPERATION)
    OKTRA_DATABASING_DOCUMENT_OPERATIONS(OKTRA_DECLARE_PURE_OPERATION)

protected:
    Databasing() = default;
    Databasing(const Databasing&) = delete;
    Databasing& operator=(const Databasing&) = delete;
};

}  // namespace Oktra
