#include "P_Oktra_KeyHelper.h"

#include "Oktra_Attachment.h"
#include "Oktra_Definitions.h"
#include "Oktra_KeyHelper.h"
#include "Oktra_Type.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_DefinitionsConst.h"

namespace Oktra::Python {

namespace {

PyObject* attachments(PyObject* type, Instance<P_Oktra_DefinitionsConst> definitions) {
    return P_OktraEncoder::encodeAttachments(KeyHelper::attachments(typeFromObjectChecked(type), definitions.get()));
}

const auto methods =
    methodTable(staticMethod<attachments, "attachments(type, definitions)\n--\n\nReturn a list of attachments.">());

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
