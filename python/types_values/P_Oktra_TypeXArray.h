#pragma once
// pyoktra.TypeXArray: the type xarray<element>, held as a shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeXArray;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeXArray : SharedClass<P_Oktra_TypeXArray, const TypeXArray> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
