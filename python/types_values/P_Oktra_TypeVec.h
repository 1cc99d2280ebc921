#pragma once
// pyoktra.TypeVec: the type vec<element, size>: a fixed number of numbers of one numeric type, held as a shared runtime
// type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeVec;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeVec : SharedClass<P_Oktra_TypeVec, const TypeVec> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
