#pragma once
// Several named regions of typed data in one blob, so that one blob value (one stored blob,
// one BlobId) carries several arrays, each with its own layout. The format is in
// Oktra_BlobPackFormat.h.
//
// make() lays a descriptor out in a new zero-filled blob; fromBlob() reads the table of any blob
// that holds a pack and shares that blob, copying nothing. A blob read is untrusted: fromBlob
// refuses every entry whose region could not be read or written safely as its layout says.
// The pack never changes; writes go into the shared blob through its regions.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Oktra {

class BlobPackDescriptor;
class BlobPackRegion;
class ValueBlob;

class BlobPack {
    struct Private {
        explicit Private() = default;
    };

public:
    using Regions = std::vector<std::shared_ptr<BlobPackRegion>>;

    // A new blob holding the descriptor's regions, zero-filled, in descriptor order. A layout
    // with 0 components fails with BlobLayoutErrors 3, a data type outside the table with the
    // layout's "unhandled DataType" panic, sizes beyond 64 bits with BlobPackErrors 2, all
    // before anything is allocated.
    static std::shared_ptr<BlobPack> make(const BlobPackDescriptor& descriptor);
    // The pack held by `blob`, or BlobPackErrors 1 naming why it is none: too short, no magic,
    // a table beyond the blob, an entry with an unknown data type, no component or a byte count
    // other than count × element size, a region beyond the blob. A name field without a NUL is
    // read as its 32 bytes.
    static std::shared_ptr<BlobPack> fromBlob(std::shared_ptr<ValueBlob> blob);

    const std::shared_ptr<ValueBlob>& blob() const { return blob_; }
    // In entry order.
    const Regions& regions() const { return regions_; }
    // The first region of that name; BlobPackErrors 0 when none.
    const std::shared_ptr<BlobPackRegion>& check(const std::string& name) const;
    // The first region of that name, or null.
    std::shared_ptr<BlobPackRegion> query(const std::string& name) const;

    // Through make() and fromBlob() only.
    BlobPack(Private, std::shared_ptr<ValueBlob> blob, Regions regions);

private:
    const std::shared_ptr<ValueBlob> blob_;
    const Regions regions_;
    // Each name to the position of its first region, so that a lookup costs no scan.
    std::unordered_map<std::string, size_t> firstByName_;
};

}  // namespace Oktra
