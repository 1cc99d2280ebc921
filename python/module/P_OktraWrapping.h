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

#include <Python.h>

#include <cstdint>
#include <memory>

#include "Oktra_TypeCodes.h"

namespace Oktra {
class Type;
class Value;
}  // namespace Oktra

namespace Oktra::Python {

// A new wrapper; null with RuntimeError "unhandled Type '...'" for a kind whose class the
// module does not have.
PyObject* wrapType(const std::shared_ptr<const Type>& type);
// A new wrapper sharing the value; a void value becomes the process-wide void value.
PyObject* wrapValue(const std::shared_ptr<Value>& value);

std::shared_ptr<const Type> typeFromObject(PyObject* object);
std::shared_ptr<Value> valueFromObject(PyObject* object);

// RuntimeError "the type must be a Oktra type, not %s" / "type must be a Oktra value, not %s".
std::shared_ptr<const Type> typeFromObjectChecked(PyObject* object);
std::shared_ptr<Value> valueFromObjectChecked(PyObject* object);

// The value held by `object` when it is a wrapper of the value class of `code`, else nothing.
std::shared_ptr<Value> valueOfClass(PyObject* object, TypeCode code);

// The buffer-protocol format of the data of a blob layout's data type: the struct letter of its
// width and signedness ("f", "d" for the floats; "H" for half floats, read as their 16-bit
// patterns); "b" for a data type outside the table.
const char* bufferFormatOf(int32_t dataType);

}  // namespace Oktra::Python
