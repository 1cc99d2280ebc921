/*
 * Collects region requests from Python before a pack exists: construct starts a new descriptor,
 * addRegion adds to it, and the BlobPack constructor takes the result.
 */
#include "P_Oktra_BlobPackDescriptor.h"

#include "Oktra_BlobPackDescriptor.h"
#include "P_Oktra_BlobLayout.h"

namespace Oktra::Python {

namespace {

PyObject* addRegion(PyObject* self, std::string name, Instance<P_Oktra_BlobLayout> layout, unsigned long long count) {
    // count is in elements of the layout, not scalars or bytes: 10 with 'float-3' asks for 30
    // floats, which is 120 bytes.
    P_Oktra_BlobPackDescriptor::get(self).addRegion(name, layout.get(), count);
    Py_RETURN_NONE;
}

const auto methods =
    methodTable(method<addRegion,
                       "add_region($self, name, blob_layout, count)\n--\n\nAdd and named region, where count is the "
                       "number of elements defined by\nblob_layout type.">());

}  // namespace

const ClassSpec P_Oktra_BlobPackDescriptor::spec = {
    "pyoktra.BlobPackDescriptor",
    "BlobPackDescriptor()\n--\n\nA class used to describe binary regions.",
    methods.data(),
};

// Takes no arguments; any given are ignored.
PyObject* P_Oktra_BlobPackDescriptor::construct(PyObject*, PyObject*) {
    return wrap(BlobPackDescriptor::make());
}

bool registerBlobPackDescriptor(PyObject* module) {
    return P_Oktra_BlobPackDescriptor::registerType(module);
}

}  // namespace Oktra::Python
