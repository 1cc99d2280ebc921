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
// The element type of vec and mat: `object` as a type, which must be numeric; TypeError with
// `notNumeric` (one %U, the type's representation) otherwise. Throws PythonErrorSet.
std::shared_ptr<const Type> numericElementType(PyObject* object, const char* notNumeric);
// A new list of the type objects of `types`.
PyObject* types(const std::vector<std::shared_ptr<const Type>>& types);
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
inline constexpr const char* typesDoc = "types($self)\n--\n\nReturn the list of types.";

}  // namespace TypeMethods

// The static cast(type) of a class holding a runtime type of kind `Runtime`: the same type as
// an object of the class, or the runtime's TypeErrors 110.
template <class Self, class Runtime>
PyObject* castType(PyObject* args, PyObject* kwargs) {
    return Self::wrap(Runtime::cast(TypeMethods::castArgument(args, kwargs)));
}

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

    // ---- for the classes holding a type (SharedTypeClass) --------------------------------
    // Each accessor is instantiated only by a class whose runtime type has it.

    static PyObject* elementType(PyObject* self) { return wrapType(Self::get(self).elementType()); }
    static PyObject* elementsType(PyObject* self) { return wrapType(Self::get(self).elementsType()); }
    static PyObject* types(PyObject* self) { return TypeMethods::types(Self::get(self).types()); }

    static PyMethodDef elementTypeMethod(const char* doc = TypeMethods::elementTypeDoc) {
        return method<elementType>("element_type", doc);
    }
    static PyMethodDef elementsTypeMethod() {
        return method<elementsType>("elements_type", TypeMethods::elementsTypeDoc);
    }
    static PyMethodDef typesMethod() { return method<types>("types", TypeMethods::typesDoc); }
    // The static cast(type): the same type as an object of the class, or TypeErrors 110.
    static PyMethodDef castMethod(const char* doc) {
        return staticMethod<castType<Self, std::remove_const_t<typename Self::Runtime>>>("cast", doc);
    }

    // The method table of the class: the four shared methods, then the class's own rows.
    template <std::same_as<PyMethodDef>... Own>
    static auto methods(Own... own) {
        return methodTable(typeCodeMethod(), runtimeIdMethod(), representationMethod(), descriptionMethod(), own...);
    }
    static inline const PyType_Slot slots[] = {reprSlot(), richCompareSlot(), {0, nullptr}};

    // The constructor of the element containers: T(element_type).
    static PyObject* constructFromElementType(PyObject* args, PyObject* kwargs) {
        return Self::wrap(
            std::remove_const_t<typename Self::Runtime>::make(TypeMethods::elementTypeArgument(args, kwargs)));
    }
};

// The base of a class holding a runtime type of kind `T`, shared: its objects stand for the
// type they hold.
template <class Self, class T>
struct SharedTypeClass : SharedClass<Self, const T> {
    static std::shared_ptr<const Type> runtimeType(PyObject* self) { return Self::shared(self); }
};

}  // namespace Oktra::Python
