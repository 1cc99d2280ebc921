#include "Oktra_CommitState.h"

#include <algorithm>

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

// Along an action list from its head. Where a node let its tail go, the rest is the evaluation of
// the commit it names, read from the database again; a node standing for a whole evaluation is
// read as that list. The walk holds what it read, so every node it passed stays valid while it
// lasts, and it stops only at nodes with an action.
class CommitStateActionWalk {
public:
    CommitStateActionWalk(const CommitEvalActions::Ptr& head, CommitDatabase* database)
        : node_(head.get()), database_(database) {
        settle();
    }

    const CommitEvalActions* node() const { return node_; }

    void next() {
        if (const auto& following = node_->next())
            node_ = following.get();
        else
            readTail();
        settle();
    }

private:
    void readTail() {
        if (!node_->tailReleased() || database_ == nullptr) {
            node_ = nullptr;
            return;
        }
        const CommitId& named = node_->tailCommitId();
        read_.push_back(node_->wholeTail() ? database_->wholeEvaluation(named) : database_->evaluation(named));
        node_ = read_.back().get();
    }

    void settle() {
        while (node_ != nullptr && !node_->action()) readTail();
    }

    const CommitEvalActions* node_;
    CommitDatabase* const database_;
    std::vector<CommitEvalActions::Ptr> read_;
};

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
    for (CommitStateActionWalk walk(actions_, database_.get()); walk.node() != nullptr; walk.next())
        actions.push_back(walk.node()->action());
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
    // nodes passed are replayed on top, oldest first.
    std::vector<const CommitEvalActions*> passed;
    std::shared_ptr<Value> document;
    bool found = false;
    bool fromCache = false;
    CommitStateActionWalk walk(head, database_.get());
    for (; walk.node() != nullptr; walk.next()) {
        const CommitEvalActions* node = walk.node();
        if (evaluationCache_ && node != head.get()) {
            if (const auto* known = evaluationCache_->document(node, key)) {
                document = *known;
                found = fromCache = true;
                break;
            }
        }
        passed.push_back(node);
        if (setsDocument(*node->action(), key)) {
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
        const CommitEvalAction& action = *(*it)->action();
        if (const auto* opcodes = action.program()->opcodes(key))
            ValueProcessor::execute(true, action.enabled(), *opcodes, document);
    }
    if (evaluationCache_ && head) evaluationCache_->putDocument(head, key, document);
    return document;
}

std::shared_ptr<Value> CommitState::evaluateShared(const ValueOpcodeKey& key) const {
    if (evaluationCache_ && actions_) {
        if (const auto* known = evaluationCache_->document(actions_.get(), key)) return *known;
    }
    return documentAt(actions_, key);
}

std::shared_ptr<Value> CommitState::evaluate(const ValueOpcodeKey& key) const {
    auto document = evaluateShared(key);
    // What the caches hold is never handed out.
    return document && evaluationCache_ ? Value::copy(document) : document;
}

bool CommitState::hasDocument(const ValueOpcodeKey& key) const {
    if (evaluationCache_) return documentKeys(key.attachmentRuntimeId())->count(key) != 0;
    for (CommitStateActionWalk walk(actions_, database_.get()); walk.node() != nullptr; walk.next())
        if (setsDocument(*walk.node()->action(), key)) return true;
    return false;
}

std::shared_ptr<const std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>> CommitState::documentKeys(
    const UUId& attachmentRuntimeId) const {
    using KeySet = std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>;
    // Back to a node whose keys are known; the keys set by the enabled actions passed are
    // added to them.
    std::vector<const CommitEvalActions*> passed;
    std::shared_ptr<const KeySet> known;
    CommitStateActionWalk walk(actions_, database_.get());
    for (; walk.node() != nullptr; walk.next()) {
        const CommitEvalActions* node = walk.node();
        if (evaluationCache_) {
            if (const auto* cached = evaluationCache_->keys(node, attachmentRuntimeId)) {
                known = *cached;
                break;
            }
        }
        passed.push_back(node);
    }
    if (passed.empty() && known) return known;
    auto keys = known ? std::make_shared<KeySet>(*known) : std::make_shared<KeySet>();
    for (const CommitEvalActions* node : passed) {
        const CommitEvalAction& action = *node->action();
        if (!action.enabled()) continue;
        if (const auto* set = action.program()->documentSetKeys(attachmentRuntimeId))
            keys->insert(set->begin(), set->end());
    }
    if (evaluationCache_ && actions_) evaluationCache_->putKeys(actions_, attachmentRuntimeId, keys);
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
    CommitStateActionWalk walk(actions_, database_.get());
    for (; walk.node() != nullptr; walk.next()) {
        const CommitEvalActions* node = walk.node();
        passed.push_back(node->action().get());
        if (setsDocument(*node->action(), key)) {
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
