// Fuzz target: the RPC message reader over an untrusted stream, delivered in random chunks. An
// input is:
//
//   byte 0     the seed of the chunking: each receive hands over 1 to 2^k bytes, k random below 12
//   the rest   the stream: frames of an 8-byte big-endian length and a body, back to back
//
// The reader is stepped until it stops, each complete body taken and decoded as a message of the
// "RemoteCommitDatabasing" protocol, until the stream ends or a length is refused. Only an
// Oktra::Error may come out, and only where a length is refused. Each outcome must be the one the
// stream's frames give (parsed here independently), and the body buffer never holds room for
// more than twice what has arrived: a length is a limit, not an allocation.

#include <algorithm>
#include <cstdlib>
#include <random>

#include "Oktra_Error.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageReader.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RPCSocketing.h"

namespace {

class ChunkedSocket final : public Oktra::RPCSocketing {
public:
    ChunkedSocket(const uint8_t* bytes, size_t size, uint8_t seed) : bytes_(bytes), size_(size), random_(seed) {}

    uint64_t send(const uint8_t*, uint64_t size) override { return size; }
    uint64_t recv(uint8_t* bytes, uint64_t size) override {
        if (size == 0) std::abort();  // a receive always asks for something
        const uint64_t chunk = 1 + random_() % (uint64_t(1) << (random_() % 12));
        const uint64_t count = std::min<uint64_t>({size, chunk, size_ - offset_});
        std::copy_n(bytes_ + offset_, count, bytes);
        offset_ += count;
        return count;
    }
    bool isClosed() const override { return false; }
    void close() override {}
    std::string label() const override { return "fuzz"; }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t offset_ = 0;
    std::minstd_rand random_;
};

uint64_t lengthAt(const uint8_t* bytes) {
    uint64_t length = 0;
    for (int i = 0; i < 8; ++i) length = (length << 8) | bytes[i];
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    static const auto protocol = Oktra::makeRemoteCommitDatabasingProtocol();
    const uint8_t* stream = bytes + 1;
    const size_t streamSize = size - 1;
    auto reader = Oktra::RPCMessageReader::make(std::make_shared<ChunkedSocket>(stream, streamSize, bytes[0]));
    size_t at = 0;  // where the next frame starts
    for (;;) {
        // What this frame must give.
        const bool wholeLength = streamSize - at >= 8;
        const uint64_t length = wholeLength ? lengthAt(stream + at) : 0;
        const bool refused = wholeLength && (length == 0 || length > Oktra::rpcMessageSizeLimit);
        const bool whole = wholeLength && !refused && streamSize - at - 8 >= length;
        try {
            while (reader->step()) {
                if (reader->state() == Oktra::RPCMessageReader::Body &&
                    reader->bufferCapacity() > 2 * reader->received())
                    std::abort();
            }
        } catch (const Oktra::Error&) {
            if (!refused) std::abort();
            return 0;
        }
        if (refused) std::abort();
        if (!whole) {
            if (reader->state() != Oktra::RPCMessageReader::Closed) std::abort();
            return 0;
        }
        if (reader->state() != Oktra::RPCMessageReader::Complete) std::abort();
        Oktra::Blob body = reader->take();
        if (body.size() != length || !std::equal(body.begin(), body.end(), stream + at + 8)) std::abort();
        at += 8 + length;
        try {
            Oktra::decodeRPCMessage(*protocol, "Oktra.Fuzz", std::move(body));
        } catch (const Oktra::Error&) {
        }
    }
}
