#pragma once
// pyoktra.TypeSet: the type set<element>, held as a shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeSet;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeSet : SharedClass<P_Oktra_TypeSet, const TypeSet> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
