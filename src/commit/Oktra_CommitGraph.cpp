#include "Oktra_CommitGraph.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_Constants.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::CommitDatabase;
}

bool isType(const CommitHeader& header, CommitType type) {
    return header.type() == static_cast<int32_t>(type);
}

}  // namespace

CommitGraph::CommitGraph(CommitDatabase& database, size_t generationsKept)
    : database_(database), generations_(generationsKept) {}

void CommitGraph::forget(const CommitId& commitId) {
    generations_.erase(commitId);
    if (lastMergeable_ && (lastMergeable_->parentId == commitId || lastMergeable_->targetId == commitId))
        lastMergeable_.reset();
}

void CommitGraph::clear() {
    generations_.clear();
    lastMergeable_.reset();
}

std::optional<CommitId> CommitGraph::reduceHeads() {
    CommitIdSet heads = database_.databasing_->headCommitIds();
    if (heads.size() <= 1) return std::nullopt;
    // Start from the newest head by its own time (ties: the smallest id), whatever clock the
    // commits synchronized from a peer ran on.
    CommitId current = *heads.begin();
    double newest = database_.commitHeader(current)->timestamp();
    for (const CommitId& head : heads) {
        const double timestamp = database_.commitHeader(head)->timestamp();
        if (timestamp > newest) {
            newest = timestamp;
            current = head;
        }
    }
    heads.erase(current);
    // Two commits that nothing follows are below neither: the merge's own check walks nothing,
    // whatever lies between them. A merge just made is asked nothing: made after every head
    // listed, it is below none of them.
    bool made = false;
    for (const CommitId& head : heads) {
        if ((made || followedByNothing(current)) && followedByNothing(head))
            lastMergeable_ = Answered{current, head, true};
        current = database_.mergeCommit("merge of " + head.encoded(), current, head);
        made = true;
    }
    return current;
}

CommitId CommitGraph::forward(const CommitId& commitId) {
    const CommitIdSet heads = database_.databasing_->headCommitIds();
    if (heads.size() == 1) return *heads.begin();
    return fastForward(commitId);
}

CommitId CommitGraph::fastForward(const CommitId& commitId) {
    std::unordered_set<CommitId, CommitIdHash> visited;
    CommitId current = commitId;
    for (;;) {
        if (!visited.insert(current).second) throw CommitErrors::cycle(component(), current);
        const CommitIdSet children = database_.databasing_->childrenCommitIds(current);
        if (!children.empty()) {
            current = *children.begin();
            continue;
        }
        const CommitIdSet nephews = database_.databasing_->nephewCommitIds(current);
        if (nephews.empty()) return current;
        current = *nephews.begin();
    }
}

namespace {

// The walk from two commits at once through parents and merge targets, breadth first, that paints
// each commit it meets with the side(s) it was reached from: which of the two the other's walk
// reaches. A commit reached from both is a proper ancestor of each (or one of them, which answers
// the question): neither can be below it in an acyclic graph, so the walk goes no further below
// it, and its colour runs down at once through the commits already walked below it. So the walk
// stops where the two lines meet and costs the commits between the two and that meeting place,
// read as headers only (one call each through a remote driver), however long the history below.
// Past `budget` headers read it gives up (nullopt): the caller has a bounded way left.
class PaintedWalk {
public:
    static constexpr uint8_t fromA = 1;
    static constexpr uint8_t fromB = 2;
    static constexpr uint8_t both = fromA | fromB;
    struct Reached {
        // a is reached from b (an ancestor of b), b from a.
        bool aFromB = false;
        bool bFromA = false;
    };

    // `wanted`: the sides whose walk is asked (fromB: is a an ancestor of b; fromA: the other way).
    // `header(id, needed)`: the commit's header; null for one not in the database, which it
    // refuses when `needed` (reached from a side asked).
    template <typename Header>
    static std::optional<Reached> run(const CommitId& a, const CommitId& b, uint8_t wanted, size_t budget,
                                      Header header) {
        PaintedWalk walk(a, b);
        walk.paint(a, fromA);
        walk.paint(b, fromB);
        size_t read = 0;
        while (!walk.answered(wanted) && walk.pending(wanted)) {
            if (read++ == budget) return std::nullopt;
            const CommitId current = walk.queue_.front();
            walk.queue_.pop_front();
            Node& node = walk.nodes_.at(current);
            node.queued = false;
            walk.countPending(node.colours, -1);
            // A commit reached only from a side whose walk is not asked need not be in the
            // database: one that is not is left unwalked, until the walk asked reaches it.
            const CommitHeaderPtr loaded = header(current, (node.colours & wanted) != 0);
            if (!loaded) continue;
            // The links the walk of ancestry follows: a parent for the four types, a target for a
            // merge; none past a commit of another type.
            const int32_t type = loaded->type();
            if (type >= 0 && type <= static_cast<int32_t>(CommitType::Merge)) node.parent = loaded->parentId();
            if (type == static_cast<int32_t>(CommitType::Merge)) node.target = loaded->targetId();
            node.expanded = true;
            const uint8_t colours = node.colours;
            const CommitId parent = node.parent;
            const CommitId target = node.target;
            walk.paint(parent, colours);
            walk.paint(target, colours);
        }
        return walk.reached_;
    }

private:
    struct Node {
        uint8_t colours = 0;
        bool queued = false;
        bool expanded = false;
        CommitId parent;
        CommitId target;
    };

    PaintedWalk(const CommitId& a, const CommitId& b) : a_(a), b_(b) {}

    bool answered(uint8_t wanted) const {
        return ((wanted & fromB) != 0 && reached_.aFromB) || ((wanted & fromA) != 0 && reached_.bFromA);
    }
    // Whether a commit reached from one wanted side only waits to be walked.
    bool pending(uint8_t wanted) const {
        return ((wanted & fromA) != 0 && pendingOnly_[0] != 0) || ((wanted & fromB) != 0 && pendingOnly_[1] != 0);
    }
    void countPending(uint8_t colours, int step) {
        if (colours == fromA) pendingOnly_[0] += static_cast<size_t>(step);
        if (colours == fromB) pendingOnly_[1] += static_cast<size_t>(step);
    }

    // Adds `colours` to the commit and, when it was walked already, to those below it.
    void paint(const CommitId& start, uint8_t colours) {
        if (!start.isValid()) return;
        std::vector<CommitId> stack{start};
        while (!stack.empty()) {
            const CommitId current = stack.back();
            stack.pop_back();
            auto [found, added] = nodes_.try_emplace(current);
            Node& node = found->second;
            const uint8_t was = node.colours;
            const uint8_t now = was | colours;
            if (now == was) continue;
            if (node.queued) countPending(was, -1);
            node.colours = now;
            if (current == a_ && (now & fromB) != 0) reached_.aFromB = true;
            if (current == b_ && (now & fromA) != 0) reached_.bFromA = true;
            if (node.expanded) {
                if (node.parent.isValid()) stack.push_back(node.parent);
                if (node.target.isValid()) stack.push_back(node.target);
                continue;
            }
            if (!node.queued) {
                node.queued = true;
                queue_.push_back(current);
            }
            countPending(now, 1);
        }
    }

    const CommitId a_;
    const CommitId b_;
    std::unordered_map<CommitId, Node, CommitIdHash> nodes_;
    std::deque<CommitId> queue_;
    // The commits waiting to be walked reached from a only, from b only.
    size_t pendingOnly_[2] = {0, 0};
    Reached reached_;
};

}  // namespace

std::optional<bool> CommitGraph::cachedAncestry(const CommitId& commitId, const CommitId& descendantId) {
    const auto* known = database_.evaluationCache_->evaluation(descendantId);
    if (known == nullptr || (*known)->oddTypeCount() != 0) return std::nullopt;
    return (*known)->rankOf(commitId) != 0;
}

std::optional<std::pair<bool, bool>> CommitGraph::paintedAncestry(const CommitId& a, const CommitId& b, bool both) {
    const auto reached = PaintedWalk::run(a, b, both ? PaintedWalk::both : PaintedWalk::fromB, paintedWalkBudget,
                                          [this](const CommitId& id, bool needed) {
                                              auto header = database_.listedHeader(id);
                                              if (!header && needed)
                                                  throw CommitErrors::missingDataForCommit(component(), id);
                                              return header;
                                          });
    if (!reached) return std::nullopt;
    return std::make_pair(reached->aFromB, reached->bFromA);
}

bool CommitGraph::isAncestor(const CommitId& commitId, const CommitId& descendantId) {
    if (commitId == descendantId) return true;
    if (!descendantId.isValid()) return false;
    // The evaluation of the descendant ranks every commit reached from it through parents and
    // merge targets, as the walk meets them: when it is kept, one look-up answers. Otherwise the
    // walk painted from both commits answers, which stops where their lines meet; should that be
    // far, the evaluation is made from the nearest one known or an anchor. Every line an
    // evaluation ranks ends at a commit without parent, which the walk reaches as the invalid id.
    // Only a commit of a type the walk does not follow, which an evaluation passes through, makes
    // them part: then the walk itself answers.
    if (commitId.isValid()) {
        if (const auto cached = cachedAncestry(commitId, descendantId)) return *cached;
        if (const auto generations = generationAncestry(commitId, descendantId)) return *generations;
        if (const auto painted = paintedAncestry(commitId, descendantId, false)) return painted->first;
    }
    const auto evaluated = database_.evaluation(descendantId);
    if (evaluated->oddTypeCount() == 0) return !commitId.isValid() || evaluated->rankOf(commitId) != 0;
    return isAncestorWalked(commitId, descendantId);
}

std::optional<int64_t> CommitGraph::generation(const CommitId& commitId) {
    if (const auto* known = generations_.find(commitId)) return *known;
    const auto found = database_.databasing_->commitGeneration(commitId);
    // A generation is at least 1: anything else is none.
    if (!found || *found < 1) return std::nullopt;
    generations_.put(commitId, *found);
    return found;
}

std::optional<bool> CommitGraph::generationAncestry(const CommitId& commitId, const CommitId& descendantId) {
    const auto from = generation(descendantId);
    if (!from) return std::nullopt;
    // Every commit below one with a generation has one, smaller: a commit without one (not in the
    // database among them) or with one as great is not below it.
    const auto floor = generation(commitId);
    if (!floor || *floor >= *from) return false;
    return walkAbove(commitId, *floor, descendantId, *from);
}

std::optional<bool> CommitGraph::walkAbove(const CommitId& commitId, int64_t floor, const CommitId& descendantId,
                                           int64_t from) {
    // Depth first, along parents before merge targets (a commit of the descendant's own line is
    // found without walking the branches it merged); a commit of generation `floor` or below is
    // not above the commit asked about, so nothing below it is walked. Generations fall along
    // every link, so the walk ends.
    std::vector<std::pair<CommitId, int64_t>> stack{{descendantId, from}};
    std::unordered_set<CommitId, CommitIdHash> visited{descendantId};
    size_t walked = 0;
    while (!stack.empty()) {
        // A commit that no commit follows is below none: the heads a reduction merges, a tip
        // merged or asked about however far its line left the other. Asked once the walk is
        // long, so that a short one costs no query more.
        if (++walked == followedCheckAfter && followedByNothing(commitId)) return false;
        const auto [current, above] = stack.back();
        stack.pop_back();
        const auto header = database_.listedHeader(current);
        if (!header) return std::nullopt;
        const int32_t type = header->type();
        if (type < 0 || type > static_cast<int32_t>(CommitType::Merge)) continue;
        const bool merge = type == static_cast<int32_t>(CommitType::Merge);
        // Pushed last, the parent is walked first.
        for (const CommitId& follows : {merge ? header->targetId() : CommitId::invalid(), header->parentId()}) {
            if (!follows.isValid()) continue;
            if (follows == commitId) return true;
            const auto below = generation(follows);
            if (!below || *below >= above) return std::nullopt;
            if (*below > floor && visited.insert(follows).second) stack.emplace_back(follows, *below);
        }
    }
    return false;
}

bool CommitGraph::followedByNothing(const CommitId& commitId) {
    return database_.databasing_->childrenCommitIds(commitId).empty() &&
           database_.databasing_->nephewCommitIds(commitId).empty();
}

bool CommitGraph::isAncestorWalked(const CommitId& commitId, const CommitId& descendantId) {
    // Depth first along parents, then merge targets, each commit once.
    std::vector<CommitId> stack{descendantId};
    std::unordered_set<CommitId, CommitIdHash> visited;
    while (!stack.empty()) {
        const CommitId current = stack.back();
        stack.pop_back();
        if (current == commitId) return true;
        if (!current.isValid() || !visited.insert(current).second) continue;
        // Held here: the cache may forget the commit at any later load.
        const auto loaded = database_.commit(current);
        const CommitHeader& header = *loaded->header();
        if (isType(header, CommitType::Merge)) stack.push_back(header.targetId());
        if (header.type() >= 0 && header.type() <= 3) stack.push_back(header.parentId());
    }
    return false;
}

bool CommitGraph::isMergeable(const CommitId& parentId, const CommitId& targetId) {
    if (lastMergeable_ && lastMergeable_->parentId == parentId && lastMergeable_->targetId == targetId)
        return lastMergeable_->mergeable;
    const bool mergeable = mergeableWalked(parentId, targetId);
    lastMergeable_ = Answered{parentId, targetId, mergeable};
    return mergeable;
}

bool CommitGraph::mergeableWalked(const CommitId& parentId, const CommitId& targetId) {
    if (parentId == targetId) return false;
    if (parentId.isValid() && targetId.isValid()) {
        const auto one = cachedAncestry(parentId, targetId);
        const auto other = cachedAncestry(targetId, parentId);
        if ((one && *one) || (other && *other)) return false;
        if (one && other) return true;
        // Of two commits of one generation neither is below the other; else only the one of the
        // smaller generation can be below the other: the side a kept evaluation answered (a
        // writer's own state, merging an old commit) leaves no walk to make.
        const auto parentGeneration = generation(parentId);
        const auto targetGeneration = generation(targetId);
        if (parentGeneration && targetGeneration) {
            if (*parentGeneration == *targetGeneration) return true;
            const bool parentLower = *parentGeneration < *targetGeneration;
            if (parentLower ? one.has_value() : other.has_value()) return true;
            const auto below = parentLower ? walkAbove(parentId, *parentGeneration, targetId, *targetGeneration)
                                           : walkAbove(targetId, *targetGeneration, parentId, *parentGeneration);
            if (below) return !*below;
        }
        if (const auto painted = paintedAncestry(parentId, targetId, true)) return !painted->first && !painted->second;
    }
    return !isAncestor(parentId, targetId) && !isAncestor(targetId, parentId);
}

}  // namespace Oktra
