#pragma once
// The plain conversions every class uses; methods get their arguments parsed by their rows
// (P_Oktra_Method.h).
//
// Text is bytes: a str is read with `readText`, which keeps its full UTF-8 length and refuses
// a lone surrogate with UnicodeEncodeError. A text argument of a method refuses an embedded NUL
// as the "s" format does (P_Oktra_Method.h); a str read as data keeps it.

#include <Python.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Oktra::Python {

// The UTF-8 bytes of a str; false with the Python error set.
bool readText(PyObject* text, std::string& out);

// A new str from UTF-8 bytes; null with UnicodeDecodeError when they are not UTF-8.
PyObject* newText(std::string_view text);
// newText of a text known to be ASCII: one copy, no decoding.
PyObject* newAsciiText(std::string_view text);

// A new str for text meant to be read (log lines, messages): bytes that are not UTF-8 show as
// \xNN escapes instead of failing. Null only when memory runs out.
PyObject* newReadableText(std::string_view text);

PyObject* newBytes(const void* data, size_t size);

// A contiguous byte buffer taken with "y*": bytes, bytearray, memoryview, and any object with
// the buffer protocol. The view is released on every path, exceptions included.
class BufferArgument {
public:
    BufferArgument() = default;
    BufferArgument(const BufferArgument&) = delete;
    BufferArgument& operator=(const BufferArgument&) = delete;
    ~BufferArgument() {
        if (view.obj != nullptr) PyBuffer_Release(&view);
    }

    const uint8_t* data() const noexcept { return static_cast<const uint8_t*>(view.buf); }
    uint64_t size() const noexcept { return static_cast<uint64_t>(view.len); }

    Py_buffer view{};  // passed to the parser as &view
};

// Owns one strong reference; released on every path, exceptions included.
class OwnedObject {
public:
    explicit OwnedObject(PyObject* object = nullptr) noexcept : object_(object) {}
    OwnedObject(OwnedObject&& other) noexcept : object_(other.release()) {}
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    OwnedObject& operator=(OwnedObject&&) = delete;
    ~OwnedObject() { Py_XDECREF(object_); }

    PyObject* get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    // Hands the reference over to the caller.
    PyObject* release() noexcept { return std::exchange(object_, nullptr); }

private:
    PyObject* object_;
};

// Bounds recursion over Python input: a container that holds itself raises RecursionError
// instead of exhausting the stack. Test `entered()` before walking further.
class RecursionGuard {
public:
    explicit RecursionGuard(const char* where) noexcept : entered_(Py_EnterRecursiveCall(where) == 0) {}
    RecursionGuard(const RecursionGuard&) = delete;
    RecursionGuard& operator=(const RecursionGuard&) = delete;
    ~RecursionGuard() {
        if (entered_) Py_LeaveRecursiveCall();
    }

    bool entered() const noexcept { return entered_; }

private:
    bool entered_;
};

}  // namespace Oktra::Python
