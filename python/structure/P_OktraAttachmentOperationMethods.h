// Generated from codegen/operations.py by codegen/gen_python_methods.py (scripts/generate); do not edit.
#pragma once
// The Python method rows of the operations each class offers, described in
// codegen/operations.py; a class's file puts them in its method table.

#include <array>

#include "P_Oktra_Object.h"

namespace Oktra::Python::AttachmentOperationMethods {

// The operations of pyoktra.AttachmentGetting.
std::array<PyMethodDef, 4> attachmentGetting();
// The operations of pyoktra.AttachmentMutating.
std::array<PyMethodDef, 15> attachmentMutating();

}  // namespace Oktra::Python::AttachmentOperationMethods
