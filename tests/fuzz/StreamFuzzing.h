#pragma once
// The script every stream fuzz target runs: the input's first byte is the length L of a script,
// the next L bytes its operations, and the rest the bytes read. Each operation byte names a read
// (op % 30) and an argument (op / 30, 0 to 8): an array count, a raw byte count or an offset.
//
// Every operation may fail, but only with an Oktra::Error; the stream must stay usable after it,
// and a decoder that bounds its offset must keep it within the blob. Anything else (another
// exception, a crash, a sanitizer report, an offset out of bounds) ends the process.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Error.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamReading.h"
#include "Oktra_UUId.h"

namespace OktraFuzz {

struct Input {
    std::vector<uint8_t> script;
    Oktra::Blob data;
};

inline Input splitInput(const uint8_t* bytes, size_t size) {
    Input input;
    if (size == 0) return input;
    const size_t length = std::min<size_t>(bytes[0], size - 1);
    input.script.assign(bytes + 1, bytes + 1 + length);
    input.data.assign(bytes + 1 + length, bytes + size);
    return input;
}

template <class T>
void readArray(Oktra::StreamReading& stream, void (Oktra::StreamReading::*read)(T*, uint64_t), uint64_t count) {
    std::vector<T> values(count);
    (stream.*read)(values.data(), count);
}

// One operation; a decoder also gets the moves of its offset.
inline void runOperation(Oktra::StreamReading& stream, Oktra::StreamDecoding* decoder, uint8_t op) {
    using R = Oktra::StreamReading;
    const unsigned kind = op % 30;
    const uint64_t argument = op / 30;
    const uint64_t count = argument * 3;
    switch (kind) {
        case 0:
            stream.readBool();
            break;
        case 1:
            stream.readUInt8();
            break;
        case 2:
            stream.readUInt16();
            break;
        case 3:
            stream.readUInt32();
            break;
        case 4:
            stream.readUInt64();
            break;
        case 5:
            stream.readInt8();
            break;
        case 6:
            stream.readInt16();
            break;
        case 7:
            stream.readInt32();
            break;
        case 8:
            stream.readInt64();
            break;
        case 9:
            stream.readFloat();
            break;
        case 10:
            stream.readDouble();
            break;
        case 11:
            stream.readBlobId();
            break;
        case 12:
            stream.readCommitId();
            break;
        case 13:
            stream.readUUId();
            break;
        case 14:
            stream.readString();
            break;
        case 15:
            stream.readBlob();
            break;
        case 16:
            readArray<uint8_t>(stream, &R::readUInt8s, count);
            break;
        case 17:
            readArray<uint16_t>(stream, &R::readUInt16s, count);
            break;
        case 18:
            readArray<uint32_t>(stream, &R::readUInt32s, count);
            break;
        case 19:
            readArray<uint64_t>(stream, &R::readUInt64s, count);
            break;
        case 20:
            readArray<int8_t>(stream, &R::readInt8s, count);
            break;
        case 21:
            readArray<int16_t>(stream, &R::readInt16s, count);
            break;
        case 22:
            readArray<int32_t>(stream, &R::readInt32s, count);
            break;
        case 23:
            readArray<int64_t>(stream, &R::readInt64s, count);
            break;
        case 24:
            readArray<float>(stream, &R::readFloats, count);
            break;
        case 25:
            readArray<double>(stream, &R::readDoubles, count);
            break;
        case 26: {
            std::vector<uint8_t> bytes(count);
            stream.read(bytes.data(), count);
            break;
        }
        case 27:
            if (decoder) decoder->setOffset(argument * 7);
            break;
        case 28:
            if (decoder) decoder->rewind();
            break;
        default:
            if (decoder && decoder->hasMore() != (decoder->offset() < decoder->blob().size())) std::abort();
            break;
    }
}

// Runs the script; `boundedOffset`: the decoder's offset never passes the blob's size.
inline void runScript(Oktra::StreamReading& stream, const std::vector<uint8_t>& script,
                      Oktra::StreamDecoding* decoder = nullptr, bool boundedOffset = false) {
    for (const uint8_t op : script) {
        try {
            runOperation(stream, decoder, op);
        } catch (const Oktra::Error&) {
            // The expected way to refuse bad bytes; the stream goes on.
        }
        if (decoder && boundedOffset && decoder->offset() > decoder->blob().size()) std::abort();
    }
}

}  // namespace OktraFuzz
