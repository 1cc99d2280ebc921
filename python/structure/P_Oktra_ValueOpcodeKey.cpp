/*
 * Makes the key of an opcode usable in Python as a dictionary key and as a sortable value. Getters
 * hand out its three ids as uuids, while hashing and comparison work on the runtime key itself.
 * Equality and ordering both come from one three-way comparison, so they can't disagree.
 */
#include "P_Oktra_ValueOpcodeKey.h"

#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

const ValueOpcodeKey& key(PyObject* self) {
    return P_Oktra_ValueOpcodeKey::get(self);
}

PyObject* attachmentRuntimeId(PyObject* self) {
    return P_OktraEncoder::encodeUUId(key(self).attachmentRuntimeId());
}
PyObject* instanceId(PyObject* self) {
    return P_OktraEncoder::encodeUUId(key(self).instanceId());
}
PyObject* conceptRuntimeId(PyObject* self) {
    return P_OktraEncoder::encodeUUId(key(self).conceptRuntimeId());
}

// Python reserves -1 for a failed hash; that one value becomes 1.
Py_hash_t hash(PyObject* self) {
    const auto value = static_cast<Py_hash_t>(key(self).hash());
    return value == -1 ? 1 : value;
}

// Three-way in the runtime's convention (0 less, 1 equal, 2 greater): instance id first.
int order(const ValueOpcodeKey& a, const ValueOpcodeKey& b) {
    // The first id that differs decides. With equal instance ids and an attachment comparison of
    // 2, the result is 2 and the concept ids are not looked at; 1 comes back only when all three
    // are equal.
    if (const int byInstance = a.instanceId().compare(b.instanceId()); byInstance != 1) return byInstance;
    if (const int byAttachment = a.attachmentRuntimeId().compare(b.attachmentRuntimeId()); byAttachment != 1)
        return byAttachment;
    return a.conceptRuntimeId().compare(b.conceptRuntimeId());
}

PyObject* richCompare(PyObject* self, PyObject* other, int op) {
    // NotImplemented hands the question back to Python: == with an unrelated object then ends as
    // False, and < raises TypeError.
    if (!P_Oktra_ValueOpcodeKey::check(other)) Py_RETURN_NOTIMPLEMENTED;
    return richCompareOrder(order(key(self), key(other)), op);
}

const auto methods = methodTable(
    method<attachmentRuntimeId, "attachment_runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime.">(),
    method<instanceId, "instance_id($self)\n--\n\nReturn the uuid of the instance of the concept.">(),
    method<conceptRuntimeId,
           "concept_runtime_id($self)\n--\n\nReturn the uuid assigned by the runtime for the concept's type.">());
// Both slots belong together: a type that defines comparison without a hash becomes unhashable in
// Python.
const auto slots = slotTable(slot<Py_tp_hash, hash>(), slot<Py_tp_richcompare, richCompare>());

}  // namespace

const ClassSpec P_Oktra_ValueOpcodeKey::spec = {
    "pyoktra.ValueOpcodeKey",
    "A class used to retreive the mutation opcodes for an instance of a concept for\nan attachment. Only used by the "
    "evaluator.\n\nNote: Not directly instantiable.\n",
    methods.data(),
    slots.data(),
};

bool registerValueOpcodeKey(PyObject* module) {
    return P_Oktra_ValueOpcodeKey::registerType(module);
}

}  // namespace Oktra::Python
