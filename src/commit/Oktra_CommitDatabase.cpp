#include "Oktra_CommitDatabase.h"

#include <deque>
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
                                         budgets.checkpointsPerCommit})) {}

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
}

std::optional<CommitId> CommitDatabase::reduceHeads() {
    CommitIdSet heads = databasing_->headCommitIds();
    if (heads.size() <= 1) return std::nullopt;
    // Start from the newest head by its own time (ties: the smallest id), whatever clock the
    // commits synchronized from a peer ran on.
    CommitId current = *heads.begin();
    double newest = commitHeader(current)->timestamp();
    for (const CommitId& head : heads) {
        const double timestamp = commitHeader(head)->timestamp();
        if (timestamp > newest) {
            newest = timestamp;
            current = head;
        }
    }
    heads.erase(current);
    for (const CommitId& head : heads) current = mergeCommit("merge of " + head.encoded(), current, head);
    return current;
}

CommitId CommitDatabase::forward(const CommitId& commitId) {
    const CommitIdSet heads = databasing_->headCommitIds();
    if (heads.size() == 1) return *heads.begin();
    return fastForward(commitId);
}

CommitId CommitDatabase::fastForward(const CommitId& commitId) {
    std::unordered_set<CommitId, CommitIdHash> visited;
    CommitId current = commitId;
    for (;;) {
        if (!visited.insert(current).second) throw CommitErrors::cycle(component(), current);
        const CommitIdSet children = databasing_->childrenCommitIds(current);
        if (!children.empty()) {
            current = *children.begin();
            continue;
        }
        const CommitIdSet nephews = databasing_->nephewCommitIds(current);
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
            const CommitHeaderPtr loaded = header(current);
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

std::optional<bool> CommitDatabase::cachedAncestry(const CommitId& commitId, const CommitId& descendantId) {
    const auto* known = evaluationCache_->evaluation(descendantId);
    if (known == nullptr || (*known)->oddTypeCount() != 0) return std::nullopt;
    return (*known)->rankOf(commitId) != 0;
}

std::optional<std::pair<bool, bool>> CommitDatabase::paintedAncestry(const CommitId& a, const CommitId& b, bool both) {
    const auto reached = PaintedWalk::run(a, b, both ? PaintedWalk::both : PaintedWalk::fromB, paintedWalkBudget,
                                          [this](const CommitId& id) {
                                              auto header = listedHeader(id);
                                              if (!header) throw CommitErrors::missingDataForCommit(component(), id);
                                              return header;
                                          });
    if (!reached) return std::nullopt;
    return std::make_pair(reached->aFromB, reached->bFromA);
}

bool CommitDatabase::isAncestor(const CommitId& commitId, const CommitId& descendantId) {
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
        if (const auto painted = paintedAncestry(commitId, descendantId, false)) return painted->first;
    }
    const auto evaluated = evaluation(descendantId);
    if (evaluated->oddTypeCount() == 0) return !commitId.isValid() || evaluated->rankOf(commitId) != 0;
    return isAncestorWalked(commitId, descendantId);
}

bool CommitDatabase::isAncestorWalked(const CommitId& commitId, const CommitId& descendantId) {
    // Depth first along parents, then merge targets, each commit once.
    std::vector<CommitId> stack{descendantId};
    std::unordered_set<CommitId, CommitIdHash> visited;
    while (!stack.empty()) {
        const CommitId current = stack.back();
        stack.pop_back();
        if (current == commitId) return true;
        if (!current.isValid() || !visited.insert(current).second) continue;
        // Held here: the cache may forget the commit at any later load.
        const auto loaded = commit(current);
        const CommitHeader& header = *loaded->header();
        if (isType(header, CommitType::Merge)) stack.push_back(header.targetId());
        if (header.type() >= 0 && header.type() <= 3) stack.push_back(header.parentId());
    }
    return false;
}

bool CommitDatabase::isMergeable(const CommitId& parentId, const CommitId& targetId) {
    if (parentId == targetId) return false;
    if (parentId.isValid() && targetId.isValid()) {
        const auto one = cachedAncestry(parentId, targetId);
        const auto other = cachedAncestry(targetId, parentId);
        if (one && other) return !*one && !*other;
        if (const auto painted = paintedAncestry(parentId, targetId, true)) return !painted->first && !painted->second;
    }
    return !isAncestor(parentId, targetId) && !isAncestor(targetId, parentId);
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

CommitEvaluation::Ptr CommitDatabase::evaluation(const CommitId& commitId) {
    if (const auto* known = evaluationCache_->evaluation(commitId)) return *known;
    // Down the parent line to an evaluation known, an anchor or the first commit, then up again,
    // one step a commit: an old commit costs at most the anchors' spacing in steps, which their
    // budget, proportional to the line, bounds whatever its length. The way down reads headers
    // as the driver lists them; the way up loads each commit (verified against its id) and checks
    // its parent, and should a header have lied, goes down again through the loaded commits
    // themselves. Of a long line, only the last commits are kept in the commit cache, which the
    // rest would only churn.
    std::vector<CommitHeaderPtr> line;
    CommitEvaluation::Ptr evaluation;
    size_t cost = 0;
    Reading reading(*this);
    for (const bool verified : {false, true}) {
        line.clear();
        evaluation = nullptr;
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
        const CommitEvaluation::Load load = [this](const CommitId& id) { return commit(id); };
        const auto uncached = [this](const CommitId& id) {
            const auto* cached = commitsCache_.find(id);
            return cached != nullptr ? *cached : loadCommit(id);
        };
        cost = 0;
        bool lied = false;
        // A long line: its documents replayed on the way (CommitLineReplay), from the state it
        // starts from when there is one.
        std::optional<CommitLineReplay> replay;
        if (line.size() > Reading::readBatch) {
            replay.emplace(CommitLineReplay::finalFlags(line));
            if (evaluation) {
                replay->seed(*CommitState::make(evaluation->commitId(), definitions_, evaluation, evaluationCache_,
                                                shared_from_this()),
                             *evaluationCache_);
            }
        }
        for (size_t i = line.size(); i-- > 0 && !lied; reading.loaded()) {
            const CommitId& id = line[i]->commitId();
            const auto loaded = i < Reading::readBatch ? commit(id) : uncached(id);
            const CommitId& parent = evaluation ? evaluation->commitId() : CommitId::invalid();
            if (loaded->header()->parentId() != parent) {
                lied = true;
                continue;
            }
            evaluation = evaluation ? evaluation->then(*loaded, load) : CommitEvaluation::root(*loaded, load, ranks_);
            cost += evaluation->cost();
            evaluationCache_->putAnchor(evaluation);
            if (replay) replay->step(*evaluation, *loaded, load, *evaluationCache_);
        }
        if (replay && !lied) replay->keep(*evaluation, *evaluationCache_);
        if (!lied) break;
        if (verified) throw CommitErrors::missingDataForCommit(component(), commitId);
    }
    evaluationCache_->putEvaluation(evaluation, cost);
    // A commit made on a state evaluated before keeps the checkpoints of the documents it
    // touches going, so that a first read after many commits never read starts near them.
    if (line.size() == 1 && isType(*line.front(), CommitType::Mutations)) {
        try {
            // The definitions only name keys, which keeping checkpoints does not list: no
            // refresh, which asks the driver.
            CommitState::make(commitId, definitions_, evaluation, evaluationCache_, shared_from_this())
                ->keepCheckpoints(*commit(commitId)->program());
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
