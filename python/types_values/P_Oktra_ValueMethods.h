#pragma once
// The methods and slots every value class shares (type_code, type, representation,
// description, hash, cast, copy, the text form, the hash and the rich comparison), written
// once over the runtime value; `ValueMethodsOf<Self>` adapts them to a class, gives the
// scalar classes their method table and slots, and the identifier classes (blob_id,
// commit_id, uuid) is_valid, try_parse and INVALID.
//
// The comparison converts the other operand to the value's own type with checkValue, so a
// value compares with the native Python objects its kind accepts; an operand that does not
// convert raises instead of answering NotImplemented or False.

#include <memory>
#include <string>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
class Value;
}  // namespace Oktra

namespace Oktra::Python {

namespace ValueMethods {

PyObject* typeCode(const Value& value);
PyObject* type(const Value& value);
PyObject* representation(const Value& value);
PyObject* description(const Value& value, PyObject* args, PyObject* kwargs);
PyObject* hash(const Value& value);
Py_hash_t hashSlot(const Value& value);
PyObject* richCompare(const std::shared_ptr<Value>& value, PyObject* other, int op);
// The one argument of the static cast(value) methods, as a runtime value.
std::shared_ptr<Value> castArgument(PyObject* args, PyObject* kwargs);
std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value);

// The optional initial value of a scalar constructor: null when it is omitted or None, else
// decoded against `type` under the path "P_Oktra_<Class>.tp_new". Throws PythonErrorSet when
// the arguments do not parse.
std::shared_ptr<Value> constructorValue(const ClassSpec& spec, PyObject* args, PyObject* kwargs, const char* keyword,
                                        const std::shared_ptr<const Type>& type);
// The one str argument of try_parse and its like, all its bytes; throws PythonErrorSet.
std::string textArgument(PyObject* args, PyObject* kwargs, const char* keyword);

inline constexpr const char* typeCodeDoc = "type_code($self)\n--\n\nReturn the type code.";
inline constexpr const char* typeDoc = "type($self)\n--\n\nReturn the type.";
inline constexpr const char* representationDoc = "representation($self)\n--\n\nReturn the representation.";
inline constexpr const char* descriptionDoc = "description($self, *, namespace=None)\n--\n\nReturn the description.";
inline constexpr const char* hashDoc = "hash($self)\n--\n\nReturn the hash value.";
inline constexpr const char* copyDoc = "copy($self)\n--\n\nReturn a deep copy.";

}  // namespace ValueMethods

// `Self::shared(self)` is the held value; `Self::Runtime::cast` the checked downcast of its kind.
template <class Self>
struct ValueMethodsOf {
    static std::shared_ptr<Value> held(PyObject* self) { return Self::shared(self); }

    static PyObject* typeCode(PyObject* self) { return ValueMethods::typeCode(Self::get(self)); }
    static PyObject* type(PyObject* self) { return ValueMethods::type(Self::get(self)); }
    static PyObject* representation(PyObject* self) { return ValueMethods::representation(Self::get(self)); }
    static PyObject* description(PyObject* self, PyObject* args, PyObject* kwargs) {
        return ValueMethods::description(Self::get(self), args, kwargs);
    }
    static PyObject* hash(PyObject* self) { return ValueMethods::hash(Self::get(self)); }
    static PyObject* cast(PyObject* args, PyObject* kwargs) {
        return Self::wrap(Self::Runtime::cast(ValueMethods::castArgument(args, kwargs)));
    }
    static PyObject* copy(PyObject* self) { return Self::wrap(Self::Runtime::cast(ValueMethods::copy(held(self)))); }
    static Py_hash_t hashSlot(PyObject* self) { return ValueMethods::hashSlot(Self::get(self)); }
    static PyObject* richCompare(PyObject* self, PyObject* other, int op) {
        return ValueMethods::richCompare(held(self), other, op);
    }

    static PyMethodDef typeCodeMethod() { return method<typeCode>("type_code", ValueMethods::typeCodeDoc); }
    static PyMethodDef typeMethod() { return method<type>("type", ValueMethods::typeDoc); }
    static PyMethodDef representationMethod() {
        return method<representation>("representation", ValueMethods::representationDoc);
    }
    static PyMethodDef descriptionMethod() { return method<description>("description", ValueMethods::descriptionDoc); }
    static PyMethodDef hashMethod() { return method<hash>("hash", ValueMethods::hashDoc); }
    static PyMethodDef castMethod(const char* doc) { return staticMethod<cast>("cast", doc); }
    static PyMethodDef copyMethod() { return method<copy>("copy", ValueMethods::copyDoc); }

    // tp_repr is the representation; there is no tp_str, so str() gives the same text.
    static PyType_Slot reprSlot() { return slot<Py_tp_repr, representation>(); }
    static PyType_Slot hashSlotEntry() { return slot<Py_tp_hash, hashSlot>(); }
    static PyType_Slot richCompareSlot() { return slot<Py_tp_richcompare, richCompare>(); }

    // The method table of a scalar class: the five shared methods and cast, the class's own
    // rows, then copy.
    template <std::same_as<PyMethodDef>... Own>
    static auto methods(const char* castDoc, Own... own) {
        return methodTable(typeCodeMethod(), typeMethod(), representationMethod(), descriptionMethod(), hashMethod(),
                           castMethod(castDoc), own..., copyMethod());
    }
    static inline const PyType_Slot slots[] = {reprSlot(), hashSlotEntry(), richCompareSlot(), {0, nullptr}};

    // ---- for the identifier classes (blob_id, commit_id, uuid) ---------------------------
    // Each is instantiated only by a class whose runtime value holds an id.

    static PyObject* isValid(PyObject* self) { return PyBool_FromLong(Self::get(self).value().isValid()); }
    // A malformed text gives None, never an error.
    static PyObject* tryParse(PyObject* args, PyObject* kwargs) {
        const auto parsed = Self::Runtime::IdType::tryParse(ValueMethods::textArgument(args, kwargs, "string"));
        if (!parsed) Py_RETURN_NONE;
        return Self::wrap(Self::Runtime::make(*parsed));
    }

    static PyMethodDef isValidMethod(const char* doc) { return method<isValid>("is_valid", doc); }
    static PyMethodDef tryParseMethod(const char* doc) { return staticMethod<tryParse>("try_parse", doc); }
    // INVALID: the shared value holding the invalid id.
    static void attachInvalid(PyTypeObject* type) {
        setClassConstant(type, "INVALID", Self::wrap(Self::Runtime::invalid()));
    }

    // The constructor of a scalar class: `fallback` when the initial value is omitted or None.
    template <class Fallback>
    static PyObject* construct(PyObject* args, PyObject* kwargs, const char* keyword, Fallback fallback) {
        auto fallbackValue = fallback();
        std::shared_ptr<Value> value =
            ValueMethods::constructorValue(Self::spec, args, kwargs, keyword, fallbackValue->type());
        if (value == nullptr) return Self::wrap(std::move(fallbackValue));
        return Self::wrap(Self::Runtime::cast(value));
    }
};

}  // namespace Oktra::Python
