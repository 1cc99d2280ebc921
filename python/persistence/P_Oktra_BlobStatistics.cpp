/*
 * Reports blob totals to Python from one shared, fixed record. Each accessor reads a field through
 * statistics() and encodes it as an unsigned 64-bit number, so the values belong to the same
 * answer of the store and do not follow later changes to it.
 */
#include "P_Oktra_BlobStatistics.h"

#include "Oktra_BlobStatistics.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

const BlobStatistics& statistics(PyObject* self) {
    return P_Oktra_BlobStatistics::get(self);
}

PyObject* count(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(statistics(self).count());
}
PyObject* totalSize(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(statistics(self).totalSize());
}
// Passed on as the runtime gives it: no case is made here for a store without blobs, so look at
// count before relying on it.
PyObject* minSize(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(statistics(self).minSize());
}
PyObject* maxSize(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(statistics(self).maxSize());
}

const auto methods =
    methodTable(method<count, "count($self)\n--\n\nReturn the number of blobs.">(),
                method<totalSize, "total_size($self)\n--\n\nReturn the total size in bytes.">(),
                method<minSize, "min_size($self)\n--\n\nReturn the size of the smallest blob in bytes.">(),
                method<maxSize, "max_size($self)\n--\n\nReturn the size of the biggest blob in bytes.">());

}  // namespace

const ClassSpec P_Oktra_BlobStatistics::spec = {
    "pyoktra.BlobStatistics",
    "A class used to represent the statistics about blobs.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerBlobStatistics(PyObject* module) {
    return P_Oktra_BlobStatistics::registerType(module);
}

}  // namespace Oktra::Python
