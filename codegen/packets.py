"""The RPC packets, listed once: every packet class, its kind, its entry in the table of IDs and
names, the three protocols, the decoders and the return expectations, and the matching of a call
with the operation it stands for, come from these rows (codegen/gen_packets.py writes them out as
C++). A new packet is one row here. The IDs and names are the wire protocol: never change one.

A row, Packet(Class, Name, PacketId, Protocols, Role, Operation, Answer, Description, fields=[...]):
  Class        the class is RPCPacket<Class>, its kind RPCPacketKind::<Class>
  Name         the packet's name in descriptions and errors (not sent)
  PacketId     the packet's identity on the wire, parsed once when the library loads
  Protocols    C "RemoteCommitDatabasing", D "RemoteDatabasing", S "RemoteService", or a union
  Role         Call (a call or a callback); Return (an answer carrying `value`), ReturnNothing,
               ReturnFields (an answer of fields of its own); Throw
  Operation    of a call: the operation it stands for, of Databasing in D, of CommitDatabasing in
               C (every operation of both but close and isClosed has its call), of
               AttachmentGetting or AttachmentMutating in S (every one has its call, whose
               value is checked as the operand kind its row in codegen/operations.py gives);
               "" for none
  Answer       of a call: the answer class (RPCPacket<Answer>), NoAnswer when none is fixed
  Description  the C++ expression `description()` returns, over the field accessors and the
               describe builders of RPCPacket
  fields       (Form, name) in wire order: RPCForm<Form> (Oktra_RPCPacketForms.h) writes and
               reads the field, the class holds it as `name_` and shows it as `name()`
"""

from typing import NamedTuple

PROTOCOLS = {"C": "RemoteCommitDatabasing", "D": "RemoteDatabasing", "S": "RemoteService"}
ROLES = ("Call", "Return", "ReturnNothing", "ReturnFields", "Throw")


class Packet(NamedTuple):
    cls: str
    name: str
    packet_id: str
    protocols: str
    role: str
    operation: str
    answer: str
    description: str
    fields: list = []


# fmt: off
PACKETS = [
    # Answers of every protocol.
    Packet("ThrowError", "ThrowError", "896e5f57-3c80-4778-b57b-d7e5b1347644", "CDS", "Throw", "", "NoAnswer", "describeString(error().text())", fields=[("Error", "error")]),
    Packet("ReturnBool", "ReturnBool", "b0a14f40-b9b6-47ee-a08a-ebbe0333c688", "CDS", "Return", "", "NoAnswer", 'describe(value() ? "true" : "false")', fields=[("Bool", "value")]),
    Packet("ReturnVoid", "ReturnVoid", "2849cd83-ba8d-4619-9bd5-0100ed1d52f7", "CDS", "ReturnNothing", "", "NoAnswer", "name()"),
    # The connection checks of a commit database.
    Packet("CallPing", "CallPing", "4699f1b4-1efb-4163-a5fb-3b8bd69aafcc", "C", "Call", "", "ReturnPong", "name()"),
    Packet("CallUploadData", "CallUploadData", "612d3514-b175-489a-91a8-d82c6ce9ed13", "C", "Call", "", "ReturnVoid", "describeSize(size())", fields=[("ZeroBlobSize", "size")]),
    Packet("CallDownloadData", "CallDownloadData", "20d3e400-612d-48bf-a929-a1d3c24d6f2c", "C", "Call", "", "ReturnOptionalBlob", "describeSize(size())", fields=[("ZeroBlobSize", "size")]),
    # The operations both drivers share, in their order.
    Packet("CallBeginTransaction", "CallBeginTransaction", "41ab4790-010a-440b-98ff-b808a97a2797", "CD", "Call", "beginTransaction", "ReturnVoid", "describeString(transactionModeName(mode()))", fields=[("Mode", "mode")]),
    Packet("CallCommit", "CallCommit", "8481378c-8031-44ec-bfa5-6a5278bc6f04", "CD", "Call", "commit", "ReturnVoid", "name()"),
    Packet("CallRollback", "CallRollback", "07643e11-5878-4b71-b315-4aa4c1396cfa", "CD", "Call", "rollback", "ReturnVoid", "name()"),
    Packet("CallInTransaction", "CallInTransaction", "48b1072d-7c9e-4c3a-8615-6d02eb06dac4", "CD", "Call", "inTransaction", "ReturnBool", "name()"),
    Packet("CallDataVersion", "CallDataVersion", "61f9236e-52e5-493c-a0c3-e0d76a492df6", "CD", "Call", "dataVersion", "ReturnInt64", "name()"),
    Packet("CallPath", "CallPath", "370d2c1b-5281-44ef-98ae-8152f62e50c6", "CD", "Call", "path", "ReturnString", "name()"),
    Packet("CallCodecName", "CallCodecName", "dca55759-86c3-446a-b4f7-ab88a7dc1c0f", "CD", "Call", "codecName", "ReturnString", "name()"),
    Packet("CallUUId", "CallUUId", "a85e8540-cd9c-40a6-9b29-a5080107fee9", "CD", "Call", "uuid", "ReturnUUId", "name()"),
    Packet("CallDocumentation", "CallDocumentation", "6a82da1c-9ce6-4696-a68f-e5cc53bbdb4c", "CD", "Call", "documentation", "ReturnString", "name()"),
    Packet("CallDefinitions", "CallDefinitions", "375fab9b-2ef0-4523-8558-41ae720d719c", "CD", "Call", "definitions", "ReturnDefinitions", "name()"),
    Packet("CallExtendDefinitions", "CallExtendDefinitions", "3f969b7e-1a36-4233-9d2a-4b049330f28d", "CD", "Call", "extendDefinitions", "ReturnDefinitionsExtendInfo", "name()", fields=[("Definitions", "definitions")]),
    Packet("CallDefinitionsHexDigest", "CallDefinitionsHexDigest", "22fe6e16-6494-4679-b731-f3241301d49e", "CD", "Call", "definitionsHexDigest", "ReturnString", "name()"),
    Packet("CallBlobStatistics", "CallBlobStatistics", "fa3cec40-4267-46bf-bf4d-ec3cdf7623d3", "CD", "Call", "blobStatistics", "ReturnBlobStatistics", "name()"),
    Packet("CallBlobIds", "CallBlobIds", "5d5d26d7-3f82-4bbb-9255-b59e93077d65", "CD", "Call", "blobIds", "ReturnSetOfBlobId", "name()"),
    Packet("CallBlobInfo", "CallBlobInfo", "9726c7c8-f7a6-4d62-8a57-14a0bd12d241", "CD", "Call", "blobInfo", "ReturnBlobInfo", "describeBlobId(blobId())", fields=[("BlobId", "blobId")]),
    Packet("CallBlobInfos", "CallBlobInfos", "737a7dd1-9e8a-41ef-8e20-087e70d2aef0", "CD", "Call", "blobInfos", "ReturnVectorOfBlobInfo", "describeCount(blobIds().size())", fields=[("SetOfBlobId", "blobIds")]),
    Packet("CallBlob", "CallBlob", "68422c3c-5687-4613-ba55-858d84db51d7", "CD", "Call", "blob", "ReturnOptionalBlob", "describeBlobId(blobId())", fields=[("BlobId", "blobId")]),
    Packet("CallBlobRead", "CallBlobRead", "35a21530-bc00-43b0-a838-8dd9c8447d32", "CD", "Call", "blobRead", "ReturnBlob", 'describe("rowId=" + std::to_string(rowId()) + ", size=" + std::to_string(size()))', fields=[("Int64", "rowId"), ("UInt64", "size")]),
    Packet("CallCreateBlobWithId", "CallCreateBlobWithId", "582ad65a-c637-4d28-8583-de843c0105d4", "C", "Call", "createBlob", "ReturnBool", "describeBlobIdLayoutSize(blobId(), blobLayout(), blob().size())", fields=[("BlobId", "blobId"), ("BlobLayout", "blobLayout"), ("Blob", "blob")]),
    Packet("CallBlobStreamCreate", "CallBlobStreamCreate", "2e082567-667f-4aff-8bf5-acb870ba7fac", "CD", "Call", "blobStreamCreate", "ReturnUUId", "describeLayoutSize(blobLayout(), size())", fields=[("BlobLayout", "blobLayout"), ("UInt64", "size")]),
    Packet("CallBlobStreamWrite", "CallBlobStreamWrite", "6b2bc841-475f-45f4-8acb-d396eae19be6", "CD", "Call", "blobStreamWrite", "ReturnVoid", 'describe("streamId=" + streamId().bracedRepresentation() + ", size=" + std::to_string(blob().size()) + ", offset=" + std::to_string(offset()))', fields=[("UUId", "streamId"), ("Blob", "blob"), ("UInt64", "offset")]),
    Packet("CallBlobStreamClose", "CallBlobStreamClose", "b1357c29-31e8-4d97-b375-6964b1d0c9fa", "CD", "Call", "blobStreamClose", "ReturnVoid", 'describe("streamId=" + streamId().bracedRepresentation() + ", blobId=" + blobId().representation())', fields=[("UUId", "streamId"), ("BlobId", "blobId")]),
    Packet("CallBlobStreamDelete", "CallBlobStreamDelete", "59846c5f-2689-4283-8f27-6632f5f1398f", "CD", "Call", "blobStreamDelete", "ReturnVoid", 'describe("streamId=" + streamId().bracedRepresentation())', fields=[("UUId", "streamId")]),
    Packet("CallCreateZeroBlob", "CallCreateZeroBlob", "cb0e4108-87c8-43a7-9952-0310038a5f68", "CD", "Call", "createZeroBlob", "ReturnBool", "describeBlobIdLayoutSize(blobId(), blobLayout(), size())", fields=[("BlobId", "blobId"), ("BlobLayout", "blobLayout"), ("UInt64", "size")]),
    Packet("CallWriteBlob", "CallWriteBlob", "52554730-81dc-486e-954b-44d0794d1717", "CD", "Call", "writeBlob", "ReturnVoid", "describeBlobIdSizeOffset(blobId(), blob().size(), offset())", fields=[("BlobId", "blobId"), ("Blob", "blob"), ("UInt64", "offset")]),
    Packet("CallFreezeBlob", "CallFreezeBlob", "8a55f1bc-46c6-4116-a539-95c846518a3d", "CD", "Call", "freezeBlob", "ReturnBool", 'describe("blobId=" + blobId().representation())', fields=[("BlobId", "blobId")]),
    Packet("CallReadBlob", "CallReadBlob", "33662ad9-ec6b-4cf1-a480-8af4fd02e77b", "CD", "Call", "readBlob", "ReturnBlob", "describeBlobIdSizeOffset(blobId(), size(), offset())", fields=[("BlobId", "blobId"), ("UInt64", "size"), ("UInt64", "offset")]),
    # The operations of a commit database of its own.
    Packet("CallUnknownBlobIds", "CallUnknownBlobIds", "56f20d5f-bf61-4dea-abf2-398fdac2ed58", "C", "Call", "unknownBlobIds", "ReturnSetOfBlobId", "describeCount(blobIds().size())", fields=[("SetOfBlobId", "blobIds")]),
    Packet("CallBlobDatas", "CallBlobDatas", "35b34bef-c28d-40c3-9b95-92141e956987", "C", "Call", "blobDatas", "ReturnVectorOfBlobData", "describeCount(blobIds().size())", fields=[("SetOfBlobId", "blobIds")]),
    Packet("CallCreateBlobs", "CallCreateBlobs", "fabdf065-e34e-4481-84c4-db1c89d4a917", "C", "Call", "createBlobs", "ReturnSetOfBlobId", "describeCount(blobDatas().size())", fields=[("VectorOfBlobData", "blobDatas")]),
    Packet("CallCommitIds", "CallCommitIds", "1eae023a-2386-4ab7-be24-fa9afac3f3a1", "C", "Call", "commitIds", "ReturnSetOfCommitId", "name()"),
    Packet("CallHeadCommitIds", "CallCommitHeadIds", "29bf7ed0-f9d7-4ba9-b099-6d93f424cc22", "C", "Call", "headCommitIds", "ReturnSetOfCommitId", "name()"),
    Packet("CallChildrenCommitIds", "CallChildrenCommitIds", "47778c09-18f5-4e6e-b62d-c0ed01639e81", "C", "Call", "childrenCommitIds", "ReturnSetOfCommitId", "describeCommitId(commitId())", fields=[("CommitId", "commitId")]),
    Packet("CallNephewCommitIds", "CallNephewCommitIds", "31916f86-d3e3-4b08-b1a6-9b3ed7b5b899", "C", "Call", "nephewCommitIds", "ReturnSetOfCommitId", "describeCommitId(commitId())", fields=[("CommitId", "commitId")]),
    Packet("CallFirstCommitId", "CallFirstCommitId", "9be03670-6a0f-45d3-a21b-508e7ce17292", "C", "Call", "firstCommitId", "ReturnOptionalCommitId", "name()"),
    Packet("CallLastCommitId", "CallLastCommitId", "695d8da5-7eb2-4c23-92f1-9a4259eb8cb1", "C", "Call", "lastCommitId", "ReturnOptionalCommitId", "name()"),
    Packet("CallCommitExists", "CallCommitExists", "534724df-b006-4173-815f-f0e1369bcbfe", "C", "Call", "commitExists", "ReturnBool", "describeCommitId(commitId())", fields=[("CommitId", "commitId")]),
    Packet("CallCommitHeader", "CallCommitHeader", "4490628e-bf12-41da-bf6d-8e0ea8ed931f", "C", "Call", "commitHeader", "ReturnCommitHeader", "describeCommitId(commitId())", fields=[("CommitId", "commitId")]),
    Packet("CallCreateCommitData", "CreateCommitData", "b41eda68-c925-4169-a938-a53af51837d2", "C", "Call", "createCommitData", "ReturnBool", "describeCommitData(commitData())", fields=[("CommitDataRequired", "commitData")]),
    Packet("CallCommitData", "CallCommitData", "d50b10a1-28d1-4461-bdac-61569b5c5e8b", "C", "Call", "commitData", "ReturnCommitData", "describeCommitId(commitId())", fields=[("CommitId", "commitId")]),
    Packet("CallCommitDataAll", "CallCommitDataAll", "738852e8-e797-4385-9bef-1e0c922180b6", "C", "Call", "commitDataAll", "ReturnVectorOfCommitData", "name()"),
    Packet("CallCommitDatas", "CallCommitDatas", "51a9841a-ea15-4c9a-921f-e20b8cc037f0", "C", "Call", "commitDatas", "ReturnVectorOfCommitData", "describeCount(commitIds().size())", fields=[("SetOfCommitId", "commitIds")]),
    Packet("CallDeleteCommit", "CallDeleteCommit", "2be08c62-343b-478c-b59b-4b6e5c754fc9", "C", "Call", "deleteCommit", "ReturnVoid", "describeCommitId(commitId())", fields=[("CommitId", "commitId")]),
    Packet("CallResetCommits", "CallResetCommits", "2a1483c7-d624-461b-80e8-b50e8221ecc4", "C", "Call", "resetCommits", "ReturnVoid", "name()"),
    Packet("CallCommitSyncData", "CallCommitSyncData", "17add7d7-e22c-4648-a426-1a60ecd59659", "C", "Call", "commitSyncData", "ReturnCommitSyncData", "describeCount(commitIds().size())", fields=[("SetOfCommitId", "commitIds")]),
    Packet("CallCommitGeneration", "CallCommitGeneration", "7998da7f-7e18-4e2a-a482-cd27022e2ad3", "C", "Call", "commitGeneration", "ReturnOptionalInt64", "describeCommitId(commitId())", fields=[("CommitId", "commitId")]),
    # The operations of a key/value database of its own, and the choice of a database.
    Packet("CallCreateBlob", "CallCreateBlob", "b1ac4163-44f1-4a34-bb71-05e6192c2dc3", "D", "Call", "createBlob", "ReturnBlobId", "describeLayoutSize(blobLayout(), blob().size())", fields=[("BlobLayout", "blobLayout"), ("Blob", "blob")]),
    Packet("CallDelBlob", "CallDelBlob", "35c18953-7e46-49d7-9412-2497d9ba8c38", "D", "Call", "delBlob", "ReturnBool", "describeBlobId(blobId())", fields=[("BlobId", "blobId")]),
    Packet("CallDatabases", "CallDatabases", "6f9c1c93-4c7c-417a-a71c-9ea13cad530f", "D", "Call", "", "ReturnVectorOfString", "name()"),
    Packet("CallSetDatabase", "CallSetDatabase", "f1a042e0-bbbd-47be-ab91-c8ed70ccc9fe", "D", "Call", "", "ReturnVoid", "describeString(database())", fields=[("String", "database")]),
    Packet("CallGetDatabase", "CallGetDatabase", "f32fae45-e777-41c9-bead-5472b3f85fbc", "D", "Call", "", "NoAnswer", "name()"),
    Packet("CallUnsetDatabase", "CallUnsetDatabase", "95fcabf3-02e7-425c-88d9-c52f5e22dbd2", "D", "Call", "", "NoAnswer", "name()"),
    Packet("CallKeysInAttachment", "CallKeysInAttachment", "3c5cb735-928e-4e80-bc46-954dc87cd52b", "D", "Call", "keys", "ReturnVectorOfKey", "describeUUId(attachmentRuntimeId())", fields=[("UUId", "attachmentRuntimeId")]),
    Packet("CallHasInAttachment", "CallHasInAttachment", "c3b724b3-68c9-4a86-90f9-e8ddb5c2ea23", "D", "Call", "has", "ReturnBool", "describeUUId(attachmentRuntimeId())", fields=[("UUId", "attachmentRuntimeId"), ("Key", "key")]),
    Packet("CallGetInAttachment", "CallGetInAttachment", "192b4990-0908-4ef4-9a82-1671851a07de", "D", "Call", "get", "ReturnOptionalBlob", "describeUUId(attachmentRuntimeId())", fields=[("UUId", "attachmentRuntimeId"), ("Key", "key")]),
    Packet("CallSetInAttachment", "CallSetInAttachment", "65d59112-2473-43d2-869e-4425d55bfed8", "D", "Call", "set", "ReturnBool", "describeUUId(attachmentRuntimeId())", fields=[("UUId", "attachmentRuntimeId"), ("Key", "key"), ("Blob", "document")]),
    Packet("CallDelInAttachment", "CallDelInAttachment", "59bfaf69-26c7-496a-aac7-18829818a668", "D", "Call", "del", "ReturnBool", "describeUUId(attachmentRuntimeId())", fields=[("UUId", "attachmentRuntimeId"), ("Key", "key")]),
    # Answers of the two database protocols.
    Packet("ReturnBlob", "ReturnBlob", "64656673-ea6e-4273-9f2b-1b698302b8b6", "CD", "Return", "", "NoAnswer", "describeSize(value().size())", fields=[("Blob", "value")]),
    Packet("ReturnBlobId", "ReturnBlobId", "d55d6446-5450-489d-b4fd-6cce84763efd", "D", "Return", "", "NoAnswer", "describeBlobId(value())", fields=[("BlobId", "value")]),
    Packet("ReturnBlobInfo", "ReturnBlobInfo", "9ae34674-7127-4dc3-9de1-d3ad9f5a3945", "CD", "Return", "", "NoAnswer", "name()", fields=[("BlobInfo", "value")]),
    Packet("ReturnBlobStatistics", "ReturnBlobStatistics", "0601d135-c3d8-485c-9db9-83a588286b49", "CD", "Return", "", "NoAnswer", "name()", fields=[("BlobStatistics", "value")]),
    Packet("ReturnCommitData", "ReturnCommitData", "49fab78b-29d4-424e-bbb3-b0dbcf89efd2", "C", "Return", "", "NoAnswer", "name()", fields=[("CommitData", "value")]),
    Packet("ReturnCommitHeader", "ReturnCommitHeader", "3cbf3294-6bb9-4265-8172-fc7af62f1d09", "C", "Return", "", "NoAnswer", "name()", fields=[("CommitHeader", "value")]),
    Packet("ReturnCommitSyncData", "ReturnCommitSyncData", "a5118032-425a-4f13-b7a6-43d7fa991e00", "C", "Return", "", "NoAnswer", "name()", fields=[("CommitSyncData", "value")]),
    Packet("ReturnDefinitions", "ReturnDefinitions", "c094c109-47a8-4829-81d4-3d54c8355f3a", "CD", "Return", "", "NoAnswer", "name()", fields=[("Definitions", "value")]),
    Packet("ReturnDefinitionsExtendInfo", "ReturnDefinitionsExtendInfo", "a440a17e-bac4-4d92-917a-7b234b7a9514", "CD", "Return", "", "NoAnswer", "name()", fields=[("DefinitionsExtendInfo", "value")]),
    Packet("ReturnInt64", "ReturnInt64", "62ae3b93-a530-43cc-a63d-aeaa528ad52d", "CD", "Return", "", "NoAnswer", "describe(std::to_string(value()))", fields=[("Int64", "value")]),
    Packet("ReturnOptionalBlob", "ReturnOptionalBlob", "e4d771f5-7227-45fb-9e8e-10aa0822052d", "CD", "Return", "", "NoAnswer", "value() ? describeSize(value()->size()) : describeNil()", fields=[("OptionalBlob", "value")]),
    Packet("ReturnOptionalCommitId", "ReturnOptionalCommitId", "b34c6b42-b9c4-4154-999a-8bd19312fba4", "C", "Return", "", "NoAnswer", "value() ? describeCommitId(*value()) : describeNil()", fields=[("OptionalCommitId", "value")]),
    Packet("ReturnOptionalInt64", "ReturnOptionalInt64", "2380e33a-4477-4e37-8b5b-fbbc3ee43b61", "CD", "Return", "", "NoAnswer", "value() ? describe(std::to_string(*value())) : describeNil()", fields=[("OptionalInt64", "value")]),
    Packet("ReturnOptionalString", "ReturnOptionalString", "c05107e7-2503-4f37-aa1e-02d8061b8d64", "D", "Return", "", "NoAnswer", "value() ? describeString(*value()) : describeNil()", fields=[("OptionalString", "value")]),
    Packet("ReturnOptionalUUId", "ReturnOptionalUUId", "802c0876-571a-4844-aa47-5344d808b9ce", "C", "Return", "", "NoAnswer", "value() ? describeUUId(*value()) : describeNil()", fields=[("OptionalUUId", "value")]),
    Packet("ReturnPong", "ReturnPong", "94a13ea5-0ba1-4baa-8d40-c7b35d9eedcf", "C", "ReturnNothing", "", "NoAnswer", "name()"),
    Packet("ReturnSetOfBlobId", "ReturnSetOfBlobId", "c0d3592d-6602-4d2c-ab4c-d26ebd79ced6", "CD", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("SetOfBlobId", "value")]),
    Packet("ReturnSetOfCommitId", "ReturnSetOfCommitId", "6beb8e29-308b-484d-9306-237e1b405ee7", "C", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("SetOfCommitId", "value")]),
    Packet("ReturnSetOfUUId", "ReturnSetOfUUId", "3285d794-8e0b-4d35-92b0-abbf63d3c1db", "CD", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("SetOfUUId", "value")]),
    Packet("ReturnString", "ReturnString", "a0af999c-566a-4e99-9530-fc27172eaaee", "CD", "Return", "", "NoAnswer", "describeString(value())", fields=[("String", "value")]),
    Packet("ReturnUUId", "ReturnUUId", "eaf77e55-8613-4495-968d-c52ee5d2ee62", "CD", "Return", "", "NoAnswer", "describeUUId(value())", fields=[("UUId", "value")]),
    Packet("ReturnVectorOfBlobData", "ReturnVectorOfBlobData", "5097682e-8a87-4410-9c63-1893abba8e96", "C", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("VectorOfBlobData", "value")]),
    Packet("ReturnVectorOfBlobInfo", "ReturnVectorOfBlobInfo", "447db0b9-3307-4c93-b4fd-954e176f7a06", "CD", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("VectorOfBlobInfo", "value")]),
    Packet("ReturnVectorOfCommitData", "ReturnVectorOfCommitData", "61848ea0-be00-421e-a0d0-555554cb13fe", "C", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("VectorOfCommitData", "value")]),
    Packet("ReturnVectorOfKey", "ReturnVectorOfKey", "512304cd-5a9e-4fcd-84ff-959182206c7f", "D", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("VectorOfKey", "value")]),
    Packet("ReturnVectorOfString", "ReturnVectorOfString", "667205eb-1a75-4a6d-bb6e-c0065c42af94", "D", "Return", "", "NoAnswer", "describeCount(value().size())", fields=[("VectorOfString", "value")]),
    # A remote service: its opening, its function calls, and the callbacks of an attachment function.
    Packet("CallService", "CallService", "7604dd0d-2460-461b-b98c-0816b80324d7", "S", "Call", "", "ReturnService", "name()", fields=[("DefinitionsBare", "definitions")]),
    Packet("ReturnService", "ReturnService", "270c8bed-be84-40f1-b977-b2969f94c28b", "S", "ReturnFields", "", "NoAnswer", "name()", fields=[("DefinitionsBare", "definitions"), ("FunctionPools", "functionPools"), ("AttachmentFunctionPools", "attachmentFunctionPools")]),
    Packet("CallFunction", "CallFunction", "29edfd8a-390f-44d2-aa66-552a560bd2ba", "S", "Call", "", "ReturnValue", "name()", fields=[("UUId", "poolId"), ("String", "functionName"), ("Blob", "arguments")]),
    Packet("ReturnValue", "ReturnValue", "95b9d325-600b-4955-8318-8e9434de16ac", "S", "Return", "", "NoAnswer", "describeSize(value().size())", fields=[("Blob", "value")]),
    Packet("CallAttachmentFunction", "CallAttachmentFunction", "e3c6b1ea-c35c-4d4e-8554-fc9ff2711abf", "S", "Call", "", "ReturnValue", "name()", fields=[("UUId", "poolId"), ("String", "functionName"), ("Blob", "arguments")]),
    Packet("CallAttachmentGettingGet", "CallAttachmentGettingGet", "8b310ffe-54c8-4653-aebd-1e7f8c724a60", "S", "Call", "get", "ReturnValue", 'describe(describeKeyed(attachment(), key()) + ", cID=" + key().conceptRuntimeId.bracedRepresentation())', fields=[("UUId", "attachment"), ("Key", "key")]),
    Packet("CallAttachmentGettingHas", "CallAttachmentGettingHas", "5877564d-131e-42dc-b2e2-2fdc51f37739", "S", "Call", "has", "ReturnBool", "describe(describeKeyed(attachment(), key()))", fields=[("UUId", "attachment"), ("Key", "key")]),
    Packet("CallAttachmentGettingKeys", "CallAttachmentGettingKeys", "691e5c6e-6bf9-4152-845b-71cef28afb3b", "S", "Call", "keys", "ReturnValue", 'describe("a.RId=" + attachment().bracedRepresentation())', fields=[("UUId", "attachment")]),
    Packet("CallAttachmentMutatingDiff", "CallAttachmentMutatingDiff", "4fcd2558-3051-47fa-965d-9b57535a03c2", "S", "Call", "diff", "ReturnVoid", 'describe(describeKeyed(attachment(), key()) + describeBytes("tb", type()) + describeBytes("vb", value()) + ", rec=" + (recursive() ? "1" : "0"))', fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "type"), ("Blob", "value"), ("Bool", "recursive")]),
    Packet("CallAttachmentMutatingInsertInXArray", "CallAttachmentMutatingInsertInXArray", "37e5f831-7e8c-4f35-ac9e-db596cd699f8", "S", "Call", "insertInXArray", "ReturnVoid", 'describe(describeKeyed(attachment(), key()) + describeBytes("pb", path()) + ", bp=" + beforePosition().bracedRepresentation() + ", np=" + newPosition().bracedRepresentation() + describeBytes("tb", type()) + describeBytes("vb", value()))', fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("UUId", "beforePosition"), ("UUId", "newPosition"), ("Blob", "type"), ("Blob", "value")]),
    Packet("CallAttachmentMutatingRemoveInXArray", "CallAttachmentMutatingRemoveInXArray", "b58e58c1-9591-46a6-be03-fac6063862ad", "S", "Call", "removeInXArray", "ReturnVoid", 'describe(describeKeyed(attachment(), key()) + describeBytes("pb", path()) + ", po=" + position().bracedRepresentation())', fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("UUId", "position")]),
    Packet("CallAttachmentMutatingSet", "CallAttachmentMutatingSet", "2c1caa68-5055-4f3c-9a7a-2ac5dbb11d50", "S", "Call", "set", "ReturnVoid", 'describe(describeKeyed(attachment(), key()) + describeBytes("tb", type()) + describeBytes("vb", value()))', fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "type"), ("Blob", "value")]),
    Packet("CallAttachmentMutatingSubtractInMap", "CallAttachmentMutatingSubtractInMap", "bf1f16fd-7f5f-4aba-979c-73f954e607b8", "S", "Call", "subtractInMap", "ReturnVoid", "describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size())", fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("Blob", "type"), ("Blob", "value")]),
    Packet("CallAttachmentMutatingSubtractInSet", "CallAttachmentMutatingSubtractInSet", "de9b4573-952b-400e-a611-a47e15ef0f58", "S", "Call", "subtractInSet", "ReturnVoid", "describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size())", fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("Blob", "type"), ("Blob", "value")]),
    Packet("CallAttachmentMutatingUnionInMap", "CallAttachmentMutatingUnionInMap", "9af9664c-668b-4c85-a530-dc2ed84c3482", "S", "Call", "unionInMap", "ReturnVoid", "describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size())", fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("Blob", "type"), ("Blob", "value")]),
    Packet("CallAttachmentMutatingUnionInSet", "CallAttachmentMutatingUnionInSet", "b44f139b-a893-4e19-9cc9-7e126818bcd2", "S", "Call", "unionInSet", "ReturnVoid", "describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size())", fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("Blob", "type"), ("Blob", "value")]),
    Packet("AttachmentMutatingUpdate", "CallAttachmentMutatingUpdate", "9cf2e99b-134d-41b5-9277-3dd8720458fe", "S", "Call", "update", "ReturnVoid", "describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size())", fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("Blob", "type"), ("Blob", "value")]),
    Packet("CallAttachmentMutatingUpdateInMap", "CallAttachmentMutatingUpdateInMap", "1abfb778-b6d0-47cf-8a26-5741b4d13513", "S", "Call", "updateInMap", "ReturnVoid", "describeAttachmentMutation(attachment(), key(), path().size(), type().size(), value().size())", fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("Blob", "type"), ("Blob", "value")]),
    Packet("CallAttachmentMutatingUpdateInXArray", "CallAttachmentMutatingUpdateInXArray", "c75fdc8e-395d-4ce5-bb7c-6952979cdb28", "S", "Call", "updateInXArray", "ReturnVoid", 'describe(describeKeyed(attachment(), key()) + describeBytes("pb", path()) + ", po=" + position().bracedRepresentation() + describeBytes("tb", type()) + describeBytes("vb", value()))', fields=[("UUId", "attachment"), ("Key", "key"), ("Blob", "path"), ("UUId", "position"), ("Blob", "type"), ("Blob", "value")]),
]
# fmt: on
