// The operations the two SQLite drivers share, where they differ: the key/value file refuses
// each blob write that the operation list marks as needing a transaction when none is open,
// before anything is written, and the commit database's file runs the same writes in autocommit.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_DatabaseSQLite.h"
#include "commit/commit_test_support.h"

using namespace Oktra;

namespace {

const BlobLayout& headBytesLayout() {
    static const BlobLayout layout(BlobLayout::UChar, 1);
    return layout;
}

// What one pass over the blob writes carries from one call to the next.
struct HeadWrites {
    const Blob streamed{1, 2, 3, 4};
    const Blob reserved{5, 6, 7};
    const BlobId streamedId = CommitTest::blobIdOf(streamed);
    const BlobId reservedId = CommitTest::blobIdOf(reserved);
    UUId streamId = UUId::create();
};

struct HeadWriteCase {
    DatabasingOperation operation;
    std::function<void(DatabasingHead&, HeadWrites&)> call;
};

// In an order in which each succeeds where no transaction is needed.
const std::vector<HeadWriteCase>& headWriteCases() {
    static const std::vector<HeadWriteCase> cases = {
        {DatabasingOperation::blobStreamCreate,
         [](DatabasingHead& d, HeadWrites& w) {
             w.streamId = d.blobStreamCreate(headBytesLayout(), w.streamed.size());
         }},
        {DatabasingOperation::blobStreamWrite,
         [](DatabasingHead& d, HeadWrites& w) {
             d.blobStreamWrite(w.streamId, w.streamed.data(), w.streamed.size(), 0);
         }},
        {DatabasingOperation::blobStreamClose,
         [](DatabasingHead& d, HeadWrites& w) { d.blobStreamClose(w.streamId, w.streamedId); }},
        {DatabasingOperation::createZeroBlob,
         [](DatabasingHead& d, HeadWrites& w) {
             EXPECT_TRUE(d.createZeroBlob(w.reservedId, headBytesLayout(), w.reserved.size()));
         }},
        {DatabasingOperation::writeBlob,
         [](DatabasingHead& d, HeadWrites& w) { d.writeBlob(w.reservedId, w.reserved.data(), w.reserved.size(), 0); }},
        {DatabasingOperation::freezeBlob,
         [](DatabasingHead& d, HeadWrites& w) { EXPECT_TRUE(d.freezeBlob(w.reservedId)); }},
    };
    return cases;
}

bool isHeadWriteCase(DatabasingOperation operation) {
    for (const HeadWriteCase& c : headWriteCases())
        if (c.operation == operation) return true;
    return false;
}

}  // namespace

TEST(SQLiteDriverHead, EveryOperationThatNeedsATransactionIsAWriteOfTheTable) {
    // del is the last row of the list. Those outside the head are the key/value file's own.
    for (auto i = 0u; i <= static_cast<unsigned>(DatabasingOperation::del); ++i) {
        const auto operation = static_cast<DatabasingOperation>(i);
        SCOPED_TRACE(std::string(databasingOperationName(operation)));
        const bool own = operation == DatabasingOperation::createBlob || operation == DatabasingOperation::set ||
                         operation == DatabasingOperation::del;
        EXPECT_EQ(needsOpenTransaction(operation), own || isHeadWriteCase(operation));
    }
}

TEST(SQLiteDriverHead, TheKeyValueFileRefusesEachWriteOutsideATransaction) {
    const auto database = DatabaseSQLite::createInMemory();
    HeadWrites writes;
    for (const HeadWriteCase& c : headWriteCases()) {
        const std::string name(databasingOperationName(c.operation));
        SCOPED_TRACE(name);
        const Error error = OktraTest::raised([&] { c.call(*database, writes); });
        EXPECT_EQ(error.component(), "Oktra.DatabaseSQLite");
        EXPECT_EQ(error.domain(), "SQLiteErrors");
        EXPECT_EQ(error.code(), 22);
        EXPECT_EQ(error.message(),
                  "attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::" + name + "].");
    }
    EXPECT_TRUE(database->blobIds().empty());
    EXPECT_EQ(database->blobInfo(writes.reservedId), nullptr);

    // The same calls inside one pass.
    database->beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
    for (const HeadWriteCase& c : headWriteCases()) c.call(*database, writes);
    database->commit();
    EXPECT_EQ(database->blobIds(), (BlobIdSet{writes.streamedId, writes.reservedId}));
}

TEST(SQLiteDriverHead, TheCommitFileRunsEachWriteInAutocommit) {
    const auto database = CommitDatabaseSQLite::createInMemory();
    HeadWrites writes;
    for (const HeadWriteCase& c : headWriteCases()) {
        SCOPED_TRACE(std::string(databasingOperationName(c.operation)));
        c.call(*database, writes);
        EXPECT_FALSE(database->inTransaction());
    }
    EXPECT_EQ(database->blob(writes.streamedId), writes.streamed);
    EXPECT_EQ(database->blob(writes.reservedId), writes.reserved);
    EXPECT_EQ(database->blobIds(), (BlobIdSet{writes.streamedId, writes.reservedId}));
}
