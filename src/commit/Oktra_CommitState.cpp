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

using Touches = CommitEvaluation::Touches;
using TouchNode = Touches::Node;
using TouchSummary = CommitEvaluation::TouchSummary;
using DocumentKey = CommitEvaluationCache::DocumentKey;
constexpr uint64_t spacing = CommitEvaluationCache::checkpointSpacing;

bool always(const TouchSummary&) {
    return true;
}
bool changing(const TouchSummary& summary) {
    return summary.changes;
}

// The entry at `index` of the list, counted from 1 at the lowest rank.
const TouchNode* nth(const Touches& touches, uint64_t index) {
    for (const TouchNode* at = touches.root().get(); at != nullptr;) {
        const uint64_t left = at->left ? at->left->summary.count : 0;
        if (index <= left) {
            at = at->left.get();
        } else if (index == left + 1) {
            return at;
        } else {
            index -= left + 1;
            at = at->right.get();
        }
    }
    return nullptr;
}

// The entry of least rank above `rank`.
const TouchNode* above(const Touches& touches, uint64_t rank) {
    const TouchNode* found = nullptr;
    for (const TouchNode* at = touches.root().get(); at != nullptr;) {
        if (at->key > rank) {
            found = at;
            at = at->left.get();
        } else {
            at = at->right.get();
        }
    }
    return found;
}

DocumentKey documentKey(const ValueOpcodeKey& key, uint64_t rank, const TouchSummary& prefix) {
    return DocumentKey{key, rank, prefix.print0, prefix.print1};
}

// The prefix's print with the entry's flag turned over.
TouchSummary turned(TouchSummary prefix, const TouchNode& entry) {
    CommitEvaluation::Touch other = entry.mapped;
    other.enabled = !other.enabled;
    const TouchSummary was = TouchSummary::leaf(entry.key, entry.mapped);
    const TouchSummary now = TouchSummary::leaf(entry.key, other);
    prefix.print0 = prefix.print0 - was.print0 + now.print0;
    prefix.print1 = prefix.print1 - was.print1 + now.print1;
    return prefix;
}

}  // namespace

CommitState::CommitState(Private, const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                         CommitEvaluation::Ptr evaluation, std::shared_ptr<CommitEvaluationCache> evaluationCache,
                         std::shared_ptr<CommitDatabase> database)
    : commitId_(commitId),
      definitions_(std::move(definitions)),
      evaluation_(std::move(evaluation)),
      evaluationCache_(std::move(evaluationCache)),
      database_(std::move(database)) {}

std::shared_ptr<CommitState> CommitState::make(const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                                               const EvalActions& evalActions) {
    return std::make_shared<CommitState>(Private{}, commitId, std::move(definitions),
                                         evalActions.empty() ? nullptr : CommitEvaluation::fromActions(evalActions),
                                         nullptr, nullptr);
}

std::shared_ptr<CommitState> CommitState::make(const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                                               CommitEvaluation::Ptr evaluation,
                                               std::shared_ptr<CommitEvaluationCache> evaluationCache,
                                               std::shared_ptr<CommitDatabase> database) {
    return std::make_shared<CommitState>(Private{}, commitId, std::move(definitions), std::move(evaluation),
                                         std::move(evaluationCache), std::move(database));
}

std::shared_ptr<CommitState> CommitState::makeInitial(std::shared_ptr<const Definitions> definitions) {
    return make(CommitId::invalid(), std::move(definitions), nullptr, nullptr, nullptr);
}

std::shared_ptr<const CommitEvalAction> CommitState::action(const CommitId& commitId, bool enabled) const {
    if (const auto* given = evaluation_->givenAction(commitId)) {
        if ((*given)->enabled() == enabled) return *given;
        return CommitEvalAction::make(enabled, (*given)->header(), (*given)->program());
    }
    const auto loaded = database_->commit(commitId);
    return CommitEvalAction::make(enabled, loaded->header(), loaded->program());
}

std::shared_ptr<const ValueProgram> CommitState::program(const CommitId& commitId) const {
    if (const auto* given = evaluation_->givenAction(commitId)) return (*given)->program();
    return database_->commit(commitId)->program();
}

CommitState::EvalActions CommitState::evalActions() const {
    EvalActions actions;
    if (!evaluation_) return actions;
    const auto mutations = evaluation_->mutations();
    actions.reserve(mutations.size());
    for (const auto& [commitId, enabled] : mutations) actions.push_back(action(commitId, enabled));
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

std::shared_ptr<Value> CommitState::evaluateShared(const ValueOpcodeKey& key) const {
    // The newest enabled Document_Set, then every commit above it that changes the document,
    // replayed in walk order from the last: from the document of a read that saw the same
    // entries, or of a read one step away, or from a checkpoint, or from the Document_Set.
    const Touches* touches = evaluation_ ? evaluation_->touches(key) : nullptr;
    if (touches == nullptr || !touches->summary().setsDocument) return nullptr;
    CommitEvaluationCache* const cache = evaluationCache_.get();
    // First by the print of the whole list, read off its root: the document of a list that no
    // step changed is found without a search.
    const DocumentKey wholeKey = documentKey(key, UINT64_MAX, touches->summary());
    if (cache != nullptr) {
        if (const auto* known = cache->document(wholeKey)) return *known;
    }
    const TouchNode* base =
        touches->last([](const TouchSummary& summary) { return summary.setsDocument; },
                      [](const TouchNode& node) { return node.mapped.enabled && node.mapped.setsDocument; });
    const TouchNode* top = touches->last(changing, [](const TouchNode& node) { return node.mapped.changes(); });
    const TouchNode* enabled = touches->last(changing, [](const TouchNode& node) { return node.mapped.enabled; });
    const TouchSummary topPrefix = touches->prefix(top->key);
    if (cache != nullptr) {
        if (const auto* known = cache->document(documentKey(key, top->key, topPrefix))) {
            auto document = *known;
            cache->putDocument(wholeKey, document);
            return document;
        }
    }

    std::shared_ptr<Value> document;
    if (cache != nullptr) {
        // A step turns one commit over; where it is the lowest of the disabled commits above
        // every enabled one (an undo) or the highest enabled one (a redo), and its opcodes are
        // inserts of its own, the document read before the step gives this one.
        const TouchNode* undone = above(*touches, enabled->key);
        for (const TouchNode* turnedOver : {undone, enabled}) {
            if (turnedOver == nullptr || !turnedOver->mapped.inserts || turnedOver == base) continue;
            const DocumentKey before = documentKey(key, top->key, turned(topPrefix, *turnedOver));
            const auto* known = cache->document(before);
            if (known == nullptr) continue;
            const auto turnedProgram = program(turnedOver->mapped.commitId);
            const auto* opcodes = turnedProgram->opcodes(key);
            if (opcodes == nullptr || !ValueProcessor::insertsOwnPositions(*opcodes)) continue;
            // The document before the step is taken out of the cache: a step seldom goes back,
            // and when nothing else holds it, it is changed in place of a copy.
            std::shared_ptr<Value> previous = *known;
            cache->eraseDocument(before);
            cache->eraseDocument(documentKey(key, UINT64_MAX, turned(touches->summary(), *turnedOver)));
            document = previous.use_count() == 1 ? std::move(previous) : Value::copy(previous);
            if (turnedOver->mapped.enabled)
                ValueProcessor::enableInserts(*opcodes, document);
            else
                ValueProcessor::disableInserts(*opcodes, document);
            break;
        }
    }

    if (!document) {
        const uint64_t baseIndex = touches->prefix(base->key).count;
        uint64_t from = baseIndex;
        if (cache != nullptr) {
            for (uint64_t index = topPrefix.count / spacing * spacing; index > baseIndex; index -= spacing) {
                const TouchNode* node = nth(*touches, index);
                if (const auto* known = cache->checkpoint(documentKey(key, node->key, touches->prefix(node->key)))) {
                    document = Value::copy(*known);
                    from = index + 1;
                    break;
                }
            }
        }
        std::vector<const TouchNode*> entries;
        if (from <= topPrefix.count)
            touches->range(nth(*touches, from)->key, top->key, always,
                           [&](const TouchNode& node) { entries.push_back(&node); });
        uint64_t index = from;
        for (const TouchNode* node : entries) {
            const auto replayed = program(node->mapped.commitId);
            if (const auto* opcodes = replayed->opcodes(key))
                ValueProcessor::execute(true, node->mapped.enabled, *opcodes, document);
            // Checkpoints below the disabled run an undo leaves on top only: those are the
            // ones the next steps find still standing.
            if (cache != nullptr && index % spacing == 0 && node->key <= enabled->key)
                cache->putCheckpoint(documentKey(key, node->key, touches->prefix(node->key)),
                                     document ? Value::copy(document) : nullptr);
            ++index;
        }
    }
    if (cache != nullptr) {
        const size_t bytes = CommitEvaluationCache::documentBytes(document.get());
        cache->putDocument(documentKey(key, top->key, topPrefix), document, bytes);
        cache->putDocument(wholeKey, document, bytes);
    }
    return document;
}

std::shared_ptr<Value> CommitState::evaluate(const ValueOpcodeKey& key) const {
    auto document = evaluateShared(key);
    // What the caches hold is never handed out.
    return document && evaluationCache_ ? Value::copy(document) : document;
}

void CommitState::keepCheckpoints(const ValueProgram& program) const {
    CommitEvaluationCache* const cache = evaluationCache_.get();
    if (cache == nullptr || !evaluation_) return;
    for (const auto& entry : program.opcodes()) {
        const ValueOpcodeKey& key = entry.first;
        const Touches* touches = evaluation_->touches(key);
        if (touches == nullptr || !touches->summary().setsDocument) continue;
        const uint64_t count = touches->summary().count;
        if (count % spacing != 0) continue;
        const TouchNode* base =
            touches->last([](const TouchSummary& summary) { return summary.setsDocument; },
                          [](const TouchNode& node) { return node.mapped.enabled && node.mapped.setsDocument; });
        if (touches->prefix(base->key).count + spacing <= count) {
            const TouchNode* before = nth(*touches, count - spacing);
            if (cache->checkpoint(documentKey(key, before->key, touches->prefix(before->key))) == nullptr) continue;
        }
        evaluateShared(key);
    }
}

bool CommitState::hasDocument(const ValueOpcodeKey& key) const {
    return evaluation_ && evaluation_->hasDocument(key);
}

std::shared_ptr<const std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>> CommitState::documentKeys(
    const UUId& attachmentRuntimeId) const {
    auto keys = std::make_shared<std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>>();
    if (evaluation_)
        evaluation_->forEachDocument(attachmentRuntimeId, [&](const ValueOpcodeKey& key) { keys->insert(key); });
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
    const Touches* touches = evaluation_ ? evaluation_->touches(key) : nullptr;
    if (touches == nullptr) return nullptr;
    const TouchNode* base =
        touches->last([](const TouchSummary& summary) { return summary.setsDocument; },
                      [](const TouchNode& node) { return node.mapped.enabled && node.mapped.setsDocument; });
    if (base == nullptr) return nullptr;
    std::vector<const TouchNode*> entries;
    touches->range(base->key, UINT64_MAX, always, [&](const TouchNode& node) { entries.push_back(&node); });
    std::shared_ptr<Value> document;
    for (const TouchNode* node : entries) {
        const auto replayed = action(node->mapped.commitId, node->mapped.enabled);
        const auto* opcodes = replayed->program()->opcodes(key);
        if (opcodes == nullptr) continue;
        auto trace = ValueProcessorTrace::make(replayed->enabled());
        ValueProcessorTraced::execute(trace, *opcodes, document);
        programs.push_back(CommitStateTraceProgram::make(replayed->header(), std::move(trace)));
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
