/*
 * Builds the Python face of the Database facade. Static factories create, open or connect a
 * database and wrap the result; the instance methods then work on that shared object. The instance
 * table is mainly generated: the driver's operation list is expanded with a row macro that picks,
 * by operation name, a plain forward, a wrapper of its own or nothing. The last methods hand out
 * narrower interfaces that act on the same database, not on a copy.
 */
#include "P_Oktra_Database.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_BlobGetting.h"
#include "Oktra_BlobStream.h"
#include "Oktra_Database.h"
#include "Oktra_Error.h"
#include "P_OktraDatabasingMethods.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_BlobGetting.h"
#include "P_Oktra_BlobStream.h"
#include "P_Oktra_DatabaseRemote.h"
#include "P_Oktra_Databasing.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_Database;
namespace Methods = DatabasingMethods;

PyObject* isCompatible(std::filesystem::path path) {
    return P_OktraEncoder::encodeBool(Database::isCompatible(path));
}
PyObject* createInMemory() {
    return Self::wrap(Database::createInMemory());
}
// An omitted documentation is the empty text, which the file stores as its default text.
PyObject* create(std::filesystem::path path, OptionalText documentation) {
    return Self::wrap(Database::create(path, documentation.value_or(std::string())));
}
PyObject* open(std::filesystem::path path, bool readOnly) {
    return Self::wrap(Database::open(path, readOnly));
}
PyObject* databases(std::string host, OptionalText service) {
    // An omitted service becomes defaultDatabaseService, which P_Oktra_DatabaseRemote.h sets to
    // "54322". The signature texts in the method table spell that number out again, so a change of
    // the default has to be made there too.
    return P_OktraEncoder::encodeStrings(Database::databases(host, service.value_or(defaultDatabaseService)));
}
PyObject* databasesLocal(std::filesystem::path socketPath) {
    return P_OktraEncoder::encodeStrings(Database::databasesLocal(socketPath));
}
PyObject* connect(std::string database, std::string host, OptionalText service) {
    return Self::wrap(Database::connect(database, host, service.value_or(defaultDatabaseService)));
}
PyObject* connectLocal(std::string database, std::filesystem::path socketPath) {
    return Self::wrap(Database::connectLocal(database, socketPath));
}

// Not part of the driver's operation list, so it is written by hand; its table entry is attached
// to the isClosed row below.
PyObject* inMemory(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).inMemory());
}

// Hands out the driver beneath the facade, whereas the two getters below pass the facade itself
// under another type.
PyObject* databasing(PyObject* self) {
    return P_Oktra_Databasing::wrap(Self::get(self).databasing());
}
PyObject* attachmentGetting(PyObject* self) {
    // The pointer cast shares ownership with the facade: the object returned here keeps the
    // database alive even when the Python Database it came from is gone.
    return P_Oktra_AttachmentGetting::wrap(std::static_pointer_cast<AttachmentGetting>(Self::shared(self)));
}
PyObject* blobGetting(PyObject* self) {
    return P_Oktra_BlobGetting::wrap(std::static_pointer_cast<BlobGetting>(Self::shared(self)));
}

// The Python method of each operation of the driver's list, in its order, through the facade:
// the operation as it is (its parameters after $self and its text), rows of the facade's own
// where the Python form differs or where the facade adds a method, nothing for the operations
// the facade leaves to its driver (dataVersion, the unfrozen blobs, the bare stream ids).
#define OKTRA_PY_ROW(op, name, parameters, text) OKTRA_PYTHON_FORWARD(Self, Database, op, name, parameters, text)
// The plain case: the name from the list is used as it is, and an empty parameter text means that
// the method takes nothing but $self.
#define OKTRA_PY_DATABASE_close(op, name) OKTRA_PY_ROW(op, name, "", "Close the database.")
// One operation may give several table entries. The second entry follows the row macro with no
// comma between them, because each entry carries its own trailing comma.
#define OKTRA_PY_DATABASE_isClosed(op, name)                             \
    OKTRA_PY_ROW(op, name, "", "Return True if the database is closed.") \
    method<inMemory, "in_memory($self)\n--\n\nReturn True if the database is in memory.">(),
// Uses a helper instead of the plain forward because Python passes the mode as text, with
// 'Deferred' when it is omitted.
#define OKTRA_PY_DATABASE_beginTransaction(op, name)                    \
    method<&Methods::beginTransaction<Self>,                            \
           "begin_transaction($self, mode='Deferred')\n--\n\nBegin a "  \
           "transaction where the mode is 'Deferred', 'Immediate' or\n" \
           "'Exclusive'.">(),
#define OKTRA_PY_DATABASE_commit(op, name) OKTRA_PY_ROW(op, name, "", "Commit the transaction.")
#define OKTRA_PY_DATABASE_rollback(op, name) OKTRA_PY_ROW(op, name, "", "Roll back the transaction.")
#define OKTRA_PY_DATABASE_inTransaction(op, name) OKTRA_PY_ROW(op, name, "", "Return True if a transaction is running.")
// An empty body adds no entry, not even a comma, yet the macro must exist: without it the pasted
// name in OKTRA_PY_DATABASE_ROW would stay in the table as an unknown identifier.
#define OKTRA_PY_DATABASE_dataVersion(op, name)
#define OKTRA_PY_DATABASE_path(op, name) OKTRA_PY_ROW(op, name, "", "Return the path.")
#define OKTRA_PY_DATABASE_codecName(op, name) OKTRA_PY_ROW(op, name, "", "Return the name of the codec.")
#define OKTRA_PY_DATABASE_uuid(op, name) OKTRA_PY_ROW(op, name, "", "Return the uuid.")
#define OKTRA_PY_DATABASE_documentation(op, name) OKTRA_PY_ROW(op, name, "", "Return the documentation.")
#define OKTRA_PY_DATABASE_definitions(op, name) OKTRA_PY_ROW(op, name, "", "Return the definitions.")
#define OKTRA_PY_DATABASE_extendDefinitions(op, name) OKTRA_PY_ROW(op, name, ", definitions", "Extend the definitions.")
// Ignores the name from the list and spells the Python one itself, so a renaming in the list does
// not reach this method.
#define OKTRA_PY_DATABASE_definitionsHexDigest(op, name) \
    OKTRA_PY_ROW(op, "definitions_hexdigest", "", "Return the hexdigest of the definitions.")
#define OKTRA_PY_DATABASE_blobStatistics(op, name) OKTRA_PY_ROW(op, name, "", "Return the statistics for blobs.")
#define OKTRA_PY_DATABASE_blobIds(op, name) OKTRA_PY_ROW(op, name, "", "Return the set of blob_id.")
#define OKTRA_PY_DATABASE_blobInfo(op, name) \
    OKTRA_PY_ROW(op, name, ", blob_id", "Return the information for the blob or None.")
#define OKTRA_PY_DATABASE_blobInfos(op, name) OKTRA_PY_ROW(op, name, ", blob_ids", "Return a list of BlobInfo.")
#define OKTRA_PY_DATABASE_blob(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return a blob or None.")
#define OKTRA_PY_DATABASE_blobRead(op, name)
// Gives two entries: the forward, which takes a layout and a blob, and create_blob_from_buffer,
// which takes just an object with the buffer protocol.
#define OKTRA_PY_DATABASE_createBlob(op, name)                                               \
    OKTRA_PY_ROW(op, name, ", blob_layout, blob", "Create the blob and return the blob_id.") \
    method<&Methods::createBlobFromBuffer<Self>,                                             \
           "create_blob_from_buffer($self, buffer)\n--\n\nCompute and return the "           \
           "blob_id for a object implementing protocol buffer.">(),
// The three stream entries form a sequence: create returns a stream for a layout and a size,
// append adds blobs to it, and close ends it and returns the blob_id.
#define OKTRA_PY_DATABASE_blobStreamCreate(op, name) \
    method<&Methods::blobStreamCreate<Self>,         \
           "blob_stream_create($self, blob_layout, size)\n--\n\nReturn a stream to fill a blob.">(),
// The Python name says append, not write: the caller gives no offset, only the stream and the next
// blob.
#define OKTRA_PY_DATABASE_blobStreamWrite(op, name) \
    method<&Methods::blobStreamAppend<Self>,        \
           "blob_stream_append($self, blob_stream, blob)\n--\n\nAppend a blob to the stream.">(),
#define OKTRA_PY_DATABASE_blobStreamClose(op, name)                                    \
    method<&Methods::blobStreamClose<Self>,                                            \
           "blob_stream_close($self, blob_stream)\n--\n\nReturn the computed blob_id " \
           "and close the stream.">(),
// Has no entry, so a Python program ends a stream through blob_stream_close.
#define OKTRA_PY_DATABASE_blobStreamDelete(op, name)
#define OKTRA_PY_DATABASE_createZeroBlob(op, name)
#define OKTRA_PY_DATABASE_writeBlob(op, name)
#define OKTRA_PY_DATABASE_freezeBlob(op, name)
// The size comes before the offset: read_blob(blob_id, 16, 64) asks for 16 bytes starting at byte
// 64.
#define OKTRA_PY_DATABASE_readBlob(op, name) \
    method<&Methods::readBlob<Self>, "read_blob($self, blob_id, size, offset)\n--\n\nReturn the blob at offset.">(),
#define OKTRA_PY_DATABASE_delBlob(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return True if the blob was deleted.")
#define OKTRA_PY_DATABASE_keys(op, name) OKTRA_PY_ROW(op, name, ", attachment", "Return the set of all keys.")
#define OKTRA_PY_DATABASE_has(op, name) \
    OKTRA_PY_ROW(op, name, ", attachment, key", "Return True if a document is present for the key.")
#define OKTRA_PY_DATABASE_get(op, name) \
    OKTRA_PY_ROW(op, name, ", attachment, key", "Return and optional<document_type> associated with the key.")
#define OKTRA_PY_DATABASE_set(op, name) \
    method<&Methods::set<Self>, "set($self, attachment, key, value)\n--\n\nAssigns the value to the key.">(),
// Renamed because del is a reserved word in Python, so a call written as database.del(...) would
// be a syntax error.
#define OKTRA_PY_DATABASE_del(op, name) \
    OKTRA_PY_ROW(op, "delete", ", attachment, key", "Return True if the value was deleted.")
// Pastes the operation name onto OKTRA_PY_DATABASE_ to choose one of the macros above; for
// example, op uuid selects OKTRA_PY_DATABASE_uuid. The result type, parameters, arguments and tx
// of the list are dropped here. An operation added to the driver's list therefore needs a macro of
// its own above, if only an empty one, before this file compiles again.
#define OKTRA_PY_DATABASE_ROW(op, name, Result, parameters, arguments, tx) OKTRA_PY_DATABASE_##op(op, name)

// The texts follow the CPython form "name(parameters)", then a line "--", then a blank line, from
// which Python takes the signature shown by help(); static methods have no $self. Methods::listEnd
// comes straight after the expanded rows without a comma because the rows bring their own.
const auto methods = methodTable(
    staticMethod<isCompatible,
                 "is_compatible(file_path)\n--\n\nReturn True if the SQL schema contains required tables.">(),
    staticMethod<createInMemory, "create_in_memory()\n--\n\nCreate and return a database in memory.">(),
    staticMethod<create, "create(file_path, *, documentation=None)\n--\n\nCreate and return a database.">(),
    staticMethod<open, "open(file_path, readonly=False)\n--\n\nOpen and return a database.">(),
    staticMethod<databases,
                 "databases(host, service='54322')\n--\n\nConnect to a server and return the list of databases.">(),
    staticMethod<databasesLocal,
                 "databases_local(socket_path)\n--\n\nConnect to a server and return the list of databases.">(),
    staticMethod<connect,
                 "connect(database, host, service='54322')\n--\n\nConnect to a server and use the database.">(),
    staticMethod<connectLocal,
                 "connect_local(database, socket_path)\n--\n\nConnect to socket_path and use the database.">(),
    OKTRA_DATABASING_OPERATIONS(OKTRA_PY_DATABASE_ROW) Methods::listEnd,
    method<databasing, "databasing($self)\n--\n\nReturn the Databasing interface.">(),
    method<attachmentGetting, "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface.">(),
    method<blobGetting, "blob_getting($self)\n--\n\nReturn the BlobGetting interface.">());

}  // namespace

// Points into the table above, which must live as long as the type does.
const ClassSpec P_Oktra_Database::spec = {
    "pyoktra.Database",
    "A Database is a CRUD like transactional database. Use the static factory method\n"
    "create_in_memory(), create(...), open(...), connect(...) or\nconnect_local(...).\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerDatabase(PyObject* module) {
    return P_Oktra_Database::registerType(module);
}

}  // namespace Oktra::Python
