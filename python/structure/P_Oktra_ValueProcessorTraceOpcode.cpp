/*
 * Turns one entry of a processing trace into Python results. The opcode comes back through
 * wrapOpcode as an object of the class for its kind, while the exception text becomes a Python
 * string.
 */
#include "P_Oktra_ValueProcessorTraceOpcode.h"

#include "Oktra_ValueProcessorTraceOpcode.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueOpcodes.h"

namespace Oktra::Python {

namespace {

const ValueProcessorTraceOpcode& entry(PyObject* self) {
    return P_Oktra_ValueProcessorTraceOpcode::get(self);
}

PyObject* opcode(PyObject* self) {
    return wrapOpcode(entry(self).opcode());
}

PyObject* exception(PyObject* self) {
    const auto& text = entry(self).exception();
    // An entry without an exception gives None. An exception that is present but empty still gives
    // a string, since the test is for presence and not for length.
    if (!text) Py_RETURN_NONE;
    return P_OktraEncoder::encodeString(*text);
}

const auto methods = methodTable(method<opcode, "opcode($self)\n--\n\nReturn the opcode.">(),
                                 method<exception, "exception($self)\n--\n\nReturn the exception or None.">());

}  // namespace

const ClassSpec P_Oktra_ValueProcessorTraceOpcode::spec = {
    "pyoktra.ValueProcessorTraceOpcode",
    "A class used to represent a traced opcode.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerValueProcessorTraceOpcode(PyObject* module) {
    return P_Oktra_ValueProcessorTraceOpcode::registerType(module);
}

}  // namespace Oktra::Python
