#pragma once
// pyoktra.ValueTuple: a tuple value (code 19), one element per member type of its tuple type;
// pyoktra.ValueTupleIter walks its elements, always encoded.

#include <cstdint>
#include <memory>

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueTuple;
}

namespace Oktra::Python {

struct P_Oktra_ValueTuple : SharedValueClass<P_Oktra_ValueTuple, ValueTuple> {
    static constexpr TypeCode code = TypeCode::Tuple;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

// The tuple and the place of the next element; a tuple never changes its size, so the cursor
// needs no check against it beyond the end.
struct TupleCursor {
    std::shared_ptr<ValueTuple> tuple;
    uint64_t next = 0;
};

struct P_Oktra_ValueTupleIter : SharedClass<P_Oktra_ValueTupleIter, TupleCursor> {
    static const ClassSpec spec;
    static PyObject* wrapTuple(std::shared_ptr<ValueTuple> tuple);
};

}  // namespace Oktra::Python
