/*
 * Presents a club definition to Python as a read-only object. Everything but the member list comes
 * from the templates shared by the named definitions, instantiated for this class, so a change
 * there reaches this class too. The method and slot tables feed the spec, from which the type is
 * registered.
 */
#include "P_Oktra_KTLClub.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLTypeReference.h"

namespace Oktra::Python {

namespace {

const KTLClub& get(PyObject* self) {
    return P_Oktra_KTLClub::get(self);
}

// Members are references to types, not the definitions they name. The list keeps the club's order
// and is empty for a club without members.
PyObject* members(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLTypeReference>(get(self).members);
}

const auto methods = methodTable(
    method<KTLNamedMethodsOf<P_Oktra_KTLClub>::typeName, "type_name($self)\n--\n\nReturn the TypeName.">(),
    method<members, "members($self)\n--\n\nReturn the list of members.">(),
    method<KTLNamedMethodsOf<P_Oktra_KTLClub>::documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
    method<KTLNamedMethodsOf<P_Oktra_KTLClub>::typeReference, "type_reference($self)\n--\n\nReturn the type reference.">(),
    method<KTLNamedMethodsOf<P_Oktra_KTLClub>::runtimeId, "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">());
const auto slots = slotTable(KTLNamedMethodsOf<P_Oktra_KTLClub>::slots());

}  // namespace

const ClassSpec P_Oktra_KTLClub::spec = {
    "pyoktra.KTLClub",
    "A class used to represent the definition of a club.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLClub(PyObject* module) {
    return P_Oktra_KTLClub::registerType(module);
}

}  // namespace Oktra::Python
