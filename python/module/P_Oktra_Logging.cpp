#include "P_Oktra_Logging.h"

#include "P_OktraLoggingBridge.h"

namespace Oktra::Python {

namespace {

Logging& logging(PyObject* self) { return P_Oktra_Logging::get(self); }

bool readMessage(PyObject* args, PyObject* kwargs, std::string& message) {
    static const char* const keywords[] = {"message", nullptr};
    PyObject* text = nullptr;
    return parseArguments(args, kwargs, "U", keywords, &text) && readText(text, message);
}

PyObject* log(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"level", "message", nullptr};
    unsigned char level = 0;
    PyObject* text = nullptr;
    std::string message;
    if (!parseArguments(args, kwargs, "bU", keywords, &level, &text) || !readText(text, message)) return nullptr;
    logging(self).log(level, message);
    Py_RETURN_NONE;
}

template <uint8_t Level>
PyObject* logAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    std::string message;
    if (!readMessage(args, kwargs, message)) return nullptr;
    logging(self).log(Level, message);
    Py_RETURN_NONE;
}

// Only the presence of `log` is checked: whether it can be called shows when a message comes.
PyObject* create(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"object", nullptr};
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "O", keywords, &object)) return nullptr;
    if (!PyObject_HasAttrString(object, "log")) {
        PyErr_Format(PyExc_TypeError, "the method log is not implemented by %s.", Py_TYPE(object)->tp_name);
        return nullptr;
    }
    return P_Oktra_Logging::wrap(P_OktraLoggingBridge::make(object));
}

PyMethodDef methods[] = {
    method<log>("log", "log($self, level, message)\n--\n\nLog the message for level."),
    method<logAt<Logging::LevelDebug>>("debug", "debug($self, message)\n--\n\nLog the message for level Debug."),
    method<logAt<Logging::LevelInfo>>("info", "info($self, message)\n--\n\nLog the message for level Info."),
    method<logAt<Logging::LevelWarning>>("warning",
                                         "warning($self, message)\n--\n\nLog the message for level Warning."),
    method<logAt<Logging::LevelError>>("error", "error($self, message)\n--\n\nLog the message for level Error."),
    method<logAt<Logging::LevelCritical>>("critical",
                                          "critical($self, message)\n--\n\nLog the message for level Critical."),
    staticMethod<create>("create",
                         "create(object)\n--\n\nReturn a new Logging if the Python object responds to the "
                         "interface\nor raise."),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_Logging::spec = {
    "pyoktra.Logging",
    "An interface to emit a message.\n\nNote: Not directly instantiable.",
    methods,
};

void P_Oktra_Logging::attachConstants(PyTypeObject* type) {
    setClassConstant(type, "LEVEL_ALL", PyLong_FromLong(Logging::LevelAll));
    setClassConstant(type, "LEVEL_DEBUG", PyLong_FromLong(Logging::LevelDebug));
    setClassConstant(type, "LEVEL_INFO", PyLong_FromLong(Logging::LevelInfo));
    setClassConstant(type, "LEVEL_WARNING", PyLong_FromLong(Logging::LevelWarning));
    setClassConstant(type, "LEVEL_ERROR", PyLong_FromLong(Logging::LevelError));
    setClassConstant(type, "LEVEL_CRITICAL", PyLong_FromLong(Logging::LevelCritical));
}

}  // namespace Oktra::Python
