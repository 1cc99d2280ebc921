/*
 * Gives Python the mutating face of a store by joining the mutating operations with enumerate and
 * attachment, which come from the same reading template that AttachmentGetting uses. The template
 * is instantiated for this class, so both classes read alike, and registration ties the resulting
 * table to the type through its spec.
 */
#include "P_Oktra_AttachmentMutating.h"

#include "Oktra_AttachmentMutating.h"
#include "P_OktraAttachmentGettingMethods.h"
#include "P_OktraAttachmentOperationMethods.h"

namespace Oktra::Python {

namespace {

using Reading = AttachmentGettingMethods::Of<P_Oktra_AttachmentMutating>;

// The operations of the interface, then the reading methods of every AttachmentGetting.
const auto methods = methodTable(
    AttachmentOperationMethods::attachmentMutating(),
    method<&Reading::enumerate,
           "enumerate($self, attachment, *, encoded=True)\n--\n\nReturn the list (key, document).">(),
    method<&Reading::attachment, "attachment($self, attachment_runtime_id)\n--\n\nReturn the attachment or raise.">());

}  // namespace

const ClassSpec P_Oktra_AttachmentMutating::spec = {
    "pyoktra.AttachmentMutating",
    "An interface used to express fine-grained mutations of a value.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerAttachmentMutating(PyObject* module) {
    return P_Oktra_AttachmentMutating::registerType(module);
}

}  // namespace Oktra::Python
