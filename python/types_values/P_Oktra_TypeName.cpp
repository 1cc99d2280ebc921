/*
 * Exposes a runtime TypeName to Python: the accessors take the held record out of the Python
 * object through typeName and turn one part of it into another Python object. The slots are
 * generated by RecordMethodsOf from two small functions, text and key, and registerTypeName
 * registers the class with the module.
 */
#include "P_Oktra_TypeName.h"

#include "P_OktraEncoder.h"
#include "P_Oktra_NameSpace.h"
#include "P_Oktra_RecordMethods.h"

namespace Oktra::Python {

namespace {

const TypeName& typeName(PyObject* self) {
    return P_Oktra_TypeName::get(self);
}

PyObject* nameSpace(PyObject* self) {
    return P_Oktra_NameSpace::wrap(typeName(self).nameSpace());
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(typeName(self).name());
}

std::string text(const TypeName& record) {
    return record.representation();
}
// The whole record is its own key, rather than its text or one of its parts.
const TypeName& key(const TypeName& record) {
    return record;
}

const auto methods = methodTable(method<nameSpace, "name_space($self)\n--\n\nReturn the namespace.">(),
                                 method<name, "name($self)\n--\n\nReturn the name.">());
const auto slots = slotTable(RecordMethodsOf<P_Oktra_TypeName, text, key>::slots());

}  // namespace

const ClassSpec P_Oktra_TypeName::spec = {
    "pyoktra.TypeName",
    "A class used to describe the name of a type.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerTypeName(PyObject* module) {
    return P_Oktra_TypeName::registerType(module);
}

}  // namespace Oktra::Python
