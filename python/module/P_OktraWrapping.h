#pragma once
// The dispatch between runtime types and values and their Python classes, in both directions.
//
// wrapType and wrapValue make a new wrapper of the class of the object's own kind, sharing it;
// typeFromObject and valueFromObject give the runtime object held by a wrapper of any type or
// value class, and nothing for every other object. A primitive type class holds nothing: it
// gives the process-wide instance of its type.
//
// The checked forms set RuntimeError and throw PythonErrorSet, so that a method body can use
// their result without testing it.
//
// The tables behind them are filled by the classes as they register: a type class declares
// `static constexpr TypeCode code` and derives from a family base that enlists it
// (SharedTypeClass, the primitive template), a value class the same through SharedValueClass.
// No class is named here.

#include <Python.h>

#include <cstdint>
#include <memory>

#include "Oktra_TypeCodes.h"
#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class Value;
}  // namespace Oktra

namespace Oktra::Python {

// How the dispatch reaches the Python class of one kind.
struct TypeClassRow {
    PyTypeObject* pythonClass = nullptr;
    std::shared_ptr<const Type> (*held)(PyObject* object) = nullptr;
    PyObject* (*wrap)(const std::shared_ptr<const Type>& type) = nullptr;
};
struct ValueClassRow {
    PyTypeObject* pythonClass = nullptr;
    std::shared_ptr<Value> (*held)(PyObject* object) = nullptr;
    PyObject* (*wrap)(std::shared_ptr<Value>&& value) = nullptr;
};

// Enter a registered class as the class of kind `code`. A code given twice is a fault of the
// registration list: SystemError, and the import fails.
bool enlistTypeClass(TypeCode code, const TypeClassRow& row);
bool enlistValueClass(TypeCode code, const ValueClassRow& row);

// The row of a class holding a runtime type of its kind (`Self::Runtime`), or, without a
// Runtime, of a class whose objects stand for one process-wide type (`Self::runtimeType`).
template <class Self>
TypeClassRow typeClassRow() {
    TypeClassRow row;
    row.pythonClass = Self::type();
    row.held = [](PyObject* object) -> std::shared_ptr<const Type> { return Self::runtimeType(object); };
    if constexpr (requires { typename Self::Runtime; }) {
        row.wrap = [](const std::shared_ptr<const Type>& type) {
            return Self::wrap(std::static_pointer_cast<typename Self::Runtime>(type));
        };
    } else {
        row.wrap = [](const std::shared_ptr<const Type>&) { return Self::wrap(); };
    }
    return row;
}

template <class Self>
ValueClassRow valueClassRow() {
    ValueClassRow row;
    row.pythonClass = Self::type();
    row.held = [](PyObject* object) -> std::shared_ptr<Value> { return Self::shared(object); };
    row.wrap = [](std::shared_ptr<Value>&& value) {
        return Self::wrap(std::static_pointer_cast<typename Self::Runtime>(std::move(value)));
    };
    return row;
}

// A new wrapper; null with RuntimeError "unhandled Type '...'" for a kind whose class the
// module does not have.
PyObject* wrapType(const std::shared_ptr<const Type>& type);
// The same, or None for no type (a lookup that found nothing).
PyObject* wrapTypeOrNone(const std::shared_ptr<const Type>& type);
// A new wrapper sharing the value; a void value becomes the process-wide void value.
PyObject* wrapValue(const std::shared_ptr<Value>& value);
// The same for a value made for the call: handed over to the wrapper, not shared once more.
PyObject* wrapValue(std::shared_ptr<Value>&& value);

std::shared_ptr<const Type> typeFromObject(PyObject* object);
std::shared_ptr<Value> valueFromObject(PyObject* object);

// RuntimeError "the type must be a Oktra type, not %s" / "type must be a Oktra value, not %s".
std::shared_ptr<const Type> typeFromObjectChecked(PyObject* object);
std::shared_ptr<Value> valueFromObjectChecked(PyObject* object);

// The value held by `object` when it is a wrapper of the value class of `code`, else nothing.
std::shared_ptr<Value> valueOfClass(PyObject* object, TypeCode code);

// The base of a value class: its objects share a runtime value of kind `T`, and the class
// enters itself as the class of `Self::code`.
template <class Self, class T, class Payload = SharedPayload<T>>
struct SharedValueClass : SharedClass<Self, T, Payload> {
    static bool enlist() { return enlistValueClass(Self::code, valueClassRow<Self>()); }
};

// The buffer-protocol format of the data of a blob layout's data type: the struct letter of its
// width and signedness ("f", "d" for the floats; "H" for half floats, read as their 16-bit
// patterns); "b" for a data type outside the table.
const char* bufferFormatOf(int32_t dataType);

}  // namespace Oktra::Python
