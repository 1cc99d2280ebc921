/*
 * Builds and reads blobs that carry a table of named, typed regions. make() computes all offsets
 * from a descriptor, allocates one blob, then writes the table into it; fromBlob() goes the other
 * way, checking the header and the entries before it creates a region. Both paths pass through
 * Entry, the in-memory form of a table row, and end in the same constructor, which indexes the
 * regions by name for check() and query(). The pack and its regions share ownership of the one
 * blob.
 */
#include "Oktra_BlobPack.h"

#include <algorithm>
#include <cstring>

#include "Oktra_BlobLayout.h"
#include "Oktra_BlobLayoutErrors.h"
#include "Oktra_BlobPackDescriptor.h"
#include "Oktra_BlobPackErrors.h"
#include "Oktra_BlobPackFormat.h"
#include "Oktra_BlobPackRegion.h"
#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_ValueBlob.h"

namespace Oktra {

namespace {

namespace Format = BlobPackFormat;

// The highest data type of the layout table.
constexpr int32_t lastDataType = BlobLayout::Double;

// Returns true when the result does not fit in 64 bits; the output then holds the wrapped value
// and must not be used. The operands are taken by value, so the output may be the same variable as
// an operand.
bool addOverflows(uint64_t a, uint64_t b, uint64_t& sum) {
    return __builtin_add_overflow(a, b, &sum);
}
bool mulOverflows(uint64_t a, uint64_t b, uint64_t& product) {
    return __builtin_mul_overflow(a, b, &product);
}

struct Entry {
    std::string name;
    BlobLayout layout;
    uint64_t count;
    uint64_t offset;
    uint64_t byteCount;
};

// Relies on a zero-filled blob: the three bytes after the component count and the tail of the name
// are not written here. The name must be shorter than the 32-byte field, which the descriptor
// ensures, or the copy would run into the data type.
void writeEntry(uint8_t* at, const Entry& entry) {
    std::memcpy(at, entry.name.data(), entry.name.size());  // the rest of the field stays zero
    Endian::storeLittle(at + Format::dataTypeOffset, entry.layout.dataType());
    at[Format::componentsOffset] = entry.layout.components();
    Endian::storeLittle(at + Format::countOffset, entry.count);
    Endian::storeLittle(at + Format::regionOffsetOffset, entry.offset);
    Endian::storeLittle(at + Format::byteCountOffset, entry.byteCount);
}

// Decodes without judging, so the result may hold an unknown data type or a wrong byte count until
// entryFault() has passed it. The caller must have made sure that all 64 bytes at this address lie
// in the blob.
Entry readEntry(const uint8_t* at) {
    const auto* nameEnd = std::find(at, at + Format::nameSize, uint8_t{0});
    return Entry{std::string(reinterpret_cast<const char*>(at), reinterpret_cast<const char*>(nameEnd)),
                 BlobLayout(Endian::loadLittle<int32_t>(at + Format::dataTypeOffset), at[Format::componentsOffset]),
                 Endian::loadLittle<uint64_t>(at + Format::countOffset),
                 Endian::loadLittle<uint64_t>(at + Format::regionOffsetOffset),
                 Endian::loadLittle<uint64_t>(at + Format::byteCountOffset)};
}

// Why the entry read cannot be a region of its own layout, or empty when it can.
std::string entryFault(uint64_t index, const Entry& entry) {
    // The data type goes first because byteCount() below panics for one outside the table, and bad
    // input must end in an ordinary error instead.
    const int32_t dataType = entry.layout.dataType();
    if (dataType < 0 || dataType > lastDataType) return BlobPackErrors::unknownDataTypeReason(index, dataType);
    // Without this test an entry with 0 components and 0 bytes would pass the size comparison
    // below, whatever its count.
    if (entry.layout.components() == 0) return BlobPackErrors::noComponentReason(index);
    // Five elements of float-3 take 5 × 12 = 60 bytes, so any other announced byte count is a
    // fault, as is a product that overflows.
    uint64_t expected;
    if (mulOverflows(entry.count, entry.layout.byteCount(), expected) || expected != entry.byteCount)
        return BlobPackErrors::byteCountReason(index, entry.count, entry.byteCount);
    return {};
}

// Moves the name out of the entry, so the entry must already be written or checked; the blob
// pointer is copied for the region to share.
std::shared_ptr<BlobPackRegion> regionOf(Entry& entry, const std::shared_ptr<ValueBlob>& blob) {
    return BlobPackRegion::make(std::move(entry.name), entry.layout, entry.count, entry.offset, entry.byteCount, blob);
}

}  // namespace

BlobPack::BlobPack(Private, std::shared_ptr<ValueBlob> blob, Regions regions)
    : blob_(std::move(blob)), regions_(std::move(regions)) {
    firstByName_.reserve(regions_.size());
    // try_emplace leaves an existing key alone, so the first of several equal names wins. A
    // descriptor refuses duplicates, but a blob that is read may contain them.
    for (size_t i = 0; i < regions_.size(); ++i) firstByName_.try_emplace(regions_[i]->name(), i);
}

std::shared_ptr<BlobPack> BlobPack::make(const BlobPackDescriptor& descriptor) {
    const auto& items = descriptor.items();
    const uint64_t n = items.size();
    // The whole layout is computed, and every sum checked, before the one allocation.
    std::vector<Entry> entries;
    entries.reserve(n);
    uint64_t next;
    // The first region starts right after the table, at 16 + 64 × n, already a multiple of 8. An
    // overflow needs a huge n, so front() exists whenever it is reached.
    if (mulOverflows(n, Format::entrySize, next) || addOverflows(next, Format::headerSize, next))
        throw BlobPackErrors::regionTooLarge(Components::BlobPack, items.front().name);
    for (const auto& item : items) {
        const uint64_t elementSize = item.layout.byteCount();  // panics for an unknown data type
        if (item.layout.components() == 0) throw BlobLayoutErrors::componentRange(Components::BlobPack);
        uint64_t byteCount, end;
        // The end is raised by 7 here and cut down to a multiple of 8 below. One region of five
        // float-3 elements starts at 80 and takes 60 bytes: 140 + 7 = 147 is cut to 144, the next
        // offset and, after the last region, the blob size.
        if (mulOverflows(item.count, elementSize, byteCount) || addOverflows(next, byteCount, end) ||
            addOverflows(end, Format::regionAlignment - 1, end))
            throw BlobPackErrors::regionTooLarge(Components::BlobPack, item.name);
        entries.push_back(Entry{item.name, item.layout, item.count, next, byteCount});
        next = end & ~(Format::regionAlignment - 1);
    }

    auto blob = ValueBlob::make(next);
    uint8_t* bytes = blob->writableData();
    std::memcpy(bytes, Format::magic, sizeof Format::magic);
    Endian::storeLittle(bytes + Format::entryCountOffset, n);
    Regions regions;
    regions.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
        // The entry is written before regionOf() takes its name away; in the other order the table
        // would lose the names.
        writeEntry(bytes + Format::headerSize + i * Format::entrySize, entries[i]);
        regions.push_back(regionOf(entries[i], blob));
    }
    return std::make_shared<BlobPack>(Private{}, std::move(blob), std::move(regions));
}

std::shared_ptr<BlobPack> BlobPack::fromBlob(std::shared_ptr<ValueBlob> blob) {
    namespace Reasons = BlobPackErrors::Reasons;
    const Blob& bytes = blob->value();
    const uint64_t size = bytes.size();
    // Sizes are tested in steps, so that no read passes the end: 4 bytes for the magic, 16 for the
    // header, then the table. A blob of 4 to 15 bytes without the magic is thus reported as
    // lacking it, not as too short.
    if (size < sizeof Format::magic) throw BlobPackErrors::notABlobPack(Components::BlobPack, Reasons::blobTooSmall);
    if (std::memcmp(bytes.data(), Format::magic, sizeof Format::magic) != 0)
        throw BlobPackErrors::notABlobPack(Components::BlobPack, Reasons::magicNotFound);
    if (size < Format::headerSize)
        throw BlobPackErrors::notABlobPack(Components::BlobPack, Reasons::tooSmallForEntries);
    const uint64_t n = Endian::loadLittle<uint64_t>(bytes.data() + Format::entryCountOffset);
    // Compared by division: 16 + 64 × n may not fit in 64 bits.
    if (n > (size - Format::headerSize) / Format::entrySize)
        throw BlobPackErrors::notABlobPack(Components::BlobPack, Reasons::tooSmallForEntries);

    std::vector<Entry> entries;
    entries.reserve(n);
    // Only noted in the loop and thrown after it, so a malformed entry is reported in preference
    // to a region beyond the blob, even when it comes later in the table.
    bool beyondBlob = false;
    for (uint64_t i = 0; i < n; ++i) {
        entries.push_back(readEntry(bytes.data() + Format::headerSize + i * Format::entrySize));
        const Entry& entry = entries.back();
        const std::string fault = entryFault(i, entry);
        if (!fault.empty()) throw BlobPackErrors::notABlobPack(Components::BlobPack, fault);
        uint64_t end;
        // An end equal to the blob size is accepted, which lets an empty region sit at the very
        // end.
        if (addOverflows(entry.offset, entry.byteCount, end) || end > size) beyondBlob = true;
    }
    if (beyondBlob) throw BlobPackErrors::notABlobPack(Components::BlobPack, Reasons::tooSmallForOffset);

    Regions regions;
    regions.reserve(n);
    for (Entry& entry : entries) regions.push_back(regionOf(entry, blob));
    return std::make_shared<BlobPack>(Private{}, std::move(blob), std::move(regions));
}

// The reference points into the pack's own list, so it is valid only while the pack lives; query()
// returns a shared pointer of its own.
const std::shared_ptr<BlobPackRegion>& BlobPack::check(const std::string& name) const {
    if (const auto found = firstByName_.find(name); found != firstByName_.end()) return regions_[found->second];
    throw BlobPackErrors::noSuchRegion(Components::BlobPack, name);
}

std::shared_ptr<BlobPackRegion> BlobPack::query(const std::string& name) const {
    if (const auto found = firstByName_.find(name); found != firstByName_.end()) return regions_[found->second];
    return nullptr;
}

}  // namespace Oktra
