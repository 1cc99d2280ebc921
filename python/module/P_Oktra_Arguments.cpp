#include "P_Oktra_Arguments.h"

#include <cstring>

namespace Oktra::Python {

bool readText(PyObject* text, std::string& out) {
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
    if (bytes == nullptr) return false;
    out.assign(bytes, static_cast<size_t>(size));
    return true;
}

PyObject* newText(std::string_view text) {
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr);
}

PyObject* newAsciiText(std::string_view text) {
    PyObject* object = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
    if (object != nullptr) std::memcpy(PyUnicode_DATA(object), text.data(), text.size());
    return object;
}

PyObject* newReadableText(std::string_view text) {
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "backslashreplace");
}

PyObject* newBytes(const void* data, size_t size) {
    return PyBytes_FromStringAndSize(static_cast<const char*>(data), static_cast<Py_ssize_t>(size));
}

}  // namespace Oktra::Python
