/*
 * Builds the Python extension module `pyoktra`: its entry function creates the module object,
 * fills it with the classes and gives it to the interpreter. The class list is a macro expanded
 * twice, once into declarations and once into a table of name and function, so the two cannot
 * drift apart. Control runs from `PyInit_pyoktra` through `registerClasses`, which walks the table
 * from top to bottom and stops at the first failure, and then to the creation of the exception
 * class. A failed class is reported as an ImportError that keeps the original error as its cause,
 * and the unfinished module is dropped.
 */
#include "P_Oktra_Module.h"

#include "P_OktraFieldNames.h"
#include "P_Oktra_Errors.h"

namespace Oktra::Python {

// The module's classes in their fixed order; a class joins at its place as it is built. The
// order matters for class constants, which are instances of classes registered before them.
// Each name N stands for the function `bool registerN(PyObject* module)` in the class's own
// file.
#define OKTRA_PYTHON_CLASSES(X)                     \
    X(TypeVoid)                                     \
    X(TypeBool)                                     \
    X(TypeUInt8)                                    \
    X(TypeUInt16)                                   \
    X(TypeUInt32)                                   \
    X(TypeUInt64)                                   \
    X(TypeInt8)                                     \
    X(TypeInt16)                                    \
    X(TypeInt32)                                    \
    X(TypeInt64)                                    \
    X(TypeFloat)                                    \
    X(TypeDouble)                                   \
    X(TypeBlobId)                                   \
    X(TypeCommitId)                                 \
    X(TypeUUId)                                     \
    X(TypeString)                                   \
    X(TypeBlob)                                     \
    X(TypeVec)                                      \
    X(TypeMat)                                      \
    X(TypeTuple)                                    \
    X(TypeOptional)                                 \
    X(TypeVector)                                   \
    X(TypeSet)                                      \
    X(TypeMap)                                      \
    X(TypeXArray)                                   \
    X(TypeAny)                                      \
    X(TypeVariant)                                  \
    X(TypeEnumerationCase)                          \
    X(TypeEnumerationDescriptor)                    \
    X(TypeEnumeration)                              \
    X(TypeStructureField)                           \
    X(TypeStructureDescriptor)                      \
    X(TypeStructure)                                \
    X(TypeKey)                                      \
    X(TypeConcept)                                  \
    X(TypeClub)                                     \
    X(TypeAnyConcept)                               \
    X(Type)                                         \
    X(Attachment)                                   \
    X(NameSpace)                                    \
    X(TypeName)                                     \
    X(Definitions)                                  \
    X(DefinitionsConst)                             \
    X(DefinitionsInspector)                         \
    X(DefinitionsCollector)                         \
    X(DefinitionsExtendInfo)                        \
    X(ValueVoid)                                    \
    X(ValueBool)                                    \
    X(ValueUInt8)                                   \
    X(ValueUInt16)                                  \
    X(ValueUInt32)                                  \
    X(ValueUInt64)                                  \
    X(ValueInt8)                                    \
    X(ValueInt16)                                   \
    X(ValueInt32)                                   \
    X(ValueInt64)                                   \
    X(ValueFloat)                                   \
    X(ValueDouble)                                  \
    X(ValueBlobId)                                  \
    X(ValueCommitId)                                \
    X(ValueUUId)                                    \
    X(ValueString)                                  \
    X(ValueBlob)                                    \
    X(BlobView)                                     \
    X(BlobEncoderLayout)                            \
    X(BlobEncoder)                                  \
    X(BlobArray)                                    \
    X(BlobPackDescriptor)                           \
    X(BlobPack)                                     \
    X(BlobPackRegion)                               \
    X(ValueVec)                                     \
    X(ValueMat)                                     \
    X(ValueTuple)                                   \
    X(ValueTupleIter)                               \
    X(ValueOptional)                                \
    X(ValueVector)                                  \
    X(ValueVectorIter)                              \
    X(ValueSet)                                     \
    X(ValueSetIter)                                 \
    X(ValueMap)                                     \
    X(ValueMapKeysIter)                             \
    X(ValueMapValuesIter)                           \
    X(ValueMapItemsIter)                            \
    X(ValueXArray)                                  \
    X(ValueAny)                                     \
    X(ValueVariant)                                 \
    X(ValueKey)                                     \
    X(KeyNamer)                                     \
    X(KeyHelper)                                    \
    X(ValueEnumeration)                             \
    X(ValueStructure)                               \
    X(ValueProgram)                                 \
    X(ValueOpcode)                                  \
    X(ValueOpcodeKey)                               \
    X(ValueOpcodeDocumentSet)                       \
    X(ValueOpcodeDocumentUpdate)                    \
    X(ValueOpcodeMapSubtract)                       \
    X(ValueOpcodeMapUnion)                          \
    X(ValueOpcodeMapUpdate)                         \
    X(ValueOpcodeSetSubtract)                       \
    X(ValueOpcodeSetUnion)                          \
    X(ValueOpcodeXArrayInsert)                      \
    X(ValueOpcodeXArrayRemove)                      \
    X(ValueOpcodeXArrayUpdate)                      \
    X(CommitEvalAction)                             \
    X(CommitStateTracing)                           \
    X(CommitStateTraceProgram)                      \
    X(CommitStateTrace)                             \
    X(ValueProcessorTrace)                          \
    X(ValueProcessorTraceOpcode)                    \
    X(Value)                                        \
    X(Fuzzer)                                       \
    X(FunctionPrototype)                            \
    X(Function)                                     \
    X(FunctionPool)                                 \
    X(FunctionPoolFunctions)                        \
    X(PathComponent)                                \
    X(PathElementInfo)                              \
    X(PathEntryKeyInfo)                             \
    X(Path)                                         \
    X(PathConst)                                    \
    X(SQLite)                                       \
    X(Databasing)                                   \
    X(Database)                                     \
    X(DatabaseRemote)                               \
    X(DatabaseSQLite)                               \
    X(BlobInfo)                                     \
    X(BlobData)                                     \
    X(BlobLayout)                                   \
    X(BlobStream)                                   \
    X(BlobStatistics)                               \
    X(AttachmentGetting)                            \
    X(AttachmentMutating)                           \
    X(CommitState)                                  \
    X(CommitMutableState)                           \
    X(CommitHeader)                                 \
    X(Commit)                                       \
    X(CommitDatabasing)                             \
    X(CommitDatabase)                               \
    X(CommitDatabaseSQLite)                         \
    X(CommitDatabaseRemote)                         \
    X(AttachmentMutatingFunction)                   \
    X(AttachmentGettingFunction)                    \
    X(AttachmentFunctionPool)                       \
    X(AttachmentFunctionPoolFunctions)              \
    X(CommitStore)                                  \
    X(CommitStoreNotifying)                         \
    X(CommitSynchronizer)                           \
    X(CommitSynchronizerInfo)                       \
    X(CommitSynchronizerInfoTransmit)               \
    X(CommitSyncData)                               \
    X(CommitData)                                   \
    X(CommitNode)                                   \
    X(CommitNodeGrid)                               \
    X(CommitNodeGridBuilder)                        \
    X(ServiceRemoteFunctionPool)                    \
    X(ServiceRemoteFunctionPoolFunction)            \
    X(ServiceRemoteAttachmentFunctionPool)          \
    X(ServiceRemoteAttachmentFunctionPoolFunction)  \
    X(ServiceRemote)                                \
    X(ServiceRemoteFunction)                        \
    X(ServiceRemoteFunctionPoolFunctions)           \
    X(ServiceRemoteFunctionPools)                   \
    X(ServiceRemoteAttachmentFunction)              \
    X(ServiceRemoteAttachmentFunctionPoolFunctions) \
    X(ServiceRemoteAttachmentFunctionPools)         \
    X(SharedMemory)                                 \
    X(Semaphore)                                    \
    X(StreamCodecInstancing)                        \
    X(Codec)                                        \
    X(StreamDecoding)                               \
    X(StreamEncoding)                               \
    X(StreamReading)                                \
    X(StreamWriting)                                \
    X(StreamSizing)                                 \
    X(StreamRawReading)                             \
    X(StreamRawWriting)                             \
    X(StreamRawReader)                              \
    X(StreamRawWriter)                              \
    X(StreamBinaryReader)                           \
    X(StreamBinaryWriter)                           \
    X(StreamTokenBinaryReader)                      \
    X(StreamTokenBinaryWriter)                      \
    X(StreamReaderBlob)                             \
    X(StreamWriterBlob)                             \
    X(StreamReaderFile)                             \
    X(StreamWriterFile)                             \
    X(StreamReaderSharedMemory)                     \
    X(StreamWriterSharedMemory)                     \
    X(Hashing)                                      \
    X(HashCRC32)                                    \
    X(HashMD5)                                      \
    X(HashSHA1)                                     \
    X(HashSHA256)                                   \
    X(HashSHA3)                                     \
    X(KTLDefinitions)                               \
    X(KTLDefinitionsInspector)                      \
    X(KTLConcept)                                   \
    X(KTLClub)                                      \
    X(KTLEnumeration)                               \
    X(KTLEnumerationCase)                           \
    X(KTLStructure)                                 \
    X(KTLStructureField)                            \
    X(KTLAttachment)                                \
    X(KTLTypeKey)                                   \
    X(KTLTypeVec)                                   \
    X(KTLTypeMat)                                   \
    X(KTLTypeTuple)                                 \
    X(KTLTypeOptional)                              \
    X(KTLTypeVector)                                \
    X(KTLTypeSet)                                   \
    X(KTLTypeMap)                                   \
    X(KTLTypeVariant)                               \
    X(KTLTypeXArray)                                \
    X(KTLTypeReference)                             \
    X(KTLFunctionPrototype)                         \
    X(KTLFunction)                                  \
    X(KTLFunctionPool)                              \
    X(KTLAttachmentFunction)                        \
    X(KTLAttachmentFunctionPool)                    \
    X(KTLLiteralList)                               \
    X(KTLLiteralValue)                              \
    X(KTLBuilder)                                   \
    X(KTLBuilderPart)                               \
    X(KTLParseReport)                               \
    X(KTLParseError)                                \
    X(Error)                                        \
    X(Logging)                                      \
    X(LoggerConsole)                                \
    X(LoggerNull)                                   \
    X(LoggerReport)                                 \
    X(LoggerPrint)                                  \
    X(DocumentNode)                                 \
    X(Html)                                         \
    X(Float16)                                      \
    X(BlobGetting)                                  \
    X(DefinitionsMapper)                            \
    X(Cancelation)                                  \
    X(CommitDatabaseServer)                         \
    X(Socket)

// Turns one list entry into a prototype: `X(Path)` becomes `bool registerPath(PyObject* module);`.
// The definitions live in the classes' own files, so a name in the list without a matching
// function shows up when the module is linked or loaded, not when this file is compiled.
#define OKTRA_DECLARE_REGISTRATION(Name) bool register##Name(PyObject* module);
// Expanded before the unnamed namespace opens. Inside it, the declarations would name functions
// private to this file, and the table below could not refer to the definitions in the classes'
// files.
OKTRA_PYTHON_CLASSES(OKTRA_DECLARE_REGISTRATION)
#undef OKTRA_DECLARE_REGISTRATION

namespace {

// Both parameters stay unnamed because METH_NOARGS still calls with two pointers, the module and a
// null. The result is the tuple (1, 2, 0), which Python compares element by element, so a caller
// can test `version() >= (1, 2)`. If the tuple cannot be built, the null goes back with the error
// already set.
PyObject* version(PyObject*, PyObject*) {
    return Py_BuildValue("(iii)", 1, 2, 0);
}

// Python walks this table up to the row with the null name, so new functions go before it. The
// function objects keep pointers to their rows, hence the static storage. In the doc string, the
// text up to the `--` line is the signature that `inspect` reads; Python strips it from the
// visible `__doc__`.
PyMethodDef moduleMethods[] = {
    {"version", version, METH_NOARGS, "version($module)\n--\n\nReturn the version (MAJOR, MINOR, PATCH)."},
    {nullptr, nullptr, 0, nullptr},
};

// The adjacent literals join into one string, so only the explicit `\n` breaks a line. The short
// first line followed by an empty one is what `pydoc` takes as the module's summary.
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

// The size of -1 declares that the module keeps its state in globals, as the classes do with their
// static type pointers, and so does not support sub-interpreters. The first null after the method
// table is the slot array: it must stay null, because PyModule_Create2 refuses a definition with
// slots. Python keeps a pointer to this structure, so it needs static storage.
PyModuleDef moduleDef = {
    PyModuleDef_HEAD_INIT, "pyoktra", moduleDoc, -1, moduleMethods, nullptr, nullptr, nullptr, nullptr,
};

// `X(Path)` becomes `{"Path", &registerPath},`. The text form of the name serves only the error
// message; the name under which Python sees the class comes from the class's own ClassSpec.
#define OKTRA_REGISTRATION_ROW(Name) {#Name, &register##Name},
// The array takes its length from the list, so adding a class needs no count to be updated. Its
// rows keep the order of the list, from TypeVoid to Socket, and that is the order of registration.
const ClassRegistration registrations[] = {OKTRA_PYTHON_CLASSES(OKTRA_REGISTRATION_ROW)};
#undef OKTRA_REGISTRATION_ROW

// Replaces the pending error of a failed registration by an ImportError naming the class,
// with the original error as its cause.
void explainRegistrationFailure(const char* className) {
    PyObject *type, *value, *traceback;
    // Takes the pending error out of the interpreter and makes this function the owner of its
    // three references. It has to come before PyErr_Format, which would replace the original error
    // and lose it.
    PyErr_Fetch(&type, &value, &traceback);
    // A fetched value may still be a plain string or null rather than an exception object. Both
    // setting a traceback on it and using it as a cause need a real exception instance.
    PyErr_NormalizeException(&type, &value, &traceback);
    PyErr_Format(PyExc_ImportError, "pyoktra: the class %s could not be registered", className);
    // The registration function returned false without setting an error. The three fetched
    // pointers are then null, so there is nothing to release, and the ImportError just set stands
    // alone without a cause.
    if (value == nullptr) return;
    // Fetching splits the traceback from the exception. Putting it back lets Python print where
    // the original error arose when it shows the chain. The call takes its own reference, so the
    // fetched one is still released below.
    if (traceback != nullptr) PyException_SetTraceback(value, traceback);
    PyObject *importType, *importValue, *importTraceback;
    // PyErr_Format only sets the pending error and returns no object, so the ImportError is
    // fetched back to get hold of the instance that receives the cause.
    PyErr_Fetch(&importType, &importValue, &importTraceback);
    PyErr_NormalizeException(&importType, &importValue, &importTraceback);
    PyException_SetCause(importValue, value);  // steals value
    // `value` is absent here because its reference now belongs to the ImportError; releasing it
    // too would free the cause while it is still in use.
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    // Makes the ImportError pending again. The call takes over all three references, so none of
    // them is released afterwards.
    PyErr_Restore(importType, importValue, importTraceback);
}

// Returns false with an ImportError pending as soon as one class fails. Later rows are not tried,
// since their constants may be instances of the class that is missing. Classes registered before
// the failure are not undone here; the caller gives up the whole module instead.
bool registerClasses(PyObject* module) {
    for (const ClassRegistration& row : registrations) {
        // A registration function may throw, and a C++ exception must not pass through the
        // interpreter's C frames. `guard` turns one into a Python error and its failure value,
        // which is -1 for an int; the lambda maps false to the same -1, so both kinds of failure
        // meet in the single test below.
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

// The interpreter finds this function by name, `PyInit_` plus the module's name, so it needs C
// linkage and must stay exported even when symbols are hidden by default. Renaming the module
// means changing this name and the one in `moduleDef` together. A null result must come with a
// Python error pending.
extern "C" __attribute__((visibility("default"))) PyObject* PyInit_pyoktra() {
    using namespace Oktra::Python;
    // PyErr_NoMemory sets MemoryError and returns null, so its result serves directly as the
    // failure answer of the import.
    if (!enterThread()) return PyErr_NoMemory();
    P_OktraFieldNames::startInterpreter();
    // The second argument is the C API version the module declares; Python warns when it differs
    // from that of the running interpreter.
    PyObject* module = PyModule_Create2(&moduleDef, 1013);
    if (module == nullptr) return nullptr;
    // A module without one of its classes would fail later in ways far from the cause, and
    // without the exception class every later error would have nothing to raise.
    if (!registerClasses(module) || !createOktraError(module)) {
        // Reached when a class or the exception class failed; the `||` skips the exception class
        // once a class has failed. The error is already pending, so only the reference from the
        // creation has to be given back before null reports the failure.
        Py_DECREF(module);
        return nullptr;
    }
    // From here on, the network waits of Python callers let the interpreter lock go.
    installInterpreterWaiter();
    // The reference from the creation passes to the import machinery, so it is not released here.
    return module;
}
