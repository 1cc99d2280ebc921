/*
 * Gives Python the parts of a path to a map key: the map's path, the key's path and the key value.
 * The two paths go out as shared PathConst views, which cannot extend them, but the key is copied
 * because a value wrapper could let the caller change it.
 */
#include "P_Oktra_PathEntryKeyInfo.h"

#include "Oktra_Path.h"
#include "Oktra_Value.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_PathConst.h"

namespace Oktra::Python {

namespace {

const PathEntryKeyInfo& info(PyObject* self) {
    return P_Oktra_PathEntryKeyInfo::get(self);
}

PyObject* mapPath(PyObject* self) {
    return P_Oktra_PathConst::wrap(info(self).mapPath);
}
PyObject* keyPath(PyObject* self) {
    return P_Oktra_PathConst::wrap(info(self).keyPath);
}
// The key is the path component's own object: a copy goes out, always as a wrapper.
PyObject* key(PyObject* self) {
    // There is no encoded argument here, unlike PathComponent.value: the caller receives a wrapped
    // value each time.
    return wrapValue(Value::copy(info(self).key));
}

const auto methods = methodTable(method<mapPath, "map_path($self)\n--\n\nReturn the path for the map.">(),
                                 method<keyPath, "key_path($self)\n--\n\nReturn the path for the key.">(),
                                 method<key, "key($self)\n--\n\nReturn the key.">());

}  // namespace

const ClassSpec P_Oktra_PathEntryKeyInfo::spec = {
    "pyoktra.PathEntryKeyInfo",
    "A class used to represent various information for an entry of a map.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerPathEntryKeyInfo(PyObject* module) {
    return P_Oktra_PathEntryKeyInfo::registerType(module);
}

}  // namespace Oktra::Python
