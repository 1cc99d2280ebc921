#include "Oktra_CommitState.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Oktra_Attachment.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitWork.h"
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
#include "Oktra_ValueOpcode.h"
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
using Kept = CommitEvaluationCache::Kept;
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

// The document at the top of `prefix`, the summary of its list up to an entry: the entries
// counted and their print, whatever the ranks of the evaluation that holds them.
// `topHash`: the hash of the commit of the entry at the top.
DocumentKey documentKey(const ValueOpcodeKey& key, const TouchSummary& prefix, uint64_t topHash) {
    return DocumentKey{key, prefix.count, prefix.print0, prefix.print1, topHash};
}

// The document key of the entry at `index`.
DocumentKey documentKeyAt(const ValueOpcodeKey& key, const Touches& touches, uint64_t index) {
    return documentKey(key, touches.prefix(index), touches[index].idHash);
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

// The checkpoint a read starts from or puts last: pinned for the document's next reads.
struct Pin {
    DocumentKey at;
    uint64_t count;
    Kept kept;
};

}  // namespace

namespace {

using Replayed = CommitState::Replayed;

Replayed replayedFrom(const Kept& kept, std::shared_ptr<Value> document) {
    return Replayed{std::move(document), kept.contested, kept.bytes, kept.unmeasured};
}

Kept keptOf(const Replayed& replayed, std::shared_ptr<Value> document) {
    return Kept{std::move(document), replayed.contested, replayed.bytes, replayed.unmeasured};
}

// The estimate of a document grown by what the opcodes replayed on it carry: a small step costs
// what it changed, not a walk of the document. Unknown stays unknown.
void grow(Replayed& replayed, const ValueOpcode::List& opcodes, bool enabled) {
    if (replayed.bytes == 0) return;
    const size_t added = CommitEvaluationCache::opcodesBytes(opcodes, enabled);
    replayed.bytes += added;
    replayed.unmeasured += added;
}

// The estimate, measured by a walk when unknown or when what was added since the last walk
// passes an eighth of it: removes and replaced values shrink a document unseen, so an estimate
// is never more than that much too large, and a walk is paid for by the steps that grew it.
size_t measured(Replayed& replayed, CommitEvaluationCache& cache) {
    if (replayed.bytes == 0 || replayed.unmeasured > replayed.bytes / 8) {
        replayed.bytes = cache.measure(replayed.document.get());
        replayed.unmeasured = 0;
    }
    return replayed.bytes;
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

// What one read of a document knows of its list: where its replay ends and where it may start.
struct CommitState::ListRead {
    const ValueOpcodeKey& key;
    const Touches& touches;
    // Null for a state without the database's caches: only the Document_Set is at hand then.
    CommitEvaluationCache* cache;
    // The newest entry that changes the document, and the summary of the list up to it.
    uint64_t top;
    TouchSummary topPrefix;
    // The key a read keeps its document under: found again by every state whose list agrees up
    // to the top, whatever disabled commits without inserts stand above it.
    DocumentKey topKey;
    // The newest enabled Document_Set, and the newest enabled entry.
    uint64_t base;
    uint64_t enabled;
};

// The document at entry `from` - 1 of the list (nothing below the Document_Set), where a replay
// starts, and the checkpoint it pins for the document's next reads.
struct CommitState::ReplayStart {
    Replayed replayed;
    uint64_t from;
    std::optional<Pin> pin;
};

namespace {

// Returned by the last read, from this evaluation or from its parent when the step left the
// document alone: found without a search of the index, whose nodes a read of many documents
// after a step would meet cold. No search, no replay.
const Kept* returnedUnchanged(CommitEvaluationCache* cache, const ValueOpcodeKey& key,
                              const CommitEvaluation& evaluation) {
    return cache != nullptr ? cache->returned(key, evaluation) : nullptr;
}

// The same list as at the last read, in another evaluation: found by the list's identity, without
// a search of it. No replay.
const Kept* returnedForSameList(CommitEvaluationCache* cache, const ValueOpcodeKey& key, const Touches& touches,
                                const CommitEvaluation& evaluation) {
    return cache != nullptr ? cache->returned(key, touches, evaluation) : nullptr;
}

// Kept under the top's print by a read or a replay that passed it: a list that agrees up to its
// top, whatever disabled commits without inserts stand above it. No replay.
const Kept* keptAtTop(CommitEvaluationCache* cache, const DocumentKey& topKey, const Touches& touches,
                      const CommitEvaluation& evaluation) {
    return cache != nullptr ? cache->returned(topKey, touches, evaluation) : nullptr;
}

Replayed takeDocument(CommitEvaluationCache& cache, const DocumentKey& key, const Kept& known,
                      std::shared_ptr<Value> document) {
    // A step seldom goes back: the document before it is taken out of the cache, and when nothing
    // else holds it, it is changed in place of a copy.
    Replayed taken = replayedFrom(known, nullptr);
    cache.eraseDocument(key);
    taken.document = document.use_count() == 1 ? std::move(document) : cache.copy(document, taken.bytes);
    taken.contested = false;
    return taken;
}

// The document kept at the newest entry at or below `upTo` that changes it (the entries between
// change nothing; fewer than checkpointSpacing are passed over); null when none is kept.
uint64_t changingBelow(const Touches& touches, uint64_t base, uint64_t upTo) {
    uint64_t below = upTo;
    for (uint64_t passed = 0; below > base && !touches[below].changes() && passed < spacing; ++passed) --below;
    return touches[below].changes() ? below : none;
}

const Kept* keptBelow(CommitEvaluationCache& cache, const ValueOpcodeKey& key, const Touches& touches, uint64_t base,
                      uint64_t upTo, bool forReader = true) {
    const uint64_t below = changingBelow(touches, base, upTo);
    return below != none ? cache.document(documentKeyAt(key, touches, below), forReader) : nullptr;
}

}  // namespace

// The document kept at the newest entry between the top and the checkpoint below it that changes
// it: the last read's, when the document was edited a few steps since (a reader that reads now and
// then), which a replay from that checkpoint would pass again. Fewer than checkpointSpacing
// look-ups, each key made from the one above it by taking an entry off the print; not the newest
// entry below the top that changes it, which replayedOnTop asked for already.
std::optional<CommitState::ReplayStart> CommitState::keptAboveCheckpoint(const ListRead& read, bool forReader) {
    if (read.cache == nullptr || read.top == 0) return std::nullopt;
    const uint64_t lowest = std::max(read.base + 1, (read.top + 1) / spacing * spacing);
    TouchSummary prefix = read.topPrefix;
    bool asked = false;
    for (uint64_t at = read.top - 1; at + 1 > lowest; --at) {
        const TouchSummary above = TouchSummary::leaf(read.touches[at + 1]);
        --prefix.count;
        prefix.print0 -= above.print0;
        prefix.print1 -= above.print1;
        const Touch& touch = read.touches[at];
        if (!touch.changes() || !std::exchange(asked, true)) continue;
        if (const auto* known = read.cache->document(documentKey(read.key, prefix, touch.idHash), forReader))
            return ReplayStart{replayedFrom(*known, read.cache->copy(known->document, known->bytes)), at + 1,
                               std::nullopt};
    }
    return std::nullopt;
}

// The newest checkpoint at or below entry `upTo`, above the Document_Set: a replay from it passes
// fewer than checkpointSpacing entries when the one below the entry is kept.
std::optional<CommitState::ReplayStart> CommitState::checkpointBelow(const ListRead& read, uint64_t upTo) {
    if (read.cache == nullptr) return std::nullopt;
    // Checkpoints stand at every spacing-th entry, counted from 1.
    for (uint64_t count = (upTo + 1) / spacing * spacing; count > read.base + 1; count -= spacing) {
        const DocumentKey at = documentKeyAt(read.key, read.touches, count - 1);
        if (const auto* known = read.cache->checkpoint(at, count))
            return ReplayStart{replayedFrom(*known, read.cache->copy(known->document, known->bytes)), count,
                               Pin{at, count, *known}};
    }
    return std::nullopt;
}

// The Document_Set: the document as it left it, kept by the step that set it or pinned by the
// read before, saves the load of that commit, which may be too large for the commits' cache (the
// first read of an import); else the replay starts with it. A whole replay of the list, for a
// list too short for checkpoints or one whose checkpoints are gone.
CommitState::ReplayStart CommitState::documentSetStart(const ListRead& read, uint64_t upTo) {
    if (read.cache != nullptr && upTo >= read.base) {
        const DocumentKey at = documentKeyAt(read.key, read.touches, read.base);
        if (const auto* known = read.cache->checkpoint(at, read.base + 1))
            return ReplayStart{replayedFrom(*known, read.cache->copy(known->document, known->bytes)), read.base + 1,
                               Pin{at, read.base + 1, *known}};
    }
    return ReplayStart{{}, read.base, std::nullopt};
}

CommitState::ListRead CommitState::listRead(const ValueOpcodeKey& key, const Touches& touches) const {
    const uint64_t top = touches.last(changing, [](const Touch& touch) { return touch.changes(); });
    const TouchSummary topPrefix = touches.prefix(top);
    return ListRead{key,
                    touches,
                    evaluationCache_.get(),
                    top,
                    topPrefix,
                    documentKey(key, topPrefix, touches[top].idHash),
                    baseOf(touches),
                    touches.last([](const TouchSummary& summary) { return summary.enabled; },
                                 [](const Touch& touch) { return touch.enabled; })};
}

std::shared_ptr<Value> CommitState::evaluateShared(const ValueOpcodeKey& key, bool forReader) const {
    // The newest enabled Document_Set, then every commit above it that changes the document,
    // each with its flag: the sources below give that document, the cheapest first, each either
    // the document or nothing, so the next is tried. The documents the reads returned are a
    // reader's only: found there, they count as read.
    if (!evaluation_) return nullptr;
    CommitEvaluationCache* const cache = evaluationCache_.get();
    CommitEvaluationCache* const returned = forReader ? cache : nullptr;
    if (const auto* known = returnedUnchanged(returned, key, *evaluation_)) return known->document;
    const Touches* touches = evaluation_->touches(key);
    if (touches == nullptr || !touches->summary().setsDocument) return nullptr;
    if (const auto* known = returnedForSameList(returned, key, *touches, *evaluation_)) return known->document;
    const ListRead read = listRead(key, *touches);
    if (const auto* known = keptAtTop(returned, read.topKey, *touches, *evaluation_)) return known->document;

    Replayed replayed = forReader ? turnedOver(read) : Replayed{};
    if (!replayed.document) replayed = replayedOnTop(read, forReader);
    if (!replayed.document) {
        std::optional<ReplayStart> start = keptAboveCheckpoint(read, forReader);
        if (!start) start = checkpointBelow(read, read.top);
        if (!start) start = documentSetStart(read, read.top);
        replayed = replayUpTo(read, std::move(*start), read.top, forReader);
    }
    if (returned != nullptr) {
        measured(replayed, *cache);
        cache->putReturned(read.topKey, *touches, keptOf(replayed, replayed.document), *evaluation_);
    }
    return replayed.document;
}

CommitState::Replayed CommitState::turnedOver(const ListRead& read) const {
    // A step turns one commit over; where it is one of the disabled commits above every enabled
    // one (an undo) or the highest enabled one (a redo), the document read before the step gives
    // this one: every commit after it is disabled, and only inserts positions. The one an undo
    // disabled is the lowest of them, unless undos given up (an edit made after them) lie
    // between: then it is the one the step's decision names, or that the decision it names
    // names (an undo after a redo enables the disable commit the redo disabled). Any entry
    // tried is exact: the document before is found only under the list with its flag turned.
    if (read.cache == nullptr) return {};
    uint64_t undone = read.enabled + 1 < read.touches.size() ? read.enabled + 1 : none;
    uint64_t rank = evaluation_->walkedCount();
    for (int hops = 0; hops < 4; ++hops) {
        const CommitId& target = evaluation_->targetAt(rank);
        rank = target.isValid() ? evaluation_->rankOf(target) : 0;
        if (rank == 0) break;
        const uint64_t named = CommitEvaluation::indexOf(read.touches, rank);
        if (named == none) continue;
        if (named > read.enabled) undone = named;
        break;
    }
    for (const uint64_t at : {undone, read.enabled}) {
        if (at == none || at == read.base) continue;
        Replayed replayed = read.touches[at].inserts ? turnedOverInserts(read, at) : turnedOverChanges(read, at);
        if (replayed.document) return replayed;
    }
    return {};
}

CommitState::Replayed CommitState::turnedOverInserts(const ListRead& read, uint64_t at) const {
    // Its opcodes are inserts of its own: its positions disabled or enabled again in the document
    // before the step. No replay, no copy when the cache held it alone.
    const Touch& turnedOver = read.touches[at];
    const DocumentKey before = documentKey(read.key, turned(read.topPrefix, turnedOver), read.topKey.topHash);
    const auto* known = read.cache->document(before);
    // A replay whose insert failed may list a position the commit names as another's.
    if (known == nullptr || known->contested) return {};
    const auto turnedProgram = program(evaluation_->commitAt(turnedOver.rank));
    const auto* opcodes = turnedProgram->opcodes(read.key);
    if (opcodes == nullptr || !ValueProcessor::insertsOwnPositions(*opcodes)) return {};
    Replayed replayed = takeDocument(*read.cache, before, *known, known->document);
    if (turnedOver.enabled) {
        ValueProcessor::enableInserts(CommitWork::applying(*opcodes), replayed.document);
        grow(replayed, *opcodes, true);
    } else {
        ValueProcessor::disableInserts(CommitWork::applying(*opcodes), replayed.document);
    }
    return replayed;
}

CommitState::Replayed CommitState::turnedOverChanges(const ListRead& read, uint64_t at) const {
    // Its opcodes change values in place (fields, entries, the values of listed xarray
    // positions), which the disabled run above it leaves alone: the document before the step with
    // those taken from the document below the commit, and the commit replayed on them when it is
    // enabled (ValueProcessor::turnOverInPlace). An undo in a run of a list editor's inserts,
    // removes and field changes so costs a replay from the checkpoint below the commit, at most
    // checkpointSpacing commits, never the run above it; a redo, the commit alone.
    const Touch& turnedOver = read.touches[at];
    if (at >= read.top || turnedOver.setsDocument) return {};
    const DocumentKey before = documentKey(read.key, turned(read.topPrefix, turnedOver), read.topKey.topHash);
    const auto* known = read.cache->document(before);
    if (known == nullptr || known->contested) return {};
    // Held: the replay below may push it out of the cache.
    std::shared_ptr<Value> previous = known->document;
    // Its estimate, without a hold on it: a document no one else holds is changed in place.
    const Kept previousKept{nullptr, known->contested, known->bytes, known->unmeasured};
    const auto turnedProgram = program(evaluation_->commitAt(turnedOver.rank));
    const auto* opcodes = turnedProgram->opcodes(read.key);
    if (opcodes == nullptr || !ValueProcessor::changesInPlace(*opcodes)) return {};
    if (turnedOver.enabled) {
        // A redo: the run above the commit, the commit among it, changed none of those
        // portions, which stand in the document before the step as below the commit.
        if (!ValueProcessor::turnsOverInPlace(*opcodes, previous, previous)) return {};
        Replayed replayed = takeDocument(*read.cache, before, previousKept, std::move(previous));
        ValueProcessor::replay(true, CommitWork::applying(*opcodes), replayed.document);
        grow(replayed, *opcodes, true);
        return replayed;
    }
    const Replayed below = documentAt(read, at - 1);
    if (below.contested || !ValueProcessor::turnsOverInPlace(*opcodes, below.document, previous)) return {};
    Replayed replayed = takeDocument(*read.cache, before, previousKept, std::move(previous));
    ValueProcessor::turnOverInPlace(false, CommitWork::applying(*opcodes), below.document, replayed.document);
    // The document below with the positions the run above inserts, which the one before the step
    // holds too with the commit's own changes: the larger estimate is off by at most what the
    // commit carries, counted as unmeasured. Unknown when either is.
    if (replayed.bytes == 0 || below.bytes == 0) {
        replayed.bytes = 0;
    } else {
        replayed.bytes = std::max(replayed.bytes, below.bytes);
        replayed.unmeasured =
            std::max(replayed.unmeasured, below.unmeasured) + CommitEvaluationCache::opcodesBytes(*opcodes);
    }
    return replayed;
}

CommitState::Replayed CommitState::documentAt(const ListRead& read, uint64_t upTo) const {
    // Kept by a read or a replay that passed it, shared (the caller does not change it); else
    // replayed from the checkpoint below it, or from the Document_Set.
    if (const auto* known = keptBelow(*read.cache, read.key, read.touches, read.base, upTo))
        return replayedFrom(*known, known->document);
    std::optional<ReplayStart> start = checkpointBelow(read, upTo);
    if (!start) start = documentSetStart(read, upTo);
    return replayUpTo(read, std::move(*start), upTo, true);
}

CommitState::Replayed CommitState::replayedOnTop(const ListRead& read, bool forReader) const {
    // The top entry over the document of the entries below it (a commit made on top, or the redo
    // of the highest enabled one), read before the step: that commit replayed on it. One replay,
    // one copy.
    if (read.cache == nullptr || read.top <= read.base) return {};
    const Touches& touches = read.touches;
    const uint64_t top = read.top;
    const auto* known = keptBelow(*read.cache, read.key, touches, read.base, top - 1, forReader);
    if (known == nullptr) return {};
    Replayed replayed = replayedFrom(*known, read.cache->copy(known->document, known->bytes));
    const Touch& touch = touches[top];
    const auto replayedProgram = program(evaluation_->commitAt(touch.rank));
    if (const auto* opcodes = replayedProgram->opcodes(read.key)) {
        replayed.contested = ValueProcessor::replay(touch.enabled, CommitWork::applying(*opcodes), replayed.document) ||
                             replayed.contested;
        grow(replayed, *opcodes, touch.enabled);
    }
    // Commits made on top, each read, keep the checkpoints going: the undos that follow start
    // from the one below them, not from the Document_Set. The document the read returns, shared:
    // neither changes it, and a step that would change it in place finds it held and copies.
    if ((top + 1) % spacing == 0 && top <= read.enabled) {
        const DocumentKey here = documentKeyAt(read.key, touches, top);
        measured(replayed, *read.cache);
        if (forReader)
            read.cache->pinCheckpoint(here, top + 1, keptOf(replayed, replayed.document),
                                      CommitEvaluationCache::Pinning::made, touches);
        else
            read.cache->putCheckpoint(here, top + 1, keptOf(replayed, replayed.document));
    }
    return replayed;
}

CommitState::Replayed CommitState::replayUpTo(const ListRead& read, ReplayStart start, uint64_t upTo,
                                              bool forReader) const {
    // The entries from the start up to `upTo`, each replayed with its flag: as many commits as lie
    // between, each loaded. The checkpoints passed are put, and the documents passed are kept
    // too, as the documents of lists whose top they are, those nearest the top up to
    // replayKeepBytes a read, below the disabled run on top: undos in a row then find each
    // theirs. Checkpoints are put within that run too: a run whose redo was given up (an edit
    // made after its undos) stays as it is, however long the undos made it (the whole list
    // when they reached the first commit), and each read that follows would replay it all
    // from the checkpoint below it. Only what the caches will keep is copied, judged by the
    // size of the last copy: of a document larger than their budget, the last checkpoint
    // passed.
    CommitEvaluationCache* const cache = read.cache;
    const Touches& touches = read.touches;
    const uint64_t base = read.base;
    const uint64_t enabled = read.enabled;
    Replayed replayed = std::move(start.replayed);
    std::shared_ptr<Value>& document = replayed.document;
    bool& contested = replayed.contested;
    // The checkpoint this read starts from or puts last: pinned for the document's next reads.
    std::optional<Pin> pin = std::move(start.pin);
    // Whether the pin is a checkpoint this replay made.
    bool pinPut = false;
    // The document as its Document_Set left it, when the read starts there: pinned too when large.
    std::optional<Pin> documentSet;
    if (pin && start.from == base + 1) documentSet = pin;
    size_t kept = 0;
    const uint64_t lastCheckpoint = (upTo + 1) / spacing * spacing;
    std::optional<CommitDatabase::Reading> reading;
    if (database_) reading.emplace(*database_);
    for (uint64_t at = start.from; at <= upTo; ++at) {
        if (reading) reading->loaded();
        const Touch& touch = touches[at];
        const auto replayedProgram = program(evaluation_->commitAt(touch.rank));
        if (const auto* opcodes = replayedProgram->opcodes(read.key)) {
            contested = ValueProcessor::replay(touch.enabled, CommitWork::applying(*opcodes), document) || contested;
            grow(replayed, *opcodes, touch.enabled);
        }
        if (cache == nullptr || !document) continue;
        bool checkpoint = (at + 1) % spacing == 0;
        bool keep = forReader && at < upTo && at <= enabled && touch.changes() && upTo - at <= spacing;
        const bool pinsBase = at == base && upTo > base;
        if (!checkpoint && !keep && !pinsBase) continue;
        const size_t estimate = measured(replayed, *cache);
        checkpoint = checkpoint && cache->keepsCheckpoint(at + 1, lastCheckpoint, estimate);
        keep = keep && (upTo - at) * estimate <= CommitEvaluationCache::replayKeepBytes &&
               kept + estimate <= CommitEvaluationCache::replayKeepBytes;
        if (!checkpoint && !keep && !pinsBase) continue;
        // One copy for both caches: neither changes what it holds. None at the last entry, which
        // this replay leaves as it is: shared with the read's caller, which does not change it.
        const DocumentKey here = documentKeyAt(read.key, touches, at);
        const Kept passed = keptOf(replayed, at == upTo ? document : cache->copy(document, estimate));
        if (checkpoint || pinsBase) {
            // Put once the next is made: the last is pinned, which keeps it among the checkpoints
            // or apart from them.
            if (pin && pinPut) cache->putCheckpoint(pin->at, pin->count, pin->kept);
            if (pin && !pinPut) cache->passCheckpoint(pin->at, pin->count);
            pin = Pin{here, at + 1, passed};
            pinPut = checkpoint;
        }
        if (pinsBase) documentSet = pin;
        if (keep) {
            kept += estimate;
            cache->putDocument(here, passed);
        }
    }
    if (!forReader) {
        if (pin && pinPut) cache->putCheckpoint(pin->at, pin->count, std::move(pin->kept));
        return replayed;
    }
    if (documentSet && documentSet->kept.bytes > CommitEvaluationCache::stepCheckpointBytes)
        cache->pinCheckpoint(documentSet->at, documentSet->count, std::move(documentSet->kept),
                             CommitEvaluationCache::Pinning::documentSet, touches);
    if (pin)
        cache->pinCheckpoint(pin->at, pin->count, std::move(pin->kept),
                             pinPut ? CommitEvaluationCache::Pinning::made : CommitEvaluationCache::Pinning::found,
                             touches);
    return replayed;
}

std::shared_ptr<Value> CommitState::evaluate(const ValueOpcodeKey& key) const {
    if (!evaluationCache_) return evaluateShared(key);
    std::shared_ptr<Value> shared;
    return evaluateOwn(key, shared);
}

std::shared_ptr<Value> CommitState::evaluateOwn(const ValueOpcodeKey& key, std::shared_ptr<Value>& shared) const {
    // What the caches hold is never handed out: the caller gets a document of its own, the one
    // the read put out of the pass when nothing else holds it, else a copy.
    if (!evaluationCache_) {
        shared = evaluateShared(key);
        return shared ? CommitWork::copied(Value::copy(shared)) : nullptr;
    }
    CommitEvaluationCache& cache = *evaluationCache_;
    struct Catch {
        CommitEvaluationCache& cache;
        const ValueOpcodeKey& key;
        ~Catch() { cache.takeReplaced(key); }
    } caught{cache, key};
    cache.catchReplaced();
    shared = evaluateShared(key);
    if (!shared) return nullptr;
    std::optional<CommitEvaluationCache::Replaced> replaced = cache.takeReplaced(key);
    if (replaced && replaced->kept.bytes > CommitEvaluationCache::stepCheckpointBytes) {
        if (auto own = broughtOver(key, shared, std::move(*replaced))) return own;
    }
    return CommitWork::copied(Value::copy(shared));
}

std::shared_ptr<Value> CommitState::broughtOver(const ValueOpcodeKey& key, const std::shared_ptr<Value>& shared,
                                                CommitEvaluationCache::Replaced replaced) const {
    // The document of the read before, which nothing holds any more, made this one by the step
    // between, as the sources of a read make it from a kept one: the top entry replayed on the
    // document of the entries below it (a commit made on top, or a redo), or the commit just
    // undone turned over in place, with the portions it changes taken from the read's own
    // (ValueProcessor::turnOverInPlace). Null when it is neither: the caller copies.
    const Touches& touches = *evaluation_->touches(key);
    const ListRead read = listRead(key, touches);
    std::shared_ptr<Value>& document = replaced.kept.document;
    const uint64_t below = read.top > read.base ? changingBelow(touches, read.base, read.top - 1) : none;
    if (below != none && replaced.at == documentKeyAt(key, touches, below)) {
        const Touch& touch = touches[read.top];
        const auto replayedProgram = program(evaluation_->commitAt(touch.rank));
        if (const auto* opcodes = replayedProgram->opcodes(key))
            ValueProcessor::replay(touch.enabled, CommitWork::applying(*opcodes), document);
        return document;
    }
    const uint64_t undone = read.enabled + 1;
    if (undone >= touches.size() || undone <= read.top || replaced.kept.contested) return nullptr;
    // A replay whose insert failed may list a position the commit names as another's.
    const auto* kept = evaluationCache_->returned(key, *evaluation_);
    if (kept == nullptr || kept->contested) return nullptr;
    const Touch& turnedOver = touches[undone];
    if (turnedOver.setsDocument ||
        !(replaced.at == documentKey(key, turned(touches.prefix(undone), turnedOver), turnedOver.idHash)))
        return nullptr;
    const auto turnedProgram = program(evaluation_->commitAt(turnedOver.rank));
    const auto* opcodes = turnedProgram->opcodes(key);
    if (opcodes == nullptr || !ValueProcessor::changesInPlace(*opcodes) ||
        !ValueProcessor::turnsOverInPlace(*opcodes, shared, document))
        return nullptr;
    ValueProcessor::turnOverInPlace(false, CommitWork::applying(*opcodes), shared, document);
    return document;
}

void CommitState::keepCheckpoints(const ValueProgram& program) const {
    if (evaluationCache_ == nullptr || !evaluation_) return;
    for (const auto& [key, opcodes] : program.opcodes()) {
        const Touches* touches = evaluation_->touches(key);
        if (touches == nullptr || !touches->summary().setsDocument) continue;
        if (baseOf(*touches) + 1 == touches->size()) {
            keepDocumentSet(key, *touches, opcodes);
            continue;
        }
        keepCheckpointsAbove(key, *touches, touches->size() - 1, keepReach);
    }
}

void CommitState::keepMergedCheckpoints(uint64_t parentWalked) const {
    if (evaluationCache_ == nullptr || !evaluation_) return;
    // A long branch is taken from its target's evaluation, not loaded: the replays would load it.
    if (evaluation_->walkedCount() - parentWalked > CommitEvaluation::branchLoadedFirst + 1) return;
    uint64_t replayed = 0;
    for (const ValueOpcodeKey& key : evaluation_->stepTouchedKeys()) {
        const Touches* touches = evaluation_->touches(key);
        if (touches == nullptr || !touches->summary().setsDocument) continue;
        // The entries the parent's list held: those ranked in its walk.
        const uint64_t held = CommitEvaluation::firstFrom(*touches, parentWalked + 1);
        replayed += keepCheckpointsAbove(key, *touches, held, std::min(keepReach, keepReachInAll - replayed));
        if (replayed >= keepReachInAll) return;
    }
}

uint64_t CommitState::keepCheckpointsAbove(const ValueOpcodeKey& key, const Touches& touches, uint64_t held,
                                           uint64_t most) const {
    const uint64_t count = touches.size();
    // None passed (most steps: no search for the Document_Set), or the document set among the
    // entries the step added.
    if (count / spacing == held / spacing) return 0;
    const uint64_t base = baseOf(touches);
    if (base >= held) return 0;
    // From the newest checkpoint below those entries, or from the document as its Document_Set
    // left it: a merge may have taken the list past the one a spacing below without a replay.
    // Without one within reach, or when it is large, the copies and the loads would cost the
    // step what the read that needs the checkpoint pays anyway.
    for (uint64_t from = held / spacing * spacing;; from -= spacing) {
        from = std::max(from, base + 1);
        if (count - from > most) return 0;
        if (const auto* start = evaluationCache_->checkpoint(documentKeyAt(key, touches, from - 1), from)) {
            if (start->bytes > CommitEvaluationCache::stepCheckpointBytes) return 0;
            evaluateShared(key, false);
            return count - from;
        }
        if (from == base + 1) return 0;
    }
}

void CommitState::keepDocumentSet(const ValueOpcodeKey& key, const Touches& touches,
                                  const ValueOpcode::List& opcodes) const {
    // The step set the document: kept as it left it, where the checkpoints the next steps keep
    // start and the first read starts. Set alone (an import), it is the value the program holds,
    // which no one changes: shared, whatever its size, so that the first read of a large document
    // neither loads nor decodes the commit again. Changed by the step too, a copy replayed, when
    // it is small; its size measured on the value the program holds, not on a copy.
    std::shared_ptr<Value> set;
    for (const auto& opcode : opcodes)
        if (opcode->is(ValueOpcodeKind::DocumentSet)) set = static_cast<const ValueOpcodeDocumentSet&>(*opcode).value();
    if (!set) return;
    const size_t setBytes = CommitEvaluationCache::documentBytes(set.get());
    std::shared_ptr<Value> document;
    bool contested = false;
    if (opcodes.size() == 1) {
        document = std::move(set);
    } else {
        if (setBytes > CommitEvaluationCache::stepCheckpointBytes) return;
        contested = ValueProcessor::replay(true, CommitWork::applying(opcodes), document);
        if (!document) return;
    }
    const size_t bytes = opcodes.size() == 1 ? setBytes : CommitEvaluationCache::documentBytes(document.get());
    const uint64_t base = touches.size() - 1;
    const DocumentKey at = documentKeyAt(key, touches, base);
    const Kept kept{std::move(document), contested, bytes};
    // The document of the state that follows, as a read would return it: several imports in a
    // row do not push each other's out before their first reads; a large one is pinned apart
    // from the checkpoints' budget while it stays among the documents of the passes.
    evaluationCache_->putFollowed(at, touches, kept, *evaluation_);
    if (bytes > CommitEvaluationCache::stepCheckpointBytes)
        evaluationCache_->pinCheckpoint(at, base + 1, kept, CommitEvaluationCache::Pinning::documentSet, touches);
    else
        evaluationCache_->putCheckpoint(at, base + 1, kept);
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
        const std::shared_ptr<Value>& kept = cached->second;
        return ValueOptional::make(attachment->optionalDocumentType(),
                                   kept ? CommitWork::copied(Value::copy(kept)) : nullptr);
    }
    // The cached document may be shared with the evaluation cache: neither is handed out.
    std::shared_ptr<Value> shared;
    auto own = evaluateOwn(documentKey, shared);
    documentCache_.emplace(documentKey, std::move(shared));
    return ValueOptional::make(attachment->optionalDocumentType(), std::move(own));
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
    for (size_t place = 0; place < line.size(); ++place) {
        const CommitHeader& header = *line[place];
        const auto type = static_cast<CommitType>(header.type());
        if (type != CommitType::Disable && type != CommitType::Enable) continue;
        // A decision a newer one decides about may still change what it does: that one (or the
        // newest of those reaching it) is the last to turn the target over.
        const auto found = decided.find(header.commitId());
        const bool voided = found != decided.end() && found->second.settled && !found->second.enabled;
        const Decided reach = found != decided.end() ? found->second : Decided{true, header.commitId(), true, place};
        const auto [at, added] = decided.try_emplace(header.targetId(), Decided{true, reach.by, false, reach.place});
        if (!added && reach.place < at->second.place) {
            at->second.by = reach.by;
            at->second.place = reach.place;
        }
        if (voided || (!added && at->second.settled)) continue;
        // An older decision settles what a voided newer one left open.
        at->second.enabled = type == CommitType::Enable;
        at->second.settled = true;
    }
    return decided;
}

void CommitLineReplay::seed(const CommitState& start, CommitEvaluationCache& cache) {
    const CommitEvaluation& evaluation = *start.evaluation();
    size_t reads = 0;
    evaluation.documents().forEach([&](const CommitEvaluation::Documents::Node& node) {
        Running& running = running_[node.key];
        const TouchSummary whole = node.mapped.summary();
        running.count = node.mapped.size();
        running.print0 = whole.print0;
        running.print1 = whole.print1;
        if (!whole.setsDocument) return;
        // A document a read of the state returned is at hand; any other costs a read.
        const bool ready = cache.returned(node.key, evaluation) != nullptr ||
                           cache.returned(node.key, node.mapped, evaluation) != nullptr;
        if (!ready && reads++ >= seedReadsMost) {
            running.followed = false;
            return;
        }
        // Read as the state reads it, which keeps it with its flag for contested inserts.
        auto document = start.evaluateShared(node.key);
        const auto* kept = cache.returned(node.key, evaluation);
        running.contested = kept == nullptr || kept->contested;
        running.document = document ? CommitWork::copied(Value::copy(document)) : nullptr;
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
            replay(evaluation, at, *branch, load, cache);
        }
    } else {
        replay(evaluation, rank, commit, load, cache);
    }
    const uint64_t replayed = ranked_;
    ranked_ = std::max(ranked_, rank);
    if (!evaluation.stepTurned().empty()) turnOver(evaluation, replayed, load);
}

bool CommitLineReplay::flagOf(const CommitEvaluation& evaluation, uint64_t rank) {
    const CommitId& commitId = evaluation.commitAt(rank);
    const auto decided = flags_.find(commitId);
    if (decided == flags_.end()) {
        const auto turned = turned_.find(commitId);
        return turned != turned_.end() ? turned->second : evaluation.effective(rank);
    }
    Decided& flag = decided->second;
    if (!flag.settled) {
        // Kept: the decision that made the line's void may be walked with the flag unchanged.
        flag.enabled = evaluation.effective(rank);
        flag.settled = true;
    }
    return flag.enabled;
}

void CommitLineReplay::turnOver(const CommitEvaluation& evaluation, uint64_t replayed,
                                const CommitEvaluation::Load& load) {
    for (const uint64_t rank : evaluation.stepTurned()) {
        if (rank > replayed) continue;
        const CommitId& commitId = evaluation.commitAt(rank);
        const bool now = evaluation.effective(rank);
        const auto decided = flags_.find(commitId);
        // A decision of the line still to come settles it: what the replay gave it stands.
        if (decided != flags_.end() && evaluation.rankOf(decided->second.by) == 0) continue;
        // What the replay gave it, which it now gives it; recorded beside the line's flags, or
        // apart for the few no decision of the line reaches.
        bool& flag =
            decided != flags_.end() ? decided->second.enabled : turned_.try_emplace(commitId, !now).first->second;
        const bool given = std::exchange(flag, now);
        if (given == now) continue;
        const auto program = load(commitId)->program();
        if (!program) continue;
        // Replayed again at its next entry (from below the lowest commit turned over by then,
        // once however many were), or by its first read.
        for (const auto& [key, opcodes] : program->opcodes()) {
            const auto found = running_.find(key);
            if (found == running_.end() || !found->second.followed) continue;
            uint64_t& turned = found->second.turned;
            turned = turned == 0 ? rank : std::min(turned, rank);
        }
    }
}

void CommitLineReplay::replayAgain(const CommitEvaluation& evaluation, const ValueOpcodeKey& key, Running& running,
                                   uint64_t below, const CommitEvaluation::Load& load, CommitEvaluationCache& cache,
                                   bool atEnd) {
    const uint64_t turned = std::exchange(running.turned, 0);
    const Touches* touches = evaluation.touches(key);
    // The entries replayed before the one at `below`.
    const uint64_t at = touches != nullptr ? CommitEvaluation::indexOf(*touches, below) : 0;
    const uint64_t size = touches == nullptr ? 0 : at != none ? at : touches->size();
    // The newest checkpoint below the commit, held or still in the cache; a short list from its
    // start. Past that, its first read replays it from the newest one the cache keeps.
    Running::Put from;
    std::shared_ptr<Value> document;
    bool contested = false;
    // A large document has no checkpoint, and its start may be an import.
    bool started = size <= replayedAgainMost && !running.large;
    const auto tryFrom = [&](const Running::Put& put, const std::shared_ptr<Value>& held, bool heldContested) {
        if (put.count == 0 || put.rank >= turned || put.count <= from.count || put.count > size ||
            size - put.count > replayedAgainMost)
            return;
        if (held) {
            document = held;
            contested = heldContested;
        } else if (const Kept* kept = cache.checkpoint(documentKey(key, put.prefix, put.topHash), put.count)) {
            document = kept->document;
            contested = kept->contested;
        } else {
            return;
        }
        from = put;
        started = true;
    };
    for (const Running::Checkpoint* held : {&running.checkpoint, &running.above})
        tryFrom({held->count, held->rank, held->prefix, held->topHash}, held->document, held->contested);
    for (const Running::Put& put : running.lastPut) tryFrom(put, nullptr, false);
    // Else one the cache keeps below it under the evaluation's print (the print names the
    // document, whatever flags made it): what its first read would start from; else the
    // document's start, as that read would.
    const uint64_t turnedAt = touches != nullptr ? CommitEvaluation::indexOf(*touches, turned) : none;
    if (from.count == 0 && turnedAt != none && turnedAt < size) {
        const auto within = [&](uint64_t count) {
            return atEnd || size - count <= replayedAgainMost || running.far + (size - count) <= farMost;
        };
        uint64_t count = turnedAt / spacing * spacing;
        for (uint64_t probes = 0; count > 0 && probes < probedMost && within(count); count -= spacing, ++probes) {
            const DocumentKey at = documentKeyAt(key, *touches, count - 1);
            const Kept* kept = cache.checkpoint(at, count);
            if (kept == nullptr) continue;
            from = {count, (*touches)[count - 1].rank, touches->prefix(count - 1), at.topHash};
            document = kept->document;
            contested = kept->contested;
            started = true;
            break;
        }
        // A large one only at the end: its start may be an import, which its first read loads anyway.
        started = started || ((!running.large || atEnd) && within(0));
        if (started && size - from.count > replayedAgainMost) running.far += size - from.count;
    }
    // Past the line's total, put off to the end; there, past twice the total, left to its read.
    started = started && again_ + (size - from.count) <= (atEnd ? 2 : 1) * (ranked_ + againFloor);
    release(running.checkpoint);
    release(running.above);
    running.checkpoint = {};
    running.above = {};
    running.lastPut = {};
    running.document.reset();
    if (!started) {
        running.putOff = !atEnd;
        running.followed = running.putOff;
        running.turned = running.putOff ? turned : 0;
        return;
    }
    again_ += size - from.count;
    // Copied only now: one put off or left to its read needs none.
    running.document = document ? CommitWork::copied(Value::copy(document)) : nullptr;
    running.contested = contested;
    running.count = from.count;
    running.print0 = from.prefix.print0;
    running.print1 = from.prefix.print1;
    if (from.count != 0) running.lastPut.back() = from;
    for (uint64_t index = from.count; index < size; ++index) {
        const Touch touch = (*touches)[index];
        const auto program = load(evaluation.commitAt(touch.rank))->program();
        const ValueOpcode::List* opcodes = program ? program->opcodes(key) : nullptr;
        if (opcodes == nullptr) {
            running.followed = false;
            running.document.reset();
            return;
        }
        advance(key, running, touch.rank, touch.idHash, flagOf(evaluation, touch.rank), *opcodes, cache);
    }
}

void CommitLineReplay::replay(const CommitEvaluation& evaluation, uint64_t rank, const Commit& commit,
                              const CommitEvaluation::Load& load, CommitEvaluationCache& cache) {
    const CommitHeader& header = *commit.header();
    if (header.type() != static_cast<int32_t>(CommitType::Mutations) || !commit.program()) return;
    const bool effective = flagOf(evaluation, rank);
    for (const auto& [key, opcodes] : commit.program()->opcodes()) {
        Running& running = running_[key];
        if (running.putOff) continue;
        if (running.followed && running.turned != 0) replayAgain(evaluation, key, running, rank, load, cache);
        if (running.followed) advance(key, running, rank, header.commitId().hash(), effective, opcodes, cache);
    }
}

void CommitLineReplay::advance(const ValueOpcodeKey& key, Running& running, uint64_t rank, uint64_t idHash,
                               bool effective, const ValueOpcode::List& opcodes, CommitEvaluationCache& cache) {
    const TouchSummary leaf = TouchSummary::leaf(Touch{idHash, rank, running.count, effective, false, false});
    running.contested =
        ValueProcessor::replay(effective, CommitWork::applying(opcodes), running.document) || running.contested;
    running.print0 += leaf.print0;
    running.print1 += leaf.print1;
    // A disabled commit changes the document only by its inserts (Touch::changes).
    const bool changes = effective || std::any_of(opcodes.begin(), opcodes.end(), [](const auto& opcode) {
                             return opcode->is(ValueOpcodeKind::XArrayInsert);
                         });
    if (changes && running.above.count != 0) {
        release(running.checkpoint);
        running.checkpoint = std::exchange(running.above, {});
    }
    if (++running.count % spacing != 0 || running.large || !running.document) return;
    // Keyed by the flags it was replayed with: a later decision that turns one over leaves it
    // unfound.
    const size_t bytes = CommitEvaluationCache::documentBytes(running.document.get());
    running.large = bytes > checkpointBytes;
    if (running.large) return;
    auto& put = changes ? running.checkpoint : running.above;
    release(put);
    TouchSummary prefix;
    prefix.count = running.count;
    prefix.print0 = running.print0;
    prefix.print1 = running.print1;
    auto copy = CommitWork::copied(Value::copy(running.document));
    cache.putCheckpoint(documentKey(key, prefix, idHash), running.count,
                        CommitEvaluationCache::Kept{copy, running.contested, bytes});
    // Held beside the cache up to its budget; past it, only the cache may keep it.
    const bool holds = held_ + bytes <= cache.checkpointsBudget();
    held_ += holds ? bytes : 0;
    put = {holds ? std::move(copy) : nullptr, running.contested, bytes, running.count, rank, prefix, idHash};
    std::move(running.lastPut.begin() + 1, running.lastPut.end(), running.lastPut.begin());
    running.lastPut.back() = {running.count, rank, prefix, idHash};
}

void CommitLineReplay::release(Running::Checkpoint& checkpoint) {
    if (checkpoint.document) held_ -= checkpoint.bytes;
    checkpoint.document.reset();
}

void CommitLineReplay::keep(const CommitEvaluation& evaluation, const CommitEvaluation::Load& load,
                            CommitEvaluationCache& cache) {
    for (auto& [key, running] : running_) {
        if (!std::exchange(running.putOff, false)) continue;
        replayAgain(evaluation, key, running, evaluation.walkedCount() + 1, load, cache, true);
    }
    struct Final {
        DocumentKey at;
        size_t bytes;
        Running* running;
    };
    std::vector<Final> finals;
    using Followed = std::pair<const ValueOpcodeKey*, const Running*>;
    // Those kept whole, and the others.
    std::vector<Followed> kept;
    std::vector<Followed> others;
    finals.reserve(running_.size());
    for (auto& [key, running] : running_) {
        if (!running.followed || !running.document) continue;
        const Touches* touches = evaluation.touches(key);
        const TouchSummary whole = touches != nullptr ? touches->summary() : TouchSummary{};
        if (!whole.setsDocument || whole.print0 != running.print0 || whole.print1 != running.print1) {
            others.emplace_back(&key, &running);
            continue;
        }
        const uint64_t top = touches->last(changing, [](const Touch& touch) { return touch.changes(); });
        finals.push_back(Final{documentKey(key, touches->prefix(top), (*touches)[top].idHash),
                               CommitEvaluationCache::documentBytes(running.document.get()), &running});
    }
    // The large ones first: they have no checkpoint to start their first read from.
    std::stable_partition(finals.begin(), finals.end(), [](const Final& final) { return final.running->large; });
    size_t room = cache.documentsBudget();
    for (Final& final : finals) {
        const size_t charge = CommitEvaluationCache::documentCharge(final.bytes);
        if (charge > room) {
            others.emplace_back(&final.at.key, final.running);
            continue;
        }
        room -= charge;
        kept.emplace_back(&final.at.key, final.running);
        Running& running = *final.running;
        cache.putDocument(final.at, CommitEvaluationCache::Kept{running.document, running.contested, final.bytes});
    }
    // Every one is held for the reads of this pass, as a pass of reads would hold it: those past
    // the documents' budget, lists too short for a checkpoint among them, would replay their lists
    // from their Document_Set, and an application of thousands reads each soon after opening.
    for (const Final& final : finals) {
        Running& running = *final.running;
        cache.putFollowed(final.at, *evaluation.touches(final.at.key),
                          CommitEvaluationCache::Kept{running.document, running.contested, final.bytes}, evaluation);
    }
    // Each puts its checkpoint again (or finds it, made the newest), the others' last: the reads
    // of those not kept whole keep what they pass among the documents, and may push out a
    // document kept, whose read then starts from its checkpoint.
    for (const auto* followed : {&kept, &others}) {
        for (const auto& [key, running] : *followed) {
            // One with a commit turned over since its last entry reads from below that commit.
            if (running->turned != 0) {
                for (size_t i = running->lastPut.size(); i-- > 0;) {
                    const Running::Put& put = running->lastPut[i];
                    if (put.count == 0 || put.rank >= running->turned) continue;
                    cache.checkpoint(documentKey(*key, put.prefix, put.topHash), put.count);
                    break;
                }
                continue;
            }
            const Running::Checkpoint& checkpoint = running->checkpoint;
            if (checkpoint.count == 0) continue;
            const DocumentKey at = documentKey(*key, checkpoint.prefix, checkpoint.topHash);
            if (checkpoint.document) {
                cache.putCheckpoint(
                    at, checkpoint.count,
                    CommitEvaluationCache::Kept{checkpoint.document, checkpoint.contested, checkpoint.bytes});
            } else {
                cache.checkpoint(at, checkpoint.count);
            }
        }
    }
    running_.clear();
    held_ = 0;
}

}  // namespace Oktra
