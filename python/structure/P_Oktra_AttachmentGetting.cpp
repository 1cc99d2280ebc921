/*
 * Lets Python read a store's documents: the operations come from AttachmentOperationMethods,
 * enumerate and attachment from the reading template instantiated for this class, and diff_keys is
 * written here. methodTable joins the three sources into one table, which the spec hands to the
 * type when registerAttachmentGetting runs. Two stores are compared through the shared pointers
 * behind their Python objects.
 */
#include "P_Oktra_AttachmentGetting.h"

#include <memory>

#include "Oktra_AttachmentGetting.h"
#include "Oktra_ValueSet.h"
#include "P_OktraAttachmentGettingMethods.h"
#include "P_OktraAttachmentOperationMethods.h"
#include "P_OktraWrapping.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_AttachmentGetting;

using Reading = AttachmentGettingMethods::Of<Self>;

PyObject* diffKeys(Instance<Self> current, Instance<Self> other, Instance<P_Oktra_Attachment> attachment) {
    const AttachmentGetting::KeysDifference difference =
        AttachmentGetting::diffKeys(current.shared(), other.shared(), attachment.shared());
    // Each set is wrapped only if the one before it succeeded. A failure thus passes down as null
    // with its Python error intact, and the single test of same covers all four.
    OwnedObject added(wrapValue(std::shared_ptr<Value>(difference.added)));
    OwnedObject removed(added ? wrapValue(std::shared_ptr<Value>(difference.removed)) : nullptr);
    OwnedObject different(removed ? wrapValue(std::shared_ptr<Value>(difference.different)) : nullptr);
    OwnedObject same(different ? wrapValue(std::shared_ptr<Value>(difference.same)) : nullptr);
    if (!same) return nullptr;
    // PyTuple_Pack takes references of its own, so the four owners still release theirs. The order
    // matches the tuple described in the method's text.
    return PyTuple_Pack(4, added.get(), removed.get(), different.get(), same.get());
}

const auto methods = methodTable(
    AttachmentOperationMethods::attachmentGetting(),
    method<&Reading::enumerate,
           "enumerate($self, attachment, *, encoded=True)\n--\n\nReturn a list of (key, document).">(),
    method<&Reading::attachment, "attachment($self, attachment_runtime_id)\n--\n\nReturn the attachment or raise.">(),
    staticMethod<diffKeys,
                 "diff_keys(current_attachment_getting, other_attachment_getting, attachment)\n--\n\nReturn the "
                 "tuple (added_keys, removed_keys, different_keys, same_keys).\n\n- added_keys: keys present in "
                 "'other' and not in 'current'.\n- removed_keys: keys present in 'current' and not in 'other'.\n"
                 "- different_keys: documents present in both but not equal.\n- same_keys: documents present in "
                 "both and equal.">());

}  // namespace

const ClassSpec P_Oktra_AttachmentGetting::spec = {
    "pyoktra.AttachmentGetting",
    "An interface used to retreive a value (aka document)\nstate.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerAttachmentGetting(PyObject* module) {
    return P_Oktra_AttachmentGetting::registerType(module);
}

}  // namespace Oktra::Python
