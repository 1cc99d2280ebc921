#include "Oktra_ValueHolding.h"

#include <memory>
#include <unordered_set>

#include "Oktra_ContainerErrors.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueStructure.h"
#include "Oktra_ValueTuple.h"
#include "Oktra_ValueVariant.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueXArray.h"

namespace Oktra {

namespace {

// The holders, each the one final class of its code: the code tells the class, so a holder is
// found without a cross-cast (which compares type names on every store).
#define OKTRA_HOLDERS(X)                 \
    X(TypeCode::Tuple, ValueTuple)       \
    X(TypeCode::Optional, ValueOptional) \
    X(TypeCode::Vector, ValueVector)     \
    X(TypeCode::Set, ValueSet)           \
    X(TypeCode::Map, ValueMap)           \
    X(TypeCode::XArray, ValueXArray)     \
    X(TypeCode::Any, ValueAny)           \
    X(TypeCode::Variant, ValueVariant)   \
    X(TypeCode::Structure, ValueStructure)

bool holdsValues(TypeCode code) {
    switch (code) {
#define OKTRA_HOLDER_CASE(code, Class) case code:
        OKTRA_HOLDERS(OKTRA_HOLDER_CASE)
#undef OKTRA_HOLDER_CASE
        return true;
        default:
            return false;
    }
}

void appendHeldOf(const Value& value, std::vector<const Value*>& held) {
    switch (value.typeCode()) {
#define OKTRA_HOLDER_CASE(code, Class) \
    case code:                         \
        return static_cast<const Class&>(value).appendHeldValues(held);
        OKTRA_HOLDERS(OKTRA_HOLDER_CASE)
#undef OKTRA_HOLDER_CASE
        default:
            return;
    }
}

const ValueHolding* holderOf(const Value& value) {
    switch (value.typeCode()) {
#define OKTRA_HOLDER_CASE(code, Class) \
    case code:                         \
        return static_cast<const Class*>(&value);
        OKTRA_HOLDERS(OKTRA_HOLDER_CASE)
#undef OKTRA_HOLDER_CASE
        default:
            return nullptr;
    }
}

}  // namespace

bool ValueHolding::reaches(const Value& value, const Value& target) {
    if (&value == &target) return true;
    // Scalars, identifiers, blobs, vec, mat, enumerations and keys hold no values: most stores
    // end here without a look at any type.
    if (!holdsValues(value.typeCode())) return false;
    if (!value.type()->canHoldAny()) return false;

    // An explicit stack, so that deep nesting costs memory rather than call depth; a value
    // shared at several places is entered once.
    std::vector<const Value*> pending{&value};
    std::unordered_set<const Value*> seen{&value};
    while (!pending.empty()) {
        const Value* current = pending.back();
        pending.pop_back();
        const size_t first = pending.size();
        appendHeldOf(*current, pending);
        size_t kept = first;
        for (size_t i = first; i < pending.size(); ++i) {
            const Value* held = pending[i];
            if (held == &target) return true;
            if (!holdsValues(held->typeCode()) || !held->type()->canHoldAny() || !seen.insert(held).second) continue;
            pending[kept++] = held;
        }
        pending.resize(kept);
    }
    return false;
}

void ValueHolding::appendHeld(const Value& value, std::vector<const Value*>& held) {
    appendHeldOf(value, held);
}

void ValueHolding::checkHeldType(const Value& value, const std::string& component, const char* where,
                                 const Type& expected) {
    const TypeCode code = expected.typeCode();
    if (value.typeCode() == code) {
        if (isPrimitiveTypeCode(code)) return;
        // A value of the very type object expected (the records of a vector, as a reader or a
        // converter made them) has nothing to compare, and checkType would make the location's
        // text first.
        if (value.type().get() == &expected) return;
    }
    value.checkType(component, where, expected);
}

void ValueHolding::refuseCycle(const std::string& component, const char* where, const Value& container,
                               const Value& value) {
    // A value that holds nothing reaches nothing and is never marked: the commonest store, a
    // scalar, asks its code once.
    if (!holdsValues(value.typeCode())) {
        if (&value == &container) throw ContainerErrors::containsItself(component, where);
        return;
    }
    const auto* holding = holderOf(container);
    const bool held = holding == nullptr || holding->held_.load(std::memory_order_relaxed);
    if (&value == &container || (held && reaches(value, container)))
        throw ContainerErrors::containsItself(component, where);
    hold(value);
}

void ValueHolding::hold(const Value& value) {
    if (const auto* holding = holderOf(value)) holding->held_.store(true, std::memory_order_relaxed);
}

}  // namespace Oktra
