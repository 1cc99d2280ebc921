#include "P_Oktra_Error.h"

#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

const Error& error(PyObject* self) { return P_Oktra_Error::get(self); }

PyObject* hostname(PyObject* self) { return newText(error(self).hostName()); }
PyObject* processName(PyObject* self) { return newText(error(self).processName()); }
PyObject* domain(PyObject* self) { return newText(error(self).domain()); }
PyObject* component(PyObject* self) { return newText(error(self).component()); }
PyObject* code(PyObject* self) { return PyLong_FromLongLong(error(self).code()); }
PyObject* message(PyObject* self) { return newText(error(self).message()); }
PyObject* explained(PyObject* self) { return newText(error(self).explained()); }

// A text of the wrong shape gives None; a code piece that is no 32-bit number raises
// (its std::exception becomes OktraError "exception ...").
PyObject* parse(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"description", nullptr};
    PyObject* description = nullptr;
    if (!parseArguments(args, kwargs, "U", keywords, &description)) return nullptr;
    std::string text;
    if (!readText(description, text)) return nullptr;
    std::optional<Error> parsed = Error::parse(text);
    if (!parsed) Py_RETURN_NONE;
    return P_Oktra_Error::wrap(std::move(*parsed));
}

PyObject* setProcessName(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"name", nullptr};
    PyObject* nameObject = nullptr;
    if (!parseArguments(args, kwargs, "U", keywords, &nameObject)) return nullptr;
    std::string name;
    if (!readText(nameObject, name)) return nullptr;
    Error::setProcessName(name);
    Py_RETURN_NONE;
}

PyMethodDef methods[] = {
    method<hostname>("hostname", "hostname($self)\n--\n\nReturn the hostname."),
    method<processName>("process_name", "process_name($self)\n--\n\nReturn the process name."),
    method<domain>("domain", "domain($self)\n--\n\nReturn the domain."),
    method<component>("component", "component($self)\n--\n\nReturn the component."),
    method<code>("code", "code($self)\n--\n\nReturn the code."),
    method<message>("message", "message($self)\n--\n\nReturn the message."),
    method<explained>("explained", "explained($self)\n--\n\nReturn the explanation of the error."),
    staticMethod<parse>("parse", "parse(description)\n--\n\nReturn an Error or None."),
    staticMethod<setProcessName>("set_process_name",
                                 "set_process_name(name)\n--\n\nAssign the name of the process reported in "
                                 "Error."),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_Error::spec = {
    "pyoktra.Error",
    "Error(module, domain, code, message)\n--\n\nA class used to represent an error raised by Oktra.",
    methods,
};

PyObject* P_Oktra_Error::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"module", "domain", "code", "message", nullptr};
    PyObject* moduleObject = nullptr;
    PyObject* domainObject = nullptr;
    int codeValue = 0;
    PyObject* messageObject = nullptr;
    if (!parseArguments(args, kwargs, "UUiU", keywords, &moduleObject, &domainObject, &codeValue, &messageObject))
        return nullptr;
    std::string moduleName, domainName, messageText;
    if (!readText(moduleObject, moduleName) || !readText(domainObject, domainName) ||
        !readText(messageObject, messageText))
        return nullptr;
    return wrap(Error(moduleName, domainName, codeValue, messageText));
}

}  // namespace Oktra::Python
