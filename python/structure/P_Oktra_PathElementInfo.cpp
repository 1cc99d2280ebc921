/*
 * Gives Python the parts of a path to a set element: the two paths as PathConst views and the
 * index as an integer. The accessors all read the record held by the wrapper and change nothing in
 * it.
 */
#include "P_Oktra_PathElementInfo.h"

#include "Oktra_Path.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_PathConst.h"

namespace Oktra::Python {

namespace {

const PathElementInfo& info(PyObject* self) {
    return P_Oktra_PathElementInfo::get(self);
}

PyObject* setPath(PyObject* self) {
    return P_Oktra_PathConst::wrap(info(self).setPath);
}
PyObject* elementPath(PyObject* self) {
    return P_Oktra_PathConst::wrap(info(self).elementPath);
}
PyObject* index(PyObject* self) {
    // Encoded as an unsigned 64-bit number, so an index above 9223372036854775807 does not turn
    // negative.
    return P_OktraEncoder::encodeUInt64(info(self).index);
}

const auto methods = methodTable(method<setPath, "set_path($self)\n--\n\nReturn the path for the set.">(),
                                 method<elementPath, "element_path($self)\n--\n\nReturn the path for the element.">(),
                                 method<index, "index($self)\n--\n\nReturn the index for the element.">());

}  // namespace

// No slot table is passed, so this spec defines neither a repr nor a comparison.
const ClassSpec P_Oktra_PathElementInfo::spec = {
    "pyoktra.PathElementInfo",
    "A class used to represent the various information for an element of a set.\n\nNote: Not directly "
    "instantiable.\n",
    methods.data(),
};

bool registerPathElementInfo(PyObject* module) {
    return P_Oktra_PathElementInfo::registerType(module);
}

}  // namespace Oktra::Python
