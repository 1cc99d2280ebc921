#pragma once
// A commit database driver that forwards to another and counts its calls and the rows its
// answers hold (the ids, headers and commits that cross the interface): what the tests of an
// exchange's cost read.

#include <cstdint>
#include <memory>

#include "support/CommitDatabasingRelay.h"

namespace Oktra::TestSupport {

class CommitDatabasingCounting : public CommitDatabasingRelay {
public:
    using CommitDatabasingRelay::CommitDatabasingRelay;

    uint64_t calls = 0;
    uint64_t rows = 0;

    CommitIdSet commitIds() override { return counted(CommitDatabasingRelay::commitIds()); }
    CommitIdSet headCommitIds() override { return counted(CommitDatabasingRelay::headCommitIds()); }
    CommitDatas commitDataAll() override { return counted(CommitDatabasingRelay::commitDataAll()); }
    CommitDatas commitDatas(const CommitIdSet& commitIds) override {
        return counted(CommitDatabasingRelay::commitDatas(commitIds));
    }
    CommitHeaderPtr commitHeader(const CommitId& commitId) override {
        auto header = CommitDatabasingRelay::commitHeader(commitId);
        rows += header ? 1 : 0;
        return header;
    }
    std::shared_ptr<const CommitSyncData> commitSyncData(const CommitIdSet& commitIds) override {
        auto data = CommitDatabasingRelay::commitSyncData(commitIds);
        rows += data ? data->commitDatas().size() : 0;
        return data;
    }

protected:
    void enter(const char*) override { ++calls; }

private:
    template <typename Rows>
    Rows counted(Rows answer) {
        rows += answer.size();
        return answer;
    }
};

}  // namespace Oktra::TestSupport
