#include "P_Oktra_TypeVec.h"

#include "Oktra_TypeVec.h"
#include "Oktra_TypeVector.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeVec>;

PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_TypeVec::get(self).size());
}

auto methods = Common::methods(
    Common::elementTypeMethod(), method<size>("size", "size($self)\n--\n\nReturn the number of elements."),
    Common::elementsTypeMethod(), Common::castMethod("cast(type)\n--\n\nReturn a vec<N, size> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeVec::spec = {
    "pyoktra.TypeVec",
    "TypeVec(element_type, size)\n--\n\nA class used to represent a vec<element_type, size> type.",
    methods.data(),
    Common::slots,
};

// The element and the size are checked here, with plain Python exceptions, before the runtime
// is asked.
PyObject* P_Oktra_TypeVec::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"element_type", "size", nullptr};
    PyObject* elementObject = nullptr;
    int size = 0;
    if (!parseArguments(args, kwargs, "Oi", keywords, &elementObject, &size)) return nullptr;
    std::shared_ptr<const Type> element =
        TypeMethods::numericElementType(elementObject, "expected a numeric type for element_type, not %U");
    if (size < 1) {
        PyErr_SetString(PyExc_ValueError, "the size must be greater than 1");
        return nullptr;
    }
    return wrap(TypeVec::make(std::move(element), static_cast<uint64_t>(size)));
}

}  // namespace Oktra::Python
