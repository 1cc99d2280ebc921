#include "P_Oktra_KTLConcept.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLTypeReference.h"

namespace Oktra::Python {

namespace {

const KTLConcept& get(PyObject* self) {
    return P_Oktra_KTLConcept::get(self);
}

PyObject* parent(PyObject* self) {
    return wrapKTLOptional<P_Oktra_KTLTypeReference>(get(self).parent);
}

const auto methods = methodTable(
    method<KTLNamedMethodsOf<P_Oktra_KTLConcept>::typeName, "type_name($self)\n--\n\nReturn the TypeName.">(),
    method<parent, "parent($self)\n--\n\nReturn the type reference of the parent concept or None.">(),
    method<KTLNamedMethodsOf<P_Oktra_KTLConcept>::documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
    method<KTLNamedMethodsOf<P_Oktra_KTLConcept>::typeReference, "type_reference($self)\n--\n\nReturn the type reference.">(),
    method<KTLNamedMethodsOf<P_Oktra_KTLConcept>::runtimeId, "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">());
const auto slots = slotTable(KTLNamedMethodsOf<P_Oktra_KTLConcept>::slots());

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
