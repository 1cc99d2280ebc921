/*
 * Makes a native function callable from Python. A call checks the argument count against the
 * prototype, decodes the tuple into runtime values, runs the function and encodes its result back
 * into a Python object. The repr and the two methods only read the function's description.
 */
#include "P_Oktra_Function.h"

#include "Oktra_Function.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Value.h"
#include "P_OktraCheckValue.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_FunctionPrototype.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_Function;

PyObject* repr(PyObject* self) {
    const Function& function = Self::get(self);
    std::string text = function.representation();
    // The documentation follows on a new line; without any, the repr is the representation alone,
    // with no trailing newline.
    if (!function.documentation().empty()) text += "\n" + function.documentation();
    return P_OktraEncoder::encodeString(text);
}
PyObject* prototype(PyObject* self) {
    return P_Oktra_FunctionPrototype::wrap(Self::get(self).prototype());
}
PyObject* documentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).documentation());
}

// Positional arguments only; keywords are not looked at.
PyObject* call(PyObject* self, PyObject* arguments, PyObject*) {
    Function& function = Self::get(self);
    const auto& prototype = *function.prototype();
    const Py_ssize_t given = PyTuple_GET_SIZE(arguments);
    const auto expected = static_cast<Py_ssize_t>(prototype.parameters().size());
    // The count must match exactly, and is tested before anything is decoded. With two parameters
    // and three arguments, the TypeError ends in "takes 2 argument(s) but 3 were given."
    if (given != expected) {
        PyErr_Format(PyExc_TypeError, "%s: takes %zd argument(s) but %zd were given.",
                     function.representation().c_str(), expected, given);
        return nullptr;
    }
    // The decoder is labelled with the function's name: a prototype named "add" gives "call.add".
    P_OktraDecoder decoder("call." + prototype.name());
    const auto values = decodeArguments(decoder, arguments, 0, prototype.parameters());
    return encodeValue(function.call(values));
}

const auto methods = methodTable(method<prototype, "prototype($self)\n--\n\nReturn the prototype.">(),
                                 method<documentation, "documentation($self)\n--\n\nReturn the documentation.">());
const auto slots = slotTable(slot<Py_tp_repr, repr>(), slot<Py_tp_call, call>());

}  // namespace

const ClassSpec P_Oktra_Function::spec = {
    "pyoktra.Function",
    "A class used to call a native function.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerFunction(PyObject* module) {
    return P_Oktra_Function::registerType(module);
}

}  // namespace Oktra::Python
