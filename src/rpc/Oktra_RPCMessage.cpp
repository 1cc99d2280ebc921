#include "Oktra_RPCMessage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "Oktra_BlobBytes.h"
#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_Error.h"
#include "Oktra_RPCMessageErrors.h"
#include "Oktra_RPCPacket.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamRawWriting.h"
#include "Oktra_StreamSinkWriter.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_StreamTokenFields.h"
#include "Oktra_StreamTokens.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {

// Where the parts of the body prefix lie (see Oktra_RPCMessage.h).
constexpr uint64_t packetIdOffset = 1;
constexpr uint64_t payloadTokenOffset = 17;
constexpr uint64_t payloadSizeOffset = 18;
// A blob field's token and size, in front of its bytes.
constexpr uint64_t blobHeaderSize = 9;

// The room a frame's buffer starts with: a small packet is written without growing it step by step.
constexpr size_t initialFrameBytes = 256;
// Below a few huge pages the advice gains nothing.
constexpr uint64_t hugePageAdviceBytes = uint64_t(4) << 20;

const std::shared_ptr<StreamCodecInstancing>& codec() {
    return StreamTokenBinaryCodec::instance();
}

// The payload of a received body, read in place. A blob that makes up most of the body is taken
// rather than copied: its bytes move to the front of the body's buffer, which becomes the blob,
// and the fields after it are read from a copy of what followed it.
class PayloadReading final : public StreamDecoding {
public:
    PayloadReading(Blob body, uint64_t offset) : bytes_(std::move(body)), inner_(codec()->createDecoder(bytes_)) {
        inner_->setOffset(offset);
    }

#define OKTRA_PAYLOAD_READ_FIXED_(Name, Value, Parameter, Width, ...) \
    Value read##Name() override { return inner_->read##Name(); }
#define OKTRA_PAYLOAD_READ_ARRAY_(Name, Element, Width, ...) \
    void read##Name(Element* values, uint64_t count) override { inner_->read##Name(values, count); }
    OKTRA_STREAM_FIXED_FIELDS(OKTRA_PAYLOAD_READ_FIXED_)
    OKTRA_STREAM_ARRAY_FIELDS(OKTRA_PAYLOAD_READ_ARRAY_)
#undef OKTRA_PAYLOAD_READ_FIXED_
#undef OKTRA_PAYLOAD_READ_ARRAY_
    std::string readString() override { return inner_->readString(); }
    Blob readBlob() override;
    void read(uint8_t* bytes, uint64_t count) override { inner_->read(bytes, count); }

    std::string codecName() const override { return inner_->codecName(); }
    const Blob& blob() const override { return bytes_; }
    bool hasMore() const override { return inner_->hasMore(); }
    uint64_t offset() const override { return inner_->offset(); }
    void setOffset(uint64_t offset) override { inner_->setOffset(offset); }
    void rewind() override { inner_->rewind(); }

private:
    Blob bytes_;
    std::shared_ptr<StreamDecoding> inner_;
};

Blob PayloadReading::readBlob() {
    // Anything but a whole large blob is the decoder's to read or to refuse.
    const uint64_t at = inner_->offset();
    if (at >= bytes_.size() || bytes_.size() - at < blobHeaderSize || bytes_[at] != StreamToken::Blob)
        return inner_->readBlob();
    const uint64_t size = Endian::loadLittle<uint64_t>(bytes_.data() + at + 1);
    const uint64_t start = at + blobHeaderSize;
    if (size < rpcLargeBlobSize || size > bytes_.size() - start || 2 * size < bytes_.size()) return inner_->readBlob();
    Blob rest(bytes_.begin() + static_cast<ptrdiff_t>(start + size), bytes_.end());
    std::memmove(bytes_.data(), bytes_.data() + start, size);
    bytes_.resize(size);
    Blob taken = std::move(bytes_);
    bytes_ = std::move(rest);
    inner_ = codec()->createDecoder(bytes_);
    return taken;
}

}  // namespace

// Collects a frame: room for the length header, then every write appended to the message's
// buffer but the bytes of a blob lent just before, which stay where they are as a piece of their
// own between two runs of the buffer.
class RPCOutgoingMessage::Sink final : public StreamRawWriting {
public:
    explicit Sink(RPCOutgoingMessage& message) : message_(message) {
        message_.buffer_.reserve(initialFrameBytes);
        message_.buffer_.resize(rpcMessageHeaderSize);
    }

    void lend(const Blob& blob) {
        lent_ = blob.size() >= rpcLargeBlobSize ? blob.data() : nullptr;
        lentSize_ = blob.size();
    }
    void expect(uint64_t count) { reserveBytes(message_.buffer_, count); }

    void write(const void* bytes, uint64_t count) override {
        if (lent_ != nullptr && bytes == lent_ && count == lentSize_) {
            closeRun();
            message_.pieces_.push_back(Piece{lent_, 0, count});
            lentBytes_ += count;
            lent_ = nullptr;
            return;
        }
        appendBytes(message_.buffer_, bytes, count);
    }
    uint64_t offset() const override { return message_.buffer_.size() + lentBytes_; }

    // Ends the last run of the buffer, when there are pieces; answers the frame's size.
    uint64_t finish() {
        if (!message_.pieces_.empty()) closeRun();
        return offset();
    }

private:
    void closeRun() {
        const uint64_t end = message_.buffer_.size();
        if (end > runStart_) message_.pieces_.push_back(Piece{nullptr, runStart_, end - runStart_});
        runStart_ = end;
    }

    RPCOutgoingMessage& message_;
    const uint8_t* lent_ = nullptr;
    uint64_t lentSize_ = 0;
    uint64_t lentBytes_ = 0;
    uint64_t runStart_ = 0;
};

namespace {

// The "StreamBinary" form into a sink, made on the stack of each encoding.
class FrameBinaryWriter final : public StreamSinkWriter<false> {
public:
    explicit FrameBinaryWriter(std::shared_ptr<StreamRawWriting> sink) : StreamSinkWriter(std::move(sink)) {}
    std::string codecName() const override { return CodecNames::StreamBinary; }
};

// A pointer that owns nothing, for an object of the encoding's stack that no writer keeps.
template <class T>
std::shared_ptr<T> unowned(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

}  // namespace

// The "StreamTokenBinary" form into the sink, which `writeRPCBlob` finds through it.
class RPCOutgoingMessage::Writing final : public StreamTokenWriterOf<StreamWriting, FrameBinaryWriter> {
public:
    Writing(FrameBinaryWriter& inner, Sink& sink) : StreamTokenWriterOf(unowned(inner)), sink_(sink) {}

    void expectBytes(uint64_t count) override { sink_.expect(count); }
    Sink& sink() const { return sink_; }

private:
    Sink& sink_;
};

void checkMessageSize(const std::string& component, const std::string& location, uint64_t size) {
    if (size > rpcMessageSizeLimit)
        throw RPCMessageErrors::makeMessageSizeError(component, location, size, rpcMessageSizeLimit);
}

Blob reserveRPCBuffer(uint64_t capacity) {
    Blob buffer;
    buffer.reserve(capacity);
#ifdef MADV_HUGEPAGE
    if (capacity >= hugePageAdviceBytes) {
        // The whole pages inside the room; advice the kernel does not take changes nothing.
        const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<uintptr_t>(buffer.data());
        const uintptr_t first = (start + page - 1) / page * page;
        const uintptr_t end = (start + capacity) / page * page;
        if (end > first) (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#endif
    return buffer;
}

void writeRPCBlob(StreamWriting& writing, const Blob& blob) {
    if (blob.size() >= rpcLargeBlobSize) {
        if (auto* message = dynamic_cast<RPCOutgoingMessage::Writing*>(&writing)) message->sink().lend(blob);
    }
    writing.writeBlob(blob);
}

RPCOutgoingMessage::RPCOutgoingMessage(const RPCPacket& packet)
    : RPCOutgoingMessage(packet.packetId(),
                         [&packet](const std::shared_ptr<StreamWriting>& writing) { packet.encode(writing); }) {}

RPCOutgoingMessage::RPCOutgoingMessage(const UUId& packetId, const RPCFieldsWriter& fields) {
    // The payload is written behind the packet ID by the same writer, so its fields are encoded
    // once. A UInt64 takes the 9 bytes the payload's Blob header needs (token and size); they are
    // set once the payload's size is known, and so is the frame's length.
    Sink sink(*this);
    FrameBinaryWriter binary(unowned<StreamRawWriting>(sink));
    Writing writing(binary, sink);
    writing.writeUUId(packetId);
    writing.writeUInt64(0);
    fields(unowned<StreamWriting>(writing));
    frameSize_ = sink.finish();
    uint8_t* body = buffer_.data() + rpcMessageHeaderSize;
    OKTRA_ASSERT(Components::RPCConnection, buffer_.size() >= rpcMessageHeaderSize + rpcPayloadOffset &&
                                                body[payloadTokenOffset] == StreamToken::UInt64);
    body[payloadTokenOffset] = StreamToken::Blob;
    Endian::storeLittle<uint64_t>(body + payloadSizeOffset, bodySize() - rpcPayloadOffset);
    Endian::storeBig<uint64_t>(buffer_.data(), bodySize());
}

Blob RPCOutgoingMessage::body() && {
    // All in the buffer: the body is the buffer past the header.
    if (pieces_.empty()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + rpcMessageHeaderSize);
        return std::move(buffer_);
    }
    return static_cast<const RPCOutgoingMessage&>(*this).body();
}

Blob RPCOutgoingMessage::body() const& {
    Blob body = reserveRPCBuffer(bodySize());
    uint64_t header = rpcMessageHeaderSize;
    forEachPiece([&](const uint8_t* bytes, uint64_t size) {
        const uint64_t skipped = std::min(header, size);
        appendBytes(body, bytes + skipped, size - skipped);
        header -= skipped;
    });
    return body;
}

Blob encodeRPCMessage(const RPCPacket& packet) {
    return RPCOutgoingMessage(packet).body();
}

namespace {

// The body of an answer whose last field is an empty blob, made the body of one holding `size`
// bytes there, less those bytes: the blob's token and size end it.
Blob blobAnswerBeginning(Blob empty, uint64_t size) {
    const uint64_t sizeAt = empty.size() - 8;
    OKTRA_ASSERT(Components::RPCConnection, empty.size() >= rpcPayloadOffset + blobHeaderSize &&
                                                empty[empty.size() - blobHeaderSize] == StreamToken::Blob &&
                                                Endian::loadLittle<uint64_t>(empty.data() + sizeAt) == 0);
    const uint64_t payload = Endian::loadLittle<uint64_t>(empty.data() + payloadSizeOffset);
    Endian::storeLittle<uint64_t>(empty.data() + payloadSizeOffset, payload + size);
    Endian::storeLittle<uint64_t>(empty.data() + sizeAt, size);
    return empty;
}

}  // namespace

Blob rpcBlobAnswerBeginning(uint64_t size) {
    static const Blob empty = encodeRPCMessage(*RPCPacketReturnBlob::make(Blob()));
    return blobAnswerBeginning(empty, size);
}

Blob rpcBlobAnswerBeginning(const RPCPacket& emptyAnswer, uint64_t size) {
    return blobAnswerBeginning(encodeRPCMessage(emptyAnswer), size);
}

std::shared_ptr<RPCPacket> decodeRPCMessage(const RPCProtocol& protocol, const std::string& component, Blob body) {
    if (body.size() >= rpcPayloadOffset && body[0] == StreamToken::UUId &&
        body[payloadTokenOffset] == StreamToken::Blob) {
        const uint64_t payloadSize = Endian::loadLittle<uint64_t>(body.data() + payloadSizeOffset);
        if (payloadSize <= body.size() - rpcPayloadOffset) {
            UUId::Bytes idBytes;
            std::copy_n(body.begin() + packetIdOffset, idBytes.size(), idBytes.begin());
            const UUId packetId = UUId::fromBytes(idBytes);
            // Cut what follows the payload, so that no field reads into it; then read in place.
            body.resize(rpcPayloadOffset + payloadSize);
            if (payloadSize == 0) return protocol.decode(component, packetId, Blob());
            // Only a payload that can hold a large blob needs the reading that takes one.
            if (payloadSize >= rpcLargeBlobSize)
                return protocol.decode(component, packetId,
                                       makeValue<PayloadReading>(std::move(body), rpcPayloadOffset));
            const std::shared_ptr<StreamDecoding> payload = codec()->createDecoder(body);
            payload->setOffset(rpcPayloadOffset);
            return protocol.decode(component, packetId, payload);
        }
    }
    // Not the two fields: a plain read of them names the fault as the codec does.
    const std::shared_ptr<StreamDecoding> decoder = codec()->createDecoder(body);
    decoder->readUUId();
    decoder->readBlob();
    throw GeneralErrors::assertionFailed(Components::RPCProtocol, "malformed body read", __FILE__, __LINE__);
}

}  // namespace Oktra
