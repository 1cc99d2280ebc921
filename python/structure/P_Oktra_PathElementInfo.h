#pragma once
// pyoktra.PathElementInfo: the parts of an element path (PathConst.element_info), a copy of the
// record, sharing its paths.

#include "P_Oktra_Object.h"

namespace Oktra {
struct PathElementInfo;
}

namespace Oktra::Python {

struct P_Oktra_PathElementInfo : RecordClass<P_Oktra_PathElementInfo, PathElementInfo> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
