#pragma once
// pyoktra.TypeName: the qualified name of a type (a namespace and a name), held as a copy.
// Only the runtime hands them out; the class has no constructor.

#include "Oktra_TypeName.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

struct P_Oktra_TypeName : RecordClass<P_Oktra_TypeName, TypeName> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
