#pragma once
// pyoktra.TypeOptional: the type optional<element>, held as a shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeOptional;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeOptional : SharedClass<P_Oktra_TypeOptional, const TypeOptional> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
