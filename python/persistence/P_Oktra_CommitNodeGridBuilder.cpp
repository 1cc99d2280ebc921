/*
 * Lays out a tree of commits as a grid and hands the finished result to Python. The static build
 * starts from a wrapped commit node and returns the builder; its root then opens the layout from
 * the top, nodes finds a grid node by commit id, and the two maxima give the extent.
 */
#include "P_Oktra_CommitNodeGridBuilder.h"

#include "Oktra_CommitNode.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_CommitNode.h"
#include "P_Oktra_CommitNodeGrid.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitNodeGridBuilder;

PyObject* build(Instance<P_Oktra_CommitNode> node) {
    return Self::wrap(CommitNodeGridBuilder::build(node.shared()));
}
PyObject* root(PyObject* self) {
    // A layout can lack a root, and the test turns that null pointer into None before it reaches
    // wrap.
    const auto& grid = Self::get(self).root();
    if (!grid) Py_RETURN_NONE;
    return P_Oktra_CommitNodeGrid::wrap(grid);
}
PyObject* rowMax(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).rowMax());
}
PyObject* columnMax(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).columnMax());
}
// Fills a new dict at each call, so editing it in Python does not touch the layout. On a failure
// the OwnedObject holders drop what was built so far, and the null return passes on the Python
// error.
PyObject* nodes(PyObject* self) {
    OwnedObject dict(PyDict_New());
    if (!dict) return nullptr;
    for (const auto& [id, grid] : Self::get(self).nodes()) {
        OwnedObject key(P_OktraEncoder::encodeCommitId(id));
        if (!key) return nullptr;
        OwnedObject value(P_Oktra_CommitNodeGrid::wrap(grid));
        // PyDict_SetItem takes its own references and steals none, so key and value are rightly
        // released at the end of each turn. The null test must come first, as the call needs a
        // real value.
        if (!value || PyDict_SetItem(dict.get(), key.get(), value.get()) != 0) return nullptr;
    }
    // Gives the one reference up to the caller; returning dict.get() would leave Python with an
    // object freed on the way out.
    return dict.release();
}

const auto methods = methodTable(staticMethod<build, "build(commit_node)\n--\n\nCreate and return the builder.">(),
                                 method<root, "root($self)\n--\n\nReturn the root node or None.">(),
                                 method<rowMax, "row_max($self)\n--\n\nReturn the max index for row.">(),
                                 method<columnMax, "column_max($self)\n--\n\nReturn the max index for a column.">(),
                                 method<nodes, "nodes($self)\n--\n\nReturn a dict[uuid, CommitNodeGrid].">());

}  // namespace

const ClassSpec P_Oktra_CommitNodeGridBuilder::spec = {
    "pyoktra.CommitNodeGridBuilder",
    "A class used to build the grid layout of the commit DAG.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitNodeGridBuilder(PyObject* module) {
    return P_Oktra_CommitNodeGridBuilder::registerType(module);
}

}  // namespace Oktra::Python
