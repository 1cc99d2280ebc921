#pragma once
// pyoktra.PathComponent: one step of a path, read-only, sharing the path's component object.

#include "P_Oktra_Object.h"

namespace Oktra {
class PathComponent;
}

namespace Oktra::Python {

struct P_Oktra_PathComponent : SharedClass<P_Oktra_PathComponent, const PathComponent> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
