#include "P_Oktra_LoggerReport.h"

#include "Oktra_LoggerReport.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

PyObject* messages(PyObject* self) {
    const std::vector<std::string> lines = P_Oktra_LoggerReport::get(self).messages();
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(lines.size()));
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        PyObject* line = newReadableText(lines[i]);
        if (line == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), line);
    }
    return list;
}

PyMethodDef methods[] = {
    method<loggingInterface<P_Oktra_LoggerReport>>("logging", loggingInterfaceDoc),
    method<messages>("messages", "messages($self)\n--\n\nReturn the list of messages."),
    methodsEnd,
};

}  // namespace

const ClassSpec P_Oktra_LoggerReport::spec = {
    "pyoktra.LoggerReport",
    "LoggerReport(level=0)\n--\n\nA class used to collect messages.",
    methods,
};

PyObject* P_Oktra_LoggerReport::construct(PyObject* args, PyObject* kwargs) {
    return constructLogger<P_Oktra_LoggerReport, LoggerReport>(args, kwargs);
}

}  // namespace Oktra::Python
