#include "P_OktraDecoder.h"

#include <cfloat>
#include <optional>
#include <utility>

#include "Oktra_Base64.h"
#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_Values.h"
#include "P_OktraDecoderErrors.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {

namespace {

const char* className(PyObject* object) {
    return Py_TYPE(object)->tp_name;
}

// The UTF-8 bytes of a str, all of them; a lone surrogate leaves UnicodeEncodeError set.
std::string textOf(PyObject* text) {
    std::string bytes;
    if (!readText(text, bytes)) throwPythonError();
    return bytes;
}

}  // namespace

P_OktraDecoder::PathScope::PathScope(P_OktraDecoder& decoder, std::string component) : decoder_(decoder) {
    decoder_.components_.push_back(std::move(component));
}

P_OktraDecoder::PathScope::PathScope(P_OktraDecoder& decoder, uint64_t index) : decoder_(decoder) {
    decoder_.components_.push_back("at(" + std::to_string(index) + ")");
}

std::string P_OktraDecoder::path() const {
    return join(components_, ".");
}

std::shared_ptr<Value> P_OktraDecoder::decode(PyObject* object, const std::shared_ptr<const Type>& type) {
    switch (type->typeCode()) {
        case TypeCode::Void:
            return ValueVoid::instance();  // the object is not examined
        case TypeCode::Bool:
            return decodeBool(object);
        case TypeCode::UInt8:
            return decodeNumber<ValueUInt8, &P_OktraDecoder::asUInt8>(object, nullptr);
        case TypeCode::UInt16:
            return decodeNumber<ValueUInt16, &P_OktraDecoder::asUInt16>(object, &Keywords::uint16);
        case TypeCode::UInt32:
            return decodeNumber<ValueUInt32, &P_OktraDecoder::asUInt32>(object, &Keywords::uint32);
        case TypeCode::UInt64:
            return decodeNumber<ValueUInt64, &P_OktraDecoder::asUInt64>(object, &Keywords::uint64);
        case TypeCode::Int8:
            return decodeNumber<ValueInt8, &P_OktraDecoder::asInt8>(object, &Keywords::int8);
        case TypeCode::Int16:
            return decodeNumber<ValueInt16, &P_OktraDecoder::asInt16>(object, &Keywords::int16);
        case TypeCode::Int32:
            return decodeNumber<ValueInt32, &P_OktraDecoder::asInt32>(object, &Keywords::int32);
        case TypeCode::Int64:
            return decodeNumber<ValueInt64, &P_OktraDecoder::asInt64>(object, &Keywords::int64);
        case TypeCode::Float:
            return decodeNumber<ValueFloat, &P_OktraDecoder::asFloat>(object, &Keywords::float_);
        case TypeCode::Double:
            return decodeNumber<ValueDouble, &P_OktraDecoder::asDouble>(object, &Keywords::double_);
        case TypeCode::BlobId:
            return decodeBlobId(object);
        case TypeCode::CommitId:
            return decodeCommitId(object);
        case TypeCode::UUId:
            return decodeUUId(object);
        case TypeCode::String:
            return decodeString(object);
        case TypeCode::Blob:
            return decodeBlob(object);
        default:
            // The composite kinds and any join with their value classes; concept, club and
            // any_concept have no values.
            throw PanicErrors::unhandledType(Components::P_Oktra_P_OktraDecoder, path(), type);
    }
}

// Only True and False themselves: an int is no bool.
std::shared_ptr<Value> P_OktraDecoder::decodeBool(PyObject* object) {
    if (auto held = valueOfClass(object, TypeCode::Bool)) return held;
    if (PyBool_Check(object)) return ValueBool::make(object == Py_True);
    throw P_OktraDecoderErrors::expectedType(*this, className(object), "bool");
}

template <class Runtime, auto Convert>
std::shared_ptr<Value> P_OktraDecoder::decodeNumber(PyObject* object, const std::string* component) {
    std::optional<PathScope> scope;
    if (component != nullptr) scope.emplace(*this, *component);  // uint8 names no component
    if (auto held = valueOfClass(object, Runtime::code)) return held;
    return Runtime::make((this->*Convert)(object));
}

// Any int, bool and other subclasses included.
int64_t P_OktraDecoder::asLongLong(PyObject* object) {
    if (!PyLong_Check(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "long");
    const long long number = PyLong_AsLongLong(object);
    if (number == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        throw P_OktraDecoderErrors::pythonAsFailed(*this, "LongLong");
    }
    return number;
}

// A negative number fails the conversion itself, before any range check.
uint64_t P_OktraDecoder::asUnsignedLongLong(PyObject* object) {
    if (!PyLong_Check(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "long");
    const unsigned long long number = PyLong_AsUnsignedLongLong(object);
    if (number == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        PyErr_Clear();
        throw P_OktraDecoderErrors::pythonAsFailed(*this, "UnsignedLongLong");
    }
    return number;
}

namespace {

template <class Number, class Wide>
Number narrow(const P_OktraDecoder& decoder, Wide number, const std::string& keyword) {
    if (!std::in_range<Number>(number)) throw P_OktraDecoderErrors::notInRange(decoder, keyword);
    return static_cast<Number>(number);
}

}  // namespace

int8_t P_OktraDecoder::asInt8(PyObject* object) {
    return narrow<int8_t>(*this, asLongLong(object), Keywords::int8);
}
int16_t P_OktraDecoder::asInt16(PyObject* object) {
    return narrow<int16_t>(*this, asLongLong(object), Keywords::int16);
}
int32_t P_OktraDecoder::asInt32(PyObject* object) {
    return narrow<int32_t>(*this, asLongLong(object), Keywords::int32);
}
int64_t P_OktraDecoder::asInt64(PyObject* object) {
    return asLongLong(object);
}
uint8_t P_OktraDecoder::asUInt8(PyObject* object) {
    return narrow<uint8_t>(*this, asUnsignedLongLong(object), Keywords::uint8);
}
uint16_t P_OktraDecoder::asUInt16(PyObject* object) {
    return narrow<uint16_t>(*this, asUnsignedLongLong(object), Keywords::uint16);
}
uint32_t P_OktraDecoder::asUInt32(PyObject* object) {
    return narrow<uint32_t>(*this, asUnsignedLongLong(object), Keywords::uint32);
}
uint64_t P_OktraDecoder::asUInt64(PyObject* object) {
    return asUnsignedLongLong(object);
}

// Exactly float or exactly int: bool and the subclasses of float and int (numpy.float64) are
// refused, for float and double alike.
double P_OktraDecoder::asDouble(PyObject* object) {
    if (PyFloat_CheckExact(object)) return PyFloat_AS_DOUBLE(object);
    if (PyLong_CheckExact(object)) {
        const double number = PyLong_AsDouble(object);
        if (number == -1.0 && PyErr_Occurred()) {
            PyErr_Clear();
            throw P_OktraDecoderErrors::pythonAsFailed(*this, "double");
        }
        return number;
    }
    throw P_OktraDecoderErrors::expectedType(*this, className(object), "float");
}

// The finite float range; a NaN passes (it compares with nothing), an infinity does not.
float P_OktraDecoder::asFloat(PyObject* object) {
    const double number = asDouble(object);
    if (number < -FLT_MAX || number > FLT_MAX) throw P_OktraDecoderErrors::notInRange(*this, Keywords::float_);
    return static_cast<float>(number);
}

std::shared_ptr<Value> P_OktraDecoder::decodeBlobId(PyObject* object) {
    PathScope scope(*this, Keywords::blobId);
    if (auto held = valueOfClass(object, TypeCode::BlobId)) return held;
    if (!PyUnicode_Check(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "str or blob_id");
    return ValueBlobId::make(BlobId::parse(textOf(object)));
}

std::shared_ptr<Value> P_OktraDecoder::decodeCommitId(PyObject* object) {
    PathScope scope(*this, Keywords::commitId);
    if (auto held = valueOfClass(object, TypeCode::CommitId)) return held;
    if (!PyUnicode_Check(object))
        throw P_OktraDecoderErrors::expectedType(*this, className(object), "str or commit_id");
    return ValueCommitId::make(CommitId::parse(textOf(object)));
}

std::shared_ptr<Value> P_OktraDecoder::decodeUUId(PyObject* object) {
    PathScope scope(*this, Keywords::uuid);
    if (auto held = valueOfClass(object, TypeCode::UUId)) return held;
    if (!PyUnicode_Check(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "str");
    return ValueUUId::make(UUId(textOf(object)));
}

std::shared_ptr<Value> P_OktraDecoder::decodeString(PyObject* object) {
    PathScope scope(*this, Keywords::string);
    if (auto held = valueOfClass(object, TypeCode::String)) return held;
    if (!PyUnicode_Check(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "str");
    return ValueString::make(textOf(object));
}

// Base64 text only from an exact str; any other object through its buffer.
std::shared_ptr<Value> P_OktraDecoder::decodeBlob(PyObject* object) {
    PathScope scope(*this, Keywords::blob);
    if (auto held = valueOfClass(object, TypeCode::Blob)) return held;
    if (PyUnicode_CheckExact(object)) return ValueBlob::make(base64Decode(textOf(object)));
    if (PyObject_CheckBuffer(object)) return decodeBlobFromBuffer(object);
    throw P_OktraDecoderErrors::expectedType(*this, className(object), "buffer|str(base64)");
}

std::shared_ptr<ValueBlob> P_OktraDecoder::decodeBlobFromBuffer(PyObject* object) {
    PathScope scope(*this, Keywords::blob);
    BufferArgument buffer;
    // PyBUF_ND: a shape and no strides, so only a C-contiguous exporter can answer.
    if (PyObject_GetBuffer(object, &buffer.view, PyBUF_ND) < 0) {
        PyErr_Clear();
        throw P_OktraDecoderErrors::requireContinuousBuffer(*this);
    }
    if (!PyBuffer_IsContiguous(&buffer.view, 'C')) throw P_OktraDecoderErrors::requireContinuousBuffer(*this);
    return ValueBlob::make(Blob(buffer.data(), buffer.data() + buffer.size()));
}

}  // namespace Oktra::Python
