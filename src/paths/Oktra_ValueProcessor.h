#pragma once
// Applies value opcodes to a document, in order: the only code that turns recorded mutations
// into document contents (mutable states read their documents through it, commit evaluation
// rebuilds documents with it).
//
// The document is the caller's shared pointer, possibly empty (no document). A Document_Set
// replaces the pointer; every other kind changes the value it points to, in place, through the
// portion that Path::at gives. Whole values, map operands and xarray values are copied before
// they enter the document.
//
// Modes: the full mode (applyAll) applies every kind; the insert-only mode applies only
// XArray_Insert and disables each position it inserts (the xarray positions of a disabled
// commit stay, none of its values or other changes do). Errors: with ignoreErrors an error of
// an opcode is dropped and the next opcode applied (a failing opcode may have changed the
// document before it raised); without, the first error stops the run and propagates, and the
// document keeps what the opcodes before it did.

#include <memory>

#include "Oktra_ValueOpcode.h"

namespace Oktra {

class Value;
class ValueMap;
class ValueSet;
class ValueXArray;

namespace ValueProcessor {

void execute(bool ignoreErrors, bool applyAll, const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document);
void applyOpcode(bool ignoreErrors, const std::shared_ptr<const ValueOpcode>& opcode, std::shared_ptr<Value>& document);
void applyXArrayInsert(bool ignoreErrors, const std::shared_ptr<const ValueOpcode>& opcode,
                       std::shared_ptr<Value>& document);
// execute with errors dropped, as a commit is replayed; true when an XArray_Insert failed (its
// position listed already, or its place not listed): some position of the document may then be
// named by a commit whose insert of it did not count, which a turn-over cannot tell.
bool replay(bool applyAll, const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document);

// A commit's flag turned over in a document replayed with it, for a commit whose opcodes on the
// document are xarray inserts and changes of the positions it inserts (insertsOwnPositions),
// when nothing replayed after it changed those positions: every commit after it disabled, and no
// insert of the replay failed (replay), so that the positions the commit names are its own. Then
// the document replayed with the commit disabled is the one replayed with it enabled with its
// positions disabled, and the reverse holds with them enabled again and its changes applied.
// Errors of single opcodes are dropped, as in a replay.
bool insertsOwnPositions(const ValueOpcode::List& opcodes);
void disableInserts(const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document);
void enableInserts(const ValueOpcode::List& opcodes, std::shared_ptr<Value>& document);

// The same for a commit whose opcodes change values in place: kinds 1 to 6, at paths that pass
// no xarray position, and the values of listed positions (XArray_Update, XArray_Remove) of the
// xarrays such paths give (changesInPlace). The commits after it, all disabled, only insert
// disabled positions into xarrays, which leaves every value and mark of a position listed before
// them as it was. When no portion a path of kinds 1 to 6 gives holds an xarray, in the document
// or in `below` (the document replayed up to the commit), each xarray the others name is listed
// alike in both with the positions they change, and no insert of the replay failed, what the
// commit changes lies apart from what the commits after it do, and their inserts come out the
// same whichever the commit's flag (turnsOverInPlace). Then the document replayed with the
// commit turned over is this one with those portions and the values of those positions taken
// from `below`, and the commit's opcodes applied to it when it is enabled (turnOverInPlace).
bool changesInPlace(const ValueOpcode::List& opcodes);
bool turnsOverInPlace(const ValueOpcode::List& opcodes, const std::shared_ptr<Value>& below,
                      const std::shared_ptr<Value>& document);
void turnOverInPlace(bool enable, const ValueOpcode::List& opcodes, const std::shared_ptr<Value>& below,
                     std::shared_ptr<Value>& document);

// The value as a set, map or xarray; TypeErrors 110 "expected set, got <type> [...]." otherwise.
std::shared_ptr<ValueSet> checkSet(const std::shared_ptr<Value>& value);
std::shared_ptr<ValueMap> checkMap(const std::shared_ptr<Value>& value);
std::shared_ptr<ValueXArray> checkXArray(const std::shared_ptr<Value>& value);

}  // namespace ValueProcessor
}  // namespace Oktra
