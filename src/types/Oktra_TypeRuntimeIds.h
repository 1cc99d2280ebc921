#pragma once
// Runtime ids of the kinds of type. Stored in database files and exchanged with peers: the
// fields written for each kind, their order and the hash (MD5 over the "StreamBinary" field
// encoding) are a data format. Composite ids write their members' ids, never their structure,
// so their cost does not grow with nesting.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_UUId.h"

namespace Oktra {

class Hashing;
class Type;

// The id of a name in the global namespace: the primitive types, any and any_concept.
UUId runtimeIdOfTypeName(const std::string& name);
UUId runtimeIdOfVec(const Type& elementType, uint64_t size);
UUId runtimeIdOfMat(const Type& elementType, uint64_t columns, uint64_t rows);
UUId runtimeIdOfTuple(const std::vector<std::shared_ptr<const Type>>& elementTypes);
UUId runtimeIdOfOptional(const Type& elementType);
UUId runtimeIdOfVector(const Type& elementType);
UUId runtimeIdOfSet(const Type& elementType);
UUId runtimeIdOfMap(const Type& keyType, const Type& elementType);
UUId runtimeIdOfXArray(const Type& elementType);
UUId runtimeIdOfVariant(const std::vector<std::shared_ptr<const Type>>& alternatives);
UUId runtimeIdOfKey(const Type& elementType);

// The id whose 16 bytes are the hasher's current digest (the first 16 bytes of it).
UUId runtimeIdFromDigest(Hashing& hashing);

}  // namespace Oktra
