#include "P_OktraDecoder.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

#include "Oktra_Base64.h"
#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_Types.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_Values.h"
#include "P_OktraDecoderErrors.h"
#include "P_OktraExactNumber.h"
#include "P_OktraFieldNames.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {

namespace {

const char* className(PyObject* object) {
    return Py_TYPE(object)->tp_name;
}

// Item `index` of a sequence, a new reference; the interpreter's error is left pending.
OwnedObject itemOf(PyObject* sequence, Py_ssize_t index) {
    OwnedObject item(PySequence_GetItem(sequence, index));
    if (!item) throwPythonError();
    return item;
}

template <class Runtime>
std::shared_ptr<const Runtime> typeAs(const std::shared_ptr<const Type>& type) {
    return std::static_pointer_cast<const Runtime>(type);  // the type code was read first
}

// Decoded values of several types share one variant type; the others stand as they are.
std::shared_ptr<Value> fitTo(const std::shared_ptr<const Type>& type, std::shared_ptr<Value> value) {
    if (type->typeCode() != TypeCode::Variant) return value;
    return ValueVariant::make(typeAs<TypeVariant>(type), std::move(value));
}

// The common type of decoded values: the default for none, the one type they share, or the
// variant of their distinct types ordered by representation (the first met stands for equal
// representations).
std::shared_ptr<const Type> deduceType(const std::vector<std::shared_ptr<Value>>& values,
                                       std::shared_ptr<const Type> defaultType) {
    std::map<std::string, std::shared_ptr<const Type>> distinct;
    for (const auto& value : values) {
        const std::shared_ptr<const Type>& type = value->type();
        distinct.try_emplace(type->representation(), type);
    }
    if (distinct.empty()) return defaultType;
    if (distinct.size() == 1) return distinct.begin()->second;
    std::vector<std::shared_ptr<const Type>> types;
    types.reserve(distinct.size());
    for (auto& [representation, type] : distinct) types.push_back(std::move(type));
    return TypeVariant::make(std::move(types));
}

// The UTF-8 bytes of a str, all of them; a lone surrogate leaves UnicodeEncodeError set.
std::string textOf(PyObject* text) {
    std::string bytes;
    if (!readText(text, bytes)) throwPythonError();
    return bytes;
}

// A number of type Number given as an exact int or float that converts without fault; nothing
// for anything else (a bool, a wrapper, another class, a number out of range), which takes the
// general path.
template <class Number>
std::optional<Number> plainNumber(PyObject* object) {
    if constexpr (std::is_same_v<Number, double>) {
        if (!PyFloat_CheckExact(object)) return std::nullopt;
        return PyFloat_AS_DOUBLE(object);
    } else if constexpr (std::is_same_v<Number, float>) {
        if (!PyFloat_CheckExact(object)) return std::nullopt;
        const double number = PyFloat_AS_DOUBLE(object);
        if (number < -FLT_MAX || number > FLT_MAX) return std::nullopt;  // NaN passes, as there
        return static_cast<float>(number);
    } else {
        Number number;
        if (!exactNumber(object, number)) return std::nullopt;
        return number;
    }
}

// plainNumber of a numeric kind, in ValueScalarBits' layout.
std::optional<uint64_t> plainNumberBits(PyObject* object, TypeCode code) {
    std::optional<uint64_t> bits;
    withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
        if (const auto number = plainNumber<typename Kind::NumberType>(object)) bits = ValueScalarBits::of(*number);
    });
    return bits;
}

// True or False themselves (not a subclass or an int), in ValueScalarBits' layout.
std::optional<uint64_t> plainBoolBits(PyObject* object) {
    if (object == Py_True) return 1;
    if (object == Py_False) return 0;
    return std::nullopt;
}

// A plain bool or number of a scalar kind, kept inline by a tuple or a structure.
std::optional<uint64_t> plainScalarBits(PyObject* object, TypeCode code) {
    return code == TypeCode::Bool ? plainBoolBits(object) : plainNumberBits(object, code);
}

// The value of a kind without parameters made straight from an exact str, int or float that
// converts without fault, or null: anything else (a wrapper, another class, a number out of
// range) takes the general path, which names the decoding path in its errors. A str without
// UTF-8 form fails here as there, with UnicodeEncodeError and no path.
std::shared_ptr<Value> plainValue(PyObject* object, TypeCode code) {
    if (code == TypeCode::String) {
        if (!PyUnicode_CheckExact(object)) return nullptr;
        Py_ssize_t size = 0;
        const char* bytes = PyUnicode_AsUTF8AndSize(object, &size);
        if (bytes == nullptr) throwPythonError();
        return ValueString::make(std::string(bytes, static_cast<size_t>(size)));
    }
    std::shared_ptr<Value> value;
    withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
        if (const auto number = plainNumber<typename Kind::NumberType>(object)) value = Kind::make(*number);
    });
    return value;
}

}  // namespace

bool sameType(const Type& a, const Type& b) {
    return &a == &b || (a.typeCode() == b.typeCode() && a.runtimeId() == b.runtimeId());
}

std::string P_OktraDecoder::path() const {
    std::string text;
    for (const Component& component : components_) {
        if (&component != &components_.front()) text += '.';
        switch (component.kind) {
            case Component::Kind::text:
                text += *component.text;
                break;
            case Component::Kind::literal:
                text += component.literal;
                break;
            case Component::Kind::index:
                text += "at(" + std::to_string(component.index) + ")";
                break;
            case Component::Kind::typed:
                text += *component.text + "('" + component.type->representation() + "')";
                break;
        }
    }
    return text;
}

std::shared_ptr<Value> P_OktraDecoder::decode(PyObject* object, const std::shared_ptr<const Type>& type) {
    const TypeCode code = type->typeCode();
    if (auto plain = plainValue(object, code)) return plain;
    switch (code) {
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
        case TypeCode::Any:
            return decodeValueAny(object);
        default:
            return decodeComposite(object, type);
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

// ---- composite kinds --------------------------------------------------------------------

// A wrapper of the kind's own class is taken when its type is the target, before any
// component is pushed; a type mismatch therefore names the parent path.
std::shared_ptr<Value> P_OktraDecoder::decodeComposite(PyObject* object, const std::shared_ptr<const Type>& type) {
    const TypeCode code = type->typeCode();
    if (code > TypeCode::Key) throw PanicErrors::unhandledType(Components::P_Oktra_P_OktraDecoder, path(), type);
    if (auto held = valueOfClass(object, code)) {
        if (!sameType(*held->type(), *type))
            throw TypeErrors::expectedResultType(Components::P_Oktra_P_OktraDecoder, path(), *held->type(), *type);
        return held;
    }
    // A type is finite, but it may be deeper than the stack allows.
    RecursionGuard recursion(" while decoding a value");
    if (!recursion.entered()) throwPythonError();
    switch (code) {
        case TypeCode::Vec:
            return decodeVec(object, type);
        case TypeCode::Mat:
            return decodeMat(object, type);
        case TypeCode::Tuple:
            return decodeTuple(object, type);
        case TypeCode::Optional:
            return decodeOptional(object, type);
        case TypeCode::Vector:
            return decodeVector(object, type);
        case TypeCode::Set:
            return decodeSet(object, type);
        case TypeCode::Map:
            return decodeMap(object, type);
        case TypeCode::XArray:
            return decodeXArray(object, type);
        case TypeCode::Variant:
            return decodeVariant(object, type);
        case TypeCode::Enumeration:
            return decodeEnumeration(object, type);
        case TypeCode::Structure:
            return decodeStructure(object, type);
        default:
            return decodeKey(object, type);
    }
}

Py_ssize_t P_OktraDecoder::sequenceSize(PyObject* object) {
    if (!PySequence_Check(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "seq type");
    const Py_ssize_t size = PySequence_Size(object);
    if (size < 0) throwPythonError();
    return size;
}

std::shared_ptr<Value> P_OktraDecoder::decodeVec(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::vec);
    auto typeVec = typeAs<TypeVec>(type);
    const Py_ssize_t size = sequenceSize(object);
    if (static_cast<uint64_t>(size) != typeVec->size())
        throw P_OktraDecoderErrors::expectedSeqSize(*this, static_cast<uint64_t>(size), typeVec->size());
    auto vec = ValueVec::make(typeVec);
    for (Py_ssize_t i = 0; i < size; ++i) {
        PathScope at(*this, static_cast<uint64_t>(i));
        OwnedObject item = itemOf(object, i);
        vec->set(static_cast<uint64_t>(i), decode(item.get(), typeVec->elementType()));
    }
    return vec;
}

// The outer sequence lists the columns, each column its rows.
std::shared_ptr<Value> P_OktraDecoder::decodeMat(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::mat);
    auto typeMat = typeAs<TypeMat>(type);
    const Py_ssize_t columns = sequenceSize(object);
    if (static_cast<uint64_t>(columns) != typeMat->columns())
        throw P_OktraDecoderErrors::expectedSeqSize(*this, static_cast<uint64_t>(columns), typeMat->columns());
    auto mat = ValueMat::make(typeMat);
    for (Py_ssize_t c = 0; c < columns; ++c) {
        OwnedObject column = itemOf(object, c);
        const Py_ssize_t rows = sequenceSize(column.get());
        if (static_cast<uint64_t>(rows) != typeMat->rows())
            throw P_OktraDecoderErrors::expectedSeqSize(*this, static_cast<uint64_t>(rows), typeMat->rows());
        for (Py_ssize_t r = 0; r < rows; ++r) {
            PathScope at(*this, "at(" + std::to_string(c) + "," + std::to_string(r) + ")");
            OwnedObject item = itemOf(column.get(), r);
            mat->set(static_cast<uint64_t>(c), static_cast<uint64_t>(r), decode(item.get(), typeMat->elementType()));
        }
    }
    return mat;
}

std::shared_ptr<Value> P_OktraDecoder::decodeTuple(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::tuple);
    auto typeTuple = typeAs<TypeTuple>(type);
    const auto& types = typeTuple->types();
    const Py_ssize_t size = sequenceSize(object);
    if (static_cast<uint64_t>(size) != types.size())
        throw P_OktraDecoderErrors::expectedSeqSize(*this, static_cast<uint64_t>(size), types.size());
    ValueTuple::Values values;
    values.reserve(types.size());
    for (Py_ssize_t i = 0; i < size; ++i) {
        OwnedObject item = itemOf(object, i);
        const auto& member = types[static_cast<size_t>(i)];
        const TypeCode code = typeTuple->codes()[static_cast<size_t>(i)];
        if (ValueScalarBits::isScalar(code))
            if (const auto bits = plainScalarBits(item.get(), code)) {
                values.push_back(ValueSlot::ofNumber(code, *bits));
                continue;
            }
        if (auto plain = plainValue(item.get(), code)) {
            values.push_back(std::move(plain));
            continue;
        }
        PathScope at(*this, static_cast<uint64_t>(i));
        values.push_back(decode(item.get(), member));
    }
    // Each element was decoded as its member type.
    return ValueTuple::makeTyped(std::move(typeTuple), std::move(values));
}

// None is the empty optional, so an optional holding an empty optional cannot be given.
std::shared_ptr<Value> P_OktraDecoder::decodeOptional(PyObject* object, const std::shared_ptr<const Type>& type) {
    auto typeOptional = typeAs<TypeOptional>(type);
    if (object == Py_None) return ValueOptional::make(std::move(typeOptional));
    PathScope scope(*this, Keywords::optional);
    auto value = decode(object, typeOptional->elementType());
    return ValueOptional::make(std::move(typeOptional), std::move(value));
}

namespace {

// The struct format characters of Number on this platform (LP64), without byte order prefix
// or with the native one.
template <class Number>
bool formatIs(const char* format) {
    if (format == nullptr) return false;
    if (*format == '@' || *format == '=' || *format == '<') ++format;
    if (format[0] == '\0' || format[1] != '\0') return false;
    const char c = format[0];
    if constexpr (std::is_same_v<Number, double>) return c == 'd';
    if constexpr (std::is_same_v<Number, float>) return c == 'f';
    if constexpr (std::is_same_v<Number, int8_t>) return c == 'b';
    if constexpr (std::is_same_v<Number, uint8_t>) return c == 'B';
    if constexpr (std::is_same_v<Number, int16_t>) return c == 'h';
    if constexpr (std::is_same_v<Number, uint16_t>) return c == 'H';
    if constexpr (std::is_same_v<Number, int32_t>) return c == 'i';
    if constexpr (std::is_same_v<Number, uint32_t>) return c == 'I';
    if constexpr (std::is_same_v<Number, int64_t>) return c == 'q' || c == 'l';
    if constexpr (std::is_same_v<Number, uint64_t>) return c == 'Q' || c == 'L';
    return false;
}

// Exporters whose items are exact ints and floats equal to their buffer's numbers; others
// (numpy's arrays give numpy scalars, which the element path refuses) take that path.
bool plainNumberBuffer(PyObject* object) {
    return PyMemoryView_Check(object) || PyBytes_CheckExact(object) || PyByteArray_CheckExact(object) ||
           std::strcmp(Py_TYPE(object)->tp_name, "array.array") == 0;
}

}  // namespace

Py_ssize_t P_OktraDecoder::decodeNumbers(PyObject* object, Py_ssize_t size, ValueVector& vector) {
    Py_ssize_t done = 0;
    withNumberKind(vector.elementType()->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
        using Number = typename Kind::NumberType;
        if (PyList_CheckExact(object) || PyTuple_CheckExact(object)) {
            // Through a buffer that stays in cache; the first item that is not an exact number
            // ends the bulk part (converting exact numbers runs no Python code: the list stays).
            PyObject** items = PySequence_Fast_ITEMS(object);
            constexpr Py_ssize_t chunk = 2048;
            Number numbers[chunk];
            while (done < size) {
                const Py_ssize_t step = std::min(chunk, size - done);
                Py_ssize_t taken = 0;
                while (taken < step && exactNumber(items[done + taken], numbers[taken])) ++taken;
                vector.appendNumbers(numbers, static_cast<uint64_t>(taken));
                done += taken;
                if (taken < step) return;
            }
            return;
        }
        if (!plainNumberBuffer(object)) return;
        BufferArgument buffer;
        if (PyObject_GetBuffer(object, &buffer.view, PyBUF_FORMAT | PyBUF_C_CONTIGUOUS) < 0) {
            PyErr_Clear();
            return;
        }
        const Py_buffer& view = buffer.view;
        if (view.ndim != 1 || view.itemsize != sizeof(Number) || view.len != size * view.itemsize ||
            !formatIs<Number>(view.format))
            return;
        const auto* numbers = static_cast<const Number*>(view.buf);
        if constexpr (std::is_same_v<Number, float>) {
            // An infinity is out of float's range for the element path.
            for (Py_ssize_t i = 0; i < size; ++i)
                if (numbers[i] < -FLT_MAX || numbers[i] > FLT_MAX) return;
        }
        vector.appendNumbers(numbers, static_cast<uint64_t>(size));
        done = size;
    });
    return done;
}

std::shared_ptr<Value> P_OktraDecoder::decodeVector(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::vector);
    const auto& typeVector = static_cast<const TypeVector&>(*type);
    const bool packed = std::exchange(packOuterVector_, false);
    const Py_ssize_t size = sequenceSize(object);
    auto vector = ValueVector::make(typeAs<TypeVector>(type), packed, StreamBinaryCodec::instance());
    vector->reserve(static_cast<uint64_t>(size));
    const TypeCode elementCode = typeVector.elementType()->typeCode();
    const bool list = PyList_CheckExact(object);
    const ValueAllocation::TreeScope tree(static_cast<uint64_t>(size));
    for (Py_ssize_t i = decodeNumbers(object, size, *vector); i < size; ++i) {
        // An exact list's item is taken directly while the list still holds it (decoding an
        // element may run Python code that changes the list).
        OwnedObject item = list && i < PyList_GET_SIZE(object) ? OwnedObject(Py_NewRef(PyList_GET_ITEM(object, i)))
                                                               : itemOf(object, i);
        // A plain element needs no path: it cannot fail with one.
        if (auto plain = plainValue(item.get(), elementCode)) {
            vector->appendTyped(std::move(plain));
            continue;
        }
        PathScope at(*this, static_cast<uint64_t>(i));
        vector->append(decode(item.get(), typeVector.elementType()));
    }
    return vector;
}

namespace {

// Elements converted before they are stored together (a block of values, one store): bounded,
// so that the values in flight of ascending input stay in the allocator's reused memory.
constexpr size_t batchSize = 4096;
// Up to this many entries, a dict goes into a map entry by entry.
constexpr Py_ssize_t smallMapSize = 16;

// Numbers or strs of one kind (ScalarKey::admits) read natively, as the converters read them,
// and made into values in one block: no allocation and no path scope per value. A text points
// into its str, which the caller keeps alive and unchanged until the values are taken.
class NativeColumn {
public:
    explicit NativeColumn(TypeCode code) : code_(code), admits_(ScalarKey::admits(code)) {}

    // False, with nothing added, for an object the converters would not take natively.
    bool add(PyObject* object) {
        if (!admits_) return false;
        ScalarKey key{code_};
        if (!scalarKeyOf(object, code_, key)) return false;
        if (code_ == TypeCode::String)
            texts_.push_back(key.text);
        else if (code_ == TypeCode::Float || code_ == TypeCode::Double)
            reals_.push_back(key.real);
        else if (code_ >= TypeCode::Int8)
            integers_.push_back(key.integer);
        else
            unsignedIntegers_.push_back(key.unsignedInteger);
        ++size_;
        return true;
    }
    size_t size() const { return size_; }
    void dropLast() {
        if (size_ == 0) return;
        --size_;
        if (!texts_.empty()) texts_.pop_back();
        if (!reals_.empty()) reals_.pop_back();
        if (!integers_.empty()) integers_.pop_back();
        if (!unsignedIntegers_.empty()) unsignedIntegers_.pop_back();
    }

    // The values in order, appended to `out`; the column is empty again.
    void take(ValueList& out) {
        if (size_ == 0) return;
        if (code_ == TypeCode::String) {
            ValueString::makeMany(texts_.data(), size_, out);
        } else {
            withNumberKind(code_, [&]<class Kind>(std::type_identity<Kind>) {
                using Number = typename Kind::NumberType;
                std::vector<Number> numbers;
                numbers.reserve(size_);
                if constexpr (std::is_floating_point_v<Number>)
                    for (double real : reals_) numbers.push_back(static_cast<Number>(real));
                else if constexpr (std::is_signed_v<Number>)
                    for (int64_t integer : integers_) numbers.push_back(static_cast<Number>(integer));
                else
                    for (uint64_t integer : unsignedIntegers_) numbers.push_back(static_cast<Number>(integer));
                Kind::makeMany(numbers.data(), size_, out);
            });
        }
        clear();
    }
    // The same as a set keeps them: numbers inline, with no object made.
    void take(std::vector<ValueSlot>& out) {
        if (size_ == 0) return;
        out.reserve(out.size() + size_);
        const bool numbers = withNumberKind(code_, [&]<class Kind>(std::type_identity<Kind>) {
            using Number = typename Kind::NumberType;
            const auto slotOf = [&](Number number) { return ValueSlot::ofNumber(code_, ValueScalarBits::of(number)); };
            if constexpr (std::is_floating_point_v<Number>)
                for (double real : reals_) out.push_back(slotOf(static_cast<Number>(real)));
            else if constexpr (std::is_signed_v<Number>)
                for (int64_t integer : integers_) out.push_back(slotOf(static_cast<Number>(integer)));
            else
                for (uint64_t integer : unsignedIntegers_) out.push_back(slotOf(static_cast<Number>(integer)));
        });
        if (numbers) return clear();
        ValueList made;
        take(made);
        for (auto& value : made) out.emplace_back(std::move(value));
    }

private:
    void clear() {
        size_ = 0;
        texts_.clear();
        reals_.clear();
        integers_.clear();
        unsignedIntegers_.clear();
    }

    TypeCode code_;
    bool admits_;
    size_t size_ = 0;
    std::vector<std::string_view> texts_;
    std::vector<double> reals_;
    std::vector<int64_t> integers_;
    std::vector<uint64_t> unsignedIntegers_;
};

}  // namespace

// Any iterable; equal elements merge, the first kept. Elements are converted in batches, each
// stored at once (ValueSet::extend sorts once): the errors are those of adding each in turn,
// since a new set refuses none of its converted elements.
std::shared_ptr<Value> P_OktraDecoder::decodeSet(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::set);
    auto typeSet = typeAs<TypeSet>(type);
    auto set = ValueSet::make(typeSet);
    OwnedObject list(PySequence_List(object));
    if (!list) throwPythonError();
    const std::shared_ptr<const Type>& elementType = typeSet->elementType();
    NativeColumn column(elementType->typeCode());
    std::vector<ValueSlot> values;
    values.reserve(std::min(static_cast<size_t>(PyList_GET_SIZE(list.get())), batchSize));
    // While the elements come ascending, each batch is appended to the set; from the first that
    // does not, the rest wait, to be sorted once.
    bool inOrder = true;
    auto store = [&] {
        column.take(values);
        inOrder = set->extend(std::move(values)) && inOrder;
        values.clear();
    };
    PathScope at(*this, uint64_t{0});
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list.get()); ++i) {
        if (inOrder && column.size() + values.size() >= batchSize)
            store();
        else if (column.size() >= batchSize)
            column.take(values);
        // Reading a number or str natively runs no Python code.
        if (column.add(PyList_GET_ITEM(list.get(), i))) continue;
        column.take(values);
        at.moveTo(static_cast<uint64_t>(i));
        OwnedObject item(Py_NewRef(PyList_GET_ITEM(list.get(), i)));  // the list may shrink meanwhile
        values.push_back(decode(item.get(), elementType));
    }
    store();
    return set;
}

namespace {
const std::string valueComponent = "value";
}  // namespace

// A dict in insertion order; a later key equal to an earlier one replaces its value (the
// earlier key stays). The entries are converted in batches, each stored at once
// (ValueMap::setEach).
std::shared_ptr<Value> P_OktraDecoder::decodeMap(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::map);
    auto map = ValueMap::make(typeAs<TypeMap>(type));
    const TypeMap* typeMap = map->typeMap().get();
    if (!PyDict_Check(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "dict");
    const TypeCode keyCode = typeMap->keyType()->typeCode();
    const TypeCode elementCode = typeMap->elementType()->typeCode();
    // A small dict is set entry by entry: the columns and batches cost more than they save.
    // Keys and values of kinds without parameters run no Python code, so the dict cannot change
    // under the walk.
    // A blob key is stored as a copy (setEach): the caller's blob can still be written.
    if (PyDict_CheckExact(object) && PyDict_GET_SIZE(object) <= smallMapSize && isUnchangingTypeCode(keyCode) &&
        isPrimitiveTypeCode(elementCode)) {
        Py_ssize_t position = 0;
        PyObject *keyObject = nullptr, *valueObject = nullptr;
        for (uint64_t i = 0; PyDict_Next(object, &position, &keyObject, &valueObject); ++i) {
            std::shared_ptr<Value> key = plainValue(keyObject, keyCode);
            if (!key) {
                PathScope at(*this, i);
                PathScope side(*this, Keywords::key);
                key = decode(keyObject, typeMap->keyType());
            }
            std::shared_ptr<Value> value = plainValue(valueObject, elementCode);
            if (!value) {
                PathScope at(*this, i);
                PathScope side(*this, valueComponent);
                value = decode(valueObject, typeMap->elementType());
            }
            map->setFresh(std::move(key), std::move(value));
        }
        return map;
    }
    NativeColumn keys(keyCode), values(elementCode);
    std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> entries;
    ValueList keyValues, valueValues;
    auto takeColumns = [&] {
        keys.take(keyValues);
        values.take(valueValues);
        for (size_t k = 0; k < keyValues.size(); ++k)
            entries.emplace_back(std::move(keyValues[k]), std::move(valueValues[k]));
        keyValues.clear();
        valueValues.clear();
    };
    // While the keys come ascending, each batch is appended to the map; from the first that does
    // not, the rest wait, to be sorted once.
    bool inOrder = true;
    auto store = [&] {
        takeColumns();
        inOrder = map->setEach(std::move(entries)) && inOrder;
        entries.clear();
    };
    // Numbers and strs natively (no Python code runs); anything else through decode, under one
    // scope for the entry's index moved on for each entry.
    PathScope at(*this, uint64_t{0});
    auto decodeEntry = [&](uint64_t i, PyObject* keyObject, PyObject* valueObject) {
        if (inOrder && keys.size() + entries.size() >= batchSize)
            store();
        else if (keys.size() >= batchSize)
            takeColumns();
        if (keys.add(keyObject)) {
            if (values.add(valueObject)) return;
            keys.dropLast();
        }
        takeColumns();
        at.moveTo(i);
        std::shared_ptr<Value> key;
        {
            PathScope side(*this, Keywords::key);
            key = decode(keyObject, typeMap->keyType());
        }
        PathScope side(*this, valueComponent);
        entries.emplace_back(std::move(key), decode(valueObject, typeMap->elementType()));
    };
    // Keys and values of kinds without parameters are decoded without running Python code, so
    // an exact dict cannot change under its own walk: no list of item tuples is made for it.
    if (PyDict_CheckExact(object) && isPrimitiveTypeCode(typeMap->keyType()->typeCode()) &&
        isPrimitiveTypeCode(typeMap->elementType()->typeCode())) {
        Py_ssize_t position = 0;
        PyObject *keyObject = nullptr, *valueObject = nullptr;
        for (uint64_t i = 0; PyDict_Next(object, &position, &keyObject, &valueObject); ++i)
            decodeEntry(i, keyObject, valueObject);
    } else {
        OwnedObject items(PyMapping_Items(object));
        if (!items) throwPythonError();
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.get()); ++i) {
            OwnedObject item(Py_NewRef(PyList_GET_ITEM(items.get(), i)));
            if (!PyTuple_Check(item.get()) || PyTuple_GET_SIZE(item.get()) != 2) {
                takeColumns();
                at.moveTo(static_cast<uint64_t>(i));
                throw P_OktraDecoderErrors::expectedType(*this, className(item.get()), "tuple");
            }
            decodeEntry(static_cast<uint64_t>(i), PyTuple_GET_ITEM(item.get(), 0), PyTuple_GET_ITEM(item.get(), 1));
        }
    }
    store();
    return map;
}

// Each element at a new position before the end marker.
std::shared_ptr<Value> P_OktraDecoder::decodeXArray(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::xarray);
    auto typeXArray = typeAs<TypeXArray>(type);
    const Py_ssize_t size = sequenceSize(object);
    auto xarray = ValueXArray::make(typeXArray);
    for (Py_ssize_t i = 0; i < size; ++i) {
        PathScope at(*this, static_cast<uint64_t>(i));
        OwnedObject item = itemOf(object, i);
        xarray->append(decode(item.get(), typeXArray->elementType()));
    }
    return xarray;
}

// The alternatives in ascending type code; the first that accepts the object wins. A failed
// attempt leaves nothing behind: its error is dropped and the path is restored by its scopes.
std::shared_ptr<Value> P_OktraDecoder::decodeVariant(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::variant);
    auto typeVariant = typeAs<TypeVariant>(type);
    for (const auto& alternative : typeVariant->sortTypesByTypeCode()) {
        std::shared_ptr<Value> value = tryAlternative([&] { return decode(object, alternative); });
        if (!value) continue;
        return ValueVariant::make(std::move(typeVariant), std::move(value));
    }
    throw P_OktraDecoderErrors::expectedType(*this, className(object), type->representation());
}

// Called inside a catch block. A runtime Error is the decoder's own refusal; a Python error is
// one of conversion only when it is of the classes the converters raise.
bool P_OktraDecoder::conversionFailed() {
    try {
        throw;
    } catch (const Error&) {
        PyErr_Clear();
        return true;
    } catch (const PythonErrorSet&) {
        if (PyErr_ExceptionMatches(PyExc_TypeError) || PyErr_ExceptionMatches(PyExc_ValueError) ||
            PyErr_ExceptionMatches(PyExc_OverflowError)) {
            PyErr_Clear();
            return true;
        }
        return false;
    } catch (...) {
        return false;
    }
}

namespace {
// The value of the case named `name`: the few cases of a usual enumeration are compared in
// place, with no text made; a name of none raises.
std::shared_ptr<Value> makeCaseNamed(std::shared_ptr<const TypeEnumeration> type, std::string_view name,
                                     const P_OktraDecoder& decoder) {
    constexpr size_t scanned = 16;
    const auto& cases = type->cases();
    if (cases.size() <= scanned)
        for (size_t i = 0; i < cases.size(); ++i)
            if (cases[i]->name() == name) return ValueEnumeration::make(std::move(type), static_cast<uint8_t>(i));
    const std::string caseName(name);
    auto enumerationCase = type->query(caseName);
    if (!enumerationCase) enumerationCase = type->check(decoder.path(), caseName);  // raises
    return ValueEnumeration::make(std::move(type), std::move(enumerationCase));
}
}  // namespace

// "Case", "Type.Case" (further parts ignored) or the case index. The text is split at its
// first two dots as split() would (a trailing dot makes no empty part); texts are built only
// for an error.
std::shared_ptr<Value> P_OktraDecoder::decodeEnumeration(PyObject* object, const std::shared_ptr<const Type>& type) {
    const bool exactText = PyUnicode_CheckExact(object);
    if (exactText && knownCases_)
        for (size_t i = 0; i < knownCases_->count; ++i) {
            const auto& known = knownCases_->entries[i];
            if (known.text == object && known.type == type.get()) return known.value;
        }
    PathScope scope(*this, Keywords::enum_, *type);
    auto typeEnumeration = typeAs<TypeEnumeration>(type);
    if (PyUnicode_Check(object)) {
        Py_ssize_t size = 0;
        const char* bytes = PyUnicode_AsUTF8AndSize(object, &size);
        if (bytes == nullptr) throwPythonError();
        const std::string_view text(bytes, static_cast<size_t>(size));
        if (text.empty()) throw P_OktraDecoderErrors::emptyEnumerationCase(*this);
        const size_t dot = text.find('.');
        const std::string_view first = text.substr(0, dot);
        std::string_view name = first;
        if (dot != std::string_view::npos && dot + 1 < text.size()) {
            const std::string_view rest = text.substr(dot + 1);
            name = rest.substr(0, rest.find('.'));
            // ".Green", the text form of a case, names a case of this very enumeration.
            if (!first.empty()) {
                const std::string representation = type->representation();
                if (first != representation)
                    throw P_OktraDecoderErrors::expectedEnumerationNamed(*this, std::string(first), representation);
            }
        }
        std::shared_ptr<Value> value = makeCaseNamed(std::move(typeEnumeration), name, *this);
        if (exactText && std::exchange(enumerationMade_, true)) {
            if (!knownCases_) knownCases_ = std::make_unique<KnownCases>();
            if (knownCases_->count < KnownCases::capacity)
                knownCases_->entries[knownCases_->count++] = {Py_NewRef(object), type.get(), value};
        }
        return value;
    }
    if (PyLong_Check(object)) return ValueEnumeration::make(std::move(typeEnumeration), asUInt8(object));
    throw P_OktraDecoderErrors::expectedType(*this, className(object), "str | int");
}

namespace {

// The items of an exact dict, each referenced, held in place for the usual few fields.
class DictItems {
public:
    explicit DictItems(PyObject* dict) {
        const auto size = static_cast<size_t>(PyDict_GET_SIZE(dict));
        if (size > inlineCount) heap_ = std::make_unique<Item[]>(size);
        Item* items = data();
        Py_ssize_t position = 0;
        PyObject *key = nullptr, *value = nullptr;
        while (size_ < size && PyDict_Next(dict, &position, &key, &value))
            items[size_++] = Item{Py_NewRef(key), Py_NewRef(value)};
    }
    ~DictItems() {
        Item* items = data();
        for (size_t i = 0; i < size_; ++i) {
            Py_DECREF(items[i].key);
            Py_DECREF(items[i].value);
        }
    }
    DictItems(const DictItems&) = delete;
    DictItems& operator=(const DictItems&) = delete;

    struct Item {
        PyObject* key;
        PyObject* value;
    };
    size_t size() const { return size_; }
    const Item& operator[](size_t i) const { return data()[i]; }

private:
    static constexpr size_t inlineCount = 16;
    Item* data() { return heap_ ? heap_.get() : inline_; }
    const Item* data() const { return heap_ ? heap_.get() : inline_; }

    Item inline_[inlineCount];
    std::unique_ptr<Item[]> heap_;
    size_t size_ = 0;
};

// The field whose name is the exact str `key`, found among the type's interned names: position
// `hint` first (by identity, then by text), as a dict is usually built in field order, then the
// others by identity before by text. Null when the key is no exact str or names no field: the
// caller takes the general path.
const TypeStructureField* fieldOfName(PyObject* names, const TypeStructure& type, PyObject* key, Py_ssize_t hint) {
    if (names == nullptr || !PyUnicode_CheckExact(key)) return nullptr;
    const Py_ssize_t count = PyTuple_GET_SIZE(names);
    const auto field = [&](Py_ssize_t f) { return type.fields()[static_cast<size_t>(f)].get(); };
    if (hint < count && P_OktraFieldNames::sameText(key, PyTuple_GET_ITEM(names, hint))) return field(hint);
    for (Py_ssize_t f = 0; f < count; ++f)
        if (PyTuple_GET_ITEM(names, f) == key) return field(f);
    for (Py_ssize_t f = 0; f < count; ++f)
        if (f != hint && P_OktraFieldNames::sameText(key, PyTuple_GET_ITEM(names, f))) return field(f);
    return nullptr;
}

}  // namespace

bool isFieldMapping(PyObject* object) {
    return PyDict_Check(object) || (PyMapping_Check(object) && PyObject_HasAttrString(object, "items"));
}

// The fields the mapping names are decoded; only the others are made at their defaults.
std::shared_ptr<Value> P_OktraDecoder::decodeStructure(PyObject* object, const std::shared_ptr<const Type>& type) {
    PathScope scope(*this, Keywords::struct_, *type);
    if (!isFieldMapping(object)) throw P_OktraDecoderErrors::expectedType(*this, className(object), "mapping");
    return decodeFields(
        object, typeAs<TypeStructure>(type),
        [](void* decoder, PyObject* item, const std::shared_ptr<const Type>& fieldType) {
            return static_cast<P_OktraDecoder*>(decoder)->decode(item, fieldType);
        },
        this);
}

std::shared_ptr<Value> P_OktraDecoder::decodeFields(PyObject* object, const std::shared_ptr<const TypeStructure>& type,
                                                    FieldDecoder decodeValue, void* context) {
    const auto& fields = type->fields();
    auto structure = ValueStructure::makeToFill(type);
    const auto values = structure->slotsToFill();
    ValueStructure::Filled given(fields.size());
    PyObject* const cachedNames = P_OktraFieldNames::of(type);
    const OwnedObject names(cachedNames != nullptr ? Py_NewRef(cachedNames) : nullptr);
    const auto decodeField = [&](Py_ssize_t i, PyObject* key, PyObject* item) {
        const TypeStructureField* field = fieldOfName(names.get(), *type, key, i);
        std::shared_ptr<const TypeStructureField> queried;
        if (field == nullptr) {
            std::string name;
            {
                PathScope at(*this, static_cast<uint64_t>(i));
                if (!PyUnicode_Check(key)) throw P_OktraDecoderErrors::expectedType(*this, className(key), "str");
                name = textOf(key);
            }
            queried = type->query(name);
            if (!queried) throw P_OktraDecoderErrors::expectedField(*this, type->representation(), name);
            field = queried.get();
        }
        const size_t index = field->index();
        const TypeCode code = field->type()->typeCode();
        if (ValueScalarBits::isScalar(code))
            if (const auto bits = plainScalarBits(item, code)) {
                values[index] = ValueSlot::ofNumber(code, *bits);
                given.mark(index);
                return;
            }
        if (auto plain = plainValue(item, code)) {
            values[index] = std::move(plain);
            given.mark(index);
            return;
        }
        PathScope fieldScope(*this, field->name());  // the key's very text
        values[index] = decodeValue(context, item, field->type());
        given.mark(index);
    };
    // The pairs are all taken before any is decoded, as decoding may run Python code that
    // changes the mapping; an exact dict gives them without a list and a tuple per item.
    if (PyDict_CheckExact(object)) {
        const DictItems items(object);
        for (size_t i = 0; i < items.size(); ++i) decodeField(static_cast<Py_ssize_t>(i), items[i].key, items[i].value);
    } else {
        OwnedObject items(PyMapping_Items(object));
        if (!items) throwPythonError();
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.get()); ++i) {
            OwnedObject item(Py_NewRef(PyList_GET_ITEM(items.get(), i)));
            {
                PathScope at(*this, static_cast<uint64_t>(i));
                if (!PyTuple_Check(item.get()) || PyTuple_GET_SIZE(item.get()) != 2)
                    throw P_OktraDecoderErrors::expectedType(*this, className(item.get()), "tuple");
            }
            decodeField(i, PyTuple_GET_ITEM(item.get(), 0), PyTuple_GET_ITEM(item.get(), 1));
        }
    }
    for (size_t f = 0; f < fields.size(); ++f)
        if (!given.has(f)) {
            // A copy, as ValueStructure::make takes it: no two structures share a default.
            const auto& defaultValue = fields[f]->defaultValue();
            values[f] = defaultValue ? Value::copy(defaultValue) : Value::create(fields[f]->type());
        }
    // Each value was decoded as its field's type, or made from it.
    structure->sealFilled();
    return structure;
}

// A key is made by the runtime only: the wrapper step is its one way in.
std::shared_ptr<Value> P_OktraDecoder::decodeKey(PyObject* object, const std::shared_ptr<const Type>&) {
    throw P_OktraDecoderErrors::expectedType(*this, className(object), "Key");
}

// ---- untyped --------------------------------------------------------------------------------

std::shared_ptr<Value> P_OktraDecoder::decodeValueAny(PyObject* object) {
    if (auto held = valueOfClass(object, TypeCode::Any)) return held;
    return ValueAny::make(decodeAny(object));
}

std::shared_ptr<Value> P_OktraDecoder::decodeAny(PyObject* object) {
    if (auto held = valueFromObject(object)) return held;
    if (object == Py_None) return ValueVoid::instance();
    if (PyBool_Check(object)) return ValueBool::make(object == Py_True);
    if (PyLong_Check(object)) {
        PathScope scope(*this, Keywords::int64);
        return ValueInt64::make(asLongLong(object));
    }
    if (PyFloat_Check(object)) {
        PathScope scope(*this, Keywords::double_);
        return ValueDouble::make(asDouble(object));
    }
    if (PyUnicode_Check(object)) {
        PathScope scope(*this, Keywords::string);
        return ValueString::make(textOf(object));
    }
    if (PyObject_CheckBuffer(object)) return decodeBlobFromBuffer(object);
    // A list that holds itself would recurse for ever.
    RecursionGuard recursion(" while decoding an untyped value");
    if (!recursion.entered()) throwPythonError();
    if (PyTuple_Check(object)) return decodeAnyTuple(object);
    if (PyList_Check(object)) return decodeAnyList(object);
    if (PyDict_Check(object)) return decodeAnyDict(object);
    if (PySet_Check(object)) return decodeAnySet(object);  // a frozenset is refused
    throw P_OktraDecoderErrors::unhandledPythonType(*this, className(object));
}

std::shared_ptr<Value> P_OktraDecoder::decodeAnyTuple(PyObject* object) {
    PathScope scope(*this, "Tuple");
    const Py_ssize_t size = PyTuple_GET_SIZE(object);
    ValueList values;
    std::vector<std::shared_ptr<const Type>> types;
    values.reserve(static_cast<size_t>(size));
    types.reserve(static_cast<size_t>(size));
    for (Py_ssize_t i = 0; i < size; ++i) {
        PathScope at(*this, static_cast<uint64_t>(i));
        values.push_back(decodeAny(PyTuple_GET_ITEM(object, i)));
        types.push_back(values.back()->type());
    }
    return ValueTuple::make(TypeTuple::make(std::move(types)), std::move(values));
}

std::shared_ptr<Value> P_OktraDecoder::decodeAnyList(PyObject* object) {
    PathScope scope(*this, "List");
    std::vector<std::shared_ptr<Value>> values;
    // The list may change size while its items are decoded (a str subclass's encoding runs
    // Python code): read the size afresh at every step.
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(object); ++i) {
        PathScope at(*this, static_cast<uint64_t>(i));
        OwnedObject item(Py_NewRef(PyList_GET_ITEM(object, i)));
        values.push_back(decodeAny(item.get()));
    }
    auto typeVector = TypeVector::make(deduceType(values, TypeAny::instance()));
    auto vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
    vector->reserve(values.size());
    for (auto& value : values) vector->append(fitTo(typeVector->elementType(), std::move(value)));
    return vector;
}

std::shared_ptr<Value> P_OktraDecoder::decodeAnyDict(PyObject* object) {
    OwnedObject items(PyMapping_Items(object));
    if (!items) throwPythonError();
    const Py_ssize_t size = PyList_GET_SIZE(items.get());
    std::vector<std::shared_ptr<Value>> keys;
    std::vector<std::shared_ptr<Value>> values;
    keys.reserve(static_cast<size_t>(size));
    values.reserve(static_cast<size_t>(size));
    for (Py_ssize_t i = 0; i < size; ++i) {
        PathScope at(*this, static_cast<uint64_t>(i));
        PyObject* item = PyList_GET_ITEM(items.get(), i);
        if (!PyTuple_Check(item) || PyTuple_GET_SIZE(item) != 2)
            throw P_OktraDecoderErrors::expectedType(*this, className(item), "tuple");
        {
            PathScope keyScope(*this, Keywords::key);
            keys.push_back(decodeAny(PyTuple_GET_ITEM(item, 0)));
        }
        PathScope valueScope(*this, "value");
        values.push_back(decodeAny(PyTuple_GET_ITEM(item, 1)));
    }
    auto typeMap = TypeMap::make(deduceType(keys, TypeString::instance()), deduceType(values, TypeAny::instance()));
    auto map = ValueMap::make(typeMap);
    for (size_t i = 0; i < keys.size(); ++i)
        map->set(fitTo(typeMap->keyType(), std::move(keys[i])), fitTo(typeMap->elementType(), std::move(values[i])));
    return map;
}

// No component for the set nor for its elements.
std::shared_ptr<Value> P_OktraDecoder::decodeAnySet(PyObject* object) {
    OwnedObject list(PySequence_List(object));
    if (!list) throwPythonError();
    std::vector<std::shared_ptr<Value>> values;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list.get()); ++i)
        values.push_back(decodeAny(PyList_GET_ITEM(list.get(), i)));
    auto typeSet = TypeSet::make(deduceType(values, TypeInt64::instance()));
    auto set = ValueSet::make(typeSet);
    for (auto& value : values) set->add(fitTo(typeSet->elementType(), std::move(value)));
    return set;
}

}  // namespace Oktra::Python
