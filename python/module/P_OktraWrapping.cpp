#include "P_OktraWrapping.h"

#include <array>
#include <string>

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_TypeKey.h"
#include "P_Oktra_TypeMap.h"
#include "P_Oktra_TypeMat.h"
#include "P_Oktra_TypeOptional.h"
#include "P_Oktra_TypePrimitive.h"
#include "P_Oktra_TypeSet.h"
#include "P_Oktra_TypeTuple.h"
#include "P_Oktra_TypeVariant.h"
#include "P_Oktra_TypeVec.h"
#include "P_Oktra_TypeVector.h"
#include "P_Oktra_TypeXArray.h"
#include "P_Oktra_ValueAny.h"
#include "P_Oktra_ValueBlob.h"
#include "P_Oktra_ValueBlobId.h"
#include "P_Oktra_ValueCommitId.h"
#include "P_Oktra_ValueMap.h"
#include "P_Oktra_ValueMat.h"
#include "P_Oktra_ValueNumber.h"
#include "P_Oktra_ValueOptional.h"
#include "P_Oktra_ValueSet.h"
#include "P_Oktra_ValueString.h"
#include "P_Oktra_ValueTuple.h"
#include "P_Oktra_ValueUUId.h"
#include "P_Oktra_ValueVariant.h"
#include "P_Oktra_ValueVec.h"
#include "P_Oktra_ValueVector.h"
#include "P_Oktra_ValueVoid.h"
#include "P_Oktra_ValueXArray.h"

namespace Oktra::Python {

namespace {

// One row per type code: the Python class of the kind, the runtime type an object of it
// stands for, and the wrap of a runtime type of that kind. A row whose class the module does
// not have yet is empty.
struct TypeClass {
    PyTypeObject* (*pythonClass)() = nullptr;
    std::shared_ptr<const Type> (*held)(PyObject* object) = nullptr;
    PyObject* (*wrap)(const std::shared_ptr<const Type>& type) = nullptr;
};

template <class Self>
PyObject* wrapTypeAs(const std::shared_ptr<const Type>& type) {
    if constexpr (requires { typename Self::Runtime; }) {
        return Self::wrap(std::static_pointer_cast<typename Self::Runtime>(type));
    } else {
        return Self::wrap();  // a primitive class holds nothing
    }
}

template <class Self>
constexpr TypeClass typeClass() {
    return {&Self::type, &Self::runtimeType, &wrapTypeAs<Self>};
}

const std::array<TypeClass, typeCodeCount> typeClasses = {
    typeClass<P_Oktra_TypeVoid>(),
    typeClass<P_Oktra_TypeBool>(),
    typeClass<P_Oktra_TypeUInt8>(),
    typeClass<P_Oktra_TypeUInt16>(),
    typeClass<P_Oktra_TypeUInt32>(),
    typeClass<P_Oktra_TypeUInt64>(),
    typeClass<P_Oktra_TypeInt8>(),
    typeClass<P_Oktra_TypeInt16>(),
    typeClass<P_Oktra_TypeInt32>(),
    typeClass<P_Oktra_TypeInt64>(),
    typeClass<P_Oktra_TypeFloat>(),
    typeClass<P_Oktra_TypeDouble>(),
    typeClass<P_Oktra_TypeBlobId>(),
    typeClass<P_Oktra_TypeCommitId>(),
    typeClass<P_Oktra_TypeUUId>(),
    typeClass<P_Oktra_TypeString>(),
    typeClass<P_Oktra_TypeBlob>(),
    typeClass<P_Oktra_TypeVec>(),
    typeClass<P_Oktra_TypeMat>(),
    typeClass<P_Oktra_TypeTuple>(),
    typeClass<P_Oktra_TypeOptional>(),
    typeClass<P_Oktra_TypeVector>(),
    typeClass<P_Oktra_TypeSet>(),
    typeClass<P_Oktra_TypeMap>(),
    typeClass<P_Oktra_TypeXArray>(),
    typeClass<P_Oktra_TypeAny>(),
    typeClass<P_Oktra_TypeVariant>(),
    TypeClass{},  // enum
    TypeClass{},  // struct
    typeClass<P_Oktra_TypeKey>(),
    TypeClass{},  // concept
    TypeClass{},  // club
    typeClass<P_Oktra_TypeAnyConcept>(),
};

// The same for the value classes, codes 0 to 29.
struct ValueClass {
    PyTypeObject* (*pythonClass)() = nullptr;
    std::shared_ptr<Value> (*held)(PyObject* object) = nullptr;
    PyObject* (*wrap)(const std::shared_ptr<Value>& value) = nullptr;
};

template <class Self>
std::shared_ptr<Value> heldValue(PyObject* object) {
    return Self::shared(object);
}

template <class Self>
PyObject* wrapValueAs(const std::shared_ptr<Value>& value) {
    return Self::wrap(std::static_pointer_cast<typename Self::Runtime>(value));
}

template <class Self>
constexpr ValueClass valueClass() {
    return {&Self::type, &heldValue<Self>, &wrapValueAs<Self>};
}

inline constexpr size_t valueCodeCount = TypeCode::Key + 1;

const std::array<ValueClass, valueCodeCount> valueClasses = {
    valueClass<P_Oktra_ValueVoid>(),
    valueClass<P_Oktra_ValueBool>(),
    valueClass<P_Oktra_ValueUInt8>(),
    valueClass<P_Oktra_ValueUInt16>(),
    valueClass<P_Oktra_ValueUInt32>(),
    valueClass<P_Oktra_ValueUInt64>(),
    valueClass<P_Oktra_ValueInt8>(),
    valueClass<P_Oktra_ValueInt16>(),
    valueClass<P_Oktra_ValueInt32>(),
    valueClass<P_Oktra_ValueInt64>(),
    valueClass<P_Oktra_ValueFloat>(),
    valueClass<P_Oktra_ValueDouble>(),
    valueClass<P_Oktra_ValueBlobId>(),
    valueClass<P_Oktra_ValueCommitId>(),
    valueClass<P_Oktra_ValueUUId>(),
    valueClass<P_Oktra_ValueString>(),
    valueClass<P_Oktra_ValueBlob>(),
    valueClass<P_Oktra_ValueVec>(),       // 17
    valueClass<P_Oktra_ValueMat>(),       // 18
    valueClass<P_Oktra_ValueTuple>(),     // 19
    valueClass<P_Oktra_ValueOptional>(),  // 20
    valueClass<P_Oktra_ValueVector>(),    // 21
    valueClass<P_Oktra_ValueSet>(),       // 22
    valueClass<P_Oktra_ValueMap>(),       // 23
    valueClass<P_Oktra_ValueXArray>(),    // 24
    valueClass<P_Oktra_ValueAny>(),       // 25
    valueClass<P_Oktra_ValueVariant>(),   // 26
    // enum, struct and key: their classes join with the definitions.
};

bool isOfClass(PyObject* object, PyTypeObject* (*pythonClass)()) {
    if (pythonClass == nullptr) return false;
    PyTypeObject* cls = pythonClass();
    return cls != nullptr && Py_IS_TYPE(object, cls);
}

// RuntimeError with a runtime text (which may hold any bytes) filled in.
void raiseRuntimeError(const char* format, const std::string& text) {
    PyObject* filled = newReadableText(text);
    if (filled == nullptr) return;
    PyErr_Format(PyExc_RuntimeError, format, filled);
    Py_DECREF(filled);
}

}  // namespace

PyObject* wrapType(const std::shared_ptr<const Type>& type) {
    const TypeCode code = type->typeCode();
    if (code < typeClasses.size() && typeClasses[code].wrap != nullptr) return typeClasses[code].wrap(type);
    raiseRuntimeError("unhandled Type '%U'", type->representation());
    return nullptr;
}

PyObject* wrapValue(const std::shared_ptr<Value>& value) {
    const TypeCode code = value->typeCode();
    if (code == TypeCode::Void) return P_Oktra_ValueVoid::wrap(ValueVoid::instance());
    if (code < valueClasses.size() && valueClasses[code].wrap != nullptr) return valueClasses[code].wrap(value);
    raiseRuntimeError("unhandled Value '%U'", value->type()->representation());
    return nullptr;
}

std::shared_ptr<const Type> typeFromObject(PyObject* object) {
    for (const TypeClass& row : typeClasses)
        if (isOfClass(object, row.pythonClass)) return row.held(object);
    return nullptr;
}

std::shared_ptr<Value> valueFromObject(PyObject* object) {
    for (const ValueClass& row : valueClasses)
        if (isOfClass(object, row.pythonClass)) return row.held(object);
    return nullptr;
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

std::shared_ptr<Value> valueOfClass(PyObject* object, TypeCode code) {
    if (code >= valueClasses.size()) return nullptr;
    const ValueClass& row = valueClasses[code];
    return isOfClass(object, row.pythonClass) ? row.held(object) : nullptr;
}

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
