#include "Oktra_CommitEvaluationCache.h"

#include <vector>

#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueString.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueXArray.h"

namespace Oktra {

namespace {
// A value object with its control block and the container entry that holds it, about.
constexpr size_t valueCost = 96;
}  // namespace

size_t CommitEvaluationCache::documentBytes(const Value* document) {
    size_t bytes = 0;
    std::vector<const Value*> pending;
    if (document != nullptr) pending.push_back(document);
    // Iterative: a deep document costs no stack.
    while (!pending.empty()) {
        const Value* value = pending.back();
        pending.pop_back();
        bytes += valueCost;
        switch (value->typeCode()) {
            case TypeCode::String:
                bytes += static_cast<const ValueString*>(value)->value().size();
                break;
            case TypeCode::Vector:
                bytes += 16 * static_cast<const ValueVector*>(value)->size();
                break;
            case TypeCode::XArray:
                bytes += 64 * static_cast<const ValueXArray*>(value)->positions().size();
                break;
            default:
                break;
        }
        ValueHolding::appendHeld(*value, pending);
    }
    return bytes;
}

void CommitEvaluationCache::putDocument(const DocumentKey& key, std::shared_ptr<Value> document, bool contested) {
    const size_t bytes = documentBytes(document.get());
    putDocument(key, Kept{std::move(document), contested, bytes});
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::document(const DocumentKey& key) {
    if (const auto* known = documents_.find(key)) return known;
    Returned* returned = inPasses(key.key);
    return returned != nullptr && returned->at == key ? &returned->kept : nullptr;
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::returned(const ValueOpcodeKey& key,
                                                                   const CommitEvaluation::Touches& touches) {
    Returned* returned = inPasses(key);
    return returned != nullptr && returned->touches.sameAs(touches) ? &returned->kept : nullptr;
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::returned(const DocumentKey& key,
                                                                   const CommitEvaluation::Touches& touches) {
    const Kept* known = document(key);
    if (known == nullptr) return nullptr;
    // Copied: the entry found may be one the pass replaces.
    const Kept kept = *known;
    keepReturned(key, touches, kept);
    return &currentPass_.documents.find(key.key)->second.kept;
}

void CommitEvaluationCache::putReturned(const DocumentKey& key, const CommitEvaluation::Touches& touches, Kept kept) {
    keepReturned(key, touches, kept);
    putDocument(key, std::move(kept));
}

CommitEvaluationCache::Returned* CommitEvaluationCache::inPasses(const ValueOpcodeKey& key) {
    const auto current = currentPass_.documents.find(key);
    if (current != currentPass_.documents.end()) return &current->second;
    // Found again in this pass: kept for the next one.
    auto node = previousPass_.documents.extract(key);
    if (node.empty()) return nullptr;
    previousPass_.bytes -= node.mapped().kept.bytes;
    currentPass_.bytes += node.mapped().kept.bytes;
    return &currentPass_.documents.insert(std::move(node)).position->second;
}

void CommitEvaluationCache::keepReturned(const DocumentKey& key, const CommitEvaluation::Touches& touches,
                                         const Kept& kept) {
    const auto found = currentPass_.documents.find(key.key);
    if (found != currentPass_.documents.end()) {
        currentPass_.bytes -= found->second.kept.bytes;
        found->second = Returned{touches, key, kept};
    } else {
        currentPass_.documents.emplace(key.key, Returned{touches, key, kept});
    }
    currentPass_.bytes += kept.bytes;
}

void CommitEvaluationCache::putDocument(const DocumentKey& key, Kept kept) {
    const size_t cost = kept.bytes + sizeof(DocumentKey);
    documents_.put(key, std::move(kept), cost);
}

void CommitEvaluationCache::eraseDocument(const DocumentKey& key) {
    documents_.erase(key);
    for (Pass* pass : {&currentPass_, &previousPass_}) {
        const auto found = pass->documents.find(key.key);
        if (found == pass->documents.end() || !(found->second.at == key)) continue;
        pass->bytes -= found->second.kept.bytes;
        pass->documents.erase(found);
    }
}

void CommitEvaluationCache::beginPass() {
    previousPass_ = std::move(currentPass_);
    currentPass_ = Pass{};
}

void CommitEvaluationCache::putCheckpoint(const DocumentKey& key, uint64_t count, std::shared_ptr<Value> document,
                                          bool contested) {
    const size_t bytes = documentBytes(document.get());
    putCheckpoint(key, count, Kept{std::move(document), contested, bytes});
}

void CommitEvaluationCache::putCheckpoint(const DocumentKey& key, uint64_t count, Kept kept) {
    const size_t cost = kept.bytes + sizeof(DocumentKey);
    checkpointsAt(count).put(key, std::move(kept), cost);
}

bool CommitEvaluationCache::keepsCheckpoint(uint64_t count, uint64_t last, size_t bytes) const {
    const uint64_t anchorsAfter = last / anchorSpacing - count / anchorSpacing;
    if (count % anchorSpacing == 0) return anchorsAfter * bytes < anchorCheckpoints_.budget();
    const uint64_t after = last / checkpointSpacing - count / checkpointSpacing - anchorsAfter;
    return after * bytes < checkpoints_.budget();
}

void CommitEvaluationCache::clear() {
    evaluations_.clear();
    anchors_.clear();
    documents_.clear();
    checkpoints_.clear();
    anchorCheckpoints_.clear();
    currentPass_ = Pass{};
    previousPass_ = Pass{};
}

}  // namespace Oktra
