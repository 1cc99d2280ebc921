/*
 * Exposes a reference to a type to Python as a type name and a domain string, plus a repr. The
 * reference stays unresolved: neither getter looks up the definition it names.
 */
#include "P_Oktra_KTLTypeReference.h"

#include "Oktra_EnumNames.h"
#include "Oktra_KTLTypeReference.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLTypeReference& get(PyObject* self) {
    return P_Oktra_KTLTypeReference::get(self);
}

PyObject* typeName(PyObject* self) {
    return P_OktraEncoder::encodeTypeName(get(self).typeName);
}
// The enumerator is cast to int32_t because the name lookup is given a number; Python receives the
// name of the domain instead.
PyObject* domain(PyObject* self) {
    return P_OktraEncoder::encodeString(typeReferenceDomainName(static_cast<int32_t>(get(self).domain)));
}

const auto methods = methodTable(method<typeName, "type_name($self)\n--\n\nReturn a TypeName.">(),
                                 method<domain, "domain($self)\n--\n\nReturn the domain.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLTypeReference>>());

}  // namespace

const ClassSpec P_Oktra_KTLTypeReference::spec = {
    "pyoktra.KTLTypeReference",
    "A class used to represent a reference to a type.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLTypeReference(PyObject* module) {
    return P_Oktra_KTLTypeReference::registerType(module);
}

}  // namespace Oktra::Python
