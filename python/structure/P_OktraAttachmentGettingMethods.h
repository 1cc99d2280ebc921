#pragma once
// The reading methods that pyoktra.AttachmentGetting and pyoktra.AttachmentMutating share
// (definitions, keys, has, get, enumerate, attachment): one body each over the runtime
// AttachmentGetting, the rows of each class giving their own documentation.
//
//     method<&AttachmentGettingMethods::Of<Self>::keys, "keys($self, attachment)\n--\n\n...">()

#include <memory>

#include "P_Oktra_Attachment.h"
#include "P_Oktra_Object.h"
#include "P_Oktra_ValueKey.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra {
class AttachmentGetting;
}

namespace Oktra::Python::AttachmentGettingMethods {

PyObject* definitions(const AttachmentGetting& store);
PyObject* keys(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment);
PyObject* has(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment,
              const std::shared_ptr<ValueKey>& key);
PyObject* get(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment,
              const std::shared_ptr<ValueKey>& key);
// The (key, document) pairs in the order of the key set; a key without a document is passed
// over.
PyObject* enumerate(const AttachmentGetting& store, const std::shared_ptr<const Attachment>& attachment, bool encoded);
// TypeErrors 85 for an id the store's definitions do not hold.
PyObject* attachment(const AttachmentGetting& store, PyObject* runtimeId);

// The method bodies of a class whose runtime object is an AttachmentGetting.
template <class Self>
struct Of {
    static PyObject* definitions(PyObject* self) { return AttachmentGettingMethods::definitions(Self::get(self)); }
    static PyObject* keys(PyObject* self, Instance<P_Oktra_Attachment> attachment) {
        return AttachmentGettingMethods::keys(Self::get(self), attachment.shared());
    }
    static PyObject* has(PyObject* self, Instance<P_Oktra_Attachment> attachment, Instance<P_Oktra_ValueKey> key) {
        return AttachmentGettingMethods::has(Self::get(self), attachment.shared(), key.shared());
    }
    static PyObject* get(PyObject* self, Instance<P_Oktra_Attachment> attachment, Instance<P_Oktra_ValueKey> key) {
        return AttachmentGettingMethods::get(Self::get(self), attachment.shared(), key.shared());
    }
    static PyObject* enumerate(PyObject* self, Instance<P_Oktra_Attachment> attachment, bool encoded) {
        return AttachmentGettingMethods::enumerate(Self::get(self), attachment.shared(), encoded);
    }
    static PyObject* attachment(PyObject* self, Instance<P_Oktra_ValueUUId> runtimeId) {
        return AttachmentGettingMethods::attachment(Self::get(self), runtimeId.object);
    }
};

}  // namespace Oktra::Python::AttachmentGettingMethods
