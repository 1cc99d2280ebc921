/*
 * Answers the calls of one remote database client at a time per thread: a loop receives a packet,
 * picks a handler by its kind and sends the answer back. The handlers belong to a session made for
 * each client, which keeps the selected database and its codec, so calls on a database fail until
 * one has been selected. Packets whose fields match a database method's parameters go through one
 * template; the rest have an overload that converts, checks or bends the answer. The configured
 * fault is read where an answer is built, and each call is noted before it is handled.
 */
#include "DatabasePeer.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_Codec.h"
#include "Oktra_DatabaseSQLite.h"
#include "Oktra_DatabasingCalls.h"
#include "Oktra_Error.h"
#include "Oktra_RPCConnection.h"
#include "Oktra_RPCErrors.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RPCSideServerCall.h"
#include "Oktra_RPCSocketing.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueWriter.h"

using namespace Oktra;

namespace DatabasePeer {

namespace {

const std::string component = "Oktra.DatabasePeer";

// Codes used here: 1 for an unknown database name, 2 when none is selected, 3 for bytes out of
// range, 4 for a call that is not served.
Error peerError(int64_t code, const std::string& message) {
    return Error(component, "DatabasePeerErrors", code, message);
}

// The names are pasted together from the Protocols and Role columns of a packet's row, and a row's
// code stays only if both choose KEEP. A row of CD and Call is kept; one of CD and Throw is
// dropped by its role. A new value in either column needs a define here, or the pasted name will
// not exist.
#define PEER_IN_C OKTRA_DC_DROP_
#define PEER_IN_CD OKTRA_DC_KEEP_
#define PEER_IN_CDS OKTRA_DC_KEEP_
#define PEER_IN_D OKTRA_DC_KEEP_
#define PEER_IN_S OKTRA_DC_DROP_
#define PEER_CALL_Call OKTRA_DC_KEEP_
#define PEER_CALL_Return OKTRA_DC_DROP_
#define PEER_CALL_ReturnNothing OKTRA_DC_DROP_
#define PEER_CALL_ReturnFields OKTRA_DC_DROP_
#define PEER_CALL_Throw OKTRA_DC_DROP_

// The fields of each call packet, in wire order: the arguments of its operation.
#define PEER_FIELD_(Form, field) packet.field()
// Gives each kept packet its own fieldsOf overload, found by the packet's type. Packets with a
// handwritten serve may never use theirs, hence maybe_unused.
#define PEER_FIELDS_(Class, Name, PacketId, Protocols, Role, Operation, Answer, Description, ...)         \
    PEER_IN_##Protocols(PEER_CALL_##Role([[maybe_unused]] auto fieldsOf(const RPCPacket##Class& packet) { \
        return std::forward_as_tuple(OKTRA_RPC_FIELD_LIST(PEER_FIELD_, __VA_ARGS__));                     \
    }))
OKTRA_RPC_PACKETS(PEER_FIELDS_)
#undef PEER_FIELDS_
#undef PEER_FIELD_

// A read of `size` bytes the database holds, refused before anything is allocated otherwise.
void checkHeld(const std::shared_ptr<const BlobInfo>& info, uint64_t size, uint64_t offset) {
    // The offset is compared first so that the unsigned subtraction cannot wrap. With 10 bytes
    // held and offset 8, a size of 2 passes and 3 is refused; offset 10 passes only with size 0.
    if (!info || offset > info->size() || size > info->size() - offset || size > rpcMessageSizeLimit)
        throw peerError(3, "no such bytes");
}

// State of one client. The database and its codec are set by the same call, and documents are
// encoded and decoded with that codec, so the two must change together.
class Session {
public:
    using Answer = std::shared_ptr<RPCPacket>;

    Session(const Peer& peer) : peer_(peer) {}

    // Overload resolution prefers an exact non-template serve, so this one takes just the packets
    // without their own. The packet type yields the operation's index at compile time, and the
    // fields are passed in wire order, which must therefore be the parameter order of the database
    // method.
    template <class Packet>
    Answer serve(const Packet& packet) {
        constexpr size_t operation = DatabasingCalls::operationIndex(DatabasingCalls::operationOf<Packet>);
        static_assert(operation < DatabasingCalls::operationCount, "a call of no operation needs its own serve");
        constexpr auto member = std::get<operation>(DatabasingCalls::members);
        return RPCSideServerCall::answer<typename Packet::Answer>([&] {
            return std::apply([&](const auto&... fields) { return (database().*member)(fields...); }, fieldsOf(packet));
        });
    }

    Answer serve(const RPCPacketCallDatabases&) {
        return RPCSideServerCall::answer<RPCPacketReturnVectorOfString>([&] {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(peer_.folder()))
                if (entry.path().extension() == ".db") names.push_back(entry.path().stem().string());
            // A directory is iterated in no specified order; sorting makes the answer repeatable.
            std::sort(names.begin(), names.end());
            return names;
        });
    }

    Answer serve(const RPCPacketCallSetDatabase& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
            const auto path = peer_.folder() / (packet.database() + ".db");
            // A slash would let the name point outside the folder's own entries. The file must
            // also exist already, so selecting a name never reaches open() for a missing one.
            if (packet.database().find('/') != std::string::npos || !std::filesystem::is_regular_file(path))
                throw peerError(1, "no database named " + packet.database() + ".");
            database_ = DatabaseSQLite::open(path, false);
            codec_ = Codec::check(database_->codecName());
        });
    }

    Answer serve(const RPCPacketCallGetDatabase& packet) { return refuse(packet); }
    Answer serve(const RPCPacketCallUnsetDatabase& packet) { return refuse(packet); }

    Answer serve(const RPCPacketCallPath&) {
        return RPCSideServerCall::answer<RPCPacketReturnString>([&] { return database().path().string(); });
    }

    Answer serve(const RPCPacketCallUUId&) {
        // This answer skips database(), so the fault shows even when no database is selected.
        if (peer_.fault() == Fault::WrongReturn) return RPCPacketReturnBool::make(true);
        return RPCSideServerCall::answer<RPCPacketReturnUUId>([&] { return database().uuid(); });
    }

    Answer serve(const RPCPacketCallCreateBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBlobId>([&] {
            // The blob is stored in both cases; the fault changes just the id that is returned.
            const BlobId stored = database().createBlob(packet.blobLayout(), packet.blob());
            if (peer_.fault() != Fault::OtherBlobId) return stored;
            return BlobId(packet.blobLayout(), Blob{0x6f});
        });
    }

    // The database method wants a pointer and a length where the packet holds one blob, so the
    // template cannot pass these fields on. The same goes for writeBlob.
    Answer serve(const RPCPacketCallBlobStreamWrite& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
            database().blobStreamWrite(packet.streamId(), packet.blob().data(), packet.blob().size(), packet.offset());
        });
    }

    Answer serve(const RPCPacketCallWriteBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVoid>([&] {
            database().writeBlob(packet.blobId(), packet.blob().data(), packet.blob().size(), packet.offset());
        });
    }

    Answer serve(const RPCPacketCallReadBlob& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBlob>([&] {
            // Must come before the buffer, whose size is the client's number.
            checkHeld(database().blobInfo(packet.blobId()), packet.size(), packet.offset());
            Blob bytes(packet.size());
            database().readBlob(packet.blobId(), bytes.data(), bytes.size(), packet.offset());
            return shortened(std::move(bytes));
        });
    }

    Answer serve(const RPCPacketCallBlobRead& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBlob>([&] {
            if (packet.size() > rpcMessageSizeLimit) throw peerError(3, "no such bytes");
            Blob bytes(packet.size());
            database().blobRead(packet.rowId(), bytes.data(), bytes.size());
            return shortened(std::move(bytes));
        });
    }

    Answer serve(const RPCPacketCallKeysInAttachment& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnVectorOfKey>([&] {
            const auto keys = database().keys(attachment(packet.attachmentRuntimeId()));
            std::vector<RPCKey> wire;
            for (uint64_t i = 0; i < keys->size(); ++i) {
                const auto& key = static_cast<const ValueKey&>(*keys->at(i));
                // A key without a concept travels with a default UUId in the concept's place.
                const RPCKey each{key.instanceId(), key.typeConcept() ? key.typeConcept()->runtimeId() : UUId()};
                wire.push_back(each);
                if (peer_.fault() == Fault::DuplicateKey) wire.push_back(each);
            }
            return wire;
        });
    }

    Answer serve(const RPCPacketCallHasInAttachment& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBool>([&] {
            const auto found = attachment(packet.attachmentRuntimeId());
            return database().has(found, key(found, packet.key()));
        });
    }

    Answer serve(const RPCPacketCallGetInAttachment& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnOptionalBlob>([&] {
            const auto found = attachment(packet.attachmentRuntimeId());
            const auto document = database().get(found, key(found, packet.key()));
            // A missing document is a normal answer, an empty optional, and not an error.
            if (document->isNil()) return std::optional<Blob>();
            return std::optional<Blob>(ValueWriter::encode(document->unwrap(), codec_));
        });
    }

    Answer serve(const RPCPacketCallSetInAttachment& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBool>([&] {
            const auto found = attachment(packet.attachmentRuntimeId());
            // The bytes are decoded as the attachment's document type, so a document that fails to
            // decode never reaches set().
            auto document =
                ValueReader::decode(packet.document(), codec_, found->documentType(), database().definitions(), false);
            return database().set(found, key(found, packet.key()), document);
        });
    }

    Answer serve(const RPCPacketCallDelInAttachment& packet) {
        return RPCSideServerCall::answer<RPCPacketReturnBool>([&] {
            const auto found = attachment(packet.attachmentRuntimeId());
            return database().del(found, key(found, packet.key()));
        });
    }

private:
    // Called inside the answer lambdas, so the missing selection is raised there like any other
    // failure of the call.
    Databasing& database() const {
        if (!database_) throw peerError(2, "no database selected.");
        return *database_;
    }

    std::shared_ptr<const Attachment> attachment(const UUId& runtimeId) const {
        return database().definitions()->checkAttachment(runtimeId);
    }

    // The wire key holds only an instance id and a concept id; the type of the key comes from the
    // attachment.
    std::shared_ptr<ValueKey> key(const std::shared_ptr<const Attachment>& attachment, const RPCKey& wire) const {
        return ValueKey::make(attachment->typeKey(), database().definitions()->checkConcept(wire.conceptRuntimeId),
                              wire.instanceId);
    }

    Blob shortened(Blob bytes) const {
        // pop_back() needs an element, so an empty blob stays empty even under the fault. A read
        // of 4 bytes is answered with 3.
        if (peer_.fault() == Fault::ShortBlob && !bytes.empty()) bytes.pop_back();
        return bytes;
    }

    static Answer refuse(const RPCPacket& packet) {
        return RPCPacketThrowError::make(peerError(4, "the call " + packet.name() + " is not served."));
    }

    // Held by reference: the peer must outlive the session.
    const Peer& peer_;
    std::shared_ptr<Databasing> database_;
    std::shared_ptr<StreamCodecInstancing> codec_;
};

}  // namespace

Fault faultNamed(const std::string& name) {
    if (name == "wrong-return") return Fault::WrongReturn;
    if (name == "short-blob") return Fault::ShortBlob;
    if (name == "other-blob-id") return Fault::OtherBlobId;
    if (name == "duplicate-key") return Fault::DuplicateKey;
    if (name == "close-mid-answer") return Fault::CloseMidAnswer;
    return Fault::None;
}

Peer::Peer(std::filesystem::path folder, Fault fault, std::filesystem::path callLog)
    : folder_(std::move(folder)), fault_(fault), callLog_(std::move(callLog)) {}

void Peer::note(const std::string& packetName) const {
    if (callLog_.empty()) return;
    // Clients on several threads share the peer, and the lock keeps their lines from mixing.
    std::lock_guard<std::mutex> lock(logMutex_);
    // The temporary stream closes at the end of the statement, so the line is written out before
    // the call is answered.
    std::ofstream(callLog_, std::ios::app) << packetName << "\n";
}

void Peer::serve(const std::shared_ptr<RPCSocketing>& link) const {
    const auto connection = RPCConnection::make(link, makeRemoteDatabasingProtocol());
    Session session(*this);
    // Nothing is caught in this loop: a failing receive or send leaves through serve() to its
    // caller.
    while (connection->wait()) {
        uint64_t callBytes = 0;
        const auto call = connection->receive(component, callBytes);
        // Noted before dispatch, so refused and unknown calls appear in the log too.
        note(call->name());
        if (fault_ == Fault::CloseMidAnswer && call->kind() == RPCPacketKind::CallDocumentation) {
            // The message is encoded whole and then cut, so its start is well formed and the
            // client is left waiting for the rest when the link closes.
            const Blob whole = encodeRPCMessage(*RPCPacketReturnString::make("half of an answer"));
            link->send(whole.data(), whole.size() / 2);
            link->close();
            return;
        }
        std::shared_ptr<RPCPacket> answer;
        switch (call->kind()) {
// The cast holds because the kind names the packet's class; the static type it gives then selects
// the serve overload.
#define PEER_CASE_(Class, Name, PacketId, Protocols, Role, ...)                                                 \
    PEER_IN_##Protocols(PEER_CALL_##Role(case RPCPacketKind::Class                                              \
                                         : answer = session.serve(static_cast<const RPCPacket##Class&>(*call)); \
                                         break;))
            OKTRA_RPC_PACKETS(PEER_CASE_)
#undef PEER_CASE_
            default:
                // Kinds without a case, such as a return packet sent by the client, get an error
                // answer and the loop goes on.
                answer = RPCPacketThrowError::make(
                    RPCErrors::makeUnknownPacketError(component, "DatabasePeer::serve", call->packetId()));
        }
        connection->sendReturn(*answer);
    }
}

}  // namespace DatabasePeer
