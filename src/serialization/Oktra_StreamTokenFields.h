#pragma once
// The "StreamTokenBinary" framing, written once for the codec and for the reader and writer over
// byte sources: each field is its token and then its "StreamBinary" form, done by an inner
// "StreamBinary" encoder, decoder, reader or writer that this layer never bypasses. An array is
// the array token, the element's token, a tokened UInt64 count and the bare elements.
//
// `Base` is the interface the class implements (StreamEncoding or StreamWriting, StreamDecoding
// or StreamReading); `Inner` the concrete binary stream underneath.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_EnumNames.h"
#include "Oktra_Error.h"
#include "Oktra_StreamArrays.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_StreamLocations.h"
#include "Oktra_StreamTokens.h"
#include "Oktra_UUId.h"

namespace Oktra {

template <class Base, class Inner>
class StreamTokenWriterOf : public Base {
public:
    StreamTokenWriterOf(const StreamTokenWriterOf&) = delete;
    StreamTokenWriterOf& operator=(const StreamTokenWriterOf&) = delete;

    std::string codecName() const final { return CodecNames::StreamTokenBinary; }

    void writeBool(bool value) final {
        writeToken(StreamToken::Bool);
        inner_->writeBool(value);
    }
    void writeUInt8(uint8_t value) final {
        writeToken(StreamToken::UInt8);
        inner_->writeUInt8(value);
    }
    void writeUInt16(uint16_t value) final {
        writeToken(StreamToken::UInt16);
        inner_->writeUInt16(value);
    }
    void writeUInt32(uint32_t value) final {
        writeToken(StreamToken::UInt32);
        inner_->writeUInt32(value);
    }
    void writeUInt64(uint64_t value) final {
        writeToken(StreamToken::UInt64);
        inner_->writeUInt64(value);
    }
    void writeInt8(int8_t value) final {
        writeToken(StreamToken::Int8);
        inner_->writeInt8(value);
    }
    void writeInt16(int16_t value) final {
        writeToken(StreamToken::Int16);
        inner_->writeInt16(value);
    }
    void writeInt32(int32_t value) final {
        writeToken(StreamToken::Int32);
        inner_->writeInt32(value);
    }
    void writeInt64(int64_t value) final {
        writeToken(StreamToken::Int64);
        inner_->writeInt64(value);
    }
    void writeFloat(float value) final {
        writeToken(StreamToken::Float);
        inner_->writeFloat(value);
    }
    void writeDouble(double value) final {
        writeToken(StreamToken::Double);
        inner_->writeDouble(value);
    }
    void writeBlobId(const BlobId& value) final {
        writeToken(StreamToken::BlobId);
        inner_->writeBlobId(value);
    }
    void writeCommitId(const CommitId& value) final {
        writeToken(StreamToken::CommitId);
        inner_->writeCommitId(value);
    }
    void writeUUId(const UUId& value) final {
        writeToken(StreamToken::UUId);
        inner_->writeUUId(value);
    }
    void writeString(const std::string& value) final {
        writeToken(StreamToken::String);
        inner_->writeString(value);
    }
    void writeBlob(const Blob& value) final {
        writeToken(StreamToken::Blob);
        inner_->writeBlob(value);
    }

    void writeUInt8s(const uint8_t* values, uint64_t count) final { writeArray(values, count); }
    void writeUInt16s(const uint16_t* values, uint64_t count) final { writeArray(values, count); }
    void writeUInt32s(const uint32_t* values, uint64_t count) final { writeArray(values, count); }
    void writeUInt64s(const uint64_t* values, uint64_t count) final { writeArray(values, count); }
    void writeInt8s(const int8_t* values, uint64_t count) final { writeArray(values, count); }
    void writeInt16s(const int16_t* values, uint64_t count) final { writeArray(values, count); }
    void writeInt32s(const int32_t* values, uint64_t count) final { writeArray(values, count); }
    void writeInt64s(const int64_t* values, uint64_t count) final { writeArray(values, count); }
    void writeFloats(const float* values, uint64_t count) final { writeArray(values, count); }
    void writeDoubles(const double* values, uint64_t count) final { writeArray(values, count); }

protected:
    // An encoder underneath can be ended, and then refuses writes; the token must not go in
    // either. Such a class names the failure with its `component` and `locations` (which outlive
    // it); over a writer, which cannot end, this layer raises nothing of its own.
    static constexpr bool endable = requires(Inner& stream) { stream.isEnded(); };

    StreamTokenWriterOf(std::shared_ptr<Inner> inner, const std::string& component, const StreamLocations& locations)
        requires endable
        : inner_(std::move(inner)), component_(&component), locations_(&locations) {}
    explicit StreamTokenWriterOf(std::shared_ptr<Inner> inner)
        requires(!endable)
        : inner_(std::move(inner)) {}

    const std::shared_ptr<Inner>& inner() const { return inner_; }

private:
    void checkOpen(StreamToken kind, bool array) {
        if constexpr (endable) {
            if (inner_->isEnded()) {
                const std::string& where = array ? locations_->writeArray(kind) : locations_->write(kind);
                throw StreamErrors::streamIsEnded(*component_, where);
            }
        }
    }
    void writeToken(StreamToken kind) {
        checkOpen(kind, false);
        inner_->writeUInt8(kind);
    }
    template <class T>
    void writeArray(const T* values, uint64_t count) {
        constexpr StreamToken element = streamTokenOf<T>();
        checkOpen(element, true);
        inner_->writeUInt8(StreamToken::Array);
        inner_->writeUInt8(element);
        writeUInt64(count);
        writeArrayTo(*inner_, values, count);
    }

    std::shared_ptr<Inner> inner_;
    const std::string* component_ = nullptr;
    const StreamLocations* locations_ = nullptr;
};

// The array reads are left to the classes: each states its own count check, so that the file and
// line of a mismatch tell which class and which array read failed.
template <class Base, class Inner>
class StreamTokenReaderOf : public Base {
public:
    StreamTokenReaderOf(const StreamTokenReaderOf&) = delete;
    StreamTokenReaderOf& operator=(const StreamTokenReaderOf&) = delete;

    std::string codecName() const final { return CodecNames::StreamTokenBinary; }

    bool readBool() final {
        expect(StreamToken::Bool);
        return inner_->readBool();
    }
    uint8_t readUInt8() final {
        expect(StreamToken::UInt8);
        return inner_->readUInt8();
    }
    uint16_t readUInt16() final {
        expect(StreamToken::UInt16);
        return inner_->readUInt16();
    }
    uint32_t readUInt32() final {
        expect(StreamToken::UInt32);
        return inner_->readUInt32();
    }
    uint64_t readUInt64() final {
        expect(StreamToken::UInt64);
        return inner_->readUInt64();
    }
    int8_t readInt8() final {
        expect(StreamToken::Int8);
        return inner_->readInt8();
    }
    int16_t readInt16() final {
        expect(StreamToken::Int16);
        return inner_->readInt16();
    }
    int32_t readInt32() final {
        expect(StreamToken::Int32);
        return inner_->readInt32();
    }
    int64_t readInt64() final {
        expect(StreamToken::Int64);
        return inner_->readInt64();
    }
    float readFloat() final {
        expect(StreamToken::Float);
        return inner_->readFloat();
    }
    double readDouble() final {
        expect(StreamToken::Double);
        return inner_->readDouble();
    }
    BlobId readBlobId() final {
        expect(StreamToken::BlobId);
        return inner_->readBlobId();
    }
    CommitId readCommitId() final {
        expect(StreamToken::CommitId);
        return inner_->readCommitId();
    }
    UUId readUUId() final {
        expect(StreamToken::UUId);
        return inner_->readUUId();
    }
    std::string readString() final {
        expect(StreamToken::String);
        return inner_->readString();
    }
    Blob readBlob() final {
        expect(StreamToken::Blob);
        return inner_->readBlob();
    }

    // Raw bytes carry no token.
    void read(uint8_t* bytes, uint64_t count) final { inner_->read(bytes, count); }

protected:
    StreamTokenReaderOf(std::shared_ptr<Inner> inner, const std::string& component, const StreamLocations& locations)
        : inner_(std::move(inner)), component_(component), locations_(locations) {}

    const std::shared_ptr<Inner>& inner() const { return inner_; }

    // Reads an array of `count` elements: its two tokens and its stored count, which must be
    // `count` (else the assertion "count == size" fails, naming the caller's file and line), then
    // the elements. What was read before a failure stays consumed.
    template <class T>
    void readArray(T* values, uint64_t count, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        constexpr StreamToken element = streamTokenOf<T>();
        const std::string& where = locations_.readArray(element);
        expect(StreamToken::Array, where);
        expect(element, where);
        const uint64_t size = readUInt64();
        if (count != size) {
            throw GeneralErrors::assertionFailed(component_, "count == size", file, line);
        }
        readArrayFrom(*inner_, values, count);
    }

private:
    // The next token, consumed whatever the caller then decides. A stream that cannot give one
    // byte has ended, whatever the inner stream says.
    uint8_t readToken(const std::string& where) {
        uint8_t token = 0;
        try {
            token = inner_->readUInt8();
        } catch (const Error&) {
            throw StreamErrors::prematureEnd(component_, where);
        }
        if (token > lastStreamToken) throw StreamErrors::unknownToken(component_, token, where);
        return token;
    }
    void expect(StreamToken needed, const std::string& where) {
        const uint8_t token = readToken(where);
        if (token != needed) {
            throw StreamErrors::expectedToken(component_, tokenName(token), tokenName(needed), where);
        }
    }
    void expect(StreamToken kind) { expect(kind, locations_.read(kind)); }

    std::shared_ptr<Inner> inner_;
    const std::string& component_;
    const StreamLocations& locations_;
};

}  // namespace Oktra
