// The graph's questions through a served database: a client just connected asks about a commit
// 600 back, checks and makes the merge of a branch 1 500 back, and asks about a commit the
// database does not hold; the answers are the local ones, and the calls they cost are as many
// for a history four times as long.

#include <map>
#include <string>
#include <vector>

#include "Oktra_CommitDatabase.h"
#include "remote_test_support.h"
#include "support/CommitDatabasingRelay.h"

using namespace RemoteTest;

namespace Oktra::ServedGraphTest {

// The remote driver's calls, counted.
class Counting final : public TestSupport::CommitDatabasingRelay {
public:
    using CommitDatabasingRelay::CommitDatabasingRelay;
    int calls = 0;

private:
    void enter(const char*) override { ++calls; }
};

}  // namespace Oktra::ServedGraphTest

TEST(CommitGraphServed, QuestionsCostTheCommitsBetween) {
    const Blob nothing = CommitTest::opcodesNaming({});
    std::map<std::string, std::vector<int>> costs;
    for (const int length : {3000, 12000}) {
        SCOPED_TRACE(length);
        const auto file = CommitDatabaseSQLite::createInMemory();
        std::vector<CommitId> line;
        file->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
        for (int i = 0; i < length; ++i) {
            const CommitId parent = line.empty() ? CommitId() : line.back();
            const auto data = i % 9 == 8 ? CommitTest::following(parent, CommitType::Disable, parent, "undo", i)
                                         : CommitTest::mutations(parent, "edit", i, nothing);
            file->createCommitData(data);
            line.push_back(CommitTest::idOf(data));
        }
        CommitId branch = line[line.size() - 1501];
        for (int i = 0; i < 5; ++i) {
            const auto data = CommitTest::mutations(branch, "branch", length + i, nothing);
            file->createCommitData(data);
            branch = CommitTest::idOf(data);
        }
        file->commit();
        const CommitId head = line.back();
        const auto local = CommitDatabase::make(file);

        Served served(file);
        const auto counting = std::make_shared<ServedGraphTest::Counting>(served.remote);
        const auto cost = [&](const std::string& what, const std::function<void(CommitDatabase&)>& ask) {
            const auto client = CommitDatabase::make(counting);
            const int before = counting->calls;
            ask(*client);
            costs[what].push_back(counting->calls - before);
        };
        cost("600 back", [&](CommitDatabase& client) {
            EXPECT_TRUE(client.isAncestor(line[line.size() - 601], head));
            EXPECT_EQ(client.isAncestor(head, line[line.size() - 601]),
                      local->isAncestor(head, line[line.size() - 601]));
        });
        cost("1500 back", [&](CommitDatabase& client) {
            EXPECT_TRUE(client.isMergeable(head, branch));
            const CommitId merged = client.mergeCommit("merge", head, branch);
            EXPECT_TRUE(local->isAncestor(branch, merged));
        });
        cost("not held",
             [&](CommitDatabase& client) { EXPECT_FALSE(client.isAncestor(CommitTest::named("nowhere"), head)); });
    }
    EXPECT_LE(costs["600 back"][0], 3 * 600 + 16);
    EXPECT_LE(costs["1500 back"][0], 3 * 1505 + 32);
    EXPECT_LE(costs["not held"][0], 4);
    for (const auto& [what, counts] : costs) {
        SCOPED_TRACE(what);
        EXPECT_LE(counts[1], counts[0] * 3 / 2 + 8);
    }
}
