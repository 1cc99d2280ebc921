/*
 * Gives Python a read-only view of a processing trace: whether it was enabled, and its entries as
 * a list built anew on each call. Both methods read the shared runtime object behind self, and the
 * list wraps each entry in the trace opcode class, whose own methods give the details.
 */
#include "P_Oktra_ValueProcessorTrace.h"

#include "Oktra_ValueProcessorTrace.h"
#include "P_Oktra_ValueProcessorTraceOpcode.h"

namespace Oktra::Python {

namespace {

PyObject* enabled(PyObject* self) {
    return PyBool_FromLong(P_Oktra_ValueProcessorTrace::get(self).enabled());
}

PyObject* opcodes(PyObject* self) {
    const auto& entries = P_Oktra_ValueProcessorTrace::get(self).opcodes();
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(entries.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        PyObject* item = P_Oktra_ValueProcessorTraceOpcode::wrap(entries[i]);
        if (item == nullptr) return nullptr;
        // PyList_SET_ITEM takes over the reference to item, so it is not released here. When wrap
        // fails midway, the list's owner frees the entries already placed and skips the null
        // slots.
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), item);
    }
    return list.release();
}

const auto methods = methodTable(method<enabled, "enabled($self)\n--\n\nReturn the enabled.">(),
                                 method<opcodes, "opcodes($self)\n--\n\nReturn the list of traces opcodes.">());

}  // namespace

const ClassSpec P_Oktra_ValueProcessorTrace::spec = {
    "pyoktra.ValueProcessorTrace",
    "A class used to represent traced opcode.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerValueProcessorTrace(PyObject* module) {
    return P_Oktra_ValueProcessorTrace::registerType(module);
}

}  // namespace Oktra::Python
