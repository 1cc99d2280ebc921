/*
 * Lets Python build, parse and read a runtime error as an ordinary value. An object comes either
 * from the constructor, which takes the four parts, or from `parse`, which takes a composed text;
 * both end in `wrap`. The readers then fetch one part at a time from the held error and convert it
 * to a str or an int.
 */
#include "P_Oktra_Error.h"

#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

// Returns a reference into the wrapper, valid only while `self` is alive; the readers below
// convert from it at once.
const Error& error(PyObject* self) {
    return P_Oktra_Error::get(self);
}

// Like the other text readers, this decodes strictly: a part that is not UTF-8 raises
// UnicodeDecodeError instead of showing escapes.
PyObject* hostname(PyObject* self) {
    return newText(error(self).hostName());
}
PyObject* processName(PyObject* self) {
    return newText(error(self).processName());
}
PyObject* domain(PyObject* self) {
    return newText(error(self).domain());
}
PyObject* component(PyObject* self) {
    return newText(error(self).component());
}
PyObject* code(PyObject* self) {
    return PyLong_FromLongLong(error(self).code());
}
PyObject* message(PyObject* self) {
    return newText(error(self).message());
}
PyObject* explained(PyObject* self) {
    return newText(error(self).explained());
}

// A text of the wrong shape gives None; a code piece that is no 32-bit number raises
// (its std::exception becomes OktraError "exception ...").
PyObject* parse(std::string text) {
    std::optional<Error> parsed = Error::parse(text);
    if (!parsed) Py_RETURN_NONE;
    return P_Oktra_Error::wrap(std::move(*parsed));
}

// Static, since it changes the name kept by the runtime's Error class and not one object.
PyObject* setProcessName(std::string name) {
    Error::setProcessName(name);
    Py_RETURN_NONE;
}

const auto methods =
    methodTable(method<hostname, "hostname($self)\n--\n\nReturn the hostname.">(),
                method<processName, "process_name($self)\n--\n\nReturn the process name.">(),
                method<domain, "domain($self)\n--\n\nReturn the domain.">(),
                method<component, "component($self)\n--\n\nReturn the component.">(),
                method<code, "code($self)\n--\n\nReturn the code.">(),
                method<message, "message($self)\n--\n\nReturn the message.">(),
                method<explained, "explained($self)\n--\n\nReturn the explanation of the error.">(),
                staticMethod<parse, "parse(description)\n--\n\nReturn an Error or None.">(),
                staticMethod<setProcessName,
                             "set_process_name(name)\n--\n\nAssign the name of the process reported in "
                             "Error.">());

// A constant because it is also a template argument of the constructor's parser, so the signature
// shown to Python and the one given to the parser are the same text.
constexpr MethodText classDoc =
    "Error(module, domain, code, message)\n--\n\nA class used to represent an error raised by Oktra.";

}  // namespace

const ClassSpec P_Oktra_Error::spec = {
    "pyoktra.Error",
    classDoc.text,
    methods.data(),
};

PyObject* P_Oktra_Error::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, std::string, std::string, int, std::string>(
        args, kwargs, [](std::string moduleName, std::string domainName, int codeValue, std::string messageText) {
            return wrap(Error(moduleName, domainName, codeValue, messageText));
        });
}

bool registerError(PyObject* module) {
    return P_Oktra_Error::registerType(module);
}

}  // namespace Oktra::Python
