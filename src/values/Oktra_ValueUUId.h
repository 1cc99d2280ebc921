#pragma once
// The uuid value (code 14): any UUId a document holds. Its text is 36 lower-case characters,
// 8-4-4-4-12, no braces; its order the UUId order. Everything but the names and create() is
// ValueIdentifier's.

#include <memory>

#include "Oktra_UUId.h"
#include "Oktra_ValueIdentifier.h"

namespace Oktra {

class ValueUUId final : public ValueIdentifier<ValueUUId, UUId, TypeCode::UUId> {
public:
    using ValueIdentifier::ValueIdentifier;
    // A new value holding a fresh random id (UUIdErrors 2 when the platform has none to give).
    static std::shared_ptr<ValueUUId> create();
};

extern template class ValueIdentifier<ValueUUId, UUId, TypeCode::UUId>;

}  // namespace Oktra
