#pragma once
// The ten opcode classes, pyoktra.ValueOpcodeDocumentSet to pyoktra.ValueOpcodeXArrayRemove,
// one per opcode kind: read-only wrappers sharing one runtime opcode each. The family is
// declared from the runtime's list of kinds, so a kind is one row there.

#include <memory>

#include "Oktra_ValueOpcode.h"
#include "P_Oktra_Object.h"

namespace Oktra::Python {

#define OKTRA_PYTHON_OPCODE_CLASS(number, name, className)                           \
    struct P_Oktra_##className : SharedClass<P_Oktra_##className, const className> { \
        static constexpr ValueOpcodeKind kind = ValueOpcodeKind::name;               \
        static const ClassSpec spec;                                                 \
    };
OKTRA_VALUE_OPCODE_KINDS(OKTRA_PYTHON_OPCODE_CLASS)
#undef OKTRA_PYTHON_OPCODE_CLASS

// A new object of the class of the opcode's kind, sharing the opcode; null with a Python error.
PyObject* wrapOpcode(const std::shared_ptr<const ValueOpcode>& opcode);
// The runtime opcode of an object of one of the ten classes, else null (no error set).
std::shared_ptr<const ValueOpcode> opcodeFromObject(PyObject* object);
// A new list of the opcodes' objects, in order.
PyObject* wrapOpcodes(const ValueOpcode::List& opcodes);
// The opcodes of any Python sequence of opcode objects, in order; TypeError "element at index
// %d must be an opcode, not %s" for anything else (thrown as PythonErrorSet).
ValueOpcode::List opcodesFromSequence(PyObject* sequence);

}  // namespace Oktra::Python
