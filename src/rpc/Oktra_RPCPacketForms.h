#pragma once
// The field forms of RPC packets: how each kind of field a packet carries is written to and read
// from the payload stream of its message, one struct per form (`RPCForm<Form>`, named by the
// field columns of the packet list, codegen/packets.py). Each has the type the packet holds
// (`Value`), `write` and `read`. A composite form writes its parts in a fixed order with nothing
// around them; a record that may be absent is a Bool first (false: absent, nothing follows).
//
// Reading is of untrusted bytes: a count is held against the bytes that remain before anything is
// sized from it, and a record that the packet's operation dereferences is refused when absent
// (RPCErrors 3), never handed on as null.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_CommitId.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_UUId.h"

namespace Oktra {

class BlobData;
class BlobInfo;
class BlobStatistics;
class CommitData;
class CommitHeader;
class CommitSyncData;
class ServiceRemoteAttachmentFunctionPool;
class ServiceRemoteFunctionPool;
class StreamReading;
class StreamWriting;
enum class RPCPacketKind : uint8_t;

// The identity of a key value on the wire: the instance's id, then its concept's runtime id.
struct RPCKey {
    UUId instanceId;
    UUId conceptRuntimeId;

    bool operator==(const RPCKey& other) const = default;
};

// What the forms of one packet read from: its payload, the packet named in refusals, and the
// definitions read last, against which the types of function prototypes resolve (a service's
// pools come after its definitions).
struct RPCFieldReading {
    const std::shared_ptr<StreamReading>& reading;
    RPCPacketKind packet;
    std::shared_ptr<const Definitions> definitions;
};

#define OKTRA_RPC_FORM(Form, ...)                                                             \
    struct RPCForm##Form {                                                                    \
        using Value = __VA_ARGS__;                                                            \
        static void write(const std::shared_ptr<StreamWriting>& writing, const Value& value); \
        static Value read(RPCFieldReading& reading);                                          \
    };

// One operation of the stream each.
OKTRA_RPC_FORM(Bool, bool)
OKTRA_RPC_FORM(UInt64, uint64_t)
OKTRA_RPC_FORM(Int64, int64_t)
OKTRA_RPC_FORM(UUId, UUId)
OKTRA_RPC_FORM(BlobId, BlobId)
OKTRA_RPC_FORM(CommitId, CommitId)
OKTRA_RPC_FORM(String, std::string)
OKTRA_RPC_FORM(Blob, Blob)
// A transaction mode as the UInt8 of its low 8 bits.
OKTRA_RPC_FORM(Mode, int32_t)
// A byte count as a Blob of that many zero bytes: the speed tests move the bytes themselves.
OKTRA_RPC_FORM(ZeroBlobSize, uint64_t)
// UInt8 data type, UInt8 components; taken as they come.
OKTRA_RPC_FORM(BlobLayout, BlobLayout)
// UUId instanceId, UUId conceptRuntimeId.
OKTRA_RPC_FORM(Key, RPCKey)

// UInt64 count, then the elements in the set's order; a repeated element is kept once.
OKTRA_RPC_FORM(SetOfBlobId, std::set<BlobId>)
OKTRA_RPC_FORM(SetOfCommitId, std::set<CommitId>)
OKTRA_RPC_FORM(SetOfUUId, std::set<UUId>)

// UInt64 count, then the elements in order, each in its own form.
OKTRA_RPC_FORM(VectorOfString, std::vector<std::string>)
OKTRA_RPC_FORM(VectorOfKey, std::vector<RPCKey>)
// An entry may be absent (a blob the store lacks).
OKTRA_RPC_FORM(VectorOfBlobInfo, std::vector<std::shared_ptr<const BlobInfo>>)
// Every entry must be present, with, for commit data, its header: the receiver stores them.
OKTRA_RPC_FORM(VectorOfBlobData, std::vector<std::shared_ptr<const BlobData>>)
OKTRA_RPC_FORM(VectorOfCommitData, std::vector<std::shared_ptr<const CommitData>>)

// Bool present, then the value when present.
OKTRA_RPC_FORM(OptionalBlob, std::optional<Blob>)
OKTRA_RPC_FORM(OptionalCommitId, std::optional<CommitId>)
OKTRA_RPC_FORM(OptionalInt64, std::optional<int64_t>)
OKTRA_RPC_FORM(OptionalString, std::optional<std::string>)
OKTRA_RPC_FORM(OptionalUUId, std::optional<UUId>)

// Records behind a Bool present. BlobInfo: BlobId, BlobLayout, UInt64 size, Bool chunked, Int64
// rowId. BlobStatistics: UInt64 count, totalSize, minSize, maxSize. CommitHeader: CommitId
// commitId, CommitId parentId, Double timestamp, String label, Int32 type, CommitId targetId.
// CommitData: the CommitHeader form, then Blob data. CommitSyncData: String codecName, String
// definitionsHexDigest, VectorOfCommitData. Definitions: the definitions writer's form.
OKTRA_RPC_FORM(BlobInfo, std::shared_ptr<const BlobInfo>)
OKTRA_RPC_FORM(BlobStatistics, std::shared_ptr<const BlobStatistics>)
// May be absent (a commit the store lacks).
OKTRA_RPC_FORM(CommitHeader, std::shared_ptr<const CommitHeader>)
// May be absent (a commit the store lacks); when present, its header must be.
OKTRA_RPC_FORM(CommitData, std::shared_ptr<const CommitData>)
// The same wire form; absence is refused.
OKTRA_RPC_FORM(CommitDataRequired, std::shared_ptr<const CommitData>)
OKTRA_RPC_FORM(CommitSyncData, std::shared_ptr<const CommitSyncData>)
OKTRA_RPC_FORM(Definitions, std::shared_ptr<const Definitions>)
// The definitions writer's form with no present flag: absence cannot be expressed, and writing
// none throws.
OKTRA_RPC_FORM(DefinitionsBare, std::shared_ptr<const Definitions>)

// Five SetOfUUId (concepts, clubs, enumerations, structures, attachments), then the memberships:
// UInt64 count, per club its UUId and a SetOfUUId of the concepts added to it.
OKTRA_RPC_FORM(DefinitionsExtendInfo, Definitions::ExtendInfo)
// String hostName, processName, component, domain; Int32 code (the low 32 bits, widened back with
// its sign); String message. The rebuilt Error names the host and process that raised it.
OKTRA_RPC_FORM(Error, Error)
// UInt64 count, then each pool: UUId uuid, String name, String documentation, UInt64 function
// count, per function (Bool isMutable for an attachment function) String documentation and its
// prototype: String name, UInt64 parameter count, per parameter String name and its type form,
// then the return type form.
OKTRA_RPC_FORM(FunctionPools, std::vector<std::shared_ptr<const ServiceRemoteFunctionPool>>)
OKTRA_RPC_FORM(AttachmentFunctionPools, std::vector<std::shared_ptr<const ServiceRemoteAttachmentFunctionPool>>)

#undef OKTRA_RPC_FORM

}  // namespace Oktra
