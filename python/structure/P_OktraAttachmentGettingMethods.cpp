/*
 * Answers reads on an AttachmentGetting store as Python objects; the Of template in the header
 * unwraps self and the arguments, then calls these bodies. Single lookups go straight to the
 * store, while enumerate combines its keys and get calls into one list.
 */
#include "P_OktraAttachmentGettingMethods.h"

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentGetting.h"
#include "Oktra_Definitions.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_DefinitionsConst.h"

namespace Oktra::Python::AttachmentGettingMethods {

// The view class reads only: the registry is the store's, handed out as it is.
PyObject* definitions(const AttachmentGetting& store) {
    return P_Oktra_DefinitionsConst::wrap(std::const_pointer_cast<Definitions>(store.definitions()));
}

PyObject* keys(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment) {
    return wrapValue(std::shared_ptr<Value>(store.keys(attachment)));
}

PyObject* has(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment,
              const std::shared_ptr<ValueKey>& key) {
    return P_OktraEncoder::encodeBool(store.has(attachment, key));
}

// The store's answer is an optional and is wrapped as such, not unwrapped as enumerate does.
PyObject* get(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment,
              const std::shared_ptr<ValueKey>& key) {
    return wrapValue(std::shared_ptr<Value>(store.get(attachment, key)));
}

PyObject* enumerate(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment, bool encoded) {
    const std::shared_ptr<ValueSet> keySet = store.keys(attachment);
    OwnedObject list(PyList_New(0));
    if (!list) return nullptr;
    // With keys a, b and c where b has a nil document, the list gets two pairs, one for a and one
    // for c. An early return drops the partial list, as OwnedObject still owns it.
    for (const std::shared_ptr<Value>& element : keySet->values()) {
        const std::shared_ptr<ValueKey> key = ValueKey::cast(Value::copy(element));
        const std::shared_ptr<ValueOptional> document = store.get(attachment, key);
        if (document->isNil()) continue;
        OwnedObject keyObject(wrapValue(std::shared_ptr<Value>(key)));
        if (!keyObject) return nullptr;
        OwnedObject documentObject(encodeOrWrap(document->unwrap(), encoded));
        if (!documentObject) return nullptr;
        // PyTuple_Pack and PyList_Append take references of their own, so keyObject,
        // documentObject and pair each release theirs at the end of the pass.
        OwnedObject pair(PyTuple_Pack(2, keyObject.get(), documentObject.get()));
        if (!pair || PyList_Append(list.get(), pair.get()) < 0) return nullptr;
    }
    return list.release();
}

PyObject* attachment(const AttachmentGetting& store, PyObject* runtimeId) {
    return P_Oktra_Attachment::wrap(store.definitions()->checkAttachment(P_Oktra_ValueUUId::get(runtimeId).value()));
}

}  // namespace Oktra::Python::AttachmentGettingMethods
