#pragma once
// pyoktra.ValueVector: a vector value (code 21), a growable typed list with the sequence
// protocol; pyoktra.ValueVectorIter walks a live vector and stops with RuntimeError once its
// size changes.

#include <cstdint>

#include "Oktra_ValueSlot.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_ContainerValues.h"

namespace Oktra {
class ValueVector;
class ValueVectorStoreSized;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_TypeVector;

struct P_Oktra_ValueVector : SharedValueClass<P_Oktra_ValueVector, ValueVector> {
    static constexpr TypeCode code = TypeCode::Vector;
    using TypeClass = P_Oktra_TypeVector;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

// The iterator's place, and where it reads the numbers a vector keeps without objects, taken
// once: a vector keeps one store for life, and the store its byte array or slot list.
struct VectorCursor {
    uint64_t next = 0;
    const ValueVectorStoreSized* native = nullptr;              // a packed store of native numbers
    const ValueSlots* slots = nullptr;                          // the generic store's elements
    P_OktraEncoder::ScalarBitsEncoder encode = nullptr;         // null for an element kind not scalar
    P_OktraEncoder::NumberArrayEncoder encodeNative = nullptr;  // with `native`
    // Elements that are doubles, the usual vector of numbers: the step makes each float itself,
    // as encodeDouble does, with no call through the encoders.
    bool doubles = false;
};

struct P_Oktra_ValueVectorIter : IteratorClass<P_Oktra_ValueVectorIter, ValueVector, VectorCursor> {
    static const ClassSpec spec;
    // A new iterator over `vector` from its first element; null with a Python error set.
    static PyObject* over(std::shared_ptr<ValueVector> vector) noexcept;
};

}  // namespace Oktra::Python
