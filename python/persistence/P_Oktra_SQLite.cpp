#include "P_Oktra_SQLite.h"

#include <filesystem>
#include <string>

#include "Oktra_SQLite.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

// The reference is borrowed: it is good while self keeps its share of the connection. It is not
// const, since setPragma goes through it.
SQLite& connection(PyObject* self) {
    return P_Oktra_SQLite::get(self);
}

PyObject* isSQLite3(std::filesystem::path path) {
    return P_OktraEncoder::encodeBool(SQLite::isSQLite3(path));
}
PyObject* pragmas(PyObject* self) {
    return P_OktraEncoder::encodeStrings(connection(self).getPragma("pragma_list"));
}
// The runtime lets only "name=value" of one identifier and one token through: a value that
// would add a statement is refused before it reaches the engine.
PyObject* setPragma(PyObject* self, std::string key, std::string value) {
    connection(self).setPragma(key, value);
    Py_RETURN_NONE;
}
PyObject* getPragma(PyObject* self, std::string key) {
    return P_OktraEncoder::encodeStrings(connection(self).getPragma(key));
}
// Builds the dict entry by entry. On a failure the Python error is already set, and the owners
// drop the partial dict with the texts.
PyObject* compileOptions(PyObject* self) {
    OwnedObject dict(PyDict_New());
    if (!dict) return nullptr;
    for (const auto& [key, value] : connection(self).compileOptions()) {
        OwnedObject keyText(P_OktraEncoder::encodeString(key));
        // The value is encoded only once the key has succeeded, so testing valueText covers both
        // and no encoding starts with an error pending.
        OwnedObject valueText(keyText ? P_OktraEncoder::encodeString(value) : nullptr);
        // PyDict_SetItem takes its own references, so both owners still release theirs at the end
        // of the turn.
        if (!valueText || PyDict_SetItem(dict.get(), keyText.get(), valueText.get()) < 0) return nullptr;
    }
    // Hands the one reference to the caller; without release the owner would free the dict on
    // return.
    return dict.release();
}
PyObject* maxLength(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(connection(self).maxLength());
}
PyObject* maxPageCount(PyObject* self) {
    return P_OktraEncoder::encodeInt64(connection(self).maxPageCount());
}
PyObject* pageSize(PyObject* self) {
    return P_OktraEncoder::encodeInt64(connection(self).pageSize());
}
PyObject* maxDatabaseSize(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(connection(self).maxDatabaseSize());
}

const auto methods = methodTable(
    staticMethod<isSQLite3, "is_sqlite3(file_path)\n--\n\nReturn True if the file is a SQLite3 database.">(),
    method<pragmas, "pragmas($self)\n--\n\nReturn the list of pragmas.">(),
    method<setPragma, "set_pragma($self, key, value)\n--\n\nset the pragma value.">(),
    method<getPragma, "get_pragma($self, key)\n--\n\nReturn the pragma value in a list of str.">(),
    method<compileOptions, "compile_options($self)\n--\n\nReturn a dict[str, str] of compilation options">(),
    method<maxLength,
           "max_length($self)\n--\n\nReturn the max size supported by the current implementation of SQLite3.">(),
    method<maxPageCount, "max_page_count($self)\n--\n\nReturn the max page count.">(),
    method<pageSize, "page_size($self)\n--\n\nReturn the page size.">(),
    method<maxDatabaseSize, "max_database_size($self)\n--\n\nReturn maximum size.">());

}  // namespace

const ClassSpec P_Oktra_SQLite::spec = {
    "pyoktra.SQLite",
    "A class used to retreive the configuration of SQLite3.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerSQLite(PyObject* module) {
    return P_Oktra_SQLite::registerType(module);
}

}  // namespace Oktra::Python
