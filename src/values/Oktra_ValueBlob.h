#pragma once
// The blob value (code 16): a byte buffer held inside a value, and the carrier of every byte
// payload of the runtime (views, encoders, packs, codecs, Python buffers). The hash is the
// byte fold of blob ids over all the bytes, computed on first use and kept.
//
// The bytes are changed only in place, by their length-preserving writers (the Python
// BlobArray and BlobPackRegion): every writing entry point drops the cached hash, so a later
// hash sees the new bytes. A writer holding the data pointer across several writes (a buffer
// export) calls dropHash() once more when it is done.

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

    const Blob& value() const { return bytes_; }
    uint64_t size() const { return bytes_.size(); }

    // In-place writing; the length never changes. Both drop the cached hash.
    uint8_t* writableData();
    // ContainerErrors -2 when [offset, offset + size) is not inside the bytes; nothing written.
    void write(uint64_t offset, const uint8_t* data, uint64_t size);
    void dropHash() { hash_.reset(); }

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

    // Through make() only.
    ValueBlob(Private, Blob bytes) : bytes_(std::move(bytes)) {}

private:
    Blob bytes_;
    HashCache hash_;
};

}  // namespace Oktra
