#pragma once
// Runtime values as plain Python data (None, bool, int, float, str, bytes, tuple, list, dict,
// set) holding no wrapper, the form `Value.dumps` hands out and `Value.loads` reads back. With
// `json`, only what a JSON writer takes: sets and maps become lists, blobs base64 text. Without
// it, a set or map whose elements or keys Python cannot hash (their plain data is a list, dict
// or set), or whose distinct elements or keys are equal in Python (true, 1 and 1.0 under any or
// a variant), takes the json mode's list form too, with its items still in plain form.

#include <Python.h>

#include <memory>

namespace Oktra {
class Value;
}

namespace Oktra::Python::P_OktraEncoderDeep {

// A new reference, or null with the Python error set. Runtime failures (nesting through any
// beyond what the stack allows) are thrown.
PyObject* encodeValue(const std::shared_ptr<Value>& value, bool json);

}  // namespace Oktra::Python::P_OktraEncoderDeep
