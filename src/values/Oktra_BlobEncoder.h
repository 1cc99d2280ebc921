#pragma once
// Writes elements of a layout, back to back and little-endian, into a new blob value. Open until
// endEncoding() hands the bytes over (moved, not copied); afterwards a write or a second end
// fails in the inner encoder with StreamErrors "Stream is ended". Used by one caller at a time.

#include <memory>

#include "Oktra_BlobEncoderLayout.h"

namespace Oktra {

class BlobLayout;
class StreamEncoding;
class Value;
class ValueBlob;

class BlobEncoder {
    struct Private {
        explicit Private() = default;
    };

public:
    // BlobLayoutErrors 3 for a layout without components or of an unknown data type.
    static std::shared_ptr<BlobEncoder> make(const BlobLayout& layout);

    // Appends one element: a value of exactly the encoder layout's value type (TypeErrors 110
    // otherwise, ContainerErrors 0 for null, and nothing is written).
    void write(const std::shared_ptr<Value>& value);
    // Every element written, in order, as a new blob value.
    std::shared_ptr<ValueBlob> endEncoding();

    const std::shared_ptr<const BlobEncoderLayout>& encoderLayout() const { return encoderLayout_; }
    const BlobLayout& layout() const { return encoderLayout_->layout(); }

    // Through make() only.
    BlobEncoder(Private, std::shared_ptr<const BlobEncoderLayout> encoderLayout,
                std::shared_ptr<StreamEncoding> encoder);

private:
    const std::shared_ptr<const BlobEncoderLayout> encoderLayout_;
    const std::shared_ptr<StreamEncoding> encoder_;
};

}  // namespace Oktra
