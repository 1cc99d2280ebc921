/*
 * Finds, for Python, the attachments of a type, the keys of a key type in a store and the
 * attachments a key lacks there. The functions are static and hold no state: each unwraps its
 * arguments, calls the matching KeyHelper function and encodes the result as a list or a set
 * value.
 */
#include "P_Oktra_KeyHelper.h"

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentGetting.h"
#include "Oktra_Definitions.h"
#include "Oktra_KeyHelper.h"
#include "Oktra_Type.h"
#include "Oktra_TypeKey.h"
#include "Oktra_ValueSet.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_TypeKey.h"
#include "P_Oktra_ValueKey.h"

namespace Oktra::Python {

namespace {

// The parameter called type is the first Python argument and not self, since the function is
// registered with staticMethod. This query needs only a registry, where the other two read a
// store.
PyObject* attachments(PyObject* type, Instance<P_Oktra_DefinitionsConst> definitions) {
    return P_OktraEncoder::encodeAttachments(KeyHelper::attachments(typeFromObjectChecked(type), definitions.get()));
}

// A set<type_key>, always the wrapper of the set.
PyObject* collectKeys(Instance<P_Oktra_TypeKey> typeKey, Instance<P_Oktra_AttachmentGetting> getter) {
    // The explicit conversion turns the returned set into a pointer to the base Value, the form
    // handed to wrapValue, and keeps its ownership shared.
    return wrapValue(std::shared_ptr<Value>(KeyHelper::collectKeys(typeKey.shared(), getter.get())));
}
// The key is passed on as a shared pointer, the store only by reference.
PyObject* missingAttachments(Instance<P_Oktra_ValueKey> key, Instance<P_Oktra_AttachmentGetting> getter) {
    return P_OktraEncoder::encodeAttachments(KeyHelper::missingAttachments(key.shared(), getter.get()));
}

// These functions take no self, so they must stay staticMethod entries; method is meant for
// functions whose first parameter is the object.
const auto methods = methodTable(
    staticMethod<collectKeys, "collect_keys(type_key, attachment_getting)\n--\n\nReturn a set of key.">(),
    staticMethod<attachments, "attachments(type, definitions)\n--\n\nReturn a list of attachments.">(),
    staticMethod<missingAttachments,
                 "missing_attachments(key, attachment_getting)\n--\n\nReturn the list of missing attachments.">());

}  // namespace

const ClassSpec P_Oktra_KeyHelper::spec = {
    "pyoktra.KeyHelper",
    "A class used to collect keys, attachments and missing attachments for a key.\n\nNote: Not directly "
    "instantiable.",
    methods.data(),
    nullptr,
};

bool registerKeyHelper(PyObject* module) {
    return P_Oktra_KeyHelper::registerType(module);
}

}  // namespace Oktra::Python
