#include "Oktra_TypeHelper.h"

#include "Oktra_Type.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeXArray.h"

namespace Oktra {

namespace {

bool anyContainsSetOrMap(const std::vector<std::shared_ptr<const Type>>& types) {
    for (const auto& type : types)
        if (containsSetOrMap(type)) return true;
    return false;
}

}  // namespace

bool containsSetOrMap(const std::shared_ptr<const Type>& type) {
    switch (type->typeCode()) {
        case TypeCode::Set:
        case TypeCode::Map:
            return true;
        case TypeCode::XArray:
            return containsSetOrMap(static_cast<const TypeXArray&>(*type).elementType());
        case TypeCode::Tuple:
            return anyContainsSetOrMap(static_cast<const TypeTuple&>(*type).types());
        case TypeCode::Variant:
            return anyContainsSetOrMap(static_cast<const TypeVariant&>(*type).types());
        case TypeCode::Structure:
            for (const auto& field : static_cast<const TypeStructure&>(*type).fields())
                if (containsSetOrMap(field->type())) return true;
            return false;
        default:  // optional and vector elements are not looked into
            return false;
    }
}

}  // namespace Oktra
