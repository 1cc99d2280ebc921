#include "Oktra_CommitEvaluationCache.h"

namespace Oktra {

namespace {
const UUId& nil() {
    return UUId::invalid();
}
}  // namespace

const std::shared_ptr<Value>* CommitEvaluationCache::document(const CommitEvalActions* node,
                                                              const ValueOpcodeKey& key) {
    const NodeEntry* entry = nodes_.find(NodeKey{node, key, false});
    return entry != nullptr && !entry->node.expired() ? &entry->document : nullptr;
}

void CommitEvaluationCache::putDocument(const CommitEvalActions::Ptr& node, const ValueOpcodeKey& key,
                                        std::shared_ptr<Value> document) {
    nodes_.put(NodeKey{node.get(), key, false}, NodeEntry{node, std::move(document), nullptr});
}

const std::shared_ptr<const CommitEvaluationCache::KeySet>* CommitEvaluationCache::keys(
    const CommitEvalActions* node, const UUId& attachmentRuntimeId) {
    const NodeEntry* entry = nodes_.find(NodeKey{node, ValueOpcodeKey(attachmentRuntimeId, nil(), nil()), true});
    return entry != nullptr && !entry->node.expired() ? &entry->keys : nullptr;
}

void CommitEvaluationCache::putKeys(const CommitEvalActions::Ptr& node, const UUId& attachmentRuntimeId,
                                    std::shared_ptr<const KeySet> keys) {
    nodes_.put(NodeKey{node.get(), ValueOpcodeKey(attachmentRuntimeId, nil(), nil()), true},
               NodeEntry{node, nullptr, std::move(keys)});
}

void CommitEvaluationCache::clear() {
    actions_.clear();
    nodes_.clear();
}

}  // namespace Oktra
