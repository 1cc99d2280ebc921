#include "P_Oktra_Arguments.h"

#include <cstdint>
#include <cstring>

namespace Oktra::Python {

bool readText(PyObject* text, std::string& out) {
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
    if (bytes == nullptr) return false;
    out.assign(bytes, static_cast<size_t>(size));
    return true;
}

namespace {

// Whether every byte is below 0x80, eight at a time.
bool isAscii(std::string_view text) {
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080u) == 0;
}

}  // namespace

PyObject* newText(std::string_view text) {
    // ASCII, the usual text, is copied into its str as it is: the interpreter's decoder reads it
    // the same way behind a few more calls. The empty and one-character strs are its shared ones.
    const size_t size = text.size();
    if (size >= 8 && size <= 16) {
        // A short text (a key, a name) is read and written as two words, which may overlap.
        uint64_t head = 0;
        uint64_t tail = 0;
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + size - 8, 8);
        if (((head | tail) & 0x8080808080808080u) == 0) {
            PyObject* object = PyUnicode_New(static_cast<Py_ssize_t>(size), 127);
            if (object != nullptr) {
                char* data = static_cast<char*>(PyUnicode_DATA(object));
                std::memcpy(data, &head, 8);
                std::memcpy(data + size - 8, &tail, 8);
            }
            return object;
        }
    } else if (size > 1 && isAscii(text)) {
        return newAsciiText(text);
    }
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(size), nullptr);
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
