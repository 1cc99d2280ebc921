/*
 * Turns C++ values and records into Python objects. Booleans, numbers and strings become native
 * Python objects, void becomes None, and the other kinds are wrapped in an object that holds the
 * value. The functions return a new reference, or null when building the object failed; a kind
 * with no encoding throws instead. Containers are assembled under an owning handle, so both ways
 * out release what was half built. For repeated work, the functions returning an encoder resolve a
 * type code once to a function pointer that can then be called for each item.
 */
#include "P_OktraEncoder.h"

#include <type_traits>

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_EnumNames.h"
#include "Oktra_NameSpace.h"
#include "Oktra_NumericArray.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Type.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeName.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_Values.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

namespace {

// Unchecked: the caller must have matched the type code. The reference points into the value and
// keeps nothing alive.
template <class Runtime>
const Runtime& as(const std::shared_ptr<Value>& value) {
    return static_cast<const Runtime&>(*value);  // the type code was read first
}

// A Python set of one new object per element; null on the first failure. The set and each
// item are owned until handed out, so an encoder that throws leaks nothing.
template <class Container, class Encode>
PyObject* encodeSet(const Container& elements, Encode encode) {
    OwnedObject set(PySet_New(nullptr));
    if (!set) return nullptr;
    for (const auto& element : elements) {
        // PySet_Add takes a reference of its own, so the item is released at the end of each turn.
        // The encoded objects must be hashable, or the add fails and null is returned.
        OwnedObject item(encode(element));
        if (!item || PySet_Add(set.get(), item.get()) < 0) return nullptr;
    }
    return set.release();
}

template <class Container, class Encode>
PyObject* encodeList(const Container& elements, Encode encode) {
    // The list has its full length from the start, with empty slots. On a failure midway it is
    // released with the remaining slots still empty, which Python allows.
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(elements.size())));
    if (!list) return nullptr;
    Py_ssize_t index = 0;
    for (const auto& element : elements) {
        PyObject* item = encode(element);
        if (item == nullptr) return nullptr;
        PyList_SET_ITEM(list.get(), index++, item);  // steals
    }
    return list.release();
}

// `count` numbers of an array from `first` as a tuple; the element type is numeric by
// construction of vec and mat types.
PyObject* encodeNumbers(const NumericArray& numbers, uint64_t first, uint64_t count, const char* where) {
    // Number is deduced from both the array pointer and the encoder, so pairing an array with the
    // encoder of another type does not compile. The range is not checked here: first + count must
    // not exceed the size of the array.
    auto fill = [&]<class Number>(const Number* elements, PyObject* (*encode)(Number)) -> PyObject* {
        OwnedObject tuple(PyTuple_New(static_cast<Py_ssize_t>(count)));
        if (!tuple) return nullptr;
        for (uint64_t i = 0; i < count; ++i) {
            PyObject* item = encode(elements[first + i]);
            if (item == nullptr) return nullptr;
            PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), item);
        }
        return tuple.release();
    };
    using namespace P_OktraEncoder;
    switch (numbers.elementTypeCode()) {
        case TypeCode::UInt8:
            return fill(numbers.elements<uint8_t>(where), &encodeUInt8);
        case TypeCode::UInt16:
            return fill(numbers.elements<uint16_t>(where), &encodeUInt16);
        case TypeCode::UInt32:
            return fill(numbers.elements<uint32_t>(where), &encodeUInt32);
        case TypeCode::UInt64:
            return fill(numbers.elements<uint64_t>(where), &encodeUInt64);
        case TypeCode::Int8:
            return fill(numbers.elements<int8_t>(where), &encodeInt8);
        case TypeCode::Int16:
            return fill(numbers.elements<int16_t>(where), &encodeInt16);
        case TypeCode::Int32:
            return fill(numbers.elements<int32_t>(where), &encodeInt32);
        case TypeCode::Int64:
            return fill(numbers.elements<int64_t>(where), &encodeInt64);
        case TypeCode::Float:
            return fill(numbers.elements<float>(where), &encodeFloat);
        case TypeCode::Double:
            return fill(numbers.elements<double>(where), &encodeDouble);
        default:
            throw PanicErrors::unhandledType(Components::P_OktraEncoder, where, numbers.elementType());
    }
}

}  // namespace

namespace P_OktraEncoder {

PyObject* encodeTupleVec(const ValueVec& vec) {
    const NumericArray& numbers = *vec.numericArray();
    return encodeNumbers(numbers, 0, numbers.size(), "P_OktraEncoder::encodeTupleVec");
}

// Columns lie one after another in the array. With 3 rows, column 1 starts at index 3 and covers
// elements 3 to 5. The caller must keep column below the number of columns.
PyObject* encodeTupleMatColumn(const ValueMat& mat, uint64_t column) {
    const uint64_t rows = mat.typeMat()->rows();
    return encodeNumbers(*mat.numericArray(), column * rows, rows, "P_OktraEncoder::encodeTupleMatColumn");
}

// Gives a tuple of column tuples: 2 columns of 3 rows holding 1 to 6 become ((1, 2, 3), (4, 5,
// 6)). It is the same nesting that the deep decoder reads for a mat.
PyObject* encodeTupleMat(const ValueMat& mat) {
    const uint64_t columns = mat.typeMat()->columns();
    OwnedObject tuple(PyTuple_New(static_cast<Py_ssize_t>(columns)));  // released if a column throws
    if (!tuple) return nullptr;
    for (uint64_t c = 0; c < columns; ++c) {
        PyObject* column = encodeTupleMatColumn(mat, c);
        if (column == nullptr) return nullptr;
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(c), column);
    }
    return tuple.release();
}

// The value must not be null, as its type code is read at once. The kinds up to Key without a case
// here, blobs and containers among them, are wrapped, not converted.
PyObject* encodeOrWrapValue(const std::shared_ptr<Value>& value) {
    switch (value->typeCode()) {
        case TypeCode::Void:
            Py_RETURN_NONE;
        case TypeCode::Bool:
            return encodeBool(as<ValueBool>(value).value());
        case TypeCode::UInt8:
            return encodeUInt8(as<ValueUInt8>(value).value());
        case TypeCode::UInt16:
            return encodeUInt16(as<ValueUInt16>(value).value());
        case TypeCode::UInt32:
            return encodeUInt32(as<ValueUInt32>(value).value());
        case TypeCode::UInt64:
            return encodeUInt64(as<ValueUInt64>(value).value());
        case TypeCode::Int8:
            return encodeInt8(as<ValueInt8>(value).value());
        case TypeCode::Int16:
            return encodeInt16(as<ValueInt16>(value).value());
        case TypeCode::Int32:
            return encodeInt32(as<ValueInt32>(value).value());
        case TypeCode::Int64:
            return encodeInt64(as<ValueInt64>(value).value());
        case TypeCode::Float:
            return encodeFloat(as<ValueFloat>(value).value());
        case TypeCode::Double:
            return encodeDouble(as<ValueDouble>(value).value());
        case TypeCode::String:
            return encodeString(as<ValueString>(value).value());
        default:
            if (value->typeCode() > TypeCode::Key)
                throw PanicErrors::unhandledType(Components::P_OktraEncoder, "P_OktraEncoder::encodeOrWrapValue",
                                                 value->type());
            return wrapValue(value);
    }
}

// Takes over the caller's reference for the composite kinds, which saves a change of the reference
// count; the caller must not rely on the pointer afterwards. Other codes go to the overload above,
// including those beyond Key, for which it throws.
PyObject* encodeOrWrapValue(std::shared_ptr<Value>&& value) {
    const TypeCode code = value->typeCode();
    if (code > TypeCode::Blob && code <= TypeCode::Key) return wrapValue(std::move(value));
    return encodeOrWrapValue(static_cast<const std::shared_ptr<Value>&>(value));
}

PyObject* encodeBool(bool value) {
    return PyBool_FromLong(value);
}
PyObject* encodeUInt8(uint8_t value) {
    return PyLong_FromUnsignedLong(value);
}
PyObject* encodeUInt16(uint16_t value) {
    return PyLong_FromUnsignedLong(value);
}
PyObject* encodeUInt32(uint32_t value) {
    return PyLong_FromUnsignedLong(value);
}
// unsigned long has only 32 bits on some platforms, so the 64-bit kinds need the long long calls;
// the smaller kinds fit in a long everywhere.
PyObject* encodeUInt64(uint64_t value) {
    return PyLong_FromUnsignedLongLong(value);
}
PyObject* encodeInt8(int8_t value) {
    return PyLong_FromLong(value);
}
PyObject* encodeInt16(int16_t value) {
    return PyLong_FromLong(value);
}
PyObject* encodeInt32(int32_t value) {
    return PyLong_FromLong(value);
}
PyObject* encodeInt64(int64_t value) {
    return PyLong_FromLongLong(value);
}
// Widening to double is exact, so Python shows the value the float really holds: 0.1f comes out as
// 0.10000000149011612.
PyObject* encodeFloat(float value) {
    return PyFloat_FromDouble(value);
}
PyObject* encodeDouble(double value) {
    return PyFloat_FromDouble(value);
}

namespace {
// Rebuilds the number from its 64-bit form and picks the widest encoder of its family. The bits
// must have been made from the same Number. bool has to be tested first: it is an unsigned type to
// the traits, and would otherwise come out as the int 1 and not as True.
template <class Number>
PyObject* encodeBitsAs(uint64_t bits) noexcept {
    const Number number = ValueScalarBits::to<Number>(bits);
    if constexpr (std::is_same_v<Number, bool>)
        return encodeBool(number);
    else if constexpr (std::is_floating_point_v<Number>)
        return encodeDouble(number);
    else if constexpr (std::is_signed_v<Number>)
        return encodeInt64(number);
    else
        return encodeUInt64(number);
}
// The pointer must address an array of exactly this Number, and the index is not checked. Going
// through the bits gives an array element the same conversion as a single scalar.
template <class Number>
PyObject* encodeNumberAt(const void* numbers, uint64_t index) noexcept {
    return encodeBitsAs<Number>(ValueScalarBits::of(static_cast<const Number*>(numbers)[index]));
}
}  // namespace

// Null for a code that is not a number kind, so the result must be tested before it is called.
NumberArrayEncoder numberArrayEncoder(TypeCode code) {
    NumberArrayEncoder encoder = nullptr;
    withNumberKind(code,
                   [&]<class Kind>(std::type_identity<Kind>) { encoder = &encodeNumberAt<typename Kind::NumberType>; });
    return encoder;
}

// Differs from numberArrayEncoder in what the returned function takes: the bits of one scalar, not
// an array and an index. A code that is no scalar gives null.
ScalarBitsEncoder scalarBitsEncoder(TypeCode code) {
    ScalarBitsEncoder encoder = nullptr;
    ValueScalarBits::withScalar(code,
                                [&]<class Number>(std::type_identity<Number>) { encoder = &encodeBitsAs<Number>; });
    return encoder;
}

namespace {
// The kinds encodePlain takes, each a class: f(std::type_identity<ValueString>{}) for a string;
// false, with nothing called, for another kind.
template <class F>
bool withPlainKind(TypeCode code, F&& f) {
    if (code == TypeCode::String) {
        f(std::type_identity<ValueString>{});
        return true;
    }
    if (code == TypeCode::Bool) {
        f(std::type_identity<ValueBool>{});
        return true;
    }
    return withNumberKind(code, f);
}
// The cast is unchecked, so a function obtained for one kind must be given values of that kind
// only.
template <class Kind>
PyObject* encodePlainAs(const Value& value) noexcept {
    const Kind& held = static_cast<const Kind&>(value);
    if constexpr (std::is_same_v<Kind, ValueString>)
        return newText(held.value());
    else if constexpr (std::is_same_v<Kind, ValueBool>)
        return encodeBool(held.value());
    else
        return encodeBitsAs<typename Kind::NumberType>(ValueScalarBits::of(held.value()));
}
}  // namespace

// The result tells whether the kind was handled, not whether encoding worked: true with a null
// object means a failure in Python. On false, object is left as it was.
bool encodePlain(const Value& value, PyObject*& object) noexcept {
    return withPlainKind(value.typeCode(),
                         [&]<class Kind>(std::type_identity<Kind>) { object = encodePlainAs<Kind>(value); });
}

// The pointer form of encodePlain, for callers that meet many values of one kind; null for a kind
// that encodePlain refuses.
PlainEncoder plainEncoder(TypeCode code) {
    PlainEncoder encoder = nullptr;
    withPlainKind(code, [&]<class Kind>(std::type_identity<Kind>) { encoder = &encodePlainAs<Kind>; });
    return encoder;
}

// Null has two causes, a failed allocation and a code that is not a scalar. The second sets
// SystemError itself, so that null does not reach Python without an error.
PyObject* encodeScalarBits(TypeCode code, uint64_t bits) {
    PyObject* object = nullptr;
    const bool scalar = ValueScalarBits::withScalar(
        code, [&]<class Number>(std::type_identity<Number>) { object = encodeBitsAs<Number>(bits); });
    if (!scalar) PyErr_SetString(PyExc_SystemError, "P_OktraEncoder.encodeScalarBits: not a scalar kind");
    return object;
}
PyObject* encodeString(const std::string& value) {
    return newText(value);
}

// The path's own bytes are its UTF-8 text on this platform.
PyObject* encodePath(const std::filesystem::path& path) {
    return newText(path.native());
}

// Python reserves -1 as the error result of a hash slot. A 64-bit hash with all bits set would
// become -1 and is changed to 1; sharing 1 with another hash is harmless, as equal hashes need not
// mean equal objects.
Py_hash_t hashOf(uint64_t hash) {
    const auto signedHash = static_cast<Py_hash_t>(hash);
    return signedHash == -1 ? 1 : signedHash;
}

// Goes through hashOf like encodeHashSlot, so the number shown to Python agrees with the one the
// hash slot returns.
PyObject* encodeHash(uint64_t hash) {
    return PyLong_FromSsize_t(hashOf(hash));
}
Py_hash_t encodeHashSlot(uint64_t hash) {
    return hashOf(hash);
}

PyObject* encodeTypeCodeName(TypeCode typeCode) {
    return newText(typeCodeName(typeCode));
}
PyObject* encodeTypeName(const TypeName& typeName) {
    return wrapRecord(typeName);
}

PyObject* encodeTypes(const std::vector<std::shared_ptr<const Type>>& types) {
    return encodeList(types, [](const std::shared_ptr<const Type>& type) { return wrapType(type); });
}

// The bytes are taken by value and moved on, so a caller that moves its vector in avoids a copy.
PyObject* encodeBlob(std::vector<uint8_t> bytes) {
    return wrapValue(ValueBlob::make(std::move(bytes)));
}
// Identifiers become wrapped values, not Python strings, and so does each member of the sets and
// lists of identifiers below.
PyObject* encodeBlobId(const BlobId& id) {
    return wrapValue(ValueBlobId::make(id));
}
PyObject* encodeCommitId(const CommitId& id) {
    return wrapValue(ValueCommitId::make(id));
}
PyObject* encodeUUId(const UUId& id) {
    return wrapValue(ValueUUId::make(id));
}

PyObject* encodeOptionalCommitId(const std::optional<CommitId>& id) {
    if (!id) Py_RETURN_NONE;
    return encodeCommitId(*id);
}

// An absent number gives None, while a present 0 gives the int 0; Python code must test for None
// and not for truth. Null remains the sign of a failure.
PyObject* encodeOptionalUInt64(const std::optional<uint64_t>& number) {
    if (!number) Py_RETURN_NONE;
    return encodeUInt64(*number);
}

PyObject* encodeOptionalUUId(const std::optional<UUId>& id) {
    if (!id) Py_RETURN_NONE;
    return encodeUUId(*id);
}

PyObject* encodeBlobIdSet(const std::set<BlobId>& ids) {
    return encodeSet(ids, encodeBlobId);
}
PyObject* encodeCommitIdSet(const std::set<CommitId>& ids) {
    return encodeSet(ids, encodeCommitId);
}
PyObject* encodeUUIdSet(const std::set<UUId>& ids) {
    return encodeSet(ids, encodeUUId);
}

PyObject* encodeNameSpaceSet(const std::set<NameSpace>& nameSpaces) {
    return encodeSet(nameSpaces, [](const NameSpace& nameSpace) { return wrapRecord(nameSpace); });
}

PyObject* encodeTypeNameSet(const std::set<TypeName>& typeNames) {
    return encodeSet(typeNames, encodeTypeName);
}
PyObject* encodeStringSet(const std::set<std::string>& strings) {
    return encodeSet(strings, encodeString);
}

// Order and repeated strings are kept, unlike in encodeStringSet, whose Python set has no order.
PyObject* encodeStrings(const std::vector<std::string>& strings) {
    return encodeList(strings, encodeString);
}
PyObject* encodeCommitIdList(const std::vector<CommitId>& ids) {
    return encodeList(ids, encodeCommitId);
}
PyObject* encodePositions(const std::vector<UUId>& positions) {
    return encodeList(positions, encodeUUId);
}

}  // namespace P_OktraEncoder

// With encoded false even a number or a string comes back as a wrapped value; with true, the kinds
// that have a native Python form are converted and the others are still wrapped.
PyObject* encodeOrWrap(const std::shared_ptr<Value>& value, bool encoded) {
    return encoded ? P_OktraEncoder::encodeOrWrapValue(value) : wrapValue(value);
}

PyObject* encodeValue(const std::shared_ptr<Value>& value) {
    return P_OktraEncoder::encodeOrWrapValue(value);
}

}  // namespace Oktra::Python
