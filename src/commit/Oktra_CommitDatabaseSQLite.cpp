#include "Oktra_CommitDatabaseSQLite.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_Codec.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DatabaseErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_SQLiteDriverHeadImpl.h"
#include "Oktra_SQLiteTableCommit.h"
#include "Oktra_ValueOpcode.h"

namespace Oktra {

namespace {

void createCommitTables(const std::shared_ptr<SQLite>& sqlite) {
    SQLiteTableBlob::createTable(sqlite);
    SQLiteTableCommit::createTable(sqlite);
}

void createFileTables(const std::shared_ptr<SQLite>& sqlite) {
    createCommitTables(sqlite);
    SQLiteTableCommit::createGraphTables(sqlite);
}

}  // namespace

CommitDatabaseSQLite::CommitDatabaseSQLite(Private, std::shared_ptr<SQLite> sqlite,
                                           std::shared_ptr<StreamCodecInstancing> codec, bool inMemory,
                                           bool graphTables)
    : SQLiteDriverHead(std::move(sqlite), std::move(codec), nullptr, inMemory), graphTables_(graphTables) {
    if (inMemory) kept_.emplace();
}

std::shared_ptr<CommitDatabasing> CommitDatabaseSQLite::create(const std::filesystem::path& path,
                                                               const std::string& documentation) {
    auto created = SQLiteHelper::createFile(path, false, documentation, component(),
                                            "Oktra::CommitDatabaseSQLite::create", createFileTables);
    return std::make_shared<CommitDatabaseSQLite>(Private{}, std::move(created.sqlite), std::move(created.codec), false,
                                                  true);
}

std::shared_ptr<CommitDatabasing> CommitDatabaseSQLite::createInMemory() {
    auto created = SQLiteHelper::createFile("InMemory", true, "In Memory", component(),
                                            "Oktra::CommitDatabaseSQLite::createInMemory", createCommitTables);
    return std::make_shared<CommitDatabaseSQLite>(Private{}, std::move(created.sqlite), std::move(created.codec), true,
                                                  false);
}

std::shared_ptr<CommitDatabasing> CommitDatabaseSQLite::open(const std::filesystem::path& path, bool readOnly) {
    auto sqlite = SQLiteHelper::openFile(path, readOnly, component(), "Oktra::CommitDatabaseSQLite::open",
                                         SQLiteTableCommit::hasTables, SQLiteCommitErrors::schemaNotCompatible);
    auto codec = SQLiteHelper::codec(sqlite);
    // Files of an earlier build lack the indexes and tables of the graph queries: a writable one
    // gets them now, a read-only one is read without them.
    const bool graphTables = SQLiteTableCommit::createGraphTables(sqlite);
    return std::make_shared<CommitDatabaseSQLite>(Private{}, std::move(sqlite), std::move(codec), false, graphTables);
}

bool CommitDatabaseSQLite::isCompatible(const std::filesystem::path& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored) || !SQLite::isSQLite3(path)) return false;
    return SQLiteTableCommit::hasTables(SQLiteHelper::openToInspect(path));
}

// ---- blobs

bool CommitDatabaseSQLite::createBlob(const BlobId& blobId, const BlobLayout& layout, const Blob& blob) {
    return SQLiteTableBlob::create(sqlite_, blobId, layout, blob);
}
void CommitDatabaseSQLite::discardUnfinished(const std::vector<UUId>& streamIds, const BlobIdSet& reservations) {
    SQLiteTableBlob::dropUnfinished(sqlite_, streamIds, reservations);
}

BlobIdSet CommitDatabaseSQLite::unknownBlobIds(const BlobIdSet& blobIds) {
    sqlite_->checkOpened(Components::SQLiteTableBlob, "Oktra::SQLiteTableBlob::ids");
    // Asked id by id: the answer costs what the question holds, not what the file holds.
    SQLiteReadScope scope(*sqlite_, blobIds.size());
    BlobIdSet unknown;
    for (const BlobId& blobId : blobIds)
        if (!SQLiteTableBlob::info(sqlite_, blobId)) unknown.insert(blobId);
    scope.release();
    return unknown;
}

BlobDatas CommitDatabaseSQLite::blobDatas(const BlobIdSet& blobIds) {
    return SQLiteTableBlob::datas(sqlite_, blobIds);
}

BlobIdSet CommitDatabaseSQLite::createBlobs(const BlobDatas& blobDatas) {
    // One savepoint: inside the caller's transaction, or a transaction of its own.
    return SQLiteTableBlob::createBlobs(sqlite_, blobDatas);
}

// ---- commits

template <typename Write>
auto CommitDatabaseSQLite::guardHeads(Write write) {
    try {
        return write();
    } catch (...) {
        heads_.reset();
        throw;
    }
}

CommitIdSet CommitDatabaseSQLite::commitIds() {
    return SQLiteTableCommit::commitIds(sqlite_);
}

CommitIdSet CommitDatabaseSQLite::headCommitIds() {
    const int32_t version = sqlite_->dataVersion();
    if (!heads_ || version != headsDataVersion_) {
        heads_ =
            graphTables_ ? SQLiteTableCommit::keptHeadCommitIds(sqlite_) : SQLiteTableCommit::headCommitIds(sqlite_);
        headsDataVersion_ = version;
    }
    return *heads_;
}

CommitIdSet CommitDatabaseSQLite::childrenCommitIds(const CommitId& commitId) {
    return SQLiteTableCommit::childrenCommitIds(sqlite_, commitId);
}
CommitIdSet CommitDatabaseSQLite::nephewCommitIds(const CommitId& commitId) {
    return SQLiteTableCommit::nephewCommitIds(sqlite_, commitId);
}
std::optional<CommitId> CommitDatabaseSQLite::firstCommitId() {
    return SQLiteTableCommit::firstCommitId(sqlite_);
}
std::optional<CommitId> CommitDatabaseSQLite::lastCommitId() {
    return SQLiteTableCommit::lastCommitId(sqlite_);
}
bool CommitDatabaseSQLite::commitExists(const CommitId& commitId) {
    return SQLiteTableCommit::commitExists(sqlite_, commitId);
}
CommitHeaderPtr CommitDatabaseSQLite::commitHeader(const CommitId& commitId) {
    return SQLiteTableCommit::commitHeader(sqlite_, commitId);
}

std::vector<CommitHeaderPtr> CommitDatabaseSQLite::commitHeaderAll() {
    return SQLiteTableCommit::commitHeaders(sqlite_);
}

bool CommitDatabaseSQLite::createCommitData(const CommitDataPtr& commitData) {
    static const std::string location = "Oktra::CommitDatabaseSQLite::createCommitData";
    if (!commitData || !commitData->header()) throw ContainerErrors::unexpectedNullValue(component(), location);
    const CommitHeader& header = *commitData->header();
    // Refused before its id is computed: the encoding would copy the data once more.
    if (commitData->data().size() > sqlite_->rowLimit())
        throw DatabaseErrors::documentTooLarge(Components::SQLiteTableCommit,
                                               "Oktra::SQLiteTableCommit::createCommitData", commitData->data().size(),
                                               sqlite_->rowLimit());
    // No file and no peer stores a commit under an id its bytes do not give.
    const CommitId computed = CommitData::computeCommitId(*commitData, codec_);
    if (computed != header.commitId())
        throw SQLiteCommitErrors::idMismatch(component(), location, header.commitId(), computed);
    return guardHeads([&] {
        const bool inserted = SQLiteTableCommit::createCommitData(sqlite_, *commitData);
        if (inserted && kept_) keepGeneration(header);
        if (inserted && heads_) {
            heads_->erase(header.parentId());
            if (header.type() == static_cast<int32_t>(CommitType::Merge)) heads_->erase(header.targetId());
            // A commit whose children came first is no head.
            if (SQLiteTableCommit::isHead(sqlite_, header.commitId())) heads_->insert(header.commitId());
        }
        return inserted;
    });
}

CommitDataPtr CommitDatabaseSQLite::commitData(const CommitId& commitId) {
    return SQLiteTableCommit::commitData(sqlite_, commitId);
}
CommitDatas CommitDatabaseSQLite::commitDataAll() {
    return SQLiteTableCommit::commitDatas(sqlite_);
}
CommitDatas CommitDatabaseSQLite::commitDatas(const CommitIdSet& commitIds) {
    return SQLiteTableCommit::commitDatas(sqlite_, commitIds);
}

uint64_t CommitDatabaseSQLite::storedCommitBytes(const CommitIdSet* commitIds) {
    return SQLiteTableCommit::storedBytes(sqlite_, commitIds);
}

void CommitDatabaseSQLite::deleteCommit(const CommitId& commitId) {
    guardHeads([&] {
        // Before the step, whose statement on a closed connection would report no closing.
        sqlite_->checkOpened(Components::SQLiteTableCommit, "Oktra::SQLiteTableCommit::commitHeader");
        // The header read is the one deleted, and the heads are read as the deletion left them.
        SQLiteSavepoint step(*sqlite_);
        const auto header = SQLiteTableCommit::commitHeader(sqlite_, commitId);
        SQLiteTableCommit::deleteCommit(sqlite_, commitId);
        if (kept_) forgetGenerations(commitId);
        if (heads_ && header) {
            heads_->erase(commitId);
            // What the deleted commit followed may be a head again.
            for (const CommitId& before : {header->parentId(), header->targetId()})
                if (before.isValid() && SQLiteTableCommit::isHead(sqlite_, before)) heads_->insert(before);
        }
        step.release();
    });
}

void CommitDatabaseSQLite::resetCommits() {
    // Before the savepoint, whose statement on a closed connection would report no closing.
    sqlite_->checkOpened(component(), "Oktra::CommitDatabaseSQLite::resetCommits");
    heads_.reset();
    // The commits and the blobs go together or not at all.
    SQLiteSavepoint step(*sqlite_);
    SQLiteTableCommit::resetCommits(sqlite_);
    if (const auto first = SQLiteTableCommit::firstCommitId(sqlite_)) {
        const auto data = SQLiteTableCommit::commitData(sqlite_, *first);
        if (data && data->header()->type() == static_cast<int32_t>(CommitType::Mutations)) {
            const auto definitions = SQLiteHelper::definitions(sqlite_);
            const auto opcodes = ValueOpcode::decode(data->data(), definitions, Codec::check(codecName()));
            // A first commit that names no blob leaves every blob in place.
            const BlobIds kept = collectBlobIds(opcodes);
            if (!kept.empty()) {
                for (const BlobId& blobId : SQLiteTableBlob::ids(sqlite_))
                    if (kept.count(blobId) == 0) SQLiteTableBlob::del(sqlite_, blobId);
            }
        }
    }
    step.release();
    if (kept_) {
        kept_->generations.clear();
        kept_->unsettled.clear();
        if (const auto first = SQLiteTableCommit::firstCommitId(sqlite_))
            keepGeneration(*SQLiteTableCommit::commitHeader(sqlite_, *first));
    }
}

void CommitDatabaseSQLite::keepGeneration(const CommitHeader& header) {
    // As the table's trigger counts: the id first commits follow 0, a commit of any type its
    // parent's, a merge its target's too; none when one of those has none.
    const auto& generations = kept_->generations;
    const auto of = [&](const CommitId& id) -> std::optional<int64_t> {
        if (!id.isValid()) return 0;
        const auto found = generations.find(id);
        if (found == generations.end()) return std::nullopt;
        return found->second;
    };
    const auto parent = of(header.parentId());
    const auto target =
        header.type() == static_cast<int32_t>(CommitType::Merge) ? of(header.targetId()) : std::optional<int64_t>(0);
    if (!parent || !target) return;
    kept_->generations.emplace(header.commitId(), 1 + std::max(*parent, *target));
    if (sqlite_->inTransaction()) kept_->unsettled.push_back(header.commitId());
}

void CommitDatabaseSQLite::forgetGenerations(const CommitId& commitId) {
    // Through the commits that have one only: none above a commit without one has one.
    std::vector<CommitId> stack{commitId};
    while (!stack.empty()) {
        const CommitId current = stack.back();
        stack.pop_back();
        if (kept_->generations.erase(current) == 0) continue;
        for (const CommitId& above : SQLiteTableCommit::childrenCommitIds(sqlite_, current)) stack.push_back(above);
        for (const CommitId& above : SQLiteTableCommit::nephewCommitIds(sqlite_, current)) stack.push_back(above);
    }
}

std::optional<int64_t> CommitDatabaseSQLite::commitGeneration(const CommitId& commitId) {
    if (kept_) {
        sqlite_->checkOpened(component(), "Oktra::CommitDatabaseSQLite::commitGeneration");
        const auto found = kept_->generations.find(commitId);
        if (found == kept_->generations.end()) return std::nullopt;
        return found->second;
    }
    if (!graphTables_) return std::nullopt;
    return SQLiteTableCommit::commitGeneration(sqlite_, commitId);
}

std::shared_ptr<const CommitSyncData> CommitDatabaseSQLite::commitSyncData(const CommitIdSet& commitIds) {
    return CommitSyncData::make(SQLiteHelper::codecName(sqlite_), SQLiteHelper::definitionsHexDigest(sqlite_),
                                SQLiteTableCommit::commitDatas(sqlite_, commitIds));
}

// ---- the points of the shared operations (SQLiteDriverHead)

const std::string& CommitDatabaseSQLite::component() {
    return Components::CommitDatabaseSQLite;
}

// Where the operations shared with the key/value file differ: the definitions are read from the
// file at each call, the table alone judges a blob id, the version counts this connection's own
// changes too.
constexpr SQLiteDriverPoints CommitDatabaseSQLite::points = {
    .className = "CommitDatabaseSQLite", .keepsDefinitions = false, .checksBlobIds = false, .countsOwnChanges = true};

// No operation needs a transaction here: without one, each runs in autocommit mode.
void CommitDatabaseSQLite::before(DatabasingOperation operation) {
    // What close ends, and the own writes a rollback undoes, were applied to the kept heads.
    if (operation == DatabasingOperation::close || operation == DatabasingOperation::rollback) heads_.reset();
    if (kept_ && operation == DatabasingOperation::rollback)
        for (const CommitId& unsettled : kept_->unsettled) kept_->generations.erase(unsettled);
    if (kept_ && (operation == DatabasingOperation::commit || operation == DatabasingOperation::rollback))
        kept_->unsettled.clear();
}

template class SQLiteDriverHead<CommitDatabasing, CommitDatabaseSQLite>;

}  // namespace Oktra
