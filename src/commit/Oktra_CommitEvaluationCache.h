#pragma once
// What a commit database remembers of its evaluations between states: the action list of each
// commit evaluated lately, and documents and key sets as they stand at a node of such a list.
// Both are bounded (least recently used go first); a miss only costs a walk. The lists are
// bounded in bytes (CommitDatabase::CacheBudgets::evaluations): each entry is charged the nodes made for it, so a list
// made in front of its parent's costs one node while a whole walk costs all of its own. Documents are kept by the
// address of a node they do not keep alive: a list nobody holds any more leaves its documents unreachable, and takes
// its nodes with it. Besides the documents read lately, the documents at checkpoints (every checkpointSpacing-th action
// from the end of a list) are kept apart, so that a read far from every recent one, as after many undos, replays at
// most that many actions from one of them instead of walking to the Document_Set. Shared by the database and the states
// it made; one thread at a time, like them: a state takes the lock of its database's connection (`callLock`), since a
// call of the database that waits on the network may be half-way through this cache.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "Oktra_CommitEvalActions.h"
#include "Oktra_LruCache.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class CallLock;
class Value;

class CommitEvaluationCache {
public:
    using KeySet = std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>;

    // What one node and its action take (two shared allocations, 208 bytes measured, and the
    // allocator's headers; a cell of a run and its action take less), and what an entry of the
    // list cache takes beside its nodes (its slot, its index cell and the list's head pointer).
    static constexpr size_t nodeCost = 224;
    static constexpr size_t listEntryCost = 96;
    // The most lists kept, however small: each keeps its first node alive, and that node the
    // header and program of its commit, which the database's commit cache no longer bounds.
    static constexpr size_t maxLists = 4096;
    // Documents and key sets are kept by number, as they always were: `documentEntries` read
    // lately, `checkpointEntries` at checkpoints, the 1 024 of before in all. A checkpoint every
    // 32 actions makes a read after a step at most 32 replays from a kept document (a few
    // microseconds for small ones), and 256 of them cover 8 192 actions of one document, more
    // than a state holds: a long undo or redo finds one wherever it stands.
    static constexpr uint64_t checkpointSpacing = 32;
    static constexpr size_t checkpointEntries = 256;
    static constexpr size_t documentEntries = 1024 - checkpointEntries;

    // `listBudget`: the estimated bytes the lists may take in all.
    explicit CommitEvaluationCache(std::shared_ptr<CallLock> callLock = nullptr, size_t listBudget = size_t{32} << 20)
        : callLock_(std::move(callLock)), actions_(listBudget) {}
    const std::shared_ptr<CallLock>& callLock() const { return callLock_; }

    // The list of the commit: null when unknown; `whole` tells whether it holds every action
    // (a whole walk, no node released or standing for others).
    const CommitEvalActions::Ptr* actions(const CommitId& commitId, bool* whole = nullptr) {
        const Lists* found = actions_.find(commitId);
        if (found == nullptr) return nullptr;
        if (whole != nullptr) *whole = found->whole;
        return &found->head;
    }
    // `nodesMade`: the nodes made for this list, which it is charged; each list is charged at
    // least a `maxLists`-th of the budget.
    void putActions(const CommitId& commitId, CommitEvalActions::Ptr head, uint64_t nodesMade, bool whole = false) {
        const size_t cost = std::max(actions_.budget() / maxLists, listEntryCost + nodesMade * nodeCost);
        actions_.put(commitId, Lists{std::move(head), whole}, cost);
    }
    void eraseActions(const CommitId& commitId) { actions_.erase(commitId); }
    // Estimated bytes of the lists kept, at most their budget.
    size_t listCost() const { return actions_.cost(); }

    // The document at `node`; the cached value is never changed (callers copy before replaying).
    const std::shared_ptr<Value>* document(const CommitEvalActions* node, const ValueOpcodeKey& key);
    void putDocument(const CommitEvalActions::Ptr& node, const ValueOpcodeKey& key, std::shared_ptr<Value> document);
    // The same at a checkpoint node (its size a multiple of checkpointSpacing).
    void putCheckpoint(const CommitEvalActions::Ptr& node, const ValueOpcodeKey& key, std::shared_ptr<Value> document);
    const std::shared_ptr<const KeySet>* keys(const CommitEvalActions* node, const UUId& attachmentRuntimeId);
    void putKeys(const CommitEvalActions::Ptr& node, const UUId& attachmentRuntimeId,
                 std::shared_ptr<const KeySet> keys);
    void putKeysCheckpoint(const CommitEvalActions::Ptr& node, const UUId& attachmentRuntimeId,
                           std::shared_ptr<const KeySet> keys);

    void clear();

private:
    struct NodeKey {
        const CommitEvalActions* node;
        ValueOpcodeKey key;
        bool isKeys;
        bool operator==(const NodeKey& other) const {
            return node == other.node && isKeys == other.isKeys && key == other.key;
        }
    };
    struct NodeKeyHash {
        size_t operator()(const NodeKey& k) const {
            return static_cast<size_t>(k.key.hash() ^ (reinterpret_cast<uintptr_t>(k.node) * 0x9e3779b97f4a7c15ULL) ^
                                       (k.isKeys ? 1u : 0u));
        }
    };
    // The entry keeps its node's memory, not the node: its address names it alone, and a node
    // gone (weak pointer expired) is a miss.
    struct NodeEntry {
        std::weak_ptr<const CommitEvalActions> node;
        std::shared_ptr<Value> document;
        std::shared_ptr<const KeySet> keys;
    };
    struct Lists {
        CommitEvalActions::Ptr head;
        bool whole = false;
    };
    struct CommitIdHasher {
        size_t operator()(const CommitId& id) const { return static_cast<size_t>(id.hash()); }
    };

    const std::shared_ptr<CallLock> callLock_;
    LruCache<CommitId, Lists, CommitIdHasher> actions_;
    // The entry of the key in either cache, null when absent or its node is gone.
    const NodeEntry* entry(const NodeKey& key);

    LruCache<NodeKey, NodeEntry, NodeKeyHash> nodes_{documentEntries};
    LruCache<NodeKey, NodeEntry, NodeKeyHash> checkpoints_{checkpointEntries};
};

}  // namespace Oktra
