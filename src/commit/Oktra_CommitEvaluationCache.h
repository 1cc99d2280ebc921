#pragma once
// What a commit database remembers of its evaluations between states, each part bounded in
// estimated bytes (least recently used forgotten first; a miss only costs work again):
// - the evaluation of each commit evaluated lately, charged what its step added to its parent's
//   (versions share their nodes), or all of it when it was made from nothing;
// - the documents read lately, each as it stands at the top of its list of touching commits,
//   named by its key, that rank and the print of the entries up to it (CommitEvaluation), so a
//   document that a step left alone is found again by every later state;
// - checkpoints: documents at every checkpointSpacing-th entry of their lists, so that a read
//   after a step replays at most that many commits on top of one; kept apart from the others,
//   so that reads along a long run of undos do not push them out. One larger than their budget
//   is kept alone until the next comes, so that no read of a large document replays its history;
// - the documents the reads returned since the database last made a state, and those of the
//   pass before, whatever their size: the states that read them hold them anyway, and an editor
//   that reads every document after each step finds those the step left alone, however many or
//   large. So memory is bounded by the budgets plus two passes of reads.
// Shared by the database and the states it made; one thread at a time, like them: a state takes
// the lock of its database's connection (`callLock`), since a call of the database that waits on
// the network may be half-way through this cache.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "Oktra_CommitEvaluation.h"
#include "Oktra_LruCache.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class CallLock;
class Value;

class CommitEvaluationCache {
public:
    // The bounds, in estimated bytes, and the spacing of checkpoints along a document's list.
    struct Budgets {
        size_t evaluations = size_t{2} << 20;
        size_t documents = size_t{32} << 20;
        size_t checkpoints = size_t{64} << 20;
    };
    static constexpr uint64_t checkpointSpacing = 32;
    // What one read keeps, beside its own, of the documents it passes while it replays.
    static constexpr size_t replayKeepBytes = size_t{1} << 20;

    // A document at one entry of its list.
    struct DocumentKey {
        ValueOpcodeKey key;
        uint64_t rank;
        uint64_t print0;
        uint64_t print1;
        bool operator==(const DocumentKey& other) const {
            return rank == other.rank && print0 == other.print0 && print1 == other.print1 && key == other.key;
        }
    };

    CommitEvaluationCache() : CommitEvaluationCache(nullptr, Budgets{}) {}
    CommitEvaluationCache(std::shared_ptr<CallLock> callLock, const Budgets& budgets)
        : callLock_(std::move(callLock)),
          evaluations_(budgets.evaluations),
          documents_(budgets.documents),
          checkpoints_(budgets.checkpoints, true) {}
    const std::shared_ptr<CallLock>& callLock() const { return callLock_; }

    const CommitEvaluation::Ptr* evaluation(const CommitId& commitId) { return evaluations_.find(commitId); }
    // `cost`: what the steps made for it added to the evaluation they started from. A long
    // history evaluated from nothing costs more than the budget, yet the state that asked for it
    // holds it anyway and the next step starts from it: it is charged a quarter of the budget at
    // most, so that it is kept.
    void putEvaluation(const CommitEvaluation::Ptr& evaluation, size_t cost) {
        evaluations_.put(evaluation->commitId(), evaluation, std::min(cost, evaluations_.budget() / 4));
    }

    void eraseEvaluation(const CommitId& commitId) { evaluations_.erase(commitId); }

    // A document kept, never changed (callers copy before replaying on it), and whether an xarray
    // insert of its replay failed (ValueProcessor::replay): then a commit's positions may be
    // another's, and no turn-over is made from it.
    struct Kept {
        std::shared_ptr<Value> document;
        bool contested = false;
        // Its estimated bytes (documentBytes).
        size_t bytes = 0;
    };
    const Kept* document(const DocumentKey& key);
    void putDocument(const DocumentKey& key, std::shared_ptr<Value> document, bool contested = false);
    // `returned`: the document a read returns, kept for the passes too.
    void putDocument(const DocumentKey& key, Kept kept, bool returned = false);
    void eraseDocument(const DocumentKey& key);
    size_t checkpointBudget() const { return checkpoints_.budget(); }
    // A new pass of reads: the documents of the pass before last are let go.
    void beginPass();
    const Kept* checkpoint(const DocumentKey& key) { return checkpoints_.find(key); }
    void putCheckpoint(const DocumentKey& key, std::shared_ptr<Value> document, bool contested = false);
    void putCheckpoint(const DocumentKey& key, Kept kept);

    // Estimated bytes held by each part, at most its budget.
    size_t evaluationCost() const { return evaluations_.cost(); }
    size_t documentCost() const { return documents_.cost() + checkpoints_.cost(); }
    // Estimated bytes of the documents of the last two passes (many shared with the others).
    size_t passCost() const { return currentPass_.bytes + previousPass_.bytes; }

    // An estimate of the bytes a document takes (its values, their texts and elements).
    static size_t documentBytes(const Value* document);

    void clear();

private:
    struct DocumentKeyHash {
        size_t operator()(const DocumentKey& k) const {
            return static_cast<size_t>(k.key.hash() ^ k.print0 ^ (k.rank * 0x9e3779b97f4a7c15ULL));
        }
    };
    struct CommitIdHasher {
        size_t operator()(const CommitId& id) const { return static_cast<size_t>(id.hash()); }
    };

    const std::shared_ptr<CallLock> callLock_;
    LruCache<CommitId, CommitEvaluation::Ptr, CommitIdHasher> evaluations_;
    LruCache<DocumentKey, Kept, DocumentKeyHash> documents_;
    LruCache<DocumentKey, Kept, DocumentKeyHash> checkpoints_;
    struct Pass {
        std::unordered_map<DocumentKey, Kept, DocumentKeyHash> documents;
        size_t bytes = 0;
    };
    Pass currentPass_;
    Pass previousPass_;
};

}  // namespace Oktra
