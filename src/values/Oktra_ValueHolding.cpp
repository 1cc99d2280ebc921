#include "Oktra_ValueHolding.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "Oktra_ContainerErrors.h"
#include "Oktra_Type.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeVector.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_Value.h"

namespace Oktra {

namespace {

// Whether a value of a type can hold an any somewhere inside, remembered per type for one walk.
// The types are kept alive while remembered, so no address is reused under the memo.
class AnyReach {
public:
    bool canHoldAny(const std::shared_ptr<const Type>& type) {
        const auto found = memo_.find(type.get());
        if (found != memo_.end()) return found->second;
        const bool result = compute(*type);
        kept_.push_back(type);
        memo_.emplace(type.get(), result);
        return result;
    }

private:
    bool anyOf(const std::vector<std::shared_ptr<const Type>>& types) {
        for (const auto& type : types)
            if (canHoldAny(type)) return true;
        return false;
    }

    bool compute(const Type& type) {
        switch (type.typeCode()) {
            case TypeCode::Any:
                return true;
            case TypeCode::Optional:
                return canHoldAny(static_cast<const TypeOptional&>(type).elementType());
            case TypeCode::Vector:
                return canHoldAny(static_cast<const TypeVector&>(type).elementType());
            case TypeCode::Set:
                return canHoldAny(static_cast<const TypeSet&>(type).elementType());
            case TypeCode::XArray:
                return canHoldAny(static_cast<const TypeXArray&>(type).elementType());
            case TypeCode::Map: {
                const auto& map = static_cast<const TypeMap&>(type);
                return canHoldAny(map.keyType()) || canHoldAny(map.elementType());
            }
            case TypeCode::Tuple:
                return anyOf(static_cast<const TypeTuple&>(type).types());
            case TypeCode::Variant:
                return anyOf(static_cast<const TypeVariant&>(type).types());
            case TypeCode::Structure:
                for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                    if (canHoldAny(field->type())) return true;
                return false;
            default:  // scalars, ids, blobs, vec and mat numbers, enumerations, keys
                return false;
        }
    }

    std::unordered_map<const Type*, bool> memo_;
    std::vector<std::shared_ptr<const Type>> kept_;
};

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
    AnyReach anyReach;
    if (!anyReach.canHoldAny(value.type())) return false;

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
            if (!holdsValues(held->typeCode()) || !seen.insert(held).second || !anyReach.canHoldAny(held->type()))
                continue;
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
    if (reaches(value, container)) throw ContainerErrors::containsItself(component, where);
}

}  // namespace Oktra
