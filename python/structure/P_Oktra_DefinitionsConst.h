#pragma once
// pyoktra.DefinitionsConst: the read-only view of a registry, sharing it with the
// pyoktra.Definitions it came from; every query, digest and comparison, and inject/discard of
// the named constants in __main__. P_Oktra_DefinitionsConst::wrap / ::shared are the helpers
// other classes use to hand a registry out or take one as argument.

#include <memory>
#include <string>

#include "P_Oktra_Object.h"

namespace Oktra {
class Definitions;
}

namespace Oktra::Python {

struct P_Oktra_DefinitionsConst : SharedClass<P_Oktra_DefinitionsConst, Definitions> {
    static const ClassSpec spec;
};

// The constant that inject binds to a structure field's name: the path of that one field.
// Set by the path classes when they register; until then the field object stands in.
using FieldPathMaker = PyObject* (*)(const std::string& fieldName);
void setFieldPathMaker(FieldPathMaker maker);

}  // namespace Oktra::Python
