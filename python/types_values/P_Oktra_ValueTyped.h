#pragma once
// The constructor shared by the value classes whose type is given, Class(type_x,
// initial_value=None): the type's default value when the initial value is omitted or None, a
// copy of a wrapper of the same class and type, else the object decoded against the type under
// the path "P_Oktra_<Class>.tp_new".

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class Value;
}  // namespace Oktra

namespace Oktra::Python {

namespace ValueTyped {

struct Initial {
    std::shared_ptr<const Type> type;
    PyObject* object = nullptr;  // borrowed; null when omitted or None
};

// Parses "O!|O" with `typeKeyword` and "initial_value"; throws PythonErrorSet.
Initial parse(PyObject* args, PyObject* kwargs, const char* typeKeyword, PyTypeObject* typeClass,
              std::shared_ptr<const Type> (*runtimeType)(PyObject*));

// TypeError "expect type %s for initial_value, got %s" unless the types are equal; throws
// PythonErrorSet.
void checkSameType(const Type& expected, const Type& given);

// The decoded initial value (the decoder's errors pass through).
std::shared_ptr<Value> decode(const ClassSpec& spec, PyObject* object, const std::shared_ptr<const Type>& type);

}  // namespace ValueTyped

// `Self::Runtime` has copy(); `TypeSelf` is the Python class of its type.
template <class Self, class TypeSelf>
PyObject* constructTyped(PyObject* args, PyObject* kwargs, const char* typeKeyword,
                         std::shared_ptr<Value> (*fallback)(const std::shared_ptr<const Type>&)) {
    ValueTyped::Initial initial =
        ValueTyped::parse(args, kwargs, typeKeyword, TypeSelf::type(), &TypeSelf::runtimeType);
    if (initial.object == nullptr) return Self::wrap(Self::Runtime::cast(fallback(initial.type)));
    if (Self::check(initial.object)) {
        const auto& given = Self::shared(initial.object);
        ValueTyped::checkSameType(*initial.type, *given->type());
        return Self::wrap(given->copy());
    }
    return Self::wrap(Self::Runtime::cast(ValueTyped::decode(Self::spec, initial.object, initial.type)));
}

}  // namespace Oktra::Python
