/*
 * Grows one owned blob with each write, so the blob's size serves as the sink's offset.
 */
#include "Oktra_StreamWriterBlob.h"

#include "Oktra_BlobBytes.h"

namespace Oktra {

std::shared_ptr<StreamWriterBlob> StreamWriterBlob::make() {
    return std::shared_ptr<StreamWriterBlob>(new StreamWriterBlob());
}

void StreamWriterBlob::write(const void* bytes, uint64_t count) {
    appendBytes(blob_, bytes, count);
}

}  // namespace Oktra
