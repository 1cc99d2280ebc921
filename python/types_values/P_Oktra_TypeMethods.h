#pragma once
// The methods and slots every type class shares (type_code, runtime_id, representation,
// description, type_name, the text form and the rich comparison), written once over the
// runtime type. `TypeMethodsOf<Self>` adapts them to a class whose `Self::runtimeType(self)`
// gives the type its object stands for: the process-wide instance or the held type. Classes
// holding a type derive from `SharedTypeClass`; TypeMethodsOf also gives them the accessors
// several kinds share (element_type, elements_type, types) and their method table.
//
// The type classes define no hash: with a rich comparison and no hash, Python makes their
// objects unhashable. runtime_id() is the key to use.

#include <memory>
#include <type_traits>
#include <vector>

#include "P_OktraWrapping.h"
#include "P_Oktra_NameSpace.h"
#include "P_Oktra_Object.h"

namespace Oktra {
class NameSpace;
class Type;
class TypeName;
}  // namespace Oktra

namespace Oktra::Python {

namespace TypeMethods {

PyObject* typeCode(const Type& type);
PyObject* runtimeId(const Type& type);
PyObject* representation(const Type& type, const NameSpace* nameSpace);
PyObject* description(const Type& type, const NameSpace* nameSpace);
PyObject* typeName(const TypeName& typeName);
PyObject* repr(const Type& type);
// NotImplemented for an operand that is no type object; else by code, then by runtime id.
PyObject* richCompare(const Type& type, PyObject* other, int op);
// The element type of vec and mat: `object` as a type, which must be numeric; TypeError with
// `notNumeric` (one %U, the type's representation) otherwise. Throws PythonErrorSet.
std::shared_ptr<const Type> numericElementType(PyObject* object, const char* notNumeric);
// A new list of the type objects of `types`.
PyObject* types(const std::vector<std::shared_ptr<const Type>>& types);
// The argument "types" of the tuple and variant constructors: a sequence of type objects,
// converted item by item; TypeError with `notSequence` (one %s, the argument's class) for
// anything else. Throws PythonErrorSet.
std::vector<std::shared_ptr<const Type>> typesArgument(PyObject* sequence, const char* notSequence, bool atLeastOne);

inline constexpr MethodText typeCodeDoc = "type_code($self)\n--\n\nReturn the type code.";
inline constexpr MethodText runtimeIdDoc = "runtime_id($self)\n--\n\nReturn the runtime id.";
inline constexpr MethodText representationDoc =
    "representation($self, *, namespace=None)\n--\n\nReturn the representation.";
inline constexpr MethodText representationPositionalDoc =
    "representation($self, namespace=None)\n--\n\nReturn the representation.";
inline constexpr MethodText descriptionDoc = "description($self, *, namespace=None)\n--\n\nReturn the description.";
inline constexpr MethodText elementTypeDoc = "element_type($self)\n--\n\nReturn the element type.";
inline constexpr MethodText elementsTypeDoc = "elements_type($self)\n--\n\nReturn the type for elements.";
inline constexpr MethodText typeNameDoc = "type_name($self)\n--\n\nReturn the type name.";
inline constexpr MethodText typesDoc = "types($self)\n--\n\nReturn the list of types.";

inline const NameSpace* optionalNameSpace(Instance<P_Oktra_NameSpace> nameSpace) {
    return nameSpace ? &nameSpace.get() : nullptr;
}

}  // namespace TypeMethods

// The methods and slots of every type class. `PositionalNameSpace`: `representation` also
// takes its namespace by position (TypeBlob).
template <class Self, bool PositionalNameSpace = false>
struct TypeMethodsOf {
    static PyObject* typeCode(PyObject* self) { return TypeMethods::typeCode(*Self::runtimeType(self)); }
    static PyObject* runtimeId(PyObject* self) { return TypeMethods::runtimeId(*Self::runtimeType(self)); }
    static PyObject* representation(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace) {
        return TypeMethods::representation(*Self::runtimeType(self), TypeMethods::optionalNameSpace(nameSpace));
    }
    static PyObject* description(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace) {
        return TypeMethods::description(*Self::runtimeType(self), TypeMethods::optionalNameSpace(nameSpace));
    }
    static PyObject* repr(PyObject* self) { return TypeMethods::repr(*Self::runtimeType(self)); }
    static PyObject* richCompare(PyObject* self, PyObject* other, int op) {
        return TypeMethods::richCompare(*Self::runtimeType(self), other, op);
    }

    // The four methods every type class lists first.
    static std::array<PyMethodDef, 4> methods() {
        return {
            method<typeCode, TypeMethods::typeCodeDoc>(),
            method<runtimeId, TypeMethods::runtimeIdDoc>(),
            representationMethod(),
            method<description, TypeMethods::descriptionDoc>(),
        };
    }
    static PyMethodDef representationMethod() {
        if constexpr (PositionalNameSpace)
            return method<representation, TypeMethods::representationPositionalDoc>();
        else
            return method<representation, TypeMethods::representationDoc>();
    }
    static std::array<PyType_Slot, 2> slots() {
        return {slot<Py_tp_repr, repr>(), slot<Py_tp_richcompare, richCompare>()};
    }

    // ---- for the classes holding a type (SharedTypeClass) --------------------------------
    // Each accessor is instantiated only by a class whose runtime type has it.

    static PyObject* elementType(PyObject* self) { return wrapType(Self::get(self).elementType()); }
    static PyObject* elementsType(PyObject* self) { return wrapType(Self::get(self).elementsType()); }
    static PyObject* types(PyObject* self) { return TypeMethods::types(Self::get(self).types()); }
    // The static cast(type): the same type as an object of the class, or TypeErrors 110.
    static PyObject* cast(PyObject* type) {
        return Self::wrap(std::remove_const_t<typename Self::Runtime>::cast(typeFromObjectChecked(type)));
    }

    template <MethodText Doc = TypeMethods::elementTypeDoc>
    static PyMethodDef elementTypeMethod() {
        return method<elementType, Doc>();
    }
    static PyMethodDef elementsTypeMethod() { return method<elementsType, TypeMethods::elementsTypeDoc>(); }
    static PyMethodDef typesMethod() { return method<types, TypeMethods::typesDoc>(); }
    template <MethodText Doc>
    static PyMethodDef castMethod() {
        return staticMethod<cast, Doc>();
    }

    // The constructor of the element containers: T(element_type).
    template <MethodText ClassDoc>
    static PyObject* constructFromElementType(PyObject* args, PyObject* kwargs) {
        return parseConstructorArguments<ClassDoc, PyObject*>(args, kwargs, [](PyObject* elementType) {
            return Self::wrap(std::remove_const_t<typename Self::Runtime>::make(typeFromObjectChecked(elementType)));
        });
    }
};

// The base of a class holding a runtime type of kind `T`, shared: its objects stand for the
// type they hold.
template <class Self, class T>
struct SharedTypeClass : SharedClass<Self, const T> {
    static std::shared_ptr<const Type> runtimeType(PyObject* self) { return Self::shared(self); }
    static bool enlist() { return enlistTypeClass(Self::code, typeClassRow<Self>()); }
};

}  // namespace Oktra::Python
