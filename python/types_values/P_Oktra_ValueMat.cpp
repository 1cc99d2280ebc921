/*
 * Gives Python a grid of numbers that is read and written in place through methods and through
 * m[key]. Each call unwraps the runtime mat from the Python object, takes the shape and element
 * type from the mat's type where it needs them, and hands results back as Python objects. A tuple
 * key picks one element and a single index a whole column, for reading and for assignment alike.
 * The method and slot tables join these functions to the shared ones, and the class spec points at
 * both tables.
 */
#include "P_Oktra_ValueMat.h"

#include "Oktra_Type.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueMat.h"
#include "Oktra_ValueVector.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_TypeMat.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueTyped.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueMat>;

constexpr const char* keyShape = "the key must be (column, row)";

PyObject* typeMat(PyObject* self) {
    return P_Oktra_TypeMat::wrap(P_Oktra_ValueMat::get(self).typeMat());
}

// The dimensions are read from the mat's type, not from the value, so they are the same for two
// mats of one type.
PyObject* columns(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_ValueMat::get(self).typeMat()->columns());
}

PyObject* rows(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_ValueMat::get(self).typeMat()->rows());
}

PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_ValueMat::get(self).size());
}

// "K" takes the indexes unchecked: a negative int wraps around and fails the bound test.
PyObject* set(PyObject* self, unsigned long long column, unsigned long long row, PyObject* object) {
    ValueMat& mat = P_Oktra_ValueMat::get(self);
    // The object is converted to the element type before set runs, so one that does not convert
    // leaves the mat unchanged. An index of -1 arrives here as 18446744073709551615.
    mat.set(column, row, checkValue(object, mat.typeMat()->elementType()));
    Py_RETURN_NONE;
}

PyObject* at(PyObject* self, unsigned long long column, unsigned long long row, bool encoded) {
    return encodeOrWrap(P_Oktra_ValueMat::get(self).at(column, row), encoded != 0);
}

PyObject* toTuple(PyObject* self) {
    return P_OktraEncoder::encodeTupleMat(P_Oktra_ValueMat::get(self));
}

// The element count, although a single index selects a column.
Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(P_Oktra_ValueMat::get(self).size());
}

// (column, row) of a tuple key of two items; `shapeError` for any other tuple.
std::pair<uint64_t, uint64_t> columnAndRow(PyObject* key, PyObject* shapeError) {
    // The tuple macros do no type check, so callers must have passed PyTuple_Check first. A read
    // reports a wrong length as ValueError, an assignment as TypeError.
    if (PyTuple_GET_SIZE(key) != 2) {
        PyErr_SetString(shapeError, keyShape);
        throwPythonError();
    }
    // Braces evaluate left to right, so the column is converted before the row.
    return {checkUInt64(PyTuple_GET_ITEM(key, 0)), checkUInt64(PyTuple_GET_ITEM(key, 1))};
}

PyObject* subscript(PyObject* self, PyObject* key) {
    const ValueMat& mat = P_Oktra_ValueMat::get(self);
    if (PyTuple_Check(key)) {
        auto [column, row] = columnAndRow(key, PyExc_ValueError);
        return encodeValue(mat.at(column, row));
    }
    const uint64_t column = checkUInt64(key);
    // With 3 columns, index 2 is the last one accepted and 3 raises IndexError. The (column, row)
    // path above makes no bound test of its own and relies on mat.at.
    if (column >= mat.typeMat()->columns()) {
        PyErr_SetString(PyExc_IndexError, "Mat column out of range");
        return nullptr;
    }
    return P_OktraEncoder::encodeTupleMatColumn(mat, column);
}

// m[c, r] = number, or m[c] = a sequence of exactly `rows` numbers.
int assign(PyObject* self, PyObject* key, PyObject* object) {
    ValueMat& mat = P_Oktra_ValueMat::get(self);
    const auto& elementType = mat.typeMat()->elementType();
    if (PyTuple_Check(key)) {
        auto [column, row] = columnAndRow(key, PyExc_TypeError);
        mat.set(column, row, checkValue(object, elementType));
        return 0;
    }
    const uint64_t column = checkUInt64(key);
    // The whole sequence is converted and its length compared before the first write, so a bad
    // item or a wrong length leaves the mat untouched. With 2 rows, three numbers give "expected 2
    // elements, got 3".
    auto vector = ValueVector::cast(checkValue(object, TypeVector::make(elementType)));
    const uint64_t rows = mat.typeMat()->rows();
    if (vector->size() != rows) {
        PyErr_Format(PyExc_TypeError, "expected %llu elements, got %llu", static_cast<unsigned long long>(rows),
                     static_cast<unsigned long long>(vector->size()));
        return -1;
    }
    // A column outside the grid fails on the first row, before anything changed.
    for (uint64_t row = 0; row < rows; ++row) mat.set(column, row, vector->at(row));
    return 0;
}

int refuseDeletion(PyObject*, PyObject*) {
    PyErr_SetString(PyExc_TypeError, "object doesn't support item deletion");
    return -1;
}

const auto methods =
    methodTable(Common::methods<"cast(value)\n--\n\nReturn a mat or raise.">(),
                method<typeMat, "type_mat($self)\n--\n\nReturn the type mat<element_type, size>.">(),
                method<columns, "columns($self)\n--\n\nReturn the number of columns.">(),
                method<rows, "rows($self)\n--\n\nReturn the number of rows.">(),
                method<size, "size($self)\n--\n\nReturn the number of elements.">(),
                method<set, "set($self, column, row, value)\n--\n\nSet the value at column, row.">(),
                method<at, "at($self, column, row, *, encoded=True)\n--\n\nReturn the value at column and row.">(),
                method<toTuple, "to_tuple($self)\n--\n\nReturn a tuple.">());

// CPython uses one slot for both m[key] = value and del m[key], so the two handlers are passed
// together.
const auto slots = slotTable(Common::slots(), slot<Py_mp_length, length>(), slot<Py_mp_subscript, subscript>(),
                             assignSlot<Py_mp_ass_subscript, assign, refuseDeletion>());

}  // namespace

// This text is a template argument of constructTyped as well as the class documentation, so it
// must stay constexpr.
constexpr MethodText classDoc =
    "ValueMat(type_mat, initial_value=None)\n--\n\nValueMat(type_mat [, initial_value])\nA class used to represent a "
    "value of type mat<element_type, columns, "
    "rows>.\nSeamless with a Python seq[seq[int|float]].\nOr use Value.create(type_mat [, initial_value]).";

const ClassSpec P_Oktra_ValueMat::spec = {
    "pyoktra.ValueMat",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueMat::construct(PyObject* args, PyObject* kwargs) {
    return constructTyped<P_Oktra_ValueMat, P_Oktra_TypeMat, classDoc>(args, kwargs, &Value::create);
}

bool registerValueMat(PyObject* module) {
    return P_Oktra_ValueMat::registerType(module);
}

}  // namespace Oktra::Python
