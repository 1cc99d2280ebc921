// Fuzz target: the side server of a commit database, serving one call a client sent. The input is
// a message body, decoded with the "RemoteCommitDatabasing" protocol as the server's connection
// decodes what arrives; a packet that decodes is served by `_call` against an in-memory commit
// database, and the answer is encoded as the connection would send it. Decoding may refuse the
// bytes with an Oktra::Error; serving never throws (a failing operation is a ThrowError answer),
// and nothing may crash, hang, or allocate beyond the budget: the sizes and offsets a client
// names are checked before anything is made from them.
//
// The database is made once per process: blobs of the bytes "oktra", none and 0..255 four times
// (layout uchar-1), and commits first, b and c on first, m merging c into b (make_commit_rpc_seeds.py
// names them as they are made here). Each input runs inside a transaction that is rolled back,
// so every input meets the same store; its pages are capped, so a zero blob or a stream of any
// announced size ends in an Error instead of filling the memory.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Commit.h"
#include "Oktra_CommitDatabaseRemoteRPCSideServer.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_Error.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCPacket.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RPCSocketing.h"
#include "Oktra_SQLite.h"
#include "Oktra_StreamBinaryCodec.h"

namespace {

using namespace Oktra;

// _call never touches its connection's transport.
class NoLink final : public RPCSocketing {
public:
    uint64_t send(const uint8_t*, uint64_t size) override { return size; }
    uint64_t recv(uint8_t*, uint64_t) override { return 0; }
    bool isClosed() const override { return false; }
    void close() override {}
    std::string label() const override { return "fuzz"; }
};

CommitId store(CommitDatabasing& database, const CommitId& parent, double timestamp, const std::string& label,
               CommitType type, const CommitId& target) {
    const auto code = static_cast<int32_t>(type);
    const CommitId id =
        CommitId::fromData(encodeCommit(parent, timestamp, label, code, target, Blob(), StreamBinaryCodec::instance()));
    database.createCommitData(CommitData::make(CommitHeader::make(id, parent, timestamp, label, code, target), Blob()));
    return id;
}

CommitDatabasing& database() {
    static const std::shared_ptr<CommitDatabasing> made = [] {
        auto database = CommitDatabaseSQLite::createInMemory();
        // 1024 pages of the in-memory file: a few MiB, whatever a call announces.
        static_cast<CommitDatabaseSQLite&>(*database).sqlite()->setPragma("max_page_count", "1024");
        const BlobLayout layout(BlobLayout::UChar, 1);
        Blob counting;
        for (int round = 0; round < 4; ++round)
            for (int byte = 0; byte < 256; ++byte) counting.push_back(static_cast<uint8_t>(byte));
        for (const Blob& bytes : {Blob{'o', 'k', 't', 'r', 'a'}, Blob(), counting})
            database->createBlob(BlobId(layout, bytes), layout, bytes);
        const CommitId first = store(*database, CommitId(), 1.0, "first", CommitType::Mutations, CommitId());
        const CommitId b = store(*database, first, 2.0, "b", CommitType::Mutations, CommitId());
        const CommitId c = store(*database, first, 3.0, "c", CommitType::Mutations, CommitId());
        store(*database, b, 4.0, "m", CommitType::Merge, c);
        return database;
    }();
    return *made;
}

const RPCProtocol& protocol() {
    static const auto made = makeRemoteCommitDatabasingProtocol();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::shared_ptr<RPCPacket> call;
    try {
        call = decodeRPCMessage(protocol(), "Oktra.Fuzz", Blob(bytes, bytes + size));
    } catch (const Error&) {
        return 0;  // the expected way to refuse bad bytes
    }
    CommitDatabasing& served = database();
    served.beginTransaction(0);
    const auto server = CommitDatabaseRemoteRPCSideServer::make(
        std::make_shared<NoLink>(), std::shared_ptr<CommitDatabasing>(&served, [](auto*) {}), nullptr);
    const auto answer = server->_call(call);
    (void)encodeRPCMessage(*answer);
    if (served.inTransaction()) served.rollback();
    return 0;
}
