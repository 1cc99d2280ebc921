/*
 * Binds to Python a logger that keeps its messages for later reading. Messages come in through the
 * object returned by `logging()`, and `messages()` on the original object reads them back, since
 * both share one native logger.
 */
#include "P_Oktra_LoggerReport.h"

#include "Oktra_LoggerReport.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

PyObject* messages(PyObject* self) {
    // Holding the lines in a local vector keeps the list size and the loop bound equal.
    const std::vector<std::string> lines = P_Oktra_LoggerReport::get(self).messages();
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(lines.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        PyObject* line = newReadableText(lines[i]);
        // On failure the holder frees the partly filled list; list deallocation accepts the slots
        // that are still null.
        if (line == nullptr) return nullptr;
        // PyList_SET_ITEM takes over the reference to `line`, so it must not be released here.
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), line);
    }
    return list.release();
}

const auto methods = methodTable(method<loggingInterface<P_Oktra_LoggerReport>, loggingInterfaceDoc>(),
                                 method<messages, "messages($self)\n--\n\nReturn the list of messages.">());

constexpr MethodText classDoc = "LoggerReport(level=0)\n--\n\nA class used to collect messages.";

}  // namespace

const ClassSpec P_Oktra_LoggerReport::spec = {
    "pyoktra.LoggerReport",
    classDoc.text,
    methods.data(),
};

PyObject* P_Oktra_LoggerReport::construct(PyObject* args, PyObject* kwargs) {
    return constructLogger<P_Oktra_LoggerReport, LoggerReport, classDoc>(args, kwargs);
}

bool registerLoggerReport(PyObject* module) {
    return P_Oktra_LoggerReport::registerType(module);
}

}  // namespace Oktra::Python
