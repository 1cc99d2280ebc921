#include "Oktra_ValueHolding.h"

#include <memory>
#include <unordered_set>

#include "Oktra_ContainerErrors.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"

namespace Oktra {

namespace {

bool holdsValues(TypeCode code) {
    switch (code) {
        case TypeCode::Tuple:
        case TypeCode::Optional:
        case TypeCode::Vector:
        case TypeCode::Set:
        case TypeCode::Map:
        case TypeCode::XArray:
        case TypeCode::Any:
        case TypeCode::Variant:
        case TypeCode::Structure:
            return true;
        default:
            return false;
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
        const auto* holding = dynamic_cast<const ValueHolding*>(current);
        if (!holding) continue;
        const size_t first = pending.size();
        holding->appendHeldValues(pending);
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

void ValueHolding::checkHeldType(const Value& value, const std::string& component, const char* where,
                                 const Type& expected) {
    const TypeCode code = expected.typeCode();
    if (isPrimitiveTypeCode(code) && value.typeCode() == code) return;
    value.checkType(component, where, expected);
}

void ValueHolding::refuseCycle(const std::string& component, const char* where, const Value& container,
                               const Value& value) {
    const auto* holding = dynamic_cast<const ValueHolding*>(&container);
    const bool held = holding == nullptr || holding->held_.load(std::memory_order_relaxed);
    if (&value == &container || (held && reaches(value, container)))
        throw ContainerErrors::containsItself(component, where);
    hold(value);
}

void ValueHolding::hold(const Value& value) {
    if (!holdsValues(value.typeCode())) return;
    if (const auto* holding = dynamic_cast<const ValueHolding*>(&value))
        holding->held_.store(true, std::memory_order_relaxed);
}

}  // namespace Oktra
