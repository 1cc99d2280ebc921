#pragma once
// pyoktra.Commit: a loaded commit, its header and, for a mutations commit, its decoded program;
// shared with whoever loaded it and never changed.

#include "P_Oktra_Object.h"

namespace Oktra {
class Commit;
}

namespace Oktra::Python {

struct P_Oktra_Commit : SharedClass<P_Oktra_Commit, const Commit> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
