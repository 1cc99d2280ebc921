/*
 * Stores fixed-length bytes copy-on-write: copies point at one vector, and unshare gives a blob
 * its own just before it writes. The pin count overrides this. While it is above zero the vector
 * must not move, so unshare leaves it alone and copy duplicates the bytes instead of sharing them.
 * write and writableData also clear the cached hash, which is computed again on demand.
 */
#include "Oktra_ValueBlob.h"

#include <algorithm>
#include <cstring>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueBlob::cast";
constexpr const char* equalLocation = "Oktra::ValueBlob::equal";
constexpr const char* compareLocation = "Oktra::ValueBlob::compare";
constexpr const char* writeLocation = "Oktra::ValueBlob::write";
}  // namespace

std::shared_ptr<ValueBlob> ValueBlob::make(Blob bytes) {
    // The bytes get an allocation apart from the value object, which is what lets several blobs
    // hold the same vector.
    return makeValue<ValueBlob>(Private{}, makeValue<Blob>(std::move(bytes)));
}

std::shared_ptr<ValueBlob> ValueBlob::make(uint64_t size) {
    return make(Blob(size, 0));
}

const std::shared_ptr<ValueBlob>& ValueBlob::emptyValue() {
    static const std::shared_ptr<ValueBlob> instance = make(Blob());
    return instance;
}

std::shared_ptr<ValueBlob> ValueBlob::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Blob)
        throw TypeErrors::castMismatch(Components::ValueBlob, castLocation, *value->type(), Keywords::blob);
    return std::static_pointer_cast<ValueBlob>(value);
}

std::shared_ptr<ValueBlob> ValueBlob::copy(const std::shared_ptr<ValueBlob>& blob) {
    // Nothing can be written into no bytes: the empty blob, shared by every thread, stays one.
    if (blob->bytes_->empty()) return blob;
    // An exported pointer can write without going through unshare, so a shared vector would let
    // such writes show up in the copy. The acquire pairs with the release in unpin: a thread that
    // reads zero here also sees what was written before the last pin was dropped.
    if (blob->pins_.load(std::memory_order_acquire) != 0)
        return makeValue<ValueBlob>(Private{}, makeValue<Blob>(*blob->bytes_), blob->hash_);
    // Both blobs now count as holders of the vector, so an unpinned writer finds a use count above
    // 1 and clones first.
    return makeValue<ValueBlob>(Private{}, blob->bytes_, blob->hash_);
}

void ValueBlob::unshare() {
    // A pinned vector stays where the export points: no copy has shared it since it was pinned,
    // only readers holding it may, and they see the write as any reader does.
    if (bytes_->empty() || pins_.load(std::memory_order_acquire) != 0 || bytes_.use_count() == 1) return;
    // The old vector lives on with its other holders, be they copies or readers from heldBytes. If
    // just two blobs shared it, the other is now sole owner and later writes in place.
    bytes_ = makeValue<Blob>(*bytes_);
}

uint8_t* ValueBlob::writableData() {
    unshare();
    hash_.reset();
    // Read only after unshare, which may have replaced the vector.
    return bytes_->data();
}

void ValueBlob::write(uint64_t offset, const uint8_t* data, uint64_t size) {
    // The remaining room is found by subtraction because offset + size could wrap; the first test
    // keeps the subtraction from going below zero. With 10 bytes, offset 8 and size 3 fails as 3 >
    // 2, while offset 10 and size 0 passes.
    if (offset > bytes_->size() || size > bytes_->size() - offset)
        throw ContainerErrors::indexOutOfRange(Components::ValueBlob, writeLocation, offset);
    // An empty write must not clone a shared vector for nothing, and memmove may not be given a
    // null source even for zero bytes.
    if (size != 0) {
        unshare();
        std::memmove(bytes_->data() + offset, data, size);  // the source may lie in these bytes
    }
    hash_.reset();
}

uint8_t* ValueBlob::pin() {
    // Must come before the count goes up, since unshare does nothing on a pinned blob and the
    // exported pointer would then lead into a vector that copies still share.
    unshare();
    pins_.fetch_add(1, std::memory_order_acq_rel);
    return bytes_->data();
}

std::shared_ptr<const Type> ValueBlob::type() const {
    return TypeBlob::instance();
}

void ValueBlob::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueBlob::representation() const {
    return "blob(" + std::to_string(bytes_->size()) + ")";
}

std::string ValueBlob::description() const {
    return makeDescription(representation(), Keywords::blob);
}

std::string ValueBlob::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

uint64_t ValueBlob::hash() const {
    return hash_.get([this] { return ValueHash::foldBytes(bytes_->data(), bytes_->size()); });
}

bool ValueBlob::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueBlob, equalLocation)) return *decided;
    const auto& otherBytes = static_cast<const ValueBlob&>(*other).bytes_;
    // Copies that still share a vector are equal without a look at the bytes.
    return bytes_ == otherBytes || *bytes_ == *otherBytes;
}

int ValueBlob::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueBlob, compareLocation)) return *decided;
    const Blob& bytes = *bytes_;
    const Blob& otherBytes = static_cast<const ValueBlob&>(*other).value();
    const size_t common = std::min(bytes.size(), otherBytes.size());
    // An empty vector's data pointer may be null, which memcmp must not get. For {1, 2} against
    // {1, 2, 0} the common 2 bytes tie, and the lengths below put the shorter first.
    if (common != 0) {
        const int order = std::memcmp(bytes.data(), otherBytes.data(), common);
        if (order != 0) return order < 0 ? orderLess : orderGreater;
    }
    if (bytes.size() == otherBytes.size()) return orderEqual;
    return bytes.size() < otherBytes.size() ? orderLess : orderGreater;
}

}  // namespace Oktra
