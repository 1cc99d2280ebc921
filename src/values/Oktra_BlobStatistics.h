#pragma once
// What a store reports on its stored blobs: how many, and their total, smallest and largest
// byte counts. Immutable once made.

#include <cstdint>
#include <memory>

namespace Oktra {

class BlobStatistics {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const BlobStatistics> make(uint64_t count, uint64_t totalSize, uint64_t minSize,
                                                      uint64_t maxSize) {
        return std::make_shared<const BlobStatistics>(Private{}, count, totalSize, minSize, maxSize);
    }

    uint64_t count() const { return count_; }
    uint64_t totalSize() const { return totalSize_; }
    uint64_t minSize() const { return minSize_; }
    uint64_t maxSize() const { return maxSize_; }

    // Through make() only.
    BlobStatistics(Private, uint64_t count, uint64_t totalSize, uint64_t minSize, uint64_t maxSize)
        : count_(count), totalSize_(totalSize), minSize_(minSize), maxSize_(maxSize) {}

private:
    const uint64_t count_;
    const uint64_t totalSize_;
    const uint64_t minSize_;
    const uint64_t maxSize_;
};

}  // namespace Oktra
