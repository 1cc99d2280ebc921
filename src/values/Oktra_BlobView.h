#pragma once
// Reads the elements that a layout describes out of a blob value, in place: the view keeps the
// blob alive and copies none of its bytes, so writes made into the blob elsewhere (blob arrays,
// pack regions, Python buffers) show in later reads. The blob's length never changes.
//
// at() makes one value per element, as the value interface needs. Bulk readers use component(),
// which reads a number straight from the bytes without allocating.
//
// The view keeps no read position: reads from several threads are safe as long as nobody
// writes the blob meanwhile.

#include <cstdint>
#include <memory>

#include "Oktra_BlobEncoderLayout.h"
#include "Oktra_Endian.h"
#include "Oktra_TypeCodes.h"
#include "Oktra_ValueBlob.h"

namespace Oktra {

class BlobLayout;
class Value;

class BlobView {
    struct Private {
        explicit Private() = default;
    };

public:
    // A view over `blob`. BlobLayoutErrors 3 for a layout without components or of an unknown
    // data type, then 0 (component "Oktra.BlobView") when the blob's size is not a multiple of
    // the element size.
    static std::shared_ptr<BlobView> make(const BlobLayout& layout, std::shared_ptr<ValueBlob> blob);
    // A view over a new zero-filled blob of `count` elements; ContainerErrors 41 when its byte
    // size overflows.
    static std::shared_ptr<BlobView> make(const BlobLayout& layout, uint64_t count);

    // A new value: the element type's scalar for one component ("half" as its uint16 pattern),
    // else a vec of it. ContainerErrors -2 ("Oktra::BlobView::at") at or past the count.
    std::shared_ptr<Value> at(uint64_t index) const;

    // Component `dataIndex` of the blob (element dataIndex / components) as `Number`, which must
    // be the number type of the element type (TypeErrors 51 otherwise); ContainerErrors -2 at or
    // past dataCount().
    template <class Number>
    Number component(uint64_t dataIndex) const {
        checkComponent(dataIndex, numberTypeCode<Number>());
        return Endian::loadLittle<Number>(blob_->value().data() + dataIndex * sizeof(Number));
    }

    uint64_t count() const { return count_; }
    // The number of components in the blob.
    uint64_t dataCount() const { return count_ * encoderLayout_->components(); }
    const std::shared_ptr<const BlobEncoderLayout>& encoderLayout() const { return encoderLayout_; }
    const BlobLayout& layout() const { return encoderLayout_->layout(); }
    const std::shared_ptr<ValueBlob>& blob() const { return blob_; }

    // Through make() only.
    BlobView(Private, std::shared_ptr<const BlobEncoderLayout> encoderLayout, std::shared_ptr<ValueBlob> blob);

private:
    void checkComponent(uint64_t dataIndex, TypeCode code) const {
        if (dataIndex >= dataCount() || code != encoderLayout_->elementTypeCode()) refuseComponent(dataIndex, code);
    }
    [[noreturn]] void refuseComponent(uint64_t dataIndex, TypeCode code) const;

    const std::shared_ptr<const BlobEncoderLayout> encoderLayout_;
    const std::shared_ptr<ValueBlob> blob_;
    const uint64_t count_;
};

}  // namespace Oktra
