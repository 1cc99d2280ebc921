#pragma once
// The blob value (code 16): a byte buffer held inside a value, and the carrier of every byte
// payload of the runtime (views, encoders, packs, codecs, Python buffers). The hash is the
// byte fold of blob ids over all the bytes, computed on first use and kept.
//
// The bytes are changed only in place, by their length-preserving writers (the Python
// BlobArray and BlobPackRegion): every writing entry point drops the cached hash, so a later
// hash sees the new bytes. A writer holding the data pointer across several writes (a buffer
// export) calls dropHash() once more when it is done.
//
// A blob can still be written, so a copy (Value::copy, which sets and map keys store and hand
// out) is a new blob object that shares the byte vector until one of them writes: the writer
// takes its own vector first, and the other keeps what it had. A pinned blob (its pointer
// exported) keeps its vector in place, and a copy made meanwhile takes its own at once.

#include <atomic>
#include <cstdint>
#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_HashCache.h"
#include "Oktra_Value.h"

namespace Oktra {

class ValueBlob final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // Takes the bytes over by move.
    static std::shared_ptr<ValueBlob> make(Blob bytes);
    // `size` zero bytes, a new object even for 0.
    static std::shared_ptr<ValueBlob> make(uint64_t size);
    static const std::shared_ptr<ValueBlob>& emptyValue();
    // TypeErrors 110 unless the value is a blob.
    static std::shared_ptr<ValueBlob> cast(const std::shared_ptr<Value>& value);

    // A new blob of the same bytes that no later write into either reaches; an empty blob is
    // itself. std::bad_alloc when a pinned blob's bytes cannot be copied.
    static std::shared_ptr<ValueBlob> copy(const std::shared_ptr<ValueBlob>& blob);

    const Blob& value() const { return *bytes_; }
    uint64_t size() const { return bytes_->size(); }
    // The byte vector as it is now, alive as long as the holder keeps it, even if this blob
    // moves to a vector of its own: for a reader that may run Python code between reads.
    std::shared_ptr<const Blob> heldBytes() const { return bytes_; }

    // In-place writing; the length never changes. Both drop the cached hash, and take a
    // vector of this blob's own first when a copy shares it (std::bad_alloc when they cannot).
    uint8_t* writableData();
    // ContainerErrors -2 when [offset, offset + size) is not inside the bytes; nothing written.
    void write(uint64_t offset, const uint8_t* data, uint64_t size);
    void dropHash() { hash_.reset(); }

    // For a buffer export: the data pointer, which stays valid and unshared until the matching
    // unpin. Pins nest.
    uint8_t* pin();
    void unpin() noexcept { pins_.fetch_sub(1, std::memory_order_release); }

    TypeCode typeCode() const override { return TypeCode::Blob; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "blob(" + the byte count + ")"
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Bytewise, bytes unsigned; a prefix sorts first.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() and copy() only.
    ValueBlob(Private, std::shared_ptr<Blob> bytes, const HashCache& hash = HashCache())
        : bytes_(std::move(bytes)), hash_(hash) {}

private:
    // Makes the vector this blob's own before a write.
    void unshare();

    std::shared_ptr<Blob> bytes_;
    HashCache hash_;
    std::atomic<uint32_t> pins_{0};
};

}  // namespace Oktra
