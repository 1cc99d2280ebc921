#include "Oktra_CommitState.h"

#include <algorithm>
#include <deque>

#include "Oktra_Attachment.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_KeyErrors.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_TypeSet.h"
#include "Oktra_Value.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueProcessor.h"
#include "Oktra_ValueProcessorTrace.h"
#include "Oktra_ValueProcessorTraced.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_ValueSet.h"

namespace Oktra {

namespace {
const std::string& component() {
    return Components::CommitState;
}

bool setsDocument(const CommitEvalAction& action, const ValueOpcodeKey& key) {
    return action.enabled() && action.program()->hasDocumentSet(key);
}

// Along an action list from its head, one action at a time. Where a node let its tail go, the
// rest is the evaluation of the commit it names, read from the database again; a node standing
// for a whole evaluation is read as that list. A run of disabled actions is walked action by
// action, or passed in one step where its actions change nothing the reader reads (`Runs`). The
// walk holds what it read, so every node it passed stays valid while it lasts.
class CommitStateActionWalk {
public:
    enum class Runs {
        Expand,     // every action
        SkipInert,  // documents: a disabled action changes one by its xarray inserts only
        Skip,       // key sets and existence: a disabled action sets no document
    };

    CommitStateActionWalk(const CommitEvalActions::Ptr& head, CommitDatabase* database, Runs runs)
        : at_(&head), database_(database), runs_(runs) {
        settle();
    }

    bool done() const { return !*at_; }
    const CommitEvalActions::Action& action() const { return inRun_ ? cells_[cell_]->action() : (*at_)->action(); }
    // The node the walk stands on (the list from it is what is left); null within a run.
    const CommitEvalActions::Ptr* node() const { return inRun_ ? nullptr : at_; }

    void next() {
        if (inRun_ && cell_ > 0) {
            --cell_;
            return;
        }
        inRun_ = false;
        advance();
        settle();
    }

private:
    void advance() {
        const CommitEvalActions::Ptr& following = (*at_)->next();
        if (following)
            at_ = &following;
        else
            readTail();
    }

    void readTail() {
        const CommitEvalActions& node = **at_;
        if (!node.tailReleased() || database_ == nullptr) {
            at_ = &end_;
            return;
        }
        const CommitId& named = node.tailCommitId();
        read_.push_back(node.wholeTail() ? database_->wholeEvaluation(named) : database_->evaluation(named));
        at_ = &read_.back();
    }

    void settle() {
        while (*at_) {
            const CommitEvalActions& node = **at_;
            if (node.action()) return;
            if (node.isWhole()) {
                readTail();
                continue;
            }
            if (runs_ == Runs::Skip || (runs_ == Runs::SkipInert && node.run()->inert())) {
                advance();
                continue;
            }
            cells_.clear();
            for (const auto* cell = node.run().get(); cell != nullptr; cell = cell->newer().get())
                cells_.push_back(cell);
            // Newest first, as the list goes.
            cell_ = cells_.size() - 1;
            inRun_ = true;
            return;
        }
    }

    static inline const CommitEvalActions::Ptr end_;
    const CommitEvalActions::Ptr* at_;
    CommitDatabase* const database_;
    const Runs runs_;
    std::deque<CommitEvalActions::Ptr> read_;
    std::vector<const CommitEvalActions::Run*> cells_;
    size_t cell_ = 0;
    bool inRun_ = false;
};

// The node from which a read starts: the leading runs of disabled actions that change nothing
// the reader reads are passed, so that the state after an undo or a redo finds the documents
// kept where the list goes on.
const CommitEvalActions::Ptr& pastRuns(const CommitEvalActions::Ptr& head, bool inertOnly) {
    const CommitEvalActions::Ptr* at = &head;
    while (*at && (*at)->run() && (*at)->next() && (!inertOnly || (*at)->run()->inert())) at = &(*at)->next();
    return *at;
}

bool atCheckpoint(const CommitEvalActions& node) {
    return node.size() % CommitEvaluationCache::checkpointSpacing == 0;
}

}  // namespace

CommitState::CommitState(Private, const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                         CommitEvalActions::Ptr actions, std::shared_ptr<CommitEvaluationCache> evaluationCache,
                         std::shared_ptr<CommitDatabase> database)
    : commitId_(commitId),
      definitions_(std::move(definitions)),
      actions_(std::move(actions)),
      evaluationCache_(std::move(evaluationCache)),
      database_(std::move(database)) {}

std::shared_ptr<CommitState> CommitState::make(const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                                               const EvalActions& evalActions) {
    return std::make_shared<CommitState>(Private{}, commitId, std::move(definitions),
                                         CommitEvalActions::fromVector(evalActions), nullptr, nullptr);
}

std::shared_ptr<CommitState> CommitState::make(const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                                               CommitEvalActions::Ptr actions,
                                               std::shared_ptr<CommitEvaluationCache> evaluationCache) {
    return make(commitId, std::move(definitions), std::move(actions), std::move(evaluationCache), nullptr);
}

std::shared_ptr<CommitState> CommitState::make(const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                                               CommitEvalActions::Ptr actions,
                                               std::shared_ptr<CommitEvaluationCache> evaluationCache,
                                               std::shared_ptr<CommitDatabase> database) {
    return std::make_shared<CommitState>(Private{}, commitId, std::move(definitions), std::move(actions),
                                         std::move(evaluationCache), std::move(database));
}

std::shared_ptr<CommitState> CommitState::makeInitial(std::shared_ptr<const Definitions> definitions) {
    return make(CommitId::invalid(), std::move(definitions), nullptr, nullptr, nullptr);
}

CommitState::EvalActions CommitState::evalActions() const {
    EvalActions actions;
    if (actions_) actions.reserve(actions_->size());
    for (CommitStateActionWalk walk(actions_, database_.get(), CommitStateActionWalk::Runs::Expand); !walk.done();
         walk.next())
        actions.push_back(walk.action());
    return actions;
}

float CommitState::cacheHitRate() const {
    return cacheRequests_ == 0 ? 0.0f : static_cast<float>(cacheHits_) / static_cast<float>(cacheRequests_);
}

ValueOpcodeKey CommitState::checkKey(const std::string& where, const std::shared_ptr<const Attachment>& attachment,
                                     const std::shared_ptr<ValueKey>& key) const {
    if (!key || !attachment) throw ContainerErrors::unexpectedNullValue(component(), where);
    definitions_->checkAttachmentRegistered(component(), where, attachment->runtimeId());
    key->checkType(component(), where, *attachment->typeKey());
    if (!key->instanceId().isValid()) throw KeyErrors::invalidInstanceId(component(), where);
    const auto& typeConcept = key->typeConcept();
    return ValueOpcodeKey(attachment->runtimeId(), key->instanceId(), typeConcept ? typeConcept->runtimeId() : UUId());
}

std::shared_ptr<Value> CommitState::documentAt(const CommitEvalActions::Ptr& head, const ValueOpcodeKey& key) const {
    // Walk back to the newest enabled Document_Set, or to a node whose document is known; the
    // actions passed are replayed on top, oldest first. The documents at the checkpoints passed
    // are kept on the way, so that a read near them later replays a few actions only.
    struct Passed {
        const CommitEvalAction* action;
        const CommitEvalActions::Ptr* node;
    };
    std::vector<Passed> passed;
    std::shared_ptr<Value> document;
    bool found = false;
    bool fromCache = false;
    CommitStateActionWalk walk(head, database_.get(), CommitStateActionWalk::Runs::SkipInert);
    for (; !walk.done(); walk.next()) {
        const CommitEvalActions::Ptr* node = walk.node();
        if (evaluationCache_ && node != nullptr && node->get() != head.get()) {
            if (const auto* known = evaluationCache_->document(node->get(), key)) {
                document = *known;
                found = fromCache = true;
                break;
            }
        }
        passed.push_back(Passed{walk.action().get(), node});
        if (setsDocument(*walk.action(), key)) {
            found = true;
            break;
        }
    }
    if (!found || (fromCache && !document)) {
        // No document: no enabled Document_Set from here on. Opcodes replay on nothing.
        if (evaluationCache_ && head) evaluationCache_->putDocument(head, key, nullptr);
        return nullptr;
    }
    if (document) document = Value::copy(document);
    for (auto it = passed.rbegin(); it != passed.rend(); ++it) {
        const CommitEvalAction& action = *it->action;
        if (const auto* opcodes = action.program()->opcodes(key))
            ValueProcessor::execute(true, action.enabled(), *opcodes, document);
        if (evaluationCache_ && it->node != nullptr && it->node->get() != head.get() && atCheckpoint(**it->node))
            evaluationCache_->putCheckpoint(*it->node, key, document ? Value::copy(document) : nullptr);
    }
    if (evaluationCache_ && head) {
        evaluationCache_->putDocument(head, key, document);
        if (atCheckpoint(*head)) evaluationCache_->putCheckpoint(head, key, document);
    }
    return document;
}

std::shared_ptr<Value> CommitState::evaluateShared(const ValueOpcodeKey& key) const {
    const CommitEvalActions::Ptr& head = pastRuns(actions_, true);
    if (evaluationCache_ && head) {
        if (const auto* known = evaluationCache_->document(head.get(), key)) return *known;
    }
    return documentAt(head, key);
}

std::shared_ptr<Value> CommitState::evaluate(const ValueOpcodeKey& key) const {
    auto document = evaluateShared(key);
    // What the caches hold is never handed out.
    return document && evaluationCache_ ? Value::copy(document) : document;
}

bool CommitState::hasDocument(const ValueOpcodeKey& key) const {
    if (evaluationCache_) return documentKeys(key.attachmentRuntimeId())->count(key) != 0;
    for (CommitStateActionWalk walk(actions_, database_.get(), CommitStateActionWalk::Runs::Skip); !walk.done();
         walk.next())
        if (setsDocument(*walk.action(), key)) return true;
    return false;
}

std::shared_ptr<const std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>> CommitState::documentKeys(
    const UUId& attachmentRuntimeId) const {
    using KeySet = std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>;
    // Back to a node whose keys are known; the keys set by the enabled actions passed are
    // added to them, oldest first, and kept at the checkpoints passed.
    const CommitEvalActions::Ptr& head = pastRuns(actions_, false);
    std::vector<const CommitEvalActions::Ptr*> passed;
    std::shared_ptr<const KeySet> known;
    CommitStateActionWalk walk(head, database_.get(), CommitStateActionWalk::Runs::Skip);
    for (; !walk.done(); walk.next()) {
        const CommitEvalActions::Ptr* node = walk.node();
        if (evaluationCache_) {
            if (const auto* cached = evaluationCache_->keys(node->get(), attachmentRuntimeId)) {
                known = *cached;
                break;
            }
        }
        passed.push_back(node);
    }
    if (passed.empty() && known) return known;
    auto keys = known ? std::make_shared<KeySet>(*known) : std::make_shared<KeySet>();
    for (auto it = passed.rbegin(); it != passed.rend(); ++it) {
        const CommitEvalAction& action = *(**it)->action();
        if (action.enabled()) {
            if (const auto* set = action.program()->documentSetKeys(attachmentRuntimeId))
                keys->insert(set->begin(), set->end());
        }
        if (evaluationCache_ && (*it)->get() != head.get() && atCheckpoint(***it))
            evaluationCache_->putKeysCheckpoint(**it, attachmentRuntimeId, std::make_shared<const KeySet>(*keys));
    }
    if (evaluationCache_ && head) {
        evaluationCache_->putKeys(head, attachmentRuntimeId, keys);
        if (atCheckpoint(*head)) evaluationCache_->putKeysCheckpoint(head, attachmentRuntimeId, keys);
    }
    return keys;
}

std::shared_ptr<ValueSet> CommitState::keys(const std::shared_ptr<const Attachment>& attachment) const {
    static const std::string where = "Oktra::CommitState::keys";
    if (!attachment) throw ContainerErrors::unexpectedNullValue(component(), where);
    definitions_->checkAttachmentRegistered(component(), where, attachment->runtimeId());
    auto result = ValueSet::make(attachment->keysType());
    const auto& keyType = attachment->typeKey();
    // Held here: a state without the database's caches is the set's only owner.
    const auto documentKeySet = documentKeys(attachment->runtimeId());
    for (const ValueOpcodeKey& key : *documentKeySet)
        result->add(ValueKey::make(keyType, definitions_->checkConcept(key.conceptRuntimeId()), key.instanceId()));
    return result;
}

bool CommitState::has(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const {
    return hasDocument(checkKey("Oktra::CommitState::has", attachment, key));
}

std::shared_ptr<CallLock> CommitState::callLock() const {
    return evaluationCache_ ? evaluationCache_->callLock() : nullptr;
}

std::shared_ptr<ValueOptional> CommitState::get(const std::shared_ptr<const Attachment>& attachment,
                                                const std::shared_ptr<ValueKey>& key) const {
    const ValueOpcodeKey documentKey = checkKey("Oktra::CommitState::get", attachment, key);
    ++cacheRequests_;
    const auto cached = documentCache_.find(documentKey);
    if (cached != documentCache_.end()) {
        ++cacheHits_;
        return std::static_pointer_cast<ValueOptional>(Value::copy(cached->second));
    }
    // The cached optional may share its document with the evaluation cache: neither is handed out.
    auto optional = ValueOptional::make(attachment->optionalDocumentType(), evaluateShared(documentKey));
    documentCache_.emplace(documentKey, optional);
    return std::static_pointer_cast<ValueOptional>(Value::copy(optional));
}

std::shared_ptr<Value> CommitState::tracedEvaluate(const ValueOpcodeKey& key,
                                                   CommitStateTracePrograms& programs) const {
    std::vector<const CommitEvalAction*> passed;
    bool found = false;
    CommitStateActionWalk walk(actions_, database_.get(), CommitStateActionWalk::Runs::Expand);
    for (; !walk.done(); walk.next()) {
        passed.push_back(walk.action().get());
        if (setsDocument(*walk.action(), key)) {
            found = true;
            break;
        }
    }
    if (!found) return nullptr;
    std::shared_ptr<Value> document;
    for (auto it = passed.rbegin(); it != passed.rend(); ++it) {
        const CommitEvalAction& action = **it;
        const auto* opcodes = action.program()->opcodes(key);
        if (opcodes == nullptr) continue;
        auto trace = ValueProcessorTrace::make(action.enabled());
        ValueProcessorTraced::execute(trace, *opcodes, document);
        programs.push_back(CommitStateTraceProgram::make(action.header(), std::move(trace)));
    }
    return document;
}

std::shared_ptr<const CommitStateTrace> CommitState::trace(const std::shared_ptr<const Attachment>& attachment,
                                                           const std::shared_ptr<ValueKey>& key) const {
    const ValueOpcodeKey documentKey = checkKey("Oktra::CommitState::trace", attachment, key);
    CommitStateTracePrograms programs;
    auto document = tracedEvaluate(documentKey, programs);
    return CommitStateTrace::make(attachment, key,
                                  ValueOptional::make(attachment->optionalDocumentType(), std::move(document)),
                                  std::move(programs));
}

}  // namespace Oktra
