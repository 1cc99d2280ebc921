// Fuzz target: a blob pack read from untrusted bytes. A pack that reads must let every item of
// every region be read and written back in place, through its array and its view, without
// touching a byte outside the blob; writing back what was read leaves the bytes unchanged.

#include <cstdlib>

#include "Oktra_BlobArray.h"
#include "Oktra_BlobPack.h"
#include "Oktra_BlobPackRegion.h"
#include "Oktra_BlobView.h"
#include "Oktra_Error.h"
#include "Oktra_ValueBlob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const Oktra::Blob input(bytes, bytes + size);
    try {
        const auto blob = Oktra::ValueBlob::make(Oktra::Blob(input));
        const auto pack = Oktra::BlobPack::fromBlob(blob);
        for (const auto& region : pack->regions()) {
            if (pack->query(region->name()) == nullptr) std::abort();
            const auto array = Oktra::BlobArray::make(*region);
            if (array->dataCount() != region->dataCount()) std::abort();
            for (uint64_t i = 0; i < array->dataCount(); ++i) array->set(i, array->at(i));
            // The region's bytes seen as a blob of their own, element by element.
            const auto* start = blob->value().data() + region->offset();
            const auto view = Oktra::BlobView::make(
                region->layout(), Oktra::ValueBlob::make(Oktra::Blob(start, start + region->byteCount())));
            if (view->count() != region->count()) std::abort();
            for (uint64_t i = 0; i < view->count(); ++i) view->at(i);
            region->copy(view->blob()->value().data(), region->byteCount());
        }
        if (blob->value() != input) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
    return 0;
}
