// The tables a commit file keeps beside its commits for the graph's questions: the heads and the
// generations, against what the rows define (the pass over the commits, the generations counted
// from the commits each one follows), after every kind of write: inserts in and out of order,
// deletions of heads and of commits below others, rows changed and added by a plain SQLite
// connection, resets, another connection's commits; made once for a file written before them,
// in one transaction, and left alone on a read-only connection, which answers by the pass.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_CommitSynchronizer.h"
#include "Oktra_SQLite.h"
#include "Oktra_SQLiteTableCommit.h"
#include "commit/commit_test_support.h"

using namespace Oktra;

namespace GraphTables {

using CommitTest::named;
using CommitTest::Peer;
using CommitTest::sketched;
using Generations = std::map<CommitId, int64_t>;

// The commit table alone, with its graph tables.
std::shared_ptr<SQLite> graphTables() {
    auto sqlite = SQLite::make("InMemory");
    sqlite->create(true);
    SQLiteTableCommit::createTable(sqlite);
    SQLiteTableCommit::createGraphTables(sqlite);
    return sqlite;
}

// The generations the rows define: a commit's is one more than the greatest of those it follows
// (a parent, a target for a merge), 1 when it follows none; none when one it follows is not a
// row or has none, or it follows itself. A walk with a stack, each commit once.
Generations defined(Peer& peer) {
    struct Row {
        std::vector<CommitId> follows;
    };
    std::map<CommitId, Row> rows;
    for (const auto& row : peer.rows("SELECT commit_id, parent_id, ifnull(type, 0), target_id FROM ox_commit")) {
        Row made;
        const int type = std::stoi(row[2]);
        const CommitId parent = CommitId::parse(row[1]);
        const CommitId target = CommitId::parse(row[3]);
        if (parent.isValid()) made.follows.push_back(parent);
        if (type == 3 && target.isValid()) made.follows.push_back(target);
        rows.emplace(CommitId::parse(row[0]), made);
    }
    enum class Mark { open, done, none };
    std::map<CommitId, Mark> marks;
    Generations generations;
    for (const auto& [start, unused] : rows) {
        std::vector<CommitId> stack{start};
        while (!stack.empty()) {
            const CommitId id = stack.back();
            if (marks.count(id) != 0 && marks[id] != Mark::open) {
                stack.pop_back();
                continue;
            }
            const auto found = rows.find(id);
            if (found == rows.end()) {
                marks[id] = Mark::none;
                stack.pop_back();
                continue;
            }
            bool waiting = false;
            for (const CommitId& follows : found->second.follows) {
                if (marks.count(follows) == 0) {
                    stack.push_back(follows);
                    waiting = true;
                } else if (marks[follows] == Mark::open && follows == id) {
                    marks[id] = Mark::none;  // itself
                }
            }
            if (marks.count(id) != 0 && marks[id] == Mark::none) {
                stack.pop_back();
                continue;
            }
            if (waiting && marks.count(id) == 0) {
                marks[id] = Mark::open;
                continue;
            }
            // Every one it follows is settled, or open on this stack (a cycle): none then.
            int64_t generation = 1;
            Mark mark = Mark::done;
            for (const CommitId& follows : found->second.follows) {
                if (marks[follows] != Mark::done) {
                    mark = Mark::none;
                    break;
                }
                generation = std::max(generation, generations[follows] + 1);
            }
            marks[id] = mark;
            if (mark == Mark::done) generations[id] = generation;
            stack.pop_back();
        }
    }
    return generations;
}

Generations kept(Peer& peer) {
    Generations generations;
    for (const auto& row : peer.rows("SELECT commit_id, generation FROM ox_commit_generation"))
        generations.emplace(CommitId::parse(row[0]), std::stoll(row[1]));
    // The row of the id first commits follow.
    EXPECT_EQ(generations[CommitId()], 0);
    generations.erase(CommitId());
    return generations;
}

// What the tables hold agrees with the rows: the heads are the pass's, and each generation kept
// is the one defined (`complete`: every one defined is kept).
void expectAgreeing(const std::shared_ptr<SQLite>& sqlite, bool complete, const std::string& step) {
    SCOPED_TRACE(step);
    Peer peer(sqlite->handle());
    ASSERT_EQ(SQLiteTableCommit::keptHeadCommitIds(sqlite), SQLiteTableCommit::headCommitIds(sqlite));
    const Generations defines = defined(peer);
    const Generations keeps = kept(peer);
    for (const auto& [id, generation] : keeps) {
        const auto found = defines.find(id);
        ASSERT_TRUE(found != defines.end()) << id.encoded() << " has a generation it cannot have";
        ASSERT_EQ(found->second, generation) << id.encoded();
        ASSERT_EQ(SQLiteTableCommit::commitGeneration(sqlite, id), generation);
    }
    if (complete) ASSERT_EQ(keeps.size(), defines.size());
}

// A seeded graph of sketched commits: mutations, decisions, merges (of merges too), commits of a
// type no walk follows, first commits, and a few that follow commits never stored.
std::vector<std::string> randomSketches(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    std::vector<std::string> sketches{"c0<"};
    for (int i = 1; i < count; ++i) {
        const std::string name = "c" + std::to_string(i);
        const auto earlier = [&] { return "c" + std::to_string(rng() % i); };
        const uint32_t kind = rng() % 20;
        if (kind < 9)
            sketches.push_back(name + "<" + earlier());
        else if (kind < 11)
            sketches.push_back(name + "<" + earlier() + (kind == 9 ? "-" : "~") + earlier());
        else if (kind < 16)
            sketches.push_back(name + "<" + earlier() + "+" + earlier());
        else if (kind == 16)
            sketches.push_back(name + "<");
        else if (kind == 17)
            sketches.push_back(name + "<never" + std::to_string(i));
        else
            sketches.push_back(name + "<" + earlier() + (kind == 18 ? "+never" : "+") + earlier());
    }
    return sketches;
}

// The sketched commit, of its own type or `type` when one is given.
void insertRow(const std::shared_ptr<SQLite>& sqlite, const std::string& sketch, std::optional<int32_t> type) {
    const auto data = sketched(sketch);
    const CommitHeader& h = *data->header();
    const auto header =
        CommitHeader::make(h.commitId(), h.parentId(), h.timestamp(), h.label(), type.value_or(h.type()), h.targetId());
    SQLiteTableCommit::createCommitData(sqlite, *CommitData::make(header, Blob{}));
}

}  // namespace GraphTables

using CommitTest::idOf;
using CommitTest::named;
using CommitTest::Peer;
using CommitTest::sketched;
using GraphTables::expectAgreeing;
using GraphTables::graphTables;

// Inserted in order, every commit gets the generation it defines; out of order, those stored
// before one they follow get none (nor what follows them), the rest theirs; the heads are the
// pass's throughout. Then deletions of heads and of commits with others above, rows changed and
// added by a plain connection, and a reset.
TEST(CommitGraphTables, HeadsAndGenerationsFollowEveryWrite) {
    for (const uint32_t seed : {1u, 7u, 23u}) {
        for (const bool shuffled : {false, true}) {
            SCOPED_TRACE(std::to_string(seed) + (shuffled ? " shuffled" : " in order"));
            auto sketches = GraphTables::randomSketches(seed, 160);
            std::mt19937 rng(seed);
            if (shuffled) std::shuffle(sketches.begin() + 1, sketches.end(), rng);
            auto sqlite = graphTables();
            // Every tenth a commit of a type the walks do not follow.
            for (size_t i = 0; i < sketches.size(); ++i)
                GraphTables::insertRow(sqlite, sketches[i], i % 10 == 9 ? std::optional<int32_t>(7) : std::nullopt);
            expectAgreeing(sqlite, !shuffled, "inserted");
            Peer peer(sqlite->handle());
            const auto ids = SQLiteTableCommit::commitIds(sqlite);
            std::vector<CommitId> all(ids.begin(), ids.end());
            for (int i = 0; i < 12; ++i) {
                const CommitId& gone = all[rng() % all.size()];
                SQLiteTableCommit::deleteCommit(sqlite, gone);
                expectAgreeing(sqlite, false, "deleted " + gone.encoded());
            }
            // A plain connection changes what a row follows, and adds one.
            peer.exec("UPDATE ox_commit SET parent_id = '" + named("c3").encoded() + "' WHERE commit_id = '" +
                      named("c40").encoded() + "'");
            expectAgreeing(sqlite, false, "changed");
            peer.exec("INSERT INTO ox_commit VALUES ('" + named("raw").encoded() + "', '" + named("c50").encoded() +
                      "', 0, 'raw', 3, '" + named("c60").encoded() + "', x'')");
            expectAgreeing(sqlite, false, "added");
            SQLiteTableCommit::resetCommits(sqlite);
            expectAgreeing(sqlite, false, "reset");
            EXPECT_EQ(SQLiteTableCommit::keptHeadCommitIds(sqlite).size(), 1u);
        }
    }
}

namespace GraphTables {

// The graph tables and triggers of a file dropped, as a file of an earlier build has none.
void unmade(const std::filesystem::path& path) {
    Peer(path).exec(
        "DROP TRIGGER ox_commit_graph_insert; DROP TRIGGER ox_commit_graph_delete; DROP TRIGGER "
        "ox_commit_graph_update; DROP TABLE ox_commit_head; DROP TABLE ox_commit_generation");
}

int graphNames(const std::filesystem::path& path) {
    return static_cast<int>(
        Peer(path).count("SELECT count(*) FROM sqlite_master WHERE name IN ('ox_commit_head', 'ox_commit_generation', "
                         "'ox_commit_graph_insert', 'ox_commit_graph_delete', 'ox_commit_graph_update')"));
}

// Rows of sketched commits, whose ids no bytes give, written past the driver's check.
void insertAll(CommitDatabasing& driver, const std::vector<std::string>& sketches) {
    for (const auto& text : sketches)
        SQLiteTableCommit::createCommitData(CommitDatabaseSQLite::of(driver)->sqlite(), *sketched(text));
}

}  // namespace GraphTables

// A file written before the tables: read-only, it is left as it is and answers by the pass over
// the commits, without generations; opened for writing, it gets them once, in one transaction
// (a failure half-way leaves none), and keeps them with later commits. A plain SQLite
// connection's insert and another connection's commits are seen by the heads at once.
TEST(CommitGraphTables, AFileWrittenBeforeThemGetsThemOnce) {
    CommitTest::TempDir dir;
    const auto path = dir / "earlier.db";
    const std::vector<std::string> sketches = {"a<", "b<a", "c<b", "d<a", "m<c+d", "x<m-b", "e<b", "f<never"};
    {
        auto driver = CommitDatabaseSQLite::create(path, "");
        GraphTables::insertAll(*driver, sketches);
        driver->close();
    }
    GraphTables::unmade(path);
    const CommitIdSet heads = {named("x"), named("e"), named("f")};

    auto readOnly = CommitDatabaseSQLite::open(path, true);
    EXPECT_EQ(readOnly->headCommitIds(), heads);
    EXPECT_EQ(readOnly->commitGeneration(named("m")), std::nullopt);
    readOnly->close();
    EXPECT_EQ(GraphTables::graphNames(path), 0);

    // A failure while the generations are written leaves no table behind.
    Peer(path).exec(
        "CREATE TABLE ox_commit_generation (commit_id TEXT PRIMARY KEY, generation INTEGER NOT NULL) STRICT, "
        "WITHOUT ROWID; CREATE TRIGGER spoil BEFORE INSERT ON ox_commit_generation WHEN NEW.commit_id = '" +
        named("m").encoded() + "' BEGIN SELECT RAISE(ABORT, 'spoiled'); END");
    EXPECT_THROW(CommitDatabaseSQLite::open(path, false), Error);
    EXPECT_EQ(GraphTables::graphNames(path), 1);
    EXPECT_EQ(Peer(path).count("SELECT count(*) FROM ox_commit_generation"), 0);
    Peer(path).exec("DROP TRIGGER spoil; DROP TABLE ox_commit_generation");

    auto writer = CommitDatabaseSQLite::open(path, false);
    EXPECT_EQ(GraphTables::graphNames(path), 5);
    EXPECT_EQ(writer->headCommitIds(), heads);
    const GraphTables::Generations expected = {{named("a"), 1}, {named("b"), 2}, {named("c"), 3}, {named("d"), 2},
                                               {named("m"), 4}, {named("x"), 5}, {named("e"), 3}};
    {
        Peer peer(path);
        EXPECT_EQ(GraphTables::kept(peer), expected);
    }
    for (const auto& [id, generation] : expected) EXPECT_EQ(writer->commitGeneration(id), generation);
    EXPECT_EQ(writer->commitGeneration(named("f")), std::nullopt);
    EXPECT_EQ(writer->commitGeneration(named("never")), std::nullopt);
    writer->close();

    // Made once: what the table holds is not made again at the next opening.
    Peer(path).exec("UPDATE ox_commit_generation SET generation = 40 WHERE commit_id = '" + named("e").encoded() + "'");
    auto again = CommitDatabaseSQLite::open(path, false);
    EXPECT_EQ(again->commitGeneration(named("e")), 40);
    Peer(path).exec("UPDATE ox_commit_generation SET generation = 3 WHERE commit_id = '" + named("e").encoded() + "'");

    // Another connection's commit, then a plain connection's row, then a read-only reader of the
    // file as it is now.
    auto other = CommitDatabaseSQLite::open(path, false);
    EXPECT_EQ(again->headCommitIds(), heads);
    GraphTables::insertAll(*other, {"g<e"});
    EXPECT_EQ(again->headCommitIds(), (CommitIdSet{named("x"), named("g"), named("f")}));
    EXPECT_EQ(again->commitGeneration(named("g")), 4);
    Peer(path).exec("INSERT INTO ox_commit VALUES ('" + named("h").encoded() + "', '" + named("x").encoded() +
                    "', 0, 'h', 3, '" + named("g").encoded() + "', x'')");
    EXPECT_EQ(again->headCommitIds(), (CommitIdSet{named("h"), named("f")}));
    EXPECT_EQ(again->commitGeneration(named("h")), 6);
    auto reader = CommitDatabaseSQLite::open(path, true);
    EXPECT_EQ(reader->headCommitIds(), (CommitIdSet{named("h"), named("f")}));
    EXPECT_EQ(reader->commitGeneration(named("h")), 6);
}

// A commit and its generation and head are one, in a file (its tables) as in memory (its
// driver): a transaction rolled back takes them all, a deletion takes the generations of what is
// above the commit deleted, a reset all but the first's, and the commits a synchronizer copies
// arrive with theirs.
TEST(CommitGraphTables, TheTablesGoWithTheirCommit) {
    CommitTest::TempDir dir;
    const Blob nothing = CommitTest::opcodesNaming({});
    const auto a = CommitTest::mutations(CommitId(), "a", 1.0, nothing);
    const auto b = CommitTest::mutations(idOf(a), "b");
    const auto c = CommitTest::mutations(idOf(b), "c");
    const auto d = CommitTest::mutations(idOf(c), "d");
    const auto m = CommitTest::following(idOf(b), CommitType::Merge, idOf(d), "m");
    for (const bool file : {false, true}) {
        SCOPED_TRACE(file ? "file" : "in memory");
        auto driver = file ? CommitDatabaseSQLite::create(dir / "go.db", "") : CommitDatabaseSQLite::createInMemory();
        driver->createCommitData(a);
        driver->createCommitData(b);
        driver->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
        driver->createCommitData(c);
        EXPECT_EQ(driver->headCommitIds(), (CommitIdSet{idOf(c)}));
        EXPECT_EQ(driver->commitGeneration(idOf(c)), 3);
        driver->rollback();
        EXPECT_EQ(driver->headCommitIds(), (CommitIdSet{idOf(b)}));
        EXPECT_EQ(driver->commitGeneration(idOf(c)), std::nullopt);

        for (const auto& data : {c, d, m}) driver->createCommitData(data);
        EXPECT_EQ(driver->commitGeneration(idOf(m)), 5);
        driver->deleteCommit(idOf(c));
        EXPECT_EQ(driver->commitGeneration(idOf(b)), 2);
        for (const auto& gone : {c, d, m}) EXPECT_EQ(driver->commitGeneration(idOf(gone)), std::nullopt);
        EXPECT_EQ(driver->headCommitIds(), (CommitIdSet{idOf(m)}));
        driver->resetCommits();
        EXPECT_EQ(driver->commitGeneration(idOf(a)), 1);
        EXPECT_EQ(driver->commitGeneration(idOf(b)), std::nullopt);
        EXPECT_EQ(driver->headCommitIds(), (CommitIdSet{idOf(a)}));
    }

    // Real commits, whose ids their bytes give, synchronized both ways.
    auto other = CommitDatabaseSQLite::createInMemory();
    const auto first = CommitTest::mutations(CommitId(), "first", 1.0, nothing);
    const auto mine = CommitTest::mutations(idOf(first), "mine", 1.0, nothing);
    const auto theirs = CommitTest::mutations(idOf(first), "theirs", 1.0, nothing);
    const auto merged = CommitTest::following(idOf(mine), CommitType::Merge, idOf(theirs), "merged");
    auto local = CommitDatabaseSQLite::create(dir / "local.db", "");
    for (const auto& data : {first, mine}) local->createCommitData(data);
    for (const auto& data : {first, mine, theirs, merged}) other->createCommitData(data);
    CommitSynchronizer::make(other, local, CommitSynchronizerMode::Sync, CommitSynchronizer::defaultSizeOfPackedBlobs)
        ->sync(nullptr);
    for (const auto& synchronized : {local, other}) {
        EXPECT_EQ(synchronized->headCommitIds(), (CommitIdSet{idOf(merged)}));
        EXPECT_EQ(synchronized->commitGeneration(idOf(merged)), 3);
        EXPECT_EQ(synchronized->commitGeneration(idOf(theirs)), 2);
    }
}

// The heads of a file just opened are read from what it keeps: the steps of SQLite's machine
// that the first headCommitIds runs are as many at 8 000 commits as at 2 000 (twenty heads).
TEST(CommitGraphTables, HeadsAreReadWithoutAPassOverTheCommits) {
    CommitTest::TempDir dir;
    std::vector<int64_t> steps;
    for (const int length : {2000, 8000}) {
        const auto path = dir / ("line" + std::to_string(length) + ".db");
        {
            auto driver = CommitDatabaseSQLite::create(path, "");
            driver->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
            std::vector<std::string> sketches{"c0<"};
            for (int i = 1; i < length; ++i)
                sketches.push_back("c" + std::to_string(i) + "<c" +
                                   std::to_string(i - (i % (length / 20) == 0 ? 2 : 1)));
            GraphTables::insertAll(*driver, sketches);
            driver->commit();
            driver->close();
        }
        auto driver = CommitDatabaseSQLite::open(path, false);
        int64_t counted = 0;
        sqlite3_progress_handler(
            CommitDatabaseSQLite::of(*driver)->sqlite()->handle(), 1,
            [](void* count) {
                ++*static_cast<int64_t*>(count);
                return 0;
            },
            &counted);
        EXPECT_EQ(driver->headCommitIds().size(), 20u);
        steps.push_back(counted);
        sqlite3_progress_handler(CommitDatabaseSQLite::of(*driver)->sqlite()->handle(), 0, nullptr, nullptr);
    }
    EXPECT_LE(steps[1], steps[0] + 100);
}
