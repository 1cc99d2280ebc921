#include "P_Oktra_BlobGetting.h"

#include "Oktra_BlobGetting.h"
#include "P_OktraDatabasingMethods.h"

namespace Oktra::Python {

namespace {

// The Python form of each operation of the list: its parameters after $self and its text; the
// whole-row read by row id stays in the runtime.
#define OKTRA_PY_ROW(op, name, parameters, text) \
    OKTRA_PYTHON_FORWARD(P_Oktra_BlobGetting, BlobGetting, op, name, parameters, text)
#define OKTRA_PY_BLOB_GETTING_blobStatistics(op, name) OKTRA_PY_ROW(op, name, "", "Return the statistics for blobs.")
#define OKTRA_PY_BLOB_GETTING_blobIds(op, name) OKTRA_PY_ROW(op, name, "", "Return the set of blob_id.")
#define OKTRA_PY_BLOB_GETTING_blobInfo(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return the info for the blob.")
#define OKTRA_PY_BLOB_GETTING_blobInfos(op, name) OKTRA_PY_ROW(op, name, ", blob_ids", "Return a list of BlobInfo.")
#define OKTRA_PY_BLOB_GETTING_blob(op, name) OKTRA_PY_ROW(op, name, ", blob_id", "Return a blob or None.")
#define OKTRA_PY_BLOB_GETTING_blobRead(op, name)
#define OKTRA_PY_BLOB_GETTING_ROW(op, name, Result, parameters, arguments, tx) OKTRA_PY_BLOB_GETTING_##op(op, name)

const auto methods =
    methodTable(OKTRA_DATABASING_BLOB_GETTING_OPERATIONS(OKTRA_PY_BLOB_GETTING_ROW) DatabasingMethods::listEnd);

}  // namespace

const ClassSpec P_Oktra_BlobGetting::spec = {
    "pyoktra.BlobGetting",
    "An interface used to retreive blobs from a persistence layer.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerBlobGetting(PyObject* module) {
    return P_Oktra_BlobGetting::registerType(module);
}

}  // namespace Oktra::Python
