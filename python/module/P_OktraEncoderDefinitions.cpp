// The list encoders of definitions: one new wrapper per element, sharing it.

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentFunction.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeStructure.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_AttachmentGettingFunction.h"
#include "P_Oktra_AttachmentMutatingFunction.h"

namespace Oktra::Python::P_OktraEncoder {

namespace {

// Shared body of the four type encoders below: T is deduced from the vector's element type, and
// wrapType is resolved for that T at compile time, so a further kind of definition needs a
// wrapType that accepts its shared pointer.
template <class T>
PyObject* typeList(const std::vector<std::shared_ptr<const T>>& types) {
    return wrapList(types, [](const std::shared_ptr<const T>& type) { return wrapType(type); });
}

}  // namespace

PyObject* encodeTypeConcepts(const std::vector<std::shared_ptr<const TypeConcept>>& concepts) {
    return typeList(concepts);
}
PyObject* encodeTypeClubs(const std::vector<std::shared_ptr<const TypeClub>>& clubs) {
    return typeList(clubs);
}
PyObject* encodeTypeEnumerations(const std::vector<std::shared_ptr<const TypeEnumeration>>& enumerations) {
    return typeList(enumerations);
}
PyObject* encodeTypeStructures(const std::vector<std::shared_ptr<const TypeStructure>>& structures) {
    return typeList(structures);
}
// Calls wrapList directly rather than typeList, because the wrapper of an attachment comes from
// its own class's wrap and not from wrapType.
PyObject* encodeAttachments(const std::vector<std::shared_ptr<const Attachment>>& attachments) {
    return wrapList(attachments, [](const auto& attachment) { return P_Oktra_Attachment::wrap(attachment); });
}

PyObject* encodeAttachmentFunction(const std::shared_ptr<AttachmentFunction>& function) {
    // The cast tests the runtime class and yields a second owner of the same object; moving that
    // one into wrap leaves the caller's pointer as it was.
    if (auto getting = std::dynamic_pointer_cast<AttachmentGettingFunction>(function))
        return P_Oktra_AttachmentGettingFunction::wrap(std::move(getting));
    if (auto mutating = std::dynamic_pointer_cast<AttachmentMutatingFunction>(function))
        return P_Oktra_AttachmentMutatingFunction::wrap(std::move(mutating));
    // A null function also ends here, since both casts of a null pointer give null; no Python
    // error is set.
    Py_RETURN_NONE;
}

}  // namespace Oktra::Python::P_OktraEncoder
