#pragma once
// The constructor shared by the value classes whose type is given, Class(type_x,
// initial_value=None): the type's default value when the initial value is omitted or None, a
// copy of a wrapper of the same class and type, else the object decoded against the type under
// the path "P_Oktra_<Class>.tp_new".

#include <memory>

#include "P_OktraWrapping.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

namespace ValueTyped {

// TypeError "expect type %s for initial_value, got %s" unless the types are equal; throws
// PythonErrorSet.
void checkSameType(const Type& expected, const Type& given);

// The decoded initial value (the decoder's errors pass through).
std::shared_ptr<Value> decode(const ClassSpec& spec, PyObject* object, const std::shared_ptr<const Type>& type);

}  // namespace ValueTyped

// `Self::Runtime` has copy(); `TypeSelf` is the Python class of its type; `ClassDoc` the
// class's documentation, whose signature line names the two arguments.
template <class Self, class TypeSelf, MethodText ClassDoc>
PyObject* constructTyped(PyObject* args, PyObject* kwargs,
                         std::shared_ptr<Value> (*fallback)(const std::shared_ptr<const Type>&)) {
    return parseConstructorArguments<ClassDoc, Instance<TypeSelf>, PyObject*>(
        args, kwargs, [&](Instance<TypeSelf> typeObject, PyObject* initial) {
            const std::shared_ptr<const Type> type = TypeSelf::runtimeType(typeObject.object);
            if (initial == nullptr || initial == Py_None) return Self::wrap(Self::Runtime::cast(fallback(type)));
            if (Self::check(initial)) {
                const auto& given = Self::shared(initial);
                ValueTyped::checkSameType(*type, *given->type());
                // An immutable kind (enumeration) has no copy of its own: the value is shared.
                if constexpr (requires { given->copy(); })
                    return Self::wrap(given->copy());
                else
                    return Self::wrap(given);
            }
            return Self::wrap(Self::Runtime::cast(ValueTyped::decode(Self::spec, initial, type)));
        });
}

}  // namespace Oktra::Python
