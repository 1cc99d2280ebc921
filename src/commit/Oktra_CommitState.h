#pragma once
// The documents of a commit database as they stand at one commit: the commit's evaluation (an
// index of the commits its walk meets and of the commits that touch each document), each
// document rebuilt on demand by replaying the commits that touch it, and a cache of the
// documents read. A state never changes after it is made but for its cache and counters; one
// thread at a time. A state made by a database keeps the database, whose commit cache gives the
// programs replayed and whose evaluation cache keeps documents across states.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Oktra_AttachmentGetting.h"
#include "Oktra_CommitEvaluation.h"
#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitId.h"
#include "Oktra_CommitStateTrace.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class CommitDatabase;
class Definitions;
class Value;
class ValueOpcode;
class ValueProgram;

class CommitState final : public AttachmentGetting, public CommitStateTracing {
    struct Private {
        explicit Private() = default;
    };

public:
    using EvalActions = std::vector<std::shared_ptr<const CommitEvalAction>>;

    static std::shared_ptr<CommitState> make(const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                                             const EvalActions& evalActions);
    // Over an evaluation a database made, with the cache it keeps across states.
    static std::shared_ptr<CommitState> make(const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                                             CommitEvaluation::Ptr evaluation,
                                             std::shared_ptr<CommitEvaluationCache> evaluationCache,
                                             std::shared_ptr<CommitDatabase> database);
    static std::shared_ptr<CommitState> makeInitial(std::shared_ptr<const Definitions> definitions);

    const CommitId& commitId() const { return commitId_; }
    EvalActions evalActions() const;
    // Null for a state without commits.
    const CommitEvaluation::Ptr& evaluation() const { return evaluation_; }

    // AttachmentGetting
    std::shared_ptr<const Definitions> definitions() const override { return definitions_; }
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<const Attachment>& attachment) const override;
    bool has(const std::shared_ptr<const Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const override;
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<const Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) const override;
    // The database's, whose evaluation cache the state shares.
    std::shared_ptr<CallLock> callLock() const override;

    // CommitStateTracing
    std::shared_ptr<const CommitStateTrace> trace(const std::shared_ptr<const Attachment>& attachment,
                                                  const std::shared_ptr<ValueKey>& key) const override;
    // The replay of evaluate, each program's opcodes recorded into `programs`; no cache.
    std::shared_ptr<Value> tracedEvaluate(const ValueOpcodeKey& key, CommitStateTracePrograms& programs) const;

    // The document, a value of its own (null when it does not exist); no check, no counting.
    std::shared_ptr<Value> evaluate(const ValueOpcodeKey& key) const;
    // The same, and in `shared` the document as evaluateShared gives it, which the caller keeps
    // unchanged: the read's own document costs no copy when the one the step left is free.
    std::shared_ptr<Value> evaluateOwn(const ValueOpcodeKey& key, std::shared_ptr<Value>& shared) const;
    // The same, possibly shared with the caches: the caller must not change it.
    // `forReader`: whether a reader asks. A step that keeps the checkpoint its document's list
    // reached asks ahead of any read: what it replays is only put among the checkpoints, neither
    // kept for the passes of reads nor pinned, and it keeps none of the documents it passes. So
    // it starts no pass, and the pins of the last reads stay for the next (an editor that reads
    // every document now and then, its steps reaching checkpoints in between).
    std::shared_ptr<Value> evaluateShared(const ValueOpcodeKey& key, bool forReader = true) const;
    bool hasDocument(const ValueOpcodeKey& key) const;
    // For each document the program touches whose list now ends at a checkpoint, the document
    // there, when the newest checkpoint below it (or the document its Document_Set left) is at
    // hand, small, and keepReach entries below at most: a few replays and one copy of a small
    // document, never of a large one. A document the program sets is kept as it left it, when
    // small.
    void keepCheckpoints(const ValueProgram& program) const;
    // The same for a merge made on its parent's evaluation, whose walk held `parentWalked`
    // commits: for each document its branch brought past a checkpoint, the checkpoints passed
    // (keepReachInAll entries replayed in all at most). Only of a branch the merge loaded
    // (CommitEvaluation::branchLoadedFirst): a longer one, taken from its target's evaluation, is
    // left to the edits and reads that follow, which load what they replay of it.
    void keepMergedCheckpoints(uint64_t parentWalked) const;
    // What a step replays at most to keep a document's checkpoints going. Writers that merge each
    // other take its list past checkpoints with no replay, which the next edit at one makes up.
    static constexpr uint64_t keepReach = 4 * CommitEvaluationCache::checkpointSpacing;
    static constexpr uint64_t keepReachInAll = 64 * CommitEvaluationCache::checkpointSpacing;
    // The keys with a document under the attachment.
    std::shared_ptr<const std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>> documentKeys(
        const UUId& attachmentRuntimeId) const;

    uint64_t cacheRequests() const { return cacheRequests_; }
    uint64_t cacheHits() const { return cacheHits_; }
    float cacheHitRate() const;

    // The checks of has, get and trace, and the key of the document they name.
    ValueOpcodeKey checkKey(const std::string& where, const std::shared_ptr<const Attachment>& attachment,
                            const std::shared_ptr<ValueKey>& key) const;

    // A document rebuilt, and whether an xarray insert of its replay failed
    // (ValueProcessor::replay); no document when the source had none to give.
    // Its estimated bytes follow it (CommitEvaluationCache::Kept): zero when unknown.
    struct Replayed {
        std::shared_ptr<Value> document;
        bool contested = false;
        size_t bytes = 0;
        size_t unmeasured = 0;
    };

    // Through make() only.
    CommitState(Private, const CommitId& commitId, std::shared_ptr<const Definitions> definitions,
                CommitEvaluation::Ptr evaluation, std::shared_ptr<CommitEvaluationCache> evaluationCache,
                std::shared_ptr<CommitDatabase> database);

private:
    // What one read of a document knows of its list (defined with the sources of a read).
    struct ListRead;
    struct ReplayStart;
    // The sources of evaluateShared that replay, in the order it tries them after the caches'
    // documents; each head says what it covers and what it costs.
    ListRead listRead(const ValueOpcodeKey& key, const CommitEvaluation::Touches& touches) const;
    Replayed turnedOver(const ListRead& read) const;
    Replayed turnedOverInserts(const ListRead& read, uint64_t at) const;
    Replayed turnedOverChanges(const ListRead& read, uint64_t at) const;
    // The document at entry `upTo`, as this state reads it.
    Replayed documentAt(const ListRead& read, uint64_t upTo) const;
    // The checkpoints the entries of the list past its first `held` passed, replayed from the one
    // below them when it is at hand, small, and `most` entries below the top at most; the entries
    // replayed.
    uint64_t keepCheckpointsAbove(const ValueOpcodeKey& key, const CommitEvaluation::Touches& touches, uint64_t held,
                                  uint64_t most) const;
    void keepDocumentSet(const ValueOpcodeKey& key, const CommitEvaluation::Touches& touches,
                         const std::vector<std::shared_ptr<const ValueOpcode>>& opcodes) const;
    Replayed replayedOnTop(const ListRead& read, bool forReader) const;
    std::shared_ptr<Value> broughtOver(const ValueOpcodeKey& key, const std::shared_ptr<Value>& shared,
                                       CommitEvaluationCache::Replaced replaced) const;
    static std::optional<ReplayStart> keptAboveCheckpoint(const ListRead& read, bool forReader);
    static std::optional<ReplayStart> checkpointBelow(const ListRead& read, uint64_t upTo);
    static ReplayStart documentSetStart(const ListRead& read, uint64_t upTo);
    Replayed replayUpTo(const ListRead& read, ReplayStart start, uint64_t upTo, bool forReader) const;

    // The commit's record: its header and its program.
    std::shared_ptr<const CommitEvalAction> action(const CommitId& commitId, bool enabled) const;
    std::shared_ptr<const ValueProgram> program(const CommitId& commitId) const;

    const CommitId commitId_;
    const std::shared_ptr<const Definitions> definitions_;
    const CommitEvaluation::Ptr evaluation_;
    const std::shared_ptr<CommitEvaluationCache> evaluationCache_;
    const std::shared_ptr<CommitDatabase> database_;
    mutable std::unordered_map<ValueOpcodeKey, std::shared_ptr<Value>, ValueOpcodeKeyHash> documentCache_;
    mutable uint64_t cacheRequests_ = 0;
    mutable uint64_t cacheHits_ = 0;
};

// The documents of a long line of commits evaluated from its first (or from a state known
// already, `seed`), replayed as the line is evaluated, so that the first reads after opening a
// history, or after going from an old commit to the head, do not load the line again. A
// commit is replayed with the flag the decisions of the line give it at its top, which their
// headers tell before the walk (`finalFlags`): the undos of an editor's history turn over commits
// below them, and a replay with the flags of each step would end as no list does. A commit no
// decision of the line reaches takes its flag at its own step; a merge's branch is replayed at
// the merge, in the order of its ranks, above the commits before it. A decision of a branch may
// still turn over a commit replayed before (another writer's undo of an edit merged already):
// the documents it touches are replayed again at their next entry, from one of the last few
// checkpoints put below it, or else from one the cache keeps under the evaluation's print or
// from their start, as the first read would (a large one, with no checkpoint of its own and
// maybe an import at its start, only there); past a bound, once more at the end of the line.
// The flags are a guess, never a risk, as every document and checkpoint is keyed by the flags
// it was replayed with (the print, CommitEvaluation::TouchSummary).
// Every document is followed, as a pass of reads of them all would hold them: an application of
// thousands of documents reads each soon after opening. Those of at most checkpointBytes leave a
// checkpoint every checkpointSpacing entries of their lists, as a read would. At the end, the
// documents whose lists carry the replay's flags are held for the reads of the pass, as a pass
// of reads of them all holds them, whatever their number and size; past it they are kept as a
// read would keep them, the large ones first (they have no checkpoint), as far as the
// documents' budget goes; each of the others
// puts its last checkpoint again (the replay holds them up to the checkpoints' budget), so that
// those the replay put after it do not push it out: its first read replays at most a spacing of
// its list. A seed reads at most seedReadsMost documents of its state that a read there did not
// leave ready: those past it, whose document at the start is unknown, are left to their reads.
class CommitLineReplay {
public:
    static constexpr size_t seedReadsMost = 1024;
    static constexpr size_t checkpointBytes = size_t{64} << 10;
    // The most entries a document is replayed again for a commit turned over below its top.
    static constexpr uint64_t replayedAgainMost = 4 * CommitEvaluationCache::checkpointSpacing;
    // Past those, the checkpoints looked for below it, as its first read would, and below them
    // the document's start.
    static constexpr uint64_t probedMost = 64;
    // What a document is replayed again from those, in all: a line that turns an old commit over
    // again and again (undone and redone by decisions on decisions, which the line's flags do not
    // settle, or writers that merge each other's undos all along it) would pay a first read at
    // each. Past it (at once for a large document), the document is replayed again once, at the
    // end of the line, from below the lowest commit turned over since: what its first read would
    // replay otherwise, from the last checkpoint the replay put, which on a long line may be most
    // of its list.
    static constexpr uint64_t farMost = probedMost * CommitEvaluationCache::checkpointSpacing;
    // What the documents are replayed again in all, over the ranks the line has passed: a line
    // whose decisions turn over commits of hundreds of documents (old commits undone and redone
    // at random, writers merging each other's) would replay each again up to the bounds above,
    // many times the line, for documents its reads may never ask. Past it, a document turned
    // over is put off to the end of the line; past twice that there, it is left to its first
    // read, as a line not replayed leaves every one.
    static constexpr uint64_t againFloor = replayedAgainMost;
    // The flags the decisions among the headers of a line (newest first) give the commits they
    // reach, each with the newest decision of the line that may still turn it over, through
    // decisions on decisions (an undo of an undo of it): once that one is walked, its flag is
    // the line's last word. A commit whose decisions a later one of the line made void (an undo
    // redone) is not settled, and takes its flag at its step. The replay then records there the
    // flag it gives each.
    struct Decided {
        bool enabled;
        CommitId by;
        bool settled = true;
        // Where `by` lies in the line: the lower, the newer.
        size_t place = 0;
    };
    using Flags = std::unordered_map<CommitId, Decided, CommitIdHash>;
    static Flags finalFlags(const std::vector<CommitHeaderPtr>& line);
    explicit CommitLineReplay(Flags flags) : flags_(std::move(flags)) {}
    // A line evaluated from a state known already: its documents, as that state reads them, are
    // where the replay starts.
    void seed(const CommitState& start, CommitEvaluationCache& cache);
    // After `evaluation` took `commit` on; `load` gives the commits of a merge's branch.
    void step(const CommitEvaluation& evaluation, const Commit& commit, const CommitEvaluation::Load& load,
              CommitEvaluationCache& cache);
    void keep(const CommitEvaluation& evaluation, const CommitEvaluation::Load& load, CommitEvaluationCache& cache);

private:
    struct Running;
    // The mutations commit at `rank`.
    void replay(const CommitEvaluation& evaluation, uint64_t rank, const Commit& commit,
                const CommitEvaluation::Load& load, CommitEvaluationCache& cache);
    // One entry of a document's list replayed on its running document.
    void advance(const ValueOpcodeKey& key, Running& running, uint64_t rank, uint64_t idHash, bool effective,
                 const ValueOpcode::List& opcodes, CommitEvaluationCache& cache);
    // The flag the replay gives the commit at `rank`.
    bool flagOf(const CommitEvaluation& evaluation, uint64_t rank);
    // After a step that turned over commits replayed before it: their documents are marked.
    void turnOver(const CommitEvaluation& evaluation, uint64_t replayed, const CommitEvaluation::Load& load);
    // A document marked, before its entry at `below`: replayed again from a checkpoint below the
    // lowest commit turned over, or put off to the end of the line (`atEnd`: it is).
    void replayAgain(const CommitEvaluation& evaluation, const ValueOpcodeKey& key, Running& running, uint64_t below,
                     const CommitEvaluation::Load& load, CommitEvaluationCache& cache, bool atEnd = false);
    struct Running {
        std::shared_ptr<Value> document;
        bool contested = false;
        // Known from where the line starts; false for a document of the seed not read there.
        bool followed = true;
        // Larger than checkpointBytes, once found so.
        bool large = false;
        // Turned over past farMost: replayed again at the end of the line, not followed till then.
        bool putOff = false;
        uint64_t count = 0;
        uint64_t print0 = 0;
        uint64_t print1 = 0;
        // A checkpoint put, shared with the cache while it keeps it (null past what the replay
        // holds): at `count` entries (0: none), of the entry of that rank, under its list's print.
        struct Checkpoint {
            std::shared_ptr<Value> document;
            bool contested = false;
            size_t bytes = 0;
            uint64_t count = 0;
            uint64_t rank = 0;
            CommitEvaluation::TouchSummary prefix;
            uint64_t topHash = 0;
        };
        // The last one put at or below the last entry that changes the document, where a read
        // looks first; the last one put above it, taken down when another entry changes it.
        Checkpoint checkpoint;
        Checkpoint above;
        // Where the last checkpoints were put, newest last: a replay again starts from one below
        // the commit turned over, if the cache still keeps it.
        struct Put {
            uint64_t count = 0;
            uint64_t rank = 0;
            CommitEvaluation::TouchSummary prefix;
            uint64_t topHash = 0;
        };
        std::array<Put, 3> lastPut;
        // The lowest rank of its commits turned over since they were replayed (0: none).
        uint64_t turned = 0;
        // The entries replayed again from checkpoints of the cache, further below than
        // replayedAgainMost: at most what its first read would replay from one (farMost).
        uint64_t far = 0;
    };
    // Lets its document go.
    void release(Running::Checkpoint& checkpoint);
    std::unordered_map<ValueOpcodeKey, Running, ValueOpcodeKeyHash> running_;
    Flags flags_;
    // The flags the replay gave the commits no decision of the line reaches that were turned
    // over since their replay.
    std::unordered_map<CommitId, bool, CommitIdHash> turned_;
    // The ranks replayed or passed.
    uint64_t ranked_ = 0;
    // The entries replayed again, every document together (againFloor).
    uint64_t again_ = 0;
    // The bytes of the checkpoints held: at most the checkpoints' budget.
    size_t held_ = 0;
};

}  // namespace Oktra
