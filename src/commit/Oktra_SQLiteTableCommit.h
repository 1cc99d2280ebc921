#pragma once
// The table ox_commit of a commit-database file: one row per commit, its header fields and its
// data. Stateless: each operation runs on the file's connection. The graph queries are served
// by indexes (parent, merge target, time) and two tables beside it, created with a file and on
// open of a writable one; the table's own format is unchanged by them, and a reader that knows
// only ox_commit reads the file as before:
// - ox_commit_head, the heads (the commits that are no commit's parent and no merge commit's
//   target), so that they are read without a pass over the commits;
// - ox_commit_generation, each commit's generation: one more than the greater of its parent's and
//   (for a merge) its target's, for the commits whose every commit below (by parents, targets of
//   merges) has one; the id first commits follow has a row of generation 0. A commit of a type
//   the walks do not follow counts its parent's all the same, which only makes it greater. A
//   commit stored before a commit it follows has none, nor have those above it: the walks that
//   need them fall back to walks without a floor. A commit that follows itself, directly or
//   not, never gets one.
// Triggers on ox_commit keep both in the statement that inserts, deletes or changes a row, so
// that every writer (this driver, a server's, another build, a plain SQLite connection) keeps
// them, and no crash leaves them apart from the commits.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Oktra_Commit.h"
#include "Oktra_CommitId.h"

namespace Oktra {

class SQLite;

namespace SQLiteTableCommit {
// The table and its indexes.
void createTable(const std::shared_ptr<SQLite>& sqlite);
// The indexes of the graph queries, when missing; nothing on a read-only connection.
void createIndexes(const std::shared_ptr<SQLite>& sqlite);
// The indexes and the tables of heads and generations, when missing, made in one write
// transaction (from the commits for a file written before them); nothing on a read-only
// connection. True when the file has the tables, read-only or not. A private in-memory
// database, which only its driver writes, keeps both in the driver instead.
bool createGraphTables(const std::shared_ptr<SQLite>& sqlite);
// True when ox_metadata, ox_blob and ox_commit all exist.
bool hasTables(const std::shared_ptr<SQLite>& sqlite);

CommitIdSet commitIds(const std::shared_ptr<SQLite>& sqlite);
// The commits that are no commit's parent and no merge commit's target, by a pass over the
// commits (for a file without ox_commit_head).
CommitIdSet headCommitIds(const std::shared_ptr<SQLite>& sqlite);
// The same from ox_commit_head.
CommitIdSet keptHeadCommitIds(const std::shared_ptr<SQLite>& sqlite);
// The commit's generation from ox_commit_generation, empty when it has none.
std::optional<int64_t> commitGeneration(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
// Whether the commit is a head, by index.
bool isHead(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
CommitIdSet childrenCommitIds(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
CommitIdSet nephewCommitIds(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
// The first commit inserted into the file: the earliest row of a commit without parent.
std::optional<CommitId> firstCommitId(const std::shared_ptr<SQLite>& sqlite);
std::optional<CommitId> lastCommitId(const std::shared_ptr<SQLite>& sqlite);
bool commitExists(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
CommitHeaderPtr commitHeader(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
// Every row's header, in one pass over the table (in the table's order).
std::vector<CommitHeaderPtr> commitHeaders(const std::shared_ptr<SQLite>& sqlite);
CommitDataPtr commitData(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
CommitDatas commitDatas(const std::shared_ptr<SQLite>& sqlite);
CommitDatas commitDatas(const std::shared_ptr<SQLite>& sqlite, const CommitIdSet& commitIds);
// The bytes the rows of these commits hold (every row's when `commitIds` is null), read from the
// rows' headers without their data.
uint64_t storedBytes(const std::shared_ptr<SQLite>& sqlite, const CommitIdSet* commitIds);
// Insert or ignore, the row and its data in one statement. Data larger than a row holds is
// refused before anything is written.
bool createCommitData(const std::shared_ptr<SQLite>& sqlite, const CommitData& commitData);
void deleteCommit(const std::shared_ptr<SQLite>& sqlite, const CommitId& commitId);
void resetCommits(const std::shared_ptr<SQLite>& sqlite);
}  // namespace SQLiteTableCommit

}  // namespace Oktra
