/*
 * Builds the fixed values that the RPC tests encode, send and decode. Small builders turn a byte
 * or a label into ids, keys, commits and prototypes, and the packet list composes these, so
 * related packets refer to the same thing by passing the same argument. Types named inside packets
 * come from the shared Sample registry, which is created on first use and only read here. The last
 * two helpers serve the decoding and checking side: a protocol filled from the packet table, and a
 * message body put together field by field.
 */
#pragma once
// One packet of every class, with field values that exercise their forms: non-empty containers,
// absent entries where a form allows them, negative numbers, ids of every kind, definitions with
// named types and prototypes that name them.

#include <memory>
#include <vector>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_Commit.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_RPC.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "rpc_test_support.h"

namespace RPCTest {

// Fills the id with consecutive bytes starting at `fill`: uuid(0x10) begins 10, 11, 12. Different
// fills differ in the first byte already, so their ids never collide.
inline Oktra::UUId uuid(uint8_t fill) {
    Oktra::UUId::Bytes bytes;
    // The sum is computed as an integer and cut back to a byte, so a high fill wraps: with 0xff
    // the bytes run ff, 00, 01. The loop writes every element, which matters because `bytes` is
    // declared without an initial value.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(fill + i);
    return Oktra::UUId::fromBytes(bytes);
}

inline Oktra::CommitId commitId(const std::string& name) {
    // Pointer and size are passed, so the id is made from the characters of the name without the
    // terminating zero.
    return Oktra::CommitId::fromData(name.data(), name.size());
}

// The one layout shared by most blob samples: three floats of 4 bytes, so 12 bytes per element.
// The static is built on the first call and lives to the end of the program, so the reference may
// be kept.
inline const Oktra::BlobLayout& layout() {
    static const Oktra::BlobLayout floats(Oktra::BlobLayout::Float, 3);
    return floats;
}

inline Oktra::BlobId blobId(uint8_t seed) {
    // The parentheses matter: Blob(12, seed) is twelve bytes of value `seed`, one whole element of
    // the layout, while braces would give a blob of two bytes.
    return Oktra::BlobId(layout(), Oktra::Blob(12, seed));
}

// Pairs a made-up id with the runtime id of the sample concept, the one that the `profile`
// attachment is keyed by, so the key fits the attachment packets it is sent with.
inline Oktra::RPCKey key() {
    return {uuid(0x10), Sample::instance().user->runtimeId()};
}

// The label is used twice, as the source of the commit id and as text in the header. Parent,
// target and payload are the same for every label, so two samples differ only in those two places.
// 1234.5 has an exact binary form, so no rounding can blur a comparison.
inline Oktra::CommitDataPtr commitData(const std::string& label) {
    return Oktra::CommitData::make(
        Oktra::CommitHeader::make(commitId(label), commitId("parent"), 1234.5, label, 3, commitId("target")),
        Oktra::Blob{1, 2, 3});
}

// One parameter is named and the other has an empty name, so both forms are carried. The key type
// refers to the sample concept, which is why the service packet holding this prototype also
// carries the sample definitions.
inline std::shared_ptr<const Oktra::FunctionPrototype> prototype() {
    const auto& sample = Sample::instance();
    return Oktra::FunctionPrototype::make(
        "rename", {{"who", Oktra::TypeKey::make(sample.user)}, {"", Oktra::TypeString::instance()}},
        Oktra::TypeBool::instance());
}

// The lists use the ids 1 to 8 without overlap, so an entry that ends up in the wrong list shows.
// A connection test expects exactly three structure ids; keep that count in step when changing
// them.
inline Oktra::Definitions::ExtendInfo extendInfo() {
    Oktra::Definitions::ExtendInfo info;
    info.conceptRuntimeIds = {uuid(1), uuid(2)};
    info.clubRuntimeIds = {uuid(3)};
    info.enumerationRuntimeIds = {uuid(4)};
    info.structureRuntimeIds = {uuid(5), uuid(6), uuid(7)};
    info.attachmentRuntimeIds = {uuid(8)};
    // The club listed above, with both listed concepts as its members.
    info.memberships[uuid(3)] = {uuid(1), uuid(2)};
    // An entry whose member set is empty: the key must survive even though nothing follows it.
    info.memberships[uuid(9)] = {};
    return info;
}

// Every packet class once, in no particular order.
inline std::vector<std::shared_ptr<Oktra::RPCPacket>> samplePackets() {
    using namespace Oktra;
    const auto& sample = Sample::instance();
    const std::shared_ptr<const Definitions> definitions = sample.definitions;
    // Holds a zero in front and values above 127 at the end, so code that stops at a zero or
    // treats bytes as signed characters gives a different result.
    const Blob bytes{0, 1, 2, 0xfe, 0xff};
    // A std::set keeps its elements in the order of their ids, so they are visited in that order
    // and not as written here.
    const std::set<BlobId> blobIds{blobId(1), blobId(2), blobId(3)};
    const std::set<CommitId> commitIds{commitId("a"), commitId("b")};
    const auto info = BlobInfo::make(blobId(1), layout(), 12, true, -7);
    // The content is the same twelve bytes of 2 that blobId(2) is made from, under the same
    // layout, so id and data agree.
    const auto data = BlobData::make(blobId(2), layout(), Blob(12, 2));
    // The second pool has no functions and no documentation. The first has the id and the function
    // name that the CallFunction sample below uses.
    const auto pools = std::vector<std::shared_ptr<const ServiceRemoteFunctionPool>>{
        ServiceRemoteFunctionPool::make(
            uuid(0x20), "text", {ServiceRemoteFunctionPoolFunction::make(prototype(), "Renames.")}, "Text tools."),
        ServiceRemoteFunctionPool::make(uuid(0x30), "empty", {}, "")};
    // Two functions share one prototype and differ in the flag and the text, so both values of the
    // flag are carried.
    const auto attachmentPools = std::vector<std::shared_ptr<const ServiceRemoteAttachmentFunctionPool>>{
        ServiceRemoteAttachmentFunctionPool::make(
            uuid(0x40), "profiles",
            {ServiceRemoteAttachmentFunctionPoolFunction::make(false, prototype(), "Reads."),
             ServiceRemoteAttachmentFunctionPoolFunction::make(true, prototype(), "Writes.")},
            "Profile tools.")};
    const Error error("elsewhere", "server", "Oktra.Remote", "SomeErrors", -5, "went wrong");

    // This list is kept by hand, so a new packet class needs an entry here. Several values are
    // limits or edge forms: INT64_MIN, a blob that is present but empty next to a string that is
    // absent, a null between two blob infos, an empty string among others, and a key whose second
    // id is default-made. The connection test sends the packets in this order and expects each one
    // echoed.
    return {
        RPCPacketThrowError::make(error),
        RPCPacketReturnBool::make(true),
        RPCPacketReturnVoid::make(),
        RPCPacketCallPing::make(),
        RPCPacketCallUploadData::make(5),
        RPCPacketCallDownloadData::make(3),
        RPCPacketCallBeginTransaction::make(1),
        RPCPacketCallCommit::make(),
        RPCPacketCallRollback::make(),
        RPCPacketCallInTransaction::make(),
        RPCPacketCallDataVersion::make(),
        RPCPacketCallPath::make(),
        RPCPacketCallCodecName::make(),
        RPCPacketCallUUId::make(),
        RPCPacketCallDocumentation::make(),
        RPCPacketCallDefinitions::make(),
        RPCPacketCallExtendDefinitions::make(definitions),
        RPCPacketCallDefinitionsHexDigest::make(),
        RPCPacketCallBlobStatistics::make(),
        RPCPacketCallBlobIds::make(),
        RPCPacketCallBlobInfo::make(blobId(1)),
        RPCPacketCallBlobInfos::make(blobIds),
        RPCPacketCallBlob::make(blobId(2)),
        RPCPacketCallBlobRead::make(-1, 4096),
        RPCPacketCallCreateBlobWithId::make(blobId(3), layout(), bytes),
        RPCPacketCallBlobStreamCreate::make(layout(), 1 << 20),
        RPCPacketCallBlobStreamWrite::make(uuid(1), bytes, 77),
        RPCPacketCallBlobStreamClose::make(uuid(1), blobId(4)),
        RPCPacketCallBlobStreamDelete::make(uuid(1)),
        RPCPacketCallCreateZeroBlob::make(blobId(5), layout(), 48),
        RPCPacketCallWriteBlob::make(blobId(5), bytes, 12),
        RPCPacketCallFreezeBlob::make(blobId(5)),
        RPCPacketCallReadBlob::make(blobId(5), 24, 8),
        RPCPacketCallUnknownBlobIds::make(blobIds),
        RPCPacketCallBlobDatas::make(blobIds),
        RPCPacketCallCreateBlobs::make({data, BlobData::make(blobId(6), BlobLayout(BlobLayout::UChar, 1), {})}),
        RPCPacketCallCommitIds::make(),
        RPCPacketCallHeadCommitIds::make(),
        RPCPacketCallChildrenCommitIds::make(commitId("a")),
        RPCPacketCallNephewCommitIds::make(commitId("b")),
        RPCPacketCallFirstCommitId::make(),
        RPCPacketCallLastCommitId::make(),
        RPCPacketCallCommitExists::make(commitId("c")),
        RPCPacketCallCommitHeader::make(commitId("d")),
        RPCPacketCallCreateCommitData::make(commitData("first")),
        RPCPacketCallCommitData::make(commitId("e")),
        RPCPacketCallCommitDataAll::make(),
        RPCPacketCallCommitDatas::make(commitIds),
        RPCPacketCallDeleteCommit::make(commitId("f")),
        RPCPacketCallResetCommits::make(),
        RPCPacketCallCommitSyncData::make(commitIds),
        RPCPacketCallCommitGeneration::make(commitId("g")),
        RPCPacketCallCreateBlob::make(layout(), bytes),
        RPCPacketCallDelBlob::make(blobId(7)),
        RPCPacketCallDatabases::make(),
        RPCPacketCallSetDatabase::make("games"),
        RPCPacketCallGetDatabase::make(),
        RPCPacketCallUnsetDatabase::make(),
        RPCPacketCallKeysInAttachment::make(sample.profile->runtimeId()),
        RPCPacketCallHasInAttachment::make(sample.profile->runtimeId(), key()),
        RPCPacketCallGetInAttachment::make(sample.profile->runtimeId(), key()),
        RPCPacketCallSetInAttachment::make(sample.profile->runtimeId(), key(), Blob(1024, 'd')),
        RPCPacketCallDelInAttachment::make(sample.profile->runtimeId(), key()),
        RPCPacketReturnBlob::make(bytes),
        RPCPacketReturnBlobId::make(blobId(8)),
        RPCPacketReturnBlobInfo::make(info),
        RPCPacketReturnBlobStatistics::make(BlobStatistics::make(3, 30, 5, 20)),
        RPCPacketReturnCommitData::make(commitData("second")),
        RPCPacketReturnCommitHeader::make(commitData("third")->header()),
        RPCPacketReturnCommitSyncData::make(
            CommitSyncData::make("StreamBinary", "0123abcd", {commitData("x"), commitData("y")})),
        RPCPacketReturnDefinitions::make(definitions),
        RPCPacketReturnDefinitionsExtendInfo::make(extendInfo()),
        RPCPacketReturnInt64::make(-5),
        RPCPacketReturnOptionalBlob::make(Blob{}),
        RPCPacketReturnOptionalCommitId::make(commitId("g")),
        RPCPacketReturnOptionalInt64::make(INT64_MIN),
        RPCPacketReturnOptionalString::make(std::nullopt),
        RPCPacketReturnOptionalUUId::make(uuid(2)),
        RPCPacketReturnPong::make(),
        RPCPacketReturnSetOfBlobId::make(blobIds),
        RPCPacketReturnSetOfCommitId::make(commitIds),
        RPCPacketReturnSetOfUUId::make({uuid(1), uuid(9)}),
        RPCPacketReturnString::make("a text\nwith a line"),
        RPCPacketReturnUUId::make(uuid(3)),
        RPCPacketReturnVectorOfBlobData::make({data}),
        RPCPacketReturnVectorOfBlobInfo::make({info, nullptr, info}),
        RPCPacketReturnVectorOfCommitData::make({commitData("h")}),
        RPCPacketReturnVectorOfKey::make({key(), RPCKey{uuid(4), UUId()}}),
        RPCPacketReturnVectorOfString::make({"games", "", "more"}),
        RPCPacketCallService::make(definitions),
        RPCPacketReturnService::make(definitions, pools, attachmentPools),
        RPCPacketCallFunction::make(uuid(0x20), "rename", Blob{9, 9}),
        RPCPacketReturnValue::make(Blob{7}),
        RPCPacketCallAttachmentFunction::make(uuid(0x40), "rename", Blob{8}),
        RPCPacketCallAttachmentGettingGet::make(sample.profile->runtimeId(), key()),
        RPCPacketCallAttachmentGettingHas::make(sample.profile->runtimeId(), key()),
        RPCPacketCallAttachmentGettingKeys::make(sample.profile->runtimeId()),
        RPCPacketCallAttachmentMutatingDiff::make(sample.profile->runtimeId(), key(), Blob{1}, Blob{2, 3}, true),
        RPCPacketCallAttachmentMutatingInsertInXArray::make(sample.profile->runtimeId(), key(), Blob{1}, uuid(5),
                                                            uuid(6), Blob{2}, Blob{3, 4}),
        RPCPacketCallAttachmentMutatingRemoveInXArray::make(sample.profile->runtimeId(), key(), Blob{1}, uuid(7)),
        RPCPacketCallAttachmentMutatingSet::make(sample.profile->runtimeId(), key(), Blob{}, Blob{5}),
        RPCPacketCallAttachmentMutatingSubtractInMap::make(sample.profile->runtimeId(), key(), Blob{1}, Blob{2},
                                                           Blob{3}),
        RPCPacketCallAttachmentMutatingSubtractInSet::make(sample.profile->runtimeId(), key(), Blob{1}, Blob{2},
                                                           Blob{3}),
        RPCPacketCallAttachmentMutatingUnionInMap::make(sample.profile->runtimeId(), key(), Blob{1}, Blob{2}, Blob{3}),
        RPCPacketCallAttachmentMutatingUnionInSet::make(sample.profile->runtimeId(), key(), Blob{1}, Blob{2}, Blob{3}),
        RPCPacketAttachmentMutatingUpdate::make(sample.profile->runtimeId(), key(), Blob{1}, Blob{2}, Blob{3}),
        RPCPacketCallAttachmentMutatingUpdateInMap::make(sample.profile->runtimeId(), key(), Blob{1}, Blob{2}, Blob{3}),
        RPCPacketCallAttachmentMutatingUpdateInXArray::make(sample.profile->runtimeId(), key(), Blob{1}, uuid(8),
                                                            Blob{2}, Blob{3}),
    };
}

// A protocol of every packet, so that any body decodes.
inline std::shared_ptr<Oktra::RPCProtocol> everyPacket() {
    // A new protocol on each call, so a test that adds to its own does not affect another.
    auto protocol = Oktra::RPCProtocol::make("every");
    // The bound and the entries come from the library's packet table, so a class added there is
    // registered without an edit here.
    for (size_t i = 0; i < Oktra::rpcPacketKindCount; ++i)
        protocol->add(Oktra::rpcPacketInfos()[i].packetId, Oktra::rpcPacketInfos()[i].decoder);
    return protocol;
}

// The body as the format describes it, apart from the message code: the packet ID, then the
// payload of a fresh encoder as a Blob.
inline Oktra::Blob twoFieldBody(const Oktra::RPCPacket& packet) {
    // The body is assembled here without encodeRPCMessage, so a comparison of the two is between
    // separate ways of building it.
    const auto& codec = Oktra::StreamTokenBinaryCodec::instance();
    // The payload needs its own encoder because it goes into the message as one finished blob, not
    // as loose fields.
    const auto payload = codec->createEncoder();
    packet.encode(payload);
    const auto message = codec->createEncoder();
    // The ID comes first: a reader needs it to choose the decoder before it can make sense of the
    // payload.
    message->writeUUId(packet.packetId());
    // Ending the payload encoder yields its bytes. The blob is written even for a packet without
    // fields, so the body has two fields in every case.
    message->writeBlob(payload->endEncoding());
    return message->endEncoding();
}

}  // namespace RPCTest
