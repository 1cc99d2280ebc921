#include "P_Oktra_TypeMat.h"

#include "Oktra_TypeMat.h"
#include "Oktra_TypeVector.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeMat>;

const TypeMat& mat(PyObject* self) {
    return P_Oktra_TypeMat::get(self);
}

PyObject* elementType(PyObject* self) {
    return wrapType(mat(self).elementType());
}
PyObject* columns(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(mat(self).columns());
}
PyObject* rows(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(mat(self).rows());
}
PyObject* elementsType(PyObject* self) {
    return wrapType(mat(self).elementsType());
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::runtimeIdMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    method<elementType>("element_type", TypeMethods::elementTypeDoc),
    method<columns>("columns", "columns($self)\n--\n\nReturn the number of columns."),
    method<rows>("rows", "rows($self)\n--\n\nReturn the number of rows."),
    method<elementsType>("elements_type", TypeMethods::elementsTypeDoc),
    staticMethod<castType<P_Oktra_TypeMat, TypeMat>>(
        "cast", "cast(type)\n--\n\nReturn the type mat<N, columns, rows> or raise."),
    methodsEnd,
};

const PyType_Slot slots[] = {Common::reprSlot(), Common::richCompareSlot(), {0, nullptr}};

}  // namespace

// The signature names the keyword the constructor parses, element_type.
const ClassSpec P_Oktra_TypeMat::spec = {
    "pyoktra.TypeMat",
    "TypeMat(element_type, columns, rows)\n--\n\nA class used to represent a mat<numeric_type, columns, rows> type.",
    methods,
    slots,
};

// Columns and rows are taken modulo 2^64, unchecked: a mat type of zero columns is a type.
PyObject* P_Oktra_TypeMat::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"element_type", "columns", "rows", nullptr};
    PyObject* elementObject = nullptr;
    unsigned long long columns = 0;
    unsigned long long rows = 0;
    if (!parseArguments(args, kwargs, "OKK", keywords, &elementObject, &columns, &rows)) return nullptr;
    std::shared_ptr<const Type> element = typeFromObjectChecked(elementObject);
    if (!isNumericTypeCode(element->typeCode())) {
        PyObject* text = P_OktraEncoder::encodeString(element->representation());
        if (text == nullptr) return nullptr;
        PyErr_Format(PyExc_TypeError, "expected numeric element_type, not %U", text);
        Py_DECREF(text);
        return nullptr;
    }
    return wrap(TypeMat::make(std::move(element), columns, rows));
}

std::shared_ptr<const Type> P_Oktra_TypeMat::runtimeType(PyObject* self) {
    return shared(self);
}

}  // namespace Oktra::Python
