/*
 * Exposes the type map<key, element> to Python. Key and element are read from the shared const
 * KTLTypeMap and wrapped separately by wrapKTLType, and a repr is set.
 */
#include "P_Oktra_KTLTypeMap.h"

#include "Oktra_KTLType.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeMap& get(PyObject* self) {
    return P_Oktra_KTLTypeMap::get(self);
}

PyObject* keyType(PyObject* self) {
    return wrapKTLType(get(self).keyType);
}
PyObject* elementType(PyObject* self) {
    return wrapKTLType(get(self).elementType);
}

// For map<K, V>, key_type gives K and element_type gives V; there is no value_type in this table.
const auto methods = methodTable(method<keyType, "key_type($self)\n--\n\nReturn the type of the key.">(),
                                 method<elementType, "element_type($self)\n--\n\nReturn the type of the element.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeMap>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeMap::spec = {
    "pyoktra.KTLTypeMap",
    "A class used to represent the type map<key_type, element_type>.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeMap(PyObject* module) {
    return P_Oktra_KTLTypeMap::registerType(module);
}

}  // namespace Oktra::Python
