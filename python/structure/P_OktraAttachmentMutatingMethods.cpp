/*
 * Turns Python arguments into the runtime values that the mutating templates in the header pass to
 * the store. Documents are converted to the attachment's document type, path operands to a type
 * derived from the path and the kind of operation.
 */
#include "P_OktraAttachmentMutatingMethods.h"

#include "Oktra_Attachment.h"
#include "Oktra_Path.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraCheckValue.h"
#include "P_OktraWrapping.h"

namespace Oktra::Python::AttachmentMutatingMethods {

std::shared_ptr<Value> documentOf(const Attachment& attachment, PyObject* value) {
    return checkValue(value, attachment.documentType());
}

std::shared_ptr<Value> operandOf(const char* name, const Attachment& attachment, const Path& path, PyObject* object,
                                 PathOperand operand) {
    const std::shared_ptr<const Type> type = path.checkType(name, attachment.documentType());
    if (type == nullptr) {
        std::shared_ptr<Value> value = valueFromObjectChecked(object);
        // MapKeys narrows to a ValueSet, as Set does: the operand is the keys alone, not a map.
        if (operand == PathOperand::Set || operand == PathOperand::MapKeys) return ValueSet::cast(value);
        if (operand == PathOperand::Map) return ValueMap::cast(value);
        return value;
    }
    switch (operand) {
        case PathOperand::Set:
            return checkValue(object, TypeSet::cast(type));
        case PathOperand::Map:
            return checkValue(object, TypeMap::cast(type));
        // For a map from string to int64 the operand is converted to the map's keysType, so the
        // caller passes strings without the int64 values.
        case PathOperand::MapKeys:
            return checkValue(object, TypeMap::cast(type)->keysType());
        case PathOperand::XArrayElement:
            return checkValue(object, TypeXArray::cast(type)->elementType());
        case PathOperand::AtPath:
            break;
    }
    return checkValue(object, type);
}

const UUId& uuidOf(const PositionArgument& position) {
    return position.get().value();
}

}  // namespace Oktra::Python::AttachmentMutatingMethods
