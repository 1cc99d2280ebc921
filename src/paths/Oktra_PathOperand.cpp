/*
 * Walks the document type along a path with checkType and turns the type found there into the one
 * the operand needs, so the path's errors come before those of the casts.
 */
#include "Oktra_PathOperand.h"

#include "Oktra_Path.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeXArray.h"

namespace Oktra {

std::shared_ptr<const Type> pathOperandType(const std::string& where, const Path& path,
                                            const std::shared_ptr<const Type>& documentType, PathOperand operand) {
    auto type = path.checkType(where, documentType);
    if (!type) return nullptr;
    switch (operand) {
        case PathOperand::AtPath:
        case PathOperand::Set:
            return type;
        case PathOperand::Map:
            return TypeMap::cast(type);
        case PathOperand::MapKeys:
            return TypeMap::cast(type)->keysType();
        case PathOperand::XArrayElement:
            return TypeXArray::cast(type)->elementType();
    }
    // Reached only by a number outside the enumerators, each of which returns in the switch.
    return type;
}

}  // namespace Oktra
