#include "P_Oktra_Database.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_BlobGetting.h"
#include "Oktra_BlobStream.h"
#include "Oktra_Database.h"
#include "Oktra_Error.h"
#include "P_OktraDatabasingMethods.h"
#include "P_OktraStoreOperationMethods.h"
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

PyObject* inMemory(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).inMemory());
}

PyObject* databasing(PyObject* self) {
    return P_Oktra_Databasing::wrap(Self::get(self).databasing());
}
PyObject* attachmentGetting(PyObject* self) {
    return P_Oktra_AttachmentGetting::wrap(std::static_pointer_cast<AttachmentGetting>(Self::shared(self)));
}
PyObject* blobGetting(PyObject* self) {
    return P_Oktra_BlobGetting::wrap(std::static_pointer_cast<BlobGetting>(Self::shared(self)));
}

const auto methods = methodTable(
    DatabaseConnecting<Self, Database>::methods(),
    staticMethod<isCompatible,
                 "is_compatible(file_path)\n--\n\nReturn True if the SQL schema contains required tables.">(),
    staticMethod<createInMemory, "create_in_memory()\n--\n\nCreate and return a database in memory.">(),
    staticMethod<create, "create(file_path, *, documentation=None)\n--\n\nCreate and return a database.">(),
    staticMethod<open, "open(file_path, readonly=False)\n--\n\nOpen and return a database.">(),
    StoreOperationMethods::database(),
    method<inMemory, "in_memory($self)\n--\n\nReturn True if the database is in memory.">(),
    method<&Methods::createBlobFromBuffer<Self>,
           "create_blob_from_buffer($self, buffer)\n--\n\nCompute and return the "
           "blob_id for a object implementing protocol buffer.">(),
    method<databasing, "databasing($self)\n--\n\nReturn the Databasing interface.">(),
    method<attachmentGetting, "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface.">(),
    method<blobGetting, "blob_getting($self)\n--\n\nReturn the BlobGetting interface.">());

}  // namespace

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
