#pragma once
// The evaluation of one commit, kept as an index rather than a list: every commit its walk
// meets, ranked in walk order (a greater rank is met earlier), with its effective flag; for
// every commit the disable and enable commits walked that target it; and for every document
// the mutations commits that touch it, by rank, with their flags.
//
// The walk of a commit whose parent is P is the commit itself, then P's walk; the walk of a
// merge is the merge, then the part of its target's walk that P's does not hold, then P's. So
// an evaluation is made from its parent's: the new commits take ranks above the parent's, and
// only the flags their decisions reach are decided again, each exactly as the walk decides it:
// by the first effective decision among those met before it, else by the flag of the merge
// whose branch holds it (true on the start's own line). Those flags are settled from the
// highest rank down, so each is decided after every decision that can reach it.
//
// Versions share their nodes (PersistentTree): one step copies a few paths, and the
// evaluation of every commit kept stays valid. Programs are not held: a reader takes them from
// the database's commit cache, or from the actions an evaluation was made of. Immutable once
// made; read by one thread at a time with its database.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Oktra_Commit.h"
#include "Oktra_PersistentSummedVector.h"
#include "Oktra_PersistentTree.h"
#include "Oktra_PersistentVector.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class ValueProgram;

class CommitEvaluation {
    struct Private {
        explicit Private() = default;
    };

public:
    using Ptr = std::shared_ptr<const CommitEvaluation>;
    using Action = std::shared_ptr<const CommitEvalAction>;
    // The commit's loaded record, as the database gives it (headers and programs).
    using Load = std::function<std::shared_ptr<const Commit>(const CommitId&)>;

    // What a commit links to besides its parent: held apart, and only by the few commits that
    // have any, so that the entry of a mutations commit on the start's line stays small.
    struct Links {
        // Of a disable, enable or merge commit.
        CommitId target;
        // The merge whose branch holds the commit; invalid on the start's own line.
        CommitId owner;
        // Of a merge: the commits whose owner it is.
        std::vector<CommitId> owned;
        // Of a disable or enable commit: the rank of the decision walked before it (so ranked
        // below it) that targets the same commit, or 0.
        uint64_t nextDecider = 0;
    };
    // A commit walked, as it was added: only a merge's list of the commits it owns changes later.
    struct Walked {
        CommitId commitId;
        int32_t type = 0;
        std::shared_ptr<const Links> links;
        const CommitId& target() const { return links ? links->target : CommitId::invalid(); }
        const CommitId& owner() const { return links ? links->owner : CommitId::invalid(); }
    };
    // What decisions change of a commit walked, apart from it: a step that settles a flag or adds
    // a decision copies a leaf of these plain entries, not of the commits.
    struct Status {
        // The rank of the newest disable or enable commit walked that targets it, or 0; the
        // others follow from its links (nextDecider), highest rank first. 8 bytes a commit.
        uint64_t deciders : 63 = 0;
        uint64_t effective : 1 = 1;
    };
    // A mutations commit as one document sees it.
    struct Touch {
        // The commit is the evaluation's at that rank (commitAt); its id's hash tells entries of
        // different lines apart in a print. 16 bytes: one a commit of each document's list.
        uint64_t idHash;
        // Ranks stop at 2^32 (a walk longer throws); the entry's place in its list likewise, short
        // of the three flags' bits (maxIndex).
        uint64_t rank : 32;
        uint64_t index : 29;
        uint64_t enabled : 1;
        uint64_t setsDocument : 1;
        uint64_t inserts : 1;
        // Whether replaying it changes the document: a disabled commit changes it only by the
        // xarray positions it inserts.
        bool changes() const { return enabled || inserts; }
        static constexpr uint64_t maxIndex = (uint64_t{1} << 29) - 1;
        // The entry of `rank` at `index` of its list: past maxIndex, a std::length_error.
        static Touch at(uint64_t idHash, uint64_t rank, uint64_t index, bool enabled, bool setsDocument, bool inserts);
    };
    struct TouchSummary {
        uint64_t count = 0;
        bool setsDocument = false;
        bool changes = false;
        // Whether an entry is enabled: the newest one is found without a walk of the disabled
        // run above it (an undo run's reads).
        bool enabled = false;
        // Order-free sums over the entries (place in the list, commit, flag): equal prints, equal
        // entries. Not their ranks: a document's list that another line holds in the same order
        // ranked elsewhere (a merge onto an old commit, of a line that left the document alone)
        // has the print of the other's, so its documents and checkpoints serve both.
        uint64_t print0 = 0;
        uint64_t print1 = 0;
        static TouchSummary leaf(const Touch& touch);
        TouchSummary operator+(const TouchSummary& other) const {
            TouchSummary sum = *this;
            sum.count += other.count;
            sum.setsDocument |= other.setsDocument;
            sum.changes |= other.changes;
            sum.enabled |= other.enabled;
            sum.print0 += other.print0;
            sum.print1 += other.print1;
            return sum;
        }
    };
    // Where each commit was ranked by the evaluations of one database: the ranks only grow along
    // a line of evaluations, so a commit keeps its rank in every evaluation made from the one
    // that ranked it; another line may rank it elsewhere (a merge), so a commit may have several.
    // An evaluation finds a commit by the rank among them that holds it. An open table of 32
    // bits of the ids' hashes beside the ranks, 8 bytes a slot, at most half full: two commits
    // of one rank and one hash share a slot, each evaluation telling its own by its commit at
    // that rank. Shared by the evaluations of one database and used on its thread.
    // Writers that go back to old commits and merge the others' tips rank most of the history
    // again on each line they start; kept for every line ever made, the ranks of a commit would
    // grow with the history, and so would each look-up and the table. So the index is made anew
    // from the evaluations still alive (each registered as it is made) whenever it has grown to
    // twice what they held at the last making: a commit has as many ranks as lines kept, and the
    // table's size follows the evaluations the caches hold, at the cost of the entries they hold
    // once in every doubling.
    class RankIndex {
    public:
        void add(const CommitId& commitId, uint64_t rank);
        // An evaluation made with the index: kept track of, by a reference that does not keep it.
        // `added`: whether its making added ranks (a builder that has added some and is not done
        // holds ranks that no evaluation alive shows yet, so the index is not made anew then).
        void made(const std::shared_ptr<const CommitEvaluation>& evaluation, bool added);
        void building() { ++building_; }
        void abandoned() { --building_; }
        // The slots in use, and how many times the index was made anew.
        size_t used() const { return used_; }
        uint64_t remade() const { return remade_; }
        // The least slots in use that a making anew waits for.
        static constexpr size_t remakeFloor = 4096;
        // Calls `holds(rank)` for each rank recorded under the id's hash until it answers true;
        // the rank it accepted, or 0.
        template <typename Holds>
        uint64_t find(const CommitId& commitId, Holds holds) const {
            if (slots_.empty()) return 0;
            const uint32_t hash = static_cast<uint32_t>(commitId.hash());
            for (size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
                const uint64_t slot = slots_[at];
                if (slot == 0) return 0;
                if (hashOf(slot) == hash && holds(rankOf(slot))) return rankOf(slot);
            }
        }

    private:
        // The hash's low 32 bits over the rank's (never 0, so a slot of 0 is free).
        static uint32_t hashOf(uint64_t slot) { return static_cast<uint32_t>(slot >> 32); }
        static uint64_t rankOf(uint64_t slot) { return slot & 0xffffffffULL; }
        void insert(uint64_t slot);
        void remake();
        std::vector<uint64_t> slots_;
        size_t used_ = 0;
        std::vector<std::weak_ptr<const CommitEvaluation>> made_;
        // The slots and the evaluations alive at the last making anew (or pruning of made_).
        size_t usedKept_ = 0;
        size_t madeKept_ = 0;
        unsigned building_ = 0;
        uint64_t remade_ = 0;
    };
    // Commit ids by their cached hashes first: one integer compared at most nodes of a search.
    struct IdLess {
        bool operator()(const CommitId& a, const CommitId& b) const {
            const uint64_t ha = a.hash();
            const uint64_t hb = b.hash();
            return ha != hb ? ha < hb : a < b;
        }
    };
    struct KeyLess {
        bool operator()(const ValueOpcodeKey& a, const ValueOpcodeKey& b) const;
    };
    // The commits that touch one document, by rank: appended in rank order, since a step only
    // adds commits ranked above every other.
    using Touches = PersistentSummedVector<Touch, TouchSummary>;
    // The index of the entry of `rank` in the list, or Touches::none.
    static uint64_t indexOf(const Touches& touches, uint64_t rank);
    // The index of the first entry of the list at `rank` or above; its size when none.
    static uint64_t firstFrom(const Touches& touches, uint64_t rank);
    using Documents = PersistentTree<ValueOpcodeKey, Touches, NoSummary, ValueOpcodeKeyHash, KeyLess>;
    // The commits walked, by rank: the entry of rank r at r - 1; their statuses likewise.
    using Commits = PersistentVector<Walked>;
    using Statuses = PersistentVector<Status>;
    // For each commit not walked yet, the rank of the newest decision on it (one met before the
    // merge that brings its target): taken into the target's status when it is walked.
    using Deciders = PersistentTree<CommitId, uint64_t, NoSummary, CommitIdHash, IdLess>;

    // The evaluation of a commit without parent.
    static Ptr root(const Commit& commit, const Load& load, std::shared_ptr<RankIndex> ranks);
    // The commits of a merge's branch loaded down its target's parent line, the target first.
    using Line = std::vector<std::shared_ptr<const Commit>>;
    // How many commits of a merge's branch are loaded before its target is asked for: a branch
    // shorter costs less loaded than any evaluation the target could be made from.
    static constexpr size_t branchLoadedFirst = 64;
    // The evaluation of a merge's target, or null: asked once its branch is long, then after each
    // commit of the target's line loaded, and once more when `whole`, the line down to where it
    // meets the parent's walk, until it gives one (the database makes it from one kept of a
    // commit of `line`, or from the parent's taken back to where the line meets it, stepping up
    // through the commits of the line, loaded already).
    using TargetOf = std::function<Ptr(const Line& line, bool whole)>;
    // The evaluation of `commit`, whose parent's evaluation this is. Of a merge, a long branch is
    // taken from its target's evaluation (`target`, when given and it gives one) rather than
    // loaded commit by commit, at the cost of the target's ranks above the commits both hold,
    // in memory.
    Ptr then(const Commit& commit, const Load& load, const TargetOf& target = {}) const;
    // The evaluation of the commit at `rank` when it is on this one's own line (its parent line,
    // through no merge's branch), whose walk is then the ranks up to it: those above taken back,
    // with the flags their decisions reached decided again and the documents' lists they made
    // longer cut back. Costs the entries of the commits above it, not the history; the lists
    // to cut are found in the index itself when loading those commits would cost more
    // (entriesPerLoad), so that it loads at most a few of them. Null when the commit is not on
    // the line.
    Ptr onLineBelow(uint64_t rank, const Load& load) const;
    // About how many entries of an evaluation in memory one commit loaded is worth (a query of
    // the driver, its program decoded, its id checked): what a walk that loads commits is
    // weighed against one over an evaluation.
    static constexpr uint64_t entriesPerLoad = 32;
    // The evaluation of a list of actions as given, newest first (no decisions of their own).
    static Ptr fromActions(const std::vector<Action>& actions);

    const CommitId& commitId() const { return commitId_; }
    // The index of ranks it shares with the evaluations of its database.
    const RankIndex* rankIndex() const { return ranks_.get(); }
    // The commit's rank in the walk, or 0 when not walked.
    uint64_t rankOf(const CommitId& commitId) const;
    bool effective(uint64_t rank) const { return statuses_[rank - 1].effective; }
    // The commits walked: the rank of the evaluation's own commit.
    uint64_t walkedCount() const { return commits_.size(); }
    // Whether the commit at `rank` is on the evaluation's own line, through no merge's branch.
    bool onOwnLine(uint64_t rank) const { return !commits_[rank - 1].owner().isValid(); }
    // The commit walked at `rank` (from 1 to the number walked).
    const CommitId& commitAt(uint64_t rank) const { return commits_[rank - 1].commitId; }
    // Its entry and status whole, links included.
    const Walked& walkedAt(uint64_t rank) const { return commits_[rank - 1]; }
    const Status& statusAt(uint64_t rank) const { return statuses_[rank - 1]; }
    // The commit the disable, enable or merge commit at `rank` names; invalid for the others.
    const CommitId& targetAt(uint64_t rank) const { return commits_[rank - 1].target(); }
    const Touches* touches(const ValueOpcodeKey& key) const { return documents_.find(key); }
    const Documents& documents() const { return documents_; }
    bool hasDocument(const ValueOpcodeKey& key) const;
    // Calls `visit(key)` for each document of the attachment that an enabled commit sets.
    void forEachDocument(const UUId& attachmentRuntimeId,
                         const std::function<void(const ValueOpcodeKey&)>& visit) const;
    // The mutations commits in walk order, with their flags.
    std::vector<std::pair<CommitId, bool>> mutations() const;
    // The action of a commit an evaluation was made of (fromActions); null otherwise.
    const Action* givenAction(const CommitId& commitId) const;
    // Tells evaluations apart for as long as the process runs (an address may be reused).
    uint64_t serial() const { return serial_; }
    // The serial of the evaluation this one is a step from; 0 when made from nothing.
    uint64_t parentSerial() const { return parentSerial_; }
    // Whether the step from the parent changed the document's list: a document it left alone
    // reads as it did in the parent.
    bool stepTouched(const ValueOpcodeKey& key) const;
    const std::vector<ValueOpcodeKey>& stepTouchedKeys() const { return stepTouched_; }
    // The mutations commits of the parent's walk whose flags the step turned over, by rank.
    const std::vector<uint64_t>& stepTurned() const { return stepTurned_; }
    // The estimated bytes the step that made this evaluation added to its parent's.
    size_t cost() const { return cost_; }
    // The commits on its parent line, itself included: 1 for a commit without parent.
    uint64_t depth() const { return depth_; }
    // The documents any commit walked touches.
    uint64_t documentCount() const { return documentCount_; }
    // The disable and enable commits walked.
    uint64_t decisionCount() const { return decisionCount_; }
    // The commits walked whose type is none of the four: a walk of ancestry stops at them, this
    // walk goes on to their parents.
    uint64_t oddTypeCount() const { return oddTypeCount_; }
    // The leaves of older statuses the decisions of every span of its line reached (Span), this
    // one's so far included: what the anchors of the line hold for them.
    uint64_t reachedOnLine() const { return reachedBelow_ + span_.reached; }
    // What one decision may make that the neighbouring evaluations do not share: the path to its
    // target's status, among `walked` commits.
    static size_t decisionCost(uint64_t walked);

    // The evaluations whose step took their walk past a multiple of spanLength cut each line into
    // spans (anchorPlace): counted in commits walked, as the way up from one to a state above
    // walks every commit between, and a line of writers that merge each other walks several
    // commits a step. What a step adds is counted over its span, so that the evaluation at the
    // top of a span is charged what it holds that the one at the top of the span below does not:
    // the paths to the older statuses its decisions changed, the lists of the documents they
    // touched, and the entries of the commits walked. The newer evaluations of its line share
    // those entries, but a line left behind has none: a writer that goes back to an old commit
    // and merges the head ranks the head's commits again, and the anchor such a line leaves holds
    // them alone.
    static constexpr uint64_t spanLength = 512;
    struct Span {
        // Leaves of statuses changed of commits walked before the span (a run of neighbours once).
        uint64_t reached = 0;
        // Documents touched, once a commit.
        uint64_t touched = 0;
        // Commits walked.
        uint64_t walked = 0;
        Span& operator+=(const Span& other) {
            reached += other.reached;
            touched += other.touched;
            walked += other.walked;
            return *this;
        }
    };
    // What a changed document's list and its path in the index take, about (measured).
    static constexpr size_t documentSpanCost = 640;
    // What a commit walked takes in the index, the statuses and the table of ranks, and an entry
    // of a document's list, about (measured: a merge that ranks a long branch again).
    static constexpr size_t walkedSpanCost = 96;
    static constexpr size_t touchSpanCost = 24;
    const Span& span() const { return span_; }
    // The greatest multiple of spanLength its walk reached that its parent's had not, which it
    // cuts its line at; 0 when none, or when taken back (onLineBelow), whose parent is not known.
    uint64_t anchorPlace() const { return anchorPlace_; }
    // The commit at the top of the span below: invalid in the first span.
    const CommitId& spanStart() const { return spanStart_; }
    // The estimated bytes of `span` in an evaluation like this one.
    size_t spanCost(const Span& span) const;

    struct Parts {
        CommitId commitId;
        Commits commits;
        Statuses statuses;
        Deciders pending;
        Documents documents;
        std::shared_ptr<RankIndex> ranks;
        std::shared_ptr<const std::unordered_map<CommitId, Action, CommitIdHash>> given;
        // Sorted by KeyLess, each once.
        std::vector<ValueOpcodeKey> stepTouched;
        std::vector<uint64_t> stepTurned;
        uint64_t parentSerial = 0;
        size_t cost = 0;
        uint64_t depth = 0;
        uint64_t documentCount = 0;
        uint64_t decisionCount = 0;
        uint64_t oddTypeCount = 0;
        // Of the spans below this one's.
        uint64_t reachedBelow = 0;
        Span span;
        CommitId spanStart;
        // The commits walked when the span began, and the leaf of the statuses reached last.
        uint64_t spanRanks = 0;
        uint64_t spanLeaf = UINT64_MAX;
        uint64_t anchorPlace = 0;
    };
    CommitEvaluation(Private, Parts parts);
    CommitEvaluation(const CommitEvaluation&) = delete;
    CommitEvaluation& operator=(const CommitEvaluation&) = delete;

private:
    class Builder;

    const CommitId commitId_;
    const Commits commits_;
    const Statuses statuses_;
    const Deciders pending_;
    const Documents documents_;
    const std::shared_ptr<RankIndex> ranks_;
    const std::shared_ptr<const std::unordered_map<CommitId, Action, CommitIdHash>> given_;
    const std::vector<ValueOpcodeKey> stepTouched_;
    const std::vector<uint64_t> stepTurned_;
    const uint64_t serial_;
    const uint64_t parentSerial_;
    const size_t cost_;
    const uint64_t depth_;
    const uint64_t documentCount_;
    const uint64_t decisionCount_;
    const uint64_t oddTypeCount_;
    const uint64_t reachedBelow_;
    const Span span_;
    const CommitId spanStart_;
    const uint64_t spanRanks_;
    const uint64_t spanLeaf_;
    const uint64_t anchorPlace_;
};

}  // namespace Oktra
