#include "P_Oktra_Logging.h"

#include "P_OktraLoggingBridge.h"

namespace Oktra::Python {

namespace {

Logging& logging(PyObject* self) {
    return P_Oktra_Logging::get(self);
}

PyObject* log(PyObject* self, unsigned char level, std::string message) {
    logging(self).log(level, message);
    Py_RETURN_NONE;
}

template <uint8_t Level>
PyObject* logAt(PyObject* self, std::string message) {
    logging(self).log(Level, message);
    Py_RETURN_NONE;
}

// Only the presence of `log` is checked: whether it can be called shows when a message comes.
PyObject* create(PyObject* object) {
    if (!PyObject_HasAttrString(object, "log")) {
        PyErr_Format(PyExc_TypeError, "the method log is not implemented by %s.", Py_TYPE(object)->tp_name);
        return nullptr;
    }
    return P_Oktra_Logging::wrap(P_OktraLoggingBridge::make(object));
}

const auto methods = methodTable(
    method<log, "log($self, level, message)\n--\n\nLog the message for level.">(),
    method<logAt<Logging::LevelDebug>, "debug($self, message)\n--\n\nLog the message for level Debug.">(),
    method<logAt<Logging::LevelInfo>, "info($self, message)\n--\n\nLog the message for level Info.">(),
    method<logAt<Logging::LevelWarning>, "warning($self, message)\n--\n\nLog the message for level Warning.">(),
    method<logAt<Logging::LevelError>, "error($self, message)\n--\n\nLog the message for level Error.">(),
    method<logAt<Logging::LevelCritical>, "critical($self, message)\n--\n\nLog the message for level Critical.">(),
    staticMethod<create,
                 "create(object)\n--\n\nReturn a new Logging if the Python object responds to the "
                 "interface\nor raise.">());

}  // namespace

const ClassSpec P_Oktra_Logging::spec = {
    "pyoktra.Logging",
    "An interface to emit a message.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool P_Oktra_Logging::attachConstants(PyTypeObject* type) {
    const std::pair<const char*, long> levels[] = {
        {"LEVEL_ALL", Logging::LevelAll},     {"LEVEL_DEBUG", Logging::LevelDebug},
        {"LEVEL_INFO", Logging::LevelInfo},   {"LEVEL_WARNING", Logging::LevelWarning},
        {"LEVEL_ERROR", Logging::LevelError}, {"LEVEL_CRITICAL", Logging::LevelCritical},
    };
    for (const auto& [name, level] : levels)
        if (!setClassConstant(type, name, PyLong_FromLong(level))) return false;
    return true;
}

// Only a bridge holds a Python object, and only while this wrapper is its one owner does the
// reference belong to a cycle the collector may break.
int P_Oktra_Logging::traversePython(PyObject* self, visitproc visit, void* arg) {
    if (auto* bridge = dynamic_cast<P_OktraLoggingBridge*>(soleOwned(self))) return bridge->traverse(visit, arg);
    return 0;
}

// The bridge lets go of its object and logs nowhere from then on; the wrapper stays usable.
void P_Oktra_Logging::clearPython(PyObject* self) {
    if (auto* bridge = dynamic_cast<P_OktraLoggingBridge*>(soleOwned(self))) bridge->clear();
}

bool registerLogging(PyObject* module) {
    return P_Oktra_Logging::registerType(module);
}

}  // namespace Oktra::Python
