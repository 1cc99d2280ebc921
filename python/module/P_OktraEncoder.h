#pragma once
// Runtime data handed back to Python: a native object where one exists (None, bool, int,
// float, str), a wrapper otherwise. Every function returns a new reference, or null with the
// Python error set.
//
// Strings are handed over with every byte, an embedded NUL included; bytes that are not UTF-8
// raise UnicodeDecodeError.

#include <Python.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Oktra_TypeCodes.h"

namespace Oktra {
class BlobId;
class ValueMat;
class ValueVec;
class CommitId;
class NameSpace;
class Type;
class TypeName;
class UUId;
class Value;
class Attachment;
class AttachmentFunction;
class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeStructure;
}  // namespace Oktra

namespace Oktra::Python {

namespace P_OktraEncoder {

// void None, bool, the numbers and string natively; every other kind as its wrapper.
PyObject* encodeOrWrapValue(const std::shared_ptr<Value>& value);
// The same for a value made for the call: a wrapper takes it over.
PyObject* encodeOrWrapValue(std::shared_ptr<Value>&& value);
// encodeOrWrapValue of a bool, number or string, for a step outside the error boundary (the
// iterators' fastSlot): false, with nothing made, for any other kind; else true with the object
// (null with the Python error set). It throws nothing.
bool encodePlain(const Value& value, PyObject*& object) noexcept;
// encodePlain for the values of one kind, chosen once by a reader of many values of that kind
// (a map's keys or values); null for a kind encodePlain refuses. The value must be of that kind.
using PlainEncoder = PyObject* (*)(const Value& value) noexcept;
PlainEncoder plainEncoder(TypeCode code);

// The numbers of a vec as a tuple of ints or floats, read from its array in order.
PyObject* encodeTupleVec(const ValueVec& vec);
// Column `column` of a mat as a tuple of its rows' numbers.
PyObject* encodeTupleMatColumn(const ValueMat& mat, uint64_t column);
// A tuple of the column tuples, column 0 first.
PyObject* encodeTupleMat(const ValueMat& mat);

PyObject* encodeBool(bool value);
PyObject* encodeUInt8(uint8_t value);
PyObject* encodeUInt16(uint16_t value);
PyObject* encodeUInt32(uint32_t value);
PyObject* encodeUInt64(uint64_t value);
PyObject* encodeInt8(int8_t value);
PyObject* encodeInt16(int16_t value);
PyObject* encodeInt32(int32_t value);
PyObject* encodeInt64(int64_t value);
PyObject* encodeFloat(float value);
PyObject* encodeDouble(double value);
PyObject* encodeString(const std::string& value);
// The number of a scalar kind (bool to double) kept as ValueScalarBits lays it out, as the
// encoders above give it.
PyObject* encodeScalarBits(TypeCode code, uint64_t bits);
// encodeScalarBits for one kind, chosen once by a reader of many numbers of that kind; null
// for a kind that is not scalar. It throws nothing.
using ScalarBitsEncoder = PyObject* (*)(uint64_t bits) noexcept;
ScalarBitsEncoder scalarBitsEncoder(TypeCode code);
// The same for element `index` of an array of numbers of a number kind (uint8 to double) in
// memory; null for another kind.
using NumberArrayEncoder = PyObject* (*)(const void* numbers, uint64_t index) noexcept;
NumberArrayEncoder numberArrayEncoder(TypeCode code);
PyObject* encodePath(const std::filesystem::path& path);

// The runtime's unsigned hash as a Python hash: read as signed, -1 (Python's failure) made 1.
Py_hash_t hashOf(uint64_t hash);
PyObject* encodeHash(uint64_t hash);
Py_hash_t encodeHashSlot(uint64_t hash);

PyObject* encodeTypeCodeName(TypeCode typeCode);
PyObject* encodeTypeName(const TypeName& typeName);
PyObject* encodeTypes(const std::vector<std::shared_ptr<const Type>>& types);

// New values, wrapped.
PyObject* encodeBlob(std::vector<uint8_t> bytes);
PyObject* encodeBlobId(const BlobId& id);
PyObject* encodeCommitId(const CommitId& id);
PyObject* encodeUUId(const UUId& id);
// None when empty.
PyObject* encodeOptionalCommitId(const std::optional<CommitId>& id);
PyObject* encodeOptionalUInt64(const std::optional<uint64_t>& number);
PyObject* encodeOptionalUUId(const std::optional<UUId>& id);

// Python sets of new objects, in the runtime's order of insertion.
PyObject* encodeBlobIdSet(const std::set<BlobId>& ids);
PyObject* encodeCommitIdSet(const std::set<CommitId>& ids);
PyObject* encodeUUIdSet(const std::set<UUId>& ids);
PyObject* encodeNameSpaceSet(const std::set<NameSpace>& nameSpaces);
PyObject* encodeTypeNameSet(const std::set<TypeName>& typeNames);
PyObject* encodeStringSet(const std::set<std::string>& strings);

// Python lists, in order.
PyObject* encodeStrings(const std::vector<std::string>& strings);
PyObject* encodeCommitIdList(const std::vector<CommitId>& ids);
PyObject* encodePositions(const std::vector<UUId>& positions);

// Python lists of new wrappers sharing the definitions, in order (P_OktraEncoderDefinitions.cpp).
PyObject* encodeTypeConcepts(const std::vector<std::shared_ptr<const TypeConcept>>& concepts);
PyObject* encodeTypeClubs(const std::vector<std::shared_ptr<const TypeClub>>& clubs);
PyObject* encodeTypeEnumerations(const std::vector<std::shared_ptr<const TypeEnumeration>>& enumerations);
PyObject* encodeTypeStructures(const std::vector<std::shared_ptr<const TypeStructure>>& structures);
PyObject* encodeAttachments(const std::vector<std::shared_ptr<const Attachment>>& attachments);
// The function as an object of its kind's class (getting or mutating), None for another kind.
PyObject* encodeAttachmentFunction(const std::shared_ptr<AttachmentFunction>& function);

}  // namespace P_OktraEncoder

// `encoded` true: encodeOrWrapValue; false: the wrapper of every kind, scalars included.
PyObject* encodeOrWrap(const std::shared_ptr<Value>& value, bool encoded);
// Always encodeOrWrapValue: where no `encoded` flag is offered.
PyObject* encodeValue(const std::shared_ptr<Value>& value);

}  // namespace Oktra::Python
