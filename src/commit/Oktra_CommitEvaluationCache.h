#pragma once
// What a commit database remembers of its evaluations between states: the action list of each
// commit evaluated lately, and documents and key sets as they stand at a node of such a list.
// Both are bounded (least recently used go first); a miss only costs a walk. Shared by the
// database and the states it made; one thread at a time, like them: a state takes the lock of
// its database's connection (`callLock`), since a call of the database that waits on the network
// may be half-way through this cache.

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

    explicit CommitEvaluationCache(std::shared_ptr<CallLock> callLock = nullptr) : callLock_(std::move(callLock)) {}
    const std::shared_ptr<CallLock>& callLock() const { return callLock_; }

    const CommitEvalActions::Ptr* actions(const CommitId& commitId) { return actions_.find(commitId); }
    void putActions(const CommitId& commitId, CommitEvalActions::Ptr head) { actions_.put(commitId, std::move(head)); }
    void eraseActions(const CommitId& commitId) { actions_.erase(commitId); }

    // The document at `node`; the cached value is never changed (callers copy before replaying).
    const std::shared_ptr<Value>* document(const CommitEvalActions* node, const ValueOpcodeKey& key);
    void putDocument(const CommitEvalActions::Ptr& node, const ValueOpcodeKey& key, std::shared_ptr<Value> document);
    const std::shared_ptr<const KeySet>* keys(const CommitEvalActions* node, const UUId& attachmentRuntimeId);
    void putKeys(const CommitEvalActions::Ptr& node, const UUId& attachmentRuntimeId,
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
    // The entry keeps its node alive, so that its address names it alone.
    struct NodeEntry {
        CommitEvalActions::Ptr node;
        std::shared_ptr<Value> document;
        std::shared_ptr<const KeySet> keys;
    };
    struct CommitIdHasher {
        size_t operator()(const CommitId& id) const { return static_cast<size_t>(id.hash()); }
    };

    const std::shared_ptr<CallLock> callLock_;
    LruCache<CommitId, CommitEvalActions::Ptr, CommitIdHasher> actions_{4096};
    LruCache<NodeKey, NodeEntry, NodeKeyHash> nodes_{1024};
};

}  // namespace Oktra
