#include "P_Oktra_Module.h"

#include "P_Oktra_Cancelation.h"
#include "P_Oktra_Error.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_Float16.h"
#include "P_Oktra_HashCRC32.h"
#include "P_Oktra_HashMD5.h"
#include "P_Oktra_HashSHA1.h"
#include "P_Oktra_HashSHA256.h"
#include "P_Oktra_HashSHA3.h"
#include "P_Oktra_Hashing.h"
#include "P_Oktra_LoggerConsole.h"
#include "P_Oktra_LoggerNull.h"
#include "P_Oktra_LoggerPrint.h"
#include "P_Oktra_LoggerReport.h"
#include "P_Oktra_Logging.h"
#include "P_Oktra_NameSpace.h"
#include "P_Oktra_Type.h"
#include "P_Oktra_TypeKey.h"
#include "P_Oktra_TypeMap.h"
#include "P_Oktra_TypeMat.h"
#include "P_Oktra_TypeName.h"
#include "P_Oktra_TypeOptional.h"
#include "P_Oktra_TypePrimitive.h"
#include "P_Oktra_TypeSet.h"
#include "P_Oktra_TypeTuple.h"
#include "P_Oktra_TypeVariant.h"
#include "P_Oktra_TypeVec.h"
#include "P_Oktra_TypeVector.h"
#include "P_Oktra_TypeXArray.h"
#include "P_Oktra_Value.h"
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

PyObject* version(PyObject*, PyObject*) {
    return Py_BuildValue("(iii)", 1, 2, 0);
}

PyMethodDef moduleMethods[] = {
    {"version", version, METH_NOARGS, "version($module)\n--\n\nReturn the version (MAJOR, MINOR, PATCH)."},
    {nullptr, nullptr, 0, nullptr},
};

const char moduleDoc[] =
    "a slim wrapper for Oktra.\n"
    "\n"
    "Oktra is a runtime built on metadata. It offers types, values, collections, functions, serialization, "
    "databases, remote procedure calls, network services, remote databases and web interoperability through "
    "JSON and Bson.\n"
    "\n"
    "It was designed to make Python and the native runtime work together through metadata: the dynamic "
    "interpreter and the dynamic metadata give strongly typed data access and function calls.\n"
    "\n"
    "pyoktra is a safe, strongly typed layer: it raises an exception at once on a wrong type, while accepting "
    "native Python values and collections as input, because the metadata drives everything.";

PyModuleDef moduleDef = {
    PyModuleDef_HEAD_INIT, "pyoktra", moduleDoc, -1, moduleMethods, nullptr, nullptr, nullptr, nullptr,
};

// The module's classes in their fixed order; a class joins at its place as it is built. The
// order matters for class constants, which are instances of classes registered before them.
const ClassRegistration registrations[] = {
    {"TypeVoid", &P_Oktra_TypeVoid::registerType},
    {"TypeBool", &P_Oktra_TypeBool::registerType},
    {"TypeUInt8", &P_Oktra_TypeUInt8::registerType},
    {"TypeUInt16", &P_Oktra_TypeUInt16::registerType},
    {"TypeUInt32", &P_Oktra_TypeUInt32::registerType},
    {"TypeUInt64", &P_Oktra_TypeUInt64::registerType},
    {"TypeInt8", &P_Oktra_TypeInt8::registerType},
    {"TypeInt16", &P_Oktra_TypeInt16::registerType},
    {"TypeInt32", &P_Oktra_TypeInt32::registerType},
    {"TypeInt64", &P_Oktra_TypeInt64::registerType},
    {"TypeFloat", &P_Oktra_TypeFloat::registerType},
    {"TypeDouble", &P_Oktra_TypeDouble::registerType},
    {"TypeBlobId", &P_Oktra_TypeBlobId::registerType},
    {"TypeCommitId", &P_Oktra_TypeCommitId::registerType},
    {"TypeUUId", &P_Oktra_TypeUUId::registerType},
    {"TypeString", &P_Oktra_TypeString::registerType},
    {"TypeBlob", &P_Oktra_TypeBlob::registerType},
    {"TypeVec", &P_Oktra_TypeVec::registerType},
    {"TypeMat", &P_Oktra_TypeMat::registerType},
    {"TypeTuple", &P_Oktra_TypeTuple::registerType},
    {"TypeOptional", &P_Oktra_TypeOptional::registerType},
    {"TypeVector", &P_Oktra_TypeVector::registerType},
    {"TypeSet", &P_Oktra_TypeSet::registerType},
    {"TypeMap", &P_Oktra_TypeMap::registerType},
    {"TypeXArray", &P_Oktra_TypeXArray::registerType},
    {"TypeAny", &P_Oktra_TypeAny::registerType},
    {"TypeVariant", &P_Oktra_TypeVariant::registerType},
    {"TypeKey", &P_Oktra_TypeKey::registerType},
    {"TypeAnyConcept", &P_Oktra_TypeAnyConcept::registerType},
    {"Type", &P_Oktra_Type::registerType},
    {"NameSpace", &P_Oktra_NameSpace::registerType},
    {"TypeName", &P_Oktra_TypeName::registerType},
    {"ValueVoid", &P_Oktra_ValueVoid::registerType},
    {"ValueBool", &P_Oktra_ValueBool::registerType},
    {"ValueUInt8", &P_Oktra_ValueUInt8::registerType},
    {"ValueUInt16", &P_Oktra_ValueUInt16::registerType},
    {"ValueUInt32", &P_Oktra_ValueUInt32::registerType},
    {"ValueUInt64", &P_Oktra_ValueUInt64::registerType},
    {"ValueInt8", &P_Oktra_ValueInt8::registerType},
    {"ValueInt16", &P_Oktra_ValueInt16::registerType},
    {"ValueInt32", &P_Oktra_ValueInt32::registerType},
    {"ValueInt64", &P_Oktra_ValueInt64::registerType},
    {"ValueFloat", &P_Oktra_ValueFloat::registerType},
    {"ValueDouble", &P_Oktra_ValueDouble::registerType},
    {"ValueBlobId", &P_Oktra_ValueBlobId::registerType},
    {"ValueCommitId", &P_Oktra_ValueCommitId::registerType},
    {"ValueUUId", &P_Oktra_ValueUUId::registerType},
    {"ValueString", &P_Oktra_ValueString::registerType},
    {"ValueBlob", &P_Oktra_ValueBlob::registerType},
    {"ValueVec", &P_Oktra_ValueVec::registerType},
    {"ValueMat", &P_Oktra_ValueMat::registerType},
    {"ValueTuple", &P_Oktra_ValueTuple::registerType},
    {"ValueTupleIter", &P_Oktra_ValueTupleIter::registerType},
    {"ValueOptional", &P_Oktra_ValueOptional::registerType},
    {"ValueVector", &P_Oktra_ValueVector::registerType},
    {"ValueVectorIter", &P_Oktra_ValueVectorIter::registerType},
    {"ValueSet", &P_Oktra_ValueSet::registerType},
    {"ValueSetIter", &P_Oktra_ValueSetIter::registerType},
    {"ValueMap", &P_Oktra_ValueMap::registerType},
    {"ValueMapKeysIter", &P_Oktra_ValueMapKeysIter::registerType},
    {"ValueMapValuesIter", &P_Oktra_ValueMapValuesIter::registerType},
    {"ValueMapItemsIter", &P_Oktra_ValueMapItemsIter::registerType},
    {"ValueXArray", &P_Oktra_ValueXArray::registerType},
    {"ValueAny", &P_Oktra_ValueAny::registerType},
    {"ValueVariant", &P_Oktra_ValueVariant::registerType},
    {"Value", &P_Oktra_Value::registerType},
    {"Hashing", &P_Oktra_Hashing::registerType},
    {"HashCRC32", &P_Oktra_HashCRC32::registerType},
    {"HashMD5", &P_Oktra_HashMD5::registerType},
    {"HashSHA1", &P_Oktra_HashSHA1::registerType},
    {"HashSHA256", &P_Oktra_HashSHA256::registerType},
    {"HashSHA3", &P_Oktra_HashSHA3::registerType},
    {"Error", &P_Oktra_Error::registerType},
    {"Logging", &P_Oktra_Logging::registerType},
    {"LoggerConsole", &P_Oktra_LoggerConsole::registerType},
    {"LoggerNull", &P_Oktra_LoggerNull::registerType},
    {"LoggerReport", &P_Oktra_LoggerReport::registerType},
    {"LoggerPrint", &P_Oktra_LoggerPrint::registerType},
    {"Float16", &P_Oktra_Float16::registerType},
    {"Cancelation", &P_Oktra_Cancelation::registerType},
};

// Replaces the pending error of a failed registration by an ImportError naming the class,
// with the original error as its cause.
void explainRegistrationFailure(const char* className) {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    PyErr_Format(PyExc_ImportError, "pyoktra: the class %s could not be registered", className);
    if (value == nullptr) return;
    if (traceback != nullptr) PyException_SetTraceback(value, traceback);
    PyObject *importType, *importValue, *importTraceback;
    PyErr_Fetch(&importType, &importValue, &importTraceback);
    PyErr_NormalizeException(&importType, &importValue, &importTraceback);
    PyException_SetCause(importValue, value);  // steals value
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    PyErr_Restore(importType, importValue, importTraceback);
}

bool registerClasses(PyObject* module) {
    for (const ClassRegistration& row : registrations) {
        const int registered = guard([&] { return row.registerType(module) ? 0 : -1; });
        if (registered < 0) {
            explainRegistrationFailure(row.name);
            return false;
        }
    }
    return true;
}

}  // namespace

}  // namespace Oktra::Python

extern "C" __attribute__((visibility("default"))) PyObject* PyInit_pyoktra() {
    using namespace Oktra::Python;
    PyObject* module = PyModule_Create2(&moduleDef, 1013);
    if (module == nullptr) return nullptr;
    // A module without one of its classes would fail later in ways far from the cause, and
    // without the exception class every later error would have nothing to raise.
    if (!registerClasses(module) || !createOktraError(module)) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
