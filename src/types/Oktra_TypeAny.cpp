/*
 * Makes the any type once, taking its name and its runtime id from the same keyword.
 */
#include "Oktra_TypeAny.h"

#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

TypeAny::TypeAny(Private, TypeName typeName, const UUId& runtimeId)
    : TypeNamedByKeyword(TypeCode::Any, std::move(typeName), runtimeId) {}

std::shared_ptr<const TypeAny> TypeAny::instance() {
    // A function-local static: simultaneous first calls still build one object.
    static const std::shared_ptr<const TypeAny> instance =
        std::make_shared<const TypeAny>(Private{}, TypeName(Keywords::any), runtimeIdOfTypeName(Keywords::any));
    return instance;
}

}  // namespace Oktra
