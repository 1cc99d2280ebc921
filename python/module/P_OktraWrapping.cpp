/*
 * Converts between runtime types and values and the Python objects that stand for them, through
 * one table for types and one for values, both indexed by type code. Registration fills the rows.
 * Going out to Python, an object's type code picks the row whose `wrap` makes the Python object;
 * coming back, the Python object's class is searched for and the row's `held` gives the runtime
 * object. Classes must be enlisted before they are converted: an empty row means RuntimeError on
 * the way out and no match on the way in.
 */
#include "P_OktraWrapping.h"

#include <array>
#include <string>

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {

namespace {

// Filled by the classes as they register; an empty row is a kind whose class the module does
// not have.
std::array<TypeClassRow, typeCodeCount> typeClasses{};
std::array<ValueClassRow, typeCodeCount> valueClasses{};

template <class Row>
bool enlist(std::array<Row, typeCodeCount>& table, TypeCode code, const Row& row, const char* what) {
    // A non-null `pythonClass` marks a row as taken, so a row is never replaced once filled.
    if (code >= table.size() || table[code].pythonClass != nullptr) {
        PyErr_Format(PyExc_SystemError, "pyoktra: a second %s class for the type code %d", what, int(code));
        return false;
    }
    table[code] = row;
    return true;
}

bool isOfClass(PyObject* object, PyTypeObject* pythonClass) {
    // Only the exact class matches, not a subclass. The null test keeps empty rows from matching.
    return pythonClass != nullptr && Py_IS_TYPE(object, pythonClass);
}

// RuntimeError with a runtime text (which may hold any bytes) filled in.
void raiseRuntimeError(const char* format, const std::string& text) {
    PyObject* filled = newReadableText(text);
    if (filled == nullptr) return;
    PyErr_Format(PyExc_RuntimeError, format, filled);
    Py_DECREF(filled);
}

}  // namespace

bool enlistTypeClass(TypeCode code, const TypeClassRow& row) {
    return enlist(typeClasses, code, row, "type");
}
bool enlistValueClass(TypeCode code, const ValueClassRow& row) {
    return enlist(valueClasses, code, row, "value");
}

// `type` must not be null, since its code is read at once; `wrapTypeOrNone` is the entry for a
// pointer that may be null.
PyObject* wrapType(const std::shared_ptr<const Type>& type) {
    const TypeCode code = type->typeCode();
    if (code < typeClasses.size() && typeClasses[code].wrap != nullptr) return typeClasses[code].wrap(type);
    raiseRuntimeError("unhandled Type '%U'", type->representation());
    return nullptr;
}

PyObject* wrapTypeOrNone(const std::shared_ptr<const Type>& type) {
    if (type == nullptr) Py_RETURN_NONE;
    return wrapType(type);
}

PyObject* wrapValue(const std::shared_ptr<Value>& value) {
    // The copy leaves the caller's pointer intact, while the other overload moves from its
    // argument.
    return wrapValue(std::shared_ptr<Value>(value));
}

PyObject* wrapValue(std::shared_ptr<Value>&& value) {
    const TypeCode code = value->typeCode();
    // A Void value is not wrapped itself: the object is made around `ValueVoid::instance()`.
    if (code == TypeCode::Void && valueClasses[code].wrap != nullptr)
        return valueClasses[code].wrap(std::shared_ptr<Value>(ValueVoid::instance()));
    // The move happens only on the returning path, so `value` is still whole for the error text
    // below.
    if (code < valueClasses.size() && valueClasses[code].wrap != nullptr)
        return valueClasses[code].wrap(std::move(value));
    raiseRuntimeError("unhandled Value '%U'", value->type()->representation());
    return nullptr;
}

namespace {

// The row of the object's class, the one found last tried first: a program converts objects of
// a few classes over and over, and the whole table is long. The hint is only a place to start
// (every caller holds the interpreter lock; a stale hint costs a miss, never a wrong row).
template <class Row>
const Row* rowOf(const std::array<Row, typeCodeCount>& table, size_t& hint, PyObject* object) {
    if (isOfClass(object, table[hint].pythonClass)) return &table[hint];
    for (size_t i = 0; i < table.size(); ++i)
        if (isOfClass(object, table[i].pythonClass)) {
            // With the hint at 0 and the class in row 5, the first call searches up to 5 and
            // stores it; the next object of that class matches at once.
            hint = i;
            return &table[i];
        }
    return nullptr;
}

size_t typeHint = 0;
size_t valueHint = 0;

}  // namespace

std::shared_ptr<const Type> typeFromObject(PyObject* object) {
    const TypeClassRow* row = rowOf(typeClasses, typeHint, object);
    // Null here means no match and sets no Python error, so callers can try something else; the
    // checked variants raise.
    return row != nullptr ? row->held(object) : nullptr;
}

std::shared_ptr<Value> valueFromObject(PyObject* object) {
    const ValueClassRow* row = rowOf(valueClasses, valueHint, object);
    return row != nullptr ? row->held(object) : nullptr;
}

std::shared_ptr<const Type> typeFromObjectChecked(PyObject* object) {
    std::shared_ptr<const Type> type = typeFromObject(object);
    if (type != nullptr) return type;
    PyErr_Format(PyExc_RuntimeError, "the type must be a Oktra type, not %s", Py_TYPE(object)->tp_name);
    throwPythonError();
}

std::shared_ptr<Value> valueFromObjectChecked(PyObject* object) {
    std::shared_ptr<Value> value = valueFromObject(object);
    if (value != nullptr) return value;
    PyErr_Format(PyExc_RuntimeError, "type must be a Oktra value, not %s", Py_TYPE(object)->tp_name);
    throwPythonError();
}

// Tests the one row of `code` without a search and leaves `valueHint` alone.
std::shared_ptr<Value> valueOfClass(PyObject* object, TypeCode code) {
    if (code >= valueClasses.size()) return nullptr;
    const ValueClassRow& row = valueClasses[code];
    return isOfClass(object, row.pythonClass) ? row.held(object) : nullptr;
}

// The results are string literals, so a buffer may keep the pointer without freeing it. The 64-bit
// integers use "Q" and "q" because the native size of "L" and "l" differs between platforms.
const char* bufferFormatOf(int32_t dataType) {
    switch (dataType) {
        case BlobLayout::UChar:
            return "B";
        case BlobLayout::UShort:
            return "H";
        case BlobLayout::UInt:
            return "I";
        case BlobLayout::ULong:
            return "Q";
        case BlobLayout::Char:
            return "b";
        case BlobLayout::Short:
            return "h";
        case BlobLayout::Int:
            return "i";
        case BlobLayout::Long:
            return "q";
        case BlobLayout::Half:
            return "H";
        case BlobLayout::Float:
            return "f";
        case BlobLayout::Double:
            return "d";
        default:
            return "b";
    }
}

}  // namespace Oktra::Python
