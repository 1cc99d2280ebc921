#pragma once
// The eleven classes of the boolean and numeric values (codes 1 to 11): ValueBool and
// ValueUInt8 to ValueDouble. One template over the runtime class; the rows (keyword, texts,
// parser, encoder, constants) are in the .cpp.

#include "P_OktraWrapping.h"

// The family's runtime classes, in the order of their type codes.
// clang-format off
#define OKTRA_PYTHON_VALUE_NUMBERS(X) \
    X(ValueBool) X(ValueUInt8) X(ValueUInt16) X(ValueUInt32) X(ValueUInt64) X(ValueInt8) X(ValueInt16) \
    X(ValueInt32) X(ValueInt64) X(ValueFloat) X(ValueDouble)
// clang-format on

namespace Oktra {
#define OKTRA_PYTHON_VALUE_NUMBER_CLASS(Class) class Class;
OKTRA_PYTHON_VALUE_NUMBERS(OKTRA_PYTHON_VALUE_NUMBER_CLASS)
#undef OKTRA_PYTHON_VALUE_NUMBER_CLASS
}  // namespace Oktra

namespace Oktra::Python {

template <class Runtime>
struct P_Oktra_ValueNumber : SharedClass<P_Oktra_ValueNumber<Runtime>, Runtime> {
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // ZERO and ONE; TRUE and FALSE for ValueBool.
    static bool attachConstants(PyTypeObject* type);
    // Enters the class as the class of its row's type code.
    static bool enlist();
};

#define OKTRA_PYTHON_VALUE_NUMBER_DECLARE(Class)        \
    using P_Oktra_##Class = P_Oktra_ValueNumber<Class>; \
    extern template struct P_Oktra_ValueNumber<Class>;
OKTRA_PYTHON_VALUE_NUMBERS(OKTRA_PYTHON_VALUE_NUMBER_DECLARE)
#undef OKTRA_PYTHON_VALUE_NUMBER_DECLARE

}  // namespace Oktra::Python
