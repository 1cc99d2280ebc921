#pragma once
// pyoktra.TypeVariant: the type variant<T0, ...>: a choice among 1 to 256 member types, held as a shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeVariant;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeVariant : SharedClass<P_Oktra_TypeVariant, const TypeVariant> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
