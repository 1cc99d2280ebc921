// The diff of two versions of a document into the opcodes that lead from one to the other.

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Path.h"
#include "Oktra_Type.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueStructure.h"

namespace Oktra {

namespace {
constexpr const char* diffLocation = "Oktra::ValueOpcode::diff";
}  // namespace

// Both arguments must have the same type: the switch looks only at the type code of `current`, and
// `next` is cast to match.
ValueOpcode::List ValueOpcode::diff(const ValueOpcodeKey& key, const std::shared_ptr<Value>& current,
                                    const std::shared_ptr<Value>& next, bool recursive) {
    if (!current || !next) throw ContainerErrors::unexpectedNullValue(Components::ValueOpcode, diffLocation);
    List list;
    // Needed as more than a shortcut: for two equal maps that are not empty, diffMap would still
    // record an empty Map_Union.
    if (current->equal(next)) return list;
    const std::shared_ptr<const Path> root = Path::make();
    switch (current->typeCode()) {
        case TypeCode::Set:
            diffSet(key, root, ValueSet::cast(current), ValueSet::cast(next), list);
            break;
        case TypeCode::Map:
            diffMap(key, root, ValueMap::cast(current), ValueMap::cast(next), list);
            break;
        case TypeCode::Structure:
            // The top level is always diffed field by field; `recursive` is for the levels below.
            diffStructure(key, root, ValueStructure::cast(current), ValueStructure::cast(next), list, recursive);
            break;
        default:
            // No finer opcodes are sought here, so a small change in such a document records the
            // whole of `next`.
            list.push_back(ValueOpcodeDocumentSet::make(key, next));
            break;
    }
    return list;
}

// From {1, 2, 3} to {2, 3, 4} this records Set_Subtract {1} and Set_Union {4}. An element is never
// in both operands, and a side without elements adds nothing to the list.
void ValueOpcode::diffSet(const ValueOpcodeKey& key, const std::shared_ptr<const Path>& path,
                          const std::shared_ptr<ValueSet>& current, const std::shared_ptr<ValueSet>& next, List& list) {
    const auto removed = current->difference(next);
    if (!removed->empty()) list.push_back(ValueOpcodeSetSubtract::make(key, path, removed));
    const auto added = next->difference(current);
    if (!added->empty()) list.push_back(ValueOpcodeSetUnion::make(key, path, added));
}

// From {a: 1, b: 2, c: 3} to {b: 2, c: 5, d: 6} this records Map_Subtract {a}, then Map_Union {d:
// 6, c: 5}; b is equal on both sides and is left out.
void ValueOpcode::diffMap(const ValueOpcodeKey& key, const std::shared_ptr<const Path>& path,
                          const std::shared_ptr<ValueMap>& current, const std::shared_ptr<ValueMap>& next, List& list) {
    const auto currentKeys = current->keys();
    const auto nextKeys = next->keys();
    const auto removed = currentKeys->difference(nextKeys);
    if (!removed->empty()) list.push_back(ValueOpcodeMapSubtract::make(key, path, removed));
    const auto added = nextKeys->difference(currentKeys);
    const auto common = nextKeys->intersection(currentKeys);
    // True exactly when `next` has no keys: the Map_Subtract above, if there was one, already
    // empties the map.
    if (added->empty() && common->empty()) return;
    // Added and changed entries travel together in one Map_Union (never a Map_Update), which is
    // recorded even when no entry changed.
    const auto united = ValueMap::make(current->typeMap());
    for (const auto& addedKey : added->values()) united->set(addedKey, next->at(addedKey));
    for (const auto& commonKey : common->values()) {
        const auto& nextValue = next->at(commonKey);
        if (!current->at(commonKey)->equal(nextValue)) united->set(commonKey, nextValue);
    }
    // From {a: 1, b: 2} to {b: 2} `united` is empty and is still recorded after Map_Subtract {a}.
    // Dropping it would change the encoded list, and with it the commit ids.
    list.push_back(ValueOpcodeMapUnion::make(key, path, united));
}

// Walks the fields in the order of the type of `current` and reads both sides by name, so `next`
// needs the same fields. The opcodes come out in that field order.
void ValueOpcode::diffStructure(const ValueOpcodeKey& key, const std::shared_ptr<const Path>& path,
                                const std::shared_ptr<ValueStructure>& current,
                                const std::shared_ptr<ValueStructure>& next, List& list, bool recursive) {
    for (const auto& field : current->typeStructure()->fields()) {
        const auto& currentValue = current->at(field->name());
        const auto& nextValue = next->at(field->name());
        // Also keeps equal map fields away from diffMap, which would record an empty Map_Union for
        // them.
        if (currentValue->equal(nextValue)) continue;
        // The copy is extended, not `path` itself, which is const and serves as the prefix for the
        // remaining fields too.
        const std::shared_ptr<const Path> fieldPath = path->copy()->field(field->name());
        // The declared type decides: an optional<set<...>> field is replaced whole.
        switch (field->type()->typeCode()) {
            case TypeCode::Set:
                diffSet(key, fieldPath, ValueSet::cast(currentValue), ValueSet::cast(nextValue), list);
                break;
            case TypeCode::Map:
                diffMap(key, fieldPath, ValueMap::cast(currentValue), ValueMap::cast(nextValue), list);
                break;
            case TypeCode::Structure:
                if (recursive) {
                    // The inner call extends `fieldPath` in turn: a change of field y inside field
                    // x is recorded at x, then y.
                    diffStructure(key, fieldPath, ValueStructure::cast(currentValue), ValueStructure::cast(nextValue),
                                  list, recursive);
                    break;
                }
                [[fallthrough]];
            default:
                // Reached by an inner structure when `recursive` is false: one changed inner field
                // then records the whole structure.
                list.push_back(ValueOpcodeDocumentUpdate::make(key, fieldPath, nextValue));
                break;
        }
    }
}

}  // namespace Oktra
