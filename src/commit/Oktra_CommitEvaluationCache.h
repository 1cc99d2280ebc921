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
//   so that reads along a long run of undos do not push them out.
// Shared by the database and the states it made; one thread at a time, like them: a state takes
// the lock of its database's connection (`callLock`), since a call of the database that waits on
// the network may be half-way through this cache.

#include <cstdint>
#include <memory>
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
          checkpoints_(budgets.checkpoints) {}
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

    // The cached documents are never changed: callers copy before replaying on them.
    const std::shared_ptr<Value>* document(const DocumentKey& key) { return documents_.find(key); }
    void putDocument(const DocumentKey& key, std::shared_ptr<Value> document);
    // The same with its estimated bytes (documentBytes) given.
    void putDocument(const DocumentKey& key, std::shared_ptr<Value> document, size_t bytes);
    void eraseDocument(const DocumentKey& key) { documents_.erase(key); }
    const std::shared_ptr<Value>* checkpoint(const DocumentKey& key) { return checkpoints_.find(key); }
    void putCheckpoint(const DocumentKey& key, std::shared_ptr<Value> document);
    void putCheckpoint(const DocumentKey& key, std::shared_ptr<Value> document, size_t bytes);

    // Estimated bytes held by each part, at most its budget.
    size_t evaluationCost() const { return evaluations_.cost(); }
    size_t documentCost() const { return documents_.cost() + checkpoints_.cost(); }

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
    LruCache<DocumentKey, std::shared_ptr<Value>, DocumentKeyHash> documents_;
    LruCache<DocumentKey, std::shared_ptr<Value>, DocumentKeyHash> checkpoints_;
};

}  // namespace Oktra
