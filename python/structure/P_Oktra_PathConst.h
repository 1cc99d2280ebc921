#pragma once
// pyoktra.PathConst: the read-only view of a path: queries, walks over values and types, set,
// at and patch, and the stored form. Other classes take paths as PathConst and hand them out
// through P_Oktra_PathConst::wrap. A path of an opcode is const in the runtime; the view never
// changes it, so it shares that path too.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Path;
}

namespace Oktra::Python {

struct P_Oktra_PathConst : SharedClass<P_Oktra_PathConst, Path> {
    static const ClassSpec spec;

    using SharedClass::wrap;
    static PyObject* wrap(const std::shared_ptr<const Path>& path) noexcept {
        return wrap(std::const_pointer_cast<Path>(path));
    }
};

}  // namespace Oktra::Python
