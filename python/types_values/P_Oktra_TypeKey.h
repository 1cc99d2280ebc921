#pragma once
// pyoktra.TypeKey: the type key<element>: the key to an instance of a concept, a club member or any concept, held as a
// shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeKey;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeKey : SharedClass<P_Oktra_TypeKey, const TypeKey> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
