/*
 * Replays single opcodes on a document held by the caller. Setting the whole document replaces the
 * caller's pointer; the other kinds find their target through the opcode's path, and the container
 * kinds check its type before changing it in place. The outcome tells whether the opcode took
 * effect or was passed over, while null opcodes and wrong container types throw. A second entry
 * point handles only xarray inserts and leaves the inserted positions disabled, which the normal
 * replay respects when it later meets updates for them.
 */
#include "Oktra_ValueProcessing.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Path.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueXArray.h"

namespace Oktra::ValueProcessing {

namespace {
template <class Opcode>
const Opcode& as(const ValueOpcode& opcode) {
    // The kind always matches the class: the make functions are the only constructors.
    return static_cast<const Opcode&>(opcode);
}

// The portion a container opcode works on: inside the document, not a copy.
std::shared_ptr<Value> targetOf(const std::shared_ptr<const Path>& path, const std::shared_ptr<Value>& document) {
    return path->at(document);
}

}  // namespace

// The type code is tested first, so the static cast needs no runtime check. `value` must not be
// null; `checks` supplies the component and location named in the error.
std::shared_ptr<ValueSet> checkSet(const Checks& checks, const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Set)
        throw TypeErrors::castMismatch(checks.component, checks.setLocation, *value->type(), Keywords::set);
    return std::static_pointer_cast<ValueSet>(value);
}

std::shared_ptr<ValueMap> checkMap(const Checks& checks, const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Map)
        throw TypeErrors::castMismatch(checks.component, checks.mapLocation, *value->type(), Keywords::map);
    return std::static_pointer_cast<ValueMap>(value);
}

std::shared_ptr<ValueXArray> checkXArray(const Checks& checks, const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::XArray)
        throw TypeErrors::castMismatch(checks.component, checks.xarrayLocation, *value->type(), Keywords::xarray);
    return std::static_pointer_cast<ValueXArray>(value);
}

// `document` is a reference to the caller's pointer because Document_Set may fill or replace it.
// Opcodes must be applied in list order: each one works on what the earlier ones left.
Outcome apply(const Checks& checks, const std::shared_ptr<const ValueOpcode>& opcode,
              std::shared_ptr<Value>& document) {
    if (!opcode) throw ContainerErrors::unexpectedNullValue(checks.component, checks.applyLocation);
    if (opcode->is(ValueOpcodeKind::DocumentSet)) {
        // Copied because the opcode is shared and never changes: later opcodes alter the document
        // in place and would otherwise alter the recorded value.
        document = Value::copy(as<ValueOpcodeDocumentSet>(*opcode).value());
        return Outcome::Applied;
    }
    // Every other kind changes a document that is there.
    if (!document) return Outcome::PassedOver;
    switch (static_cast<ValueOpcodeKind>(opcode->kind())) {
        // Already handled above; listed so that the switch names every kind.
        case ValueOpcodeKind::DocumentSet:
            break;
        case ValueOpcodeKind::DocumentUpdate: {
            const auto& update = as<ValueOpcodeDocumentUpdate>(*opcode);
            // A copy again, so that later changes below this path stay out of the opcode.
            update.path()->set(document, Value::copy(update.value()));
            return Outcome::Applied;
        }
        case ValueOpcodeKind::SetUnion: {
            const auto& united = as<ValueOpcodeSetUnion>(*opcode);
            checkSet(checks, targetOf(united.path(), document))->unionUpdate(united.value());
            return Outcome::Applied;
        }
        case ValueOpcodeKind::SetSubtract: {
            const auto& subtracted = as<ValueOpcodeSetSubtract>(*opcode);
            checkSet(checks, targetOf(subtracted.path(), document))->differenceUpdate(subtracted.value());
            return Outcome::Applied;
        }
        case ValueOpcodeKind::MapUnion: {
            const auto& united = as<ValueOpcodeMapUnion>(*opcode);
            // The map is copied before the merge, so that the document does not take its entries
            // from the opcode's own map.
            checkMap(checks, targetOf(united.path(), document))->update(united.value()->copy());
            return Outcome::Applied;
        }
        case ValueOpcodeKind::MapSubtract: {
            const auto& subtracted = as<ValueOpcodeMapSubtract>(*opcode);
            checkMap(checks, targetOf(subtracted.path(), document))->discardKeys(subtracted.value());
            return Outcome::Applied;
        }
        case ValueOpcodeKind::MapUpdate: {
            const auto& updated = as<ValueOpcodeMapUpdate>(*opcode);
            checkMap(checks, targetOf(updated.path(), document))->updateKeys(updated.value()->copy());
            return Outcome::Applied;
        }
        case ValueOpcodeKind::XArrayInsert: {
            const auto& inserted = as<ValueOpcodeXArrayInsert>(*opcode);
            checkXArray(checks, targetOf(inserted.path(), document))
                ->insertPosition(inserted.beforePosition(), inserted.position());
            return Outcome::Applied;
        }
        case ValueOpcodeKind::XArrayUpdate: {
            const auto& updated = as<ValueOpcodeXArrayUpdate>(*opcode);
            const auto xarray = checkXArray(checks, targetOf(updated.path(), document));
            // A disabled position belongs to a disabled commit: its values never come back.
            if (xarray->isDisabled(updated.position())) return Outcome::PassedOver;
            // The position is in use from here on with a value of its own, separate from the
            // opcode's.
            xarray->set(updated.position(), Value::copy(updated.value()));
            return Outcome::Applied;
        }
        case ValueOpcodeKind::XArrayRemove: {
            const auto& removed = as<ValueOpcodeXArrayRemove>(*opcode);
            // Unlike the update above, a removal is not held back by a disabled position.
            checkXArray(checks, targetOf(removed.path(), document))->remove(removed.position());
            return Outcome::Applied;
        }
    }
    // None of the ten kinds gets here, since Document_Set returned before the switch; it gives the
    // function a result on every path.
    return Outcome::PassedOver;
}

// Keeps only the position of an insert, not its values. If P is inserted here, P is in the xarray
// but disabled, and a later Xarray_Update of P through apply returns PassedOver.
Outcome applyInsert(const Checks& checks, const std::shared_ptr<const ValueOpcode>& opcode,
                    std::shared_ptr<Value>& document) {
    if (!opcode) throw ContainerErrors::unexpectedNullValue(checks.component, checks.applyLocation);
    // Other kinds are passed over without looking at their paths, so a whole list can be run
    // through this function.
    if (!opcode->is(ValueOpcodeKind::XArrayInsert) || !document) return Outcome::PassedOver;
    const auto& inserted = as<ValueOpcodeXArrayInsert>(*opcode);
    const auto xarray = checkXArray(checks, targetOf(inserted.path(), document));
    xarray->insertPosition(inserted.beforePosition(), inserted.position());
    // Without this step the position would be an ordinary one, and apply would store values at it.
    xarray->disablePosition(inserted.position());
    return Outcome::Applied;
}

}  // namespace Oktra::ValueProcessing
