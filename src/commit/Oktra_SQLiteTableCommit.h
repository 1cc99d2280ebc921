#pragma once
// The table ox_commit of a commit-database file: one row per commit, its header fields and its
// data. Stateless: each operation runs on the file's connection. The graph queries are served
// by indexes (parent, merge target, time) that are created with the table and on open of a
// writable file; the table's own format is unchanged by them.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Oktra_Commit.h"
#include "Oktra_CommitId.h"

namespace Oktra {

class SQLite;

namespace SQLiteTableCommit {
void createTable(const std::shared_ptr<SQLite>& sqlite);
// The indexes of the graph queries, when missing; nothing on a read-only connection.
void createIndexes(const std::shared_ptr<SQLite>& sqlite);
// True when ox_metadata, ox_blob and ox_commit all exist.
bool hasTables(const std::shared_ptr<SQLite>& sqlite);

CommitIdSet commitIds(const std::shared_ptr<SQLite>& sqlite);
// The commits that are no commit's parent and no merge commit's target.
CommitIdSet headCommitIds(const std::shared_ptr<SQLite>& sqlite);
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
