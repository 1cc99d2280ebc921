/*
 * Turns document mutations into opcodes appended to one program, and answers reads by laying that
 * program over an unchanged base state. A mutation first goes through checkKey, which yields the
 * opcode key, then through its value or path checks, and only then adds to program_, so a check
 * that throws leaves the program as it was. Reads take the base document, unless a pending set
 * makes it irrelevant, and replay the key's opcodes on it. diff is both: it reads the current
 * document to decide what to record. Order matters throughout, since later opcodes are replayed on
 * the result of earlier ones.
 */
#include "Oktra_CommitMutableState.h"

#include "Oktra_Attachment.h"
#include "Oktra_CommitState.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_KeyErrors.h"
#include "Oktra_Path.h"
#include "Oktra_PathErrors.h"
#include "Oktra_PathOperand.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_Value.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueProcessor.h"
#include "Oktra_ValueProcessorTrace.h"
#include "Oktra_ValueProcessorTraced.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_ValueSet.h"

namespace Oktra {

namespace {
// The component name the errors raised here carry, next to the `where` of the method that was
// called.
const std::string& component() {
    return Components::CommitMutableState;
}
}  // namespace

// Public only because make_shared has to reach it; the Private tag keeps other callers out. The
// program starts empty but is never null, so the methods use it without a test.
CommitMutableState::CommitMutableState(Private, std::shared_ptr<const CommitState> state)
    : state_(std::move(state)), program_(ValueProgram::makeEmpty()) {}

// Forwarded, so that a caller locking this object and one locking its base state get the same
// lock.
std::shared_ptr<CallLock> CommitMutableState::callLock() const {
    return state_->callLock();
}

std::shared_ptr<CommitMutableState> CommitMutableState::make(std::shared_ptr<const CommitState> state) {
    // Refused here because the methods dereference state_ without testing it again.
    if (!state) throw ContainerErrors::unexpectedNullValue(component(), "Oktra::CommitMutableState::make");
    return std::make_shared<CommitMutableState>(Private{}, std::move(state));
}

std::shared_ptr<const Definitions> CommitMutableState::definitions() const {
    return state_->definitions();
}

// Validates a key against its attachment and reduces both to the identifiers opcodes are filed
// under. The steps go from cheap to specific: nulls, a valid instance id, an attachment registered
// in the state's definitions, then a key of the type the attachment expects. Reads go through it
// as well, so has and get throw on a wrong key instead of reporting an absent document.
ValueOpcodeKey CommitMutableState::checkKey(const std::string& where,
                                            const std::shared_ptr<const Attachment>& attachment,
                                            const std::shared_ptr<ValueKey>& key) const {
    if (!key || !attachment) throw ContainerErrors::unexpectedNullValue(component(), where);
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(component(), where);
    state_->definitions()->checkAttachmentRegistered(component(), where, attachment->runtimeId());
    key->checkType(component(), where, *attachment->typeKey());
    const auto& typeConcept = key->typeConcept();
    // A key without a concept gets a default UUId in that place, so the concept is part of what
    // tells two documents apart.
    return ValueOpcodeKey(attachment->runtimeId(), key->instanceId(), typeConcept ? typeConcept->runtimeId() : UUId());
}

// Shared by get and diff, which therefore see the same document. It takes a key already made by
// checkKey and checks nothing itself.
std::shared_ptr<Value> CommitMutableState::currentDocument(const ValueOpcodeKey& key) const {
    std::shared_ptr<Value> document;
    // A pending set supplies the whole document, so the base is not evaluated and the replay
    // starts from null. With a base document A, a set of B and then an update inside it, A is
    // never read: the set gives B and the update changes B. Without a set, the pending opcodes
    // apply to A.
    if (!program_->hasDocumentSet(key)) document = state_->evaluate(key);
    if (const auto* opcodes = program_->opcodes(key)) ValueProcessor::execute(true, true, *opcodes, document);
    return document;
}

// Only pending sets add keys, in step with has: a pending update on a document the base lacks does
// not make its key appear. With a and b in the base and sets pending on b and c, the result is a,
// b and c, b once since the result is a set.
std::shared_ptr<ValueSet> CommitMutableState::keys(const std::shared_ptr<const Attachment>& attachment) const {
    auto result = state_->keys(attachment);
    if (const auto* pending = program_->documentSetKeys(attachment->runtimeId())) {
        const auto& keyType = attachment->typeKey();
        const auto& definitions = state_->definitions();
        // The reverse of checkKey: the recorded identifiers are turned back into a typed key, the
        // concept looked up in the definitions from its runtime id.
        for (const ValueOpcodeKey& key : *pending)
            result->add(ValueKey::make(keyType, definitions->checkConcept(key.conceptRuntimeId()), key.instanceId()));
    }
    return result;
}

bool CommitMutableState::has(const std::shared_ptr<const Attachment>& attachment,
                             const std::shared_ptr<ValueKey>& key) const {
    const ValueOpcodeKey documentKey = checkKey("Oktra::CommitMutableState::has", attachment, key);
    // The pending program is asked first, which spares the look-up in the base state for a
    // document set here.
    return program_->hasDocumentSet(documentKey) || state_->hasDocument(documentKey);
}

std::shared_ptr<ValueOptional> CommitMutableState::get(const std::shared_ptr<const Attachment>& attachment,
                                                       const std::shared_ptr<ValueKey>& key) const {
    const ValueOpcodeKey documentKey = checkKey("Oktra::CommitMutableState::get", attachment, key);
    // An absent document arrives as null and is wrapped like the others: absence is an answer
    // here, not an error.
    return ValueOptional::make(attachment->optionalDocumentType(), currentDocument(documentKey));
}

void CommitMutableState::set(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                             const std::shared_ptr<Value>& value) {
    // Static, so the text is built on the first call only and not for each mutation recorded.
    static const std::string where = "Oktra::CommitMutableState::set";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    // Checked before anything is recorded: a commit holds documents of their attachment's type.
    if (!value) throw ContainerErrors::unexpectedNullValue(component(), where);
    value->checkType(component(), where, *attachment->documentType());
    program_->add(ValueOpcodeDocumentSet::make(documentKey, value));
}

// Records what leads from the current document to the value, rather than the value itself. The
// comparison is with the pending opcodes included: after two diffs in a row, the second holds only
// what differs from the result of the first. Comparing with the base state instead would give
// opcodes that do not fit the document they are replayed on.
void CommitMutableState::diff(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                              const std::shared_ptr<Value>& value, bool recursive) {
    static const std::string where = "Oktra::CommitMutableState::diff";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    if (!value) throw ContainerErrors::unexpectedNullValue(component(), where);
    value->checkType(component(), where, *attachment->documentType());
    const auto current = currentDocument(documentKey);
    // With no document there is nothing to compare with, so the value is recorded whole, as set
    // does.
    if (!current) {
        program_->add(ValueOpcodeDocumentSet::make(documentKey, value));
        return;
    }
    for (const auto& opcode : ValueOpcode::diff(documentKey, current, value, recursive)) program_->add(opcode);
}

// The value has three forms: a null pointer for an operation that takes none (a removal), a
// pointer to a null value, which is an error, and a pointer to a real value. False comes only from
// the Set, MapKeys and Map operands.
bool CommitMutableState::checkPathOperation(const std::string& where,
                                            const std::shared_ptr<const Attachment>& attachment,
                                            const std::shared_ptr<const Path>& path,
                                            const std::shared_ptr<Value>* value, PathOperand operand) const {
    if (value != nullptr && !*value) throw ContainerErrors::unexpectedNullValue(component(), where);
    // Map keys to subtract come as a set, hence the shared branch. An empty operand returns before
    // the path is looked at, as nothing will be recorded for it.
    if (operand == PathOperand::Set || operand == PathOperand::MapKeys) {
        if (ValueSet::cast(*value)->empty()) return false;
    } else if (operand == PathOperand::Map) {
        if (ValueMap::cast(*value)->empty()) return false;
    }
    if (!path) throw ContainerErrors::unexpectedNullValue(component(), where);
    if (!path->isRegular()) throw makePathNotRegularError(component(), where, path->representation());
    // Without a value there is no type to compare, so the operand plays no part for a removal.
    if (value == nullptr) return true;
    // Null through an any or a variant: the operand is checked on replay.
    if (const auto type = pathOperandType(where, *path, attachment->documentType(), operand))
        (*value)->checkType(component(), where, *type);
    return true;
}

// Replaces what is at the path. Unlike the unions and subtractions, an empty set or map is
// recorded here, since putting an empty container in place is a change.
void CommitMutableState::update(const std::shared_ptr<const Attachment>& attachment,
                                const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::update";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    if (!checkPathOperation(where, attachment, path, &value, PathOperand::AtPath)) return;
    program_->add(ValueOpcodeDocumentUpdate::make(documentKey, path, value));
}

void CommitMutableState::unionInSet(const std::shared_ptr<const Attachment>& attachment,
                                    const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                    const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::unionInSet";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    if (!checkPathOperation(where, attachment, path, &value, PathOperand::Set)) return;
    program_->add(ValueOpcodeSetUnion::make(documentKey, path, ValueSet::cast(value)));
}

void CommitMutableState::subtractInSet(const std::shared_ptr<const Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                       const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::subtractInSet";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    if (!checkPathOperation(where, attachment, path, &value, PathOperand::Set)) return;
    program_->add(ValueOpcodeSetSubtract::make(documentKey, path, ValueSet::cast(value)));
}

void CommitMutableState::unionInMap(const std::shared_ptr<const Attachment>& attachment,
                                    const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                    const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::unionInMap";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    if (!checkPathOperation(where, attachment, path, &value, PathOperand::Map)) return;
    program_->add(ValueOpcodeMapUnion::make(documentKey, path, ValueMap::cast(value)));
}

// The value is the set of keys to take out, not a map, which is why it is checked as MapKeys and
// cast to a set.
void CommitMutableState::subtractInMap(const std::shared_ptr<const Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                       const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::subtractInMap";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    if (!checkPathOperation(where, attachment, path, &value, PathOperand::MapKeys)) return;
    program_->add(ValueOpcodeMapSubtract::make(documentKey, path, ValueSet::cast(value)));
}

// Has the same checks as unionInMap; only the opcode recorded differs.
void CommitMutableState::updateInMap(const std::shared_ptr<const Attachment>& attachment,
                                     const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                     const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::updateInMap";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    if (!checkPathOperation(where, attachment, path, &value, PathOperand::Map)) return;
    program_->add(ValueOpcodeMapUpdate::make(documentKey, path, ValueMap::cast(value)));
}

void CommitMutableState::insertInXArray(const std::shared_ptr<const Attachment>& attachment,
                                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                        const UUId& beforePosition, const UUId& newPosition,
                                        const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::insertInXArray";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    // The result can be ignored: the XArrayElement operand never gives false, it passes or throws.
    // As the check precedes both additions, a refused value does not leave a lone insertion
    // behind.
    checkPathOperation(where, attachment, path, &value, PathOperand::XArrayElement);
    // Two opcodes, in this order: the first creates newPosition, the second gives it its value.
    // Swapped, the update would name a position that is not there yet on replay.
    program_->add(ValueOpcodeXArrayInsert::make(documentKey, path, beforePosition, newPosition));
    program_->add(ValueOpcodeXArrayUpdate::make(documentKey, path, newPosition, value));
}

void CommitMutableState::updateInXArray(const std::shared_ptr<const Attachment>& attachment,
                                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                        const UUId& position, const std::shared_ptr<Value>& value) {
    static const std::string where = "Oktra::CommitMutableState::updateInXArray";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    checkPathOperation(where, attachment, path, &value, PathOperand::XArrayElement);
    program_->add(ValueOpcodeXArrayUpdate::make(documentKey, path, position, value));
}

void CommitMutableState::removeInXArray(const std::shared_ptr<const Attachment>& attachment,
                                        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<const Path>& path,
                                        const UUId& position) {
    static const std::string where = "Oktra::CommitMutableState::removeInXArray";
    const ValueOpcodeKey documentKey = checkKey(where, attachment, key);
    // No value to check, so only the path is verified. The position goes into the opcode as given,
    // without a look at the current document.
    checkPathOperation(where, attachment, path, nullptr, PathOperand::AtPath);
    program_->add(ValueOpcodeXArrayRemove::make(documentKey, path, position));
}

// Follows the same course as currentDocument, through the tracing evaluators, so its document
// rests on the same base and the same opcodes. The two have to change together.
std::shared_ptr<const CommitStateTrace> CommitMutableState::trace(const std::shared_ptr<const Attachment>& attachment,
                                                                  const std::shared_ptr<ValueKey>& key) const {
    const ValueOpcodeKey documentKey = checkKey("Oktra::CommitMutableState::trace", attachment, key);
    CommitStateTracePrograms programs;
    std::shared_ptr<Value> document;
    // With a set pending, the base state is not evaluated and its programs are left out of the
    // trace, which then holds the pending one alone.
    if (!program_->hasDocumentSet(documentKey)) document = state_->tracedEvaluate(documentKey, programs);
    if (const auto* opcodes = program_->opcodes(documentKey)) {
        auto trace = ValueProcessorTrace::make(true);
        ValueProcessorTraced::execute(trace, *opcodes, document);
        // Added after the base state's programs, as it was replayed after them. The null header
        // marks opcodes that belong to no commit yet. When nothing is pending for the key, no such
        // entry is added.
        programs.push_back(CommitStateTraceProgram::make(nullptr, std::move(trace)));
    }
    return CommitStateTrace::make(attachment, key,
                                  ValueOptional::make(attachment->optionalDocumentType(), std::move(document)),
                                  std::move(programs));
}

}  // namespace Oktra
