#pragma once
// pyoktra.DefinitionsExtendInfo: what Definitions.extend added, a record owned by the object.

#include "Oktra_Definitions.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_DefinitionsExtendInfo : RecordClass<P_Oktra_DefinitionsExtendInfo, Definitions::ExtendInfo> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
