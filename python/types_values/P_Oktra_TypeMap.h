#pragma once
// pyoktra.TypeMap: the type map<key, element>, held as a shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeMap;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeMap : SharedClass<P_Oktra_TypeMap, const TypeMap> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
