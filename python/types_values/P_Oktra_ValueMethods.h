#pragma once
// The methods and slots every value class shares (type_code, type, representation,
// description, hash, cast, copy, the text form, the hash and the rich comparison), written
// once over the runtime value; `ValueMethodsOf<Self>` adapts them to a class as one block of
// methods and one of slots, which every value class splices into its tables, and gives the
// identifier classes (blob_id, commit_id, uuid) is_valid, try_parse and INVALID.
//
// The comparison converts the other operand to the value's own type with checkValue, so a
// value compares with the native Python objects its kind accepts; an operand that does not
// convert raises instead of answering NotImplemented or False.

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "P_OktraWrapping.h"
#include "P_Oktra_NameSpace.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

namespace ValueMethods {

PyObject* typeCode(const Value& value);
PyObject* type(const Value& value);
PyObject* representation(const Value& value);
PyObject* description(const Value& value, const NameSpace* nameSpace);
PyObject* hash(const Value& value);
Py_hash_t hashSlot(const Value& value);
PyObject* richCompare(const std::shared_ptr<Value>& value, PyObject* other, int op);
std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value);

// The optional initial value of a scalar constructor: null when it is omitted or None, else
// decoded against `type` under the path "P_Oktra_<Class>.tp_new".
std::shared_ptr<Value> constructorValue(const ClassSpec& spec, PyObject* initial,
                                        const std::shared_ptr<const Type>& type);

inline constexpr MethodText typeCodeDoc = "type_code($self)\n--\n\nReturn the type code.";
inline constexpr MethodText typeDoc = "type($self)\n--\n\nReturn the type.";
inline constexpr MethodText representationDoc = "representation($self)\n--\n\nReturn the representation.";
inline constexpr MethodText descriptionDoc = "description($self, *, namespace=None)\n--\n\nReturn the description.";
inline constexpr MethodText hashDoc = "hash($self)\n--\n\nReturn the hash value.";
inline constexpr MethodText copyDoc = "copy($self)\n--\n\nReturn a deep copy.";
inline constexpr MethodText isNilDoc = "is_nil($self)\n--\n\nReturn True if there is no value to unwrap.";
inline constexpr MethodText clearDoc = "clear($self)\n--\n\nClear the container.";

}  // namespace ValueMethods

// `Self::shared(self)` is the held value; `Self::Runtime::cast` the checked downcast of its kind.
template <class Self>
struct ValueMethodsOf {
    static std::shared_ptr<Value> held(PyObject* self) { return Self::shared(self); }

    static PyObject* typeCode(PyObject* self) { return ValueMethods::typeCode(Self::get(self)); }
    static PyObject* type(PyObject* self) { return ValueMethods::type(Self::get(self)); }
    static PyObject* representation(PyObject* self) { return ValueMethods::representation(Self::get(self)); }
    static PyObject* description(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace) {
        return ValueMethods::description(Self::get(self), nameSpace ? &nameSpace.get() : nullptr);
    }
    static PyObject* hash(PyObject* self) { return ValueMethods::hash(Self::get(self)); }
    static PyObject* cast(PyObject* value) { return Self::wrap(Self::Runtime::cast(valueFromObjectChecked(value))); }
    static PyObject* copy(PyObject* self) { return Self::wrap(Self::Runtime::cast(ValueMethods::copy(held(self)))); }
    static Py_hash_t hashSlot(PyObject* self) { return ValueMethods::hashSlot(Self::get(self)); }
    static PyObject* richCompare(PyObject* self, PyObject* other, int op) {
        return ValueMethods::richCompare(held(self), other, op);
    }

    // The methods every value class has, in one block; `CastDoc` is the class's own text of
    // the static cast(value). ValueOptional alone has no hash() method (its hash slot stays).
    template <MethodText CastDoc, bool WithHash = true>
    static auto methods() {
        const std::array<PyMethodDef, 6> rows{
            method<typeCode, ValueMethods::typeCodeDoc>(),
            method<type, ValueMethods::typeDoc>(),
            method<representation, ValueMethods::representationDoc>(),
            method<description, ValueMethods::descriptionDoc>(),
            staticMethod<cast, CastDoc>(),
            method<copy, ValueMethods::copyDoc>(),
        };
        if constexpr (WithHash) {
            std::array<PyMethodDef, 7> all{};
            std::copy(rows.begin(), rows.end(), all.begin());
            all[6] = method<hash, ValueMethods::hashDoc>();
            return all;
        } else {
            return rows;
        }
    }

    // The slots every value class has: tp_repr is the representation (there is no tp_str, so
    // str() gives the same text), the hash and the rich comparison.
    static std::array<PyType_Slot, 3> slots() {
        return {slot<Py_tp_repr, representation>(), slot<Py_tp_hash, hashSlot>(),
                slot<Py_tp_richcompare, richCompare>()};
    }

    // ---- for the classes that may hold nothing (any, optional) ----------------------------

    static PyObject* isNil(PyObject* self) { return PyBool_FromLong(Self::get(self).isNil()); }
    static PyObject* clear(PyObject* self) {
        Self::get(self).clear();
        Py_RETURN_NONE;
    }
    // The nb_bool slot: true when something is held, whatever it is.
    static int truth(PyObject* self) { return Self::get(self).isNil() ? 0 : 1; }

    // ---- for the identifier classes (blob_id, commit_id, uuid) ---------------------------
    // Each is instantiated only by a class whose runtime value holds an id.

    static PyObject* isValid(PyObject* self) { return PyBool_FromLong(Self::get(self).value().isValid()); }
    // A malformed text gives None, never an error.
    static PyObject* tryParse(std::string text) {
        const auto parsed = Self::Runtime::IdType::tryParse(text);
        if (!parsed) Py_RETURN_NONE;
        return Self::wrap(Self::Runtime::make(*parsed));
    }

    // is_valid and try_parse, with the class's own texts.
    template <MethodText IsValidDoc, MethodText TryParseDoc>
    static std::array<PyMethodDef, 2> identifierMethods() {
        return {method<isValid, IsValidDoc>(), staticMethod<tryParse, TryParseDoc>()};
    }
    // INVALID: the shared value holding the invalid id.
    static bool attachInvalid(PyTypeObject* type) {
        return setClassConstant(type, "INVALID", Self::wrap(Self::Runtime::invalid()));
    }

    // The constructor of a scalar class, one optional initial value parsed against the
    // signature line `ClassDoc`: `fallback` when it is omitted or None.
    template <MethodText ClassDoc, class Fallback>
    static PyObject* construct(PyObject* args, PyObject* kwargs, Fallback fallback) {
        return parseConstructorArguments<ClassDoc, PyObject*>(args, kwargs, [&](PyObject* initial) {
            auto fallbackValue = fallback();
            std::shared_ptr<Value> value = ValueMethods::constructorValue(Self::spec, initial, fallbackValue->type());
            if (value == nullptr) return Self::wrap(std::move(fallbackValue));
            return Self::wrap(Self::Runtime::cast(value));
        });
    }
};

}  // namespace Oktra::Python
