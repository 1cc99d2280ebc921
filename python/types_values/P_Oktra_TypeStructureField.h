#pragma once
// pyoktra.TypeStructureField: one field of a structure or of its descriptor: name, type, optional default.

#include <memory>
#include <vector>

#include "P_Oktra_Object.h"

namespace Oktra {
class TypeStructureField;
}

namespace Oktra::Python {

struct P_Oktra_TypeStructureField : SharedClass<P_Oktra_TypeStructureField, const TypeStructureField> {
    static const ClassSpec spec;
};

// A new list of wrappers sharing the fields, in order.
PyObject* encodeStructureFields(const std::vector<std::shared_ptr<const TypeStructureField>>& fields);

}  // namespace Oktra::Python
