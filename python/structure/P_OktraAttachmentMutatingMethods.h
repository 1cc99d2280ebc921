#pragma once
// The bodies of the mutating methods of pyoktra.AttachmentMutating, one a runtime operation:
// the document or operand converted from Python first, its errors located at the method's name.
//
//     method<&AttachmentMutatingMethods::pathOperation<Self, &AttachmentMutating::unionInSet,
//                                                      "union_in_set", PathOperand::Set>, "...">()

#include <memory>

#include "Oktra_AttachmentMutation.h"
#include "Oktra_PathOperand.h"
#include "P_Oktra_Attachment.h"
#include "P_Oktra_Object.h"
#include "P_Oktra_PathConst.h"
#include "P_Oktra_ValueKey.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra {
class Path;
class UUId;
class Value;
}  // namespace Oktra

namespace Oktra::Python::AttachmentMutatingMethods {

using AttachmentArgument = Instance<P_Oktra_Attachment>;
using KeyArgument = Instance<P_Oktra_ValueKey>;
using PathArgument = Instance<P_Oktra_PathConst>;
using PositionArgument = Instance<P_Oktra_ValueUUId>;

// The document of an attachment, converted to its document type.
std::shared_ptr<Value> documentOf(const Attachment& attachment, PyObject* value);

// The operand of a path operation as a value: converted to the type the operation needs at the
// path (the path checked against the document type first, its errors located at `name`), or
// taken as it is from a value wrapper where the path gives no type (an any or a variant).
std::shared_ptr<Value> operandOf(const char* name, const Attachment& attachment, const Path& path, PyObject* object,
                                 PathOperand operand);

const UUId& uuidOf(const PositionArgument& position);

template <class Self>
PyObject* set(PyObject* self, AttachmentArgument attachment, KeyArgument key, PyObject* value) {
    const std::shared_ptr<Value> document = documentOf(attachment.get(), value);
    Self::get(self).set(attachment.shared(), key.shared(), document);
    Py_RETURN_NONE;
}

template <class Self>
PyObject* diff(PyObject* self, AttachmentArgument attachment, KeyArgument key, PyObject* value, bool recursive) {
    const std::shared_ptr<Value> document = documentOf(attachment.get(), value);
    Self::get(self).diff(attachment.shared(), key.shared(), document, recursive);
    Py_RETURN_NONE;
}

// The path operations that take a path and an operand, each one runtime operation.
template <class Self, auto Operation, MethodText Name, PathOperand Kind>
PyObject* pathOperation(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                        PyObject* value) {
    const std::shared_ptr<Value> operand = operandOf(Name.text, attachment.get(), path.get(), value, Kind);
    (Self::get(self).*Operation)(attachment.shared(), key.shared(), path.shared(), operand);
    Py_RETURN_NONE;
}

template <class Self>
PyObject* insertInXArray(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                         PositionArgument beforePosition, PositionArgument newPosition, PyObject* value) {
    const std::shared_ptr<Value> element = operandOf("insert_in_xarray", attachment.get(), path.get(), value,
                                                     pathOperandOf(AttachmentMutation::insertInXArray));
    Self::get(self).insertInXArray(attachment.shared(), key.shared(), path.shared(), uuidOf(beforePosition),
                                   uuidOf(newPosition), element);
    Py_RETURN_NONE;
}

template <class Self>
PyObject* updateInXArray(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                         PositionArgument position, PyObject* value) {
    const std::shared_ptr<Value> element = operandOf("update_in_xarray", attachment.get(), path.get(), value,
                                                     pathOperandOf(AttachmentMutation::updateInXArray));
    Self::get(self).updateInXArray(attachment.shared(), key.shared(), path.shared(), uuidOf(position), element);
    Py_RETURN_NONE;
}

// No path check and no conversion: the store checks what it records.
template <class Self>
PyObject* removeInXArray(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                         PositionArgument position) {
    Self::get(self).removeInXArray(attachment.shared(), key.shared(), path.shared(), uuidOf(position));
    Py_RETURN_NONE;
}

}  // namespace Oktra::Python::AttachmentMutatingMethods
