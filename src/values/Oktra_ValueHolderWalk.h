#pragma once
// The field sequence of the value kinds that hold other values, for every walker that writes
// values: the plain writer and the one that translates a value for other definitions must lay
// out the same bytes, so the layout is kept here once. The walker recurses (writeValue) and
// decides what a walk may change: the type an any value travels with (writeHeldType) and the
// concept id a key writes (keyConcept); a walker with writeNumbers may write a vector of numbers
// at once, and one with writeValueOfKind is told the kind of a field or an element that its
// container's type fixes. Generic over the writing so that the values layer names no stream.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Oktra_PanicErrors.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueSlot.h"
#include "Oktra_Values.h"

namespace Oktra {

// Where the walk's errors are said to be raised.
struct ValueHolderWalkSite {
    const std::string& component;
    const char* writeValueLocation;
    const char* writeVariantLocation;
};

// Writes a value of a holding kind through `walker`; PanicErrors 0 for any other kind (the
// leaf kinds are the walker's to write first), TypeErrors 74 for a variant whose held value's
// type is not one of its alternatives.
template <class Walker, class Writing>
void writeHolder(Walker& walker, Writing& writing, const Value& value, const ValueHolderWalkSite& site) {
    // Tuple members, structure fields and generic vector elements, whose kinds their holder's
    // type gives.
    const auto writeSlot = [&walker](const ValueSlot& slot, TypeCode code) {
        if (slot.isInline()) {
            // A walker that writes numbers as they are kept is handed the bits.
            if constexpr (requires { walker.writeScalarBits(TypeCode::Void, uint64_t{}); })
                walker.writeScalarBits(code, slot.bits);
            else
                walker.writeValue(*slot.value(code));
        } else if constexpr (requires { walker.writeValueOfKind(TypeCode::Void, *slot.object); }) {
            // A walker that writes a value of a known kind is told its member's.
            walker.writeValueOfKind(code, *slot.object);
        } else {
            walker.writeValue(*slot.object);
        }
    };
    const auto writeSlots = [&writeSlot](std::span<const ValueSlot> slots, const std::vector<TypeCode>& codes) {
        for (size_t i = 0; i < slots.size(); ++i) writeSlot(slots[i], codes[i]);
    };
    switch (value.typeCode()) {
        case TypeCode::Tuple: {
            const auto& tuple = static_cast<const ValueTuple&>(value);
            return writeSlots(tuple.slots(), tuple.typeTuple()->codes());
        }
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(value);
            writing.writeBool(!optional.isNil());
            if (!optional.isNil()) walker.writeValue(*optional.unwrap());
            return;
        }
        // The count, then each element as read through the vector: a packed vector is decoded
        // element by element, so every store writes the same bytes.
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(value);
            const uint64_t size = vector.size();
            writing.writeUInt64(size);
            if constexpr (requires { walker.writeNumbers(vector, size); }) {
                if (size > 0 && walker.writeNumbers(vector, size)) return;
            }
            if (const auto* elements = vector.genericElements()) {
                const TypeCode code = vector.elementType()->typeCode();
                for (const auto& element : *elements) writeSlot(element, code);
                return;
            }
            for (uint64_t i = 0; i < size; ++i) walker.writeValue(*vector.at(i));
            return;
        }
        // The one place where a type travels in the value form: the reader is told "any" only.
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(value);
            writing.writeBool(!any.isNil());
            if (any.isNil()) return;
            walker.writeHeldType(*any.unwrap());
            return walker.writeValue(*any.unwrap());
        }
        // The index of the held value's type among the alternatives, then the held value.
        case TypeCode::Variant: {
            const auto& variant = static_cast<const ValueVariant&>(value);
            const auto& held = variant.unwrap();
            const auto index = variant.typeVariant()->index(*held->type());
            if (!index)
                throw TypeErrors::typeNotInVariant(site.component, site.writeVariantLocation, *variant.typeVariant(),
                                                   *held->type());
            writing.writeUInt8(*index);
            return walker.writeValue(*held);
        }
        // Counts, then the elements in ascending order; a map writes each key, then its value.
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(value);
            writing.writeUInt64(set.size());
            const TypeCode kind = set.elementKind();
            for (const auto& element : set.elements()) writeSlot(element, kind);
            return;
        }
        case TypeCode::Map: {
            const auto& entries = static_cast<const ValueMap&>(value).entries();
            writing.writeUInt64(entries.size());
            for (const auto& [key, element] : entries) {
                walker.writeValue(*key);
                walker.writeValue(*element);
            }
            return;
        }
        // The three stored parts, each counted: the position list in its order (disabled
        // and empty positions included), the disabled set and the position-to-value map
        // in UUId order. The counts need not agree.
        case TypeCode::XArray: {
            const auto& xarray = static_cast<const ValueXArray&>(value);
            writing.writeUInt64(xarray.positions().size());
            for (const auto& position : xarray.positions()) writing.writeUUId(position);
            writing.writeUInt64(xarray.disabledPositions().size());
            for (const auto& position : xarray.disabledPositions()) writing.writeUUId(position);
            writing.writeUInt64(xarray.valuesByPosition().size());
            for (const auto& [position, element] : xarray.valuesByPosition()) {
                writing.writeUUId(position);
                walker.writeValue(*element);
            }
            return;
        }
        case TypeCode::Enumeration: {
            const auto& enumeration = static_cast<const ValueEnumeration&>(value);
            return writing.writeUInt8(enumeration.typeEnumeration()->index(*enumeration.enumerationCase()));
        }
        // The field values stand at their fields' indexes, in the order of the type's fields;
        // no count and no names are written.
        case TypeCode::Structure: {
            const auto& structure = static_cast<const ValueStructure&>(value);
            return writeSlots(structure.slots(), structure.typeStructure()->fieldCodes());
        }
        case TypeCode::Key: {
            const auto& key = static_cast<const ValueKey&>(value);
            writing.writeUUId(key.instanceId());
            return writing.writeUUId(walker.keyConcept(key));
        }
        // Codes above the value kinds.
        default:
            throw PanicErrors::unhandledType(site.component, site.writeValueLocation, value.type());
    }
}

}  // namespace Oktra
