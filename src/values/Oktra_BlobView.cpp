/*
 * Lays a layout over the bytes of a blob. Both make() functions first resolve the layout into an
 * encoder layout, then settle that the blob holds a whole number of elements, so that at() can
 * find an element by one multiplication. Numbers are loaded as little-endian through
 * BlobNumbers::visit, which picks the number class from a type code; when it answers false, a
 * panic error follows. The inline component() of the header leaves its failures to
 * refuseComponent().
 */
#include "Oktra_BlobView.h"

#include "Oktra_BlobLayoutErrors.h"
#include "Oktra_BlobNumbers.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NumericArray.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeVec.h"
#include "Oktra_ValueVec.h"

namespace Oktra {

namespace {

constexpr const char* makeLocation = "Oktra::BlobView::make";
constexpr const char* atLocation = "Oktra::BlobView::at";
constexpr const char* componentLocation = "Oktra::BlobView::component";
// The panic location names the function as it stands in this file's unnamed namespace.
constexpr const char* readComponentLocation = "Oktra::`anonymous-namespace'::readComponent";

// One component at `bytes` as a new scalar of the element type.
std::shared_ptr<Value> readComponent(TypeCode code, const uint8_t* bytes) {
    std::shared_ptr<Value> value;
    // The tag serves only for its pointer type, which names the value class; it is never
    // dereferenced.
    const bool known = BlobNumbers::visit(code, [&](auto* tag) {
        using ValueClass = std::remove_pointer_t<decltype(tag)>;
        value = ValueClass::make(Endian::loadLittle<typename ValueClass::NumberType>(bytes));
    });
    if (!known) throw PanicErrors::unhandledTypeCode(Components::BlobView, readComponentLocation, code);
    return value;
}

// `count` components at `bytes` into the numbers of a vec, in order.
void readComponents(NumericArray& numbers, const uint8_t* bytes, uint64_t count) {
    // The type is chosen once, outside the loop. The caller has to pass an array of at least
    // `count` numbers, since nothing here checks it.
    const bool known = BlobNumbers::visit(numbers.elementTypeCode(), [&](auto* tag) {
        using Number = typename std::remove_pointer_t<decltype(tag)>::NumberType;
        Number* out = numbers.elements<Number>(atLocation);
        for (uint64_t i = 0; i < count; ++i) out[i] = Endian::loadLittle<Number>(bytes + i * sizeof(Number));
    });
    if (!known)
        throw PanicErrors::unhandledTypeCode(Components::BlobView, readComponentLocation, numbers.elementTypeCode());
}

}  // namespace

std::shared_ptr<BlobView> BlobView::make(const BlobLayout& layout, std::shared_ptr<ValueBlob> blob) {
    auto encoderLayout = BlobEncoderLayout::make(layout, Components::BlobView);
    // With elements of 12 bytes, 36 bytes give 3 elements and 40 bytes are refused. An empty blob
    // passes and gives a view of count 0.
    if (blob->size() % encoderLayout->elementByteCount() != 0)
        throw BlobLayoutErrors::sizeNotMultiple(Components::BlobView, blob->size(), encoderLayout->elementByteCount());
    return std::make_shared<BlobView>(Private{}, std::move(encoderLayout), std::move(blob));
}

std::shared_ptr<BlobView> BlobView::make(const BlobLayout& layout, uint64_t count) {
    auto encoderLayout = BlobEncoderLayout::make(layout, Components::BlobView);
    uint64_t size;
    // Unchecked, the product could wrap to a small size: 2^62 elements of 4 bytes would ask for 0
    // bytes.
    if (__builtin_mul_overflow(count, encoderLayout->elementByteCount(), &size))
        throw ContainerErrors::cannotAllocate(Components::BlobView, makeLocation, *encoderLayout->valueType(), count);
    return std::make_shared<BlobView>(Private{}, std::move(encoderLayout), ValueBlob::make(size));
}

// The count is computed from the members, as the parameters have been moved from by then. This
// relies on count_ being declared after the other two.
BlobView::BlobView(Private, std::shared_ptr<const BlobEncoderLayout> encoderLayout, std::shared_ptr<ValueBlob> blob)
    : encoderLayout_(std::move(encoderLayout)),
      blob_(std::move(blob)),
      count_(blob_->size() / encoderLayout_->elementByteCount()) {}

std::shared_ptr<Value> BlobView::at(uint64_t index) const {
    // Tested before the offset is computed: below count_, the product stays inside the blob and
    // cannot overflow.
    if (index >= count_) throw ContainerErrors::indexOutOfRange(Components::BlobView, atLocation, index);
    const uint8_t* bytes = blob_->value().data() + index * encoderLayout_->elementByteCount();
    // A single component comes back as a scalar, not as a vec of one.
    if (encoderLayout_->components() == 1) return readComponent(encoderLayout_->elementTypeCode(), bytes);
    auto vec = ValueVec::make(TypeVec::cast(encoderLayout_->valueType()));
    readComponents(*vec->numericArray(), bytes, encoderLayout_->components());
    return vec;
}

// checkComponent() calls this once either of its tests has failed. The type is tested again first,
// so a wrong type is reported even when the index is wrong too, and what remains is the index.
void BlobView::refuseComponent(uint64_t dataIndex, TypeCode code) const {
    if (code != encoderLayout_->elementTypeCode())
        throw TypeErrors::elementTypeMismatch(Components::BlobView, componentLocation, code,
                                              encoderLayout_->elementTypeCode());
    throw ContainerErrors::indexOutOfRange(Components::BlobView, componentLocation, dataIndex);
}

}  // namespace Oktra
