// Generated from codegen/operations.py by codegen/gen_python_methods.py (scripts/generate); do not edit.
#include "P_OktraAttachmentOperationMethods.h"

#include "Oktra_AttachmentMutating.h"
#include "P_OktraAttachmentGettingMethods.h"
#include "P_OktraAttachmentMutatingMethods.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_AttachmentMutating.h"

namespace Oktra::Python::AttachmentOperationMethods {

std::array<PyMethodDef, 4> attachmentGetting() {
    return {
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentGetting>::definitions,
               "definitions($self)\n--\n\nReturn the definitions.">(),
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentGetting>::keys,
               "keys($self, attachment)\n--\n\nReturn all keys.">(),
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentGetting>::has,
               "has($self, attachment, key)\n--\n\nReturn True if a document is present for the key.">(),
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentGetting>::get,
               "get($self, attachment, key)\n--\n\nReturn an optional<document_type> associated with the key in "
               "the\nattachment.">(),
    };
}

std::array<PyMethodDef, 15> attachmentMutating() {
    return {
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentMutating>::definitions,
               "definitions($self)\n--\n\nReturn the definition.">(),
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentMutating>::keys,
               "keys($self, attachment)\n--\n\nReturn all keys.">(),
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentMutating>::has,
               "has($self, attachment, key)\n--\n\nReturn True if a document is associated with the key.">(),
        method<&AttachmentGettingMethods::Of<P_Oktra_AttachmentMutating>::get,
               "get($self, attachment, key)\n--\n\nReturn an optional<document_type> associated with the key.">(),
        method<&AttachmentMutatingMethods::set<P_Oktra_AttachmentMutating>,
               "set($self, attachment, key, value)\n--\n\nAssociate the document with the key.">(),
        method<&AttachmentMutatingMethods::diff<P_Oktra_AttachmentMutating>,
               "diff($self, attachment, key, value, *, recursive=False)\n--\n\nApplies the mutation opcodes from the "
               "calculation of the difference\nbetween the value passed in parameter and the current value in the "
               "state.\nIf recursive is True, the difference is recursively computed by structure's\nfield.">(),
        method<&AttachmentMutatingMethods::pathOperation<P_Oktra_AttachmentMutating, &AttachmentMutating::update,
                                                         "update", PathOperand::AtPath>,
               "update($self, attachment, key, path, value)\n--\n\nUpdate the value located at path in the document "
               "associated with the key.">(),
        method<&AttachmentMutatingMethods::pathOperation<P_Oktra_AttachmentMutating, &AttachmentMutating::unionInSet,
                                                         "union_in_set", PathOperand::Set>,
               "union_in_set($self, attachment, key, path, value)\n--\n\nForm the union between the set at path in the "
               "document associated\nwith key and the value.">(),
        method<&AttachmentMutatingMethods::pathOperation<P_Oktra_AttachmentMutating, &AttachmentMutating::subtractInSet,
                                                         "subtract_in_set", PathOperand::Set>,
               "subtract_in_set($self, attachment, key, path, value)\n--\n\nForm the subtraction between the set at "
               "path in the document associated\nwith the key and the value.">(),
        method<&AttachmentMutatingMethods::pathOperation<P_Oktra_AttachmentMutating, &AttachmentMutating::unionInMap,
                                                         "union_in_map", PathOperand::Map>,
               "union_in_map($self, attachment, key, path, value)\n--\n\nForm the union between the map located at "
               "path in the document\nassociated with the key and the value.">(),
        method<&AttachmentMutatingMethods::pathOperation<P_Oktra_AttachmentMutating, &AttachmentMutating::subtractInMap,
                                                         "subtract_in_map", PathOperand::MapKeys>,
               "subtract_in_map($self, attachment, key, path, value)\n--\n\nForm the subtraction between the map "
               "located at path in the document\nassociated with the key and the value.">(),
        method<&AttachmentMutatingMethods::pathOperation<P_Oktra_AttachmentMutating, &AttachmentMutating::updateInMap,
                                                         "update_in_map", PathOperand::Map>,
               "update_in_map($self, attachment, key, path, value)\n--\n\n">(),
        method<&AttachmentMutatingMethods::insertInXArray<P_Oktra_AttachmentMutating>,
               "insert_in_xarray($self, attachment, key, path, before_position, new_position, value)\n--\n\nInsert the "
               "value at new_position, a position the xarray does not list\n(ValueXArray.create_position()), just "
               "before before_position (ValueXArray.END\nappends), in the xarray at path in the document associated "
               "with the key.">(),
        method<&AttachmentMutatingMethods::updateInXArray<P_Oktra_AttachmentMutating>,
               "update_in_xarray($self, attachment, key, path, position, value)\n--\n\nSet the value at position in "
               "the xarray at path in the document associated\nwith the key.">(),
        method<&AttachmentMutatingMethods::removeInXArray<P_Oktra_AttachmentMutating>,
               "remove_in_xarray($self, attachment, key, path, position)\n--\n\nRemove the value at position in the "
               "xarray at path in the document\nassociated with the key; the position stays listed, and "
               "update_in_xarray sets a\nvalue there again.">(),
    };
}

}  // namespace Oktra::Python::AttachmentOperationMethods
