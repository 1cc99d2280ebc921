/*
 * Publishes a registered attachment to Python as read-only data plus factories for matching keys
 * and documents. The methods fetch the runtime Attachment with Self::get(self), query it, and
 * convert the answer: text, ids and type names through P_OktraEncoder, types through wrapType and
 * values through wrapValue. The runtime object is held as const, so nothing here changes it. The
 * method and slot tables feed the ClassSpec behind the registered type.
 */
#include "P_Oktra_Attachment.h"

#include "Oktra_Attachment.h"
#include "Oktra_Type.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_Value.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueStructure.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_NameSpace.h"
#include "P_Oktra_TypeName.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_Attachment;
using P_OktraEncoder::encodeString;

// Gives the same text as representation() called without a namespace.
PyObject* repr(PyObject* self) {
    return encodeString(Self::get(self).representation());
}
PyObject* runtimeId(PyObject* self) {
    return P_OktraEncoder::encodeUUId(Self::get(self).runtimeId());
}
PyObject* typeName(PyObject* self) {
    return P_OktraEncoder::encodeTypeName(Self::get(self).typeName());
}
PyObject* keyType(PyObject* self) {
    return wrapType(Self::get(self).keyType());
}
PyObject* documentType(PyObject* self) {
    return wrapType(Self::get(self).documentType());
}
PyObject* keysType(PyObject* self) {
    return wrapType(Self::get(self).keysType());
}
PyObject* optionalDocumentType(PyObject* self) {
    return wrapType(Self::get(self).optionalDocumentType());
}
PyObject* documentation(PyObject* self) {
    return encodeString(Self::get(self).documentation());
}
PyObject* typeKey(PyObject* self) {
    return wrapType(Self::get(self).typeKey());
}
// The argument tests false when no id was given, and the overload without an id then makes the
// key; otherwise the key is built from the given UUID.
PyObject* createKey(PyObject* self, Instance<P_Oktra_ValueUUId> instanceId) {
    const Attachment& attachment = Self::get(self);
    return wrapValue(instanceId ? attachment.createKey(instanceId.get().value()) : attachment.createKey());
}
PyObject* createDocument(PyObject* self) {
    return wrapValue(Self::get(self).createDocument());
}
// The namespace is read only after nameSpace tests true, as there is nothing to get when the
// argument was left out.
PyObject* description(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace) {
    const Attachment& attachment = Self::get(self);
    return encodeString(nameSpace ? attachment.descriptionInNameSpace(nameSpace.get()) : attachment.description());
}
PyObject* representation(PyObject* self, Instance<P_Oktra_NameSpace> nameSpace) {
    const Attachment& attachment = Self::get(self);
    return encodeString(nameSpace ? attachment.representationInNameSpace(nameSpace.get())
                                  : attachment.representation());
}
PyObject* identifier(PyObject* self) {
    return encodeString(Self::get(self).identifier());
}
PyObject* keyTypeName(PyObject* self) {
    return P_OktraEncoder::encodeTypeName(Self::get(self).keyTypeName());
}
// Unlike createDocument, which leaves the choice to the attachment, this accepts only structure
// document types and can start from a given value.
PyObject* createStructure(PyObject* self, PyObject* initial) {
    const Attachment& attachment = Self::get(self);
    const auto& documentType = attachment.documentType();
    // Tested before initial is looked at, so an attachment whose document is, say, a string raises
    // TypeError even when a valid string is passed. Without the test that string would be
    // converted and returned, and a call with no value would reach TypeStructure::cast with a type
    // that is no structure.
    if (documentType->typeCode() != TypeCode::Structure) {
        PyErr_Format(PyExc_TypeError, "the attachment's document type must be a structure, not %s",
                     documentType->representation().c_str());
        return nullptr;
    }
    // A missing argument (nullptr) and an explicit None mean the same: start from a new structure.
    if (initial != nullptr && initial != Py_None) return wrapValue(checkValue(initial, documentType));
    return wrapValue(ValueStructure::make(TypeStructure::cast(documentType)));
}

const auto methods = methodTable(
    method<runtimeId, "runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">(),
    method<typeName, "type_name($self)\n--\n\nReturn the TypeName.">(),
    method<keyType, "key_type($self)\n--\n\nReturn the type of the key.">(),
    method<documentType, "document_type($self)\n--\n\nReturn the type of the document.">(),
    method<keysType, "keys_type($self)\n--\n\nReturn the type of the key.">(),
    method<optionalDocumentType, "optional_document_type($self)\n--\n\nReturn the type of the optional document.">(),
    method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
    method<typeKey, "type_key($self)\n--\n\nReturn the type key<element_type>.">(),
    method<createKey, "create_key($self, instance_id=None)\n--\n\nReturn a new key.">(),
    method<createDocument, "create_document($self)\n--\n\nReturn a new document.">(),
    method<description, "description($self, namespace=None)\n--\n\nReturn the description.",
           "description($self, *, namespace=None)\n--\n\n">(),
    method<representation, "representation($self, namespace=None)\n--\n\nReturn the representation.",
           "representation($self, *, namespace=None)\n--\n\n">(),
    method<identifier, "identifier($self)\n--\n\nReturn the identifier.">(),
    method<keyTypeName, "key_type_name($self)\n--\n\nReturn the key's TypeName.">(),
    method<createStructure,
           "create_structure($self, initial_value=None)\n--\n\nCreate a new structure and may "
           "initialize it or raise.">());
// Python's repr() goes through a type slot, so it needs an entry here rather than a row in
// methods.
const auto slots = slotTable(slot<Py_tp_repr, repr>());

}  // namespace

// Holds raw pointers into methods and slots, so both are defined above it and must live as long as
// the type.
const ClassSpec P_Oktra_Attachment::spec = {
    "pyoktra.Attachment",
    "A class used to represent an attachment.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerAttachment(PyObject* module) {
    return P_Oktra_Attachment::registerType(module);
}

}  // namespace Oktra::Python
