#pragma once
// pyoktra.ValueVector: a vector value (code 21), a growable typed list with the sequence
// protocol; pyoktra.ValueVectorIter walks a live vector and stops with RuntimeError once its
// size changes.

#include <cstdint>

#include "P_OktraWrapping.h"
#include "P_Oktra_ContainerValues.h"

namespace Oktra {
class ValueVector;
}

namespace Oktra::Python {

struct P_Oktra_TypeVector;

struct P_Oktra_ValueVector : SharedValueClass<P_Oktra_ValueVector, ValueVector> {
    static constexpr TypeCode code = TypeCode::Vector;
    using TypeClass = P_Oktra_TypeVector;
    static const ClassSpec spec;
    static PyObject* construct(PyObject* args, PyObject* kwargs);
};

struct P_Oktra_ValueVectorIter : IteratorClass<P_Oktra_ValueVectorIter, ValueVector, uint64_t> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
