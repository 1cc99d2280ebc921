#pragma once
// What the Python classes of the KTL definitions model share: the dispatch of a KTL type or
// literal to the class of its own kind, lists of element wrappers, and the methods and the
// text form of the named definitions (concepts, clubs, enumerations, structures).
//
// Elements are immutable and shared: a wrapper holds the runtime element itself, never a copy,
// and every accessor makes new wrappers of the same elements.

#include <Python.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "P_OktraEncoder.h"
#include "P_Oktra_Object.h"

namespace Oktra {
class KTLLiteral;
class KTLType;
}  // namespace Oktra

namespace Oktra::Python {

// The wrapper of the type's own class (key, vec, ... reference, tested in that order); None for
// an empty pointer or a kind that has no class.
PyObject* wrapKTLType(const std::shared_ptr<const KTLType>& type);
// The wrapper of a list or a value literal; None for an empty pointer.
PyObject* wrapKTLLiteral(const std::shared_ptr<const KTLLiteral>& literal);

// A new list of `wrap(element)` in order; null with the Python error set.
template <class Element, class Wrap>
PyObject* wrapKTLList(const std::vector<Element>& elements, Wrap wrap) {
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(elements.size()));
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < elements.size(); ++i) {
        PyObject* item = wrap(elements[i]);
        if (item == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
    }
    return list;
}

// The same with the wrappers of class `Class`.
template <class Class, class Element>
PyObject* wrapKTLElements(const std::vector<Element>& elements) {
    return wrapKTLList(elements, [](const Element& element) { return Class::wrap(element); });
}

// The wrapper of `element`, or None when it is empty.
template <class Class, class Element>
PyObject* wrapKTLOptional(const Element& element) {
    if (element == nullptr) Py_RETURN_NONE;
    return Class::wrap(element);
}

// The repr() of every element class that has one: the element's own text form.
template <class Self>
PyObject* ktlRepresentation(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).representation());
}

// Methods read by name from the runtime records of the named definitions, which all carry
// typeName, documentation, typeReference and runtimeId.
template <class Self>
struct KTLNamedMethodsOf {
    static PyObject* typeName(PyObject* self) { return P_OktraEncoder::encodeTypeName(Self::get(self).typeName); }
    static PyObject* documentation(PyObject* self) {
        return P_OktraEncoder::encodeString(Self::get(self).documentation);
    }
    static PyObject* runtimeId(PyObject* self) { return P_OktraEncoder::encodeUUId(Self::get(self).runtimeId); }
    static PyObject* typeReference(PyObject* self) { return wrapKTLType(Self::get(self).typeReference); }

    static std::array<PyType_Slot, 1> slots() { return {slot<Py_tp_repr, ktlRepresentation<Self>>()}; }
};

}  // namespace Oktra::Python
