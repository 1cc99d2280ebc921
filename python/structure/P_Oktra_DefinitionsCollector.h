#pragma once
// pyoktra.DefinitionsCollector: the types, structure descriptors, prototypes and attachments collected over a registry
// (DefinitionsConst.collector()).

#include "P_Oktra_Object.h"

namespace Oktra {
class DefinitionsCollector;
}

namespace Oktra::Python {

struct P_Oktra_DefinitionsCollector : SharedClass<P_Oktra_DefinitionsCollector, DefinitionsCollector> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
