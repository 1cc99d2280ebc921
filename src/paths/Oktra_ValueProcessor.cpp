/*
 * Runs opcode lists against a document through the shared apply and applyInsert, and turns over
 * one commit's flag in a document already replayed. Single opcodes go through guarded, which drops
 * or passes on their errors, while replay catches errors itself to report failed inserts. Each
 * turn-over has a test that must hold first: insertsOwnPositions for disableInserts and
 * enableInserts, turnsOverInPlace for turnOverInPlace, which dereferences what its test has
 * established. Nothing about a document is kept between calls; results travel in the document
 * pointer passed by reference.
 */
#include "Oktra_ValueProcessor.h"

#include <unordered_set>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_Path.h"
#include "Oktra_PathComponent.h"
#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueProcessing.h"
#include "Oktra_ValueXArray.h"

namespace Oktra::ValueProcessor {

namespace {

// Initialised once, at the first call, and shared by every later one; the language makes that
// first initialisation thread-safe.
const ValueProcessing::Checks& checks() {
    static const ValueProcessing::Checks processorChecks{
        Components::ValueProcessor,
        "Oktra::ValueProcessor::`anonymous-namespace'::checkSet",
        "Oktra::ValueProcessor::`anonymous-namespace'::checkMap",
        "Oktra::ValueProcessor::`anonymous-namespace'::checkXArray",
        "Oktra::ValueProcessor::applyOpcode",
    };
    return processorChecks;
}

template <class Apply>
void guarded(bool ignoreErrors, Apply&& apply) {
    // Catches every exception type, not just std::exception, and the bare rethrow keeps the
    // original type. Nothing is rolled back on either branch.
    try {
        apply();
    } catch (...) {
        // Replaying old opcodes over a document that no longer fits them is expected.
        if (!ignoreErrors) throw;
    }
}

// The path of an opcode of kinds 1 to 6; null for the others.
const Path* changedPath(const ValueOpcode& opcode) {
    // The casts are unchecked and rely on the kind naming the concrete class. The result points to
    // a path held through the opcode, so it must not be used after the opcode is gone.
    switch (static_cast<ValueOpcodeKind>(opcode.kind())) {
        case ValueOpcodeKind::DocumentUpdate:
            return static_cast<const ValueOpcodeDocumentUpdate&>(opcode).path().get();
        case ValueOpcodeKind::SetUnion:
            return static_cast<const ValueOpcodeSetUnion&>(opcode).path().get();
        case ValueOpcodeKind::SetSubtract:
            return static_cast<const ValueOpcodeSetSubtract&>(opcode).path().get();
        case ValueOpcodeKind::MapUnion:
            return static_cast<const ValueOpcodeMapUnion&>(opcode).path().get();
        case ValueOpcodeKind::MapSubtract:
            return static_cast<const ValueOpcodeMapSubtract&>(opcode).path().get();
        case ValueOpcodeKind::MapUpdate:
            return static_cast<const ValueOpcodeMapUpdate&>(opcode).path().get();
        default:
            return nullptr;
    }
}

// The value itself counts, so an xarray passed in gives true in the first round. The pending
// pointers own nothing; the caller's value must stay alive and unchanged during the walk.
bool holdsXArray(const Value& value) {
    std::vector<const Value*> pending{&value};
    // Iterative: a deep value costs no stack.
    while (!pending.empty()) {
        const Value* held = pending.back();
        pending.pop_back();
        if (held->typeCode() == TypeCode::XArray) return true;
        ValueHolding::appendHeld(*held, pending);
    }
    return false;
}

// The portion the path gives in the document when it holds no xarray; null otherwise, or when
// the document has none there.
std::shared_ptr<Value> portionApart(const Path& path, const std::shared_ptr<Value>& document) {
    std::shared_ptr<Value> portion;
    try {
        portion = path.at(document);
    } catch (...) {
        // An entry or a field the document does not hold: the commit may create it.
        return nullptr;
    }
    // The null test comes first because holdsXArray takes a reference.
    return portion && !holdsXArray(*portion) ? portion : nullptr;
}

// False means only that the path may pass a position: an irregular path is refused without looking
// at its components. A regular path without components gives true, so a caller that must exclude
// the root tests for it separately.
bool passesNoPosition(const Path& path) {
    // A regular path reaches into an xarray only by a position.
    if (!path.isRegular()) return false;
    for (const auto& component : path.components())
        if (component->is(PathComponentKind::Position)) return false;
    return true;
}

// The xarray and the position whose value an XArray_Update or XArray_Remove changes; no path for
// the other kinds.
struct ChangedPosition {
    // Both pointers lead into the opcode's data and own nothing. A null path is the mark for "no
    // such change", so it has to be tested before position is read.
    const Path* path = nullptr;
    const UUId* position = nullptr;
};

ChangedPosition changedPosition(const ValueOpcode& opcode) {
    if (opcode.is(ValueOpcodeKind::XArrayUpdate)) {
        const auto& updated = static_cast<const ValueOpcodeXArrayUpdate&>(opcode);
        return {updated.path().get(), &updated.position()};
    }
    if (opcode.is(ValueOpcodeKind::XArrayRemove)) {
        const auto& removed = static_cast<const ValueOpcodeXArrayRemove&>(opcode);
        return {removed.path().get(), &removed.position()};
    }
    return {};
}

// The xarray the path gives in the document; null when it gives none.
std::shared_ptr<ValueXArray> xarrayAt(const Path& path, const std::shared_ptr<Value>& document) {
    std::shared_ptr<Value> portion;
    try {
        portion = path.at(document);
    } catch (...) {
        // A path that fails and a path that leads to another type give the same answer, so callers
        // need one null test.
        return nullptr;
    }
    return portion && portion->typeCode() == TypeCode::XArray ? std::static_pointer_cast<ValueXArray>(portion)
                                                              : nullptr;
}

// Whether the position is an element's place in the xarrays the path gives in both documents,
// disabled in both or in neither.
bool listedAlike(const ChangedPosition& changed, const std::shared_ptr<Value>& below,
                 const std::shared_ptr<Value>& document) {
    const UUId& position = *changed.position;
    if (position == ValueXArray::endMarker()) return false;
    const auto from = xarrayAt(*changed.path, below);
    const auto to = xarrayAt(*changed.path, document);
    // Both lists are asked for the position before either is asked for its mark. A position
    // disabled below but enabled in the document gives false, because turnOverInPlace reads the
    // mark in the document alone and lets it stand for both.
    return from && to && from->hasPosition(position) && to->hasPosition(position) &&
           from->isDisabled(position) == to->isDisabled(position);
}

}  // namespace

// The error flag acts on each opcode, not on the list: when the second of three fails,
// ignoreErrors leaves the first and third applied.
void execute(bool ignoreErrors, bool applyAll, const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    for (const auto& opcode : opcodes) {
        if (applyAll) {
            applyOpcode(ignoreErrors, opcode, document);
        } else {
            applyXArrayInsert(ignoreErrors, opcode, document);
        }
    }
}

void applyOpcode(bool ignoreErrors, const std::shared_ptr<const ValueOpcode>& opcode,
                 std::shared_ptr<Value>& document) {
    // The outcome is discarded, so a caller cannot tell an opcode that was passed over from one
    // that took effect.
    guarded(ignoreErrors, [&] { ValueProcessing::apply(checks(), opcode, document); });
}

void applyXArrayInsert(bool ignoreErrors, const std::shared_ptr<const ValueOpcode>& opcode,
                       std::shared_ptr<Value>& document) {
    guarded(ignoreErrors, [&] { ValueProcessing::applyInsert(checks(), opcode, document); });
}

bool replay(bool applyAll, const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    bool refused = false;
    for (const auto& opcode : opcodes) {
        try {
            if (applyAll)
                ValueProcessing::apply(checks(), opcode, document);
            else
                ValueProcessing::applyInsert(checks(), opcode, document);
        } catch (...) {
            // The opcode is tested because a null one raises in apply and lands here too. Once
            // true the result stays true, and failures of other kinds do not count: inserting one
            // position twice gives true, a failed update alone false.
            refused = refused || (opcode && opcode->is(ValueOpcodeKind::XArrayInsert));
        }
    }
    return refused;
}

// Order matters, since the set fills as the list is walked: insert p, update p, remove p passes,
// but update p before insert p is refused. The list must hold no null opcode.
bool insertsOwnPositions(const ValueOpcode::List& opcodes) {
    std::unordered_set<UUId, UUIdHash> inserted;
    for (const auto& opcode : opcodes) {
        if (opcode->is(ValueOpcodeKind::XArrayInsert)) {
            inserted.insert(static_cast<const ValueOpcodeXArrayInsert&>(*opcode).position());
        } else if (opcode->is(ValueOpcodeKind::XArrayUpdate)) {
            if (inserted.count(static_cast<const ValueOpcodeXArrayUpdate&>(*opcode).position()) == 0) return false;
        } else if (opcode->is(ValueOpcodeKind::XArrayRemove)) {
            if (inserted.count(static_cast<const ValueOpcodeXArrayRemove&>(*opcode).position()) == 0) return false;
        } else {
            return false;
        }
    }
    // Any other kind needs an insert before it to get this far, so this test refuses just the
    // empty list.
    return !inserted.empty();
}

void disableInserts(const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    if (!document) return;
    for (const auto& opcode : opcodes) {
        if (!opcode->is(ValueOpcodeKind::XArrayInsert)) continue;
        const auto& inserted = static_cast<const ValueOpcodeXArrayInsert&>(*opcode);
        // Guarded one insert at a time, so a path that fails leaves the remaining inserts to be
        // disabled.
        guarded(true, [&] {
            const auto xarray = checkXArray(inserted.path()->at(document));
            // Listed only where the insert succeeded, which it does alike either way.
            if (xarray->hasPosition(inserted.position()) && !xarray->isDisabled(inserted.position()))
                xarray->disablePosition(inserted.position());
        });
    }
}

// Keeps the list order, as an update is passed over while its position is disabled. For insert p,
// then update p to 5, p is restored first and then receives 5.
void enableInserts(const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document) {
    if (!document) return;
    for (const auto& opcode : opcodes) {
        if (!opcode->is(ValueOpcodeKind::XArrayInsert)) {
            applyOpcode(true, opcode, document);
            continue;
        }
        const auto& inserted = static_cast<const ValueOpcodeXArrayInsert&>(*opcode);
        guarded(true, [&] {
            const auto xarray = checkXArray(inserted.path()->at(document));
            xarray->restorePosition(inserted.position());
        });
    }
}

// Judges the opcodes alone, without a document; turnsOverInPlace adds the tests that need one.
bool changesInPlace(const ValueOpcode::List& opcodes) {
    for (const auto& opcode : opcodes) {
        // The root holds the xarrays too.
        if (const Path* path = changedPath(*opcode)) {
            if (path->isRoot() || !passesNoPosition(*path)) return false;
            continue;
        }
        const ChangedPosition changed = changedPosition(*opcode);
        // A null path here means a Document_Set or an XArray_Insert, either of which rules out the
        // whole list.
        if (changed.path == nullptr || !passesNoPosition(*changed.path)) return false;
    }
    return !opcodes.empty();
}

bool turnsOverInPlace(const ValueOpcode::List& opcodes, const std::shared_ptr<Value>& below,
                      const std::shared_ptr<Value>& document) {
    // changesInPlace has to pass before the loop, because listedAlike dereferences the path and
    // position without testing them.
    if (!below || !document || !changesInPlace(opcodes)) return false;
    for (const auto& opcode : opcodes) {
        if (const Path* path = changedPath(*opcode)) {
            if (!portionApart(*path, below) || !portionApart(*path, document)) return false;
        } else if (!listedAlike(changedPosition(*opcode), below, document)) {
            return false;
        }
    }
    return true;
}

void turnOverInPlace(bool enable, const ValueOpcode::List& opcodes, const std::shared_ptr<Value>& below,
                     std::shared_ptr<Value>& document) {
    // Checked by turnsOverInPlace: each path gives a portion in both, which `set` replaces, or an
    // xarray that lists the position in both, alike.
    for (const auto& opcode : opcodes) {
        if (const Path* path = changedPath(*opcode)) {
            // The copy keeps the two documents from sharing a value; otherwise the replay below
            // could change `below` through the document. Several opcodes at one path repeat the
            // same copy, which does no harm.
            path->set(document, Value::copy(path->at(below)));
            continue;
        }
        const ChangedPosition changed = changedPosition(*opcode);
        const auto to = xarrayAt(*changed.path, document);
        // A disabled position holds no value either way.
        if (to->isDisabled(*changed.position)) continue;
        // No value below means the position was empty before the commit, so the value in the
        // document is removed to match.
        if (const auto value = xarrayAt(*changed.path, below)->at(*changed.position))
            to->set(*changed.position, Value::copy(value));
        else
            to->remove(*changed.position);
    }
    // Runs after every portion is reset, not inside the loop. With unions of {1} and then {2} at
    // one path, resetting before each would lose the 1. The result can be ignored, since
    // changesInPlace admits no insert.
    if (enable) replay(true, opcodes, document);
}

std::shared_ptr<ValueSet> checkSet(const std::shared_ptr<Value>& value) {
    return ValueProcessing::checkSet(checks(), value);
}

std::shared_ptr<ValueMap> checkMap(const std::shared_ptr<Value>& value) {
    return ValueProcessing::checkMap(checks(), value);
}

std::shared_ptr<ValueXArray> checkXArray(const std::shared_ptr<Value>& value) {
    return ValueProcessing::checkXArray(checks(), value);
}

}  // namespace Oktra::ValueProcessor
