#pragma once
// Writes a type as its sequence of typed fields: the type code as a UInt8, then by kind the
// member types (recursively), the sizes as UInt64s, or, for named types, the runtime id alone.
// The codec under the stream decides the bytes. Runtime ids of structures and attachments
// digest this same sequence, so it is a data format.

#include <memory>

#include "Oktra_Blob.h"

namespace Oktra {

class StreamCodecInstancing;
class StreamWriting;
class Type;

class TypeWriter {
public:
    TypeWriter() = delete;

    // PanicErrors 0 for a type whose code is above 32; nothing else fails here.
    static void write(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamWriting>& writing);
    // The type written by a new encoder of `codec`, as the encoder hands its blob out.
    static Blob encode(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamCodecInstancing>& codec);
};

}  // namespace Oktra
