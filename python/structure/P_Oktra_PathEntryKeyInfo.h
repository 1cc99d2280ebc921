#pragma once
// pyoktra.PathEntryKeyInfo: the parts of an entry-key path (PathConst.entry_key_info), a copy of
// the record, sharing its paths and key.

#include "P_Oktra_Object.h"

namespace Oktra {
struct PathEntryKeyInfo;
}

namespace Oktra::Python {

struct P_Oktra_PathEntryKeyInfo : RecordClass<P_Oktra_PathEntryKeyInfo, PathEntryKeyInfo> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
