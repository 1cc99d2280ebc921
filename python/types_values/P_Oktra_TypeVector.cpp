#include "P_Oktra_TypeVector.h"

#include "Oktra_TypeVector.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeVector>;

auto methods = Common::methods(Common::elementTypeMethod(),
                               Common::castMethod("cast(type)\n--\n\nReturn a type vector<element_type> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeVector::spec = {
    "pyoktra.TypeVector",
    "TypeVector(element_type)\n--\n\nA class used to represent a vector<element_type> type.",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_TypeVector::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType(args, kwargs);
}

}  // namespace Oktra::Python
