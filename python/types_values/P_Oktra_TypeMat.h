#pragma once
// pyoktra.TypeMat: the type mat<element, columns, rows>: a matrix of numbers of one numeric type, held as a shared
// runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeMat;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeMat : SharedClass<P_Oktra_TypeMat, const TypeMat> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
