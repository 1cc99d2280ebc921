/*
 * Builds the Python class of vec types out of the shared TypeMethodsOf pieces and adds a size
 * accessor. The constructor checks the numeric element type, then the size, and only then makes
 * the runtime type.
 */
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

const auto methods = methodTable(
    Common::methods(), Common::elementTypeMethod(), method<size, "size($self)\n--\n\nReturn the number of elements.">(),
    Common::elementsTypeMethod(), Common::castMethod<"cast(type)\n--\n\nReturn a vec<N, size> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "TypeVec(element_type, size)\n--\n\nA class used to represent a vec<element_type, size> type.";

}  // namespace

const ClassSpec P_Oktra_TypeVec::spec = {
    "pyoktra.TypeVec",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// The element and the size are checked here, with plain Python exceptions, before the runtime
// is asked.
PyObject* P_Oktra_TypeVec::construct(PyObject* args, PyObject* kwargs) {
    // The return type is written out because nullptr and the PyObject* of wrap would not deduce to
    // one type.
    return parseConstructorArguments<classDoc, PyObject*, int>(
        args, kwargs, [](PyObject* elementObject, int size) -> PyObject* {
            std::shared_ptr<const Type> element =
                TypeMethods::numericElementType(elementObject, "expected a numeric type for element_type, not %U");
            if (size < 1) {
                PyErr_SetString(PyExc_ValueError, "the size must be greater than 1");
                return nullptr;
            }
            // The size is at least 1 here, so the cast keeps its value; an unchecked -1 would turn
            // into 18446744073709551615.
            return wrap(TypeVec::make(std::move(element), static_cast<uint64_t>(size)));
        });
}

bool registerTypeVec(PyObject* module) {
    return P_Oktra_TypeVec::registerType(module);
}

}  // namespace Oktra::Python
