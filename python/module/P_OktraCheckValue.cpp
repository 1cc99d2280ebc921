/*
 * Turns Python objects into runtime values or plain C++ data by running them through
 * P_OktraDecoder. checkValue makes a new decoder for the call and is the base of the native forms,
 * which unwrap the decoded value, and of the id sets, which copy the ids out. decodeArguments
 * works instead with the caller's decoder, so its errors extend the path that decoder already
 * holds.
 */
#include "P_OktraCheckValue.h"

#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "P_OktraDecoder.h"

namespace Oktra::Python {

namespace {

template <class Runtime, class TypeClass>
auto checkNative(PyObject* object) {
    // The plain auto return type copies the datum, so it does not depend on the decoded value,
    // whose pointer is dropped when this statement ends.
    return Runtime::cast(checkValue(object, TypeClass::instance()))->value();
}

}  // namespace

std::shared_ptr<Value> checkValue(PyObject* object, const std::shared_ptr<const Type>& type) {
    P_OktraDecoder decoder(checkValueRoot);
    return decoder.decode(object, type);
}

namespace {

// The ids of the decoded set, copied out: nothing of the value is kept.
template <class Id, class IdValue, class IdType>
std::set<Id> checkIds(PyObject* object) {
    // Built on the first call and kept; blob ids and commit ids are separate instantiations, so
    // they do not share it.
    static const std::shared_ptr<const TypeSet> type = TypeSet::make(IdType::instance());
    const auto decoded = ValueSet::cast(checkValue(object, type));
    std::set<Id> ids;
    for (const auto& element : decoded->values()) ids.insert(IdValue::cast(element)->value());
    return ids;
}

}  // namespace

std::set<BlobId> checkBlobIds(PyObject* object) {
    return checkIds<BlobId, ValueBlobId, TypeBlobId>(object);
}

std::set<CommitId> checkCommitIds(PyObject* object) {
    return checkIds<CommitId, ValueCommitId, TypeCommitId>(object);
}

std::vector<std::shared_ptr<Value>> decodeArguments(P_OktraDecoder& decoder, PyObject* arguments, Py_ssize_t start,
                                                    const std::vector<FunctionPrototype::Parameter>& parameters) {
    std::vector<std::shared_ptr<Value>> values;
    values.reserve(parameters.size());
    Py_ssize_t index = start;
    for (const auto& parameter : parameters) {
        // With start 1 and two parameters, items 1 and 2 are read. The new reference is held until
        // this parameter is decoded.
        OwnedObject item(PySequence_GetItem(arguments, index++));
        if (!item) throwPythonError();
        // The scope ends with the iteration, so the next parameter's name replaces this one in the
        // path.
        P_OktraDecoder::PathScope scope(decoder, "argument." + parameter.name);
        values.push_back(decoder.decode(item.get(), parameter.type));
    }
    return values;
}

// One row per native form: its C++ type and the kind, which names the runtime value class
// (Value<Kind>) and the process-wide type decoded against (Type<Kind>).
#define OKTRA_CHECK_NATIVE(Native, Kind)                     \
    Native check##Kind(PyObject* object) {                   \
        return checkNative<Value##Kind, Type##Kind>(object); \
    }

OKTRA_CHECK_NATIVE(bool, Bool)
OKTRA_CHECK_NATIVE(uint8_t, UInt8)
OKTRA_CHECK_NATIVE(uint16_t, UInt16)
OKTRA_CHECK_NATIVE(uint32_t, UInt32)
OKTRA_CHECK_NATIVE(uint64_t, UInt64)
OKTRA_CHECK_NATIVE(int8_t, Int8)
OKTRA_CHECK_NATIVE(int16_t, Int16)
OKTRA_CHECK_NATIVE(int32_t, Int32)
OKTRA_CHECK_NATIVE(int64_t, Int64)
OKTRA_CHECK_NATIVE(float, Float)
OKTRA_CHECK_NATIVE(double, Double)
OKTRA_CHECK_NATIVE(std::string, String)
OKTRA_CHECK_NATIVE(UUId, UUId)

#undef OKTRA_CHECK_NATIVE

}  // namespace Oktra::Python
