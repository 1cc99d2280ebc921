#pragma once
// The regions wanted in a new blob pack, in order: a name of at most 31 bytes, unique, with a
// layout and an element count, neither tested here (the pack builder does). A failed addRegion
// leaves the descriptor unchanged. Used by one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Oktra_BlobLayout.h"

namespace Oktra {

class BlobPackDescriptor {
    struct Private {
        explicit Private() = default;
    };

public:
    struct Item {
        std::string name;
        BlobLayout layout;
        uint64_t count;
    };

    static std::shared_ptr<BlobPackDescriptor> make();

    // BlobPackDescriptorErrors 1 for a name of 32 bytes or more, then 0 for a name present.
    void addRegion(const std::string& name, const BlobLayout& layout, uint64_t count);
    const std::vector<Item>& items() const { return items_; }

    // Through make() only.
    explicit BlobPackDescriptor(Private) {}

private:
    std::vector<Item> items_;
    std::unordered_set<std::string> names_;  // the names of items_, so that adding costs no scan
};

}  // namespace Oktra
