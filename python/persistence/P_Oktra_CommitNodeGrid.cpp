/*
 * Reads the place of one commit in a grid layout: its row and column, its header, and its links up
 * and down. Python can walk the layout through parent and children, which wrap their results as
 * this same class, while the remaining readers encode plain values taken from the node or its
 * header.
 */
#include "P_Oktra_CommitNodeGrid.h"

#include "Oktra_CommitNode.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_CommitHeader.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitNodeGrid;

PyObject* header(PyObject* self) {
    return P_Oktra_CommitHeader::wrap(Self::get(self).header());
}
PyObject* parent(PyObject* self) {
    // The owning pointer is taken before the test, so the parent cannot disappear between the test
    // and the wrap. None also stands for a parent that has been released, so it does not prove
    // that the node is a root.
    auto grid = Self::get(self).parent();
    if (!grid) Py_RETURN_NONE;
    return Self::wrap(std::move(grid));
}
PyObject* row(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).row());
}
PyObject* column(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).column());
}
PyObject* children(PyObject* self) {
    return wrapList(Self::get(self).children(),
                    [](const std::shared_ptr<CommitNodeGrid>& child) { return Self::wrap(child); });
}
// A shortcut for header().commit_id(): the id is read through the header, not stored a second
// time, and so the two agree.
PyObject* commitId(PyObject* self) {
    return P_OktraEncoder::encodeCommitId(Self::get(self).header()->commitId());
}
// Tests the same collection that children and child_count read: a leaf gives False and 0, a node
// with three children gives True and 3.
PyObject* hasChildren(PyObject* self) {
    return P_OktraEncoder::encodeBool(!Self::get(self).children().empty());
}
PyObject* childCount(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).children().size());
}

const auto methods = methodTable(
    method<header, "header($self)\n--\n\nReturn the header.">(),
    method<parent, "parent($self)\n--\n\nReturn the parent or None.">(),
    method<row, "row($self)\n--\n\nReturn the row.">(), method<column, "column($self)\n--\n\nReturn the column.">(),
    method<children, "children($self)\n--\n\nReturn the list of childs.">(),
    method<commitId, "commit_id($self)\n--\n\nReturn the commitId.">(),
    method<hasChildren, "has_children($self)\n--\n\nReturn true if the node have children.">(),
    method<childCount, "child_count($self)\n--\n\nReturn the number of children.">());

}  // namespace

const ClassSpec P_Oktra_CommitNodeGrid::spec = {
    "pyoktra.CommitNodeGrid",
    "A class used to represent the location of a commit node in the grid.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitNodeGrid(PyObject* module) {
    return P_Oktra_CommitNodeGrid::registerType(module);
}

}  // namespace Oktra::Python
