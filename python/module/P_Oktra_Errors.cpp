#include "P_Oktra_Errors.h"

#include <exception>
#include <new>
#include <string_view>

#include "Oktra_Error.h"

namespace Oktra::Python {

namespace {

// Written once by the module's initialization, read by every error translation afterwards.
PyObject* g_oktraError = nullptr;

// Error texts are raised with every byte they hold; bytes that are not UTF-8 show as \xNN
// escapes rather than making the raise itself fail. Only the Python allocator is used here:
// this runs inside a catch block of a noexcept function.
void raise(PyObject* exceptionClass, const char* prefix, std::string_view text) {
    PyObject* value = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "backslashreplace");
    if (value != nullptr && *prefix != '\0') Py_SETREF(value, PyUnicode_FromFormat("%s%U", prefix, value));
    if (value == nullptr) return;  // MemoryError is set
    PyErr_SetObject(exceptionClass, value);
    Py_DECREF(value);
}

PyObject* oktraErrorOrFallback() { return g_oktraError != nullptr ? g_oktraError : PyExc_RuntimeError; }

}  // namespace

PyObject* oktraErrorClass() { return g_oktraError; }

bool createOktraError(PyObject* module) {
    PyObject* error = PyErr_NewException("pyoktra.OktraError", PyExc_Exception, nullptr);
    if (error == nullptr) return false;
    if (PyModule_AddObjectRef(module, "OktraError", error) < 0) {
        Py_DECREF(error);
        return false;
    }
    g_oktraError = error;  // keeps the reference of PyErr_NewException for the life of the process
    return true;
}

void raiseCurrentException() noexcept {
    try {
        throw;
    } catch (const Error& error) {
        PyObject* exceptionClass = error.code() == -2   ? PyExc_IndexError
                                   : error.code() == -1 ? PyExc_KeyError
                                                        : oktraErrorOrFallback();
        raise(exceptionClass, "", error.text());
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& exception) {
        raise(oktraErrorOrFallback(), "exception ", exception.what());
    } catch (...) {
        // Nothing in the runtime throws anything else; still, nothing may cross into CPython.
        raise(oktraErrorOrFallback(), "exception ", "unknown");
    }
}

}  // namespace Oktra::Python
