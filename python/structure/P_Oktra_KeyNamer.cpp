/*
 * Gets a name for a key out of a store, by one of two searches that the runtime's KeyNamer
 * provides. The namer is constructed from a registry, while the store is given anew with each
 * call, so one namer can be used with several stores.
 */
#include "P_Oktra_KeyNamer.h"

#include <optional>
#include <string>

#include "Oktra_AttachmentGetting.h"
#include "Oktra_Definitions.h"
#include "Oktra_KeyNamer.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_ValueKey.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_KeyNamer;

// Tests whether there is a name, not whether it has text: an empty string that is present comes
// back as an empty str, and only an absent one as None.
PyObject* nameOrNone(const std::optional<std::string>& name) {
    if (!name) Py_RETURN_NONE;
    return P_OktraEncoder::encodeString(*name);
}

PyObject* name(PyObject* self, Instance<P_Oktra_ValueKey> key, Instance<P_Oktra_AttachmentGetting> getter) {
    return nameOrNone(Self::get(self).name(key.shared(), getter.get()));
}
// Differs from name only in the runtime search it calls; arguments and the None answer are handled
// alike.
PyObject* smartName(PyObject* self, Instance<P_Oktra_ValueKey> key, Instance<P_Oktra_AttachmentGetting> getter) {
    return nameOrNone(Self::get(self).smartName(key.shared(), getter.get()));
}

const auto methods =
    methodTable(method<name, "name($self, key, attachment_getting)\n--\n\nReturn the name or None.">(),
                method<smartName, "smart_name($self, key, attachment_getting)\n--\n\nReturn the name or None.">());

constexpr MethodText classDoc =
    "KeyNamer(definitions)\n--\n\nA class used to get a name for a key from available attachments.";

}  // namespace

const ClassSpec P_Oktra_KeyNamer::spec = {
    "pyoktra.KeyNamer",
    classDoc.text,
    methods.data(),
};

// Takes a single registry argument; a store is not accepted here.
PyObject* P_Oktra_KeyNamer::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_DefinitionsConst>(args, kwargs);
}

bool registerKeyNamer(PyObject* module) {
    return P_Oktra_KeyNamer::registerType(module);
}

}  // namespace Oktra::Python
