/*
 * Exposes an attachment definition of a KTL model to Python. The name, documentation, runtime id
 * and type slots come from KTLNamedMethodsOf, while the accessors written here cover what is
 * particular to an attachment: its key type, document type, representation and identifier. They
 * work on a const object shared with the model, so nothing here changes it.
 */
#include "P_Oktra_KTLAttachment.h"

#include "Oktra_KTLDefinitions.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLTypeReference.h"

namespace Oktra::Python {

namespace {

using Named = KTLNamedMethodsOf<P_Oktra_KTLAttachment>;

const KTLAttachment& get(PyObject* self) {
    return P_Oktra_KTLAttachment::get(self);
}

PyObject* keyType(PyObject* self) {
    return wrapKTLOptional<P_Oktra_KTLTypeReference>(get(self).keyType);
}
PyObject* documentType(PyObject* self) {
    // Unlike the key type, which is always wrapped as a KTLTypeReference, no Python class is named
    // here.
    return wrapKTLType(get(self).documentType);
}
PyObject* representation(PyObject* self) {
    // Representation and identifier are asked of the attachment through calls, not read from
    // fields.
    return P_OktraEncoder::encodeString(get(self).representation());
}
PyObject* identifier(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).identifier());
}

const auto methods =
    methodTable(method<Named::typeName, "type_name($self)\n--\n\nReturn the TypeName.">(),
                method<keyType, "key_type($self)\n--\n\nReturn the type reference of the key.">(),
                method<documentType, "document_type($self)\n--\n\nReturn the type reference of the document.">(),
                method<Named::documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
                method<Named::runtimeId, "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">(),
                method<representation, "representation($self)\n--\n\nReturn the representation.">(),
                method<identifier, "identifier($self)\n--\n\nReturn the identifier.">());
const auto slots = slotTable(Named::slots());

}  // namespace

// The slots are given in addition to the methods, and the spec holds pointers to both tables.
const ClassSpec P_Oktra_KTLAttachment::spec = {
    "pyoktra.KTLAttachment",
    "A class used to represent the definition of an attachment.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLAttachment(PyObject* module) {
    return P_Oktra_KTLAttachment::registerType(module);
}

}  // namespace Oktra::Python
