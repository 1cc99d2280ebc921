#pragma once
// A new Python list of one new object per element, made by `wrap` (null with the Python error
// set); null when any element fails, the partial list released.

#include <Python.h>

#include <cstddef>

#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

template <class Container, class Wrap>
PyObject* wrapList(const Container& elements, Wrap wrap) {
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(elements.size())));
    if (!list) return nullptr;
    Py_ssize_t index = 0;
    for (const auto& element : elements) {
        PyObject* item = wrap(element);
        if (item == nullptr) return nullptr;
        PyList_SET_ITEM(list.get(), index++, item);
    }
    return list.release();
}

}  // namespace Oktra::Python
