#include "P_Oktra_AttachmentMutating.h"

#include <memory>
#include <string>

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentMutating.h"
#include "Oktra_Path.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraAttachmentGettingMethods.h"
#include "P_OktraCheckValue.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_PathConst.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_AttachmentMutating;
using Reading = AttachmentGettingMethods::Of<Self>;
using AttachmentArgument = Instance<P_Oktra_Attachment>;
using KeyArgument = Instance<P_Oktra_ValueKey>;
using PathArgument = Instance<P_Oktra_PathConst>;
using PositionArgument = Instance<P_Oktra_ValueUUId>;

// What a path operation needs of the type at the path, and what it does with an operand that
// is already a value when the path enters an any or a variant.
enum class Operand { AtPath, Set, Map, MapKeys, XArrayElement };

// The operand of a path operation as a value: converted to the type the operation needs at the
// path (the path checked against the document type first, its errors located at the Python
// method's name), or taken as it is from a value wrapper where the path gives no type.
std::shared_ptr<Value> operandOf(const char* name, const Attachment& attachment, const Path& path, PyObject* object,
                                 Operand operand) {
    const std::shared_ptr<const Type> type = path.checkType(name, attachment.documentType());
    if (type == nullptr) {
        std::shared_ptr<Value> value = valueFromObjectChecked(object);
        if (operand == Operand::Set || operand == Operand::MapKeys) return ValueSet::cast(value);
        if (operand == Operand::Map) return ValueMap::cast(value);
        return value;
    }
    switch (operand) {
        case Operand::Set:
            return checkValue(object, TypeSet::cast(type));
        case Operand::Map:
            return checkValue(object, TypeMap::cast(type));
        case Operand::MapKeys:
            return checkValue(object, TypeMap::cast(type)->keysType());
        case Operand::XArrayElement:
            return checkValue(object, TypeXArray::cast(type)->elementType());
        case Operand::AtPath:
            break;
    }
    return checkValue(object, type);
}

const UUId& uuidOf(const PositionArgument& position) {
    return position.get().value();
}

PyObject* set(PyObject* self, AttachmentArgument attachment, KeyArgument key, PyObject* value) {
    const std::shared_ptr<Value> document = checkValue(value, attachment.get().documentType());
    Self::get(self).set(attachment.shared(), key.shared(), document);
    Py_RETURN_NONE;
}

PyObject* diff(PyObject* self, AttachmentArgument attachment, KeyArgument key, PyObject* value, bool recursive) {
    const std::shared_ptr<Value> document = checkValue(value, attachment.get().documentType());
    Self::get(self).diff(attachment.shared(), key.shared(), document, recursive);
    Py_RETURN_NONE;
}

// The path operations that take a path and an operand, each one runtime operation.
template <auto Operation, MethodText Name, Operand Kind>
PyObject* pathOperation(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                        PyObject* value) {
    const std::shared_ptr<Value> operand = operandOf(Name.text, attachment.get(), path.get(), value, Kind);
    (Self::get(self).*Operation)(attachment.shared(), key.shared(), path.shared(), operand);
    Py_RETURN_NONE;
}

PyObject* insertInXArray(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                         PositionArgument beforePosition, PositionArgument newPosition, PyObject* value) {
    const std::shared_ptr<Value> element =
        operandOf("insert_in_xarray", attachment.get(), path.get(), value, Operand::XArrayElement);
    Self::get(self).insertInXArray(attachment.shared(), key.shared(), path.shared(), uuidOf(beforePosition),
                                   uuidOf(newPosition), element);
    Py_RETURN_NONE;
}

PyObject* updateInXArray(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                         PositionArgument position, PyObject* value) {
    const std::shared_ptr<Value> element =
        operandOf("update_in_xarray", attachment.get(), path.get(), value, Operand::XArrayElement);
    Self::get(self).updateInXArray(attachment.shared(), key.shared(), path.shared(), uuidOf(position), element);
    Py_RETURN_NONE;
}

// No path check and no conversion: the store checks what it records.
PyObject* removeInXArray(PyObject* self, AttachmentArgument attachment, KeyArgument key, PathArgument path,
                         PositionArgument position) {
    Self::get(self).removeInXArray(attachment.shared(), key.shared(), path.shared(), uuidOf(position));
    Py_RETURN_NONE;
}

using Mutating = AttachmentMutating;

const auto methods = methodTable(
    method<&Reading::definitions, "definitions($self)\n--\n\nReturn the definition.">(),
    method<&Reading::keys, "keys($self, attachment)\n--\n\nReturn all keys.">(),
    method<&Reading::has, "has($self, attachment, key)\n--\n\nReturn True if a document is associated with the key.">(),
    method<&Reading::get,
           "get($self, attachment, key)\n--\n\nReturn an optional<document_type> associated with the key.">(),
    method<&Reading::enumerate,
           "enumerate($self, attachment, *, encoded=True)\n--\n\nReturn the list (key, document).">(),
    method<&Reading::attachment, "attachment($self, attachment_runtime_id)\n--\n\nReturn the attachment or raise.">(),
    method<set, "set($self, attachment, key, value)\n--\n\nAssociate the document with the key.">(),
    method<diff,
           "diff($self, attachment, key, value, *, recursive=False)\n--\n\nApplies the mutation opcodes from the "
           "calculation of the difference\nbetween the value passed in parameter and the current value in the "
           "state.\nIf recursive is True, the difference is recursively computed by structure's\nfield.">(),
    method<pathOperation<&Mutating::update, "update", Operand::AtPath>,
           "update($self, attachment, key, path, value)\n--\n\nUpdate the value located at path in the document "
           "associated with the key.">(),
    method<pathOperation<&Mutating::unionInSet, "union_in_set", Operand::Set>,
           "union_in_set($self, attachment, key, path, value)\n--\n\nForm the union between the set at path in the "
           "document associated\nwith key and the value.">(),
    method<pathOperation<&Mutating::subtractInSet, "subtract_in_set", Operand::Set>,
           "subtract_in_set($self, attachment, key, path, value)\n--\n\nForm the subtraction between the set at path "
           "in the document associated\nwith the key and the value.">(),
    method<pathOperation<&Mutating::unionInMap, "union_in_map", Operand::Map>,
           "union_in_map($self, attachment, key, path, value)\n--\n\nForm the union between the map located at path "
           "in the document\nassociated with the key and the value.">(),
    method<pathOperation<&Mutating::subtractInMap, "subtract_in_map", Operand::MapKeys>,
           "subtract_in_map($self, attachment, key, path, value)\n--\n\nForm the subtraction between the map located "
           "at path in the document\nassociated with the key and the value.">(),
    method<pathOperation<&Mutating::updateInMap, "update_in_map", Operand::Map>,
           "update_in_map($self, attachment, key, path, value)\n--\n\n">(),
    method<insertInXArray,
           "insert_in_xarray($self, attachment, key, path, before_position, new_position, value)\n--\n\nInsert a "
           "value by creating a new_position before before_position.">(),
    method<updateInXArray,
           "update_in_xarray($self, attachment, key, path, position, value)\n--\n\nUpdate the value at position.">(),
    method<removeInXArray, "remove_in_xarray($self, attachment, key, path, position)\n--\n\nRemove the position.">());

}  // namespace

const ClassSpec P_Oktra_AttachmentMutating::spec = {
    "pyoktra.AttachmentMutating",
    "An interface used to express fine-grained mutations of a value.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

bool registerAttachmentMutating(PyObject* module) {
    return P_Oktra_AttachmentMutating::registerType(module);
}

}  // namespace Oktra::Python
