/*
 * Exposes the record of what extending a registry added as Python sets of runtime ids, a dict of
 * memberships and a count. Each accessor reads the record held by the Python object through
 * Self::get and encodes the part it needs, so the functions share no state and can be called in
 * any order. The record is filled elsewhere and only read here.
 */
#include "P_Oktra_DefinitionsExtendInfo.h"

#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_DefinitionsExtendInfo;
using P_OktraEncoder::encodeUUIdSet;

PyObject* conceptRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).conceptRuntimeIds);
}
PyObject* clubRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).clubRuntimeIds);
}
// Builds a dict from club id to the set of its concept ids; a club with two concepts gives one
// entry whose set holds two ids. When a step fails, null is returned and the guards drop the
// partly filled dict.
PyObject* memberships(PyObject* self) {
    OwnedObject dict(PyDict_New());
    if (!dict) return nullptr;
    for (const auto& [club, concepts] : Self::get(self).memberships) {
        OwnedObject key(P_OktraEncoder::encodeUUId(club));
        if (!key) return nullptr;
        OwnedObject members(encodeUUIdSet(concepts));
        // PyDict_SetItem takes its own references, so key and members still release theirs at the
        // end of each turn. The null test comes first because a null value must not reach that
        // call.
        if (!members || PyDict_SetItem(dict.get(), key.get(), members.get()) != 0) return nullptr;
    }
    // Hands the reference to the caller; returning get() instead would leave a dict the guard has
    // already released.
    return dict.release();
}
PyObject* enumerationRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).enumerationRuntimeIds);
}
PyObject* structureRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).structureRuntimeIds);
}
PyObject* attachmentRuntimeIds(PyObject* self) {
    return encodeUUIdSet(Self::get(self).attachmentRuntimeIds);
}
PyObject* count(PyObject* self) {
    return PyLong_FromUnsignedLongLong(Self::get(self).count());
}

// The spec below keeps a pointer into this table, so the table needs static storage and must not
// become a local.
const auto methods = methodTable(
    method<conceptRuntimeIds,
           "concept_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all added "
           "concepts.">(),
    method<clubRuntimeIds, "club_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all added clubs.">(),
    method<memberships, "memberships($self)\n--\n\nReturn a dict[uuid, set[uuid]] for all memberships.">(),
    method<enumerationRuntimeIds,
           "enumeration_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all "
           "added enumerations.">(),
    method<structureRuntimeIds,
           "structure_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all "
           "structures.">(),
    method<attachmentRuntimeIds,
           "attachment_runtime_ids($self)\n--\n\nReturn the set of runtime ID for all added "
           "attachments.">(),
    method<count, "count($self)\n--\n\nReturn the count of added definitions.">());

}  // namespace

const ClassSpec P_Oktra_DefinitionsExtendInfo::spec = {
    "pyoktra.DefinitionsExtendInfo",
    "A class used to represent the types exchanged during the synchronization of two\ndatabases.\n\nNote: Not "
    "directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerDefinitionsExtendInfo(PyObject* module) {
    return P_Oktra_DefinitionsExtendInfo::registerType(module);
}

}  // namespace Oktra::Python
