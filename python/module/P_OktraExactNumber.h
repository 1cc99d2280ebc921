#pragma once
// Exact ints, floats and strs read natively, as the decoder's converters would read them, for
// the paths that skip the decoder (numeric vectors in bulk, lookups in sets and maps). Anything
// else, and anything the converters would refuse, answers false, with no Python error left:
// the caller then takes the decoder's path, which raises the decoder's own error.

#include <Python.h>

#include <cfloat>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueOrder.h"

namespace Oktra::Python {

// The value of an exact int of at most two digits (a magnitude below 2^60), read from the
// digits themselves: the interpreter's converter costs a call and its overflow checks, which is
// much of the work for the small ints data is mostly made of. False for any other int.
inline bool smallExactInt(PyObject* item, long long& out) {
#if PY_VERSION_HEX < 0x030C0000 && PYLONG_BITS_IN_DIGIT == 30
    const Py_ssize_t size = Py_SIZE(item);
    if (size < -2 || size > 2) return false;
    const digit* digits = reinterpret_cast<const PyLongObject*>(item)->ob_digit;
    long long magnitude = 0;
    if (size != 0) magnitude = static_cast<long long>(digits[0]);
    if (size == 2 || size == -2) magnitude |= static_cast<long long>(digits[1]) << PyLong_SHIFT;
    out = size < 0 ? -magnitude : magnitude;
    return true;
#else
    (void)item;
    (void)out;
    return false;
#endif
}

template <class Number>
bool exactNumber(PyObject* item, Number& out) {
    if constexpr (std::is_floating_point_v<Number>) {
        double number;
        if (PyFloat_CheckExact(item)) {
            number = PyFloat_AS_DOUBLE(item);
        } else if (PyLong_CheckExact(item)) {
            number = PyLong_AsDouble(item);
            if (number == -1.0 && PyErr_Occurred()) {
                PyErr_Clear();
                return false;
            }
        } else {
            return false;
        }
        if constexpr (std::is_same_v<Number, float>) {
            if (number < -FLT_MAX || number > FLT_MAX) return false;  // a NaN passes, as in asFloat
        }
        out = static_cast<Number>(number);
        return true;
    } else {
        if (!PyLong_CheckExact(item)) return false;
        if (long long small; smallExactInt(item, small)) {
            if (!std::in_range<Number>(small)) return false;
            out = static_cast<Number>(small);
            return true;
        }
        if constexpr (std::is_signed_v<Number>) {
            int overflow = 0;
            const long long number = PyLong_AsLongLongAndOverflow(item, &overflow);
            if (overflow != 0 || (number == -1 && PyErr_Occurred()) || !std::in_range<Number>(number)) {
                PyErr_Clear();
                return false;
            }
            out = static_cast<Number>(number);
        } else {
            const unsigned long long number = PyLong_AsUnsignedLongLong(item);
            if ((number == static_cast<unsigned long long>(-1) && PyErr_Occurred()) || !std::in_range<Number>(number)) {
                PyErr_Clear();
                return false;
            }
            out = static_cast<Number>(number);
        }
        return true;
    }
}

// A key of kind `code` (ScalarKey::admits) from an exact int, float or str. The text of a str
// key points into the str object, which the caller holds for as long as the key is used.
inline bool scalarKeyOf(PyObject* object, TypeCode code, ScalarKey& key) {
    key.code = code;
    if (code == TypeCode::String) {
        if (!PyUnicode_CheckExact(object)) return false;
        Py_ssize_t size = 0;
        const char* bytes = PyUnicode_AsUTF8AndSize(object, &size);
        if (bytes == nullptr) {
            PyErr_Clear();
            return false;
        }
        key.text = std::string_view(bytes, static_cast<size_t>(size));
        return true;
    }
    bool read = false;
    withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
        using Number = typename Kind::NumberType;
        Number number;
        if (!exactNumber(object, number)) return;
        key.hold(number);
        read = true;
    });
    return read;
}

}  // namespace Oktra::Python
