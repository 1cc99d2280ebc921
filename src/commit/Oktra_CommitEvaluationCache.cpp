#include "Oktra_CommitEvaluationCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Oktra_CommitWork.h"
#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueString.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueXArray.h"

namespace Oktra {

namespace {
// A value object with its control block and the container entry that holds it, about.
constexpr size_t valueCost = 96;

// Whether the list holds the entries a checkpoint at `count` entries was made of: one of its own
// line, not of a line another writer reads.
bool holds(const CommitEvaluation::Touches& touches, const CommitEvaluationCache::DocumentKey& at, uint64_t count) {
    if (count == 0 || count > touches.size() || at.count != count) return false;
    const CommitEvaluation::TouchSummary prefix = touches.prefix(count - 1);
    return prefix.print0 == at.print0 && prefix.print1 == at.print1;
}

// The hash of the commit of the list's entry at `count` entries; 0 past its end.
uint64_t idHashAt(const CommitEvaluation::Touches& touches, uint64_t count) {
    return count >= 1 && count <= touches.size() ? touches[count - 1].idHash : 0;
}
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

const CommitEvaluation::Ptr* CommitEvaluationCache::evaluation(const CommitId& commitId) {
    if (const auto* kept = evaluations_.find(commitId)) return kept;
    const auto found = held_.find(commitId);
    if (found == held_.end()) return nullptr;
    auto held = found->second.lock();
    if (!held) {
        held_.erase(found);
        return nullptr;
    }
    evaluations_.put(commitId, held, std::min(held->cost(), evaluations_.budget() / 4));
    return evaluations_.find(commitId);
}

CommitEvaluation::Ptr CommitEvaluationCache::known(const CommitId& commitId) const {
    if (const auto* kept = evaluations_.peek(commitId)) return *kept;
    const auto found = held_.find(commitId);
    return found != held_.end() ? found->second.lock() : nullptr;
}

CommitEvaluation::Ptr CommitEvaluationCache::aboveOnLine(const CommitId& commitId, uint64_t most, bool everyLine) {
    CommitEvaluation::Ptr nearest;
    uint64_t distance = 0;
    for (const auto& [serial, weak] : tips_) {
        auto held = weak.lock();
        if (!held) continue;
        if (!everyLine) {
            // References of this look-up, the cache of evaluations and the anchors: any more are
            // a state's or a store's.
            const long caches = 1 + (evaluations_.contains(held->commitId()) ? 1 : 0) +
                                (anchors_.find(held->commitId()) != nullptr ? 1 : 0);
            if (held.use_count() <= caches) continue;
        }
        const uint64_t rank = held->rankOf(commitId);
        if (rank == 0) continue;
        const uint64_t above = held->walkedCount() - rank;
        if (above > most || (nearest && above >= distance) || !held->onOwnLine(rank)) continue;
        distance = above;
        nearest = std::move(held);
    }
    return nearest;
}

void CommitEvaluationCache::putEvaluation(const CommitEvaluation::Ptr& evaluation, size_t cost) {
    evaluations_.put(evaluation->commitId(), evaluation, std::min(cost, evaluations_.budget() / 4));
    held_[evaluation->commitId()] = evaluation;
    tips_.erase(evaluation->parentSerial());
    tips_[evaluation->serial()] = evaluation;
    const auto expired = [](const auto& entry) { return entry.second.expired(); };
    if (held_.size() >= std::max<size_t>(64, 2 * heldSwept_)) {
        std::erase_if(held_, expired);
        heldSwept_ = held_.size();
    }
    if (tips_.size() < 2 * tipsKept) return;
    // The newest lines only: a way down asks each of them.
    std::erase_if(tips_, expired);
    if (tips_.size() <= tipsKept) return;
    std::vector<uint64_t> serials;
    serials.reserve(tips_.size());
    for (const auto& [serial, weak] : tips_) serials.push_back(serial);
    std::nth_element(serials.begin(), serials.end() - tipsKept, serials.end());
    const uint64_t oldestKept = *(serials.end() - tipsKept);
    std::erase_if(tips_, [&](const auto& entry) { return entry.first < oldestKept; });
}

size_t CommitEvaluationCache::opcodesBytes(const std::vector<std::shared_ptr<const ValueOpcode>>& opcodes,
                                           bool enabled) {
    // The value an opcode of each kind carries, none for those that carry none.
    const auto carried = [](const auto& opcode) -> size_t {
        if constexpr (requires { opcode.value(); })
            return documentBytes(opcode.value().get());
        else
            return 0;
    };
    size_t bytes = 0;
    for (const auto& opcode : opcodes) {
        if (opcode->is(ValueOpcodeKind::XArrayInsert)) bytes += 64;
        if (!enabled) continue;
        bytes += valueCost;
        switch (static_cast<ValueOpcodeKind>(opcode->kind())) {
#define OKTRA_CARRIED_BYTES(number, name, className)              \
    case ValueOpcodeKind::name:                                   \
        bytes += carried(static_cast<const className&>(*opcode)); \
        break;
            OKTRA_VALUE_OPCODE_KINDS(OKTRA_CARRIED_BYTES)
#undef OKTRA_CARRIED_BYTES
        }
    }
    return bytes;
}

std::shared_ptr<Value> CommitEvaluationCache::copy(const std::shared_ptr<Value>& document, size_t bytes) {
    work_.copied += bytes;
    return CommitWork::copied(Value::copy(document));
}

void CommitEvaluationCache::putDocument(const DocumentKey& key, std::shared_ptr<Value> document, bool contested) {
    const size_t bytes = documentBytes(document.get());
    putDocument(key, Kept{std::move(document), contested, bytes});
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::document(const DocumentKey& key, bool read) {
    if (const auto* known = documents_.find(key)) return known;
    Returned* returned = nullptr;
    if (read)
        returned = inPasses(key.key);
    else if (const auto found = returned_.find(key.key); found != returned_.end())
        returned = &found->second;
    return returned != nullptr && returned->at == key ? &returned->kept : nullptr;
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::returned(const ValueOpcodeKey& key,
                                                                   const CommitEvaluation& evaluation) {
    Returned* returned = inPasses(key);
    if (returned == nullptr) return nullptr;
    if (returned->evaluation != evaluation.serial()) {
        // The list is the parent's, the very same version: its identity holds for the next reads.
        if (returned->evaluation != evaluation.parentSerial() || evaluation.stepTouched(key)) return nullptr;
        returned->evaluation = evaluation.serial();
    }
    return &returned->kept;
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::returned(const ValueOpcodeKey& key,
                                                                   const CommitEvaluation::Touches& touches,
                                                                   const CommitEvaluation& evaluation) {
    Returned* returned = inPasses(key);
    if (returned == nullptr || !returned->touches.sameAs(touches)) return nullptr;
    returned->evaluation = evaluation.serial();
    return &returned->kept;
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::returned(const DocumentKey& key,
                                                                   const CommitEvaluation::Touches& touches,
                                                                   const CommitEvaluation& evaluation) {
    const Kept* known = document(key);
    if (known == nullptr) return nullptr;
    // Copied: the entry found may be one the pass replaces.
    const Kept kept = *known;
    keepReturned(key, touches, kept, evaluation.serial());
    return &returned_.find(key.key)->second.kept;
}

void CommitEvaluationCache::putReturned(const DocumentKey& key, const CommitEvaluation::Touches& touches, Kept kept,
                                        const CommitEvaluation& evaluation) {
    keepReturned(key, touches, kept, evaluation.serial());
    if (kept.bytes >= returnedKeepBytes) putDocument(key, std::move(kept));
}

CommitEvaluationCache::Returned* CommitEvaluationCache::inPasses(const ValueOpcodeKey& key) {
    const auto found = returned_.find(key);
    if (found == returned_.end()) return nullptr;
    Returned& returned = found->second;
    passRead_ = true;
    if (returned.pass != pass_) {
        // Found again in this pass: kept for the next one.
        passBytes(returned.pass) -= returned.kept.bytes;
        passBytes(pass_) += returned.kept.bytes;
        returned.pass = pass_;
    }
    return &returned;
}

void CommitEvaluationCache::keepReturned(const DocumentKey& key, const CommitEvaluation::Touches& touches,
                                         const Kept& kept, uint64_t evaluation) {
    const auto [found, added] = returned_.try_emplace(key.key, Returned{touches, key, kept, pass_, evaluation});
    if (!added) {
        passBytes(found->second.pass) -= found->second.kept.bytes;
        if (catching_ && found->second.kept.document != kept.document)
            replaced_.emplace(Replaced{found->second.at, std::move(found->second.kept)});
        found->second = Returned{touches, key, kept, pass_, evaluation};
    }
    passBytes(pass_) += kept.bytes;
    passRead_ = true;
}

std::optional<CommitEvaluationCache::Replaced> CommitEvaluationCache::takeReplaced(const ValueOpcodeKey& key) {
    catching_ = false;
    std::optional<Replaced> taken = std::exchange(replaced_, std::nullopt);
    if (!taken || !(taken->at.key == key) || taken->kept.document.use_count() != 1) return std::nullopt;
    return taken;
}

void CommitEvaluationCache::putDocument(const DocumentKey& key, Kept kept) {
    const size_t cost = documentCharge(kept.bytes);
    documents_.put(key, std::move(kept), cost);
}

void CommitEvaluationCache::eraseDocument(const DocumentKey& key) {
    documents_.erase(key);
    const auto found = returned_.find(key.key);
    if (found == returned_.end() || !(found->second.at == key)) return;
    passBytes(found->second.pass) -= found->second.kept.bytes;
    returned_.erase(found);
}

void CommitEvaluationCache::beginPass() {
    // The documents of the pass before last go: the table holds at most two passes, so this
    // costs what those passes' reads cost. A state made while the last read nothing starts no
    // pass: the steps between an editor's reads of every document, or the second state of a
    // merge made both ways, would let go the documents and the pins of the last reads.
    if (!passRead_) return;
    passRead_ = false;
    ++pass_;
    passBytes(pass_) = 0;
    std::erase_if(returned_, [&](const auto& entry) { return entry.second.pass + 1 < pass_; });
    // A document that left the passes competes for the checkpoints' budget with the checkpoint
    // its next read looks for, the newest: one edited in turn with others finds it there, not its
    // Document_Set in the commit. Its Document_Set's pin, needed by a run of undos only, goes.
    for (auto entry = pinned_.begin(); entry != pinned_.end();) {
        if (returned_.count(entry->first) != 0) {
            ++entry;
            continue;
        }
        // The other lines' first: the last read's is the newest.
        for (Pin& line : entry->second.lines) putCheckpoint(line.at, line.count, std::move(line.kept));
        if (std::optional<Pin>& other = entry->second.otherLine)
            putCheckpoint(other->at, other->count, std::move(other->kept));
        std::optional<Pin>& pin = entry->second.last ? entry->second.last : entry->second.documentSet;
        if (pin) putCheckpoint(pin->at, pin->count, std::move(pin->kept));
        entry = pinned_.erase(entry);
    }
}

const CommitEvaluationCache::Kept* CommitEvaluationCache::checkpoint(const DocumentKey& key, uint64_t count) {
    if (count % anchorSpacing == 0) {
        if (const auto* deep = deepCheckpoints_.find(key)) return &deep->mapped;
    }
    // One at an anchor's count that the thinned spacing does not take is kept among the others.
    if (const auto* kept = checkpoints_.find(key)) return kept;
    if (const auto* large = largeCheckpoints_.find(key)) return large;
    const auto pinned = pinned_.find(key.key);
    if (pinned == pinned_.end()) return nullptr;
    for (const std::optional<Pin>* pin : {&pinned->second.last, &pinned->second.otherLine, &pinned->second.documentSet})
        if (*pin && (*pin)->count == count && (*pin)->at == key) return &(*pin)->kept;
    for (const Pin& pin : pinned->second.lines)
        if (pin.count == count && pin.at == key) return &pin.kept;
    return nullptr;
}

void CommitEvaluationCache::pinCheckpoint(const DocumentKey& key, uint64_t count, Kept kept, Pinning pinning,
                                          const CommitEvaluation::Touches& touches) {
    Pinned& pinned = pinned_[key.key];
    const auto held = [&](const std::optional<Pin>& pin) { return pin && holds(touches, pin->at, pin->count); };
    if (pinning != Pinning::documentSet && pinned.last && !held(pinned.last)) {
        // The last pinned is another line's, or this line's before a decision turned a commit
        // below it over: kept beside this one's, which the read replaces as its own below. The
        // one kept so before goes among the checkpoints, unless of a third line (another commit
        // where it stands), kept with the lines read before: a writer's next read finds its own
        // there, the newest the list holds. Past linesPinned lines, the least lately read goes.
        std::vector<Pin>& lines = pinned.lines;
        std::optional<Pin> own = std::exchange(pinned.otherLine, std::nullopt);
        if (own && !held(own)) {
            if (idHashAt(touches, own->count) != own->idHash) {
                lines.push_back(std::move(*own));
                if (lines.size() > linesPinned - 2) {
                    putCheckpoint(lines.front().at, lines.front().count, std::move(lines.front().kept));
                    lines.erase(lines.begin());
                }
            } else {
                putCheckpoint(own->at, own->count, std::move(own->kept));
            }
            own.reset();
        }
        if (!own) {
            const auto found = std::find_if(lines.rbegin(), lines.rend(),
                                            [&](const Pin& line) { return holds(touches, line.at, line.count); });
            if (found != lines.rend()) {
                own = std::move(*found);
                lines.erase(std::next(found).base());
            }
        }
        pinned.otherLine = std::exchange(pinned.last, std::move(own));
    }
    if (kept.bytes > stepCheckpointBytes && !keptDeep(count)) {
        // A large one is held apart from the checkpoints' budget, which then holds others: those
        // of the documents read in turn that left the passes.
        largeCheckpoints_.erase(key);
    } else if (pinning == Pinning::made) {
        // Among the checkpoints too, shared: it costs memory only once they let it go.
        putCheckpoint(key, count, kept);
    }
    std::optional<Pin>& pin = pinning == Pinning::documentSet ? pinned.documentSet : pinned.last;
    // One made on top of the one it replaces (commits made on top, each read) leaves that one
    // among the checkpoints, as their budget allows: a run of undos that follows starts from it.
    // Else the one it replaces goes, unless pinned as the other.
    if (pinning == Pinning::made && pin && pin->count < count) putCheckpoint(pin->at, pin->count, std::move(pin->kept));
    pin.emplace(Pin{key, count, idHashAt(touches, count), std::move(kept)});
}

void CommitEvaluationCache::passCheckpoint(const DocumentKey& key, uint64_t count) {
    if (keptDeep(count)) return;
    largeCheckpoints_.erase(key);
}

void CommitEvaluationCache::putCheckpoint(const DocumentKey& key, uint64_t count, std::shared_ptr<Value> document,
                                          bool contested) {
    const size_t bytes = documentBytes(document.get());
    putCheckpoint(key, count, Kept{std::move(document), contested, bytes});
}

void CommitEvaluationCache::putCheckpoint(const DocumentKey& key, uint64_t count, Kept kept) {
    const size_t cost = kept.bytes + sizeof(DocumentKey);
    if (keptDeep(count))
        putDeepCheckpoint(key, count, std::move(kept), cost);
    else if (kept.bytes > stepCheckpointBytes)
        largeCheckpoints_.put(key, std::move(kept), cost);
    else
        checkpoints_.put(key, std::move(kept), cost);
}

void CommitEvaluationCache::putDeepCheckpoint(const DocumentKey& key, uint64_t count, Kept kept, size_t cost) {
    if (!deepCheckpoints_.takes(count) || deepCheckpoints_.find(key) != nullptr) return;
    // Drops from an entry's versions those the thinning let go: true when none is left.
    const auto sweep = [&](const DocumentKey& entry, std::vector<std::pair<uint64_t, uint64_t>>& versions) {
        std::erase_if(versions, [&](const auto& print) {
            return deepCheckpoints_.find(DocumentKey{entry.key, entry.count, print.first, print.second}) == nullptr;
        });
        return versions.empty();
    };
    const DocumentKey entry{key.key, key.count, key.topHash, 0};
    auto& versions = deepVersions_[entry];
    sweep(entry, versions);
    while (versions.size() >= deepVersionsKept) {
        deepCheckpoints_.erase(DocumentKey{key.key, key.count, versions.front().first, versions.front().second});
        versions.erase(versions.begin());
    }
    versions.emplace_back(key.print0, key.print1);
    deepCheckpoints_.put(key, std::move(kept), count, cost, deepCheckpointsBudget());
    if (deepVersions_.size() < std::max<size_t>(64, 2 * deepCheckpoints_.size())) return;
    for (auto entry = deepVersions_.begin(); entry != deepVersions_.end();)
        entry = sweep(entry->first, entry->second) ? deepVersions_.erase(entry) : std::next(entry);
}

bool CommitEvaluationCache::keepsCheckpoint(uint64_t count, uint64_t last, size_t bytes) const {
    // One larger than the budget is kept alone: only the last of the replay is worth its copy.
    if (keptDeep(count)) return bytes <= deepCheckpointsBudget() || count / anchorSpacing == last / anchorSpacing;
    const uint64_t anchorsAfter = last / anchorSpacing - count / anchorSpacing;
    const uint64_t after = last / checkpointSpacing - count / checkpointSpacing - anchorsAfter;
    return after * bytes < checkpoints_.budget();
}

void CommitEvaluationCache::putAnchor(const CommitEvaluation::Ptr& evaluation) {
    const uint64_t place = evaluation->anchorPlace();
    anchoredWalked_ = std::max(anchoredWalked_, evaluation->walkedCount());
    if (place == 0 || !anchors_.takes(place)) return;
    Anchor anchor{evaluation, evaluation->span(), evaluation->spanStart()};
    // At a coarser spacing it holds the spans below it down to the anchor below, which no anchor
    // kept counts: its own again for each, about.
    for (unsigned level = 0; level < anchors_.level(); ++level) anchor.span += anchor.span;
    const size_t cost = evaluation->spanCost(anchor.span);
    anchoredReached_ = std::max(anchoredReached_, evaluation->reachedOnLine());
    anchors_.put(evaluation->commitId(), std::move(anchor), place, cost, anchorsBudget(), [&](auto& entry) {
        // It takes on the span of the one below it, let go.
        Anchor& kept = entry.mapped;
        const auto* below = anchors_.find(kept.below);
        if (below == nullptr || below->position % anchors_.spacing() == 0) {
            kept.span += kept.span;
        } else {
            kept.span += below->mapped.span;
            kept.below = below->mapped.below;
        }
        entry.cost = kept.evaluation->spanCost(kept.span);
    });
}

size_t CommitEvaluationCache::anchorsBudget() const {
    return std::max<uint64_t>(anchorsBudget_,
                              anchoredWalked_ * anchorsPerCommit_ + anchoredReached_ * anchorsPerDecision_);
}

size_t CommitEvaluationCache::deepCheckpointsBudget() const {
    return std::max<uint64_t>(deepCheckpointsBudget_, anchoredWalked_ * checkpointsPerCommit_);
}

void CommitEvaluationCache::clear() {
    evaluations_.clear();
    held_.clear();
    heldSwept_ = 0;
    tips_.clear();
    anchors_.clear();
    anchoredReached_ = 0;
    anchoredWalked_ = 0;
    documents_.clear();
    checkpoints_.clear();
    largeCheckpoints_.clear();
    deepCheckpoints_.clear();
    deepVersions_.clear();
    returned_.clear();
    pinned_.clear();
    passBytes_[0] = passBytes_[1] = 0;
    passRead_ = false;
    catching_ = false;
    replaced_.reset();
}

}  // namespace Oktra
