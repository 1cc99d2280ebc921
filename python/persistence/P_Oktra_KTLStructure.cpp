/*
 * Exposes a structure to Python. The fields are read here and wrapped as KTLStructureField
 * objects, while the type name, documentation, type reference, runtime id and slots come from the
 * Named helpers, instantiated for this class as they are for KTLEnumeration.
 */
#include "P_Oktra_KTLStructure.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLStructureField.h"

namespace Oktra::Python {

namespace {

using Named = KTLNamedMethodsOf<P_Oktra_KTLStructure>;

const KTLStructure& get(PyObject* self) {
    return P_Oktra_KTLStructure::get(self);
}

PyObject* fields(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLStructureField>(get(self).fields);
}

const auto methods =
    methodTable(method<Named::typeName, "type_name($self)\n--\n\nReturn a TypeName.">(),
                method<fields, "fields($self)\n--\n\nReturn the list of fields.">(),
                method<Named::documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                method<Named::typeReference, "type_reference($self)\n--\n\nReturn the type reference.">(),
                method<Named::runtimeId, "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">());
const auto slots = slotTable(Named::slots());

}  // namespace

// The spec keeps pointers into methods and slots, so both tables must have static storage and be
// defined above it.
const ClassSpec P_Oktra_KTLStructure::spec = {
    "pyoktra.KTLStructure",
    "A class used to represent the definition of a struct.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLStructure(PyObject* module) {
    return P_Oktra_KTLStructure::registerType(module);
}

}  // namespace Oktra::Python
