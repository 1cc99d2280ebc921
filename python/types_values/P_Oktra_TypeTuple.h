#pragma once
// pyoktra.TypeTuple: the type tuple<T0, ...>: a fixed list of member types, held as a shared runtime type.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeTuple;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeTuple : SharedClass<P_Oktra_TypeTuple, const TypeTuple> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    static std::shared_ptr<const Type> runtimeType(PyObject* self);
};

}  // namespace Oktra::Python
