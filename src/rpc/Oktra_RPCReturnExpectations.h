// Generated from codegen/packets.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The return expectations: what a caller does with the answer of a call. Each takes the answer
// and, when it is of the expected class, returns the value it carries (moved out: the answer is
// about to be dropped); a ThrowError answer throws the Error it carries, with the host, process,
// component, domain, code and message of the peer that raised it; any other answer throws
// RPCErrors 10 (component "Oktra.RPCSideClientCall"). One function per answer class of the
// packet list: expectReturnBlob, expectReturnBool, ..., expectReturnVoid.

#include <memory>
#include <type_traits>
#include <utility>

#include "Oktra_RPCPackets.h"

namespace Oktra {

// What an answer class carries.
template <class Packet>
using RPCValueOf = std::decay_t<decltype(std::declval<const Packet&>().value())>;

RPCValueOf<RPCPacketReturnBool> expectReturnBool(const std::shared_ptr<RPCPacket>& answer);
void expectReturnVoid(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnBlob> expectReturnBlob(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnBlobId> expectReturnBlobId(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnBlobInfo> expectReturnBlobInfo(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnBlobStatistics> expectReturnBlobStatistics(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnCommitData> expectReturnCommitData(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnCommitHeader> expectReturnCommitHeader(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnCommitSyncData> expectReturnCommitSyncData(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnDefinitions> expectReturnDefinitions(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnDefinitionsExtendInfo> expectReturnDefinitionsExtendInfo(
    const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnInt64> expectReturnInt64(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnOptionalBlob> expectReturnOptionalBlob(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnOptionalCommitId> expectReturnOptionalCommitId(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnOptionalInt64> expectReturnOptionalInt64(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnOptionalString> expectReturnOptionalString(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnOptionalUUId> expectReturnOptionalUUId(const std::shared_ptr<RPCPacket>& answer);
void expectReturnPong(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnSetOfBlobId> expectReturnSetOfBlobId(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnSetOfCommitId> expectReturnSetOfCommitId(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnSetOfUUId> expectReturnSetOfUUId(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnString> expectReturnString(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnUUId> expectReturnUUId(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnVectorOfBlobData> expectReturnVectorOfBlobData(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnVectorOfBlobInfo> expectReturnVectorOfBlobInfo(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnVectorOfCommitData> expectReturnVectorOfCommitData(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnVectorOfKey> expectReturnVectorOfKey(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnVectorOfString> expectReturnVectorOfString(const std::shared_ptr<RPCPacket>& answer);
RPCValueOf<RPCPacketReturnValue> expectReturnValue(const std::shared_ptr<RPCPacket>& answer);

// The expectation of an answer class, for code that holds the class: RPCExpectation<Answer>::take.
template <class Answer>
struct RPCExpectation;
template <>
struct RPCExpectation<RPCPacketReturnBool> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnBool(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnVoid> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnVoid(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnBlob> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnBlob(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnBlobId> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnBlobId(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnBlobInfo> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnBlobInfo(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnBlobStatistics> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnBlobStatistics(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnCommitData> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnCommitData(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnCommitHeader> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnCommitHeader(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnCommitSyncData> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnCommitSyncData(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnDefinitions> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnDefinitions(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnDefinitionsExtendInfo> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnDefinitionsExtendInfo(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnInt64> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnInt64(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnOptionalBlob> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnOptionalBlob(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnOptionalCommitId> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnOptionalCommitId(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnOptionalInt64> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnOptionalInt64(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnOptionalString> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnOptionalString(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnOptionalUUId> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnOptionalUUId(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnPong> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnPong(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnSetOfBlobId> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnSetOfBlobId(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnSetOfCommitId> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnSetOfCommitId(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnSetOfUUId> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnSetOfUUId(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnString> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnString(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnUUId> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnUUId(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnVectorOfBlobData> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnVectorOfBlobData(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnVectorOfBlobInfo> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnVectorOfBlobInfo(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnVectorOfCommitData> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnVectorOfCommitData(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnVectorOfKey> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnVectorOfKey(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnVectorOfString> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnVectorOfString(answer); }
};
template <>
struct RPCExpectation<RPCPacketReturnValue> {
    static auto take(const std::shared_ptr<RPCPacket>& answer) { return expectReturnValue(answer); }
};

}  // namespace Oktra
