/*
 * Walks a value and gathers the blob ids inside it, using the types to skip parts that cannot hold
 * one. add() recurses through values and asks mayHold() at the containers; mayHold() recurses
 * through types and keeps its answers for the collector's lifetime. An any is where the type tells
 * nothing in advance, so mayHold() says yes and add() looks at the content. The free functions
 * each run a collector of their own.
 */
#include "Oktra_BlobIdCollector.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeWithElement.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueBlobId.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueNesting.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueStructure.h"
#include "Oktra_ValueTuple.h"
#include "Oktra_ValueVariant.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueXArray.h"

namespace Oktra {

namespace {

// Stops at the first hit, so later member types are neither tested nor remembered; an empty list
// gives false.
template <class Types, class Test>
bool anyOf(const Types& types, Test&& test) {
    for (const auto& type : types)
        if (test(*type)) return true;
    return false;
}

}  // namespace

bool BlobIdCollector::mayHold(const Type& type) {
    // Settles the plain types without touching the map. A container code left out of this list
    // falls to the default, and ids inside such values would be missed without an error.
    switch (type.typeCode()) {
        case TypeCode::BlobId:
        case TypeCode::Any:
            return true;
        case TypeCode::Tuple:
        case TypeCode::Optional:
        case TypeCode::Vector:
        case TypeCode::Set:
        case TypeCode::Map:
        case TypeCode::XArray:
        case TypeCode::Variant:
        case TypeCode::Structure:
            break;
        default:
            return false;
    }
    if (const auto known = mayHold_.find(type.runtimeId()); known != mayHold_.end()) return known->second;

    const auto test = [this](const Type& member) { return mayHold(member); };
    bool answer = false;
    switch (type.typeCode()) {
        case TypeCode::Tuple:
            answer = anyOf(static_cast<const TypeTuple&>(type).types(), test);
            break;
        case TypeCode::Variant:
            answer = anyOf(static_cast<const TypeVariant&>(type).types(), test);
            break;
        case TypeCode::Map: {
            const auto& map = static_cast<const TypeMap&>(type);
            // A map from string to vector of blob_id: the key gives false, the vector asks about
            // its element and gives true, so the map may hold ids.
            answer = mayHold(*map.keyType()) || mayHold(*map.elementType());
            break;
        }
        case TypeCode::Structure:
            for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                if (mayHold(*field->type())) {
                    answer = true;
                    break;
                }
            break;
        default:
            // Reached by optional, vector, set and xarray only, as the first switch let no other
            // code through; the cast depends on that.
            answer = mayHold(*static_cast<const TypeWithElement&>(type).elementType());
            break;
    }
    // Stored only after the member types are answered, since their own calls may insert into the
    // same map.
    mayHold_.emplace(type.runtimeId(), answer);
    return answer;
}

void BlobIdCollector::add(const std::shared_ptr<Value>& value) {
    if (!value) return;
    switch (value->typeCode()) {
        case TypeCode::BlobId:
            // The set drops repeats. The invalid id may enter here and is taken out in ids().
            ids_.insert(static_cast<const ValueBlobId&>(*value).value());
            break;
        case TypeCode::Tuple: {
            const auto& tuple = static_cast<const ValueTuple&>(*value);
            // One test covers the whole tuple. Slots with an inline number have a null object,
            // which add() ignores.
            if (mayHold(*tuple.typeTuple()))
                for (const auto& slot : tuple.slots()) add(slot.object);  // an inline number holds no id
            break;
        }
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(*value);
            // The nil test comes first, so unwrap() is reached only when there is a content.
            if (!optional.isNil() && mayHold(*optional.typeOptional())) add(optional.unwrap());
            break;
        }
        case TypeCode::Vector: {
            const auto& vector = static_cast<const ValueVector&>(*value);
            if (mayHold(*vector.elementType()))
                for (uint64_t i = 0, size = vector.size(); i < size; ++i) add(vector.at(i));
            break;
        }
        case TypeCode::Set: {
            const auto& set = static_cast<const ValueSet&>(*value);
            if (mayHold(*set.typeSet()))
                for (const auto& element : set.values()) add(element);
            break;
        }
        case TypeCode::Map: {
            const auto& map = static_cast<const ValueMap&>(*value);
            // Keys and elements are tested apart: in a map from string to blob_id the entries are
            // walked, but only the elements are visited.
            const bool keys = mayHold(*map.typeMap()->keyType());
            const bool elements = mayHold(*map.typeMap()->elementType());
            if (keys || elements)
                for (const auto& [key, element] : map.entries()) {
                    if (keys) add(key);
                    if (elements) add(element);
                }
            break;
        }
        case TypeCode::XArray: {
            // Every stored value: one kept at a disabled position still names its blob.
            const auto& xarray = static_cast<const ValueXArray&>(*value);
            if (mayHold(*xarray.typeXArray()))
                for (const auto& [position, element] : xarray.valuesByPosition()) add(element);
            break;
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(*value);
            // The content may be another any, so no type test bounds the depth here. The nesting
            // check therefore runs before each descent, and a value nested too deep ends in an
            // error rather than an exhausted stack.
            if (any.isNil()) break;
            // Named after the any: the collector has no component of its own.
            ValueNesting::enterAny(Components::ValueAny, "Oktra::BlobIdCollector::add", *any.unwrap());
            add(any.unwrap());
            break;
        }
        case TypeCode::Variant: {
            const auto& variant = static_cast<const ValueVariant&>(*value);
            // The test is on the variant type, not the member in use: a variant of string and
            // blob_id holding a string is still entered, and add() then finds nothing.
            if (mayHold(*variant.typeVariant())) add(variant.unwrap());
            break;
        }
        case TypeCode::Structure: {
            const auto& structure = static_cast<const ValueStructure&>(*value);
            // Field i describes slot i, and the loop ends at the shorter list. The object is
            // tested first, so an inline number costs no type lookup.
            const auto& fields = structure.typeStructure()->fields();
            const auto& slots = structure.slots();
            // An inline number holds no id.
            for (size_t i = 0; i < fields.size() && i < slots.size(); ++i)
                if (slots[i].object && mayHold(*fields[i]->type())) add(slots[i].object);
            break;
        }
        default:
            break;
    }
}

BlobIds BlobIdCollector::ids() const {
    // Works on a copy, so the collector can go on adding afterwards; erasing an absent id does
    // nothing.
    BlobIds ids = ids_;
    ids.erase(BlobId::invalid());
    return ids;
}

bool typeMayHoldBlobId(const std::shared_ptr<const Type>& type) {
    // The type must not be null. Answers are lost with the temporary collector, so a caller with
    // many related types does better to keep one.
    return BlobIdCollector().mayHold(*type);
}

BlobIds collectBlobIds(const std::shared_ptr<Value>& value) {
    BlobIdCollector collector;
    // add() does not test the type at the top, so it is done here, after the null check that the
    // type access needs.
    if (value && collector.mayHold(*value->type())) collector.add(value);
    return collector.ids();
}

void collectBlobIdsOfValue(BlobIds& ids, const std::shared_ptr<Value>& value) {
    BlobIdCollector collector;
    collector.add(value);
    // Merged only after the whole walk, so a walk that throws leaves the caller's set unchanged.
    // An invalid id already in that set stays there.
    ids.merge(collector.ids());
}

}  // namespace Oktra
