#include "Oktra_CommitDatabaseRemoteRPCSideServer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStream.h"
#include "Oktra_Cancelation.h"
#include "Oktra_CommitDatabaseServer.h"
#include "Oktra_CommitDatabasingCalls.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_Logging.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCErrors.h"
#include "Oktra_RPCFrameBudget.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RPCSideServerCall.h"
#include "Oktra_RPCSocketing.h"
#include "Oktra_SQLiteTableBlob.h"
#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::CommitDatabaseRemoteRPCSideServer;
}
const std::string callLocation = "Oktra::CommitDatabaseRemoteRPCSideServer::_call";

// What an answer adds to the bytes it carries.
uint64_t answerOverhead(const RPCPacket& emptyAnswer) {
    return encodeRPCMessage(emptyAnswer).size();
}

// An answer that carries `size` bytes must fit in one message: checked before the bytes exist.
void checkAnswerFits(uint64_t overhead, uint64_t size) {
    checkMessageSize(component(), callLocation, size > rpcMessageSizeLimit ? size : size + overhead);
}

// One read transaction unless the client holds one: two reads see the same store.
class ReadTransaction {
public:
    explicit ReadTransaction(CommitDatabasing& database) : database_(database), own_(!database.inTransaction()) {
        if (own_) database_.beginTransaction(static_cast<int32_t>(TransactionMode::Deferred));
    }
    ~ReadTransaction() {
        if (!own_) return;
        try {
            database_.rollback();
        } catch (...) {
            // Nothing was written; the failure that brought us here is the one to report.
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    CommitDatabasing& database_;
    const bool own_;
};

}  // namespace

class CommitDatabaseRemoteRPCSideServer::AnswerRoom {
public:
    explicit AnswerRoom(std::shared_ptr<RPCFrameBudget> budget) : budget_(std::move(budget)) {}
    ~AnswerRoom() { giveBack(); }
    AnswerRoom(const AnswerRoom&) = delete;
    AnswerRoom& operator=(const AnswerRoom&) = delete;

    // Waits for room for `bytes` more of the answer under way, when they are counted; a budget
    // closed meanwhile (the server ending) fails the call as a closed connection does.
    void take(uint64_t bytes) {
        if (!budget_ || !budget_->counts(bytes)) return;
        // An answer larger than the whole budget waits until it has all of it, then goes alone.
        const uint64_t wanted = std::min(bytes, budget_->capacity());
        if (!budget_->acquire(wanted)) throw RPCErrors::makeConnectionClosedError(component());
        held_ += wanted;
    }
    // Once an answer of `bytes` is encoded: one that took no room before it was made (nothing
    // told its size) takes twice them, the answer and its encoding.
    void cover(uint64_t bytes) {
        if (held_ == 0) take(2 * bytes);
    }
    void giveBack() {
        if (held_ == 0) return;
        budget_->release(held_);
        held_ = 0;
    }

private:
    const std::shared_ptr<RPCFrameBudget> budget_;
    uint64_t held_ = 0;
};

namespace {

// The room a blob read from the file takes: its pages, read through the connection's map of the
// file, are resident beside the copy.
constexpr uint64_t readRoom(uint64_t size) {
    return 2 * size;
}

}  // namespace

// An answer whose last field, a blob of `size` bytes read from `blobId` at `offset`, goes out in
// pieces of CommitDatabaseServer::answerPieceBytes, read as the client takes them: the answer
// made holds an empty blob, `piece` the first piece, read with it.
struct CommitDatabaseRemoteRPCSideServer::PiecedAnswer {
    BlobId blobId;
    uint64_t offset = 0;
    uint64_t size = 0;
    Blob piece;
};

namespace {

// Only answers served from the loop go in pieces; `_call` answers whole ones.
using PiecedAnswer = CommitDatabaseRemoteRPCSideServer::PiecedAnswer;

// The `size` bytes of a blob an answer carries, made only once `stored` finds that the store
// holds that many where they are read, and that an answer can carry them. Otherwise the driver
// refuses the read as it refuses a local caller's, before it writes a byte: asked inside one
// read transaction where `stored` is asked again, so that no other connection stores the bytes
// between the check and the refusal. With `pieced`, an answer of more than one piece reads its
// first piece only, leaves the rest to the loop and carries no byte itself.
template <class Stored, class Read>
Blob readChecked(CommitDatabasing& database, CommitDatabaseRemoteRPCSideServer::AnswerRoom& room,
                 std::optional<PiecedAnswer>* pieced, const BlobId& blobId, uint64_t offset, uint64_t size,
                 Stored stored, Read read) {
    if (!stored()) {
        ReadTransaction transaction(database);
        if (!stored()) {
            read(nullptr);
            throw GeneralErrors::assertionFailed(component(), "the driver read bytes it does not hold", __FILE__,
                                                 __LINE__);
        }
    }
    static const uint64_t overhead = answerOverhead(*RPCPacketReturnBlob::make(Blob()));
    checkAnswerFits(overhead, size);
    constexpr uint64_t pieceBytes = CommitDatabaseServer::answerPieceBytes;
    if (pieced != nullptr && size > pieceBytes) {
        room.take(readRoom(pieceBytes));
        Blob piece = reserveRPCBuffer(pieceBytes);
        piece.resize(pieceBytes);
        database.readBlob(blobId, piece.data(), pieceBytes, offset);
        pieced->emplace(PiecedAnswer{blobId, offset, size, std::move(piece)});
        return Blob();
    }
    room.take(readRoom(size));
    Blob bytes = reserveRPCBuffer(size);
    bytes.resize(size);
    read(bytes.data());
    return bytes;
}

}  // namespace

struct CommitDatabaseRemoteRPCSideServer::Ledger {
    // The streams created through this connection, each with the digest of the bytes written to
    // it in order so far; null once a write came out of order. A stream is this connection's
    // alone: another connection can neither write, close nor delete it, and it goes with the
    // connection. One entry per stream row on disk, so the disk check of a reservation bounds it.
    std::unordered_map<UUId, std::shared_ptr<BlobStream>, UUIdHash> streams;
    // The reservations this connection made and has not frozen: they go with the connection.
    // Bounded as the streams are.
    BlobIdSet reservations;
    // The blob of each whole-blob row that a blob info answered on this connection named.
    std::unordered_map<int64_t, BlobId> rows;

    void announce(const std::shared_ptr<const BlobInfo>& info) {
        // A long-lived client cannot grow the table without end: past its bound it starts over
        // with the infos that follow.
        constexpr size_t rowsKept = size_t(1) << 16;
        if (!info || info->chunked()) return;
        if (rows.size() >= rowsKept) rows.clear();
        rows[info->rowId()] = info->blobId();
    }

    void wrote(const UUId& streamId, const Blob& bytes, uint64_t offset) {
        const auto found = streams.find(streamId);
        if (found == streams.end() || !found->second || bytes.empty()) return;
        BlobStream& stream = *found->second;
        if (stream.isClosed() || offset != stream.offset())
            found->second = nullptr;
        else
            stream.append(bytes.data(), bytes.size());
    }
};

namespace {

// The answer of each call packet. The operations whose fields are their arguments share one
// template; the overloads below serve the rows whose fields differ, and the checks.
class Dispatch {
public:
    using Answer = std::shared_ptr<RPCPacket>;

    Dispatch(std::shared_ptr<CommitDatabasing>& database, const CommitDatabaseRemoteRPCSideServer::Opening& open,
             CommitDatabaseRemoteRPCSideServer::Ledger& ledger, CommitDatabaseRemoteRPCSideServer::AnswerRoom& room,
             std::optional<PiecedAnswer>* pieced)
        : database_(database), open_(open), ledger_(ledger), room_(room), pieced_(pieced) {}

    // True once the call needed the database.
    bool touched() const { return touched_; }

    template <class Packet>
    Answer serve(const Packet& packet) {
        using Operation = CommitDatabasingCalls::Operation<Packet>;
        return RPCSideServerCall::answer<typename Packet::Answer>([&] {
            takeBound(packet);
            return std::apply([&](const auto&... fields) { return (database().*Operation::member)(fields...); },
                              Operation::arguments(packet));
        });
    }

    // Room for what an answer will hold, taken before it is made where the store tells a bound:
    // a row read counts twice (see readRoom). The others are charged once made (AnswerRoom::cover).
    template <class Packet>
    void takeBound(const Packet&) {}
    void takeBound(const RPCPacketCallBlobDatas& packet) {
        uint64_t stored = 0;
        for (const auto& info : database().blobInfos(packet.blobIds())) stored += info->size();
        room_.take(readRoom(stored));
    }
    void takeBound(const RPCPacketCallCommitData& packet) {
        const CommitIdSet commitIds{packet.commitId()};
        room_.take(readRoom(database().storedCommitBytes(&commitIds)));
    }
    void takeBound(const RPCPacketCallCommitDatas& packet) {
        room_.take(readRoom(database().storedCommitBytes(&packet.commitIds())));
    }
    void takeBound(const RPCPacketCallCommitSyncData& packet) {
        room_.take(readRoom(database().storedCommitBytes(&packet.commitIds())));
    }
    void takeBound(const RPCPacketCallCommitDataAll&) { room_.take(readRoom(database().storedCommitBytes(nullptr))); }

    Answer serve(const RPCPacketCallPing&) { return RPCPacketReturnPong::make(); }
    Answer serve(const RPCPacketCallUploadData&) { return RPCPacketReturnVoid::make(); }

    Answer serve(const RPCPacketCallDownloadData& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnOptionalBlob>([&] {
            static const uint64_t overhead = answerOverhead(*RPCPacketReturnOptionalBlob::make(Blob()));
            checkAnswerFits(overhead, packet.size());
            room_.take(packet.size());
            return std::optional<Blob>(Blob(packet.size()));
        });
    }

    // These two ask the connection, never the file: they neither begin nor end a transaction,
    // nor keep one alive.
    Answer serve(const RPCPacketCallPath&) {
        return RPCSideServerCall::answer<RPCPacketReturnString>([&] { return opened().path().string(); });
    }
    Answer serve(const RPCPacketCallInTransaction&) {
        return RPCSideServerCall::answer<RPCPacketReturnBool>([&] { return opened().inTransaction(); });
    }

    Answer serve(const RPCPacketCallBlobInfo& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBlobInfo>([&] {
            auto info = database().blobInfo(packet.blobId());
            ledger_.announce(info);
            return info;
        });
    }

    Answer serve(const RPCPacketCallBlobInfos& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVectorOfBlobInfo>([&] {
            auto infos = database().blobInfos(packet.blobIds());
            for (const auto& info : infos) ledger_.announce(info);
            return infos;
        });
    }

    // A blob of more than one piece is read as read_blob reads it; a chunked or absent one, or a
    // reservation, is answered as the driver answers it.
    Answer serve(const RPCPacketCallBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnOptionalBlob>([&]() -> std::optional<Blob> {
            const BlobId& blobId = packet.blobId();
            const auto info = database().blobInfo(blobId);
            if (!info || info->chunked() || info->size() == 0) return database().blob(blobId);
            const uint64_t size = info->size();
            // The info just found the bytes; a blob gone since fails the read itself.
            return readChecked(
                database(), room_, pieced_, blobId, 0, size, [] { return true; },
                [&](void* bytes) { database().readBlob(blobId, bytes, size, 0); });
        });
    }

    // A row is read whole, so the requested size must be the row's: only a row that a blob info
    // named is read, while it still holds that blob.
    Answer serve(const RPCPacketCallBlobRead& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBlob>([&] {
            const int64_t rowId = packet.rowId();
            const uint64_t size = packet.size();
            const auto row = ledger_.rows.find(rowId);
            if (row == ledger_.rows.end())
                throw CommitDatabasingErrors::unannouncedRow(component(), callLocation, rowId);
            const BlobId blobId = row->second;
            const auto stored = [&] {
                const auto info = database().blobInfo(blobId);
                if (!info || info->rowId() != rowId || info->chunked())
                    throw CommitDatabasingErrors::unannouncedRow(component(), callLocation, rowId);
                return info->size() == size;
            };
            // The row holds the whole blob: its pieces are the blob's.
            return readChecked(database(), room_, pieced_, blobId, 0, size, stored,
                               [&](void* bytes) { database().blobRead(rowId, bytes, size); });
        });
    }

    Answer serve(const RPCPacketCallReadBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBlob>([&] {
            const BlobId& blobId = packet.blobId();
            const uint64_t size = packet.size();
            const uint64_t offset = packet.offset();
            const auto stored = [&] {
                const auto info = database().blobInfo(blobId);
                return info && offset <= info->size() && size <= info->size() - offset;
            };
            return readChecked(database(), room_, pieced_, blobId, offset, size, stored,
                               [&](void* bytes) { database().readBlob(blobId, bytes, size, offset); });
        });
    }

    Answer serve(const RPCPacketCallCreateBlobWithId& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBool>([&] {
            checkBlobId(packet.blobId(), BlobId(packet.blobLayout(), packet.blob()));
            return database().createBlob(packet.blobId(), packet.blobLayout(), packet.blob());
        });
    }

    Answer serve(const RPCPacketCallCreateBlobs& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnSetOfBlobId>([&] {
            for (const auto& data : packet.blobDatas())
                checkBlobId(data->blobId(), BlobId(data->blobLayout(), data->blob()));
            return database().createBlobs(packet.blobDatas());
        });
    }

    Answer serve(const RPCPacketCallBlobStreamCreate& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnUUId>([&] {
            const UUId streamId = database().blobStreamCreate(packet.blobLayout(), packet.size());
            ledger_.streams[streamId] = BlobStream::make(streamId, packet.blobLayout(), packet.size());
            return streamId;
        });
    }

    // Another connection's stream is no stream here: written as an absent one is, deleted as an
    // absent one is (nothing happens).
    Answer serve(const RPCPacketCallBlobStreamWrite& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
            const Blob& bytes = packet.blob();
            if (ledger_.streams.count(packet.streamId()) == 0)
                return SQLiteTableBlob::absentStreamWrite(packet.streamId(), bytes.size(), packet.offset());
            database().blobStreamWrite(packet.streamId(), bytes.data(), bytes.size(), packet.offset());
            ledger_.wrote(packet.streamId(), bytes, packet.offset());
        });
    }

    Answer serve(const RPCPacketCallBlobStreamClose& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
            const auto found = ledger_.streams.find(packet.streamId());
            if (found == ledger_.streams.end() || !found->second)
                throw CommitDatabasingErrors::unverifiableStream(component(), callLocation, packet.streamId(),
                                                                 packet.blobId());
            found->second->close();  // BlobStreamErrors 2 while bytes are missing
            checkBlobId(packet.blobId(), found->second->blobId());
            database().blobStreamClose(packet.streamId(), packet.blobId());
            ledger_.streams.erase(found);
        });
    }

    Answer serve(const RPCPacketCallBlobStreamDelete& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
            if (ledger_.streams.count(packet.streamId()) == 0) return;
            database().blobStreamDelete(packet.streamId());
            ledger_.streams.erase(packet.streamId());
        });
    }

    Answer serve(const RPCPacketCallCreateZeroBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBool>([&] {
            const bool reserved = database().createZeroBlob(packet.blobId(), packet.blobLayout(), packet.size());
            if (reserved) ledger_.reservations.insert(packet.blobId());
            return reserved;
        });
    }

    Answer serve(const RPCPacketCallFreezeBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBool>([&] {
            const bool frozen = database().freezeBlob(packet.blobId());
            ledger_.reservations.erase(packet.blobId());
            return frozen;
        });
    }

    Answer serve(const RPCPacketCallWriteBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
            const Blob& bytes = packet.blob();
            database().writeBlob(packet.blobId(), bytes.data(), bytes.size(), packet.offset());
        });
    }

private:
    // Opened first when it is not: the failure is the answer of the call that needed it.
    CommitDatabasing& database() {
        touched_ = true;
        return opened();
    }
    CommitDatabasing& opened() {
        if (!database_) database_ = open_();
        return *database_;
    }

    static void checkBlobId(const BlobId& claimed, const BlobId& computed) {
        if (claimed != computed)
            throw CommitDatabasingErrors::blobIdMismatch(component(), callLocation, claimed, computed);
    }

    std::shared_ptr<CommitDatabasing>& database_;
    const CommitDatabaseRemoteRPCSideServer::Opening& open_;
    CommitDatabaseRemoteRPCSideServer::Ledger& ledger_;
    CommitDatabaseRemoteRPCSideServer::AnswerRoom& room_;
    std::optional<PiecedAnswer>* const pieced_;
    bool touched_ = false;
};

}  // namespace

std::shared_ptr<CommitDatabaseRemoteRPCSideServer> CommitDatabaseRemoteRPCSideServer::make(
    const std::shared_ptr<Socket>& socket, std::shared_ptr<CommitDatabasing> commitDatabasing,
    std::shared_ptr<Cancelation> cancelation) {
    socket->setTcpNoDelay(true);
    return make(SocketLink::make(socket), std::move(commitDatabasing), std::move(cancelation));
}

std::shared_ptr<CommitDatabaseRemoteRPCSideServer> CommitDatabaseRemoteRPCSideServer::make(
    std::shared_ptr<RPCSocketing> link, std::shared_ptr<CommitDatabasing> commitDatabasing,
    std::shared_ptr<Cancelation> cancelation) {
    return std::make_shared<CommitDatabaseRemoteRPCSideServer>(Private{}, std::move(link), std::move(commitDatabasing),
                                                               Opening(), std::move(cancelation));
}

std::shared_ptr<CommitDatabaseRemoteRPCSideServer> CommitDatabaseRemoteRPCSideServer::make(
    std::shared_ptr<RPCSocketing> link, std::shared_ptr<CommitDatabasing> opened, Opening open,
    std::shared_ptr<Cancelation> cancelation) {
    return std::make_shared<CommitDatabaseRemoteRPCSideServer>(Private{}, std::move(link), std::move(opened),
                                                               std::move(open), std::move(cancelation));
}

CommitDatabaseRemoteRPCSideServer::CommitDatabaseRemoteRPCSideServer(Private, std::shared_ptr<RPCSocketing> link,
                                                                     std::shared_ptr<CommitDatabasing> commitDatabasing,
                                                                     Opening open,
                                                                     std::shared_ptr<Cancelation> cancelation)
    : link_(std::move(link)),
      connection_(RPCConnection::make(link_, makeRemoteCommitDatabasingProtocol())),
      commitDatabasing_(std::move(commitDatabasing)),
      open_(std::move(open)),
      cancelation_(std::move(cancelation)),
      ledger_(std::make_unique<Ledger>()),
      answerRoom_(std::make_unique<AnswerRoom>(link_->answerBudget())) {}

CommitDatabaseRemoteRPCSideServer::~CommitDatabaseRemoteRPCSideServer() = default;

void CommitDatabaseRemoteRPCSideServer::serve(const std::shared_ptr<Logging>& logging) {
    // However the loop ends, the client can no longer finish what it left open.
    try {
        for (;;) {
            if (cancelation_ && cancelation_->requested()) break;
            // The client's transaction locks the file for everyone else: silence beyond the
            // bound ends the client, and the transaction is rolled back below.
            if (holdsTransaction_ && !link_->awaitFrame()) break;
            if (!connection_->wait()) break;
            uint64_t callBytes = 0;
            auto call = connection_->receive(component(), callBytes);
            std::optional<PiecedAnswer> pieced;
            auto answer = answerOf(*call, &pieced);
            // A holder's answer to a call that used the file is sent within the holder's time,
            // counted from the call: taking it slowly gives the holder no more. A call that ended
            // the transaction is answered as any other.
            if (usedDatabase_)
                link_->holdingSince(holdsTransaction_ ? std::optional(std::chrono::steady_clock::now()) : std::nullopt);
            // The call's bytes go before the answer, which may wait long for a slow reader.
            const std::string described = logging ? call->description() : std::string();
            call.reset();
            const uint64_t answerBytes =
                pieced ? sendPieced(*answer, *pieced)
                       : connection_->sendReturn(*answer, [this](uint64_t bytes) { answerRoom_->cover(bytes); });
            if (logging) {
                // A pieced answer is described as the whole one it sent.
                const std::string answered =
                    pieced ? answer->name() + "(size=" + std::to_string(pieced->size) + ")" : answer->description();
                logging->debug(connection_->trafficLine(described, callBytes, answered, answerBytes));
            }
            answer.reset();
            pieced.reset();
            answerRoom_->giveBack();
            // A holder's time runs from the end of its last call that used the file: pings, calls
            // that ask the connection only and the parts of a frame never give it more.
            if (usedDatabase_)
                link_->holdingSince(holdsTransaction_ ? std::optional(std::chrono::steady_clock::now()) : std::nullopt);
        }
    } catch (...) {
        answerRoom_->giveBack();
        discardUnfinished(logging);
        throw;
    }
    discardUnfinished(logging);
}

void CommitDatabaseRemoteRPCSideServer::discardUnfinished(const std::shared_ptr<Logging>& logging) noexcept {
    Ledger& ledger = *ledger_;
    if (!touched_) return;  // no call used the database: nothing was left in it
    try {
        // A transaction the client left open would hold the file and the rows; it ends as closing
        // would end it, but said.
        if (commitDatabasing_->inTransaction()) {
            commitDatabasing_->rollback();
            if (logging) logging->info("[" + link_->label() + "]:Transaction Rolled Back");
        }
        if (!ledger.streams.empty() || !ledger.reservations.empty()) {
            std::vector<UUId> streamIds;
            streamIds.reserve(ledger.streams.size());
            for (const auto& entry : ledger.streams) streamIds.push_back(entry.first);
            commitDatabasing_->discardUnfinished(streamIds, ledger.reservations);
        }
    } catch (...) {
        // A file busy beyond its time-out, or closed: the rows stay, as after a kill of the server.
    }
    ledger.streams.clear();
    ledger.reservations.clear();
}

uint64_t CommitDatabaseRemoteRPCSideServer::sendPieced(const RPCPacket& emptyAnswer, PiecedAnswer& pieced) {
    // Each piece is read in a read of its own unless the client holds a transaction: between
    // pieces the file is not held for a client that reads slowly. A frozen blob never changes;
    // one deleted meanwhile fails the read, which ends the client.
    return connection_->sendReturnInPieces(emptyAnswer, pieced.size, pieced.piece.data(), pieced.piece.size(),
                                           [&](uint8_t* bytes, uint64_t offset, uint64_t size) {
                                               if (offset == 0) return;  // read with the answer
                                               commitDatabasing_->readBlob(pieced.blobId, bytes, size,
                                                                           pieced.offset + offset);
                                           });
}

std::shared_ptr<RPCPacket> CommitDatabaseRemoteRPCSideServer::_call(const std::shared_ptr<RPCPacket>& callPacket) {
    return answerOf(*callPacket, nullptr);
}

std::shared_ptr<RPCPacket> CommitDatabaseRemoteRPCSideServer::answerOf(const RPCPacket& callPacket,
                                                                       std::optional<PiecedAnswer>* pieced) {
    Dispatch dispatch(commitDatabasing_, open_, *ledger_, *answerRoom_, pieced);
    auto answer = CommitDatabasingCalls::serveCall(dispatch, callPacket);
    // Only a call that used the database can have begun or ended a transaction on it: the
    // others (the link measurements above all) leave it untouched.
    usedDatabase_ = dispatch.touched() && commitDatabasing_;
    if (usedDatabase_) {
        touched_ = true;
        try {
            holdsTransaction_ = commitDatabasing_->inTransaction();
        } catch (...) {
            holdsTransaction_ = false;  // a database that cannot say holds nothing it could release
        }
    }
    if (answer) return answer;
    return RPCPacketThrowError::make(
        RPCErrors::makeUnknownPacketError(component(), callLocation, callPacket.packetId()));
}

}  // namespace Oktra
