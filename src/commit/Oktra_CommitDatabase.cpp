#include "Oktra_CommitDatabase.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStreaming.h"
#include "Oktra_Codec.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_CommitState.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProgram.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::CommitDatabase;
}

bool isType(const CommitHeader& header, CommitType type) {
    return header.type() == static_cast<int32_t>(type);
}

size_t headerCost(const CommitHeader& header) {
    return CommitDatabase::headerEntryCost + header.label().size();
}

}  // namespace

CommitDatabase::CommitDatabase(Private, std::shared_ptr<CommitDatabasing> databasing,
                               std::shared_ptr<StreamCodecInstancing> codec,
                               std::shared_ptr<const Definitions> definitions, const CacheBudgets& budgets)
    : CommitDatabaseForwarders(std::move(databasing)),
      codec_(std::move(codec)),
      definitions_(std::move(definitions)),
      definitionsHexDigest_(definitions_->hexDigest()),
      headersCache_(budgets.headers),
      commitsCache_(budgets.commits),
      ranks_(std::make_shared<CommitEvaluation::RankIndex>()),
      evaluationCache_(std::make_shared<CommitEvaluationCache>(
          databasing_->callLock(),
          CommitEvaluationCache::Budgets{budgets.evaluations, budgets.anchors, budgets.anchorsPerCommit,
                                         budgets.anchorsPerDecision, budgets.documents, budgets.checkpoints,
                                         budgets.checkpointsPerCommit})),
      graph_(*this, budgets.headers / headerEntryCost) {}

std::shared_ptr<CommitDatabase> CommitDatabase::make(std::shared_ptr<CommitDatabasing> databasing) {
    return make(std::move(databasing), CacheBudgets{});
}

std::shared_ptr<CommitDatabase> CommitDatabase::make(std::shared_ptr<CommitDatabasing> databasing,
                                                     const CacheBudgets& budgets) {
    if (!databasing) throw ContainerErrors::unexpectedNullValue(component(), "Oktra::CommitDatabase::make");
    auto codec = Codec::check(databasing->codecName());
    auto definitions = databasing->definitions()->copy();
    return std::make_shared<CommitDatabase>(Private{}, std::move(databasing), std::move(codec), std::move(definitions),
                                            budgets);
}

std::shared_ptr<CommitDatabase> CommitDatabase::create(const std::filesystem::path& path,
                                                       const std::string& documentation) {
    return make(CommitDatabaseSQLite::create(path, documentation));
}

std::shared_ptr<CommitDatabase> CommitDatabase::createInMemory() {
    return make(CommitDatabaseSQLite::createInMemory());
}

std::shared_ptr<CommitDatabase> CommitDatabase::open(const std::filesystem::path& path, bool readOnly) {
    return make(CommitDatabaseSQLite::open(path, readOnly));
}

bool CommitDatabase::isCompatible(const std::filesystem::path& path) {
    return CommitDatabaseSQLite::isCompatible(path);
}

// ---- definitions

bool CommitDatabase::refreshDefinitions() {
    if (databasing_->definitionsHexDigest() == definitionsHexDigest_) return false;
    definitions_ = databasing_->definitions()->copy();
    definitionsHexDigest_ = definitions_->hexDigest();
    return true;
}

CommitDatabase::Reading::Reading(CommitDatabase& database) {
    auto* file = CommitDatabaseSQLite::of(*database.databasing_);
    if (file != nullptr && !file->inTransaction()) file_ = file;
}

CommitDatabase::Reading::~Reading() {
    end();
}

void CommitDatabase::Reading::loaded() {
    if (file_ == nullptr || (++loads_ != readAfter && loads_ % readBatch != 0)) return;
    end();
    file_->beginTransaction(static_cast<int32_t>(TransactionMode::Deferred));
    open_ = true;
}

void CommitDatabase::Reading::end() noexcept {
    if (!open_) return;
    open_ = false;
    try {
        // Nothing was written: ending it only lets the lock go.
        if (file_->inTransaction()) file_->commit();
    } catch (...) {
        try {
            file_->rollback();
        } catch (...) {
            // The connection closed under the reads: nothing is held any more.
        }
    }
}

std::shared_ptr<const Definitions> CommitDatabase::definitions() {
    refreshDefinitions();
    return definitions_;
}

std::string CommitDatabase::definitionsHexDigest() {
    refreshDefinitions();
    return definitionsHexDigest_;
}

Definitions::ExtendInfo CommitDatabase::extendDefinitions(const std::shared_ptr<const Definitions>& definitions) {
    auto info = databasing_->extendDefinitions(definitions);
    definitions_ = databasing_->definitions()->copy();
    definitionsHexDigest_ = definitions_->hexDigest();
    return info;
}

// ---- blobs

BlobId CommitDatabase::createBlob(const BlobLayout& layout, const Blob& blob) {
    const BlobId blobId(layout, blob);
    databasing_->createBlob(blobId, layout, blob);
    return blobId;
}

std::shared_ptr<BlobStream> CommitDatabase::blobStreamCreate(const BlobLayout& layout, uint64_t size) {
    return BlobStreaming::create(*databasing_, layout, size);
}

void CommitDatabase::blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const void* bytes, uint64_t size) {
    BlobStreaming::append(*databasing_, *stream, bytes, size);
}

BlobId CommitDatabase::blobStreamClose(const std::shared_ptr<BlobStream>& stream) {
    return BlobStreaming::close(*databasing_, *stream);
}

// ---- commits

CommitHeaderPtr CommitDatabase::commitHeader(const CommitId& commitId) {
    if (auto header = listedHeader(commitId)) return header;
    throw CommitErrors::missingHeaderForCommit(component(), commitId);
}

CommitHeaderPtr CommitDatabase::listedHeader(const CommitId& commitId) {
    if (const auto* cached = headersCache_.find(commitId)) return *cached;
    auto header = databasing_->commitHeader(commitId);
    if (header) headersCache_.put(commitId, header, headerCost(*header));
    return header;
}

std::vector<CommitHeaderPtr> CommitDatabase::commitHeaderAll() {
    // A file answers in one statement what another driver answers one request per commit.
    if (auto* file = CommitDatabaseSQLite::of(*databasing_)) return file->commitHeaderAll();
    std::vector<CommitHeaderPtr> headers;
    for (const CommitId& commitId : databasing_->commitIds()) headers.push_back(commitHeader(commitId));
    return headers;
}

std::shared_ptr<const Commit> CommitDatabase::commit(const CommitId& commitId) {
    if (const auto* cached = commitsCache_.find(commitId)) return *cached;
    size_t encodedSize = 0;
    auto loaded = loadCommit(commitId, encodedSize);
    cache(loaded, encodedSize);
    return loaded;
}

void CommitDatabase::cache(const std::shared_ptr<const Commit>& commit, size_t encodedSize) {
    const CommitHeaderPtr& header = commit->header();
    const size_t cost = headerCost(*header);
    // An entry already present stays as it was.
    headersCache_.insert(header->commitId(), header, cost);
    // A commit without a program (a decision, a merge) is little more than its header: charged as
    // much, so that a run of undos does not push out the programs its redos will read again.
    const size_t entry = commit->program() ? CommitDatabase::commitEntryCost : CommitDatabase::headerEntryCost;
    commitsCache_.insert(header->commitId(), commit, cost + entry + 2 * encodedSize);
}

std::shared_ptr<const Commit> CommitDatabase::loadCommit(const CommitId& commitId) {
    size_t encodedSize = 0;
    return loadCommit(commitId, encodedSize);
}

std::shared_ptr<const Commit> CommitDatabase::loadCommit(const CommitId& commitId, size_t& encodedSize) {
    const auto data = databasing_->commitData(commitId);
    if (!data) throw CommitErrors::missingDataForCommit(component(), commitId);
    const CommitId recomputed = CommitData::computeCommitId(*data, codec_);
    if (recomputed != commitId) throw CommitErrors::corruptedCommitData(component(), commitId, recomputed);
    encodedSize = data->data().size();
    std::shared_ptr<const ValueProgram> program;
    if (isType(*data->header(), CommitType::Mutations)) {
        // Definitions are only ever extended: what decodes with those read last decodes alike
        // with the file's, which are asked for only when it does not (another writer's commit
        // may name what it added since).
        try {
            program = ValueProgram::make(ValueOpcode::decode(data->data(), definitions_, codec_));
        } catch (...) {
            if (!refreshDefinitions()) throw;
            program = ValueProgram::make(ValueOpcode::decode(data->data(), definitions_, codec_));
        }
    }
    return Commit::make(data->header(), std::move(program));
}

void CommitDatabase::storeCommit(const std::shared_ptr<const Commit>& commit, Blob data) {
    const size_t encodedSize = data.size();
    databasing_->createCommitData(CommitData::make(commit->header(), std::move(data)));
    cache(commit, encodedSize);
}

void CommitDatabase::removeCommit(const CommitId& commitId) {
    databasing_->deleteCommit(commitId);
    headersCache_.erase(commitId);
    commitsCache_.erase(commitId);
    evaluationCache_->eraseEvaluation(commitId);
    graph_.forget(commitId);
}

void CommitDatabase::checkExists(const CommitId& commitId) {
    if (!databasing_->commitExists(commitId)) throw CommitErrors::missingCommit(component(), commitId);
}

CommitId CommitDatabase::storeMade(const std::shared_ptr<const Commit>& commit) {
    storeCommit(commit, Blob());
    return commit->header()->commitId();
}

CommitId CommitDatabase::commitMutations(const std::string& label,
                                         const std::shared_ptr<const CommitMutableState>& mutableState) {
    if (!mutableState)
        throw ContainerErrors::unexpectedNullValue(component(), "Oktra::CommitDatabase::commitMutations");
    const CommitState& base = *mutableState->state();
    const CommitId& parentId = base.commitId();
    if (parentId.isValid()) checkExists(parentId);
    // Definitions extended elsewhere are seen here, so that a state over older ones is refused.
    refreshDefinitions();
    if (base.definitions() != definitions_) throw CommitErrors::definitionsMismatch(component());
    for (const BlobId& blobId : collectBlobIds(std::shared_ptr<const ValueProgram>(mutableState->program())))
        if (!databasing_->blobInfo(blobId)) throw CommitErrors::missingBlob(component(), blobId);
    Blob data;
    // The commit keeps a program of its own: the mutable state may go on recording, and what
    // this object evaluates must stay what the file holds.
    auto made =
        Commit::makeMutations(parentId, label, ValueProgram::make(mutableState->program()->allOpcodes()), codec_, data);
    storeCommit(made, std::move(data));
    return made->header()->commitId();
}

CommitId CommitDatabase::disableCommit(const std::string& label, const CommitId& parentId, const CommitId& targetId) {
    checkExists(parentId);
    checkExists(targetId);
    return storeMade(Commit::makeDisable(parentId, label, targetId, codec_));
}

CommitId CommitDatabase::enableCommit(const std::string& label, const CommitId& parentId, const CommitId& targetId) {
    checkExists(parentId);
    checkExists(targetId);
    return storeMade(Commit::makeEnable(parentId, label, targetId, codec_));
}

CommitId CommitDatabase::mergeCommit(const std::string& label, const CommitId& parentId, const CommitId& targetId) {
    checkExists(parentId);
    checkExists(targetId);
    if (!isMergeable(parentId, targetId)) throw CommitErrors::notMergeable(component(), parentId, targetId);
    return storeMade(Commit::makeMerge(parentId, label, targetId, codec_));
}

void CommitDatabase::deleteCommit(const CommitId& commitId) {
    if (databasing_->headCommitIds().count(commitId) == 0) throw CommitErrors::notAHead(component(), commitId);
    removeCommit(commitId);
}

void CommitDatabase::resetCommits() {
    databasing_->resetCommits();
    headersCache_.clear();
    commitsCache_.clear();
    evaluationCache_->clear();
    graph_.clear();
}

std::optional<CommitId> CommitDatabase::reduceHeads() {
    return graph_.reduceHeads();
}

CommitId CommitDatabase::forward(const CommitId& commitId) {
    return graph_.forward(commitId);
}

CommitId CommitDatabase::fastForward(const CommitId& commitId) {
    return graph_.fastForward(commitId);
}

bool CommitDatabase::isAncestor(const CommitId& commitId, const CommitId& descendantId) {
    return graph_.isAncestor(commitId, descendantId);
}

bool CommitDatabase::isMergeable(const CommitId& parentId, const CommitId& targetId) {
    return graph_.isMergeable(parentId, targetId);
}

// ---- evaluation

CommitDatabase::JoinEdges CommitDatabase::joinEdges(const CommitId& start) {
    JoinEdges edges;
    if (!start.isValid()) return edges;
    std::unordered_set<CommitId, CommitIdHash> visited{CommitId::invalid()};
    // Each entry remembers the commit that pushed it: a commit reached a second time before it
    // was walked (only in a graph where a merge's target is an ancestor of its parent) makes
    // that second link a join edge, so the later walks follow it once, along the parent line.
    std::vector<std::pair<CommitId, CommitId>> stack{{start, CommitId::invalid()}};
    while (!stack.empty()) {
        const auto [current, pusher] = stack.back();
        stack.pop_back();
        if (!visited.insert(current).second) {
            edges.emplace(pusher, current);
            continue;
        }
        const auto loaded = commit(current);
        const CommitHeader& header = *loaded->header();
        if (isType(header, CommitType::Merge)) {
            if (visited.count(header.targetId()) != 0)
                edges.emplace(current, header.targetId());
            else
                stack.emplace_back(header.targetId(), current);
        }
        if (visited.count(header.parentId()) != 0)
            edges.emplace(current, header.parentId());
        else
            stack.emplace_back(header.parentId(), current);
    }
    return edges;
}

namespace {

// The walk shared by the action and the decision walks: `visit` is told each commit with its
// inherited flag and answers its effective one; decisions of disable and enable commits go
// through `decide`.
template <typename Visit, typename Decide>
void walkDecisions(CommitDatabase& database, const CommitId& start, const CommitDatabase::JoinEdges& edges, Visit visit,
                   Decide decide) {
    if (!start.isValid()) return;
    std::vector<std::pair<CommitId, bool>> stack{{start, true}};
    std::unordered_set<CommitId, CommitIdHash> walked;
    while (!stack.empty()) {
        const auto [current, inherited] = stack.back();
        stack.pop_back();
        if (!walked.insert(current).second) continue;
        const auto loaded = database.commit(current);
        const CommitHeader& header = *loaded->header();
        if (edges.count({current, header.parentId()}) == 0) stack.emplace_back(header.parentId(), inherited);
        const bool effective = visit(current, inherited, *loaded);
        switch (static_cast<CommitType>(header.type())) {
            case CommitType::Disable:
                if (effective) decide(header.targetId(), false);
                break;
            case CommitType::Enable:
                if (effective) decide(header.targetId(), true);
                break;
            case CommitType::Merge:
                if (edges.count({current, header.targetId()}) == 0) stack.emplace_back(header.targetId(), effective);
                break;
            default:
                break;
        }
    }
}

}  // namespace

CommitDatabase::EvalActions CommitDatabase::evalActions(const CommitId& start, const JoinEdges& edges) {
    EvalActions actions;
    std::unordered_map<CommitId, bool, CommitIdHash> decisions;
    walkDecisions(
        *this, start, edges,
        [&](const CommitId& current, bool inherited, const Commit& loaded) {
            const auto found = decisions.find(current);
            const bool effective = found != decisions.end() ? found->second : inherited;
            if (isType(*loaded.header(), CommitType::Mutations))
                actions.push_back(CommitEvalAction::make(effective, loaded.header(), loaded.program()));
            return effective;
        },
        [&](const CommitId& target, bool enabled) { decisions.emplace(target, enabled); });
    return actions;
}

CommitDatabase::EnabledByCommitId CommitDatabase::evalEnabled(const CommitId& start, const JoinEdges& edges) {
    EnabledByCommitId decided;
    walkDecisions(
        *this, start, edges,
        [&](const CommitId& current, bool inherited, const Commit&) {
            return decided.emplace(current, inherited).first->second;
        },
        [&](const CommitId& target, bool enabled) { decided.emplace(target, enabled); });
    return decided;
}

std::shared_ptr<CommitState> CommitDatabase::initialState() {
    refreshDefinitions();
    evaluationCache_->beginPass();
    return CommitState::make(CommitId::invalid(), definitions_, nullptr, evaluationCache_, nullptr);
}

std::shared_ptr<CommitState> CommitDatabase::state(const CommitId& commitId) {
    if (!commitId.isValid()) return initialState();
    checkExists(commitId);
    refreshDefinitions();
    // The reads of a new state: what the last state read is looked up before it is let go.
    evaluationCache_->beginPass();
    return CommitState::make(commitId, definitions_, evaluation(commitId), evaluationCache_, shared_from_this());
}

// A merge's target evaluated already (a writer's tip, most often) gives its branch; so does one
// a few steps above an evaluation kept of a commit of its line (a tip left behind, whose own is
// gone): made from there through the commits of the line its branch loaded, it costs those
// steps, where the rest of the branch may be the history since the lines parted. Failing that,
// a line that meets the parent's own line a little below the parent (a writer that went back,
// merging the head it left) starts from the parent's evaluation taken back there: the branches
// its own merges brought are then theirs to take from their targets. The merges on the way take
// theirs from a kept one or an anchor, not from their parents, and those made so nest at most
// `makingsMost` deep: a step's calls stay bounded whatever the history.
CommitEvaluation::TargetOf CommitDatabase::mergeTarget(const CommitEvaluation::Ptr& parent, const Commit& commit,
                                                       const CommitEvaluation::Load& load, unsigned depth) {
    constexpr unsigned makingsMost = 2;
    if (!isType(*commit.header(), CommitType::Merge)) return {};
    if (depth >= makingsMost) {
        return [this, targetId = commit.header()->targetId()](const CommitEvaluation::Line&, bool) {
            return evaluationCache_->known(targetId);
        };
    }
    return [this, parent, &load, depth, checked = size_t{0}](const CommitEvaluation::Line& line,
                                                             bool whole) mutable -> CommitEvaluation::Ptr {
        const auto upFrom = [&](CommitEvaluation::Ptr made, size_t above) {
            size_t cost = 0;
            for (size_t i = above; i-- > 0;) {
                made = made->then(*line[i], load, mergeTarget(nullptr, *line[i], load, depth + 1));
                cost += made->cost();
                evaluationCache_->putAnchor(made);
            }
            evaluationCache_->putEvaluation(made, cost);
            return made;
        };
        for (; checked < line.size(); ++checked) {
            CommitEvaluation::Ptr made = evaluationCache_->known(line[checked]->header()->commitId());
            if (!made) {
                const auto* anchor = evaluationCache_->anchor(line[checked]->header()->commitId());
                if (anchor == nullptr) continue;
                made = *anchor;
            }
            return checked == 0 ? made : upFrom(std::move(made), checked);
        }
        if (!whole || !parent) return nullptr;
        // Where the line meets the parent's own line, the parent's taken back costs the commits
        // above, in memory.
        const uint64_t rank = parent->rankOf(line.back()->header()->parentId());
        if (rank == 0 || !parent->onOwnLine(rank) ||
            parent->walkedCount() - rank >
                CommitEvaluation::entriesPerLoad * (line.size() + CommitEvaluation::branchLoadedFirst))
            return nullptr;
        CommitEvaluation::Ptr start = parent->onLineBelow(rank, load);
        return start ? upFrom(std::move(start), line.size()) : nullptr;
    };
}

CommitEvaluation::Ptr CommitDatabase::evaluation(const CommitId& commitId) {
    if (const auto* known = evaluationCache_->evaluation(commitId)) return *known;
    // Down the parent line to an evaluation known, an anchor or the first commit, then up again,
    // one step a commit: an old commit costs at most the anchors' spacing in commits walked,
    // merges' branches included, which their budget, proportional to the line, bounds whatever
    // its length. The way down reads headers as the driver lists them; the way up loads each
    // commit (verified against its id) and checks its parent, and should a header have lied, goes
    // down again through the loaded commits themselves. Of a long line, only the last commits are
    // kept in the commit cache, which the rest would only churn.
    std::vector<CommitHeaderPtr> line;
    CommitEvaluation::Ptr evaluation;
    // The commit asked may be on the line of a newer evaluation further above than a spacing of
    // anchors (a writer went back to an old commit of its line): that one taken back costs its
    // entries above the commit, in memory, while the way up costs a load a commit the commit's
    // walk holds beyond the start found below, merges' branches included, which on a line of a
    // few steps that merged long branches may be the whole history. The way down goes on while
    // its headers cost less than the taking back, and the way up is taken when it costs less too
    // (CommitEvaluation::entriesPerLoad).
    CommitEvaluation::Ptr far;
    uint64_t farRank = 0;
    // The commits walked by the evaluation the way up starts from.
    uint64_t parentWalked = 0;
    size_t cost = 0;
    // The commits one step loaded through `load` (a merge's branch, a commit a decision turned
    // over), kept until the next step: the replay of a merge's branch, and the flags its own
    // decisions settle, find them here rather than load them again, whatever the commit cache
    // keeps. The step holds the whole branch at once anyway.
    std::unordered_map<CommitId, std::shared_ptr<const Commit>, CommitIdHash> stepLoaded;
    const CommitEvaluation::Load load = [this, &stepLoaded](const CommitId& id) {
        if (const auto found = stepLoaded.find(id); found != stepLoaded.end()) return found->second;
        return stepLoaded.emplace(id, commit(id)).first->second;
    };
    Reading reading(*this);
    for (const bool verified : {false, true}) {
        line.clear();
        evaluation = nullptr;
        far = nullptr;
        // A line that runs into itself (headers that lie) is caught by comparing each commit with
        // one saved at doubling distances: no set of the whole line.
        CommitId saved;
        size_t reach = 1;
        size_t sinceSaved = 0;
        for (CommitId at = commitId; at.isValid(); reading.loaded()) {
            if (const auto* known = evaluationCache_->evaluation(at)) {
                evaluation = *known;
                break;
            }
            if (const auto* anchor = evaluationCache_->anchor(at)) {
                evaluation = *anchor;
                break;
            }
            // A commit on the line of a newer evaluation, a spacing of anchors below it at most:
            // that one taken back costs the commits between, where the way up from an anchor
            // would cost up to a spacing of commits walked, merges' branches included. Each
            // commit down asks the lines states hold, a look-up each, and one in `askedEvery` the
            // newest lines kept too, which may leave up to that many steps more to go up.
            constexpr size_t askedEvery = 32;
            constexpr uint64_t near = CommitEvaluationCache::anchorSpacing;
            if (const auto above = evaluationCache_->aboveOnLine(at, line.empty() ? UINT64_MAX : near,
                                                                 line.size() % askedEvery == 0)) {
                const uint64_t rank = above->rankOf(at);
                if (above->walkedCount() - rank > near) {
                    far = above;
                    farRank = rank;
                } else {
                    evaluation = above->onLineBelow(rank, load);
                    stepLoaded.clear();
                    if (evaluation) break;
                }
            }
            if (far && (line.size() + 1) * CommitEvaluation::entriesPerLoad > far->walkedCount() - farRank) break;
            if (at == saved) throw CommitErrors::cycle(component(), at);
            if (++sinceSaved == reach) {
                saved = at;
                reach *= 2;
                sinceSaved = 0;
            }
            // A walk names what it misses as the load of the commit would.
            auto header = verified ? commit(at)->header() : listedHeader(at);
            if (!header) throw CommitErrors::missingDataForCommit(component(), at);
            line.push_back(std::move(header));
            at = line.back()->parentId();
        }
        if (far) {
            const uint64_t up = farRank - (evaluation ? evaluation->walkedCount() : 0);
            if (up * CommitEvaluation::entriesPerLoad > far->walkedCount() - farRank) {
                auto taken = far->onLineBelow(farRank, load);
                stepLoaded.clear();
                if (taken) {
                    evaluation = std::move(taken);
                    line.clear();
                    break;
                }
            }
        }
        const auto uncached = [this](const CommitId& id) {
            const auto* cached = commitsCache_.find(id);
            return cached != nullptr ? *cached : loadCommit(id);
        };
        cost = 0;
        bool lied = false;
        // A long line, or one from the first commit that merges (a short line may merge the rest
        // of the history) or only edits (a writer gone back to an old commit, whose first reads
        // would replay their documents' whole lists): its documents replayed on the way
        // (CommitLineReplay), from the state it starts from when there is one. A short line of
        // edits and decisions is left to the reads: the replay would replay again every document
        // each decision turns over, read or not, where its commits are loaded once anyway.
        const auto mergesOrOnlyEdits = [&] {
            bool decides = false;
            for (const CommitHeaderPtr& header : line) {
                const auto type = static_cast<CommitType>(header->type());
                if (type == CommitType::Merge) return true;
                decides = decides || type == CommitType::Disable || type == CommitType::Enable;
            }
            return !decides;
        };
        std::optional<CommitLineReplay> replay;
        if (line.size() > Reading::readBatch || (!evaluation && line.size() > 1 && mergesOrOnlyEdits())) {
            replay.emplace(CommitLineReplay::finalFlags(line));
            if (evaluation) {
                replay->seed(*CommitState::make(evaluation->commitId(), definitions_, evaluation, evaluationCache_,
                                                shared_from_this()),
                             *evaluationCache_);
            }
        }
        parentWalked = evaluation ? evaluation->walkedCount() : 0;
        for (size_t i = line.size(); i-- > 0 && !lied; reading.loaded()) {
            const CommitId& id = line[i]->commitId();
            const auto loaded = i < Reading::readBatch ? commit(id) : uncached(id);
            const CommitId& parent = evaluation ? evaluation->commitId() : CommitId::invalid();
            if (loaded->header()->parentId() != parent) {
                lied = true;
                continue;
            }
            evaluation = evaluation ? evaluation->then(*loaded, load, mergeTarget(evaluation, *loaded, load))
                                    : CommitEvaluation::root(*loaded, load, ranks_);
            cost += evaluation->cost();
            evaluationCache_->putAnchor(evaluation);
            if (replay) replay->step(*evaluation, *loaded, load, *evaluationCache_);
            stepLoaded.clear();
        }
        // The documents put off to the end are replayed again there, their commits not kept.
        if (replay && !lied)
            replay->keep(*evaluation, [this](const CommitId& id) { return commit(id); }, *evaluationCache_);
        if (!lied) break;
        if (verified) throw CommitErrors::missingDataForCommit(component(), commitId);
    }
    // Taken back from a newer one, with no step up: charged what it holds of its own.
    evaluationCache_->putEvaluation(evaluation, line.empty() ? evaluation->cost() : cost);
    // A commit made on a state evaluated before keeps the checkpoints of the documents it
    // touches going, so that a first read after many commits never read starts near them.
    // A merge keeps those of the documents its branch brought past one, else the next ones of
    // each such document would find none below them, and every read of an old state of writers
    // that merge each other, none of whom read, would replay the document's whole list.
    const bool mutations = line.size() == 1 && isType(*line.front(), CommitType::Mutations);
    if (mutations || (line.size() == 1 && isType(*line.front(), CommitType::Merge))) {
        try {
            // The definitions only name keys, which keeping checkpoints does not list: no
            // refresh, which asks the driver.
            const auto state =
                CommitState::make(commitId, definitions_, evaluation, evaluationCache_, shared_from_this());
            if (mutations)
                state->keepCheckpoints(*commit(commitId)->program());
            else
                state->keepMergedCheckpoints(parentWalked);
        } catch (...) {
            // What a checkpoint cannot be made for is made by the read that needs it.
        }
    }
    return evaluation;
}

CommitDatabase::EnabledByCommitId CommitDatabase::enabledByCommitId(const CommitId& commitId) {
    return evalEnabled(commitId, joinEdges(commitId));
}

}  // namespace Oktra
