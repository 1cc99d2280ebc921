#include "P_Oktra_TypeXArray.h"

#include "Oktra_TypeVector.h"
#include "Oktra_TypeXArray.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeXArray>;

auto methods = Common::methods(Common::elementTypeMethod("element_type($self)\n--\n\nReturn the type."),
                               Common::elementsTypeMethod(),
                               Common::castMethod("cast(type)\n--\n\nReturn a type xarray<element_type> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeXArray::spec = {
    "pyoktra.TypeXArray",
    "TypeXArray(element_type)\n--\n\nA class used to represent a xarray<element_type> type.",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_TypeXArray::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType(args, kwargs);
}

}  // namespace Oktra::Python
