#pragma once
// The commit database everything above the driver uses: one CommitDatabasing driver (a file or
// a remote connection) with the making of commits and their checks, deletion and reset, head
// reduction, forwarding along the graph, ancestry, the evaluation of states, and caches of
// definitions, headers, loaded commits and evaluations. One thread at a time. What it hands to
// the driver unchanged is CommitDatabaseForwarders', generated from the operation description;
// its call lock is the driver's, as the caches are used by calls that wait on its connection.
//
// The caches of headers and of loaded commits are bounded (CacheBudgets): an object kept open
// for the life of an application holds the commits it used lately, not every commit it ever
// loaded. What they forget is read from the driver again, so every answer stays the same.
//
// The evaluation of a commit is made from its parent's (CommitEvaluation): a step of a store,
// an undo or a redo costs what it changes, not the history. A state holds its evaluation (an
// index of the commits of its history, shared with its neighbours'), not the programs, which it
// reads through this object's commit cache.
//
// Walks over the graph are iterative and remember what they visited: a long history neither
// overflows the stack nor costs more than once per commit, and a crafted cycle ends in an error.
//
// The questions about the graph (ancestry, mergeability, heads, reduction, forwarding) are its
// CommitGraph's, whose header lists what each question about the graph costs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Oktra_CommitDatabaseForwarders.h"
#include "Oktra_CommitEvaluation.h"
#include "Oktra_CommitGraph.h"
#include "Oktra_LruCache.h"

namespace Oktra {

class BlobStream;
class CommitEvaluationCache;
class CommitMutableState;
class CommitState;
class StreamCodecInstancing;

class CommitDatabase final : public CommitDatabaseForwarders, public std::enable_shared_from_this<CommitDatabase> {
    struct Private {
        explicit Private() = default;
    };

public:
    using JoinEdges = std::set<std::pair<CommitId, CommitId>>;
    using EvalActions = std::vector<std::shared_ptr<const CommitEvalAction>>;
    using EnabledByCommitId = std::unordered_map<CommitId, bool, CommitIdHash>;

    // What the two caches may hold, in estimated bytes, least recently used forgotten first. A
    // header costs `headerEntryCost` and its label; a loaded commit its header's cost,
    // `commitEntryCost` (`headerEntryCost` without a program) and twice its encoded data (what
    // its decoded program takes, about). With
    // the defaults the caches hold about 15 000 headers and 12 000 small commits (a few opcodes
    // each): walks over longer histories read what they left behind from the driver again.
    // `evaluations` bounds the evaluations kept (each charged what its step added to its parent's,
    // or all it holds when made from nothing), `anchors`, or `anchorsPerCommit` bytes a commit of
    // the longest walk anchored plus `anchorsPerDecision` a leaf of older statuses its decisions
    // reached (whichever allows more), those kept every anchorSpacing commits a line's walk holds,
    // thinned out evenly past them, `documents` the documents read lately (from 16 KiB)
    // and those a replay passed near its top, and `checkpoints` those kept along the documents'
    // lists (those at every anchorSpacing-th entry, at least `checkpointsPerCommit` a commit of
    // the longest walk, thinned out evenly past it), beside one pinned for each document of the
    // last two passes of reads
    // (CommitEvaluationCache).
    struct CacheBudgets {
        size_t headers = size_t{4} << 20;
        size_t commits = size_t{16} << 20;
        size_t evaluations = size_t{2} << 20;
        size_t anchors = size_t{32} << 20;
        size_t anchorsPerCommit = 768;
        size_t anchorsPerDecision = 4096;
        size_t documents = size_t{32} << 20;
        size_t checkpoints = size_t{64} << 20;
        size_t checkpointsPerCommit = 256;
    };
    static constexpr size_t headerEntryCost = 256;
    static constexpr size_t paintedWalkBudget = CommitGraph::paintedWalkBudget;
    static constexpr size_t commitEntryCost = 1024;

    static std::shared_ptr<CommitDatabase> make(std::shared_ptr<CommitDatabasing> databasing);
    static std::shared_ptr<CommitDatabase> make(std::shared_ptr<CommitDatabasing> databasing,
                                                const CacheBudgets& budgets);
    static std::shared_ptr<CommitDatabase> create(const std::filesystem::path& path, const std::string& documentation);
    static std::shared_ptr<CommitDatabase> createInMemory();
    static std::shared_ptr<CommitDatabase> open(const std::filesystem::path& path, bool readOnly);
    // Over a commit database that a server serves, by TCP (the service is required) or by a
    // local socket; defined by the remote layer.
    static std::shared_ptr<CommitDatabase> connect(const std::string& host, const std::string& service);
    static std::shared_ptr<CommitDatabase> connectLocal(const std::filesystem::path& socketPath);
    static bool isCompatible(const std::filesystem::path& path);

    const std::shared_ptr<StreamCodecInstancing>& codec() const { return codec_; }
    bool inMemory() { return databasing_->path() == std::filesystem::path("InMemory"); }

    std::shared_ptr<const Definitions> definitions();
    std::string definitionsHexDigest();
    Definitions::ExtendInfo extendDefinitions(const std::shared_ptr<const Definitions>& definitions);

    BlobId createBlob(const BlobLayout& layout, const Blob& blob);
    std::shared_ptr<BlobStream> blobStreamCreate(const BlobLayout& layout, uint64_t size);
    void blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const void* bytes, uint64_t size);
    BlobId blobStreamClose(const std::shared_ptr<BlobStream>& stream);

    CommitHeaderPtr commitHeader(const CommitId& commitId);
    // The header of every commit the driver lists, failing as commitHeader does for one it
    // cannot read; in no particular order. A file's driver reads them in one pass.
    std::vector<CommitHeaderPtr> commitHeaderAll();
    std::shared_ptr<const Commit> commit(const CommitId& commitId);
    std::shared_ptr<const Commit> loadCommit(const CommitId& commitId);
    void storeCommit(const std::shared_ptr<const Commit>& commit, Blob data);
    void removeCommit(const CommitId& commitId);

    CommitId commitMutations(const std::string& label, const std::shared_ptr<const CommitMutableState>& mutableState);
    CommitId disableCommit(const std::string& label, const CommitId& parentId, const CommitId& targetId);
    CommitId enableCommit(const std::string& label, const CommitId& parentId, const CommitId& targetId);
    CommitId mergeCommit(const std::string& label, const CommitId& parentId, const CommitId& targetId);
    void deleteCommit(const CommitId& commitId);
    void resetCommits();
    std::optional<CommitId> reduceHeads();
    CommitId forward(const CommitId& commitId);
    CommitId fastForward(const CommitId& commitId);
    bool isAncestor(const CommitId& commitId, const CommitId& descendantId);
    bool isMergeable(const CommitId& parentId, const CommitId& targetId);

    // Evaluation.
    JoinEdges joinEdges(const CommitId& start);
    EvalActions evalActions(const CommitId& start, const JoinEdges& edges);
    EnabledByCommitId evalEnabled(const CommitId& start, const JoinEdges& edges);
    std::shared_ptr<CommitState> initialState();
    std::shared_ptr<CommitState> state(const CommitId& commitId);
    // The evaluation of a commit the database holds: the evaluation cache's (or one a state still
    // holds), else made from its parent's (itself made the same way, down to a cached one or the
    // first commit) and cached.
    // No existence check: a missing commit fails while it is loaded.
    CommitEvaluation::Ptr evaluation(const CommitId& commitId);
    EnabledByCommitId enabledByCommitId(const CommitId& commitId);
    // What the database keeps of its evaluations, shared with the states it made.
    const std::shared_ptr<CommitEvaluationCache>& evaluationCache() const { return evaluationCache_; }

    // Many commits loaded in a row from a file: past the first readAfter, in read transactions of
    // readBatch loads each, so that the file's lock is taken once a batch rather than once a
    // commit, and let go between batches so that a writer waits little. A step, which loads a
    // few, opens none. Nothing when the file is in a transaction already or the driver is not a
    // file.
    class Reading {
    public:
        static constexpr size_t readAfter = 16;
        static constexpr size_t readBatch = 1024;
        explicit Reading(CommitDatabase& database);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        // After each load.
        void loaded();

    private:
        void end() noexcept;
        CommitDatabasing* file_ = nullptr;
        bool open_ = false;
        size_t loads_ = 0;
    };

    // Through make() only.
    CommitDatabase(Private, std::shared_ptr<CommitDatabasing> databasing, std::shared_ptr<StreamCodecInstancing> codec,
                   std::shared_ptr<const Definitions> definitions, const CacheBudgets& budgets);

private:
    // Reads the headers, commits, evaluations and driver kept here.
    friend class CommitGraph;
    // True when the file's definitions changed since they were read.
    bool refreshDefinitions();
    void checkExists(const CommitId& commitId);
    // commitHeader, null when the driver does not list the commit.
    CommitHeaderPtr listedHeader(const CommitId& commitId);
    // What a step of `commit` (a merge) on `parent` asks of its target's evaluation; none for
    // another. Without `parent`, the target's line is not met from the parent's.
    CommitEvaluation::TargetOf mergeTarget(const CommitEvaluation::Ptr& parent, const Commit& commit,
                                           const CommitEvaluation::Load& load, unsigned depth = 0);
    CommitId storeMade(const std::shared_ptr<const Commit>& commit);
    std::shared_ptr<const Commit> loadCommit(const CommitId& commitId, size_t& encodedSize);
    void cache(const std::shared_ptr<const Commit>& commit, size_t encodedSize);
    std::shared_ptr<StreamCodecInstancing> codec_;
    std::shared_ptr<const Definitions> definitions_;
    std::string definitionsHexDigest_;
    LruCache<CommitId, CommitHeaderPtr, CommitIdHash> headersCache_;
    LruCache<CommitId, std::shared_ptr<const Commit>, CommitIdHash> commitsCache_;
    // Where the evaluations of this database ranked each commit (CommitEvaluation).
    std::shared_ptr<CommitEvaluation::RankIndex> ranks_;
    std::shared_ptr<CommitEvaluationCache> evaluationCache_;
    CommitGraph graph_;
};

}  // namespace Oktra
