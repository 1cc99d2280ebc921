// Generated from codegen/operations.py by codegen/gen_python_methods.py (scripts/generate); do not edit.
#pragma once
// The Python method rows of the operations each class offers, described in
// codegen/operations.py; a class's file puts them in its method table.

#include <array>

#include "P_Oktra_Object.h"

namespace Oktra::Python::StoreOperationMethods {

// The operations of pyoktra.Databasing.
std::array<PyMethodDef, 34> databasing();
// The operations of pyoktra.Database.
std::array<PyMethodDef, 29> database();
// The operations of pyoktra.BlobGetting.
std::array<PyMethodDef, 5> blobGetting();
// The operations of pyoktra.DatabaseSQLite.
std::array<PyMethodDef, 2> databaseSQLite();
// The operations of pyoktra.DatabaseRemote.
std::array<PyMethodDef, 2> databaseRemote();
// The operations of pyoktra.CommitDatabasing.
std::array<PyMethodDef, 45> commitDatabasing();
// The operations of pyoktra.CommitDatabase.
std::array<PyMethodDef, 29> commitDatabase();
// The operations of pyoktra.CommitDatabaseSQLite.
std::array<PyMethodDef, 6> commitDatabaseSQLite();
// The operations of pyoktra.CommitDatabaseRemote.
std::array<PyMethodDef, 2> commitDatabaseRemote();

}  // namespace Oktra::Python::StoreOperationMethods
