/*
 * Reads and writes single numbers of a blob by index, over a view or over a region of a pack.
 * Either source is reduced to the same state: a shared blob, a byte offset, an encoder layout and
 * a count of numbers. at() and set() compute the position alike and let BlobNumbers::visit choose
 * the number class for a type code; the bytes are little-endian. The blob is shared, not copied,
 * so set() changes it for its other holders too.
 */
#include "Oktra_BlobArray.h"

#include "Oktra_BlobNumbers.h"
#include "Oktra_BlobPackRegion.h"
#include "Oktra_BlobView.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Endian.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Type.h"
#include "Oktra_ValueBlob.h"

namespace Oktra {

namespace {

constexpr const char* makeLocation = "Oktra::BlobArray::make";
constexpr const char* atLocation = "Oktra::BlobArray::at";
constexpr const char* setLocation = "Oktra::BlobArray::set";

}  // namespace

std::shared_ptr<BlobArray> BlobArray::make(const BlobLayout& layout, uint64_t count) {
    return make(BlobView::make(layout, count));
}

// The offset is 0 because a view's blob is addressed from its first byte, while a region brings
// its own offset.
std::shared_ptr<BlobArray> BlobArray::make(std::shared_ptr<BlobView> view) {
    auto encoderLayout = view->encoderLayout();
    auto blob = view->blob();
    const uint64_t dataCount = view->dataCount();
    return std::make_shared<BlobArray>(Private{}, Components::BlobView, std::move(encoderLayout), std::move(blob),
                                       std::move(view), 0, dataCount);
}

std::shared_ptr<BlobArray> BlobArray::make(const BlobPackRegion& region) {
    auto encoderLayout = BlobEncoderLayout::make(region.layout(), Components::BlobPack);
    // A region from a pack read or built here always fits; one assembled by hand is checked.
    const uint64_t size = region.blob()->size();
    uint64_t dataCount, byteCount;
    // The order matters: once the offset is known not to exceed the size, the last subtraction
    // cannot wrap, and each product is used only if it did not overflow. With a size of 100, an
    // offset of 40, 3 components and 4 bytes each, a count of 5 needs 60 bytes and just fits; a
    // count of 6 needs 72 and is refused.
    if (region.offset() > size || __builtin_mul_overflow(region.count(), region.layout().components(), &dataCount) ||
        __builtin_mul_overflow(dataCount, encoderLayout->componentByteCount(), &byteCount) ||
        byteCount > size - region.offset())
        throw ContainerErrors::indexOutOfRange(Components::BlobPack, makeLocation, region.offset());
    return std::make_shared<BlobArray>(Private{}, Components::BlobPack, std::move(encoderLayout), region.blob(),
                                       nullptr, region.offset(), dataCount);
}

BlobArray::BlobArray(Private, const std::string& component, std::shared_ptr<const BlobEncoderLayout> encoderLayout,
                     std::shared_ptr<ValueBlob> blob, std::shared_ptr<BlobView> view, uint64_t offset,
                     uint64_t dataCount)
    : component_(component),
      encoderLayout_(std::move(encoderLayout)),
      blob_(std::move(blob)),
      view_(std::move(view)),
      offset_(offset),
      dataCount_(dataCount) {}

std::shared_ptr<Value> BlobArray::at(uint64_t dataIndex) const {
    if (dataIndex >= dataCount_) throw ContainerErrors::indexOutOfRange(component_, atLocation, dataIndex);
    // The index counts single numbers, not groups of components: with an offset of 40 and 4 bytes
    // per number, index 2 starts at byte 48.
    const uint8_t* bytes = blob_->value().data() + offset_ + dataIndex * encoderLayout_->componentByteCount();
    std::shared_ptr<Value> value;
    // The lambda uses the static type of `tag` and not the pointer's value. A false result means
    // that no number class matched the code.
    if (!BlobNumbers::visit(encoderLayout_->elementTypeCode(), [&](auto* tag) {
            using ValueClass = std::remove_pointer_t<decltype(tag)>;
            value = ValueClass::make(Endian::loadLittle<typename ValueClass::NumberType>(bytes));
        }))
        throw PanicErrors::unhandledType(component_, atLocation, encoderLayout_->elementType());
    return value;
}

void BlobArray::set(uint64_t dataIndex, const std::shared_ptr<Value>& value) {
    // Null has to be ruled out first, as the next line calls the value. The type comes before the
    // index, so a value failing both reports its type.
    if (!value) throw ContainerErrors::unexpectedNullValue(component_, setLocation);
    value->checkType(component_, setLocation, *encoderLayout_->elementType());
    if (dataIndex >= dataCount_) throw ContainerErrors::indexOutOfRange(component_, setLocation, dataIndex);
    const uint64_t at = offset_ + dataIndex * encoderLayout_->componentByteCount();
    if (!BlobNumbers::visit(value->typeCode(), [&](auto* tag) {
            using ValueClass = std::remove_pointer_t<decltype(tag)>;
            // The width comes from the value's own number type, while the position uses the
            // layout's; the type check above is what ties the two together.
            uint8_t bytes[sizeof(typename ValueClass::NumberType)];
            Endian::storeLittle(bytes, ValueClass::cast(value)->value());
            blob_->write(at, bytes, sizeof bytes);  // drops the cached hash
        }))
        throw PanicErrors::unhandledType(component_, setLocation, value->type());
}

}  // namespace Oktra
