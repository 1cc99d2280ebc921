/*
 * Presents a concept definition to Python as a read-only object. The parent accessor is written
 * here, while name, documentation, reference, runtime id and repr() come from the shared templates
 * for named definitions through the alias Named.
 */
#include "P_Oktra_KTLConcept.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLTypeReference.h"

namespace Oktra::Python {

namespace {

using Named = KTLNamedMethodsOf<P_Oktra_KTLConcept>;

const KTLConcept& get(PyObject* self) {
    return P_Oktra_KTLConcept::get(self);
}

// An empty pointer marks a concept without a parent and becomes None. Otherwise the caller gets a
// type reference and not the parent concept itself, so climbing further takes a lookup by type
// name, such as the inspector's query_concept.
PyObject* parent(PyObject* self) {
    return wrapKTLOptional<P_Oktra_KTLTypeReference>(get(self).parent);
}

const auto methods =
    methodTable(method<Named::typeName, "type_name($self)\n--\n\nReturn the TypeName.">(),
                method<parent, "parent($self)\n--\n\nReturn the type reference of the parent concept or None.">(),
                method<Named::documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                method<Named::typeReference, "type_reference($self)\n--\n\nReturn the type reference.">(),
                method<Named::runtimeId, "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">());
const auto slots = slotTable(Named::slots());

}  // namespace

const ClassSpec P_Oktra_KTLConcept::spec = {
    "pyoktra.KTLConcept",
    "A class used to represent the definition of a concept.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLConcept(PyObject* module) {
    return P_Oktra_KTLConcept::registerType(module);
}

}  // namespace Oktra::Python
