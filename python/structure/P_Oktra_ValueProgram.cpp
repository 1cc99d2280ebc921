/*
 * Lets Python query a recorded program of opcodes without changing it. Three lookups go by key: a
 * membership test, the set of Document_Set keys under an attachment, and the opcodes of one
 * document; a fourth lists every opcode. The keyed lookups that return collections turn a null
 * result from the program into an empty set or list, so Python callers need no None check.
 */
#include "P_Oktra_ValueProgram.h"

#include "Oktra_TypeConcept.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_ValueUUId.h"
#include "P_Oktra_PathArguments.h"
#include "P_Oktra_ValueKey.h"
#include "P_Oktra_ValueOpcodeKey.h"
#include "P_Oktra_ValueOpcodes.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

const ValueProgram& program(PyObject* self) {
    return P_Oktra_ValueProgram::get(self);
}

PyObject* hasDocumentSet(PyObject* self, Instance<P_Oktra_ValueOpcodeKey> key) {
    return PyBool_FromLong(program(self).hasDocumentSet(key.get()));
}

PyObject* documentSetKeys(PyObject* self, Instance<P_Oktra_ValueUUId> attachmentRuntimeId) {
    OwnedObject set(PySet_New(nullptr));
    if (!set) return nullptr;
    const auto* keys = program(self).documentSetKeys(attachmentRuntimeId.get().value());
    // Null means the program has no keys for this attachment, which is answered with the empty set
    // already made.
    if (keys == nullptr) return set.release();
    for (const ValueOpcodeKey& key : *keys) {
        OwnedObject item(P_Oktra_ValueOpcodeKey::wrap(key));
        // PySet_Add takes its own reference, unlike PyList_SET_ITEM, so item keeps ownership of
        // the first one and drops it on each pass. The null test must come first, because a failed
        // wrap leaves nothing to add.
        if (!item || PySet_Add(set.get(), item.get()) != 0) return nullptr;
    }
    return set.release();
}

PyObject* opcodes(PyObject* self, Instance<P_Oktra_ValueUUId> attachmentRuntimeId, Instance<P_Oktra_ValueKey> key) {
    const ValueKey& documentKey = key.get();
    const auto& conceptType = documentKey.typeConcept();
    // The opcode key needs the concept's runtime id, so a document key without a concept cannot be
    // looked up and gives an empty list. This check has to stay ahead of the dereference below.
    if (conceptType == nullptr) return PyList_New(0);
    const ValueOpcodeKey opcodeKey(attachmentRuntimeId.get().value(), documentKey.instanceId(),
                                   conceptType->runtimeId());
    const auto* found = program(self).opcodes(opcodeKey);
    return found != nullptr ? wrapOpcodes(*found) : PyList_New(0);
}

PyObject* allOpcodes(PyObject* self) {
    return wrapOpcodes(program(self).allOpcodes());
}

const auto methods = methodTable(
    method<hasDocumentSet,
           "has_document_set($self, opcode_key)\n--\n\nReturn True if an opcode 'Document_Set' is "
           "associated with the\nopcode_key.">(),
    method<documentSetKeys,
           "document_set_keys($self, attachment_runtime_id)\n--\n\nReturn the set of ValueOpcodeKey of type "
           "'Document_Set' associated\nwith the attachment_runtime_id.">(),
    method<opcodes,
           "opcodes($self, attachment_runtime_id, key)\n--\n\nReturn the list of opcodes associated with "
           "attachment_runtime_id\nand the key.">(),
    ignoringArgumentsMethod<allOpcodes>("all_opcodes", "all_opcodes($self)\n--\n\nReturn the list of all opcodes."));

}  // namespace

const ClassSpec P_Oktra_ValueProgram::spec = {
    "pyoktra.ValueProgram",
    "A class used to retreive opcodes.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerValueProgram(PyObject* module) {
    return P_Oktra_ValueProgram::registerType(module);
}

}  // namespace Oktra::Python
