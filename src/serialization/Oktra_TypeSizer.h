#pragma once
// Whether the values of a type encode to a fixed number of bytes, and that number under one
// codec's sizer. The sized vector stores use it to keep elements encoded side by side.

#include <cstdint>
#include <memory>

namespace Oktra {

class StreamSizing;
class Type;

namespace TypeSizer {

// bool, the numbers, blob_id, commit_id, uuid, vec, mat, enumerations, and tuples and
// structures whose members are all sized (also without members).
bool isSized(const Type& type);
bool isSized(const std::shared_ptr<const Type>& type);

// The encoded size of every value of a sized type; TypeErrors 60 for a type that is not sized.
// A size beyond 64 bits is UINT64_MAX, which no stream can hold, so a bounds check fails.
uint64_t sizeOf(const std::shared_ptr<const Type>& type, const StreamSizing& sizing);

}  // namespace TypeSizer
}  // namespace Oktra
