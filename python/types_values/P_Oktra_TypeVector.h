#pragma once
// pyoktra.TypeVector: the type vector<element>, held as a shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeVector;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeVector : SharedClass<P_Oktra_TypeVector, const TypeVector> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
