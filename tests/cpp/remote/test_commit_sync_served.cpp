// The synchronizer between a file and a served file that share their history: ten new commits on
// each side move both ways, and the remote client's calls and the ids and commits they bring
// are as many for a history four times as long.

#include <map>
#include <string>

#include "Oktra_CommitSynchronizer.h"
#include "remote_test_support.h"
#include "support/CommitDatabasingCounting.h"

using namespace RemoteTest;

namespace Oktra::ServedSyncTest {

// `count` commits in a line on `head`, through `database`; the new head.
CommitId line(CommitDatabasing& database, CommitId head, int count, const std::string& name) {
    for (int i = 0; i < count; ++i) {
        const auto data = CommitTest::mutations(head, name + std::to_string(i), 1.0, CommitTest::opcodesNaming({}));
        database.createCommitData(data);
        head = CommitTest::idOf(data);
    }
    return head;
}

}  // namespace Oktra::ServedSyncTest

TEST(CommitSyncServed, AnExchangeCostsWhatIsNewNotTheHistory) {
    using ServedSyncTest::line;
    constexpr int k = 10;
    std::map<int, std::pair<uint64_t, uint64_t>> spent;
    for (const int length : {300, 1200}) {
        SCOPED_TRACE(length);
        CommitTest::TempDir dir;
        const auto here = CommitDatabaseSQLite::create(dir / "here.okc", "");
        const auto file = CommitDatabaseSQLite::create(dir / "there.okc", "");
        here->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
        const CommitId shared = line(*here, CommitId(), length, "s");
        here->commit();
        file->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
        line(*file, CommitId(), length, "s");
        file->commit();

        Served served(file);
        const auto there = std::make_shared<TestSupport::CommitDatabasingCounting>(served.remote);
        line(*here, shared, k, "here");
        line(*there, shared, k, "there");
        there->calls = there->rows = 0;
        const auto info = CommitSynchronizer::make(here, there, CommitSynchronizerMode::Sync, 64)->sync(nullptr);
        spent[length] = {there->calls, there->rows};
        EXPECT_EQ(info.fetch.commits, uint64_t{k});
        EXPECT_EQ(info.push.commits, uint64_t{k});
        EXPECT_EQ(there->commitIds(), here->commitIds());
        EXPECT_EQ(here->commitIds().size(), size_t(length + 2 * k));
    }
    EXPECT_EQ(spent[1200], spent[300]);
    EXPECT_LE(spent[300].second, uint64_t{4 * k});
}
