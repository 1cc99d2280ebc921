#pragma once
// The eleven classes of the boolean and numeric values (codes 1 to 11): ValueBool and
// ValueUInt8 to ValueDouble. One template over the runtime class; the rows (keyword, texts,
// parser, encoder, constants) are in the .cpp.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueBool;
class ValueUInt8;
class ValueUInt16;
class ValueUInt32;
class ValueUInt64;
class ValueInt8;
class ValueInt16;
class ValueInt32;
class ValueInt64;
class ValueFloat;
class ValueDouble;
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

using P_Oktra_ValueBool = P_Oktra_ValueNumber<ValueBool>;
using P_Oktra_ValueUInt8 = P_Oktra_ValueNumber<ValueUInt8>;
using P_Oktra_ValueUInt16 = P_Oktra_ValueNumber<ValueUInt16>;
using P_Oktra_ValueUInt32 = P_Oktra_ValueNumber<ValueUInt32>;
using P_Oktra_ValueUInt64 = P_Oktra_ValueNumber<ValueUInt64>;
using P_Oktra_ValueInt8 = P_Oktra_ValueNumber<ValueInt8>;
using P_Oktra_ValueInt16 = P_Oktra_ValueNumber<ValueInt16>;
using P_Oktra_ValueInt32 = P_Oktra_ValueNumber<ValueInt32>;
using P_Oktra_ValueInt64 = P_Oktra_ValueNumber<ValueInt64>;
using P_Oktra_ValueFloat = P_Oktra_ValueNumber<ValueFloat>;
using P_Oktra_ValueDouble = P_Oktra_ValueNumber<ValueDouble>;

extern template struct P_Oktra_ValueNumber<ValueBool>;
extern template struct P_Oktra_ValueNumber<ValueUInt8>;
extern template struct P_Oktra_ValueNumber<ValueUInt16>;
extern template struct P_Oktra_ValueNumber<ValueUInt32>;
extern template struct P_Oktra_ValueNumber<ValueUInt64>;
extern template struct P_Oktra_ValueNumber<ValueInt8>;
extern template struct P_Oktra_ValueNumber<ValueInt16>;
extern template struct P_Oktra_ValueNumber<ValueInt32>;
extern template struct P_Oktra_ValueNumber<ValueInt64>;
extern template struct P_Oktra_ValueNumber<ValueFloat>;
extern template struct P_Oktra_ValueNumber<ValueDouble>;

}  // namespace Oktra::Python
