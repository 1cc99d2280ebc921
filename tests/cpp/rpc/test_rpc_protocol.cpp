// The protocols: their vocabularies, the refusal of an ID they lack and of a duplicate; and the
// decoding of whole message bodies.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Oktra_Constants.h"
#include "rpc_packet_classes.h"
#include "rpc_packet_samples.h"

using namespace Oktra;
using RPCTest::raised;

namespace {

// Each packet ID is looked up in the rpcPacketInfos table by a linear scan, and the matching name
// goes into the set. An ID the table lacks adds nothing, so the caller also compares the number of
// IDs to notice one.
std::set<std::string> namesIn(const RPCProtocol& protocol) {
    std::set<std::string> names;
    for (const UUId& id : protocol.packetIds()) {
        for (size_t i = 0; i < rpcPacketKindCount; ++i)
            if (rpcPacketInfos()[i].packetId == id) names.insert(rpcPacketInfos()[i].name);
    }
    return names;
}

// The vocabularies written out by name, against the protocol column of the
// packet list.
TEST(RPCProtocols, Vocabularies) {
    // Sets make the order of the names irrelevant. Each row holds a freshly made protocol, so this
    // test shares no registry with the others.
    const struct {
        std::shared_ptr<RPCProtocol> protocol;
        std::string name;
        std::set<std::string> packets;
    } cases[] = {
        // clang-format off
        {makeRemoteCommitDatabasingProtocol(), "RemoteCommitDatabasing",
         {"ThrowError", "CallDownloadData", "CallPing", "CallUploadData", "ReturnPong", "ReturnBlob", "ReturnBool",
          "ReturnInt64", "ReturnOptionalBlob", "ReturnOptionalInt64", "ReturnOptionalUUId", "ReturnSetOfBlobId",
          "ReturnSetOfUUId", "ReturnString", "ReturnUUId", "ReturnVoid", "CallBeginTransaction", "CallCommit",
          "CallRollback", "CallInTransaction", "CallDataVersion", "CallPath", "CallCodecName", "CallDocumentation",
          "CallUUId", "CallDefinitions", "CallDefinitionsHexDigest", "CallExtendDefinitions", "ReturnDefinitions",
          "ReturnDefinitionsExtendInfo", "CallBlob", "CallBlobDatas", "CallBlobIds", "CallBlobInfo", "CallBlobInfos",
          "CallBlobRead", "CallBlobStatistics", "CallBlobStreamClose", "CallBlobStreamCreate", "CallBlobStreamDelete",
          "CallBlobStreamWrite", "CallCreateBlobWithId", "CallCreateBlobs", "CallCreateZeroBlob", "CallFreezeBlob",
          "CallReadBlob", "CallUnknownBlobIds", "CallWriteBlob", "ReturnBlobInfo", "ReturnBlobStatistics",
          "ReturnVectorOfBlobData", "ReturnVectorOfBlobInfo", "CallChildrenCommitIds", "CallCommitData",
          "CallCommitDataAll", "CallCommitDatas", "CallCommitExists", "CallCommitHeader", "CallCommitIds",
          "CallCommitSyncData", "CallCommitGeneration", "CreateCommitData", "CallDeleteCommit", "CallFirstCommitId", "CallCommitHeadIds",
          "CallLastCommitId", "CallNephewCommitIds", "CallResetCommits", "ReturnCommitData", "ReturnCommitHeader",
          "ReturnCommitSyncData", "ReturnOptionalCommitId", "ReturnSetOfCommitId", "ReturnVectorOfCommitData"}},
        {makeRemoteDatabasingProtocol(), "RemoteDatabasing",
         {"ThrowError", "ReturnBlob", "ReturnBlobId", "ReturnBool", "ReturnInt64", "ReturnOptionalBlob",
          "ReturnOptionalInt64", "ReturnOptionalString", "ReturnSetOfUUId", "ReturnString", "ReturnUUId",
          "ReturnVectorOfKey", "ReturnVectorOfString", "ReturnVoid", "CallDatabases", "CallSetDatabase",
          "CallGetDatabase", "CallUnsetDatabase", "CallBeginTransaction", "CallCommit", "CallRollback",
          "CallInTransaction", "CallDataVersion", "CallPath", "CallCodecName", "CallDocumentation", "CallUUId",
          "CallDefinitions", "CallDefinitionsHexDigest", "CallExtendDefinitions", "ReturnDefinitions",
          "ReturnDefinitionsExtendInfo", "CallBlob", "CallBlobIds", "CallBlobInfo", "CallBlobInfos", "CallBlobRead",
          "CallBlobStatistics", "CallBlobStreamClose", "CallBlobStreamCreate", "CallBlobStreamDelete",
          "CallBlobStreamWrite", "CallCreateBlob", "CallCreateZeroBlob", "CallDelBlob", "CallFreezeBlob",
          "CallReadBlob", "CallWriteBlob", "ReturnBlobInfo", "ReturnBlobStatistics", "ReturnSetOfBlobId",
          "ReturnVectorOfBlobInfo", "CallDelInAttachment", "CallGetInAttachment", "CallHasInAttachment",
          "CallKeysInAttachment", "CallSetInAttachment"}},
        {makeRemoteServiceProtocol(), "RemoteService",
         {"ThrowError", "CallService", "ReturnService", "CallFunction", "ReturnValue", "ReturnBool", "ReturnVoid",
          "CallAttachmentFunction", "CallAttachmentGettingGet", "CallAttachmentGettingHas",
          "CallAttachmentGettingKeys", "CallAttachmentMutatingDiff", "CallAttachmentMutatingInsertInXArray",
          "CallAttachmentMutatingRemoveInXArray", "CallAttachmentMutatingSet", "CallAttachmentMutatingSubtractInMap",
          "CallAttachmentMutatingSubtractInSet", "CallAttachmentMutatingUnionInMap",
          "CallAttachmentMutatingUnionInSet", "CallAttachmentMutatingUpdate", "CallAttachmentMutatingUpdateInMap",
          "CallAttachmentMutatingUpdateInXArray"}},
        // clang-format on
    };
    // A set absorbs a name typed twice without complaint. The literal counts catch such a slip in
    // the tables above before they are used as the expectation.
    EXPECT_EQ(cases[0].packets.size(), 74u);
    EXPECT_EQ(cases[1].packets.size(), 57u);
    EXPECT_EQ(cases[2].packets.size(), 22u);
    for (const auto& c : cases) {
        EXPECT_EQ(c.protocol->name(), c.name);
        // namesIn drops an ID without a table entry, so the name sets alone could agree while the
        // protocol held an extra ID. Comparing the counts closes that gap.
        EXPECT_EQ(c.protocol->packetIds().size(), c.packets.size());
        EXPECT_EQ(namesIn(*c.protocol), c.packets) << c.name;
    }
    // The same ID is asked of a protocol that lacks it and of one that has it, so a has() that
    // gave one constant answer would fail here.
    EXPECT_FALSE(makeRemoteDatabasingProtocol()->has(RPCPacketCallService::classPacketId()));
    EXPECT_TRUE(makeRemoteServiceProtocol()->has(RPCPacketCallService::classPacketId()));
}

// Each call names the class of its answer; that answer travels in every protocol of the call.
template <class Call>
void expectAnswerShared() {
    // Packet classes that expect no reply name RPCPacketNoAnswer as their Answer. The check is at
    // compile time so that Call::Answer::classPacketId() is not instantiated for that marker. It
    // also means that a class passed in must define an Answer type, even when it is not a call.
    if constexpr (!std::is_same_v<typename Call::Answer, RPCPacketNoAnswer>) {
        for (const auto& protocol :
             {makeRemoteCommitDatabasingProtocol(), makeRemoteDatabasingProtocol(), makeRemoteServiceProtocol()}) {
            // A protocol without the call asserts nothing. CallPing, for example, is listed in
            // RemoteCommitDatabasing alone, so its answer is required there and not in the other
            // two.
            if (protocol->has(Call::classPacketId())) {
                EXPECT_TRUE(protocol->has(Call::Answer::classPacketId()))
                    << rpcPacketInfo(Call::kind).name << " in " << protocol->name();
            }
        }
    }
}

TEST(RPCProtocols, AnswersShareTheProtocolsOfTheirCalls) {
    // The lambda takes the packet class as an explicit template argument, because there is no
    // object to deduce it from. The list of classes comes from forEachPacketClass, so none is
    // named here.
    RPCTest::forEachPacketClass([]<class Packet>() { expectAnswerShared<Packet>(); });
}

TEST(RPCProtocols, AnIdTheProtocolLacksDecodesAsAThrowError) {
    // CallPing belongs to RemoteCommitDatabasing and is missing from RemoteDatabasing, which makes
    // it a real ID that is unknown here. The refusal comes back as a decoded packet, not as an
    // exception.
    const auto answer =
        makeRemoteDatabasingProtocol()->decode("Oktra.Caller", RPCPacketCallPing::classPacketId(), Blob{});
    const auto* thrown = answer->as<RPCPacketThrowError>();
    // Stops the test on a null pointer, since the lines below dereference it.
    ASSERT_NE(thrown, nullptr);
    // The component is the first argument given to decode, so the error names the caller rather
    // than the protocol. The duplicate test below gets "Oktra.RPCProtocol" instead.
    EXPECT_EQ(thrown->error().component(), "Oktra.Caller");
    EXPECT_EQ(thrown->error().domain(), Domains::RPCErrors);
    EXPECT_EQ(thrown->error().code(), 1);
    EXPECT_EQ(thrown->error().message(),
              "Unknown RPC packet ID {4699f1b4-1efb-4163-a5fb-3b8bd69aafcc} [Oktra::RPCProtocol::decode].");
}

TEST(RPCProtocols, ADuplicateIdIsRefusedAndChangesNothing) {
    auto protocol = makeRemoteServiceProtocol();
    // The ID of ThrowError is offered with the decoder of ReturnVoid. The mismatch is deliberate:
    // if add replaced the entry, the final decode of this test would no longer yield a ThrowError.
    const Error error =
        raised([&] { protocol->add(RPCPacketThrowError::classPacketId(), &RPCPacketReturnVoid::decode); });
    EXPECT_EQ(error.component(), "Oktra.RPCProtocol");
    EXPECT_EQ(error.code(), 0);
    EXPECT_EQ(error.message(),
              "packet ID {896e5f57-3c80-4778-b57b-d7e5b1347644} is already registered in protocol "
              "RemoteService [RemoteService].");
    // 22 is the size of the RemoteService vocabulary, so the refused add left no extra entry.
    EXPECT_EQ(protocol->packetIds().size(), 22u);
    // Decoding a real ThrowError shows that the first decoder is still the registered one, which
    // the count alone could not tell.
    const Blob body = encodeRPCMessage(*RPCPacketThrowError::make(Error("h", "p", "c", "d", 1, "m")));
    EXPECT_NE(decodeRPCMessage(*protocol, "c", body)->as<RPCPacketThrowError>(), nullptr);
}

TEST(RPCProtocols, ASharedAnswerDecodesAlikeEverywhere) {
    // Encoding takes no protocol, so one body serves for the three of them, and a difference in
    // the result can come only from the protocol that decodes it.
    const Blob body = encodeRPCMessage(*RPCPacketReturnBool::make(true));
    for (const auto& protocol :
         {makeRemoteCommitDatabasingProtocol(), makeRemoteDatabasingProtocol(), makeRemoteServiceProtocol()}) {
        const auto decoded = decodeRPCMessage(*protocol, "c", body);
        ASSERT_NE(decoded->as<RPCPacketReturnBool>(), nullptr) << protocol->name();
        EXPECT_TRUE(decoded->as<RPCPacketReturnBool>()->value());
    }
}

// A body is the packet ID and the payload as a Blob; anything else fails as a plain read of the
// two fields would, and bytes after the payload are not read.
TEST(RPCProtocols, MessageBodies) {
    const auto protocol = makeRemoteCommitDatabasingProtocol();
    const Blob ping = encodeRPCMessage(*RPCPacketCallPing::make());
    // The offsets used below give the layout: a type byte at 0, the 16 ID bytes at 1 to 16, a type
    // byte at 17 and the eight bytes of the payload size from 18. A ping has an empty payload, so
    // its body ends where a payload would start, after 26 bytes.
    ASSERT_EQ(ping.size(), rpcPayloadOffset);

    Blob trailing = encodeRPCMessage(*RPCPacketReturnBool::make(false));
    // The size field inside the body is not updated, so the two added bytes lie outside the
    // payload Blob.
    trailing.insert(trailing.end(), {0x00, 0x01});
    const auto kept = decodeRPCMessage(*protocol, "c", trailing);
    ASSERT_NE(kept->as<RPCPacketReturnBool>(), nullptr);
    EXPECT_FALSE(kept->as<RPCPacketReturnBool>()->value());

    Blob longer = ping;
    // The lowest byte of the size changes from 0 to 5 while no byte follows the size field, so the
    // payload read runs past the end.
    longer[18] = 5;  // a payload size beyond the body
    Blob untokened = ping;
    untokened[0] = 14;
    Blob noBlob = ping;
    noBlob[17] = 4;
    // Code 2 marks the rows where the bytes run out, code 11 those where a type byte is not the
    // expected one. The reader method in `where` shows how far decoding got: a cut at 10 leaves 9
    // of the 16 ID bytes, a cut at 20 leaves 2 of the 8 size bytes.
    const struct {
        const char* what;
        Blob body;
        int64_t code;
        std::string where;
    } cases[] = {
        {"empty", {}, 2, "readUUId"},
        {"cut in the id", Blob(ping.begin(), ping.begin() + 10), 2, "readUUId"},
        {"cut in the payload size", Blob(ping.begin(), ping.begin() + 20), 2, "readUInt64"},
        {"payload beyond the body", longer, 2, "readBlob"},
        {"a string first", untokened, 11, "readUUId"},
        {"no Blob second", noBlob, 11, "readBlob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A malformed body throws, unlike the unknown ID above, which decode answers with a
        // packet.
        const Error error = raised([&] { decodeRPCMessage(*protocol, "c", c.body); });
        EXPECT_EQ(error.domain(), Domains::StreamErrors);
        EXPECT_EQ(error.code(), c.code);
        // The closing bracket is part of the search text, so a method whose name merely starts
        // with the expected one does not match.
        EXPECT_NE(error.message().find("Decoder::" + c.where + "]"), std::string::npos) << error.message();
    }
}

}  // namespace
