#pragma once
// The blob_id value (code 12): a BlobId, the name of a stored blob. Its text is the id's 40
// lower-case hex digits; its order that of the 20 bytes, unsigned, first byte first.
// Everything but the names is ValueIdentifier's.

#include <memory>

#include "Oktra_BlobId.h"
#include "Oktra_ValueIdentifier.h"

namespace Oktra {

class ValueBlobId final : public ValueIdentifier<ValueBlobId, BlobId, TypeCode::BlobId> {
public:
    using ValueIdentifier::ValueIdentifier;
};

extern template class ValueIdentifier<ValueBlobId, BlobId, TypeCode::BlobId>;

}  // namespace Oktra
