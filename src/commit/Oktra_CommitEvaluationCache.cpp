#include "Oktra_CommitEvaluationCache.h"

namespace Oktra {

namespace {
const UUId& nil() {
    return UUId::invalid();
}
}  // namespace

const CommitEvaluationCache::NodeEntry* CommitEvaluationCache::entry(const NodeKey& key) {
    for (auto* cache : {&nodes_, &checkpoints_}) {
        const NodeEntry* found = cache->find(key);
        if (found != nullptr && !found->node.expired()) return found;
    }
    return nullptr;
}

const std::shared_ptr<Value>* CommitEvaluationCache::document(const CommitEvalActions* node,
                                                              const ValueOpcodeKey& key) {
    const NodeEntry* found = entry(NodeKey{node, key, false});
    return found != nullptr ? &found->document : nullptr;
}

void CommitEvaluationCache::putDocument(const CommitEvalActions::Ptr& node, const ValueOpcodeKey& key,
                                        std::shared_ptr<Value> document) {
    nodes_.put(NodeKey{node.get(), key, false}, NodeEntry{node, std::move(document), nullptr});
}

void CommitEvaluationCache::putCheckpoint(const CommitEvalActions::Ptr& node, const ValueOpcodeKey& key,
                                          std::shared_ptr<Value> document) {
    checkpoints_.put(NodeKey{node.get(), key, false}, NodeEntry{node, std::move(document), nullptr});
}

const std::shared_ptr<const CommitEvaluationCache::KeySet>* CommitEvaluationCache::keys(
    const CommitEvalActions* node, const UUId& attachmentRuntimeId) {
    const NodeEntry* found = entry(NodeKey{node, ValueOpcodeKey(attachmentRuntimeId, nil(), nil()), true});
    return found != nullptr ? &found->keys : nullptr;
}

void CommitEvaluationCache::putKeys(const CommitEvalActions::Ptr& node, const UUId& attachmentRuntimeId,
                                    std::shared_ptr<const KeySet> keys) {
    nodes_.put(NodeKey{node.get(), ValueOpcodeKey(attachmentRuntimeId, nil(), nil()), true},
               NodeEntry{node, nullptr, std::move(keys)});
}

void CommitEvaluationCache::putKeysCheckpoint(const CommitEvalActions::Ptr& node, const UUId& attachmentRuntimeId,
                                              std::shared_ptr<const KeySet> keys) {
    checkpoints_.put(NodeKey{node.get(), ValueOpcodeKey(attachmentRuntimeId, nil(), nil()), true},
                     NodeEntry{node, nullptr, std::move(keys)});
}

void CommitEvaluationCache::clear() {
    actions_.clear();
    nodes_.clear();
    checkpoints_.clear();
}

}  // namespace Oktra
