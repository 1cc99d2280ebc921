/*
 * Exposes one const KTLEnumeration to Python as a read-only class. The type name, documentation,
 * type reference, runtime id and slots come from the Named helpers; the member list is read here
 * and wrapped as KTLEnumerationCase objects.
 */
#include "P_Oktra_KTLEnumeration.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLEnumerationCase.h"

namespace Oktra::Python {

namespace {

using Named = KTLNamedMethodsOf<P_Oktra_KTLEnumeration>;

const KTLEnumeration& get(PyObject* self) {
    return P_Oktra_KTLEnumeration::get(self);
}

PyObject* members(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLEnumerationCase>(get(self).members);
}

// The Python name is given only in the text before the parenthesis, so Named::typeName is called
// as type_name. CPython takes the part up to the double dash as the signature and leaves it out of
// __doc__.
const auto methods =
    methodTable(method<Named::typeName, "type_name($self)\n--\n\nReturn the TypeName.">(),
                method<Named::documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                method<members, "members($self)\n--\n\nReturn the list of members.">(),
                method<Named::typeReference, "type_reference($self)\n--\n\nReturn the type reference.">(),
                method<Named::runtimeId, "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">());
const auto slots = slotTable(Named::slots());

}  // namespace

const ClassSpec P_Oktra_KTLEnumeration::spec = {
    "pyoktra.KTLEnumeration",
    "A class used to represent the definition of an enum.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLEnumeration(PyObject* module) {
    return P_Oktra_KTLEnumeration::registerType(module);
}

}  // namespace Oktra::Python
