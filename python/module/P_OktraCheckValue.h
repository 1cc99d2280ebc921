#pragma once
// The conversion of a method's argument into a value of a required type: the decoder seeded
// with the path "checkValue". The typed forms decode against a process-wide type and give the
// native datum.

#include <Python.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Oktra_FunctionPrototype.h"
#include "P_OktraDecoder.h"

namespace Oktra {
class BlobId;
class CommitId;
class Type;
class UUId;
class Value;
}  // namespace Oktra

namespace Oktra::Python {

inline constexpr const char* checkValueRoot = "checkValue";

std::shared_ptr<Value> checkValue(PyObject* object, const std::shared_ptr<const Type>& type);

bool checkBool(PyObject* object);
uint8_t checkUInt8(PyObject* object);
uint16_t checkUInt16(PyObject* object);
uint32_t checkUInt32(PyObject* object);
uint64_t checkUInt64(PyObject* object);
int8_t checkInt8(PyObject* object);
int16_t checkInt16(PyObject* object);
int32_t checkInt32(PyObject* object);
int64_t checkInt64(PyObject* object);
float checkFloat(PyObject* object);
double checkDouble(PyObject* object);
std::string checkString(PyObject* object);
UUId checkUUId(PyObject* object);

// The object decoded as a set<blob_id> / set<commit_id>: the ids, each once, in their order.
std::set<BlobId> checkBlobIds(PyObject* object);
std::set<CommitId> checkCommitIds(PyObject* object);

// The arguments of a call, items start.. of `arguments` (a tuple or list holding at least
// start + parameters.size() items, which the caller has checked), each decoded against its
// parameter's type under "argument." + the parameter's name.
std::vector<std::shared_ptr<Value>> decodeArguments(P_OktraDecoder& decoder, PyObject* arguments, Py_ssize_t start,
                                                    const std::vector<FunctionPrototype::Parameter>& parameters);

}  // namespace Oktra::Python
