#include "Oktra_CommitState.h"

#include <algorithm>
#include <optional>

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
using Touch = CommitEvaluation::Touch;
using TouchSummary = CommitEvaluation::TouchSummary;
using DocumentKey = CommitEvaluationCache::DocumentKey;
constexpr uint64_t spacing = CommitEvaluationCache::checkpointSpacing;
constexpr uint64_t none = Touches::none;

bool changing(const TouchSummary& summary) {
    return summary.changes;
}

// The newest entry of an enabled commit that sets the document: where its replay starts.
uint64_t baseOf(const Touches& touches) {
    return touches.last([](const TouchSummary& summary) { return summary.setsDocument; },
                        [](const Touch& touch) { return touch.enabled && touch.setsDocument; });
}

DocumentKey documentKey(const ValueOpcodeKey& key, uint64_t rank, const TouchSummary& prefix) {
    return DocumentKey{key, rank, prefix.print0, prefix.print1};
}

// The document key of the entry at `index`: its rank and the print of the list up to it.
DocumentKey documentKeyAt(const ValueOpcodeKey& key, const Touches& touches, uint64_t index) {
    return documentKey(key, touches[index].rank, touches.prefix(index));
}

// The prefix's print with the entry's flag turned over.
TouchSummary turned(TouchSummary prefix, const Touch& entry) {
    Touch other = entry;
    other.enabled = !other.enabled;
    const TouchSummary was = TouchSummary::leaf(entry);
    const TouchSummary now = TouchSummary::leaf(other);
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

std::shared_ptr<Value> CommitState::evaluateShared(const ValueOpcodeKey& key, bool keepsPassed) const {
    // The newest enabled Document_Set, then every commit above it that changes the document,
    // replayed in walk order from the last: from the document of a read that saw the same
    // entries, or of a read one step away, or from a checkpoint, or from the Document_Set.
    if (!evaluation_) return nullptr;
    CommitEvaluationCache* const cache = evaluationCache_.get();
    // A document the step left alone reads as at the last read: found without a search of the
    // index, whose nodes a read of many documents after a step would meet cold.
    if (cache != nullptr) {
        if (const auto* known = cache->returned(key, *evaluation_)) return known->document;
    }
    const Touches* touches = evaluation_->touches(key);
    if (touches == nullptr || !touches->summary().setsDocument) return nullptr;
    using Kept = CommitEvaluationCache::Kept;
    // The same list as at the last read, in another evaluation: found without a search of it.
    if (cache != nullptr) {
        if (const auto* known = cache->returned(key, *touches, *evaluation_)) return known->document;
    }
    const uint64_t top = touches->last(changing, [](const Touch& touch) { return touch.changes(); });
    const uint64_t topRank = (*touches)[top].rank;
    const TouchSummary topPrefix = touches->prefix(top);
    // A read keeps its document under the entry on its top and the print of the list up to
    // there: found again by every state whose list agrees up to the top, whatever disabled
    // commits without inserts stand above it.
    const DocumentKey topKey = documentKey(key, topRank, topPrefix);
    if (cache != nullptr) {
        if (const auto* known = cache->returned(topKey, *touches, *evaluation_)) return known->document;
    }
    const uint64_t base = baseOf(*touches);
    const uint64_t enabled = touches->last(changing, [](const Touch& touch) { return touch.enabled; });

    std::shared_ptr<Value> document;
    // Whether an xarray insert of the replay failed (ValueProcessor::replay).
    bool contested = false;
    if (cache != nullptr) {
        // A step turns one commit over; where it is the lowest of the disabled commits above
        // every enabled one (an undo) or the highest enabled one (a redo), and its opcodes are
        // inserts of its own, the document read before the step gives this one.
        const uint64_t undone = enabled + 1 < touches->size() ? enabled + 1 : none;
        for (const uint64_t at : {undone, enabled}) {
            if (at == none || at == base || !(*touches)[at].inserts) continue;
            const Touch& turnedOver = (*touches)[at];
            const DocumentKey before = documentKey(key, topRank, turned(topPrefix, turnedOver));
            const auto* known = cache->document(before);
            // A replay whose insert failed may list a position the commit names as another's.
            if (known == nullptr || known->contested) continue;
            const auto turnedProgram = program(evaluation_->commitAt(turnedOver.rank));
            const auto* opcodes = turnedProgram->opcodes(key);
            if (opcodes == nullptr || !ValueProcessor::insertsOwnPositions(*opcodes)) continue;
            // The document before the step is taken out of the cache: a step seldom goes back,
            // and when nothing else holds it, it is changed in place of a copy.
            std::shared_ptr<Value> previous = known->document;
            cache->eraseDocument(before);
            document = previous.use_count() == 1 ? std::move(previous) : Value::copy(previous);
            if (turnedOver.enabled)
                ValueProcessor::enableInserts(*opcodes, document);
            else
                ValueProcessor::disableInserts(*opcodes, document);
            break;
        }
    }

    if (!document && cache != nullptr && top > base) {
        // The top entry over the document of the entries below it (a commit made on top, or the
        // redo of the highest enabled one), read before the step: that commit replayed on it.
        // The entries between change nothing; a few are passed over.
        uint64_t below = top - 1;
        for (uint64_t passed = 0; below > base && !(*touches)[below].changes() && passed < spacing; ++passed) --below;
        const auto* known =
            (*touches)[below].changes() ? cache->document(documentKeyAt(key, *touches, below)) : nullptr;
        if (known != nullptr) {
            document = Value::copy(known->document);
            contested = known->contested;
            const Touch& touch = (*touches)[top];
            const auto replayed = program(evaluation_->commitAt(touch.rank));
            if (const auto* opcodes = replayed->opcodes(key))
                contested = ValueProcessor::replay(touch.enabled, *opcodes, document) || contested;
            // Commits made on top, each read, keep the checkpoints going: the undos that follow
            // start from the one below them, not from the Document_Set.
            if ((top + 1) % spacing == 0 && top <= enabled) {
                const DocumentKey here = documentKeyAt(key, *touches, top);
                auto copy = Value::copy(document);
                const size_t bytes = CommitEvaluationCache::documentBytes(copy.get());
                const Kept passed{std::move(copy), contested, bytes};
                cache->putCheckpoint(here, top + 1, passed);
                cache->pinCheckpoint(here, top + 1, passed);
            }
        }
    }

    if (!document) {
        // Checkpoints stand at every spacing-th entry, counted from 1.
        uint64_t from = base;
        // The checkpoint this read starts from or puts last: pinned for the document's next reads.
        struct Pin {
            DocumentKey at;
            uint64_t count;
            Kept kept;
        };
        std::optional<Pin> pin;
        if (cache != nullptr) {
            for (uint64_t count = (top + 1) / spacing * spacing; count > base + 1; count -= spacing) {
                const DocumentKey at = documentKeyAt(key, *touches, count - 1);
                if (const auto* known = cache->checkpoint(at, count)) {
                    pin = Pin{at, count, *known};
                    document = Value::copy(known->document);
                    contested = known->contested;
                    from = count;
                    break;
                }
            }
            // A short list has none: the document as its newest Document_Set left it, pinned by
            // the read before, saves the load of that commit, which may be too large for the
            // commits' cache.
            if (!document && top > base) {
                const DocumentKey at = documentKeyAt(key, *touches, base);
                if (const auto* known = cache->checkpoint(at, base + 1)) {
                    pin = Pin{at, base + 1, *known};
                    document = Value::copy(known->document);
                    contested = known->contested;
                    from = base + 1;
                }
            }
        }
        // The documents passed on the way are kept too, as the documents of lists whose top they
        // are, those nearest the top up to replayKeepBytes a read: undos in a row then find each
        // theirs. Checkpoints below the disabled run an undo leaves on top only: those are the
        // ones the next steps find still standing. Only what the caches will keep is copied, judged by the size of
        // the last copy: of a document larger than their budget, the last checkpoint passed.
        size_t kept = 0;
        size_t estimate = 0;
        const uint64_t lastCheckpoint = (std::min(top, enabled) + 1) / spacing * spacing;
        std::optional<CommitDatabase::Reading> reading;
        if (database_) reading.emplace(*database_);
        for (uint64_t at = from; at <= top; ++at) {
            if (reading) reading->loaded();
            const Touch& touch = (*touches)[at];
            const auto replayed = program(evaluation_->commitAt(touch.rank));
            if (const auto* opcodes = replayed->opcodes(key))
                contested = ValueProcessor::replay(touch.enabled, *opcodes, document) || contested;
            if (cache == nullptr || !document || at > enabled) continue;
            bool checkpoint = (at + 1) % spacing == 0;
            bool keep = keepsPassed && at < top && touch.changes() && top - at <= spacing;
            const bool pinsBase = at == base && top > base;
            if (!checkpoint && !keep && !pinsBase) continue;
            if (estimate == 0) estimate = CommitEvaluationCache::documentBytes(document.get());
            checkpoint = checkpoint && cache->keepsCheckpoint(at + 1, lastCheckpoint, estimate);
            keep = keep && (top - at) * estimate <= CommitEvaluationCache::replayKeepBytes &&
                   kept + estimate <= CommitEvaluationCache::replayKeepBytes;
            if (!checkpoint && !keep && !pinsBase) continue;
            // One copy for both caches: neither changes what it holds.
            const DocumentKey here = documentKeyAt(key, *touches, at);
            auto copy = Value::copy(document);
            estimate = CommitEvaluationCache::documentBytes(copy.get());
            const Kept passed{std::move(copy), contested, estimate};
            if (checkpoint) cache->putCheckpoint(here, at + 1, passed);
            if (checkpoint || pinsBase) pin = Pin{here, at + 1, passed};
            if (keep) {
                kept += estimate;
                cache->putDocument(here, passed);
            }
        }
        if (pin) cache->pinCheckpoint(pin->at, pin->count, std::move(pin->kept));
    }
    if (cache != nullptr) {
        cache->putReturned(topKey, *touches,
                           Kept{document, contested, CommitEvaluationCache::documentBytes(document.get())},
                           *evaluation_);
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
        const uint64_t count = touches->size();
        if (count % spacing != 0) continue;
        if (baseOf(*touches) + 1 + spacing <= count &&
            cache->checkpoint(documentKeyAt(key, *touches, count - spacing - 1), count - spacing) == nullptr)
            continue;
        evaluateShared(key, false);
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
    const uint64_t base = baseOf(*touches);
    if (base == none) return nullptr;
    std::shared_ptr<Value> document;
    for (uint64_t at = base; at < touches->size(); ++at) {
        const auto replayed = action(evaluation_->commitAt((*touches)[at].rank), (*touches)[at].enabled);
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

CommitLineReplay::Flags CommitLineReplay::finalFlags(const std::vector<CommitHeaderPtr>& line) {
    // The walk meets the line from its top: the first effective decision met on a commit
    // decides it, as CommitDatabase::evalActions does.
    Flags decided;
    for (const CommitHeaderPtr& header : line) {
        const auto type = static_cast<CommitType>(header->type());
        if (type != CommitType::Disable && type != CommitType::Enable) continue;
        const auto found = decided.find(header->commitId());
        if (found != decided.end() && !found->second) continue;
        decided.emplace(header->targetId(), type == CommitType::Enable);
    }
    return decided;
}

void CommitLineReplay::seed(const CommitState& start, CommitEvaluationCache& cache) {
    const CommitEvaluation& evaluation = *start.evaluation();
    evaluation.documents().forEach([&](const CommitEvaluation::Documents::Node& node) {
        Running& running = running_[node.key];
        running.followed = followed_ < documentsMost;
        if (!running.followed) return;
        ++followed_;
        const TouchSummary whole = node.mapped.summary();
        running.count = node.mapped.size();
        running.print0 = whole.print0;
        running.print1 = whole.print1;
        if (!whole.setsDocument) return;
        // Read as the state reads it, which keeps it with its flag for contested inserts.
        auto document = start.evaluateShared(node.key);
        const auto* kept = cache.returned(node.key, evaluation);
        running.contested = kept == nullptr || kept->contested;
        running.document = document ? Value::copy(document) : nullptr;
    });
    ranked_ = evaluation.rankOf(evaluation.commitId());
}

void CommitLineReplay::step(const CommitEvaluation& evaluation, const Commit& commit,
                            const CommitEvaluation::Load& load, CommitEvaluationCache& cache) {
    const CommitHeader& header = *commit.header();
    const uint64_t rank = evaluation.rankOf(header.commitId());
    if (rank == 0) return;
    // A merge's branch took the ranks between the commit before it and the merge.
    if (header.type() == static_cast<int32_t>(CommitType::Merge)) {
        for (uint64_t at = ranked_ + 1; at < rank; ++at) {
            const auto branch = load(evaluation.commitAt(at));
            replay(evaluation, at, *branch, cache);
        }
    } else {
        replay(evaluation, rank, commit, cache);
    }
    ranked_ = std::max(ranked_, rank);
}

void CommitLineReplay::replay(const CommitEvaluation& evaluation, uint64_t rank, const Commit& commit,
                              CommitEvaluationCache& cache) {
    const CommitHeader& header = *commit.header();
    if (header.type() != static_cast<int32_t>(CommitType::Mutations) || !commit.program()) return;
    const auto decided = flags_.find(header.commitId());
    const bool effective = decided != flags_.end() ? decided->second : evaluation.effective(rank);
    const TouchSummary leaf = TouchSummary::leaf(Touch{header.commitId().hash(), rank, effective, false, false});
    for (const auto& [key, opcodes] : commit.program()->opcodes()) {
        auto [at, added] = running_.try_emplace(key);
        Running& running = at->second;
        if (added) {
            running.followed = followed_ < documentsMost;
            followed_ += running.followed ? 1 : 0;
        }
        if (!running.followed) continue;
        running.contested = ValueProcessor::replay(effective, opcodes, running.document) || running.contested;
        running.print0 += leaf.print0;
        running.print1 += leaf.print1;
        if (++running.count % spacing != 0 || running.large || !running.document) continue;
        // Keyed by the flags it was replayed with: a later decision that turns one over leaves it
        // unfound.
        const size_t bytes = CommitEvaluationCache::documentBytes(running.document.get());
        running.large = bytes > checkpointBytes;
        if (running.large) continue;
        TouchSummary prefix;
        prefix.print0 = running.print0;
        prefix.print1 = running.print1;
        cache.putCheckpoint(documentKey(key, rank, prefix), running.count,
                            CommitEvaluationCache::Kept{Value::copy(running.document), running.contested, bytes});
    }
}

void CommitLineReplay::keep(const CommitEvaluation& evaluation, CommitEvaluationCache& cache) {
    for (auto& [key, running] : running_) {
        if (!running.followed || !running.document) continue;
        const Touches* touches = evaluation.touches(key);
        if (touches == nullptr) continue;
        const TouchSummary whole = touches->summary();
        if (!whole.setsDocument || whole.print0 != running.print0 || whole.print1 != running.print1) continue;
        const uint64_t top = touches->last(changing, [](const Touch& touch) { return touch.changes(); });
        const size_t bytes = CommitEvaluationCache::documentBytes(running.document.get());
        cache.putDocument(documentKey(key, (*touches)[top].rank, touches->prefix(top)),
                          CommitEvaluationCache::Kept{std::move(running.document), running.contested, bytes});
    }
    running_.clear();
}

}  // namespace Oktra
