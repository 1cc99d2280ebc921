#pragma once
// The methods and slots every type class shares (type_code, runtime_id, representation,
// description, type_name, the text form and the rich comparison), written once over the
// runtime type. `TypeMethodsOf<Self>` adapts them to a class whose `Self::runtimeType(self)`
// gives the type its object stands for: the process-wide instance or the held type.
//
// The type classes define no hash: with a rich comparison and no hash, Python makes their
// objects unhashable. runtime_id() is the key to use.

#include <memory>
#include <vector>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class TypeName;
}  // namespace Oktra

namespace Oktra::Python {

namespace TypeMethods {

PyObject* typeCode(const Type& type);
PyObject* runtimeId(const Type& type);
// `namespace` keyword-only, or also positional (TypeBlob.representation).
PyObject* representation(const Type& type, PyObject* args, PyObject* kwargs, bool positionalNameSpace);
PyObject* description(const Type& type, PyObject* args, PyObject* kwargs);
PyObject* typeName(const TypeName& typeName);
PyObject* repr(const Type& type);
// NotImplemented for an operand that is no type object; else by code, then by runtime id.
PyObject* richCompare(const Type& type, PyObject* other, int op);
// The one argument of the static cast(type) methods, as a runtime type.
std::shared_ptr<const Type> castArgument(PyObject* args, PyObject* kwargs);
// The one argument "element_type" of the element container constructors, as a runtime type.
std::shared_ptr<const Type> elementTypeArgument(PyObject* args, PyObject* kwargs);
// The one argument "types" of the tuple and variant constructors: a sequence of type objects,
// converted item by item; TypeError with `notSequence` (one %s, the argument's class) for
// anything else. Throws PythonErrorSet.
std::vector<std::shared_ptr<const Type>> typesArgument(PyObject* args, PyObject* kwargs, const char* notSequence,
                                                       bool atLeastOne);

inline constexpr const char* typeCodeDoc = "type_code($self)\n--\n\nReturn the type code.";
inline constexpr const char* runtimeIdDoc = "runtime_id($self)\n--\n\nReturn the runtime id.";
inline constexpr const char* representationDoc =
    "representation($self, *, namespace=None)\n--\n\nReturn the representation.";
inline constexpr const char* representationPositionalDoc =
    "representation($self, namespace=None)\n--\n\nReturn the representation.";
inline constexpr const char* descriptionDoc = "description($self, *, namespace=None)\n--\n\nReturn the description.";
inline constexpr const char* elementTypeDoc = "element_type($self)\n--\n\nReturn the element type.";
inline constexpr const char* elementsTypeDoc = "elements_type($self)\n--\n\nReturn the type for elements.";
inline constexpr const char* typeNameDoc = "type_name($self)\n--\n\nReturn the type name.";

}  // namespace TypeMethods

template <class Self>
struct TypeMethodsOf {
    static PyObject* typeCode(PyObject* self) { return TypeMethods::typeCode(*Self::runtimeType(self)); }
    static PyObject* runtimeId(PyObject* self) { return TypeMethods::runtimeId(*Self::runtimeType(self)); }
    static PyObject* representation(PyObject* self, PyObject* args, PyObject* kwargs) {
        return TypeMethods::representation(*Self::runtimeType(self), args, kwargs, false);
    }
    static PyObject* representationPositional(PyObject* self, PyObject* args, PyObject* kwargs) {
        return TypeMethods::representation(*Self::runtimeType(self), args, kwargs, true);
    }
    static PyObject* description(PyObject* self, PyObject* args, PyObject* kwargs) {
        return TypeMethods::description(*Self::runtimeType(self), args, kwargs);
    }
    static PyObject* repr(PyObject* self) { return TypeMethods::repr(*Self::runtimeType(self)); }
    static PyObject* richCompare(PyObject* self, PyObject* other, int op) {
        return TypeMethods::richCompare(*Self::runtimeType(self), other, op);
    }

    // The four methods every type class lists first.
    static PyMethodDef typeCodeMethod() { return method<typeCode>("type_code", TypeMethods::typeCodeDoc); }
    static PyMethodDef runtimeIdMethod() { return method<runtimeId>("runtime_id", TypeMethods::runtimeIdDoc); }
    static PyMethodDef representationMethod() {
        return method<representation>("representation", TypeMethods::representationDoc);
    }
    static PyMethodDef descriptionMethod() { return method<description>("description", TypeMethods::descriptionDoc); }

    static PyType_Slot reprSlot() { return slot<Py_tp_repr, repr>(); }
    static PyType_Slot richCompareSlot() { return slot<Py_tp_richcompare, richCompare>(); }
};

// The static cast(type) of a class holding a runtime type of kind `Runtime`: the same type as
// an object of the class, or the runtime's TypeErrors 110.
template <class Self, class Runtime>
PyObject* castType(PyObject* args, PyObject* kwargs) {
    return Self::wrap(Runtime::cast(TypeMethods::castArgument(args, kwargs)));
}

}  // namespace Oktra::Python
