#pragma once
// Writes a value as its sequence of typed fields, directed by the value itself: no type code,
// tag, length or name precedes it (types travel only inside `any`). The codec under the stream
// decides the bytes. Stored documents, RPC packets, field defaults inside definitions, paths,
// opcodes, sized vector stores, structure runtime ids and value digests all use this one form,
// so the field sequence is a stored data format.

#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_TypeCodes.h"

namespace Oktra {

class Hashing;
class StreamCodecInstancing;
class StreamWriting;
class Value;

namespace ValueWriter {

// PanicErrors 0 for a kind the writer does not handle; TypeErrors 74 for a variant whose held
// value's type is not one of its alternatives; StreamErrors 20 for values nested deeper than
// the reader follows (ValueReader::maximumDepth). The stream's own errors pass through.
void write(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& writing);
// The value written by a new encoder of `codec`, as the encoder hands its blob out.
Blob encode(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamCodecInstancing>& codec);
// Writes a value of a kind that holds no other value (void to blob, vec, mat) and answers true;
// answers false, writing nothing, for every other kind. Shared by the writers that walk values.
bool writeLeaf(const Value& value, StreamWriting& writing);
// writeLeaf of a value whose kind, `code`, the caller knows (from its container's type).
bool writeLeafOfKind(TypeCode code, const Value& value, StreamWriting& writing);
// The digest input of a value: resets the hashing, feeds the 16 bytes of the value type's
// runtime id, then the value's "StreamBinary" form. The caller reads the digest.
void hash(const std::shared_ptr<Value>& value, const std::shared_ptr<Hashing>& hashing);

}  // namespace ValueWriter
}  // namespace Oktra
