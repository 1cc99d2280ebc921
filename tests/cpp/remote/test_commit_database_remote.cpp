// The remote commit database against the local driver: twin databases filled alike, one served
// through a side server over a local socket, the other used directly, meet the same table of
// operations, reads and writes and failing calls, and must answer and end up alike. Then the
// closed connection, answers the client refuses (a short read, the wrong packet), the link
// measurements, a server that fails in the middle of an exchange, and the facade's factories.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_BlobStream.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitDatabasingCalls.h"
#include "Oktra_CommitState.h"
#include "Oktra_Constants.h"
#include "Oktra_RPCErrors.h"
#include "commitsync/commit_sync_support.h"
#include "remote_test_support.h"

using namespace RemoteTest;
using OktraTest::raised;

namespace {

// One step of the comparison table. The database arrives as a parameter, so the same closure runs
// once over the remote driver and once on the twin, and both answers come back as text that
// compares with ==. The closure keeps no state of its own: a row depends on earlier rows just
// through what they left in the database.
struct Case {
    const char* label;
    std::function<std::string(CommitDatabasing& database, const Contents& made)> run;
};

// Erases the result type of `run`: outcome() turns a value into its text, a void return into
// "done" and a thrown Error into the Error's text, so a refusal compares like any answer. An
// exception of another type is not caught here and fails the test.
template <class Run>
Case row(const char* label, Run run) {
    // `run` is captured by value because the Case outlives this call. The inner lambda can capture
    // by reference, since outcome() runs it before returning.
    return Case{label, [run](CommitDatabasing& database, const Contents& made) {
                    return outcome([&] { return run(database, made); });
                }};
}

// The bytes of `size` at `offset` of a blob, as the driver reads them into a caller's buffer.
Blob readRange(CommitDatabasing& database, const BlobId& id, uint64_t size, uint64_t offset) {
    // The buffer is allocated at full size before the driver can refuse the range, so this helper
    // suits sizes that fit in memory. The rows that ask for a terabyte or an overflowing end call
    // readBlob themselves with a null buffer.
    Blob bytes(size);
    database.readBlob(id, bytes.data(), size, offset);
    return bytes;
}

// A stream of the bytes in the given pieces, closed under `claimed` (their own id when none).
BlobId streamed(CommitDatabasing& database, const std::vector<Blob>& pieces, std::optional<BlobId> claimed = {}) {
    // The whole content is joined first because the stream needs its total size when it is created
    // and the blob's id is computed over all the bytes. The stream's own UUId stays inside this
    // function: the blob's id is what is returned, so the text a row compares does not depend on
    // the stream's id.
    Blob whole;
    for (const auto& piece : pieces) whole.insert(whole.end(), piece.begin(), piece.end());
    const UUId stream = database.blobStreamCreate(bytesLayout(), whole.size());
    // The driver is told where each piece goes, so the offset must advance by the exact piece
    // size. Pieces of 1000, 0 and 24 bytes are written at 0, 1000 and 1000, and end at the
    // declared 1024.
    uint64_t offset = 0;
    for (const auto& piece : pieces) {
        database.blobStreamWrite(stream, piece.data(), piece.size(), offset);
        offset += piece.size();
    }
    const BlobId id = claimed.value_or(BlobId(bytesLayout(), whole));
    database.blobStreamClose(stream, id);
    return id;
}

// The cast comes before the shift: 1 << 40 on a 32-bit int would be undefined.
constexpr uint64_t terabyte = uint64_t(1) << 40;

// Parent, label and timestamp are fixed, so repeated calls describe the same commit. The rows that
// create it, create it again and delete it rely on that to name one commit without passing
// anything between them.
CommitDataPtr fourth(const Contents& made) {
    return CommitTest::mutations(made.disable, "fourth", 6.0);
}

// In order: each row meets the state the rows before it left, on both twins.
std::vector<Case> operations() {
    // The reads come first, on the state fill() left, then the writes, and resetCommits close to
    // the end because it would take the graph away from the rows that need it. A new row that
    // changes the database belongs after the reads, and one that opens a transaction must end it
    // before it returns, or the rows behind it run inside that transaction.
    return {
        row("isClosed", [](CommitDatabasing& d, const Contents&) { return d.isClosed(); }),
        row("inTransaction", [](CommitDatabasing& d, const Contents&) { return d.inTransaction(); }),
        row("path", [](CommitDatabasing& d, const Contents&) { return d.path(); }),
        row("codecName", [](CommitDatabasing& d, const Contents&) { return d.codecName(); }),
        row("documentation", [](CommitDatabasing& d, const Contents&) { return d.documentation(); }),
        row("definitions", [](CommitDatabasing& d, const Contents&) { return d.definitions(); }),
        row("definitionsHexDigest", [](CommitDatabasing& d, const Contents&) { return d.definitionsHexDigest(); }),
        row("dataVersion", [](CommitDatabasing& d, const Contents&) { return d.dataVersion(); }),
        row("blobStatistics", [](CommitDatabasing& d, const Contents&) { return d.blobStatistics(); }),
        row("blobIds", [](CommitDatabasing& d, const Contents&) { return d.blobIds(); }),
        row("blobInfo", [](CommitDatabasing& d, const Contents& m) { return d.blobInfo(m.large); }),
        row("blobInfo of a missing blob", [](CommitDatabasing& d, const Contents& m) { return d.blobInfo(m.missing); }),
        row("blobInfos",
            [](CommitDatabasing& d, const Contents& m) { return d.blobInfos({m.small, m.missing, m.empty}); }),
        row("blob", [](CommitDatabasing& d, const Contents& m) { return d.blob(m.large); }),
        row("blob of a missing blob", [](CommitDatabasing& d, const Contents& m) { return d.blob(m.missing); }),
        row("blobRead of the row a blob info names",
            [](CommitDatabasing& d, const Contents& m) {
                // The row id is taken from the database about to be read, through the same driver,
                // rather than carried over from the other twin.
                const auto info = d.blobInfo(m.small);
                Blob bytes(info->size());
                d.blobRead(info->rowId(), bytes.data(), bytes.size());
                return bytes;
            }),
        row("blobRead of a size other than the row's",
            [](CommitDatabasing& d, const Contents& m) {
                const auto info = d.blobInfo(m.small);
                // Asks 41 bytes of a row that holds 40. The buffer really has 41 bytes, so a
                // driver that went ahead with the read would not write past it.
                Blob bytes(info->size() + 1);
                d.blobRead(info->rowId(), bytes.data(), bytes.size());
                return bytes;
            }),
        row("readBlob inside",
            [](CommitDatabasing& d, const Contents& m) { return readRange(d, m.large, 5000, 60000); }),
        row("readBlob to the end",
            [](CommitDatabasing& d, const Contents& m) { return readRange(d, m.large, 10, 69990); }),
        row("readBlob of nothing at the end",
            [](CommitDatabasing& d, const Contents& m) { return readRange(d, m.small, 0, 40); }),
        row("readBlob one byte past the end",
            [](CommitDatabasing& d, const Contents& m) { return readRange(d, m.small, 11, 30); }),
        row("readBlob from past the end",
            [](CommitDatabasing& d, const Contents& m) { return readRange(d, m.small, 1, 41); }),
        row("readBlob of a missing blob",
            [](CommitDatabasing& d, const Contents& m) { return readRange(d, m.missing, 1, 0); }),
        // No buffer could hold these: the driver must refuse them before it writes.
        row("readBlob of a terabyte",
            [](CommitDatabasing& d, const Contents& m) { d.readBlob(m.large, nullptr, terabyte, 0); }),
        row("readBlob whose end overflows",
            [](CommitDatabasing& d, const Contents& m) {
                // The offset is 2^64 - 9, so adding 16 wraps round to 7. A bounds check that
                // compared the plain sum with the blob's 40 bytes would let this through; the
                // check has to be made without the overflow.
                d.readBlob(m.small, nullptr, 16, std::numeric_limits<uint64_t>::max() - 8);
            }),
        row("unknownBlobIds",
            [](CommitDatabasing& d, const Contents& m) { return d.unknownBlobIds({m.small, m.missing}); }),
        row("blobDatas",
            [](CommitDatabasing& d, const Contents& m) { return d.blobDatas({m.small, m.empty, m.missing}); }),
        row("commitIds", [](CommitDatabasing& d, const Contents&) { return d.commitIds(); }),
        row("headCommitIds", [](CommitDatabasing& d, const Contents&) { return d.headCommitIds(); }),
        row("childrenCommitIds", [](CommitDatabasing& d, const Contents& m) { return d.childrenCommitIds(m.first); }),
        row("nephewCommitIds", [](CommitDatabasing& d, const Contents& m) { return d.nephewCommitIds(m.right); }),
        row("firstCommitId", [](CommitDatabasing& d, const Contents&) { return d.firstCommitId(); }),
        row("lastCommitId", [](CommitDatabasing& d, const Contents&) { return d.lastCommitId(); }),
        row("commitExists", [](CommitDatabasing& d, const Contents& m) { return d.commitExists(m.merge); }),
        row("commitExists of a missing commit",
            [](CommitDatabasing& d, const Contents& m) { return d.commitExists(m.missing_commit); }),
        row("commitHeader", [](CommitDatabasing& d, const Contents& m) { return d.commitHeader(m.merge); }),
        row("commitHeader of a missing commit",
            [](CommitDatabasing& d, const Contents& m) { return d.commitHeader(m.missing_commit); }),
        row("commitData", [](CommitDatabasing& d, const Contents& m) { return d.commitData(m.first); }),
        row("commitData of a missing commit",
            [](CommitDatabasing& d, const Contents& m) { return d.commitData(m.missing_commit); }),
        row("commitDataAll", [](CommitDatabasing& d, const Contents&) { return d.commitDataAll(); }),
        row("commitDatas",
            [](CommitDatabasing& d, const Contents& m) { return d.commitDatas({m.left, m.missing_commit}); }),
        row("commitSyncData",
            [](CommitDatabasing& d, const Contents& m) { return d.commitSyncData({m.right, m.disable}); }),
        row("commitGeneration", [](CommitDatabasing& d, const Contents& m) { return d.commitGeneration(m.merge); }),
        row("commitGeneration of a missing commit",
            [](CommitDatabasing& d, const Contents& m) { return d.commitGeneration(m.missing_commit); }),
        // Writes, and writes the driver refuses.
        row("createBlob",
            [](CommitDatabasing& d, const Contents&) {
                // Size and seed match nothing that fill() stored, so this is a new blob; the
                // snapshot after the row shows whether it was really kept.
                const Blob bytes = bytesOf(300, 4);
                return d.createBlob(BlobId(bytesLayout(), bytes), bytesLayout(), bytes);
            }),
        row("createBlob of a stored blob",
            [](CommitDatabasing& d, const Contents& m) {
                // The same bytes and id that fill() stored as `small`, so the row meets a blob
                // already there.
                return d.createBlob(m.small, bytesLayout(), bytesOf(40, 1));
            }),
        row("createBlobs",
            [](CommitDatabasing& d, const Contents& m) {
                // One new blob and one already stored in a single call, so the answer shows how a
                // mixed batch is treated.
                const Blob bytes = bytesOf(17, 5);
                return d.createBlobs({BlobData::make(BlobId(bytesLayout(), bytes), bytesLayout(), bytes),
                                      BlobData::make(m.small, bytesLayout(), bytesOf(40, 1))});
            }),
        row("a stream in pieces",
            [](CommitDatabasing& d, const Contents&) {
                // The empty middle piece makes a write of zero bytes at offset 1000, between two
                // writes that carry data.
                return streamed(d, {bytesOf(1000, 6), bytesOf(0, 6), bytesOf(24, 7)});
            }),
        row("blobStreamWrite to no stream",
            [](CommitDatabasing& d, const Contents&) {
                // The stream id is a constant rather than a fresh one, so that an error text
                // naming it reads the same on both twins.
                const Blob bytes = bytesOf(3, 1);
                d.blobStreamWrite(UUId("00000000-0000-4000-8000-000000000001"), bytes.data(), bytes.size(), 0);
            }),
        row("blobStreamDelete of no stream",
            [](CommitDatabasing& d, const Contents&) {
                d.blobStreamDelete(UUId("00000000-0000-4000-8000-000000000001"));
            }),
        row("createZeroBlob",
            [](CommitDatabasing& d, const Contents&) {
                // Starts a sequence of four rows on one blob: created here as 8 bytes, written,
                // read while not frozen, then frozen. The id is computed from the bytes the next
                // row writes, not from the zeros the blob starts with, so all four rows must use
                // bytesOf(8, 8).
                return d.createZeroBlob(BlobId(bytesLayout(), bytesOf(8, 8)), bytesLayout(), 8);
            }),
        row("writeBlob",
            [](CommitDatabasing& d, const Contents&) {
                const Blob bytes = bytesOf(8, 8);
                d.writeBlob(BlobId(bytesLayout(), bytes), bytes.data(), bytes.size(), 0);
            }),
        row("readBlob of a blob not frozen",
            [](CommitDatabasing& d, const Contents&) {
                // Has to stay between the write and the freeze, the one stretch of the table where
                // this blob has its content but is not yet frozen.
                return readRange(d, BlobId(bytesLayout(), bytesOf(8, 8)), 8, 0);
            }),
        row("freezeBlob",
            [](CommitDatabasing& d, const Contents&) { return d.freezeBlob(BlobId(bytesLayout(), bytesOf(8, 8))); }),
        row("freezeBlob of a missing blob",
            [](CommitDatabasing& d, const Contents& m) { return d.freezeBlob(m.missing); }),
        row("writeBlob into a frozen blob",
            [](CommitDatabasing& d, const Contents& m) {
                // Four bytes at offset 0 fit well inside the 40 of `small`, so a refusal cannot
                // come from the range.
                const Blob bytes = bytesOf(4, 1);
                d.writeBlob(m.small, bytes.data(), bytes.size(), 0);
            }),
        row("createCommitData", [](CommitDatabasing& d, const Contents& m) { return d.createCommitData(fourth(m)); }),
        row("createCommitData of a stored commit",
            [](CommitDatabasing& d, const Contents& m) { return d.createCommitData(fourth(m)); }),
        row("createCommitData under another commit's id",
            [](CommitDatabasing& d, const Contents& m) {
                // Builds a well-formed commit, then wraps its fields and data in a header that
                // claims the id of `left`. That id is already stored with other content, so the
                // row shows what the driver makes of an id that does not belong to the data.
                const auto honest = CommitTest::mutations(m.first, "liar", 7.0);
                const auto header = honest->header();
                return d.createCommitData(
                    CommitData::make(CommitHeader::make(m.left, header->parentId(), header->timestamp(),
                                                        header->label(), header->type(), header->targetId()),
                                     honest->data()));
            }),
        row("deleteCommit",
            [](CommitDatabasing& d, const Contents& m) { d.deleteCommit(CommitTest::idOf(fourth(m))); }),
        row("deleteCommit of a missing commit",
            [](CommitDatabasing& d, const Contents& m) { d.deleteCommit(m.missing_commit); }),
        row("a rolled back transaction",
            [](CommitDatabasing& d, const Contents&) {
                // The transaction opens and ends within the row, since the snapshot taken after
                // each row also records whether one is open.
                d.beginTransaction(static_cast<int32_t>(TransactionMode::Immediate));
                const Blob bytes = bytesOf(9, 10);
                d.createBlob(BlobId(bytesLayout(), bytes), bytesLayout(), bytes);
                const bool inside = d.inTransaction();
                d.rollback();
                // `inside` was read while the transaction was open, the blob is looked up after
                // the rollback. A driver that undoes the write gives the text "true none".
                return show(inside) + " " + show(d.blob(BlobId(bytesLayout(), bytes)));
            }),
        row("a committed transaction",
            [](CommitDatabasing& d, const Contents&) {
                d.beginTransaction(static_cast<int32_t>(TransactionMode::Exclusive));
                const Blob bytes = bytesOf(9, 11);
                d.createBlob(BlobId(bytesLayout(), bytes), bytesLayout(), bytes);
                d.commit();
                // Read back after the commit, outside the transaction, so the answer shows what
                // was kept.
                return d.blob(BlobId(bytesLayout(), bytes));
            }),
        row("commit without a transaction", [](CommitDatabasing& d, const Contents&) { d.commit(); }),
        row("extendDefinitions",
            [](CommitDatabasing& d, const Contents&) {
                // The snapshot does not cover definitions. What this call changes is compared by
                // the later row that reads the definitions again.
                return d.extendDefinitions(RPCTest::Sample::instance().definitions);
            }),
        row("extendDefinitions inside a transaction",
            [](CommitDatabasing& d, const Contents&) {
                d.beginTransaction(0);
                // The answer is turned into text here, not by the enclosing row, so that an Error
                // from extendDefinitions does not skip the rollback below and leave the
                // transaction open for the rows that follow.
                const auto answer =
                    outcome([&] { return d.extendDefinitions(RPCTest::Sample::instance().definitions); });
                d.rollback();
                return answer;
            }),
        row("definitions once extended", [](CommitDatabasing& d, const Contents&) { return d.definitions(); }),
        row("resetCommits", [](CommitDatabasing& d, const Contents&) { d.resetCommits(); }),
        row("commitIds once reset", [](CommitDatabasing& d, const Contents&) { return d.commitIds(); }),
    };
}

// Walks the table once, running each row on both sides before moving to the next, so the two
// databases go through the same history. The answer and the resulting content are checked
// separately: a write that answers correctly but stores something else shows up in the snapshot.
TEST(CommitDatabaseRemote, AnswersAndChangesWhatTheLocalDriverDoes) {
    const auto served = CommitDatabaseSQLite::createInMemory();
    const auto twin = CommitDatabaseSQLite::createInMemory();
    const Contents made = fill(*served);
    // The ids made on the served database are used on the twin as well, which works only if both
    // fills produce the same ones. The largest blob stands in for the check, and ASSERT stops the
    // test before a mismatch spreads over the whole table.
    ASSERT_EQ(show(fill(*twin).large), show(made.large));
    Served link(served);
    for (const Case& each : operations()) {
        SCOPED_TRACE(each.label);
        // EXPECT rather than ASSERT, so a row that differs is reported under its label and the
        // walk goes on. Later rows may then differ as a consequence: the first failure is the one
        // to read.
        EXPECT_EQ(each.run(*link.remote, made), each.run(*twin, made));
        // Reads the served database directly, not through the link, so an error in the remote
        // reads cannot hide one in the remote writes. It runs between calls, once the row's last
        // call has been answered.
        EXPECT_EQ(snapshot(*served), snapshot(*twin));
    }
    // Not a row of the table because it is compared with the served database itself, not with the
    // twin, which is a database of its own.
    EXPECT_EQ(link.remote->uuid(), served->uuid());
    // The serving thread writes `failure`, so it must be joined before the test reads it.
    link.end();
    EXPECT_EQ(link.failure, "");
}

// A failure that is no Error, raised by the driver the server runs.
class Failing final : public SyncTestSupport::Forwarding {
public:
    using Forwarding::Forwarding;
    // Replaces one operation; the rest still go to the database underneath, which lets the test
    // make a good call after the failing one.
    BlobIdSet blobIds() override { throw std::length_error("the set would be too long"); }
};

TEST(CommitDatabaseRemote, AStandardExceptionOnTheServerArrivesAsAGeneralError) {
    const auto journal = std::make_shared<SyncTestSupport::Journal>();
    Served link(std::make_shared<Failing>(CommitDatabaseSQLite::createInMemory(), journal, "served"));
    const Error error = raised([&] { link.remote->blobIds(); });
    // The exception's type does not cross the link: what() becomes the message of an Error in the
    // general domain with code 0, and the component names the server side as its source.
    EXPECT_EQ(show(error), "Error Oktra.RPCSideServerCall/GeneralErrors/0/the set would be too long");
    // The loop goes on.
    EXPECT_EQ(link.remote->commitIds(), CommitIdSet());
}

// Puts the same facade over both drivers and compares the outcomes with each other rather than
// with fixed texts, so the wording of a refusal can change without touching this test.
TEST(CommitDatabaseRemote, TheFacadeOverARemoteRefusesWhatItRefusesLocally) {
    const auto served = CommitDatabaseSQLite::createInMemory();
    const auto twin = CommitDatabaseSQLite::createInMemory();
    const Contents made = fill(*served);
    fill(*twin);
    Served link(served);
    const auto remote = CommitDatabase::make(link.remote);
    const auto local = CommitDatabase::make(twin);
    // `first` is the parent of both `left` and `right`, so this asks to delete a commit that
    // others build on.
    EXPECT_EQ(outcome([&] { remote->deleteCommit(made.first); }), outcome([&] { local->deleteCommit(made.first); }));
    EXPECT_EQ(outcome([&] { return remote->commit(made.missing_commit); }),
              outcome([&] { return local->commit(made.missing_commit); }));
    EXPECT_EQ(outcome([&] { return remote->state(made.merge)->commitId(); }),
              outcome([&] { return local->state(made.merge)->commitId(); }));
    // A stream through the facade: its record hashes the pieces, the server checks the same.
    const Blob whole = bytesOf(5000, 3);
    const auto stream = remote->blobStreamCreate(bytesLayout(), whole.size());
    // Unlike blobStreamWrite on the driver, the append takes no offset, so the pieces must come in
    // order. 2000 and 3000 bytes make up the 5000 declared at creation.
    remote->blobStreamAppend(stream, whole.data(), 2000);
    remote->blobStreamAppend(stream, whole.data() + 2000, 3000);
    EXPECT_EQ(remote->blobStreamClose(stream), BlobId(bytesLayout(), whole));
    link.end();
    // Read from the served database itself, once the server thread is gone, to show that the bytes
    // arrived there and not just that the id was right.
    EXPECT_EQ(served->blob(BlobId(bytesLayout(), whole)), whole);
}

// A neutral value for a parameter type: zero, null or an empty container, with a real layout where
// a BlobLayout is asked for. The values need no meaning, since the calls are expected to be
// refused before their arguments are used.
template <class Value>
Value empty() {
    // The choice is made at compile time, so Value{} is not even instantiated for BlobLayout.
    if constexpr (std::is_same_v<Value, BlobLayout>)
        return bytesLayout();
    else
        return Value{};
}

// Takes the parameter types from the type of the member pointer; the pointer itself is not called.
// The types are decayed so that the tuple owns its values: a `const BlobId&` parameter gets a
// BlobId, not a reference to a temporary. Members that are const-qualified do not match this
// signature.
template <class Result, class Class, class... Parameters>
std::tuple<std::decay_t<Parameters>...> emptyArguments(Result (Class::*)(Parameters...)) {
    return {empty<std::decay_t<Parameters>>()...};
}

// Every operation, called with empty arguments.
template <size_t... Operations>
void callEach(CommitDatabasing& database, std::index_sequence<Operations...>,
              std::vector<std::pair<std::string, std::string>>& outcomes) {
    // Calls one member with its empty arguments and records its name with the outcome. The result
    // is cast to void, so a call that succeeds gives "done" whatever it returns. The fold below
    // pairs the name and the member at the same index, so the two lists must keep the same order;
    // it also runs the calls in that order, one after another.
    const auto call = [&](std::string_view name, auto member) {
        outcomes.emplace_back(std::string(name), outcome([&] {
                                  std::apply([&](auto... arguments) { (void)(database.*member)(arguments...); },
                                             emptyArguments(member));
                              }));
    };
    (call(CommitDatabasingCalls::operationNames[Operations], std::get<Operations>(CommitDatabasingCalls::members)),
     ...);
}

// Goes through the list of operations itself rather than a hand-written selection, so an operation
// added to that list is covered here and must fit one of the three expected answers.
TEST(CommitDatabaseRemote, AClosedConnectionRefusesEveryCallButTheTransactionOnes) {
    const auto journal = std::make_shared<SyncTestSupport::Journal>();
    Served link(std::make_shared<SyncTestSupport::Forwarding>(CommitDatabaseSQLite::createInMemory(), journal, "s"));
    EXPECT_FALSE(link.remote->isClosed());
    link.remote->close();
    // The second close checks that closing a closed driver does not throw.
    link.remote->close();
    EXPECT_TRUE(link.remote->isClosed());
    std::vector<std::pair<std::string, std::string>> outcomes;
    callEach(*link.remote, std::make_index_sequence<CommitDatabasingCalls::operationCount>(), outcomes);
    // This and the text below carry the same message but differ in domain and code: a caller can
    // tell them apart by those, not by the words.
    const std::string closed =
        "Error Oktra.CommitDatabaseRemoteRPCSideClient/CommitDatabasingErrors/0/The connection to the server is "
        "closed.";
    const std::string linkClosed =
        "Error Oktra.CommitDatabaseRemoteRPCSideClient/RPCErrors/2/The connection to the server is closed.";
    for (const auto& [name, answer] : outcomes) {
        // Both are expected to succeed on a closed driver. isClosed returns a bool, yet reads
        // "done" here because callEach drops results.
        const bool local = name == "close" || name == "isClosed";
        const bool transaction =
            name == "beginTransaction" || name == "commit" || name == "rollback" || name == "inTransaction";
        EXPECT_EQ(answer, local ? "done" : transaction ? linkClosed : closed) << name;
    }
    // The client has already closed, so joining is enough. The journal is filled from the serving
    // thread and can be read once that thread has ended.
    link.join();
    EXPECT_EQ(journal->calls, std::vector<std::string>()) << "a call reached the server";
}

// A scripted peer is needed because it can return a blob of a length nobody asked for. The client
// has to compare the length with the request before copying anything into the caller's memory.
TEST(CommitDatabaseRemote, AReadAnswerOfAnotherSizeLeavesTheBufferUntouched) {
    const BlobId id = CommitTest::blobIdOf(bytesOf(8, 1));
    struct Mismatch {
        const char* label;
        // Bytes in the peer's answer; the read itself asks for 8 in all four cases, so 7 is short
        // and 9 is long.
        size_t answered;
        std::function<void(CommitDatabasing&, uint8_t*)> read;
        std::string error;
    };
    // Row id 12 and the blob id exist nowhere: the peer sends its packet whatever the call names,
    // and they matter just for the expected text. The two operations report the mismatch under
    // different domains and codes.
    const std::vector<Mismatch> cases = {
        {"blobRead, one byte short", 7, [](CommitDatabasing& d, uint8_t* b) { d.blobRead(12, b, 8); },
         "Error Oktra.CommitDatabaseRemoteRPCSideClient/SQLiteErrors/40/Blob size mismatch for rowId 12 required 8, "
         "got 7 [Oktra::CommitDatabaseRemoteRPCSideClient::blobRead]."},
        {"blobRead, one byte long", 9, [](CommitDatabasing& d, uint8_t* b) { d.blobRead(12, b, 8); },
         "Error Oktra.CommitDatabaseRemoteRPCSideClient/SQLiteErrors/40/Blob size mismatch for rowId 12 required 8, "
         "got 9 [Oktra::CommitDatabaseRemoteRPCSideClient::blobRead]."},
        {"readBlob, one byte short", 7, [&](CommitDatabasing& d, uint8_t* b) { d.readBlob(id, b, 8, 2); },
         "Error Oktra.CommitDatabaseRemoteRPCSideClient/SQLiteBlobErrors/10/Blob size mismatch for " +
             id.representation() + " required 8, got 7 [Oktra::CommitDatabaseRemoteRPCSideClient::readBlob]."},
        {"readBlob, one byte long", 9, [&](CommitDatabasing& d, uint8_t* b) { d.readBlob(id, b, 8, 2); },
         "Error Oktra.CommitDatabaseRemoteRPCSideClient/SQLiteBlobErrors/10/Blob size mismatch for " +
             id.representation() + " required 8, got 9 [Oktra::CommitDatabaseRemoteRPCSideClient::readBlob]."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        // A fresh peer with a single answer for each case, so no case depends on how the one
        // before left its connection.
        Scripted peer({RPCPacketReturnBlob::make(Blob(each.answered, 0x11))});
        // Twice the size requested, so that a ninth byte copied by mistake lands inside the array,
        // where the check below sees it. The fill 0xab differs from the 0x11 of the answer, which
        // makes any copied byte visible.
        uint8_t buffer[16];
        std::memset(buffer, 0xab, sizeof buffer);
        EXPECT_EQ(outcome([&] { each.read(*peer.remote, buffer); }), each.error);
        for (const uint8_t byte : buffer) ASSERT_EQ(byte, 0xab);
    }
}

TEST(CommitDatabaseRemote, AbsentRecordsAndWrongAnswersReachTheCallerAsTheyAre) {
    // The packets are handed out in the order of the calls below, whatever those ask. The fourth
    // call is blobIds, so it receives the ReturnBool; moving a call means moving its packet.
    Scripted peer({RPCPacketReturnBlobInfo::make(nullptr), RPCPacketReturnOptionalBlob::make(std::nullopt),
                   RPCPacketReturnCommitHeader::make(nullptr), RPCPacketReturnBool::make(true),
                   RPCPacketReturnSetOfBlobId::make({})});
    const BlobId id = CommitTest::blobIdOf(bytesOf(1, 1));
    EXPECT_EQ(peer.remote->blobInfo(id), nullptr);
    EXPECT_EQ(peer.remote->blob(id), std::nullopt);
    EXPECT_EQ(peer.remote->commitHeader(CommitTest::named("x")), nullptr);
    EXPECT_EQ(outcome([&] { return peer.remote->blobIds(); }),
              "Error Oktra.RPCSideClientCall/RPCErrors/10/Expected return packet ReturnSetOfBlobId, got packet "
              "ReturnBool.");
    // The exchange was whole: the link goes on.
    EXPECT_EQ(peer.remote->blobIds(), BlobIdSet());
    // received() closes the remote and joins the peer before giving the names, so it has to come
    // last. CallBlobIds appears twice because the test called it twice: the wrong answer caused no
    // silent retry.
    EXPECT_EQ(peer.received(),
              (std::vector<std::string>{"CallBlobInfo", "CallBlob", "CallCommitHeader", "CallBlobIds", "CallBlobIds"}));
}

// A server of an earlier build refuses the generation's call as a packet it does not know: the
// driver answers none, then and later without asking again, so that the graph walks without a
// floor; any other refusal still reaches the caller.
TEST(CommitDatabaseRemote, AServerThatKnowsNoGenerationsIsAnsweredNone) {
    const CommitId id = CommitTest::named("x");
    // Two answers for three calls. If the second commitGeneration went over the link, it would use
    // up the set meant for commitIds, and the list of received calls would have three names.
    Scripted older(
        {RPCPacketThrowError::make(RPCErrors::makeUnknownPacketError("Oktra.OlderServer", "serve", UUId::create())),
         RPCPacketReturnSetOfCommitId::make({})});
    EXPECT_EQ(older.remote->commitGeneration(id), std::nullopt);
    EXPECT_EQ(older.remote->commitGeneration(id), std::nullopt);
    EXPECT_EQ(older.remote->commitIds(), CommitIdSet());
    EXPECT_EQ(older.received(), (std::vector<std::string>{"CallCommitGeneration", "CallCommitIds"}));

    Scripted failing({RPCPacketThrowError::make(Error("Oktra.Elsewhere", "SomeErrors", 1, "raised elsewhere")),
                      RPCPacketReturnOptionalInt64::make(7)});
    EXPECT_EQ(outcome([&] { return failing.remote->commitGeneration(id); }),
              "Error Oktra.Elsewhere/SomeErrors/1/raised elsewhere");
    // The refusal above is not remembered: the second call reaches the peer again and gets its 7.
    EXPECT_EQ(failing.remote->commitGeneration(id), 7);
}

// The peer has one answer for two calls, so it takes the second and closes without replying. The
// test follows the driver from open, through the call that meets the loss, to closed.
TEST(CommitDatabaseRemote, APeerThatLeavesInTheMiddleOfACallClosesTheConnection) {
    Scripted peer({RPCPacketReturnSetOfCommitId::make({})});
    EXPECT_EQ(peer.remote->commitIds(), CommitIdSet());
    // A server that drops the link is not noticed before a call meets it.
    EXPECT_FALSE(peer.remote->isClosed());
    // The call that meets the loss reports an RPC error. The same call repeated below reports a
    // database error, because by then the driver knows it is closed.
    EXPECT_EQ(outcome([&] { return peer.remote->commitIds(); }),
              "Error Oktra.CommitDatabaseRemoteRPCSideClient/RPCErrors/2/The connection to the server is closed.");
    EXPECT_TRUE(peer.remote->isClosed());
    EXPECT_EQ(outcome([&] { return peer.remote->commitIds(); }),
              "Error Oktra.CommitDatabaseRemoteRPCSideClient/CommitDatabasingErrors/0/The connection to the server "
              "is closed.");
    // Three calls were made but two arrived: the last was refused on the client's side without
    // being sent.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"CallCommitIds", "CallCommitIds"}));
}

TEST(CommitDatabaseRemote, TheLinkMeasurementsMoveTheirBytes) {
    const auto journal = std::make_shared<SyncTestSupport::Journal>();
    Served link(std::make_shared<SyncTestSupport::Forwarding>(CommitDatabaseSQLite::createInMemory(), journal, "s"));
    EXPECT_GT(link.remote->ping(), 0.0);
    // An upload of nothing answers exactly 0.
    EXPECT_EQ(link.remote->uploadSpeed(0), 0.0);
    EXPECT_GT(link.remote->uploadSpeed(1), 0.0);
    EXPECT_GT(link.remote->downloadSpeed(1), 0.0);
    // More than a message holds is refused before a byte is made.
    EXPECT_EQ(outcome([&] { return link.remote->uploadSpeed(uint64_t(1) << 62); }),
              "Error Oktra.CommitDatabaseRemoteRPCSideClient/RPCMessageErrors/0/message size 18446744073709551615 "
              "is greater than 2147483647 [Oktra::CommitDatabaseRemoteRPCSideClient::uploadSpeed].");
    EXPECT_EQ(outcome([&] { return link.remote->downloadSpeed(3000); }),
              "Error Oktra.CommitDatabaseRemoteRPCSideClient/RPCMessageErrors/0/message size 3000000000 is greater "
              "than 2147483647 [Oktra::CommitDatabaseRemoteRPCSideClient::downloadSpeed].");
    // Both refusals happen before anything is sent, so the connection is still usable.
    EXPECT_FALSE(link.remote->isClosed());
    // Waits for the serving thread, which is the one that would write to the journal.
    link.end();
    EXPECT_EQ(journal->calls, std::vector<std::string>()) << "a measurement touched the database";
}

// The facade over a served database, by TCP and by a local socket; the server sets TCP_NODELAY on
// what it accepts over TCP.
TEST(CommitDatabaseRemote, TheFacadesFactoriesConnectOverBothFamilies) {
    OktraTest::TempDir folder("oktra-remote");
    const auto path = folder / "commits";
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "tcp" : "local");
        const auto served = CommitDatabaseSQLite::createInMemory();
        const Contents made = fill(*served);
        // Port "0" lets the system pick a free port, so parallel runs do not collide. The socket
        // listens before the thread starts, so the client can connect even if the thread has not
        // yet reached its accept.
        const auto listening = tcp ? Socket::createPassiveInet("127.0.0.1", "0") : Socket::createPassiveLocal(path);
        listening->listen(1);
        // -1 means not read. The local socket has no such option and leaves it so, which the last
        // check of the loop expects.
        int noDelay = -1;
        // The facade reads the codec and the definitions as it opens: the server must be serving.
        std::thread thread([&] {
            const auto accepted = listening->acceptNonBlock(10);
            // Without a client the thread just ends.
            if (!accepted) return;
            const auto side = CommitDatabaseRemoteRPCSideServer::make(accepted, served, nullptr);
            socklen_t length = sizeof noDelay;
            // Read after the side server is made and before serve(), which keeps the thread busy
            // until the client leaves.
            if (tcp) ::getsockopt(accepted->handle(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &length);
            side->serve(nullptr);
        });
        // The address ends in a colon and the port the system chose, so what follows the last
        // colon is the port to connect to. The local case connects by path and does not use the
        // name.
        const std::string name = listening->localName();
        const auto database = tcp ? CommitDatabase::connect("127.0.0.1", name.substr(name.rfind(':') + 1))
                                  : CommitDatabase::connectLocal(path);
        EXPECT_EQ(database->commitIds(), served->commitIds());
        EXPECT_EQ(database->commitHeader(made.merge)->label(), "merge");
        // Closing ends the serve loop; without it the join below would wait for a server still
        // expecting calls. The join also makes `noDelay`, written by the thread, ready to read.
        database->close();
        thread.join();
        EXPECT_EQ(noDelay, tcp ? 1 : -1);
    }
}

TEST(CommitDatabaseRemote, TheFacadesFactoriesFailAsTheSocketDoes) {
    OktraTest::TempDir folder("oktra-remote");
    // The folder exists but nothing was created under this name, so connect fails with ENOENT
    // rather than with a refused connection.
    const Error refused = raised([&] { CommitDatabase::connectLocal(folder / "nobody"); });
    // The system's part of the message is looked up at run time, so the expected text follows the
    // platform's own wording.
    EXPECT_EQ(show(refused), "Error Oktra.Socket/GeneralErrors/1/the function connect failed with error " +
                                 systemErrorMessage(ENOENT) + " [Socket(" + (folder / "nobody").string() + ")].");
}

}  // namespace
