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

void CommitEvaluationCache::putDocument(const DocumentKey& key, std::shared_ptr<Value> document) {
    const size_t bytes = documentBytes(document.get());
    putDocument(key, std::move(document), bytes);
}

void CommitEvaluationCache::putDocument(const DocumentKey& key, std::shared_ptr<Value> document, size_t bytes) {
    documents_.put(key, std::move(document), bytes + sizeof(DocumentKey));
}

void CommitEvaluationCache::putCheckpoint(const DocumentKey& key, std::shared_ptr<Value> document) {
    const size_t bytes = documentBytes(document.get());
    putCheckpoint(key, std::move(document), bytes);
}

void CommitEvaluationCache::putCheckpoint(const DocumentKey& key, std::shared_ptr<Value> document, size_t bytes) {
    checkpoints_.put(key, std::move(document), bytes + sizeof(DocumentKey));
}

void CommitEvaluationCache::clear() {
    evaluations_.clear();
    documents_.clear();
    checkpoints_.clear();
}

}  // namespace Oktra
