#include "Oktra_CommitEvaluation.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <queue>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProgram.h"

namespace Oktra {

namespace {

// What one node of the trees takes, with its control block and the allocator's header.
constexpr size_t treeNodeCost = CommitEvaluation::Documents::nodeCost;
// What an item of the commit index and of the statuses takes, copied.
constexpr size_t walkedCost = sizeof(CommitEvaluation::Walked);
constexpr size_t statusCost = sizeof(CommitEvaluation::Status);

bool isType(int32_t type, CommitType expected) {
    return type == static_cast<int32_t>(expected);
}

uint64_t mix(uint64_t h) {
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{0};
    return serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool inserts(const ValueOpcode::List& opcodes) {
    return std::any_of(opcodes.begin(), opcodes.end(),
                       [](const auto& opcode) { return opcode->is(ValueOpcodeKind::XArrayInsert); });
}

}  // namespace

CommitEvaluation::Touch CommitEvaluation::Touch::at(uint64_t idHash, uint64_t rank, uint64_t index, bool enabled,
                                                    bool setsDocument, bool inserts) {
    if (index > maxIndex) throw std::length_error("Oktra::CommitEvaluation: a document touched by over 2^29 commits");
    return Touch{idHash, rank, index, enabled, setsDocument, inserts};
}

CommitEvaluation::TouchSummary CommitEvaluation::TouchSummary::leaf(const Touch& touch) {
    const uint64_t h = touch.idHash ^ (touch.index * 0x9e3779b97f4a7c15ULL) ^ (touch.enabled ? 0x5bd1e995ULL : 0);
    TouchSummary leaf;
    leaf.count = 1;
    leaf.setsDocument = touch.enabled && touch.setsDocument;
    leaf.changes = touch.changes();
    leaf.enabled = touch.enabled;
    leaf.print0 = mix(h);
    leaf.print1 = mix(h ^ 0xd6e8feb86659fd93ULL);
    return leaf;
}

bool CommitEvaluation::KeyLess::operator()(const ValueOpcodeKey& a, const ValueOpcodeKey& b) const {
    // One comparison of each identifier (inline): 0 less, 1 equal, 2 greater.
    if (const int order = a.attachmentRuntimeId().compare(b.attachmentRuntimeId()); order != 1) return order == 0;
    if (const int order = a.instanceId().compare(b.instanceId()); order != 1) return order == 0;
    return a.conceptRuntimeId().compare(b.conceptRuntimeId()) == 0;
}

CommitEvaluation::CommitEvaluation(Private, Parts parts)
    : commitId_(parts.commitId),
      commits_(std::move(parts.commits)),
      statuses_(std::move(parts.statuses)),
      pending_(std::move(parts.pending)),
      documents_(std::move(parts.documents)),
      ranks_(std::move(parts.ranks)),
      given_(std::move(parts.given)),
      stepTouched_(std::move(parts.stepTouched)),
      stepTurned_(std::move(parts.stepTurned)),
      serial_(nextSerial()),
      parentSerial_(parts.parentSerial),
      cost_(parts.cost),
      depth_(parts.depth),
      documentCount_(parts.documentCount),
      decisionCount_(parts.decisionCount),
      oddTypeCount_(parts.oddTypeCount),
      reachedBelow_(parts.reachedBelow),
      span_(parts.span),
      spanStart_(parts.spanStart),
      spanRanks_(parts.spanRanks),
      spanLeaf_(parts.spanLeaf),
      anchorPlace_(parts.anchorPlace) {}

uint64_t rankIn(const CommitEvaluation::Commits& commits, const CommitEvaluation::RankIndex& ranks,
                const CommitId& commitId);

uint64_t CommitEvaluation::firstFrom(const Touches& touches, uint64_t rank) {
    uint64_t low = 0;
    uint64_t high = touches.size();
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (touches[middle].rank < rank)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// One step: the parts of the parent's evaluation, changed in place of copies.
class CommitEvaluation::Builder {
public:
    Builder(const CommitEvaluation* parent, const Load& load, std::shared_ptr<RankIndex> ranks) : load_(load) {
        parts_.ranks = std::move(ranks);
        if (parent == nullptr) return;
        parts_.ranks = parent->ranks_;
        parts_.commits = parent->commits_;
        parentWalked_ = parent->commits_.size();
        parts_.statuses = parent->statuses_;
        parts_.pending = parent->pending_;
        parts_.documents = parent->documents_;
        parts_.depth = parent->depth_;
        parts_.parentSerial = parent->serial_;
        parts_.documentCount = parent->documentCount_;
        parts_.decisionCount = parent->decisionCount_;
        parts_.oddTypeCount = parent->oddTypeCount_;
        parts_.reachedBelow = parent->reachedBelow_;
        if (parent->anchorPlace_ != 0) {
            parts_.spanStart = parent->commitId_;
            parts_.spanRanks = parent->commits_.size();
            parts_.reachedBelow += parent->span_.reached;
        } else {
            parts_.span = parent->span_;
            parts_.spanStart = parent->spanStart_;
            parts_.spanRanks = parent->spanRanks_;
            parts_.spanLeaf = parent->spanLeaf_;
        }
    }

    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() {
        if (adding_) parts_.ranks->abandoned();
    }

    Ptr finish(const CommitId& commitId) {
        parts_.commitId = commitId;
        ++parts_.depth;
        const uint64_t walked = parts_.commits.size();
        if (!takenBack_ && walked / spanLength > parentWalked_ / spanLength)
            parts_.anchorPlace = walked / spanLength * spanLength;
        parts_.span.walked = walked > parts_.spanRanks ? walked - parts_.spanRanks : 0;
        auto& touched = parts_.stepTouched;
        std::sort(touched.begin(), touched.end(), KeyLess{});
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        extra_ += touched.size() * sizeof(ValueOpcodeKey) + parts_.stepTurned.size() * sizeof(uint64_t);
        parts_.cost = sizeof(CommitEvaluation) + made_ * treeNodeCost + copied_ * walkedCost +
                      statusesCopied_ * statusCost + extra_;
        const std::shared_ptr<RankIndex> index = parts_.ranks;
        auto made = std::make_shared<const CommitEvaluation>(Private{}, std::move(parts_));
        if (index) index->made(made, std::exchange(adding_, false));
        return made;
    }

    // A commit on top of the parent's walk; `target`, when given, gives a merge's target's
    // evaluation.
    void then(const Commit& commit, const TargetOf& target = {}) {
        const CommitHeader& header = *commit.header();
        if (isType(header.type(), CommitType::Merge)) {
            merge(commit, target);
            return;
        }
        add(header.commitId(), header.type(), header.targetId(), CommitId::invalid(), commit.program().get());
        if (isDecision(header.type())) settle(std::vector<CommitId>{header.targetId()});
    }

    void given(const std::vector<Action>& actions) {
        auto given = std::make_shared<std::unordered_map<CommitId, Action, CommitIdHash>>();
        for (size_t i = actions.size(); i-- > 0;) {
            const Action& action = actions[i];
            const CommitId& commitId = action->header()->commitId();
            if (!given->emplace(commitId, action).second) continue;
            const uint64_t rank = push(Walked{commitId, static_cast<int32_t>(CommitType::Mutations), nullptr});
            if (!action->enabled()) setStatus(rank, Status{0, false});
            touch(commitId, rank, *action->program(), action->enabled(), true);
        }
        parts_.given = std::move(given);
    }

    // Back to the ranks up to `rank`, whose commit is on the line: the builder holds the
    // evaluation of the commit above it.
    void takeBack(uint64_t rank) {
        const Commits above = parts_.commits;
        const Statuses statuses = parts_.statuses;
        // The newest decision on the same target at or below `rank`, from one above it.
        const auto decidedBelow = [&](uint64_t at) {
            while (at > rank) at = above[at - 1].links->nextDecider;
            return at;
        };
        std::vector<std::pair<uint64_t, uint64_t>> deciders;
        std::vector<CommitId> seeds;
        std::vector<CommitId> mutations;
        for (uint64_t at = rank + 1; at <= above.size(); ++at) {
            const Walked& walked = above[at - 1];
            if (!walked.owner().isValid()) --parts_.depth;
            if (walked.type < 0 || walked.type > static_cast<int32_t>(CommitType::Merge)) --parts_.oddTypeCount;
            if (isType(walked.type, CommitType::Mutations)) mutations.push_back(walked.commitId);
            if (!isDecision(walked.type)) continue;
            --parts_.decisionCount;
            const CommitId& target = walked.target();
            const uint64_t targetRank = rankOf(target);
            if (targetRank != 0 && targetRank <= rank) {
                deciders.emplace_back(targetRank, decidedBelow(statuses[targetRank - 1].deciders));
                seeds.push_back(target);
            } else if (const auto* pending = parts_.pending.find(target); pending != nullptr && *pending > rank) {
                parts_.pending = parts_.pending.set(target, decidedBelow(*pending), &made_);
            }
        }
        // The documents those commits touch: the lists whose last entry is above `rank`, which
        // the index tells without a load. From the commits' programs when they are few.
        std::vector<ValueOpcodeKey> keys;
        if (mutations.size() * entriesPerLoad < parts_.documentCount) {
            for (const CommitId& commitId : mutations) {
                for (const auto& [key, opcodes] : load_(commitId)->program()->opcodes()) keys.push_back(key);
            }
            std::sort(keys.begin(), keys.end(), KeyLess{});
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        } else {
            parts_.documents.forEach([&](const Documents::Node& node) {
                const Touches& touches = node.mapped;
                if (touches.size() != 0 && touches[touches.size() - 1].rank > rank) keys.push_back(node.key);
            });
        }
        for (const ValueOpcodeKey& key : keys) {
            const Touches& touches = *parts_.documents.find(key);
            // The entries up to `rank`, in rank order.
            const uint64_t low = firstFrom(touches, rank + 1);
            if (low == 0) --parts_.documentCount;
            parts_.documents = parts_.documents.set(key, touches.take(low), &made_);
        }
        parts_.commits = above.take(rank);
        parts_.statuses = statuses.take(rank);
        // What spans count is an estimate of cost: the line's below is counted, none of this one.
        parts_.reachedBelow += parts_.span.reached;
        parts_.span = Span{};
        parts_.spanStart = CommitId::invalid();
        parts_.spanRanks = 0;
        parts_.spanLeaf = UINT64_MAX;
        parts_.parentSerial = 0;
        takenBack_ = true;
        for (const auto& [target, decider] : deciders) {
            Status status = parts_.statuses[target - 1];
            status.deciders = decider;
            setStatus(target, status);
        }
        settle(seeds);
        // finish() counts the commit as a step.
        --parts_.depth;
    }

private:
    static bool isDecision(int32_t type) {
        return isType(type, CommitType::Disable) || isType(type, CommitType::Enable);
    }

    // The commit at the next rank, effective until settled otherwise; its rank.
    uint64_t push(Walked walked) {
        const uint64_t rank = parts_.commits.size() + 1;
        if (!adding_) {
            parts_.ranks->building();
            adding_ = true;
        }
        parts_.ranks->add(walked.commitId, rank);
        parts_.commits.pushInPlace(std::move(walked), &copied_);
        parts_.statuses.pushInPlace(Status{}, &statusesCopied_);
        return rank;
    }
    void setStatus(uint64_t rank, Status status) {
        // A run of undos or redos reaches neighbouring commits: one path to a leaf of statuses.
        if (rank <= parts_.spanRanks && (rank - 1) / 32 != parts_.spanLeaf) {
            ++parts_.span.reached;
            parts_.spanLeaf = (rank - 1) / 32;
        }
        parts_.statuses.setInPlace(rank - 1, std::move(status), &statusesCopied_);
    }
    const Status& status(uint64_t rank) const { return parts_.statuses[rank - 1]; }
    uint64_t rankOf(const CommitId& commitId) const { return rankIn(parts_.commits, *parts_.ranks, commitId); }

    // The commit at the next rank, effective until settled otherwise.
    // `effective`: the flag it starts from until settled (a merge's branch taken from its
    // target's evaluation starts from the flags there, which settling mostly leaves alone).
    void add(const CommitId& commitId, int32_t type, const CommitId& targetId, const CommitId& owner,
             const ValueProgram* program, bool effective = true) {
        const bool decides = isDecision(type);
        const bool targets = decides || isType(type, CommitType::Merge);
        // A decision links to the one walked before it on the same target.
        uint64_t target = 0;
        uint64_t previous = 0;
        if (decides) {
            target = rankOf(targetId);
            if (target != 0)
                previous = status(target).deciders;
            else if (const auto* known = parts_.pending.find(targetId))
                previous = *known;
        }
        std::shared_ptr<const Links> links;
        if (targets) {
            links = std::make_shared<const Links>(Links{targetId, owner, {}, previous});
            extra_ += sizeof(Links) + 32;
        } else if (owner.isValid()) {
            // The commits of a branch that name nothing but their owner share its links (they
            // come in runs of one owner): a merge's branch does not cost a record a commit.
            if (!ownerLinks_ || ownerLinks_->owner != owner) {
                ownerLinks_ = std::make_shared<const Links>(Links{CommitId::invalid(), owner, {}, 0});
                extra_ += sizeof(Links) + 32;
            }
            links = ownerLinks_;
        }
        const uint64_t rank = push(Walked{commitId, type, std::move(links)});
        if (type < 0 || type > static_cast<int32_t>(CommitType::Merge)) ++parts_.oddTypeCount;
        if (!parts_.pending.empty()) {
            if (const auto* early = parts_.pending.find(commitId)) setStatus(rank, Status{*early, effective});
        }
        if (!effective && status(rank).effective) setStatus(rank, Status{status(rank).deciders, false});
        if (isType(type, CommitType::Mutations) && program != nullptr) touch(commitId, rank, *program, effective, true);
        if (decides) {
            // Ranks only grow as commits are added, so the newest decision goes first.
            if (target != 0) {
                Status changed = status(target);
                changed.deciders = rank;
                setStatus(target, changed);
            } else {
                parts_.pending = parts_.pending.set(targetId, rank, &made_);
            }
            ++parts_.decisionCount;
        }
    }

    // The commit's entry in the list of each document its program touches.
    void touch(const CommitId& commitId, uint64_t rank, const ValueProgram& program, bool enabled, bool added) {
        for (const auto& [key, opcodes] : program.opcodes()) {
            if (added) {
                const bool setsDocument = program.hasDocumentSet(key);
                const bool inserting = inserts(opcodes);
                if (lengthening_) {
                    Touches& list = lengthened(key);
                    list.pushInPlace(Touch::at(commitId.hash(), rank, list.size(), enabled, setsDocument, inserting),
                                     &copied_);
                } else {
                    Touches list = listOf(key);
                    const Touch entry = Touch::at(commitId.hash(), rank, list.size(), enabled, setsDocument, inserting);
                    parts_.documents = parts_.documents.set(key, list.push(entry, &copied_), &made_);
                }
            } else {
                const Touches* known = parts_.documents.find(key);
                const uint64_t index = known != nullptr ? indexOf(*known, rank) : Touches::none;
                if (index == Touches::none) continue;
                Touch entry = (*known)[index];
                entry.enabled = enabled;
                parts_.documents = parts_.documents.set(key, known->set(index, std::move(entry), &copied_), &made_);
            }
            ++parts_.span.touched;
            // Only a step from a parent is asked what it left alone.
            if (parts_.parentSerial != 0) parts_.stepTouched.push_back(key);
        }
    }

    // The document's list, to be lengthened: the document counts from its first entry (a list
    // taken back to nothing, onLineBelow, counts as none).
    Touches listOf(const ValueOpcodeKey& key) {
        const Touches* known = parts_.documents.find(key);
        if (known == nullptr || known->size() == 0) ++parts_.documentCount;
        return known != nullptr ? *known : Touches{};
    }

    // A merge's branch touches the same few documents commit after commit: their lists are
    // lengthened apart while its commits are added (lengthening_), in place once copied, and
    // written into the index once each when done, rather than a copy of the list's tail and a
    // path of the index a commit.
    Touches& lengthened(const ValueOpcodeKey& key) {
        const auto [at, fresh] = lengthenedAt_.try_emplace(key, lengthened_.size());
        if (fresh) lengthened_.emplace_back(key, listOf(key));
        return lengthened_[at->second].second;
    }
    void lengthen() {
        for (auto& [key, touches] : lengthened_)
            parts_.documents = parts_.documents.set(key, std::move(touches), &made_);
        lengthened_.clear();
        lengthenedAt_.clear();
        lengthening_ = false;
    }

    // Decides again the flags of the commits given and of every commit a changed flag reaches,
    // from the highest rank down; the commits ranked from `freshLow` up (a merge's branch, just
    // added) pass their flags on even when unchanged.
    void settle(const std::vector<CommitId>& seeds) {
        std::vector<uint64_t> ranks;
        for (const CommitId& seed : seeds)
            if (const uint64_t rank = rankOf(seed); rank != 0) ranks.push_back(rank);
        settle(std::move(ranks), UINT64_MAX);
    }
    void settle(std::vector<uint64_t> seeds, uint64_t freshLow) {
        // A flag reaches only commits ranked below the one that passes it on (a decision's
        // target, a merge's branch; only those are queued), so each rank pushed twice comes out
        // twice in a row and none comes back once passed: no set of those queued.
        std::priority_queue<uint64_t> queue(std::less<uint64_t>{}, std::move(seeds));
        uint64_t last = 0;
        // A branch's commits come in runs of one owner: its rank is looked up once a run.
        const CommitId* owner = nullptr;
        uint64_t ownerRank = 0;
        while (!queue.empty()) {
            const uint64_t rank = queue.top();
            queue.pop();
            if (rank == last) continue;
            last = rank;
            // The commits stay as they are while flags settle: a reference holds.
            const Walked& walked = parts_.commits[rank - 1];
            Status settled = status(rank);
            bool effective = true;
            if (walked.owner().isValid()) {
                if (owner == nullptr || (owner != &walked.owner() && *owner != walked.owner()))
                    ownerRank = rankOf(walked.owner());
                owner = &walked.owner();
                effective = status(ownerRank).effective;
            }
            for (uint64_t at = settled.deciders; at != 0; at = parts_.commits[at - 1].links->nextDecider) {
                // Only the decisions the walk meets before the commit count.
                if (at <= rank) break;
                if (status(at).effective) {
                    effective = isType(parts_.commits[at - 1].type, CommitType::Enable);
                    break;
                }
            }
            const bool changed = effective != settled.effective;
            if (!changed && rank < freshLow) continue;
            if (changed) {
                settled.effective = effective;
                setStatus(rank, settled);
                if (isType(walked.type, CommitType::Mutations)) {
                    if (rank <= parentWalked_) parts_.stepTurned.push_back(rank);
                    const auto loaded = load_(walked.commitId);
                    touch(walked.commitId, rank, *loaded->program(), effective, false);
                }
            }
            if (isDecision(walked.type)) {
                const uint64_t target = rankOf(walked.target());
                if (target != 0 && target < rank) queue.push(target);
            } else if (walked.links && rank < freshLow) {
                // A merge of the fresh ranks owns only fresh commits, each queued already.
                for (const CommitId& owned : walked.links->owned)
                    if (const uint64_t at = rankOf(owned); at != 0 && at < rank) queue.push(at);
            }
        }
    }

    // The ranks from `low` up to the newest.
    std::vector<uint64_t> ranksFrom(uint64_t low) const {
        std::vector<uint64_t> ranks;
        for (uint64_t rank = low; rank <= parts_.commits.size(); ++rank) ranks.push_back(rank);
        return ranks;
    }

    // The merge's branch: the commits its target reaches that the parent's walk does not, in
    // the order of the walk, found by the same two walks as a whole evaluation, with the
    // parent's commits counted as walked already.
    // A long one is taken from the target's evaluation when given (mergeFrom): a short one
    // costs less loaded than the look for where the two lines part.
    void merge(const Commit& commit, const TargetOf& target) {
        const CommitHeader& header = *commit.header();
        const CommitId& mergeId = header.commitId();
        // The branch's commits as loaded, by index, each with the edges down from it that the
        // first walk found walked already (which the action walk does not follow); `mergeSkips`
        // is the merge's own. Found by id through an open table of indexes.
        struct Loaded {
            CommitId commitId;
            std::shared_ptr<const Commit> commit;
            bool skipsParent = false;
            bool skipsTarget = false;
            bool walked = false;
        };
        std::vector<Loaded> branch;
        bool mergeSkips = false;
        std::vector<uint32_t> slots(64);
        const auto indexOf = [&](const CommitId& commitId) -> size_t {
            const size_t mask = slots.size() - 1;
            for (size_t at = commitId.hash() & mask;; at = (at + 1) & mask) {
                if (slots[at] == 0) return SIZE_MAX;
                const CommitId& known = branch[slots[at] - 1].commitId;
                if (known.hash() == commitId.hash() && known == commitId) return slots[at] - 1;
            }
        };
        const auto place = [&](size_t index) {
            const size_t mask = slots.size() - 1;
            size_t at = branch[index].commitId.hash() & mask;
            while (slots[at] != 0) at = (at + 1) & mask;
            slots[at] = static_cast<uint32_t>(index + 1);
        };
        const auto walkedAlready = [&](const CommitId& commitId) {
            return !commitId.isValid() || commitId == mergeId || rankOf(commitId) != 0 || indexOf(commitId) != SIZE_MAX;
        };
        // Down from the merge (none) or from a commit of the branch.
        constexpr size_t fromMerge = SIZE_MAX;
        const auto skip = [&](size_t from, const CommitId& to) {
            if (from == fromMerge) {
                mergeSkips = true;
                return;
            }
            const CommitHeader& at = *branch[from].commit->header();
            if (at.parentId() == to) branch[from].skipsParent = true;
            if (at.targetId() == to) branch[from].skipsTarget = true;
        };
        // Each with whether the parent's walk was asked for it already when it was pushed (it
        // does not change while the branch is found): then only the branch is asked again.
        struct Down {
            CommitId commitId;
            size_t pusher;
            bool asked;
        };
        std::vector<Down> stack{{header.targetId(), fromMerge, false}};
        // The walk goes down the target's parent line first.
        Line line;
        bool whole = false;
        bool ask = target != nullptr;
        while (!stack.empty()) {
            const auto [current, pusher, asked] = stack.back();
            stack.pop_back();
            if (asked ? indexOf(current) != SIZE_MAX : walkedAlready(current)) {
                skip(pusher, current);
                continue;
            }
            if (ask && branch.size() >= branchLoadedFirst &&
                (branch.size() == branchLoadedFirst || line.size() == branch.size())) {
                if (const Ptr evaluation = target(line, whole)) {
                    if (mergeFrom(*evaluation, header)) return;
                    ask = false;
                }
            }
            const size_t index = branch.size();
            if (index >= UINT32_MAX - 1)
                throw std::length_error("Oktra::CommitEvaluation: a branch of over 2^32 commits");
            branch.push_back(Loaded{current, load_(current)});
            if (2 * branch.size() > slots.size()) {
                slots.assign(2 * slots.size(), 0);
                for (size_t i = 0; i < branch.size(); ++i) place(i);
            } else {
                place(index);
            }
            const auto& loaded = branch.back().commit;
            if (line.size() == index &&
                current == (line.empty() ? header.targetId() : line.back()->header()->parentId())) {
                line.push_back(loaded);
                whole = walkedAlready(loaded->header()->parentId());
            }
            const CommitHeader& at = *loaded->header();
            if (isType(at.type(), CommitType::Merge)) {
                if (walkedAlready(at.targetId()))
                    skip(index, at.targetId());
                else
                    stack.push_back(Down{at.targetId(), index, true});
            }
            if (walkedAlready(at.parentId()))
                skip(index, at.parentId());
            else
                stack.push_back(Down{at.parentId(), index, true});
        }

        // The action walk over the branch: each commit with the merge that holds it.
        const auto branchIndex = [&](const CommitId& commitId) {
            const size_t index = indexOf(commitId);
            if (index == SIZE_MAX) throw std::logic_error("Oktra::CommitEvaluation: a merge's branch lost a commit");
            return index;
        };
        std::vector<std::pair<size_t, size_t>> order;
        std::vector<std::pair<size_t, size_t>> walk;
        if (!mergeSkips) walk.emplace_back(branchIndex(header.targetId()), fromMerge);
        while (!walk.empty()) {
            const auto [current, owner] = walk.back();
            walk.pop_back();
            Loaded& loaded = branch[current];
            if (std::exchange(loaded.walked, true)) continue;
            const CommitHeader& at = *loaded.commit->header();
            if (!loaded.skipsParent) walk.emplace_back(branchIndex(at.parentId()), owner);
            order.emplace_back(current, owner);
            if (isType(at.type(), CommitType::Merge) && !loaded.skipsTarget)
                walk.emplace_back(branchIndex(at.targetId()), current);
        }

        // Ranks above the parent's, the merge above its branch; deciders added oldest first.
        const uint64_t base = parts_.commits.size();
        const auto ownerId = [&](size_t owner) -> const CommitId& {
            return owner == fromMerge ? mergeId : branch[owner].commitId;
        };
        // Each owner's commits in walk order, the merge's first.
        std::vector<std::pair<CommitId, std::vector<CommitId>>> owned;
        std::vector<uint32_t> ownedAt(branch.size() + 1, 0);
        for (const auto& [index, owner] : order) {
            uint32_t& at = ownedAt[owner == fromMerge ? branch.size() : owner];
            if (at == 0) {
                owned.emplace_back(ownerId(owner), std::vector<CommitId>{});
                at = static_cast<uint32_t>(owned.size());
            }
            owned[at - 1].second.push_back(branch[index].commitId);
        }
        lengthening_ = true;
        for (size_t i = order.size(); i-- > 0;) {
            const auto& [index, owner] = order[i];
            const Commit& loaded = *branch[index].commit;
            const CommitHeader& at = *loaded.header();
            add(branch[index].commitId, at.type(), at.targetId(), ownerId(owner), loaded.program().get());
        }
        lengthen();
        std::vector<uint64_t> seeds = ranksFrom(base + 1);
        add(mergeId, header.type(), header.targetId(), CommitId::invalid(), nullptr);
        own(owned);
        settle(std::move(seeds), base + 1);
    }

    // Each merge's list of the commits whose owner it is, in walk order.
    template <typename Owned>
    void own(Owned& owned) {
        for (auto& [owner, commits] : owned) {
            const uint64_t rank = rankOf(owner);
            Walked walked = parts_.commits[rank - 1];
            extra_ += commits.size() * sizeof(CommitId);
            Links links = walked.links ? *walked.links : Links{};
            links.owned = std::move(commits);
            walked.links = std::make_shared<const Links>(std::move(links));
            parts_.commits.setInPlace(rank - 1, std::move(walked), &copied_);
        }
    }

    // The same branch taken from the target's evaluation, without a load: the part of the
    // target's walk that the parent's does not hold, in the target's order, is its ranks whose
    // commits the parent has not ranked, down to the first commit of the target's own line the
    // parent holds, whose walk (the ranks below it) the parent's then holds whole. Each keeps
    // its owner there, the merge for those of the target's own line, and starts from its flag
    // there; the documents' entries are the target's at those ranks. False, with nothing
    // changed, when the target's ranks the parent holds above that line are more than loading
    // the branch would cost.
    bool mergeFrom(const CommitEvaluation& target, const CommitHeader& header) {
        if (target.commitId_ != header.targetId() || target.ranks_ != parts_.ranks || target.given_) return false;
        std::vector<uint64_t> branch;
        uint64_t held = 0;
        for (uint64_t rank = target.commits_.size(); rank > 0; --rank) {
            if (rankOf(target.commits_[rank - 1].commitId) == 0) {
                branch.push_back(rank);
            } else if (target.onOwnLine(rank)) {
                break;
            } else if (++held > entriesPerLoad * (branch.size() + 16)) {
                return false;
            }
        }
        const CommitId& mergeId = header.commitId();
        const uint64_t base = parts_.commits.size();
        std::unordered_map<CommitId, std::vector<CommitId>, CommitIdHash> owned;
        for (const uint64_t rank : branch) {
            const Walked& walked = target.commits_[rank - 1];
            owned[walked.owner().isValid() ? walked.owner() : mergeId].push_back(walked.commitId);
        }
        std::reverse(branch.begin(), branch.end());
        std::vector<uint64_t> mutations;
        for (const uint64_t rank : branch) {
            const Walked& walked = target.commits_[rank - 1];
            add(walked.commitId, walked.type, walked.target(), walked.owner().isValid() ? walked.owner() : mergeId,
                nullptr, target.effective(rank));
            if (isType(walked.type, CommitType::Mutations)) mutations.push_back(rank);
        }
        if (!mutations.empty()) touchFrom(target, branch, mutations, base);
        std::vector<uint64_t> seeds = ranksFrom(base + 1);
        add(mergeId, header.type(), header.targetId(), CommitId::invalid(), nullptr);
        own(owned);
        settle(std::move(seeds), base + 1);
        return true;
    }

    // The entries of the branch's mutations commits (`mutations`, target ranks ascending), from
    // the target's lists when their entries from the lowest of them up, a rank each about, and
    // the lists cost less than loading those commits, else from their programs; the commit at
    // `branch[i]` is ranked base + i + 1.
    void touchFrom(const CommitEvaluation& target, const std::vector<uint64_t>& branch,
                   const std::vector<uint64_t>& mutations, uint64_t base) {
        const auto ranked = [&](uint64_t rank) {
            const auto at = std::lower_bound(branch.begin(), branch.end(), rank);
            return at != branch.end() && *at == rank ? base + uint64_t(at - branch.begin()) + 1 : 0;
        };
        const uint64_t above = target.commits_.size() - mutations.front() + 1;
        if (mutations.size() * entriesPerLoad <= above + target.documentCount_) {
            lengthening_ = true;
            for (const uint64_t rank : mutations) {
                const CommitId& commitId = target.commits_[rank - 1].commitId;
                touch(commitId, ranked(rank), *load_(commitId)->program(), target.effective(rank), true);
            }
            lengthen();
            return;
        }
        const uint64_t lowest = mutations.front();
        target.documents_.forEach([&](const Documents::Node& node) {
            const Touches& theirs = node.mapped;
            if (theirs.size() == 0 || theirs[theirs.size() - 1].rank < lowest) return;
            const uint64_t low = firstFrom(theirs, lowest);
            const Touches* known = parts_.documents.find(node.key);
            Touches touches = known != nullptr ? *known : Touches{};
            const bool first = touches.size() == 0;
            bool added = false;
            for (uint64_t index = low; index < theirs.size(); ++index) {
                const Touch& theirsAt = theirs[index];
                const uint64_t rank = ranked(theirsAt.rank);
                if (rank == 0) continue;
                touches.pushInPlace(Touch::at(theirsAt.idHash, rank, touches.size(), theirsAt.enabled,
                                              theirsAt.setsDocument, theirsAt.inserts),
                                    &copied_);
                ++parts_.span.touched;
                added = true;
            }
            if (!added) return;
            if (first) ++parts_.documentCount;
            parts_.documents = parts_.documents.set(node.key, std::move(touches), &made_);
            if (parts_.parentSerial != 0) parts_.stepTouched.push_back(node.key);
        });
    }

    const Load& load_;
    Parts parts_;
    // Whether ranks were added that no evaluation alive shows yet.
    bool adding_ = false;
    // The links of the last commit added that names only its owner.
    std::shared_ptr<const Links> ownerLinks_;
    bool lengthening_ = false;
    std::vector<std::pair<ValueOpcodeKey, Touches>> lengthened_;
    std::unordered_map<ValueOpcodeKey, size_t, ValueOpcodeKeyHash> lengthenedAt_;
    uint64_t parentWalked_ = 0;
    // Its parent's walk is not at hand: no place of an anchor.
    bool takenBack_ = false;
    uint64_t made_ = 0;
    uint64_t copied_ = 0;
    uint64_t statusesCopied_ = 0;
    size_t extra_ = 0;
};

uint64_t rankIn(const CommitEvaluation::Commits& commits, const CommitEvaluation::RankIndex& ranks,
                const CommitId& commitId) {
    // The ids' cached hashes first: a slot's commit at that rank on another line is another
    // commit, told apart without a comparison of the ids' bytes.
    const uint64_t hash = commitId.hash();
    return ranks.find(commitId, [&](uint64_t at) {
        if (at > commits.size()) return false;
        const CommitId& ranked = commits[at - 1].commitId;
        return ranked.hash() == hash && ranked == commitId;
    });
}

void CommitEvaluation::RankIndex::add(const CommitId& commitId, uint64_t rank) {
    // A walk of 2^32 commits would take hundreds of gigabytes before it got here.
    if (rank > 0xffffffffULL) throw std::length_error("Oktra::CommitEvaluation: a walk of over 2^32 commits");
    const uint64_t slot = (commitId.hash() << 32) | rank;
    if (!slots_.empty()) {
        for (size_t at = hashOf(slot) & (slots_.size() - 1); slots_[at] != 0; at = (at + 1) & (slots_.size() - 1))
            if (slots_[at] == slot) return;
    }
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<uint64_t> former(std::max<size_t>(64, 2 * slots_.size()));
        former.swap(slots_);
        used_ = 0;
        for (const uint64_t kept : former)
            if (kept != 0) insert(kept);
    }
    insert(slot);
}

void CommitEvaluation::RankIndex::made(const std::shared_ptr<const CommitEvaluation>& evaluation, bool added) {
    if (added) --building_;
    made_.push_back(evaluation);
    if (building_ != 0) return;
    if (used_ > 2 * std::max(usedKept_, remakeFloor)) {
        remake();
    } else if (made_.size() > 2 * madeKept_ + remakeFloor) {
        std::erase_if(made_, [](const std::weak_ptr<const CommitEvaluation>& kept) { return kept.expired(); });
        madeKept_ = made_.size();
    }
}

void CommitEvaluation::RankIndex::remake() {
    std::vector<std::shared_ptr<const CommitEvaluation>> alive;
    alive.reserve(made_.size());
    for (const auto& kept : made_)
        if (auto evaluation = kept.lock()) alive.push_back(std::move(evaluation));
    made_.assign(alive.begin(), alive.end());
    madeKept_ = made_.size();
    slots_.clear();
    used_ = 0;
    ++remade_;
    // The versions of a line share most of their nodes: each is walked once.
    std::unordered_set<const void*> seen;
    for (const auto& evaluation : alive) {
        evaluation->commits_.forEachLeafOnce(seen, [&](uint64_t offset, const std::vector<Walked>& items) {
            for (size_t i = 0; i < items.size(); ++i) add(items[i].commitId, offset + i + 1);
        });
    }
    usedKept_ = used_;
}

void CommitEvaluation::RankIndex::insert(uint64_t slot) {
    size_t at = hashOf(slot) & (slots_.size() - 1);
    while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
    ++used_;
}

uint64_t CommitEvaluation::indexOf(const Touches& touches, uint64_t rank) {
    const uint64_t low = firstFrom(touches, rank);
    return low < touches.size() && touches[low].rank == rank ? low : Touches::none;
}

uint64_t CommitEvaluation::rankOf(const CommitId& commitId) const {
    return ranks_ ? rankIn(commits_, *ranks_, commitId) : 0;
}

CommitEvaluation::Ptr CommitEvaluation::root(const Commit& commit, const Load& load, std::shared_ptr<RankIndex> ranks) {
    Builder builder(nullptr, load, std::move(ranks));
    builder.then(commit);
    return builder.finish(commit.header()->commitId());
}

CommitEvaluation::Ptr CommitEvaluation::then(const Commit& commit, const Load& load, const TargetOf& target) const {
    Builder builder(this, load, nullptr);
    builder.then(commit, target);
    return builder.finish(commit.header()->commitId());
}

CommitEvaluation::Ptr CommitEvaluation::onLineBelow(uint64_t rank, const Load& load) const {
    if (rank == 0 || rank >= commits_.size() || !onOwnLine(rank)) return nullptr;
    Builder builder(this, load, nullptr);
    builder.takeBack(rank);
    return builder.finish(commits_[rank - 1].commitId);
}

CommitEvaluation::Ptr CommitEvaluation::fromActions(const std::vector<Action>& actions) {
    const Load none;
    Builder builder(nullptr, none, std::make_shared<RankIndex>());
    builder.given(actions);
    return builder.finish(actions.empty() ? CommitId::invalid() : actions.front()->header()->commitId());
}

size_t CommitEvaluation::decisionCost(uint64_t walked) {
    // A leaf of 32 statuses and a node of 32 children a level, with their headers.
    const uint64_t levels = std::max<uint64_t>(1, (std::bit_width(walked) + 4) / 5);
    return 32 * statusCost + 64 + levels * (32 * sizeof(std::shared_ptr<const Status>) + 64);
}

size_t CommitEvaluation::spanCost(const Span& span) const {
    // The spine of each index above the span's entries, and the entries themselves: the newer
    // evaluations of the line share them, but one of a line left behind holds them alone.
    constexpr size_t spines = 4096;
    return sizeof(CommitEvaluation) + spines + span.reached * decisionCost(commits_.size()) +
           std::min<uint64_t>(span.touched, documentCount_) * documentSpanCost + span.walked * walkedSpanCost +
           span.touched * touchSpanCost;
}

bool CommitEvaluation::stepTouched(const ValueOpcodeKey& key) const {
    return std::binary_search(stepTouched_.begin(), stepTouched_.end(), key, KeyLess{});
}

bool CommitEvaluation::hasDocument(const ValueOpcodeKey& key) const {
    const Touches* touches = documents_.find(key);
    return touches != nullptr && touches->summary().setsDocument;
}

void CommitEvaluation::forEachDocument(const UUId& attachmentRuntimeId,
                                       const std::function<void(const ValueOpcodeKey&)>& visit) const {
    UUId::Bytes highest;
    highest.fill(0xff);
    const ValueOpcodeKey low(attachmentRuntimeId, UUId::invalid(), UUId::invalid());
    const ValueOpcodeKey high(attachmentRuntimeId, UUId::fromMemory(highest), UUId::fromMemory(highest));
    documents_.range(
        low, high, [](const NoSummary&) { return true; },
        [&](const Documents::Node& node) {
            if (node.mapped.summary().setsDocument) visit(node.key);
        });
}

std::vector<std::pair<CommitId, bool>> CommitEvaluation::mutations() const {
    std::vector<std::pair<CommitId, bool>> result;
    for (uint64_t rank = commits_.size(); rank > 0; --rank) {
        const Walked& walked = commits_[rank - 1];
        if (isType(walked.type, CommitType::Mutations)) result.emplace_back(walked.commitId, effective(rank));
    }
    return result;
}

const CommitEvaluation::Action* CommitEvaluation::givenAction(const CommitId& commitId) const {
    if (!given_) return nullptr;
    const auto found = given_->find(commitId);
    return found != given_->end() ? &found->second : nullptr;
}

}  // namespace Oktra
