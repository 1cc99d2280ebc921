#include "P_Oktra_TypeVec.h"

#include "Oktra_TypeVec.h"
#include "Oktra_TypeVector.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeVec>;

const TypeVec& vec(PyObject* self) {
    return P_Oktra_TypeVec::get(self);
}

PyObject* elementType(PyObject* self) {
    return wrapType(vec(self).elementType());
}
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(vec(self).size());
}
PyObject* elementsType(PyObject* self) {
    return wrapType(vec(self).elementsType());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<elementType>("element_type", TypeMethods::elementTypeDoc),
    method<size>("size", "size($self)\n--\n\nReturn the number of elements."),
    method<elementsType>("elements_type", TypeMethods::elementsTypeDoc),
    staticMethod<castType<P_Oktra_TypeVec, TypeVec>>("cast", "cast(type)\n--\n\nReturn a vec<N, size> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

const ClassSpec P_Oktra_TypeVec::spec = {
    "pyoktra.TypeVec",
    "TypeVec(element_type, size)\n--\n\nA class used to represent a vec<element_type, size> type.",
    methods,
    slots,
};

// The element and the size are checked here, with plain Python exceptions, before the runtime
// is asked.
PyObject* P_Oktra_TypeVec::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"element_type", "size", nullptr};
    PyObject* elementObject = nullptr;
    int size = 0;
    if (!parseArguments(args, kwargs, "Oi", keywords, &elementObject, &size)) return nullptr;
    std::shared_ptr<const Type> element = typeFromObjectChecked(elementObject);
    if (!isNumericTypeCode(element->typeCode())) {
        PyObject* text = P_OktraEncoder::encodeString(element->representation());
        if (text == nullptr) return nullptr;
        PyErr_Format(PyExc_TypeError, "expected a numeric type for element_type, not %U", text);
        Py_DECREF(text);
        return nullptr;
    }
    if (size < 1) {
        PyErr_SetString(PyExc_ValueError, "the size must be greater than 1");
        return nullptr;
    }
    return wrap(TypeVec::make(std::move(element), static_cast<uint64_t>(size)));
}

std::shared_ptr<const Type> P_Oktra_TypeVec::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
