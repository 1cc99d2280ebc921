#include "P_Oktra_Databasing.h"

#include "Oktra_Databasing.h"
#include "P_OktraDatabasingMethods.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_Databasing;
namespace Methods = DatabasingMethods;

PyObject* writeStream(PyObject* self, Instance<P_Oktra_ValueUUId> streamId, Instance<P_Oktra_ValueBlob> blob,
                      unsigned long long offset) {
    const Blob& bytes = Methods::bytesOf(blob.object);
    Self::get(self).blobStreamWrite(Methods::uuidOf(streamId.object), bytes.data(), bytes.size(), offset);
    Py_RETURN_NONE;
}
PyObject* writeBlob(PyObject* self, Instance<P_Oktra_ValueBlobId> blobId, Instance<P_Oktra_ValueBlob> blob,
                    unsigned long long offset) {
    const Blob& bytes = Methods::bytesOf(blob.object);
    Self::get(self).writeBlob(Methods::blobIdOf(blobId.object), bytes.data(), bytes.size(), offset);
    Py_RETURN_NONE;
}

// The Python method of each operation, in the list's order: the operation as it is (its
// parameters after $self and its text), a row of its own where the Python form differs, nothing
// for the whole-row read by row id, which stays in the runtime. A name differs from the row's
// where Python cannot take it ("del" is a keyword) or where the module's method has always had
// another ("definitions_hexdigest").
#define OKTRA_PY_ROW(op, name, parameters, text) OKTRA_PYTHON_FORWARD(Self, Databasing, op, name, parameters, text)
#define OKTRA_PY_DATABASING_close(op, name) OKTRA_PY_ROW(op, name, "", "Close the database.")
#define OKTRA_PY_DATABASING_isClosed(op, name) OKTRA_PY_ROW(op, name, "", "Return True if the database is closed.")
#define OKTRA_PY_DATABASING_beginTransaction(op, name)                  \
    method<&Methods::beginTransaction<Self>,                            \
           "begin_transaction($self, mode='Deferred')\n--\n\nBegin a "  \
           "transaction where the mode is 'Deferred', 'Immediate' or\n" \
           "'Exclusive'.">(),
#define OKTRA_PY_DATABASING_commit(op, name) OKTRA_PY_ROW(op, name, "", "Commit the transaction.")
#define OKTRA_PY_DATABASING_rollback(op, name) OKTRA_PY_ROW(op, name, "", "Roll back the transaction.")
#define OKTRA_PY_DATABASING_inTransaction(op, name) \
    OKTRA_PY_ROW(op, name, "", "Return True if a transaction is running.")
#define OKTRA_PY_DATABASING_dataVersion(op, name) OKTRA_PY_ROW(op, name, "", "Return the data version.")
#define OKTRA_PY_DATABASING_path(op, name) OKTRA_PY_ROW(op, name, "", "Return the path.")
#define OKTRA_PY_DATABASING_codecName(op, name) OKTRA_PY_ROW(op, name, "", "Return the name of the codec.")
#define OKTRA_PY_DATABASING_uuid(op, name) OKTRA_PY_ROW(op, name, "", "Return the uuid.")
#define OKTRA_PY_DATABASING_documentation(op, name) OKTRA_PY_ROW(op, name, "", "Return the documentation.")
#define OKTRA_PY_DATABASING_definitions(op, name) OKTRA_PY_ROW(op, name, "", "Return the definitions.")
#define OKTRA_PY_DATABASING_extendDefinitions(op, name) OKTRA_PY_ROW(op, name, ", other", "Extend the definitions.")
#define OKTRA_PY_DATABASING_definitionsHexDigest(op, name) \
    OKTRA_PY_ROW(op, "definitions_hexdigest", "", "Return the definitions.")
#define OKTRA_PY_DATABASING_blobStatistics(op, name) OKTRA_PY_ROW(op, name, "", "Return the statistics for blobs.")
#define OKTRA_PY_DATABASING_blobIds(op, name) OKTRA_PY_ROW(op, name, "", "Return the set of blob_id of all blobs.")
#define OKTRA_PY_DATABASING_blobInfo(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_id", "Return the information for the blob or None.")
#define OKTRA_PY_DATABASING_blobInfos(op, name) OKTRA_PY_ROW(op, name, ", blob_ids", "Return a list of BlobInfo.")
#define OKTRA_PY_DATABASING_blob(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return a blob or None.")
#define OKTRA_PY_DATABASING_blobRead(op, name)
#define OKTRA_PY_DATABASING_createBlob(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_layout, blob", "Create the blob and return the blob_id.")
#define OKTRA_PY_DATABASING_blobStreamCreate(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_layout, size", "Return the uuid of the stream.")
#define OKTRA_PY_DATABASING_blobStreamWrite(op, name) \
    method<writeStream, "blob_stream_write($self, stream_id, blob, offset)\n--\n\nwrite a region of the blob.">(),
#define OKTRA_PY_DATABASING_blobStreamClose(op, name) \
    OKTRA_PY_ROW(op, name, ", stream_id, blob_id", "Close the stream.")
#define OKTRA_PY_DATABASING_blobStreamDelete(op, name) OKTRA_PY_ROW(op, name, ", stream_id", "Delete the stream.")
#define OKTRA_PY_DATABASING_createZeroBlob(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_id, blob_layout, size", "Return the True if the blob was created.")
#define OKTRA_PY_DATABASING_writeBlob(op, name) \
    method<writeBlob, "write_blob($self, blob_id, blob, offset)\n--\n\nWrite a region of the blob at offset.">(),
#define OKTRA_PY_DATABASING_freezeBlob(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_id", "Return True if the blob was frozen.")
#define OKTRA_PY_DATABASING_readBlob(op, name) \
    method<&Methods::readBlob<Self>, "read_blob($self, blob_id, size, offset)\n--\n\nReturn the blob at offset.">(),
#define OKTRA_PY_DATABASING_delBlob(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_id", "Return True if the blob was deleted.")
#define OKTRA_PY_DATABASING_keys(op, name) OKTRA_PY_ROW(op, name, ", attachment", "Return the set of all keys.")
#define OKTRA_PY_DATABASING_has(op, name) \
    OKTRA_PY_ROW(op, name, ", attachment, key", "Return True if a value is present for the key.")
#define OKTRA_PY_DATABASING_get(op, name) \
    OKTRA_PY_ROW(op, name, ", attachment, key", "Return an optional<document_type> associated with the key.")
#define OKTRA_PY_DATABASING_set(op, name) \
    method<&Methods::set<Self>, "set($self, attachment, key, value)\n--\n\nAssigns the value to the key.">(),
#define OKTRA_PY_DATABASING_del(op, name) \
    OKTRA_PY_ROW(op, "delete", ", attachment, key", "Return True if the value was deleted.")
#define OKTRA_PY_DATABASING_ROW(op, name, Result, parameters, arguments, tx) OKTRA_PY_DATABASING_##op(op, name)

const auto methods = methodTable(OKTRA_DATABASING_OPERATIONS(OKTRA_PY_DATABASING_ROW) Methods::listEnd);

}  // namespace

const ClassSpec P_Oktra_Databasing::spec = {
    "pyoktra.Databasing",
    "An interface used to abstract the implementation of the persistence layer for a\nCRUD like database.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool P_Oktra_Databasing::attachConstants(PyTypeObject* type) {
    return setClassConstant(type, "TRANSACTION_DEFERRED", PyUnicode_FromString("Deferred")) &&
           setClassConstant(type, "TRANSACTION_IMMEDIATE", PyUnicode_FromString("Immediate")) &&
           setClassConstant(type, "TRANSACTION_EXCLUSIVE", PyUnicode_FromString("Exclusive"));
}

bool registerDatabasing(PyObject* module) {
    return P_Oktra_Databasing::registerType(module);
}

}  // namespace Oktra::Python
