#pragma once
// One named region of a blob pack: its layout, element and component counts, and its place in
// the pack's blob, which it shares with the pack and every other region. Writes through one
// region are seen through the others at once. The record itself never changes.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_BlobLayout.h"

namespace Oktra {

class ValueBlob;

class BlobPackRegion {
    struct Private {
        explicit Private() = default;
    };

public:
    // dataCount is count × components; nothing is tested (the pack has checked the entry).
    static std::shared_ptr<BlobPackRegion> make(std::string name, const BlobLayout& layout, uint64_t count,
                                                uint64_t offset, uint64_t byteCount, std::shared_ptr<ValueBlob> blob);

    const std::string& name() const { return name_; }
    const BlobLayout& layout() const { return layout_; }
    uint64_t count() const { return count_; }
    uint64_t dataCount() const { return dataCount_; }
    uint64_t offset() const { return offset_; }
    uint64_t byteCount() const { return byteCount_; }
    const std::shared_ptr<ValueBlob>& blob() const { return blob_; }

    // Replaces the region's bytes in place with exactly byteCount bytes (BlobPackErrors 3 for
    // another size, nothing written); drops the blob's cached hash.
    void copy(const void* bytes, uint64_t size) const;

    // Through make() only.
    BlobPackRegion(Private, std::string name, const BlobLayout& layout, uint64_t count, uint64_t offset,
                   uint64_t byteCount, std::shared_ptr<ValueBlob> blob);

private:
    const std::string name_;
    const BlobLayout layout_;
    const uint64_t count_;
    const uint64_t dataCount_;
    const uint64_t offset_;
    const uint64_t byteCount_;
    const std::shared_ptr<ValueBlob> blob_;
};

}  // namespace Oktra
