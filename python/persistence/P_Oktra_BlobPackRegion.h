#pragma once
// pyoktra.BlobPackRegion: one region of a pack, its scalars writable in place by the sequence
// and the buffer protocols. Holds the runtime region and the scalar array over it, both
// sharing the pack's blob. Not instantiable.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class BlobArray;
class BlobPackRegion;
}  // namespace Oktra

namespace Oktra::Python {

struct BlobPackRegionPayload {
    struct State {
        std::shared_ptr<BlobPackRegion> region;
        std::shared_ptr<BlobArray> array;
    };
    State* state = nullptr;
    void release() noexcept;
};

struct P_Oktra_BlobPackRegion : PythonClass<P_Oktra_BlobPackRegion, BlobPackRegionPayload> {
    static const ClassSpec spec;

    // A new wrapper of `region`; null with a Python error set (the region's array refuses a
    // region that does not lie in its blob).
    static PyObject* wrap(std::shared_ptr<BlobPackRegion> region) noexcept;

    static const BlobPackRegion& region(PyObject* self) noexcept { return *payload(self).state->region; }
    static const BlobArray& array(PyObject* self) noexcept { return *payload(self).state->array; }
};

}  // namespace Oktra::Python
