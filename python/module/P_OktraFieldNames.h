#pragma once
// The field names of structure types (and the cases of enumeration types) as interned Python
// str, made once per type and shared by every conversion between values and Python objects:
// Value.dumps puts them in its dicts, and the decoder finds a field by the identity of a dict's
// key before it compares any text.
//
// The cache belongs to the interpreter that made it: every call holds the interpreter lock, an
// entry lives only as long as its type (entries of types that are gone are swept as the cache
// grows), and the entries of an earlier interpreter of the process (the module initialised
// again) are dropped without touching their objects.

#include <Python.h>

#include <cstring>
#include <memory>

namespace Oktra {
class TypeEnumeration;
class TypeStructure;
}  // namespace Oktra

namespace Oktra::Python::P_OktraFieldNames {

// A borrowed tuple of the names in field order, valid while the type lives; null, with no
// Python error set, when a name has no str (its bytes are not UTF-8) or memory ran out: the
// caller then takes the names one by one as before.
PyObject* of(const std::shared_ptr<const TypeStructure>& type);
// The same for the cases of an enumeration type, as its values show them (".Case"), in case
// order: Value.dumps gives an enumeration value as its case's str.
PyObject* casesOf(const std::shared_ptr<const TypeEnumeration>& type);

// Whether the exact str `text` has the text of `name`, one of these interned strs (exact and
// ready). Equal texts of canonical strs have one kind, so their code units compare as bytes.
inline bool sameText(PyObject* text, PyObject* name) {
    if (text == name) return true;
    if (PyUnicode_READY(text) < 0) {
        PyErr_Clear();  // the slow path meets the same failure and reports it
        return false;
    }
    const Py_ssize_t length = PyUnicode_GET_LENGTH(text);
    return length == PyUnicode_GET_LENGTH(name) && PyUnicode_KIND(text) == PyUnicode_KIND(name) &&
           std::memcmp(PyUnicode_DATA(text), PyUnicode_DATA(name),
                       static_cast<size_t>(length) * PyUnicode_KIND(text)) == 0;
}

// Called by the module's initialisation: the entries made so far belong to an earlier
// interpreter.
void startInterpreter();

}  // namespace Oktra::Python::P_OktraFieldNames
