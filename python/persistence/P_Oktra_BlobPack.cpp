/*
 * Presents the named regions of one blob to Python as a read-only mapping from name to region. A
 * pack is made from a descriptor or, by fromBlob, from a blob that already holds one; lookups then
 * go through the runtime pack behind self. check, query and subscript differ mainly in how they
 * answer a missing name, and regions and iterate walk the same list in the same order.
 */
#include "P_Oktra_BlobPack.h"

#include "Oktra_BlobPack.h"
#include "Oktra_BlobPackRegion.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_BlobPackDescriptor.h"
#include "P_Oktra_BlobPackRegion.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

const BlobPack& pack(PyObject* self) {
    return P_Oktra_BlobPack::get(self);
}

// Makes a new Python object per call, so pack['a'] is pack['a'] gives False, though both objects
// reach the same runtime region.
PyObject* wrapRegion(const std::shared_ptr<BlobPackRegion>& region) {
    return P_Oktra_BlobPackRegion::wrap(region);
}

PyObject* blob(PyObject* self) {
    return P_Oktra_ValueBlob::wrap(pack(self).blob());
}

PyObject* regions(PyObject* self) {
    const BlobPack::Regions& all = pack(self).regions();
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(all.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < all.size(); ++i) {
        PyObject* region = wrapRegion(all[i]);
        // An early return drops the half-filled list; its unset slots are still null, which list
        // deallocation accepts. PyList_SET_ITEM below takes over the reference, so region is not
        // released here.
        if (region == nullptr) return nullptr;
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), region);
    }
    return list.release();
}

// BlobPackErrors 0 when there is no such region.
PyObject* check(PyObject* self, std::string name) {
    return wrapRegion(pack(self).check(name));
}

PyObject* query(PyObject* self, std::string name) {
    std::shared_ptr<BlobPackRegion> region = pack(self).query(name);
    if (region == nullptr) Py_RETURN_NONE;
    return wrapRegion(region);
}

// Passes the shared pointer on, so the bytes are not copied at this step.
PyObject* fromBlob(Instance<P_Oktra_ValueBlob> blobObject) {
    return P_Oktra_BlobPack::wrap(BlobPack::fromBlob(blobObject.shared()));
}

Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(pack(self).regions().size());
}

// A key that is not a str is answered by False, never an error.
int contains(PyObject* self, PyObject* key) {
    if (!PyUnicode_Check(key)) return 0;
    std::string name;
    // Returning -1 with an error set is how a contains slot reports failure; 0 would hide it as a
    // plain False.
    if (!readText(key, name)) return -1;
    return pack(self).query(name) != nullptr ? 1 : 0;
}

PyObject* subscript(PyObject* self, PyObject* key) {
    if (!PyUnicode_Check(key)) return PyErr_Format(PyExc_TypeError, "key must be str, not %s", Py_TYPE(key)->tp_name);
    std::string name;
    if (!readText(key, name)) return nullptr;
    std::shared_ptr<BlobPackRegion> region = pack(self).query(name);
    // A missing name raises ValueError, not the KeyError a dict would give, so callers must catch
    // that.
    if (region == nullptr) return PyErr_Format(PyExc_ValueError, "'%U' is not a registered item", key);
    return wrapRegion(region);
}

// Over the names as they are when the iterator is made.
PyObject* iterate(PyObject* self) {
    const BlobPack::Regions& all = pack(self).regions();
    OwnedObject names(PyList_New(static_cast<Py_ssize_t>(all.size())));
    if (!names) return nullptr;
    for (size_t i = 0; i < all.size(); ++i) {
        PyObject* name = newText(all[i]->name());
        if (name == nullptr) return nullptr;
        PyList_SET_ITEM(names.get(), static_cast<Py_ssize_t>(i), name);
    }
    // The iterator takes its own reference to the list, so it stays valid after names lets go on
    // return.
    return PyObject_GetIter(names.get());
}

const auto methods =
    methodTable(method<blob, "blob($self)\n--\n\nReturn the blob used to encode the blob pack.">(),
                method<regions, "regions($self)\n--\n\nReturn a list of BlobPackItem.">(),
                method<check, "check($self, name)\n--\n\nReturn the BlobPackItem or raise.">(),
                method<query, "query($self, name)\n--\n\nReturn the BlobPackItem or None.">(),
                staticMethod<fromBlob, "from_blob(blob)\n--\n\nReturn a BlobPack from a blob or raise.">());

const auto slots = slotTable(slot<Py_mp_length, length>(), slot<Py_mp_subscript, subscript>(),
                             slot<Py_sq_contains, contains>(), slot<Py_tp_iter, iterate>());

constexpr MethodText classDoc = "BlobPack(descriptor)\n--\n\nA class used to implements memory regions in one blob.";

}  // namespace

const ClassSpec P_Oktra_BlobPack::spec = {"pyoktra.BlobPack", classDoc.text, methods.data(), slots.data()};

PyObject* P_Oktra_BlobPack::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_BlobPackDescriptor>(args, kwargs);
}

bool registerBlobPack(PyObject* module) {
    return P_Oktra_BlobPack::registerType(module);
}

}  // namespace Oktra::Python
