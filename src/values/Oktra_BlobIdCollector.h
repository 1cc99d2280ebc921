#pragma once
// Finds every blob id referenced inside values, so that a store can refuse a document or a
// commit that names a missing blob and a synchronizer knows which blobs to send along.
//
// The type tells where ids can be: the walk stops at the first container whose element types
// cannot hold one, so a large vector of numbers or strings costs one test, not a visit per
// element. A collector remembers its answer per type runtime id, so a vector of many
// structures asks about the structure type once. Every stored value is walked, those at
// disabled xarray positions included, so that no referenced blob is missed. The invalid id is
// never in a result.
//
// A collector is used by one thread at a time; the free functions make their own.

#include <memory>
#include <set>
#include <unordered_map>

#include "Oktra_BlobId.h"
#include "Oktra_UUId.h"

namespace Oktra {

class Type;
class Value;

using BlobIds = std::set<BlobId>;

class BlobIdCollector {
public:
    // True when a value of `type` may contain a blob_id: blob_id and any themselves, and the
    // containers, variants and structures whose member types may.
    bool mayHold(const Type& type);
    // Adds the ids inside `value` (null adds nothing), testing the type at each container but
    // not at the top. ContainerErrors 42 for a value nested through any deeper than the stack
    // can follow.
    void add(const std::shared_ptr<Value>& value);
    // The ids found so far, the invalid one left out.
    BlobIds ids() const;

private:
    std::unordered_map<UUId, bool, UUIdHash> mayHold_;
    BlobIds ids_;
};

bool typeMayHoldBlobId(const std::shared_ptr<const Type>& type);
// The ids inside `value`; empty, with no walk, when its type cannot hold one.
BlobIds collectBlobIds(const std::shared_ptr<Value>& value);
// Adds the ids inside `value` to `ids` (the recursive walk, without the test at the top).
void collectBlobIdsOfValue(BlobIds& ids, const std::shared_ptr<Value>& value);

}  // namespace Oktra
