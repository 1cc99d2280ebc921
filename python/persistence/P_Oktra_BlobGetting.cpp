/*
 * Publishes blob reading to Python with no accessor of its own: the method table comes whole from
 * StoreOperationMethods::blobGetting(), so a change to those methods is made there.
 */
#include "P_Oktra_BlobGetting.h"

#include "Oktra_BlobGetting.h"
#include "P_OktraStoreOperationMethods.h"

namespace Oktra::Python {

namespace {

const auto methods = methodTable(StoreOperationMethods::blobGetting());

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
