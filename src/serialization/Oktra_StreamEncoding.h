#pragma once
// A `StreamWriting` that builds a `Blob` it owns and hands it out once. After `endEncoding` every
// write, and a second end, throws "StreamErrors" 1.

#include "Oktra_StreamWriting.h"

namespace Oktra {

class StreamEncoding : public StreamWriting {
public:
    // The encoded bytes, moved out; the encoder is ended from then on.
    virtual Blob endEncoding() = 0;
    virtual bool isEnded() const = 0;
    // The blob an open encoder of the "StreamBinary" field encoding appends to, for a writer of
    // many fields that appends them itself in that encoding (StreamBinaryFields.h) rather than
    // through a virtual call each; null for an encoder of another form, or once ended.
    virtual Blob* binaryBlob() { return nullptr; }
};

}  // namespace Oktra
