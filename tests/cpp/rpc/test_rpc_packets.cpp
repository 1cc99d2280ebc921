// The packets: every class round-trips through a message body; bodies are the two-field form the
// format fixes; descriptions; the wire bytes of the forms with edges; what decoding keeps, drops
// and refuses.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_EnumNames.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_StreamTokens.h"
#include "rpc_packet_samples.h"

using namespace Oktra;
using RPCTest::everyPacket;
using RPCTest::hex;
using RPCTest::raised;
using RPCTest::twoFieldBody;

namespace {

// Encoding and decoding run in one call, and an error from either half reaches the caller. A test
// that means to catch only decoding errors must therefore use a packet that encodes. The decoder
// gets the whole body here, so the packet ID inside it selects the class; decodePayload names the
// class itself.
std::shared_ptr<RPCPacket> roundTrip(const RPCPacket& packet) {
    return decodeRPCMessage(*everyPacket(), "Oktra.Test", encodeRPCMessage(packet));
}

// Cuts the body at rpcPayloadOffset, so that only the packet's own fields remain. A packet without
// fields, such as CallPing, gives an empty Blob. The body must be at least rpcPayloadOffset bytes
// long, since the iterator arithmetic makes no check of its own.
Blob payloadOf(const RPCPacket& packet) {
    const Blob body = encodeRPCMessage(packet);
    return Blob(body.begin() + rpcPayloadOffset, body.end());
}

// Hands the payload to the protocol under the packet ID of the given kind, without a body around
// it. That lets a test feed bytes that no packet object would encode to, such as a count of 2^60
// before a single id, or the payload of another class.
std::shared_ptr<RPCPacket> decodePayload(RPCPacketKind kind, const Blob& payload) {
    return everyPacket()->decode("Oktra.Test", rpcPacketInfo(kind).packetId, payload);
}

// Hex of "StreamTokenBinary" fields.
std::string le64(uint64_t value) {
    // Eight bytes whatever the value, lowest first: 258 is 0x0102 and gives "0201000000000000".
    Blob bytes(8);
    // The comma makes each step store the low byte before the shift drops it. Shifting rather than
    // copying memory gives the same order on every host.
    for (auto& byte : bytes) byte = static_cast<uint8_t>(value), value >>= 8;
    return hex(bytes);
}
// Token byte 04, then the number, so u64(2) is "040200000000000000". The counts in front of sets,
// vectors and memberships have this form too.
std::string u64(uint64_t value) {
    return "04" + le64(value);
}
// Token byte 00, then 1 or 0. Besides plain booleans this is the present flag before an optional
// value: flag(false) alone stands for "none", and flag(true) is followed by the value.
std::string flag(bool value) {
    return value ? "0001" : "0000";
}
// Token byte 0d and the 16 bytes of the id, with no length. Blob ids carry the token 0b instead,
// so the tests that need one in a payload build it themselves rather than through this helper.
std::string id16(const UUId& id) {
    const UUId::Bytes bytes = id.bytes();
    return "0d" + hex(Blob(bytes.begin(), bytes.end()));
}
// The length after the token 0f is a bare le64, without the 04 that u64 would put before it. An
// empty blob is still nine bytes: 0f and eight zeros.
std::string blob(const Blob& bytes) {
    return "0f" + le64(bytes.size()) + hex(bytes);
}
// The same shape as blob under the token 0e. The length counts bytes, not characters, so text
// outside ASCII has a length above its number of characters.
std::string text(const std::string& value) {
    return "0e" + le64(value.size()) + hex(Blob(value.begin(), value.end()));
}

// Packets are compared through their encoded bytes and descriptions rather than field by field. A
// field lost in decoding shows up only if its sample holds something other than what the decoder
// would leave there, so a new field needs a telling value in its sample.
TEST(RPCPackets, EveryClassRoundTripsThroughItsBody) {
    const auto samples = RPCTest::samplePackets();
    std::set<RPCPacketKind> kinds;
    for (const auto& packet : samples) {
        SCOPED_TRACE(packet->name());
        kinds.insert(packet->kind());
        const Blob body = encodeRPCMessage(*packet);
        // Checks the encoder on its own. Without it, an encoder and a decoder that were wrong in
        // the same way would still round-trip.
        EXPECT_EQ(hex(body), hex(twoFieldBody(*packet)));
        const auto decoded = roundTrip(*packet);
        // A fatal assertion: a wrong kind leaves the test at once, so the later samples and the
        // counts below go unchecked in that run.
        ASSERT_EQ(decoded->kind(), packet->kind());
        EXPECT_EQ(hex(encodeRPCMessage(*decoded)), hex(body));
        EXPECT_EQ(decoded->description(), packet->description());
    }
    // The set takes a kind once however many samples it has, so the sizes differ only when some
    // kind has no sample at all.
    EXPECT_EQ(kinds.size(), rpcPacketKindCount) << "a packet class has no sample";
    // The literal makes adding or removing a packet class a deliberate step: a new class needs a
    // sample for the check above and a new number here.
    EXPECT_EQ(rpcPacketKindCount, 108u);
}

// A packet's name need not follow its class name: RPCPacketCallHeadCommitIds answers
// "CallCommitHeadIds", and RPCPacketCallCreateCommitData has no "Call" in its name. The names show
// up in descriptions and in the decoder's refusals, so renaming a class must not carry over to
// them.
TEST(RPCPackets, ClassesCarryTheirNamesAndIds) {
    EXPECT_EQ(RPCPacketCallHeadCommitIds::make()->name(), "CallCommitHeadIds");
    EXPECT_EQ(RPCPacketCallCreateCommitData::make(nullptr)->name(), "CreateCommitData");
    const auto update = RPCPacketAttachmentMutatingUpdate::make(UUId(), {}, {}, {}, {});
    EXPECT_EQ(update->name(), "CallAttachmentMutatingUpdate");
    // A literal ID, because the decoder picks the class by it: a peer that knows the old ID could
    // not match a changed one. The next check ties the ID of an instance to that of its class.
    EXPECT_EQ(RPCPacketCallPing::classPacketId(), UUId("4699f1b4-1efb-4163-a5fb-3b8bd69aafcc"));
    EXPECT_EQ(RPCPacketCallPing::make()->packetId(), RPCPacketCallPing::classPacketId());
    // Every class's ID is its own.
    std::set<UUId> ids;
    // Two kinds with the same ID would fall together in the set and leave it smaller than the
    // number of kinds. Decoding by ID could not tell such a pair apart.
    for (size_t i = 0; i < rpcPacketKindCount; ++i) ids.insert(rpcPacketInfos()[i].packetId);
    EXPECT_EQ(ids.size(), rpcPacketKindCount);
}

// Sizes and counts stand in for contents in most of these texts, which keeps a description short
// however large the packet is. An absent optional prints "nil" while an empty blob prints
// "size=0", so the two can be told apart.
TEST(RPCPackets, Descriptions) {
    const auto& sample = RPCTest::Sample::instance();
    const UUId attachment = sample.profile->runtimeId();
    // The two ids of the key differ in their last digit, so a description that swapped them would
    // fail.
    const RPCKey key{UUId("00000000-0000-0000-0000-00000000000a"), UUId("00000000-0000-0000-0000-00000000000b")};
    // The part shared by the attachment packets that carry a key, without parentheses so that
    // further fields can follow it. CallAttachmentGettingGet prints the key's second id once more
    // as cID.
    const std::string keyed = "a.RId=" + attachment.bracedRepresentation() +
                              ", k.Id={00000000-0000-0000-0000-00000000000a}"
                              ", k.RId={00000000-0000-0000-0000-00000000000b}";
    // The expected texts take the printed form of blob and commit ids from the ids themselves. The
    // test thus fixes where an id stands in a description, not how it is written.
    const BlobId blobId = RPCTest::blobId(1);
    const CommitId commitId = RPCTest::commitId("c");
    // The constructor takes the host before the process, while the text puts the process first:
    // "far", "proc" becomes [proc@far].
    const Error error("far", "proc", "Oktra.Remote", "SomeErrors", 7, "broke");
    const std::vector<std::pair<std::shared_ptr<RPCPacket>, std::string>> cases = {
        {RPCPacketCallPing::make(), "CallPing"},
        {RPCPacketCallExtendDefinitions::make(sample.definitions), "CallExtendDefinitions"},
        {RPCPacketCallBeginTransaction::make(2), "CallBeginTransaction(Exclusive)"},
        {RPCPacketCallBeginTransaction::make(0), "CallBeginTransaction(Deferred)"},
        {RPCPacketCallBeginTransaction::make(7),
         "CallBeginTransaction(???"
         ")"},
        {RPCPacketCallUploadData::make(0), "CallUploadData(size=0)"},
        {RPCPacketCallDownloadData::make(3), "CallDownloadData(size=3)"},
        {RPCPacketCallBlob::make(blobId), "CallBlob(" + blobId.representation() + ")"},
        {RPCPacketCallFreezeBlob::make(blobId), "CallFreezeBlob(blobId=" + blobId.representation() + ")"},
        {RPCPacketCallBlobInfos::make({}), "CallBlobInfos(count=0)"},
        {RPCPacketCallCreateBlobs::make({nullptr, nullptr}), "CallCreateBlobs(count=2)"},
        {RPCPacketCallBlobRead::make(-1, 16), "CallBlobRead(rowId=-1, size=16)"},
        {RPCPacketCallBlobStreamCreate::make(RPCTest::layout(), 9), "CallBlobStreamCreate(blobLayout=float-3, size=9)"},
        {RPCPacketCallBlobStreamWrite::make(UUId("00000000-0000-0000-0000-000000000001"), Blob(5), 3),
         "CallBlobStreamWrite(streamId={00000000-0000-0000-0000-000000000001}, size=5, offset=3)"},
        {RPCPacketCallBlobStreamClose::make(UUId("00000000-0000-0000-0000-000000000001"), blobId),
         "CallBlobStreamClose(streamId={00000000-0000-0000-0000-000000000001}, blobId=" + blobId.representation() +
             ")"},
        {RPCPacketCallBlobStreamDelete::make(UUId("00000000-0000-0000-0000-000000000001")),
         "CallBlobStreamDelete(streamId={00000000-0000-0000-0000-000000000001})"},
        {RPCPacketCallCreateBlobWithId::make(blobId, RPCTest::layout(), Blob(4)),
         "CallCreateBlobWithId(blobId=" + blobId.representation() + ", blobLayout=float-3, size=4)"},
        {RPCPacketCallCreateZeroBlob::make(blobId, BlobLayout(99, 2), 8),
         "CallCreateZeroBlob(blobId=" + blobId.representation() +
             ", blobLayout=???"
             "-2, size=8)"},
        {RPCPacketCallReadBlob::make(blobId, 8, 2),
         "CallReadBlob(blobId=" + blobId.representation() + ", size=8, offset=2)"},
        {RPCPacketCallWriteBlob::make(blobId, Blob(6), 2),
         "CallWriteBlob(blobId=" + blobId.representation() + ", size=6, offset=2)"},
        {RPCPacketCallCommitHeader::make(commitId), "CallCommitHeader(" + commitId.encoded() + ")"},
        {RPCPacketCallCreateCommitData::make(RPCTest::commitData("made")),
         "CreateCommitData(" + RPCTest::commitId("made").encoded() + ", made,...)"},
        {RPCPacketCallCreateCommitData::make(nullptr), "CreateCommitData(nil)"},
        {RPCPacketCallCreateBlob::make(RPCTest::layout(), Blob(3)), "CallCreateBlob(blobLayout=float-3, size=3)"},
        {RPCPacketCallSetDatabase::make("games"), "CallSetDatabase(games)"},
        {RPCPacketCallSetInAttachment::make(attachment, key, Blob(9)),
         "CallSetInAttachment(" + attachment.bracedRepresentation() + ")"},
        {RPCPacketReturnBool::make(true), "ReturnBool(true)"},
        {RPCPacketReturnBool::make(false), "ReturnBool(false)"},
        {RPCPacketReturnInt64::make(-5), "ReturnInt64(-5)"},
        {RPCPacketReturnOptionalInt64::make(std::nullopt), "ReturnOptionalInt64(nil)"},
        {RPCPacketReturnOptionalBlob::make(Blob{}), "ReturnOptionalBlob(size=0)"},
        {RPCPacketReturnOptionalBlob::make(std::nullopt), "ReturnOptionalBlob(nil)"},
        {RPCPacketReturnOptionalString::make("x"), "ReturnOptionalString(x)"},
        {RPCPacketReturnBlob::make(Blob(1024)), "ReturnBlob(size=1024)"},
        {RPCPacketReturnValue::make(Blob(2)), "ReturnValue(size=2)"},
        {RPCPacketReturnBlobInfo::make(nullptr), "ReturnBlobInfo"},
        {RPCPacketReturnSetOfUUId::make({UUId(), UUId::create()}), "ReturnSetOfUUId(count=2)"},
        {RPCPacketThrowError::make(error), "ThrowError([proc@far]:Oktra.Remote:SomeErrors:7:broke)"},
        {RPCPacketCallAttachmentGettingGet::make(attachment, key),
         "CallAttachmentGettingGet(" + keyed + ", cID={00000000-0000-0000-0000-00000000000b})"},
        {RPCPacketCallAttachmentGettingHas::make(attachment, key), "CallAttachmentGettingHas(" + keyed + ")"},
        {RPCPacketCallAttachmentGettingKeys::make(attachment),
         "CallAttachmentGettingKeys(a.RId=" + attachment.bracedRepresentation() + ")"},
        {RPCPacketCallAttachmentMutatingDiff::make(attachment, key, Blob(2), Blob(3), true),
         "CallAttachmentMutatingDiff(" + keyed + ", tb=2, vb=3, rec=1)"},
        {RPCPacketCallAttachmentMutatingSet::make(attachment, key, Blob(), Blob(3)),
         "CallAttachmentMutatingSet(" + keyed + ", tb=0, vb=3)"},
        {RPCPacketAttachmentMutatingUpdate::make(attachment, key, Blob(1), Blob(2), Blob(3)),
         "CallAttachmentMutatingUpdate(" + keyed + ", pb=1, tb=2, vb=3)"},
        {RPCPacketCallAttachmentMutatingUnionInSet::make(attachment, key, Blob(), Blob(), Blob()),
         "CallAttachmentMutatingUnionInSet(" + keyed + ", pb=0, tb=0, vb=0)"},
        {RPCPacketCallAttachmentMutatingInsertInXArray::make(
             attachment, key, Blob(1), UUId("00000000-0000-0000-0000-000000000001"),
             UUId("00000000-0000-0000-0000-000000000002"), Blob(2), Blob(3)),
         "CallAttachmentMutatingInsertInXArray(" + keyed +
             ", pb=1, bp={00000000-0000-0000-0000-000000000001}, np={00000000-0000-0000-0000-000000000002}, tb=2, "
             "vb=3)"},
        {RPCPacketCallAttachmentMutatingRemoveInXArray::make(attachment, key, Blob(1),
                                                             UUId("00000000-0000-0000-0000-000000000003")),
         "CallAttachmentMutatingRemoveInXArray(" + keyed + ", pb=1, po={00000000-0000-0000-0000-000000000003})"},
        {RPCPacketCallAttachmentMutatingUpdateInXArray::make(
             attachment, key, Blob(1), UUId("00000000-0000-0000-0000-000000000003"), Blob(2), Blob(3)),
         "CallAttachmentMutatingUpdateInXArray(" + keyed +
             ", pb=1, po={00000000-0000-0000-0000-000000000003}, tb=2, vb=3)"},
    };
    // The expectation is not fatal, so one run reports every description that differs.
    for (const auto& [packet, expected] : cases) EXPECT_EQ(packet->description(), expected);
}

TEST(RPCPackets, PayloadBytesOfTheForms) {
    // The 16 bytes of this id are all different and the next id holds them in reverse, so a
    // swapped byte group or a swapped pair of ids changes the hex. This id also sorts before the
    // other: sets given as {b, a} are expected as a, b, while vectors keep the order given.
    const UUId a("00112233-4455-6677-8899-aabbccddeeff");
    const UUId b("ffeeddcc-bbaa-9988-7766-554433221100");
    // The expected bytes are put together by the helpers above, not by the encoder. The
    // ReturnService rows are the exception: their definitions come from the payload of
    // CallService, so these rows fix what follows the definitions and not how definitions are
    // encoded. An error code takes four bytes, lowest first, so -2 is 07 and then feffffff.
    const std::vector<std::pair<std::shared_ptr<RPCPacket>, std::string>> cases = {
        {RPCPacketCallPing::make(), ""},
        {RPCPacketReturnVoid::make(), ""},
        // The low 8 bits of the mode.
        {RPCPacketCallBeginTransaction::make(258), "0102"},
        {RPCPacketCallUploadData::make(0), blob({})},
        {RPCPacketCallDownloadData::make(3), blob({0, 0, 0})},
        {RPCPacketReturnBool::make(true), flag(true)},
        {RPCPacketReturnOptionalBlob::make(std::nullopt), flag(false)},
        {RPCPacketReturnOptionalBlob::make(Blob{}), flag(true) + blob({})},
        {RPCPacketReturnOptionalString::make(""), flag(true) + text("")},
        {RPCPacketReturnBlobInfo::make(nullptr), flag(false)},
        {RPCPacketCallBlobInfos::make({}), u64(0)},
        // Five empty sets and no membership.
        {RPCPacketReturnDefinitionsExtendInfo::make({}), u64(0) + u64(0) + u64(0) + u64(0) + u64(0) + u64(0)},
        // Memberships last, whatever their place in the record.
        {RPCPacketReturnDefinitionsExtendInfo::make([&] {
             // Expected are the count 2 with a before b, four empty sets, then one membership: its
             // key b, the count 1 and the member a.
             Definitions::ExtendInfo info;
             info.conceptRuntimeIds = {b, a};
             info.memberships[b] = {a};
             return info;
         }()),
         u64(2) + id16(a) + id16(b) + u64(0) + u64(0) + u64(0) + u64(0) + u64(1) + id16(b) + u64(1) + id16(a)},
        {RPCPacketCallHasInAttachment::make(a, RPCKey{b, a}), id16(a) + id16(b) + id16(a)},
        {RPCPacketReturnVectorOfKey::make({RPCKey{a, b}, RPCKey{b, a}}),
         u64(2) + id16(a) + id16(b) + id16(b) + id16(a)},
        {RPCPacketReturnSetOfUUId::make({b, a}), u64(2) + id16(a) + id16(b)},
        {RPCPacketReturnVectorOfBlobInfo::make({nullptr}), u64(1) + flag(false)},
        {RPCPacketCallCreateBlobs::make({nullptr}), u64(1) + flag(false)},
        {RPCPacketCallCreateCommitData::make(CommitData::make(nullptr, Blob{1})), flag(true) + flag(false) + blob({1})},
        {RPCPacketCallExtendDefinitions::make(nullptr), flag(false)},
        {RPCPacketReturnBlobStatistics::make(BlobStatistics::make(1, 2, 3, 4)),
         flag(true) + u64(1) + u64(2) + u64(3) + u64(4)},
        {RPCPacketThrowError::make(Error("h", "p", "c", "d", -2, "m")),
         text("h") + text("p") + text("c") + text("d") + "07feffffff" + text("m")},
        {RPCPacketReturnService::make(Definitions::make(), {}, {}),
         hex(payloadOf(*RPCPacketCallService::make(Definitions::make()))) + u64(0) + u64(0)},
        {RPCPacketReturnService::make(Definitions::make(), {ServiceRemoteFunctionPool::make(a, "n", {}, "doc")}, {}),
         hex(payloadOf(*RPCPacketCallService::make(Definitions::make()))) + u64(1) + id16(a) + text("n") + text("doc") +
             u64(0) + u64(0)},
    };
    for (const auto& [packet, expected] : cases) {
        // Names the row in a failure, since the hex alone does not tell which packet it belongs
        // to.
        SCOPED_TRACE(packet->description());
        EXPECT_EQ(hex(payloadOf(*packet)), expected);
    }
}

TEST(RPCPackets, DecodingKeepsWhatTheFormsAllow) {
    const BlobId id = RPCTest::blobId(1);
    // The token 0b marks a blob id; id16 would write 0d, which a reader of blob ids refuses as
    // mistyped.
    const std::string idHex = "0b" + hex(Blob(id.bytes().begin(), id.bytes().end()));
    // A repeated id is kept once.
    const auto infos = decodePayload(RPCPacketKind::CallBlobInfos, RPCTest::fromHex(u64(2) + idHex + idHex));
    // The payload announces two ids, and both are read, but they land in a set. The description
    // counts what was kept, so it says 1 as well.
    EXPECT_EQ(infos->as<RPCPacketCallBlobInfos>()->blobIds().size(), 1u);
    EXPECT_EQ(infos->description(), "CallBlobInfos(count=1)");

    // Only the count of the bytes is kept.
    const auto download = decodePayload(RPCPacketKind::CallDownloadData, RPCTest::fromHex(blob({7, 8, 9})));
    // The encoder writes zeros for these bytes, as the payload of CallDownloadData with size 3
    // shows. The values 7, 8, 9 prove that the decoder does not insist on zeros.
    EXPECT_EQ(download->as<RPCPacketCallDownloadData>()->size(), 3u);

    // Bytes after the last field are not looked at.
    const auto trailing = decodePayload(RPCPacketKind::ReturnBool, RPCTest::fromHex(flag(true) + "ffff"));
    // It follows that decoding cannot reveal an encoder that writes too much. The comparisons of
    // exact bytes in the tests above do that.
    EXPECT_TRUE(trailing->as<RPCPacketReturnBool>()->value());

    // Absent where the answer may say "none".
    EXPECT_EQ(roundTrip(*RPCPacketReturnCommitData::make(nullptr))->as<RPCPacketReturnCommitData>()->value(), nullptr);
    // Both answers carry a present flag, so null is a proper result here. The same null is refused
    // where a record is needed, as in CallCreateCommitData or as an entry of
    // ReturnVectorOfCommitData.
    EXPECT_EQ(roundTrip(*RPCPacketReturnCommitHeader::make(nullptr))->as<RPCPacketReturnCommitHeader>()->value(),
              nullptr);
    // The last argument is the row id, which the check of the middle entry looks for. With a null
    // on either side, the test shows that null entries keep their places rather than being
    // dropped.
    const auto info = BlobInfo::make(id, RPCTest::layout(), 1, false, 2);
    const auto vector = roundTrip(*RPCPacketReturnVectorOfBlobInfo::make({nullptr, info, nullptr}));
    const auto& entries = vector->as<RPCPacketReturnVectorOfBlobInfo>()->value();
    // Fatal, because indexing a shorter vector below would be undefined behaviour.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], nullptr);
    EXPECT_EQ(entries[1]->rowId(), 2);
    EXPECT_EQ(entries[2], nullptr);

    // A layout is taken as it comes.
    const auto zero = roundTrip(*RPCPacketCallCreateZeroBlob::make(id, BlobLayout(200, 0), 1));
    // Neither an unknown element type nor a count of 0 is refused, so code that receives a decoded
    // packet cannot conclude from it that the layout is usable.
    EXPECT_EQ(zero->as<RPCPacketCallCreateZeroBlob>()->blobLayout(), BlobLayout(200, 0));
}

TEST(RPCPackets, ErrorsTravelWithTheirPeerAndTheLowBitsOfTheirCode) {
    // The code is a 64-bit number, but only its low 32 bits travel, and they are read back as
    // signed. 2147483648 is 2^31, whose top bit becomes the sign: -2147483648. 4294967296 is 2^32,
    // whose low bits are 0. -4294967297 is -2^32 - 1, whose low bits are all ones: -1. Different
    // codes can therefore arrive as the same one.
    const struct {
        int64_t sent;
        int64_t received;
    } codes[] = {{-1, -1},        {-2, -2},         {0, 0}, {2147483647, 2147483647}, {2147483648, -2147483648},
                 {4294967296, 0}, {-4294967297, -1}};
    for (const auto& code : codes) {
        const Error sent("other-host", "other-process", "Oktra.Remote", "SomeErrors", code.sent, "went wrong");
        // The decoded packet stays in a variable while the error is in use, because a reference
        // into a temporary packet would be left dangling.
        const auto decoded = roundTrip(*RPCPacketThrowError::make(sent));
        const Error& received = decoded->as<RPCPacketThrowError>()->error();
        EXPECT_EQ(received.code(), code.received) << code.sent;
        EXPECT_EQ(received.hostName(), "other-host");
        EXPECT_EQ(received.processName(), "other-process");
        EXPECT_EQ(received.component(), "Oktra.Remote");
        EXPECT_EQ(received.domain(), "SomeErrors");
        EXPECT_EQ(received.message(), "went wrong");
        // The text is built from the code that arrived, so it can show another number than the
        // sender's own text did.
        EXPECT_EQ(received.text(), "[other-process@other-host]:Oktra.Remote:SomeErrors:" +
                                       std::to_string(code.received) + ":went wrong");
    }
}

// What a decoder refuses: a short or mistyped payload (the codec's errors), a count beyond the
// bytes that remain (before anything is sized from it), and a record the operation needs.
TEST(RPCPackets, DecodingRefusals) {
    const BlobId id = RPCTest::blobId(1);
    // On its own this is a complete first field of CallReadBlob, so the "short" row fails at the
    // next field, the size. That is why its message names readUInt64 and not the reader of blob
    // ids.
    const std::string blobIdHex = "0b" + hex(Blob(id.bytes().begin(), id.bytes().end()));
    // The rows without a needed record are made by encoding packets that hold null: the encoder
    // writes the absence and the decoder refuses it. All of these share one domain and code, and
    // only the message tells which record is absent. The count rows must fail before memory is
    // reserved; 2^60 entries of 16 bytes would be 2^64, which wraps to 0 in 64 bits, so a size
    // check that multiplies could be fooled.
    const struct {
        const char* what;
        RPCPacketKind kind;
        Blob payload;
        std::string domain;
        int64_t code;
        // Compared as a whole, including the place in brackets, which tells the codec's own errors
        // from those of RPCProtocol::decode.
        std::string message;
    } cases[] = {
        {"short", RPCPacketKind::CallReadBlob, RPCTest::fromHex(blobIdHex), Domains::StreamErrors, 2,
         "Prematurely reached the end of the stream [Oktra::StreamTokenBinaryDecoder::readUInt64]."},
        {"mistyped", RPCPacketKind::CallBlob, payloadOf(*RPCPacketCallBlobStreamDelete::make(UUId())),
         Domains::StreamErrors, 11,
         "Expected token " + tokenName(StreamToken::BlobId) + ", got " + tokenName(StreamToken::UUId) +
             " [Oktra::StreamTokenBinaryDecoder::readBlobId]."},
        {"set count", RPCPacketKind::CallBlobInfos, RPCTest::fromHex(u64(uint64_t(1) << 60) + blobIdHex),
         Domains::StreamErrors, 2, "Prematurely reached the end of the stream [Oktra::RPCProtocol::decode]."},
        {"vector count", RPCPacketKind::ReturnVectorOfString, RPCTest::fromHex(u64(UINT64_MAX) + text("x")),
         Domains::StreamErrors, 2, "Prematurely reached the end of the stream [Oktra::RPCProtocol::decode]."},
        {"membership count", RPCPacketKind::ReturnDefinitionsExtendInfo,
         RPCTest::fromHex(u64(0) + u64(0) + u64(0) + u64(0) + u64(0) + u64(uint64_t(1) << 40)), Domains::StreamErrors,
         2, "Prematurely reached the end of the stream [Oktra::RPCProtocol::decode]."},
        {"no commit data", RPCPacketKind::CallCreateCommitData,
         payloadOf(*RPCPacketCallCreateCommitData::make(nullptr)), Domains::RPCErrors, 3,
         "The packet CreateCommitData carries no commit data [Oktra::RPCProtocol::decode]."},
        {"no header", RPCPacketKind::CallCreateCommitData,
         payloadOf(*RPCPacketCallCreateCommitData::make(CommitData::make(nullptr, {}))), Domains::RPCErrors, 3,
         "The packet CreateCommitData carries no commit header [Oktra::RPCProtocol::decode]."},
        {"answered data without header", RPCPacketKind::ReturnCommitData,
         payloadOf(*RPCPacketReturnCommitData::make(CommitData::make(nullptr, {}))), Domains::RPCErrors, 3,
         "The packet ReturnCommitData carries no commit header [Oktra::RPCProtocol::decode]."},
        {"null commit entry", RPCPacketKind::ReturnVectorOfCommitData,
         payloadOf(*RPCPacketReturnVectorOfCommitData::make({RPCTest::commitData("a"), nullptr})), Domains::RPCErrors,
         3, "The packet ReturnVectorOfCommitData carries no commit data [Oktra::RPCProtocol::decode]."},
        {"null blob data to create", RPCPacketKind::CallCreateBlobs,
         payloadOf(*RPCPacketCallCreateBlobs::make({nullptr})), Domains::RPCErrors, 3,
         "The packet CallCreateBlobs carries no blob data [Oktra::RPCProtocol::decode]."},
        {"null blob data answered", RPCPacketKind::ReturnVectorOfBlobData,
         payloadOf(*RPCPacketReturnVectorOfBlobData::make({nullptr})), Domains::RPCErrors, 3,
         "The packet ReturnVectorOfBlobData carries no blob data [Oktra::RPCProtocol::decode]."},
        {"no definitions to extend with", RPCPacketKind::CallExtendDefinitions,
         payloadOf(*RPCPacketCallExtendDefinitions::make(nullptr)), Domains::RPCErrors, 3,
         "The packet CallExtendDefinitions carries no definitions [Oktra::RPCProtocol::decode]."},
        {"no definitions answered", RPCPacketKind::ReturnDefinitions,
         payloadOf(*RPCPacketReturnDefinitions::make(nullptr)), Domains::RPCErrors, 3,
         "The packet ReturnDefinitions carries no definitions [Oktra::RPCProtocol::decode]."},
        {"no sync data", RPCPacketKind::ReturnCommitSyncData, payloadOf(*RPCPacketReturnCommitSyncData::make(nullptr)),
         Domains::RPCErrors, 3,
         "The packet ReturnCommitSyncData carries no commit sync data [Oktra::RPCProtocol::decode]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the decoding runs inside raised. The payloads were encoded when the table was
        // built, so an encoding error cannot pass for the expected refusal.
        const Error error = raised([&] { decodePayload(c.kind, c.payload); });
        EXPECT_EQ(error.domain(), c.domain);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
    }
}

TEST(RPCPackets, ServicePrototypesResolveAgainstTheDefinitionsSent) {
    // The pool's one function has a prototype whose parameter refers to a type of the sample
    // definitions. The decoder needs those definitions before it can rebuild the prototype, and
    // the payload does put them ahead of the pools.
    const auto& sample = RPCTest::Sample::instance();
    const auto pools = std::vector<std::shared_ptr<const ServiceRemoteFunctionPool>>{ServiceRemoteFunctionPool::make(
        RPCTest::uuid(1), "p", {ServiceRemoteFunctionPoolFunction::make(RPCTest::prototype(), "")}, "")};
    const auto decoded = roundTrip(*RPCPacketReturnService::make(sample.definitions, pools, {}));
    const auto* service = decoded->as<RPCPacketReturnService>();
    // Fatal, since the lines below dereference the pointer. They reach the parameter through at(),
    // which throws on an empty list instead of reading past it.
    ASSERT_NE(service, nullptr);
    const auto& parameter = service->functionPools().at(0)->functions().at(0)->prototype()->parameters().at(0);
    EXPECT_EQ(parameter.type->runtimeId(), TypeKey::make(sample.user)->runtimeId());
    // A different object with the same digest: the receiver rebuilds the definitions from the
    // bytes and does not share the sender's.
    EXPECT_NE(service->definitions(), sample.definitions);
    EXPECT_EQ(service->definitions()->hexDigest(), sample.definitions->hexDigest());

    // The same pool sent with definitions that lack the concept its prototype names.
    const Error error = raised([&] { roundTrip(*RPCPacketReturnService::make(Definitions::make(), pools, {})); });
    // Only the definitions differ from the round trip above, so the failure comes from resolving
    // the type. It arrives as a type error and is not turned into one of the RPCErrors.
    EXPECT_EQ(error.domain(), Domains::TypeErrors);
    EXPECT_EQ(error.code(), 85);

    // Definitions without a present flag cannot say "none".
    const Error none = raised([] { encodeRPCMessage(*RPCPacketCallService::make(nullptr)); });
    // The refusal comes from the encoder, before any bytes could be sent. CallExtendDefinitions
    // differs: it has a present flag, encodes null as flag(false) and is refused only in decoding.
    EXPECT_EQ(none.domain(), Domains::ContainerErrors);
}

}  // namespace
