/*
 * Builds the tree of commits from a database and lets Python walk it downwards. The static build
 * is the way in and returns one node; from there header identifies a commit and children gives the
 * next level, wrapped as the same class.
 */
#include "P_Oktra_CommitNode.h"

#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitNode.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_CommitDatabase.h"
#include "P_Oktra_CommitHeader.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitNode;

// The database is passed by reference, for the build itself; what Python gets back is the wrapped
// node.
PyObject* build(Instance<P_Oktra_CommitDatabase> database) {
    return Self::wrap(CommitNode::build(*database.shared()));
}
PyObject* header(PyObject* self) {
    return P_Oktra_CommitHeader::wrap(Self::get(self).header());
}
// The list is made anew from the node's children at each call, so changing it in Python leaves the
// tree as it was.
PyObject* children(PyObject* self) {
    return wrapList(Self::get(self).children(),
                    [](const std::shared_ptr<CommitNode>& child) { return Self::wrap(child); });
}

const auto methods =
    methodTable(staticMethod<build, "build(commit_database)\n--\n\nCreate and return the DAG of commit.">(),
                method<header, "header($self)\n--\n\nReturn the header.">(),
                method<children, "children($self)\n--\n\nReturn the list of childs.">());

}  // namespace

const ClassSpec P_Oktra_CommitNode::spec = {
    "pyoktra.CommitNode",
    "A class used to represent a node in the commit DAG.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitNode(PyObject* module) {
    return P_Oktra_CommitNode::registerType(module);
}

}  // namespace Oktra::Python
