// Generated from codegen/packets.py by codegen/gen_packets.py (scripts/generate); do not edit.
#include "Oktra_RPCPackets.h"

#include <vector>

#include "Oktra_StreamReading.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

// The fields are read into locals one statement each, so in wire order. `make` allocates the
// packet apart from its count: make_shared's block per class costs a third of this file's
// build. The descriptions are defined in Oktra_RPCPacketDescriptions.cpp.

RPCPacketThrowError::RPCPacketThrowError(Private, RPCFormError::Value error)
    : RPCPacket(kind), error_(std::move(error)) {}
const UUId& RPCPacketThrowError::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketThrowError> RPCPacketThrowError::make(RPCFormError::Value error) {
    return std::shared_ptr<RPCPacketThrowError>(new RPCPacketThrowError(Private{}, std::move(error)));
}
std::shared_ptr<RPCPacket> RPCPacketThrowError::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto error = RPCFormError::read(fields);
    return make(std::move(error));
}
void RPCPacketThrowError::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, error_);
}
void RPCPacketThrowError::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                       const RPCFormError::Value& error) {
    RPCFormError::write(writing, error);
}

RPCPacketReturnBool::RPCPacketReturnBool(Private, RPCFormBool::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnBool::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnBool> RPCPacketReturnBool::make(RPCFormBool::Value value) {
    return std::shared_ptr<RPCPacketReturnBool>(new RPCPacketReturnBool(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnBool::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormBool::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnBool::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnBool::encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBool::Value& value) {
    RPCFormBool::write(writing, value);
}

RPCPacketReturnVoid::RPCPacketReturnVoid(Private) : RPCPacket(kind) {}
const UUId& RPCPacketReturnVoid::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnVoid> RPCPacketReturnVoid::make() {
    return std::shared_ptr<RPCPacketReturnVoid>(new RPCPacketReturnVoid(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketReturnVoid::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketReturnVoid::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketReturnVoid::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallPing::RPCPacketCallPing(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallPing::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallPing> RPCPacketCallPing::make() {
    return std::shared_ptr<RPCPacketCallPing>(new RPCPacketCallPing(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallPing::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallPing::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallPing::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallUploadData::RPCPacketCallUploadData(Private, RPCFormZeroBlobSize::Value size)
    : RPCPacket(kind), size_(std::move(size)) {}
const UUId& RPCPacketCallUploadData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallUploadData> RPCPacketCallUploadData::make(RPCFormZeroBlobSize::Value size) {
    return std::shared_ptr<RPCPacketCallUploadData>(new RPCPacketCallUploadData(Private{}, std::move(size)));
}
std::shared_ptr<RPCPacket> RPCPacketCallUploadData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto size = RPCFormZeroBlobSize::read(fields);
    return make(std::move(size));
}
void RPCPacketCallUploadData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, size_);
}
void RPCPacketCallUploadData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                           const RPCFormZeroBlobSize::Value& size) {
    RPCFormZeroBlobSize::write(writing, size);
}

RPCPacketCallDownloadData::RPCPacketCallDownloadData(Private, RPCFormZeroBlobSize::Value size)
    : RPCPacket(kind), size_(std::move(size)) {}
const UUId& RPCPacketCallDownloadData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDownloadData> RPCPacketCallDownloadData::make(RPCFormZeroBlobSize::Value size) {
    return std::shared_ptr<RPCPacketCallDownloadData>(new RPCPacketCallDownloadData(Private{}, std::move(size)));
}
std::shared_ptr<RPCPacket> RPCPacketCallDownloadData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto size = RPCFormZeroBlobSize::read(fields);
    return make(std::move(size));
}
void RPCPacketCallDownloadData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, size_);
}
void RPCPacketCallDownloadData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                             const RPCFormZeroBlobSize::Value& size) {
    RPCFormZeroBlobSize::write(writing, size);
}

RPCPacketCallBeginTransaction::RPCPacketCallBeginTransaction(Private, RPCFormMode::Value mode)
    : RPCPacket(kind), mode_(std::move(mode)) {}
const UUId& RPCPacketCallBeginTransaction::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBeginTransaction> RPCPacketCallBeginTransaction::make(RPCFormMode::Value mode) {
    return std::shared_ptr<RPCPacketCallBeginTransaction>(
        new RPCPacketCallBeginTransaction(Private{}, std::move(mode)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBeginTransaction::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto mode = RPCFormMode::read(fields);
    return make(std::move(mode));
}
void RPCPacketCallBeginTransaction::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, mode_);
}
void RPCPacketCallBeginTransaction::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormMode::Value& mode) {
    RPCFormMode::write(writing, mode);
}

RPCPacketCallCommit::RPCPacketCallCommit(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallCommit::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommit> RPCPacketCallCommit::make() {
    return std::shared_ptr<RPCPacketCallCommit>(new RPCPacketCallCommit(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommit::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallCommit::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallCommit::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallRollback::RPCPacketCallRollback(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallRollback::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallRollback> RPCPacketCallRollback::make() {
    return std::shared_ptr<RPCPacketCallRollback>(new RPCPacketCallRollback(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallRollback::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallRollback::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallRollback::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallInTransaction::RPCPacketCallInTransaction(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallInTransaction::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallInTransaction> RPCPacketCallInTransaction::make() {
    return std::shared_ptr<RPCPacketCallInTransaction>(new RPCPacketCallInTransaction(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallInTransaction::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallInTransaction::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallInTransaction::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallDataVersion::RPCPacketCallDataVersion(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallDataVersion::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDataVersion> RPCPacketCallDataVersion::make() {
    return std::shared_ptr<RPCPacketCallDataVersion>(new RPCPacketCallDataVersion(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallDataVersion::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallDataVersion::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallDataVersion::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallPath::RPCPacketCallPath(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallPath::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallPath> RPCPacketCallPath::make() {
    return std::shared_ptr<RPCPacketCallPath>(new RPCPacketCallPath(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallPath::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallPath::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallPath::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallCodecName::RPCPacketCallCodecName(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallCodecName::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCodecName> RPCPacketCallCodecName::make() {
    return std::shared_ptr<RPCPacketCallCodecName>(new RPCPacketCallCodecName(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallCodecName::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallCodecName::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallCodecName::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallUUId::RPCPacketCallUUId(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallUUId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallUUId> RPCPacketCallUUId::make() {
    return std::shared_ptr<RPCPacketCallUUId>(new RPCPacketCallUUId(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallUUId::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallUUId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallUUId::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallDocumentation::RPCPacketCallDocumentation(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallDocumentation::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDocumentation> RPCPacketCallDocumentation::make() {
    return std::shared_ptr<RPCPacketCallDocumentation>(new RPCPacketCallDocumentation(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallDocumentation::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallDocumentation::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallDocumentation::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallDefinitions::RPCPacketCallDefinitions(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallDefinitions::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDefinitions> RPCPacketCallDefinitions::make() {
    return std::shared_ptr<RPCPacketCallDefinitions>(new RPCPacketCallDefinitions(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallDefinitions::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallDefinitions::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallDefinitions::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallExtendDefinitions::RPCPacketCallExtendDefinitions(Private, RPCFormDefinitions::Value definitions)
    : RPCPacket(kind), definitions_(std::move(definitions)) {}
const UUId& RPCPacketCallExtendDefinitions::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallExtendDefinitions> RPCPacketCallExtendDefinitions::make(
    RPCFormDefinitions::Value definitions) {
    return std::shared_ptr<RPCPacketCallExtendDefinitions>(
        new RPCPacketCallExtendDefinitions(Private{}, std::move(definitions)));
}
std::shared_ptr<RPCPacket> RPCPacketCallExtendDefinitions::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto definitions = RPCFormDefinitions::read(fields);
    return make(std::move(definitions));
}
void RPCPacketCallExtendDefinitions::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, definitions_);
}
void RPCPacketCallExtendDefinitions::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                  const RPCFormDefinitions::Value& definitions) {
    RPCFormDefinitions::write(writing, definitions);
}

RPCPacketCallDefinitionsHexDigest::RPCPacketCallDefinitionsHexDigest(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallDefinitionsHexDigest::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDefinitionsHexDigest> RPCPacketCallDefinitionsHexDigest::make() {
    return std::shared_ptr<RPCPacketCallDefinitionsHexDigest>(new RPCPacketCallDefinitionsHexDigest(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallDefinitionsHexDigest::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallDefinitionsHexDigest::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallDefinitionsHexDigest::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallBlobStatistics::RPCPacketCallBlobStatistics(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallBlobStatistics::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobStatistics> RPCPacketCallBlobStatistics::make() {
    return std::shared_ptr<RPCPacketCallBlobStatistics>(new RPCPacketCallBlobStatistics(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobStatistics::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallBlobStatistics::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallBlobStatistics::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallBlobIds::RPCPacketCallBlobIds(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallBlobIds::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobIds> RPCPacketCallBlobIds::make() {
    return std::shared_ptr<RPCPacketCallBlobIds>(new RPCPacketCallBlobIds(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobIds::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallBlobIds::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallBlobIds::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallBlobInfo::RPCPacketCallBlobInfo(Private, RPCFormBlobId::Value blobId)
    : RPCPacket(kind), blobId_(std::move(blobId)) {}
const UUId& RPCPacketCallBlobInfo::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobInfo> RPCPacketCallBlobInfo::make(RPCFormBlobId::Value blobId) {
    return std::shared_ptr<RPCPacketCallBlobInfo>(new RPCPacketCallBlobInfo(Private{}, std::move(blobId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobInfo::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    return make(std::move(blobId));
}
void RPCPacketCallBlobInfo::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_);
}
void RPCPacketCallBlobInfo::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                         const RPCFormBlobId::Value& blobId) {
    RPCFormBlobId::write(writing, blobId);
}

RPCPacketCallBlobInfos::RPCPacketCallBlobInfos(Private, RPCFormSetOfBlobId::Value blobIds)
    : RPCPacket(kind), blobIds_(std::move(blobIds)) {}
const UUId& RPCPacketCallBlobInfos::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobInfos> RPCPacketCallBlobInfos::make(RPCFormSetOfBlobId::Value blobIds) {
    return std::shared_ptr<RPCPacketCallBlobInfos>(new RPCPacketCallBlobInfos(Private{}, std::move(blobIds)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobInfos::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobIds = RPCFormSetOfBlobId::read(fields);
    return make(std::move(blobIds));
}
void RPCPacketCallBlobInfos::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobIds_);
}
void RPCPacketCallBlobInfos::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                          const RPCFormSetOfBlobId::Value& blobIds) {
    RPCFormSetOfBlobId::write(writing, blobIds);
}

RPCPacketCallBlob::RPCPacketCallBlob(Private, RPCFormBlobId::Value blobId)
    : RPCPacket(kind), blobId_(std::move(blobId)) {}
const UUId& RPCPacketCallBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlob> RPCPacketCallBlob::make(RPCFormBlobId::Value blobId) {
    return std::shared_ptr<RPCPacketCallBlob>(new RPCPacketCallBlob(Private{}, std::move(blobId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    return make(std::move(blobId));
}
void RPCPacketCallBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_);
}
void RPCPacketCallBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                     const RPCFormBlobId::Value& blobId) {
    RPCFormBlobId::write(writing, blobId);
}

RPCPacketCallBlobRead::RPCPacketCallBlobRead(Private, RPCFormInt64::Value rowId, RPCFormUInt64::Value size)
    : RPCPacket(kind), rowId_(std::move(rowId)), size_(std::move(size)) {}
const UUId& RPCPacketCallBlobRead::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobRead> RPCPacketCallBlobRead::make(RPCFormInt64::Value rowId,
                                                                   RPCFormUInt64::Value size) {
    return std::shared_ptr<RPCPacketCallBlobRead>(
        new RPCPacketCallBlobRead(Private{}, std::move(rowId), std::move(size)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobRead::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto rowId = RPCFormInt64::read(fields);
    auto size = RPCFormUInt64::read(fields);
    return make(std::move(rowId), std::move(size));
}
void RPCPacketCallBlobRead::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, rowId_, size_);
}
void RPCPacketCallBlobRead::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                         const RPCFormInt64::Value& rowId, const RPCFormUInt64::Value& size) {
    RPCFormInt64::write(writing, rowId);
    RPCFormUInt64::write(writing, size);
}

RPCPacketCallCreateBlobWithId::RPCPacketCallCreateBlobWithId(Private, RPCFormBlobId::Value blobId,
                                                             RPCFormBlobLayout::Value blobLayout,
                                                             RPCFormBlob::Value blob)
    : RPCPacket(kind), blobId_(std::move(blobId)), blobLayout_(std::move(blobLayout)), blob_(std::move(blob)) {}
const UUId& RPCPacketCallCreateBlobWithId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCreateBlobWithId> RPCPacketCallCreateBlobWithId::make(RPCFormBlobId::Value blobId,
                                                                                   RPCFormBlobLayout::Value blobLayout,
                                                                                   RPCFormBlob::Value blob) {
    return std::shared_ptr<RPCPacketCallCreateBlobWithId>(
        new RPCPacketCallCreateBlobWithId(Private{}, std::move(blobId), std::move(blobLayout), std::move(blob)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCreateBlobWithId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    auto blobLayout = RPCFormBlobLayout::read(fields);
    auto blob = RPCFormBlob::read(fields);
    return make(std::move(blobId), std::move(blobLayout), std::move(blob));
}
void RPCPacketCallCreateBlobWithId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_, blobLayout_, blob_);
}
void RPCPacketCallCreateBlobWithId::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormBlobId::Value& blobId,
                                                 const RPCFormBlobLayout::Value& blobLayout,
                                                 const RPCFormBlob::Value& blob) {
    RPCFormBlobId::write(writing, blobId);
    RPCFormBlobLayout::write(writing, blobLayout);
    RPCFormBlob::write(writing, blob);
}

RPCPacketCallBlobStreamCreate::RPCPacketCallBlobStreamCreate(Private, RPCFormBlobLayout::Value blobLayout,
                                                             RPCFormUInt64::Value size)
    : RPCPacket(kind), blobLayout_(std::move(blobLayout)), size_(std::move(size)) {}
const UUId& RPCPacketCallBlobStreamCreate::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobStreamCreate> RPCPacketCallBlobStreamCreate::make(RPCFormBlobLayout::Value blobLayout,
                                                                                   RPCFormUInt64::Value size) {
    return std::shared_ptr<RPCPacketCallBlobStreamCreate>(
        new RPCPacketCallBlobStreamCreate(Private{}, std::move(blobLayout), std::move(size)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobStreamCreate::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobLayout = RPCFormBlobLayout::read(fields);
    auto size = RPCFormUInt64::read(fields);
    return make(std::move(blobLayout), std::move(size));
}
void RPCPacketCallBlobStreamCreate::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobLayout_, size_);
}
void RPCPacketCallBlobStreamCreate::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormBlobLayout::Value& blobLayout,
                                                 const RPCFormUInt64::Value& size) {
    RPCFormBlobLayout::write(writing, blobLayout);
    RPCFormUInt64::write(writing, size);
}

RPCPacketCallBlobStreamWrite::RPCPacketCallBlobStreamWrite(Private, RPCFormUUId::Value streamId,
                                                           RPCFormBlob::Value blob, RPCFormUInt64::Value offset)
    : RPCPacket(kind), streamId_(std::move(streamId)), blob_(std::move(blob)), offset_(std::move(offset)) {}
const UUId& RPCPacketCallBlobStreamWrite::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobStreamWrite> RPCPacketCallBlobStreamWrite::make(RPCFormUUId::Value streamId,
                                                                                 RPCFormBlob::Value blob,
                                                                                 RPCFormUInt64::Value offset) {
    return std::shared_ptr<RPCPacketCallBlobStreamWrite>(
        new RPCPacketCallBlobStreamWrite(Private{}, std::move(streamId), std::move(blob), std::move(offset)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobStreamWrite::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto streamId = RPCFormUUId::read(fields);
    auto blob = RPCFormBlob::read(fields);
    auto offset = RPCFormUInt64::read(fields);
    return make(std::move(streamId), std::move(blob), std::move(offset));
}
void RPCPacketCallBlobStreamWrite::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, streamId_, blob_, offset_);
}
void RPCPacketCallBlobStreamWrite::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormUUId::Value& streamId, const RPCFormBlob::Value& blob,
                                                const RPCFormUInt64::Value& offset) {
    RPCFormUUId::write(writing, streamId);
    RPCFormBlob::write(writing, blob);
    RPCFormUInt64::write(writing, offset);
}

RPCPacketCallBlobStreamClose::RPCPacketCallBlobStreamClose(Private, RPCFormUUId::Value streamId,
                                                           RPCFormBlobId::Value blobId)
    : RPCPacket(kind), streamId_(std::move(streamId)), blobId_(std::move(blobId)) {}
const UUId& RPCPacketCallBlobStreamClose::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobStreamClose> RPCPacketCallBlobStreamClose::make(RPCFormUUId::Value streamId,
                                                                                 RPCFormBlobId::Value blobId) {
    return std::shared_ptr<RPCPacketCallBlobStreamClose>(
        new RPCPacketCallBlobStreamClose(Private{}, std::move(streamId), std::move(blobId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobStreamClose::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto streamId = RPCFormUUId::read(fields);
    auto blobId = RPCFormBlobId::read(fields);
    return make(std::move(streamId), std::move(blobId));
}
void RPCPacketCallBlobStreamClose::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, streamId_, blobId_);
}
void RPCPacketCallBlobStreamClose::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormUUId::Value& streamId,
                                                const RPCFormBlobId::Value& blobId) {
    RPCFormUUId::write(writing, streamId);
    RPCFormBlobId::write(writing, blobId);
}

RPCPacketCallBlobStreamDelete::RPCPacketCallBlobStreamDelete(Private, RPCFormUUId::Value streamId)
    : RPCPacket(kind), streamId_(std::move(streamId)) {}
const UUId& RPCPacketCallBlobStreamDelete::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobStreamDelete> RPCPacketCallBlobStreamDelete::make(RPCFormUUId::Value streamId) {
    return std::shared_ptr<RPCPacketCallBlobStreamDelete>(
        new RPCPacketCallBlobStreamDelete(Private{}, std::move(streamId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobStreamDelete::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto streamId = RPCFormUUId::read(fields);
    return make(std::move(streamId));
}
void RPCPacketCallBlobStreamDelete::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, streamId_);
}
void RPCPacketCallBlobStreamDelete::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormUUId::Value& streamId) {
    RPCFormUUId::write(writing, streamId);
}

RPCPacketCallCreateZeroBlob::RPCPacketCallCreateZeroBlob(Private, RPCFormBlobId::Value blobId,
                                                         RPCFormBlobLayout::Value blobLayout, RPCFormUInt64::Value size)
    : RPCPacket(kind), blobId_(std::move(blobId)), blobLayout_(std::move(blobLayout)), size_(std::move(size)) {}
const UUId& RPCPacketCallCreateZeroBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCreateZeroBlob> RPCPacketCallCreateZeroBlob::make(RPCFormBlobId::Value blobId,
                                                                               RPCFormBlobLayout::Value blobLayout,
                                                                               RPCFormUInt64::Value size) {
    return std::shared_ptr<RPCPacketCallCreateZeroBlob>(
        new RPCPacketCallCreateZeroBlob(Private{}, std::move(blobId), std::move(blobLayout), std::move(size)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCreateZeroBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    auto blobLayout = RPCFormBlobLayout::read(fields);
    auto size = RPCFormUInt64::read(fields);
    return make(std::move(blobId), std::move(blobLayout), std::move(size));
}
void RPCPacketCallCreateZeroBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_, blobLayout_, size_);
}
void RPCPacketCallCreateZeroBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                               const RPCFormBlobId::Value& blobId,
                                               const RPCFormBlobLayout::Value& blobLayout,
                                               const RPCFormUInt64::Value& size) {
    RPCFormBlobId::write(writing, blobId);
    RPCFormBlobLayout::write(writing, blobLayout);
    RPCFormUInt64::write(writing, size);
}

RPCPacketCallWriteBlob::RPCPacketCallWriteBlob(Private, RPCFormBlobId::Value blobId, RPCFormBlob::Value blob,
                                               RPCFormUInt64::Value offset)
    : RPCPacket(kind), blobId_(std::move(blobId)), blob_(std::move(blob)), offset_(std::move(offset)) {}
const UUId& RPCPacketCallWriteBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallWriteBlob> RPCPacketCallWriteBlob::make(RPCFormBlobId::Value blobId,
                                                                     RPCFormBlob::Value blob,
                                                                     RPCFormUInt64::Value offset) {
    return std::shared_ptr<RPCPacketCallWriteBlob>(
        new RPCPacketCallWriteBlob(Private{}, std::move(blobId), std::move(blob), std::move(offset)));
}
std::shared_ptr<RPCPacket> RPCPacketCallWriteBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    auto blob = RPCFormBlob::read(fields);
    auto offset = RPCFormUInt64::read(fields);
    return make(std::move(blobId), std::move(blob), std::move(offset));
}
void RPCPacketCallWriteBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_, blob_, offset_);
}
void RPCPacketCallWriteBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                          const RPCFormBlobId::Value& blobId, const RPCFormBlob::Value& blob,
                                          const RPCFormUInt64::Value& offset) {
    RPCFormBlobId::write(writing, blobId);
    RPCFormBlob::write(writing, blob);
    RPCFormUInt64::write(writing, offset);
}

RPCPacketCallFreezeBlob::RPCPacketCallFreezeBlob(Private, RPCFormBlobId::Value blobId)
    : RPCPacket(kind), blobId_(std::move(blobId)) {}
const UUId& RPCPacketCallFreezeBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallFreezeBlob> RPCPacketCallFreezeBlob::make(RPCFormBlobId::Value blobId) {
    return std::shared_ptr<RPCPacketCallFreezeBlob>(new RPCPacketCallFreezeBlob(Private{}, std::move(blobId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallFreezeBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    return make(std::move(blobId));
}
void RPCPacketCallFreezeBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_);
}
void RPCPacketCallFreezeBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                           const RPCFormBlobId::Value& blobId) {
    RPCFormBlobId::write(writing, blobId);
}

RPCPacketCallReadBlob::RPCPacketCallReadBlob(Private, RPCFormBlobId::Value blobId, RPCFormUInt64::Value size,
                                             RPCFormUInt64::Value offset)
    : RPCPacket(kind), blobId_(std::move(blobId)), size_(std::move(size)), offset_(std::move(offset)) {}
const UUId& RPCPacketCallReadBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallReadBlob> RPCPacketCallReadBlob::make(RPCFormBlobId::Value blobId,
                                                                   RPCFormUInt64::Value size,
                                                                   RPCFormUInt64::Value offset) {
    return std::shared_ptr<RPCPacketCallReadBlob>(
        new RPCPacketCallReadBlob(Private{}, std::move(blobId), std::move(size), std::move(offset)));
}
std::shared_ptr<RPCPacket> RPCPacketCallReadBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    auto size = RPCFormUInt64::read(fields);
    auto offset = RPCFormUInt64::read(fields);
    return make(std::move(blobId), std::move(size), std::move(offset));
}
void RPCPacketCallReadBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_, size_, offset_);
}
void RPCPacketCallReadBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                         const RPCFormBlobId::Value& blobId, const RPCFormUInt64::Value& size,
                                         const RPCFormUInt64::Value& offset) {
    RPCFormBlobId::write(writing, blobId);
    RPCFormUInt64::write(writing, size);
    RPCFormUInt64::write(writing, offset);
}

RPCPacketCallUnknownBlobIds::RPCPacketCallUnknownBlobIds(Private, RPCFormSetOfBlobId::Value blobIds)
    : RPCPacket(kind), blobIds_(std::move(blobIds)) {}
const UUId& RPCPacketCallUnknownBlobIds::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallUnknownBlobIds> RPCPacketCallUnknownBlobIds::make(RPCFormSetOfBlobId::Value blobIds) {
    return std::shared_ptr<RPCPacketCallUnknownBlobIds>(new RPCPacketCallUnknownBlobIds(Private{}, std::move(blobIds)));
}
std::shared_ptr<RPCPacket> RPCPacketCallUnknownBlobIds::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobIds = RPCFormSetOfBlobId::read(fields);
    return make(std::move(blobIds));
}
void RPCPacketCallUnknownBlobIds::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobIds_);
}
void RPCPacketCallUnknownBlobIds::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                               const RPCFormSetOfBlobId::Value& blobIds) {
    RPCFormSetOfBlobId::write(writing, blobIds);
}

RPCPacketCallBlobDatas::RPCPacketCallBlobDatas(Private, RPCFormSetOfBlobId::Value blobIds)
    : RPCPacket(kind), blobIds_(std::move(blobIds)) {}
const UUId& RPCPacketCallBlobDatas::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallBlobDatas> RPCPacketCallBlobDatas::make(RPCFormSetOfBlobId::Value blobIds) {
    return std::shared_ptr<RPCPacketCallBlobDatas>(new RPCPacketCallBlobDatas(Private{}, std::move(blobIds)));
}
std::shared_ptr<RPCPacket> RPCPacketCallBlobDatas::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobIds = RPCFormSetOfBlobId::read(fields);
    return make(std::move(blobIds));
}
void RPCPacketCallBlobDatas::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobIds_);
}
void RPCPacketCallBlobDatas::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                          const RPCFormSetOfBlobId::Value& blobIds) {
    RPCFormSetOfBlobId::write(writing, blobIds);
}

RPCPacketCallCreateBlobs::RPCPacketCallCreateBlobs(Private, RPCFormVectorOfBlobData::Value blobDatas)
    : RPCPacket(kind), blobDatas_(std::move(blobDatas)) {}
const UUId& RPCPacketCallCreateBlobs::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCreateBlobs> RPCPacketCallCreateBlobs::make(RPCFormVectorOfBlobData::Value blobDatas) {
    return std::shared_ptr<RPCPacketCallCreateBlobs>(new RPCPacketCallCreateBlobs(Private{}, std::move(blobDatas)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCreateBlobs::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobDatas = RPCFormVectorOfBlobData::read(fields);
    return make(std::move(blobDatas));
}
void RPCPacketCallCreateBlobs::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobDatas_);
}
void RPCPacketCallCreateBlobs::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                            const RPCFormVectorOfBlobData::Value& blobDatas) {
    RPCFormVectorOfBlobData::write(writing, blobDatas);
}

RPCPacketCallCommitIds::RPCPacketCallCommitIds(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallCommitIds::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitIds> RPCPacketCallCommitIds::make() {
    return std::shared_ptr<RPCPacketCallCommitIds>(new RPCPacketCallCommitIds(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitIds::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallCommitIds::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallCommitIds::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallHeadCommitIds::RPCPacketCallHeadCommitIds(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallHeadCommitIds::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallHeadCommitIds> RPCPacketCallHeadCommitIds::make() {
    return std::shared_ptr<RPCPacketCallHeadCommitIds>(new RPCPacketCallHeadCommitIds(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallHeadCommitIds::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallHeadCommitIds::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallHeadCommitIds::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallChildrenCommitIds::RPCPacketCallChildrenCommitIds(Private, RPCFormCommitId::Value commitId)
    : RPCPacket(kind), commitId_(std::move(commitId)) {}
const UUId& RPCPacketCallChildrenCommitIds::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallChildrenCommitIds> RPCPacketCallChildrenCommitIds::make(RPCFormCommitId::Value commitId) {
    return std::shared_ptr<RPCPacketCallChildrenCommitIds>(
        new RPCPacketCallChildrenCommitIds(Private{}, std::move(commitId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallChildrenCommitIds::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitId = RPCFormCommitId::read(fields);
    return make(std::move(commitId));
}
void RPCPacketCallChildrenCommitIds::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitId_);
}
void RPCPacketCallChildrenCommitIds::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                  const RPCFormCommitId::Value& commitId) {
    RPCFormCommitId::write(writing, commitId);
}

RPCPacketCallNephewCommitIds::RPCPacketCallNephewCommitIds(Private, RPCFormCommitId::Value commitId)
    : RPCPacket(kind), commitId_(std::move(commitId)) {}
const UUId& RPCPacketCallNephewCommitIds::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallNephewCommitIds> RPCPacketCallNephewCommitIds::make(RPCFormCommitId::Value commitId) {
    return std::shared_ptr<RPCPacketCallNephewCommitIds>(
        new RPCPacketCallNephewCommitIds(Private{}, std::move(commitId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallNephewCommitIds::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitId = RPCFormCommitId::read(fields);
    return make(std::move(commitId));
}
void RPCPacketCallNephewCommitIds::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitId_);
}
void RPCPacketCallNephewCommitIds::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormCommitId::Value& commitId) {
    RPCFormCommitId::write(writing, commitId);
}

RPCPacketCallFirstCommitId::RPCPacketCallFirstCommitId(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallFirstCommitId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallFirstCommitId> RPCPacketCallFirstCommitId::make() {
    return std::shared_ptr<RPCPacketCallFirstCommitId>(new RPCPacketCallFirstCommitId(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallFirstCommitId::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallFirstCommitId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallFirstCommitId::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallLastCommitId::RPCPacketCallLastCommitId(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallLastCommitId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallLastCommitId> RPCPacketCallLastCommitId::make() {
    return std::shared_ptr<RPCPacketCallLastCommitId>(new RPCPacketCallLastCommitId(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallLastCommitId::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallLastCommitId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallLastCommitId::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallCommitExists::RPCPacketCallCommitExists(Private, RPCFormCommitId::Value commitId)
    : RPCPacket(kind), commitId_(std::move(commitId)) {}
const UUId& RPCPacketCallCommitExists::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitExists> RPCPacketCallCommitExists::make(RPCFormCommitId::Value commitId) {
    return std::shared_ptr<RPCPacketCallCommitExists>(new RPCPacketCallCommitExists(Private{}, std::move(commitId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitExists::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitId = RPCFormCommitId::read(fields);
    return make(std::move(commitId));
}
void RPCPacketCallCommitExists::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitId_);
}
void RPCPacketCallCommitExists::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                             const RPCFormCommitId::Value& commitId) {
    RPCFormCommitId::write(writing, commitId);
}

RPCPacketCallCommitHeader::RPCPacketCallCommitHeader(Private, RPCFormCommitId::Value commitId)
    : RPCPacket(kind), commitId_(std::move(commitId)) {}
const UUId& RPCPacketCallCommitHeader::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitHeader> RPCPacketCallCommitHeader::make(RPCFormCommitId::Value commitId) {
    return std::shared_ptr<RPCPacketCallCommitHeader>(new RPCPacketCallCommitHeader(Private{}, std::move(commitId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitHeader::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitId = RPCFormCommitId::read(fields);
    return make(std::move(commitId));
}
void RPCPacketCallCommitHeader::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitId_);
}
void RPCPacketCallCommitHeader::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                             const RPCFormCommitId::Value& commitId) {
    RPCFormCommitId::write(writing, commitId);
}

RPCPacketCallCreateCommitData::RPCPacketCallCreateCommitData(Private, RPCFormCommitDataRequired::Value commitData)
    : RPCPacket(kind), commitData_(std::move(commitData)) {}
const UUId& RPCPacketCallCreateCommitData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCreateCommitData> RPCPacketCallCreateCommitData::make(
    RPCFormCommitDataRequired::Value commitData) {
    return std::shared_ptr<RPCPacketCallCreateCommitData>(
        new RPCPacketCallCreateCommitData(Private{}, std::move(commitData)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCreateCommitData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitData = RPCFormCommitDataRequired::read(fields);
    return make(std::move(commitData));
}
void RPCPacketCallCreateCommitData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitData_);
}
void RPCPacketCallCreateCommitData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormCommitDataRequired::Value& commitData) {
    RPCFormCommitDataRequired::write(writing, commitData);
}

RPCPacketCallCommitData::RPCPacketCallCommitData(Private, RPCFormCommitId::Value commitId)
    : RPCPacket(kind), commitId_(std::move(commitId)) {}
const UUId& RPCPacketCallCommitData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitData> RPCPacketCallCommitData::make(RPCFormCommitId::Value commitId) {
    return std::shared_ptr<RPCPacketCallCommitData>(new RPCPacketCallCommitData(Private{}, std::move(commitId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitId = RPCFormCommitId::read(fields);
    return make(std::move(commitId));
}
void RPCPacketCallCommitData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitId_);
}
void RPCPacketCallCommitData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                           const RPCFormCommitId::Value& commitId) {
    RPCFormCommitId::write(writing, commitId);
}

RPCPacketCallCommitDataAll::RPCPacketCallCommitDataAll(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallCommitDataAll::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitDataAll> RPCPacketCallCommitDataAll::make() {
    return std::shared_ptr<RPCPacketCallCommitDataAll>(new RPCPacketCallCommitDataAll(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitDataAll::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallCommitDataAll::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallCommitDataAll::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallCommitDatas::RPCPacketCallCommitDatas(Private, RPCFormSetOfCommitId::Value commitIds)
    : RPCPacket(kind), commitIds_(std::move(commitIds)) {}
const UUId& RPCPacketCallCommitDatas::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitDatas> RPCPacketCallCommitDatas::make(RPCFormSetOfCommitId::Value commitIds) {
    return std::shared_ptr<RPCPacketCallCommitDatas>(new RPCPacketCallCommitDatas(Private{}, std::move(commitIds)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitDatas::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitIds = RPCFormSetOfCommitId::read(fields);
    return make(std::move(commitIds));
}
void RPCPacketCallCommitDatas::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitIds_);
}
void RPCPacketCallCommitDatas::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                            const RPCFormSetOfCommitId::Value& commitIds) {
    RPCFormSetOfCommitId::write(writing, commitIds);
}

RPCPacketCallDeleteCommit::RPCPacketCallDeleteCommit(Private, RPCFormCommitId::Value commitId)
    : RPCPacket(kind), commitId_(std::move(commitId)) {}
const UUId& RPCPacketCallDeleteCommit::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDeleteCommit> RPCPacketCallDeleteCommit::make(RPCFormCommitId::Value commitId) {
    return std::shared_ptr<RPCPacketCallDeleteCommit>(new RPCPacketCallDeleteCommit(Private{}, std::move(commitId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallDeleteCommit::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitId = RPCFormCommitId::read(fields);
    return make(std::move(commitId));
}
void RPCPacketCallDeleteCommit::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitId_);
}
void RPCPacketCallDeleteCommit::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                             const RPCFormCommitId::Value& commitId) {
    RPCFormCommitId::write(writing, commitId);
}

RPCPacketCallResetCommits::RPCPacketCallResetCommits(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallResetCommits::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallResetCommits> RPCPacketCallResetCommits::make() {
    return std::shared_ptr<RPCPacketCallResetCommits>(new RPCPacketCallResetCommits(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallResetCommits::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallResetCommits::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallResetCommits::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallCommitSyncData::RPCPacketCallCommitSyncData(Private, RPCFormSetOfCommitId::Value commitIds)
    : RPCPacket(kind), commitIds_(std::move(commitIds)) {}
const UUId& RPCPacketCallCommitSyncData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitSyncData> RPCPacketCallCommitSyncData::make(RPCFormSetOfCommitId::Value commitIds) {
    return std::shared_ptr<RPCPacketCallCommitSyncData>(
        new RPCPacketCallCommitSyncData(Private{}, std::move(commitIds)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitSyncData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitIds = RPCFormSetOfCommitId::read(fields);
    return make(std::move(commitIds));
}
void RPCPacketCallCommitSyncData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitIds_);
}
void RPCPacketCallCommitSyncData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                               const RPCFormSetOfCommitId::Value& commitIds) {
    RPCFormSetOfCommitId::write(writing, commitIds);
}

RPCPacketCallCommitGeneration::RPCPacketCallCommitGeneration(Private, RPCFormCommitId::Value commitId)
    : RPCPacket(kind), commitId_(std::move(commitId)) {}
const UUId& RPCPacketCallCommitGeneration::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCommitGeneration> RPCPacketCallCommitGeneration::make(RPCFormCommitId::Value commitId) {
    return std::shared_ptr<RPCPacketCallCommitGeneration>(
        new RPCPacketCallCommitGeneration(Private{}, std::move(commitId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCommitGeneration::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto commitId = RPCFormCommitId::read(fields);
    return make(std::move(commitId));
}
void RPCPacketCallCommitGeneration::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, commitId_);
}
void RPCPacketCallCommitGeneration::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormCommitId::Value& commitId) {
    RPCFormCommitId::write(writing, commitId);
}

RPCPacketCallCreateBlob::RPCPacketCallCreateBlob(Private, RPCFormBlobLayout::Value blobLayout, RPCFormBlob::Value blob)
    : RPCPacket(kind), blobLayout_(std::move(blobLayout)), blob_(std::move(blob)) {}
const UUId& RPCPacketCallCreateBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallCreateBlob> RPCPacketCallCreateBlob::make(RPCFormBlobLayout::Value blobLayout,
                                                                       RPCFormBlob::Value blob) {
    return std::shared_ptr<RPCPacketCallCreateBlob>(
        new RPCPacketCallCreateBlob(Private{}, std::move(blobLayout), std::move(blob)));
}
std::shared_ptr<RPCPacket> RPCPacketCallCreateBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobLayout = RPCFormBlobLayout::read(fields);
    auto blob = RPCFormBlob::read(fields);
    return make(std::move(blobLayout), std::move(blob));
}
void RPCPacketCallCreateBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobLayout_, blob_);
}
void RPCPacketCallCreateBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                           const RPCFormBlobLayout::Value& blobLayout, const RPCFormBlob::Value& blob) {
    RPCFormBlobLayout::write(writing, blobLayout);
    RPCFormBlob::write(writing, blob);
}

RPCPacketCallDelBlob::RPCPacketCallDelBlob(Private, RPCFormBlobId::Value blobId)
    : RPCPacket(kind), blobId_(std::move(blobId)) {}
const UUId& RPCPacketCallDelBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDelBlob> RPCPacketCallDelBlob::make(RPCFormBlobId::Value blobId) {
    return std::shared_ptr<RPCPacketCallDelBlob>(new RPCPacketCallDelBlob(Private{}, std::move(blobId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallDelBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto blobId = RPCFormBlobId::read(fields);
    return make(std::move(blobId));
}
void RPCPacketCallDelBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, blobId_);
}
void RPCPacketCallDelBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                        const RPCFormBlobId::Value& blobId) {
    RPCFormBlobId::write(writing, blobId);
}

RPCPacketCallDatabases::RPCPacketCallDatabases(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallDatabases::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDatabases> RPCPacketCallDatabases::make() {
    return std::shared_ptr<RPCPacketCallDatabases>(new RPCPacketCallDatabases(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallDatabases::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallDatabases::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallDatabases::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallSetDatabase::RPCPacketCallSetDatabase(Private, RPCFormString::Value database)
    : RPCPacket(kind), database_(std::move(database)) {}
const UUId& RPCPacketCallSetDatabase::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallSetDatabase> RPCPacketCallSetDatabase::make(RPCFormString::Value database) {
    return std::shared_ptr<RPCPacketCallSetDatabase>(new RPCPacketCallSetDatabase(Private{}, std::move(database)));
}
std::shared_ptr<RPCPacket> RPCPacketCallSetDatabase::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto database = RPCFormString::read(fields);
    return make(std::move(database));
}
void RPCPacketCallSetDatabase::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, database_);
}
void RPCPacketCallSetDatabase::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                            const RPCFormString::Value& database) {
    RPCFormString::write(writing, database);
}

RPCPacketCallGetDatabase::RPCPacketCallGetDatabase(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallGetDatabase::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallGetDatabase> RPCPacketCallGetDatabase::make() {
    return std::shared_ptr<RPCPacketCallGetDatabase>(new RPCPacketCallGetDatabase(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallGetDatabase::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallGetDatabase::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallGetDatabase::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallUnsetDatabase::RPCPacketCallUnsetDatabase(Private) : RPCPacket(kind) {}
const UUId& RPCPacketCallUnsetDatabase::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallUnsetDatabase> RPCPacketCallUnsetDatabase::make() {
    return std::shared_ptr<RPCPacketCallUnsetDatabase>(new RPCPacketCallUnsetDatabase(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketCallUnsetDatabase::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketCallUnsetDatabase::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketCallUnsetDatabase::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketCallKeysInAttachment::RPCPacketCallKeysInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId)
    : RPCPacket(kind), attachmentRuntimeId_(std::move(attachmentRuntimeId)) {}
const UUId& RPCPacketCallKeysInAttachment::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallKeysInAttachment> RPCPacketCallKeysInAttachment::make(
    RPCFormUUId::Value attachmentRuntimeId) {
    return std::shared_ptr<RPCPacketCallKeysInAttachment>(
        new RPCPacketCallKeysInAttachment(Private{}, std::move(attachmentRuntimeId)));
}
std::shared_ptr<RPCPacket> RPCPacketCallKeysInAttachment::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachmentRuntimeId = RPCFormUUId::read(fields);
    return make(std::move(attachmentRuntimeId));
}
void RPCPacketCallKeysInAttachment::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachmentRuntimeId_);
}
void RPCPacketCallKeysInAttachment::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormUUId::Value& attachmentRuntimeId) {
    RPCFormUUId::write(writing, attachmentRuntimeId);
}

RPCPacketCallHasInAttachment::RPCPacketCallHasInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId,
                                                           RPCFormKey::Value key)
    : RPCPacket(kind), attachmentRuntimeId_(std::move(attachmentRuntimeId)), key_(std::move(key)) {}
const UUId& RPCPacketCallHasInAttachment::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallHasInAttachment> RPCPacketCallHasInAttachment::make(RPCFormUUId::Value attachmentRuntimeId,
                                                                                 RPCFormKey::Value key) {
    return std::shared_ptr<RPCPacketCallHasInAttachment>(
        new RPCPacketCallHasInAttachment(Private{}, std::move(attachmentRuntimeId), std::move(key)));
}
std::shared_ptr<RPCPacket> RPCPacketCallHasInAttachment::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachmentRuntimeId = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    return make(std::move(attachmentRuntimeId), std::move(key));
}
void RPCPacketCallHasInAttachment::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachmentRuntimeId_, key_);
}
void RPCPacketCallHasInAttachment::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormUUId::Value& attachmentRuntimeId,
                                                const RPCFormKey::Value& key) {
    RPCFormUUId::write(writing, attachmentRuntimeId);
    RPCFormKey::write(writing, key);
}

RPCPacketCallGetInAttachment::RPCPacketCallGetInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId,
                                                           RPCFormKey::Value key)
    : RPCPacket(kind), attachmentRuntimeId_(std::move(attachmentRuntimeId)), key_(std::move(key)) {}
const UUId& RPCPacketCallGetInAttachment::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallGetInAttachment> RPCPacketCallGetInAttachment::make(RPCFormUUId::Value attachmentRuntimeId,
                                                                                 RPCFormKey::Value key) {
    return std::shared_ptr<RPCPacketCallGetInAttachment>(
        new RPCPacketCallGetInAttachment(Private{}, std::move(attachmentRuntimeId), std::move(key)));
}
std::shared_ptr<RPCPacket> RPCPacketCallGetInAttachment::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachmentRuntimeId = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    return make(std::move(attachmentRuntimeId), std::move(key));
}
void RPCPacketCallGetInAttachment::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachmentRuntimeId_, key_);
}
void RPCPacketCallGetInAttachment::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormUUId::Value& attachmentRuntimeId,
                                                const RPCFormKey::Value& key) {
    RPCFormUUId::write(writing, attachmentRuntimeId);
    RPCFormKey::write(writing, key);
}

RPCPacketCallSetInAttachment::RPCPacketCallSetInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId,
                                                           RPCFormKey::Value key, RPCFormBlob::Value document)
    : RPCPacket(kind),
      attachmentRuntimeId_(std::move(attachmentRuntimeId)),
      key_(std::move(key)),
      document_(std::move(document)) {}
const UUId& RPCPacketCallSetInAttachment::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallSetInAttachment> RPCPacketCallSetInAttachment::make(RPCFormUUId::Value attachmentRuntimeId,
                                                                                 RPCFormKey::Value key,
                                                                                 RPCFormBlob::Value document) {
    return std::shared_ptr<RPCPacketCallSetInAttachment>(new RPCPacketCallSetInAttachment(
        Private{}, std::move(attachmentRuntimeId), std::move(key), std::move(document)));
}
std::shared_ptr<RPCPacket> RPCPacketCallSetInAttachment::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachmentRuntimeId = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto document = RPCFormBlob::read(fields);
    return make(std::move(attachmentRuntimeId), std::move(key), std::move(document));
}
void RPCPacketCallSetInAttachment::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachmentRuntimeId_, key_, document_);
}
void RPCPacketCallSetInAttachment::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormUUId::Value& attachmentRuntimeId,
                                                const RPCFormKey::Value& key, const RPCFormBlob::Value& document) {
    RPCFormUUId::write(writing, attachmentRuntimeId);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, document);
}

RPCPacketCallDelInAttachment::RPCPacketCallDelInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId,
                                                           RPCFormKey::Value key)
    : RPCPacket(kind), attachmentRuntimeId_(std::move(attachmentRuntimeId)), key_(std::move(key)) {}
const UUId& RPCPacketCallDelInAttachment::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallDelInAttachment> RPCPacketCallDelInAttachment::make(RPCFormUUId::Value attachmentRuntimeId,
                                                                                 RPCFormKey::Value key) {
    return std::shared_ptr<RPCPacketCallDelInAttachment>(
        new RPCPacketCallDelInAttachment(Private{}, std::move(attachmentRuntimeId), std::move(key)));
}
std::shared_ptr<RPCPacket> RPCPacketCallDelInAttachment::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachmentRuntimeId = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    return make(std::move(attachmentRuntimeId), std::move(key));
}
void RPCPacketCallDelInAttachment::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachmentRuntimeId_, key_);
}
void RPCPacketCallDelInAttachment::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormUUId::Value& attachmentRuntimeId,
                                                const RPCFormKey::Value& key) {
    RPCFormUUId::write(writing, attachmentRuntimeId);
    RPCFormKey::write(writing, key);
}

RPCPacketReturnBlob::RPCPacketReturnBlob(Private, RPCFormBlob::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnBlob> RPCPacketReturnBlob::make(RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketReturnBlob>(new RPCPacketReturnBlob(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormBlob::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlob::Value& value) {
    RPCFormBlob::write(writing, value);
}

RPCPacketReturnBlobId::RPCPacketReturnBlobId(Private, RPCFormBlobId::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnBlobId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnBlobId> RPCPacketReturnBlobId::make(RPCFormBlobId::Value value) {
    return std::shared_ptr<RPCPacketReturnBlobId>(new RPCPacketReturnBlobId(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnBlobId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormBlobId::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnBlobId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnBlobId::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                         const RPCFormBlobId::Value& value) {
    RPCFormBlobId::write(writing, value);
}

RPCPacketReturnBlobInfo::RPCPacketReturnBlobInfo(Private, RPCFormBlobInfo::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnBlobInfo::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnBlobInfo> RPCPacketReturnBlobInfo::make(RPCFormBlobInfo::Value value) {
    return std::shared_ptr<RPCPacketReturnBlobInfo>(new RPCPacketReturnBlobInfo(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnBlobInfo::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormBlobInfo::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnBlobInfo::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnBlobInfo::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                           const RPCFormBlobInfo::Value& value) {
    RPCFormBlobInfo::write(writing, value);
}

RPCPacketReturnBlobStatistics::RPCPacketReturnBlobStatistics(Private, RPCFormBlobStatistics::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnBlobStatistics::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnBlobStatistics> RPCPacketReturnBlobStatistics::make(RPCFormBlobStatistics::Value value) {
    return std::shared_ptr<RPCPacketReturnBlobStatistics>(
        new RPCPacketReturnBlobStatistics(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnBlobStatistics::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormBlobStatistics::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnBlobStatistics::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnBlobStatistics::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormBlobStatistics::Value& value) {
    RPCFormBlobStatistics::write(writing, value);
}

RPCPacketReturnCommitData::RPCPacketReturnCommitData(Private, RPCFormCommitData::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnCommitData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnCommitData> RPCPacketReturnCommitData::make(RPCFormCommitData::Value value) {
    return std::shared_ptr<RPCPacketReturnCommitData>(new RPCPacketReturnCommitData(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnCommitData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormCommitData::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnCommitData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnCommitData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                             const RPCFormCommitData::Value& value) {
    RPCFormCommitData::write(writing, value);
}

RPCPacketReturnCommitHeader::RPCPacketReturnCommitHeader(Private, RPCFormCommitHeader::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnCommitHeader::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnCommitHeader> RPCPacketReturnCommitHeader::make(RPCFormCommitHeader::Value value) {
    return std::shared_ptr<RPCPacketReturnCommitHeader>(new RPCPacketReturnCommitHeader(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnCommitHeader::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormCommitHeader::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnCommitHeader::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnCommitHeader::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                               const RPCFormCommitHeader::Value& value) {
    RPCFormCommitHeader::write(writing, value);
}

RPCPacketReturnCommitSyncData::RPCPacketReturnCommitSyncData(Private, RPCFormCommitSyncData::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnCommitSyncData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnCommitSyncData> RPCPacketReturnCommitSyncData::make(RPCFormCommitSyncData::Value value) {
    return std::shared_ptr<RPCPacketReturnCommitSyncData>(
        new RPCPacketReturnCommitSyncData(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnCommitSyncData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormCommitSyncData::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnCommitSyncData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnCommitSyncData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormCommitSyncData::Value& value) {
    RPCFormCommitSyncData::write(writing, value);
}

RPCPacketReturnDefinitions::RPCPacketReturnDefinitions(Private, RPCFormDefinitions::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnDefinitions::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnDefinitions> RPCPacketReturnDefinitions::make(RPCFormDefinitions::Value value) {
    return std::shared_ptr<RPCPacketReturnDefinitions>(new RPCPacketReturnDefinitions(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnDefinitions::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormDefinitions::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnDefinitions::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnDefinitions::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                              const RPCFormDefinitions::Value& value) {
    RPCFormDefinitions::write(writing, value);
}

RPCPacketReturnDefinitionsExtendInfo::RPCPacketReturnDefinitionsExtendInfo(Private,
                                                                           RPCFormDefinitionsExtendInfo::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnDefinitionsExtendInfo::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnDefinitionsExtendInfo> RPCPacketReturnDefinitionsExtendInfo::make(
    RPCFormDefinitionsExtendInfo::Value value) {
    return std::shared_ptr<RPCPacketReturnDefinitionsExtendInfo>(
        new RPCPacketReturnDefinitionsExtendInfo(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnDefinitionsExtendInfo::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormDefinitionsExtendInfo::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnDefinitionsExtendInfo::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnDefinitionsExtendInfo::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                        const RPCFormDefinitionsExtendInfo::Value& value) {
    RPCFormDefinitionsExtendInfo::write(writing, value);
}

RPCPacketReturnInt64::RPCPacketReturnInt64(Private, RPCFormInt64::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnInt64::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnInt64> RPCPacketReturnInt64::make(RPCFormInt64::Value value) {
    return std::shared_ptr<RPCPacketReturnInt64>(new RPCPacketReturnInt64(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnInt64::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormInt64::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnInt64::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnInt64::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                        const RPCFormInt64::Value& value) {
    RPCFormInt64::write(writing, value);
}

RPCPacketReturnOptionalBlob::RPCPacketReturnOptionalBlob(Private, RPCFormOptionalBlob::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnOptionalBlob::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnOptionalBlob> RPCPacketReturnOptionalBlob::make(RPCFormOptionalBlob::Value value) {
    return std::shared_ptr<RPCPacketReturnOptionalBlob>(new RPCPacketReturnOptionalBlob(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnOptionalBlob::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormOptionalBlob::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnOptionalBlob::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnOptionalBlob::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                               const RPCFormOptionalBlob::Value& value) {
    RPCFormOptionalBlob::write(writing, value);
}

RPCPacketReturnOptionalCommitId::RPCPacketReturnOptionalCommitId(Private, RPCFormOptionalCommitId::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnOptionalCommitId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnOptionalCommitId> RPCPacketReturnOptionalCommitId::make(
    RPCFormOptionalCommitId::Value value) {
    return std::shared_ptr<RPCPacketReturnOptionalCommitId>(
        new RPCPacketReturnOptionalCommitId(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnOptionalCommitId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormOptionalCommitId::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnOptionalCommitId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnOptionalCommitId::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                   const RPCFormOptionalCommitId::Value& value) {
    RPCFormOptionalCommitId::write(writing, value);
}

RPCPacketReturnOptionalInt64::RPCPacketReturnOptionalInt64(Private, RPCFormOptionalInt64::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnOptionalInt64::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnOptionalInt64> RPCPacketReturnOptionalInt64::make(RPCFormOptionalInt64::Value value) {
    return std::shared_ptr<RPCPacketReturnOptionalInt64>(new RPCPacketReturnOptionalInt64(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnOptionalInt64::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormOptionalInt64::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnOptionalInt64::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnOptionalInt64::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormOptionalInt64::Value& value) {
    RPCFormOptionalInt64::write(writing, value);
}

RPCPacketReturnOptionalString::RPCPacketReturnOptionalString(Private, RPCFormOptionalString::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnOptionalString::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnOptionalString> RPCPacketReturnOptionalString::make(RPCFormOptionalString::Value value) {
    return std::shared_ptr<RPCPacketReturnOptionalString>(
        new RPCPacketReturnOptionalString(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnOptionalString::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormOptionalString::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnOptionalString::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnOptionalString::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormOptionalString::Value& value) {
    RPCFormOptionalString::write(writing, value);
}

RPCPacketReturnOptionalUUId::RPCPacketReturnOptionalUUId(Private, RPCFormOptionalUUId::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnOptionalUUId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnOptionalUUId> RPCPacketReturnOptionalUUId::make(RPCFormOptionalUUId::Value value) {
    return std::shared_ptr<RPCPacketReturnOptionalUUId>(new RPCPacketReturnOptionalUUId(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnOptionalUUId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormOptionalUUId::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnOptionalUUId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnOptionalUUId::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                               const RPCFormOptionalUUId::Value& value) {
    RPCFormOptionalUUId::write(writing, value);
}

RPCPacketReturnPong::RPCPacketReturnPong(Private) : RPCPacket(kind) {}
const UUId& RPCPacketReturnPong::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnPong> RPCPacketReturnPong::make() {
    return std::shared_ptr<RPCPacketReturnPong>(new RPCPacketReturnPong(Private{}));
}
std::shared_ptr<RPCPacket> RPCPacketReturnPong::decode(const std::shared_ptr<StreamReading>&) {
    return make();
}
void RPCPacketReturnPong::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing);
}
void RPCPacketReturnPong::encodeFields(const std::shared_ptr<StreamWriting>&) {}

RPCPacketReturnSetOfBlobId::RPCPacketReturnSetOfBlobId(Private, RPCFormSetOfBlobId::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnSetOfBlobId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnSetOfBlobId> RPCPacketReturnSetOfBlobId::make(RPCFormSetOfBlobId::Value value) {
    return std::shared_ptr<RPCPacketReturnSetOfBlobId>(new RPCPacketReturnSetOfBlobId(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnSetOfBlobId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormSetOfBlobId::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnSetOfBlobId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnSetOfBlobId::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                              const RPCFormSetOfBlobId::Value& value) {
    RPCFormSetOfBlobId::write(writing, value);
}

RPCPacketReturnSetOfCommitId::RPCPacketReturnSetOfCommitId(Private, RPCFormSetOfCommitId::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnSetOfCommitId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnSetOfCommitId> RPCPacketReturnSetOfCommitId::make(RPCFormSetOfCommitId::Value value) {
    return std::shared_ptr<RPCPacketReturnSetOfCommitId>(new RPCPacketReturnSetOfCommitId(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnSetOfCommitId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormSetOfCommitId::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnSetOfCommitId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnSetOfCommitId::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                const RPCFormSetOfCommitId::Value& value) {
    RPCFormSetOfCommitId::write(writing, value);
}

RPCPacketReturnSetOfUUId::RPCPacketReturnSetOfUUId(Private, RPCFormSetOfUUId::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnSetOfUUId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnSetOfUUId> RPCPacketReturnSetOfUUId::make(RPCFormSetOfUUId::Value value) {
    return std::shared_ptr<RPCPacketReturnSetOfUUId>(new RPCPacketReturnSetOfUUId(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnSetOfUUId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormSetOfUUId::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnSetOfUUId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnSetOfUUId::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                            const RPCFormSetOfUUId::Value& value) {
    RPCFormSetOfUUId::write(writing, value);
}

RPCPacketReturnString::RPCPacketReturnString(Private, RPCFormString::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnString::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnString> RPCPacketReturnString::make(RPCFormString::Value value) {
    return std::shared_ptr<RPCPacketReturnString>(new RPCPacketReturnString(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnString::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormString::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnString::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnString::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                         const RPCFormString::Value& value) {
    RPCFormString::write(writing, value);
}

RPCPacketReturnUUId::RPCPacketReturnUUId(Private, RPCFormUUId::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnUUId::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnUUId> RPCPacketReturnUUId::make(RPCFormUUId::Value value) {
    return std::shared_ptr<RPCPacketReturnUUId>(new RPCPacketReturnUUId(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnUUId::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormUUId::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnUUId::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnUUId::encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& value) {
    RPCFormUUId::write(writing, value);
}

RPCPacketReturnVectorOfBlobData::RPCPacketReturnVectorOfBlobData(Private, RPCFormVectorOfBlobData::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnVectorOfBlobData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnVectorOfBlobData> RPCPacketReturnVectorOfBlobData::make(
    RPCFormVectorOfBlobData::Value value) {
    return std::shared_ptr<RPCPacketReturnVectorOfBlobData>(
        new RPCPacketReturnVectorOfBlobData(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnVectorOfBlobData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormVectorOfBlobData::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnVectorOfBlobData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnVectorOfBlobData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                   const RPCFormVectorOfBlobData::Value& value) {
    RPCFormVectorOfBlobData::write(writing, value);
}

RPCPacketReturnVectorOfBlobInfo::RPCPacketReturnVectorOfBlobInfo(Private, RPCFormVectorOfBlobInfo::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnVectorOfBlobInfo::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnVectorOfBlobInfo> RPCPacketReturnVectorOfBlobInfo::make(
    RPCFormVectorOfBlobInfo::Value value) {
    return std::shared_ptr<RPCPacketReturnVectorOfBlobInfo>(
        new RPCPacketReturnVectorOfBlobInfo(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnVectorOfBlobInfo::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormVectorOfBlobInfo::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnVectorOfBlobInfo::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnVectorOfBlobInfo::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                   const RPCFormVectorOfBlobInfo::Value& value) {
    RPCFormVectorOfBlobInfo::write(writing, value);
}

RPCPacketReturnVectorOfCommitData::RPCPacketReturnVectorOfCommitData(Private, RPCFormVectorOfCommitData::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnVectorOfCommitData::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnVectorOfCommitData> RPCPacketReturnVectorOfCommitData::make(
    RPCFormVectorOfCommitData::Value value) {
    return std::shared_ptr<RPCPacketReturnVectorOfCommitData>(
        new RPCPacketReturnVectorOfCommitData(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnVectorOfCommitData::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormVectorOfCommitData::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnVectorOfCommitData::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnVectorOfCommitData::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                     const RPCFormVectorOfCommitData::Value& value) {
    RPCFormVectorOfCommitData::write(writing, value);
}

RPCPacketReturnVectorOfKey::RPCPacketReturnVectorOfKey(Private, RPCFormVectorOfKey::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnVectorOfKey::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnVectorOfKey> RPCPacketReturnVectorOfKey::make(RPCFormVectorOfKey::Value value) {
    return std::shared_ptr<RPCPacketReturnVectorOfKey>(new RPCPacketReturnVectorOfKey(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnVectorOfKey::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormVectorOfKey::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnVectorOfKey::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnVectorOfKey::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                              const RPCFormVectorOfKey::Value& value) {
    RPCFormVectorOfKey::write(writing, value);
}

RPCPacketReturnVectorOfString::RPCPacketReturnVectorOfString(Private, RPCFormVectorOfString::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnVectorOfString::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnVectorOfString> RPCPacketReturnVectorOfString::make(RPCFormVectorOfString::Value value) {
    return std::shared_ptr<RPCPacketReturnVectorOfString>(
        new RPCPacketReturnVectorOfString(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnVectorOfString::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormVectorOfString::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnVectorOfString::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnVectorOfString::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                 const RPCFormVectorOfString::Value& value) {
    RPCFormVectorOfString::write(writing, value);
}

RPCPacketCallService::RPCPacketCallService(Private, RPCFormDefinitionsBare::Value definitions)
    : RPCPacket(kind), definitions_(std::move(definitions)) {}
const UUId& RPCPacketCallService::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallService> RPCPacketCallService::make(RPCFormDefinitionsBare::Value definitions) {
    return std::shared_ptr<RPCPacketCallService>(new RPCPacketCallService(Private{}, std::move(definitions)));
}
std::shared_ptr<RPCPacket> RPCPacketCallService::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto definitions = RPCFormDefinitionsBare::read(fields);
    return make(std::move(definitions));
}
void RPCPacketCallService::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, definitions_);
}
void RPCPacketCallService::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                        const RPCFormDefinitionsBare::Value& definitions) {
    RPCFormDefinitionsBare::write(writing, definitions);
}

RPCPacketReturnService::RPCPacketReturnService(Private, RPCFormDefinitionsBare::Value definitions,
                                               RPCFormFunctionPools::Value functionPools,
                                               RPCFormAttachmentFunctionPools::Value attachmentFunctionPools)
    : RPCPacket(kind),
      definitions_(std::move(definitions)),
      functionPools_(std::move(functionPools)),
      attachmentFunctionPools_(std::move(attachmentFunctionPools)) {}
const UUId& RPCPacketReturnService::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnService> RPCPacketReturnService::make(
    RPCFormDefinitionsBare::Value definitions, RPCFormFunctionPools::Value functionPools,
    RPCFormAttachmentFunctionPools::Value attachmentFunctionPools) {
    return std::shared_ptr<RPCPacketReturnService>(new RPCPacketReturnService(
        Private{}, std::move(definitions), std::move(functionPools), std::move(attachmentFunctionPools)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnService::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto definitions = RPCFormDefinitionsBare::read(fields);
    auto functionPools = RPCFormFunctionPools::read(fields);
    auto attachmentFunctionPools = RPCFormAttachmentFunctionPools::read(fields);
    return make(std::move(definitions), std::move(functionPools), std::move(attachmentFunctionPools));
}
void RPCPacketReturnService::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, definitions_, functionPools_, attachmentFunctionPools_);
}
void RPCPacketReturnService::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                          const RPCFormDefinitionsBare::Value& definitions,
                                          const RPCFormFunctionPools::Value& functionPools,
                                          const RPCFormAttachmentFunctionPools::Value& attachmentFunctionPools) {
    RPCFormDefinitionsBare::write(writing, definitions);
    RPCFormFunctionPools::write(writing, functionPools);
    RPCFormAttachmentFunctionPools::write(writing, attachmentFunctionPools);
}

RPCPacketCallFunction::RPCPacketCallFunction(Private, RPCFormUUId::Value poolId, RPCFormString::Value functionName,
                                             RPCFormBlob::Value arguments)
    : RPCPacket(kind),
      poolId_(std::move(poolId)),
      functionName_(std::move(functionName)),
      arguments_(std::move(arguments)) {}
const UUId& RPCPacketCallFunction::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallFunction> RPCPacketCallFunction::make(RPCFormUUId::Value poolId,
                                                                   RPCFormString::Value functionName,
                                                                   RPCFormBlob::Value arguments) {
    return std::shared_ptr<RPCPacketCallFunction>(
        new RPCPacketCallFunction(Private{}, std::move(poolId), std::move(functionName), std::move(arguments)));
}
std::shared_ptr<RPCPacket> RPCPacketCallFunction::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto poolId = RPCFormUUId::read(fields);
    auto functionName = RPCFormString::read(fields);
    auto arguments = RPCFormBlob::read(fields);
    return make(std::move(poolId), std::move(functionName), std::move(arguments));
}
void RPCPacketCallFunction::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, poolId_, functionName_, arguments_);
}
void RPCPacketCallFunction::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                         const RPCFormUUId::Value& poolId, const RPCFormString::Value& functionName,
                                         const RPCFormBlob::Value& arguments) {
    RPCFormUUId::write(writing, poolId);
    RPCFormString::write(writing, functionName);
    RPCFormBlob::write(writing, arguments);
}

RPCPacketReturnValue::RPCPacketReturnValue(Private, RPCFormBlob::Value value)
    : RPCPacket(kind), value_(std::move(value)) {}
const UUId& RPCPacketReturnValue::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketReturnValue> RPCPacketReturnValue::make(RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketReturnValue>(new RPCPacketReturnValue(Private{}, std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketReturnValue::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto value = RPCFormBlob::read(fields);
    return make(std::move(value));
}
void RPCPacketReturnValue::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, value_);
}
void RPCPacketReturnValue::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                        const RPCFormBlob::Value& value) {
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentFunction::RPCPacketCallAttachmentFunction(Private, RPCFormUUId::Value poolId,
                                                                 RPCFormString::Value functionName,
                                                                 RPCFormBlob::Value arguments)
    : RPCPacket(kind),
      poolId_(std::move(poolId)),
      functionName_(std::move(functionName)),
      arguments_(std::move(arguments)) {}
const UUId& RPCPacketCallAttachmentFunction::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentFunction> RPCPacketCallAttachmentFunction::make(
    RPCFormUUId::Value poolId, RPCFormString::Value functionName, RPCFormBlob::Value arguments) {
    return std::shared_ptr<RPCPacketCallAttachmentFunction>(new RPCPacketCallAttachmentFunction(
        Private{}, std::move(poolId), std::move(functionName), std::move(arguments)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentFunction::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto poolId = RPCFormUUId::read(fields);
    auto functionName = RPCFormString::read(fields);
    auto arguments = RPCFormBlob::read(fields);
    return make(std::move(poolId), std::move(functionName), std::move(arguments));
}
void RPCPacketCallAttachmentFunction::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, poolId_, functionName_, arguments_);
}
void RPCPacketCallAttachmentFunction::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                   const RPCFormUUId::Value& poolId,
                                                   const RPCFormString::Value& functionName,
                                                   const RPCFormBlob::Value& arguments) {
    RPCFormUUId::write(writing, poolId);
    RPCFormString::write(writing, functionName);
    RPCFormBlob::write(writing, arguments);
}

RPCPacketCallAttachmentGettingGet::RPCPacketCallAttachmentGettingGet(Private, RPCFormUUId::Value attachment,
                                                                     RPCFormKey::Value key)
    : RPCPacket(kind), attachment_(std::move(attachment)), key_(std::move(key)) {}
const UUId& RPCPacketCallAttachmentGettingGet::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentGettingGet> RPCPacketCallAttachmentGettingGet::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key) {
    return std::shared_ptr<RPCPacketCallAttachmentGettingGet>(
        new RPCPacketCallAttachmentGettingGet(Private{}, std::move(attachment), std::move(key)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentGettingGet::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    return make(std::move(attachment), std::move(key));
}
void RPCPacketCallAttachmentGettingGet::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_);
}
void RPCPacketCallAttachmentGettingGet::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                     const RPCFormUUId::Value& attachment,
                                                     const RPCFormKey::Value& key) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
}

RPCPacketCallAttachmentGettingHas::RPCPacketCallAttachmentGettingHas(Private, RPCFormUUId::Value attachment,
                                                                     RPCFormKey::Value key)
    : RPCPacket(kind), attachment_(std::move(attachment)), key_(std::move(key)) {}
const UUId& RPCPacketCallAttachmentGettingHas::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentGettingHas> RPCPacketCallAttachmentGettingHas::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key) {
    return std::shared_ptr<RPCPacketCallAttachmentGettingHas>(
        new RPCPacketCallAttachmentGettingHas(Private{}, std::move(attachment), std::move(key)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentGettingHas::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    return make(std::move(attachment), std::move(key));
}
void RPCPacketCallAttachmentGettingHas::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_);
}
void RPCPacketCallAttachmentGettingHas::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                     const RPCFormUUId::Value& attachment,
                                                     const RPCFormKey::Value& key) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
}

RPCPacketCallAttachmentGettingKeys::RPCPacketCallAttachmentGettingKeys(Private, RPCFormUUId::Value attachment)
    : RPCPacket(kind), attachment_(std::move(attachment)) {}
const UUId& RPCPacketCallAttachmentGettingKeys::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentGettingKeys> RPCPacketCallAttachmentGettingKeys::make(
    RPCFormUUId::Value attachment) {
    return std::shared_ptr<RPCPacketCallAttachmentGettingKeys>(
        new RPCPacketCallAttachmentGettingKeys(Private{}, std::move(attachment)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentGettingKeys::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    return make(std::move(attachment));
}
void RPCPacketCallAttachmentGettingKeys::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_);
}
void RPCPacketCallAttachmentGettingKeys::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                      const RPCFormUUId::Value& attachment) {
    RPCFormUUId::write(writing, attachment);
}

RPCPacketCallAttachmentMutatingDiff::RPCPacketCallAttachmentMutatingDiff(Private, RPCFormUUId::Value attachment,
                                                                         RPCFormKey::Value key, RPCFormBlob::Value type,
                                                                         RPCFormBlob::Value value,
                                                                         RPCFormBool::Value recursive)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      type_(std::move(type)),
      value_(std::move(value)),
      recursive_(std::move(recursive)) {}
const UUId& RPCPacketCallAttachmentMutatingDiff::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingDiff> RPCPacketCallAttachmentMutatingDiff::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value type, RPCFormBlob::Value value,
    RPCFormBool::Value recursive) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingDiff>(new RPCPacketCallAttachmentMutatingDiff(
        Private{}, std::move(attachment), std::move(key), std::move(type), std::move(value), std::move(recursive)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingDiff::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    auto recursive = RPCFormBool::read(fields);
    return make(std::move(attachment), std::move(key), std::move(type), std::move(value), std::move(recursive));
}
void RPCPacketCallAttachmentMutatingDiff::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, type_, value_, recursive_);
}
void RPCPacketCallAttachmentMutatingDiff::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                       const RPCFormUUId::Value& attachment,
                                                       const RPCFormKey::Value& key, const RPCFormBlob::Value& type,
                                                       const RPCFormBlob::Value& value,
                                                       const RPCFormBool::Value& recursive) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
    RPCFormBool::write(writing, recursive);
}

RPCPacketCallAttachmentMutatingInsertInXArray::RPCPacketCallAttachmentMutatingInsertInXArray(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path,
    RPCFormUUId::Value beforePosition, RPCFormUUId::Value newPosition, RPCFormBlob::Value type,
    RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      beforePosition_(std::move(beforePosition)),
      newPosition_(std::move(newPosition)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingInsertInXArray::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingInsertInXArray> RPCPacketCallAttachmentMutatingInsertInXArray::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormUUId::Value beforePosition,
    RPCFormUUId::Value newPosition, RPCFormBlob::Value type, RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingInsertInXArray>(
        new RPCPacketCallAttachmentMutatingInsertInXArray(Private{}, std::move(attachment), std::move(key),
                                                          std::move(path), std::move(beforePosition),
                                                          std::move(newPosition), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingInsertInXArray::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto beforePosition = RPCFormUUId::read(fields);
    auto newPosition = RPCFormUUId::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(beforePosition),
                std::move(newPosition), std::move(type), std::move(value));
}
void RPCPacketCallAttachmentMutatingInsertInXArray::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, beforePosition_, newPosition_, type_, value_);
}
void RPCPacketCallAttachmentMutatingInsertInXArray::encodeFields(
    const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
    const RPCFormBlob::Value& path, const RPCFormUUId::Value& beforePosition, const RPCFormUUId::Value& newPosition,
    const RPCFormBlob::Value& type, const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormUUId::write(writing, beforePosition);
    RPCFormUUId::write(writing, newPosition);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentMutatingRemoveInXArray::RPCPacketCallAttachmentMutatingRemoveInXArray(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormUUId::Value position)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      position_(std::move(position)) {}
const UUId& RPCPacketCallAttachmentMutatingRemoveInXArray::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingRemoveInXArray> RPCPacketCallAttachmentMutatingRemoveInXArray::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormUUId::Value position) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingRemoveInXArray>(
        new RPCPacketCallAttachmentMutatingRemoveInXArray(Private{}, std::move(attachment), std::move(key),
                                                          std::move(path), std::move(position)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingRemoveInXArray::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto position = RPCFormUUId::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(position));
}
void RPCPacketCallAttachmentMutatingRemoveInXArray::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, position_);
}
void RPCPacketCallAttachmentMutatingRemoveInXArray::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                                 const RPCFormUUId::Value& attachment,
                                                                 const RPCFormKey::Value& key,
                                                                 const RPCFormBlob::Value& path,
                                                                 const RPCFormUUId::Value& position) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormUUId::write(writing, position);
}

RPCPacketCallAttachmentMutatingSet::RPCPacketCallAttachmentMutatingSet(Private, RPCFormUUId::Value attachment,
                                                                       RPCFormKey::Value key, RPCFormBlob::Value type,
                                                                       RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingSet::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingSet> RPCPacketCallAttachmentMutatingSet::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value type, RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingSet>(new RPCPacketCallAttachmentMutatingSet(
        Private{}, std::move(attachment), std::move(key), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingSet::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(type), std::move(value));
}
void RPCPacketCallAttachmentMutatingSet::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, type_, value_);
}
void RPCPacketCallAttachmentMutatingSet::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                      const RPCFormUUId::Value& attachment,
                                                      const RPCFormKey::Value& key, const RPCFormBlob::Value& type,
                                                      const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentMutatingSubtractInMap::RPCPacketCallAttachmentMutatingSubtractInMap(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingSubtractInMap::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingSubtractInMap> RPCPacketCallAttachmentMutatingSubtractInMap::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingSubtractInMap>(
        new RPCPacketCallAttachmentMutatingSubtractInMap(Private{}, std::move(attachment), std::move(key),
                                                         std::move(path), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingSubtractInMap::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value));
}
void RPCPacketCallAttachmentMutatingSubtractInMap::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, type_, value_);
}
void RPCPacketCallAttachmentMutatingSubtractInMap::encodeFields(
    const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
    const RPCFormBlob::Value& path, const RPCFormBlob::Value& type, const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentMutatingSubtractInSet::RPCPacketCallAttachmentMutatingSubtractInSet(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingSubtractInSet::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingSubtractInSet> RPCPacketCallAttachmentMutatingSubtractInSet::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingSubtractInSet>(
        new RPCPacketCallAttachmentMutatingSubtractInSet(Private{}, std::move(attachment), std::move(key),
                                                         std::move(path), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingSubtractInSet::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value));
}
void RPCPacketCallAttachmentMutatingSubtractInSet::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, type_, value_);
}
void RPCPacketCallAttachmentMutatingSubtractInSet::encodeFields(
    const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
    const RPCFormBlob::Value& path, const RPCFormBlob::Value& type, const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentMutatingUnionInMap::RPCPacketCallAttachmentMutatingUnionInMap(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingUnionInMap::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingUnionInMap> RPCPacketCallAttachmentMutatingUnionInMap::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingUnionInMap>(new RPCPacketCallAttachmentMutatingUnionInMap(
        Private{}, std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingUnionInMap::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value));
}
void RPCPacketCallAttachmentMutatingUnionInMap::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, type_, value_);
}
void RPCPacketCallAttachmentMutatingUnionInMap::encodeFields(
    const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
    const RPCFormBlob::Value& path, const RPCFormBlob::Value& type, const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentMutatingUnionInSet::RPCPacketCallAttachmentMutatingUnionInSet(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingUnionInSet::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingUnionInSet> RPCPacketCallAttachmentMutatingUnionInSet::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingUnionInSet>(new RPCPacketCallAttachmentMutatingUnionInSet(
        Private{}, std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingUnionInSet::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value));
}
void RPCPacketCallAttachmentMutatingUnionInSet::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, type_, value_);
}
void RPCPacketCallAttachmentMutatingUnionInSet::encodeFields(
    const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
    const RPCFormBlob::Value& path, const RPCFormBlob::Value& type, const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketAttachmentMutatingUpdate::RPCPacketAttachmentMutatingUpdate(Private, RPCFormUUId::Value attachment,
                                                                     RPCFormKey::Value key, RPCFormBlob::Value path,
                                                                     RPCFormBlob::Value type, RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketAttachmentMutatingUpdate::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketAttachmentMutatingUpdate> RPCPacketAttachmentMutatingUpdate::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketAttachmentMutatingUpdate>(new RPCPacketAttachmentMutatingUpdate(
        Private{}, std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketAttachmentMutatingUpdate::decode(const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value));
}
void RPCPacketAttachmentMutatingUpdate::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, type_, value_);
}
void RPCPacketAttachmentMutatingUpdate::encodeFields(const std::shared_ptr<StreamWriting>& writing,
                                                     const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
                                                     const RPCFormBlob::Value& path, const RPCFormBlob::Value& type,
                                                     const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentMutatingUpdateInMap::RPCPacketCallAttachmentMutatingUpdateInMap(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingUpdateInMap::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingUpdateInMap> RPCPacketCallAttachmentMutatingUpdateInMap::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormBlob::Value type,
    RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingUpdateInMap>(new RPCPacketCallAttachmentMutatingUpdateInMap(
        Private{}, std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingUpdateInMap::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(type), std::move(value));
}
void RPCPacketCallAttachmentMutatingUpdateInMap::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, type_, value_);
}
void RPCPacketCallAttachmentMutatingUpdateInMap::encodeFields(
    const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
    const RPCFormBlob::Value& path, const RPCFormBlob::Value& type, const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

RPCPacketCallAttachmentMutatingUpdateInXArray::RPCPacketCallAttachmentMutatingUpdateInXArray(
    Private, RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormUUId::Value position,
    RPCFormBlob::Value type, RPCFormBlob::Value value)
    : RPCPacket(kind),
      attachment_(std::move(attachment)),
      key_(std::move(key)),
      path_(std::move(path)),
      position_(std::move(position)),
      type_(std::move(type)),
      value_(std::move(value)) {}
const UUId& RPCPacketCallAttachmentMutatingUpdateInXArray::classPacketId() {
    return rpcPacketInfo(kind).packetId;
}
std::shared_ptr<RPCPacketCallAttachmentMutatingUpdateInXArray> RPCPacketCallAttachmentMutatingUpdateInXArray::make(
    RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormUUId::Value position,
    RPCFormBlob::Value type, RPCFormBlob::Value value) {
    return std::shared_ptr<RPCPacketCallAttachmentMutatingUpdateInXArray>(
        new RPCPacketCallAttachmentMutatingUpdateInXArray(Private{}, std::move(attachment), std::move(key),
                                                          std::move(path), std::move(position), std::move(type),
                                                          std::move(value)));
}
std::shared_ptr<RPCPacket> RPCPacketCallAttachmentMutatingUpdateInXArray::decode(
    const std::shared_ptr<StreamReading>& reading) {
    RPCFieldReading fields{reading, kind, nullptr};
    auto attachment = RPCFormUUId::read(fields);
    auto key = RPCFormKey::read(fields);
    auto path = RPCFormBlob::read(fields);
    auto position = RPCFormUUId::read(fields);
    auto type = RPCFormBlob::read(fields);
    auto value = RPCFormBlob::read(fields);
    return make(std::move(attachment), std::move(key), std::move(path), std::move(position), std::move(type),
                std::move(value));
}
void RPCPacketCallAttachmentMutatingUpdateInXArray::encode(const std::shared_ptr<StreamWriting>& writing) const {
    encodeFields(writing, attachment_, key_, path_, position_, type_, value_);
}
void RPCPacketCallAttachmentMutatingUpdateInXArray::encodeFields(
    const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment, const RPCFormKey::Value& key,
    const RPCFormBlob::Value& path, const RPCFormUUId::Value& position, const RPCFormBlob::Value& type,
    const RPCFormBlob::Value& value) {
    RPCFormUUId::write(writing, attachment);
    RPCFormKey::write(writing, key);
    RPCFormBlob::write(writing, path);
    RPCFormUUId::write(writing, position);
    RPCFormBlob::write(writing, type);
    RPCFormBlob::write(writing, value);
}

namespace {

// The rows as the runtime sees them, the packet IDs parsed once. Never destroyed: a packet may
// still be described while other statics are torn down.
const std::vector<RPCPacketInfo>& infos() {
    static const auto* rows = new std::vector<RPCPacketInfo>{
        {RPCPacketKind::ThrowError, UUId("896e5f57-3c80-4778-b57b-d7e5b1347644"), "ThrowError",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing | rpcInRemoteService, "", &RPCPacketThrowError::decode},
        {RPCPacketKind::ReturnBool, UUId("b0a14f40-b9b6-47ee-a08a-ebbe0333c688"), "ReturnBool",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing | rpcInRemoteService, "", &RPCPacketReturnBool::decode},
        {RPCPacketKind::ReturnVoid, UUId("2849cd83-ba8d-4619-9bd5-0100ed1d52f7"), "ReturnVoid",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing | rpcInRemoteService, "", &RPCPacketReturnVoid::decode},
        {RPCPacketKind::CallPing, UUId("4699f1b4-1efb-4163-a5fb-3b8bd69aafcc"), "CallPing", rpcInRemoteCommitDatabasing,
         "", &RPCPacketCallPing::decode},
        {RPCPacketKind::CallUploadData, UUId("612d3514-b175-489a-91a8-d82c6ce9ed13"), "CallUploadData",
         rpcInRemoteCommitDatabasing, "", &RPCPacketCallUploadData::decode},
        {RPCPacketKind::CallDownloadData, UUId("20d3e400-612d-48bf-a929-a1d3c24d6f2c"), "CallDownloadData",
         rpcInRemoteCommitDatabasing, "", &RPCPacketCallDownloadData::decode},
        {RPCPacketKind::CallBeginTransaction, UUId("41ab4790-010a-440b-98ff-b808a97a2797"), "CallBeginTransaction",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "beginTransaction",
         &RPCPacketCallBeginTransaction::decode},
        {RPCPacketKind::CallCommit, UUId("8481378c-8031-44ec-bfa5-6a5278bc6f04"), "CallCommit",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "commit", &RPCPacketCallCommit::decode},
        {RPCPacketKind::CallRollback, UUId("07643e11-5878-4b71-b315-4aa4c1396cfa"), "CallRollback",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "rollback", &RPCPacketCallRollback::decode},
        {RPCPacketKind::CallInTransaction, UUId("48b1072d-7c9e-4c3a-8615-6d02eb06dac4"), "CallInTransaction",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "inTransaction", &RPCPacketCallInTransaction::decode},
        {RPCPacketKind::CallDataVersion, UUId("61f9236e-52e5-493c-a0c3-e0d76a492df6"), "CallDataVersion",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "dataVersion", &RPCPacketCallDataVersion::decode},
        {RPCPacketKind::CallPath, UUId("370d2c1b-5281-44ef-98ae-8152f62e50c6"), "CallPath",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "path", &RPCPacketCallPath::decode},
        {RPCPacketKind::CallCodecName, UUId("dca55759-86c3-446a-b4f7-ab88a7dc1c0f"), "CallCodecName",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "codecName", &RPCPacketCallCodecName::decode},
        {RPCPacketKind::CallUUId, UUId("a85e8540-cd9c-40a6-9b29-a5080107fee9"), "CallUUId",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "uuid", &RPCPacketCallUUId::decode},
        {RPCPacketKind::CallDocumentation, UUId("6a82da1c-9ce6-4696-a68f-e5cc53bbdb4c"), "CallDocumentation",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "documentation", &RPCPacketCallDocumentation::decode},
        {RPCPacketKind::CallDefinitions, UUId("375fab9b-2ef0-4523-8558-41ae720d719c"), "CallDefinitions",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "definitions", &RPCPacketCallDefinitions::decode},
        {RPCPacketKind::CallExtendDefinitions, UUId("3f969b7e-1a36-4233-9d2a-4b049330f28d"), "CallExtendDefinitions",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "extendDefinitions",
         &RPCPacketCallExtendDefinitions::decode},
        {RPCPacketKind::CallDefinitionsHexDigest, UUId("22fe6e16-6494-4679-b731-f3241301d49e"),
         "CallDefinitionsHexDigest", rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "definitionsHexDigest",
         &RPCPacketCallDefinitionsHexDigest::decode},
        {RPCPacketKind::CallBlobStatistics, UUId("fa3cec40-4267-46bf-bf4d-ec3cdf7623d3"), "CallBlobStatistics",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobStatistics", &RPCPacketCallBlobStatistics::decode},
        {RPCPacketKind::CallBlobIds, UUId("5d5d26d7-3f82-4bbb-9255-b59e93077d65"), "CallBlobIds",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobIds", &RPCPacketCallBlobIds::decode},
        {RPCPacketKind::CallBlobInfo, UUId("9726c7c8-f7a6-4d62-8a57-14a0bd12d241"), "CallBlobInfo",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobInfo", &RPCPacketCallBlobInfo::decode},
        {RPCPacketKind::CallBlobInfos, UUId("737a7dd1-9e8a-41ef-8e20-087e70d2aef0"), "CallBlobInfos",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobInfos", &RPCPacketCallBlobInfos::decode},
        {RPCPacketKind::CallBlob, UUId("68422c3c-5687-4613-ba55-858d84db51d7"), "CallBlob",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blob", &RPCPacketCallBlob::decode},
        {RPCPacketKind::CallBlobRead, UUId("35a21530-bc00-43b0-a838-8dd9c8447d32"), "CallBlobRead",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobRead", &RPCPacketCallBlobRead::decode},
        {RPCPacketKind::CallCreateBlobWithId, UUId("582ad65a-c637-4d28-8583-de843c0105d4"), "CallCreateBlobWithId",
         rpcInRemoteCommitDatabasing, "createBlob", &RPCPacketCallCreateBlobWithId::decode},
        {RPCPacketKind::CallBlobStreamCreate, UUId("2e082567-667f-4aff-8bf5-acb870ba7fac"), "CallBlobStreamCreate",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobStreamCreate",
         &RPCPacketCallBlobStreamCreate::decode},
        {RPCPacketKind::CallBlobStreamWrite, UUId("6b2bc841-475f-45f4-8acb-d396eae19be6"), "CallBlobStreamWrite",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobStreamWrite", &RPCPacketCallBlobStreamWrite::decode},
        {RPCPacketKind::CallBlobStreamClose, UUId("b1357c29-31e8-4d97-b375-6964b1d0c9fa"), "CallBlobStreamClose",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobStreamClose", &RPCPacketCallBlobStreamClose::decode},
        {RPCPacketKind::CallBlobStreamDelete, UUId("59846c5f-2689-4283-8f27-6632f5f1398f"), "CallBlobStreamDelete",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "blobStreamDelete",
         &RPCPacketCallBlobStreamDelete::decode},
        {RPCPacketKind::CallCreateZeroBlob, UUId("cb0e4108-87c8-43a7-9952-0310038a5f68"), "CallCreateZeroBlob",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "createZeroBlob", &RPCPacketCallCreateZeroBlob::decode},
        {RPCPacketKind::CallWriteBlob, UUId("52554730-81dc-486e-954b-44d0794d1717"), "CallWriteBlob",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "writeBlob", &RPCPacketCallWriteBlob::decode},
        {RPCPacketKind::CallFreezeBlob, UUId("8a55f1bc-46c6-4116-a539-95c846518a3d"), "CallFreezeBlob",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "freezeBlob", &RPCPacketCallFreezeBlob::decode},
        {RPCPacketKind::CallReadBlob, UUId("33662ad9-ec6b-4cf1-a480-8af4fd02e77b"), "CallReadBlob",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "readBlob", &RPCPacketCallReadBlob::decode},
        {RPCPacketKind::CallUnknownBlobIds, UUId("56f20d5f-bf61-4dea-abf2-398fdac2ed58"), "CallUnknownBlobIds",
         rpcInRemoteCommitDatabasing, "unknownBlobIds", &RPCPacketCallUnknownBlobIds::decode},
        {RPCPacketKind::CallBlobDatas, UUId("35b34bef-c28d-40c3-9b95-92141e956987"), "CallBlobDatas",
         rpcInRemoteCommitDatabasing, "blobDatas", &RPCPacketCallBlobDatas::decode},
        {RPCPacketKind::CallCreateBlobs, UUId("fabdf065-e34e-4481-84c4-db1c89d4a917"), "CallCreateBlobs",
         rpcInRemoteCommitDatabasing, "createBlobs", &RPCPacketCallCreateBlobs::decode},
        {RPCPacketKind::CallCommitIds, UUId("1eae023a-2386-4ab7-be24-fa9afac3f3a1"), "CallCommitIds",
         rpcInRemoteCommitDatabasing, "commitIds", &RPCPacketCallCommitIds::decode},
        {RPCPacketKind::CallHeadCommitIds, UUId("29bf7ed0-f9d7-4ba9-b099-6d93f424cc22"), "CallCommitHeadIds",
         rpcInRemoteCommitDatabasing, "headCommitIds", &RPCPacketCallHeadCommitIds::decode},
        {RPCPacketKind::CallChildrenCommitIds, UUId("47778c09-18f5-4e6e-b62d-c0ed01639e81"), "CallChildrenCommitIds",
         rpcInRemoteCommitDatabasing, "childrenCommitIds", &RPCPacketCallChildrenCommitIds::decode},
        {RPCPacketKind::CallNephewCommitIds, UUId("31916f86-d3e3-4b08-b1a6-9b3ed7b5b899"), "CallNephewCommitIds",
         rpcInRemoteCommitDatabasing, "nephewCommitIds", &RPCPacketCallNephewCommitIds::decode},
        {RPCPacketKind::CallFirstCommitId, UUId("9be03670-6a0f-45d3-a21b-508e7ce17292"), "CallFirstCommitId",
         rpcInRemoteCommitDatabasing, "firstCommitId", &RPCPacketCallFirstCommitId::decode},
        {RPCPacketKind::CallLastCommitId, UUId("695d8da5-7eb2-4c23-92f1-9a4259eb8cb1"), "CallLastCommitId",
         rpcInRemoteCommitDatabasing, "lastCommitId", &RPCPacketCallLastCommitId::decode},
        {RPCPacketKind::CallCommitExists, UUId("534724df-b006-4173-815f-f0e1369bcbfe"), "CallCommitExists",
         rpcInRemoteCommitDatabasing, "commitExists", &RPCPacketCallCommitExists::decode},
        {RPCPacketKind::CallCommitHeader, UUId("4490628e-bf12-41da-bf6d-8e0ea8ed931f"), "CallCommitHeader",
         rpcInRemoteCommitDatabasing, "commitHeader", &RPCPacketCallCommitHeader::decode},
        {RPCPacketKind::CallCreateCommitData, UUId("b41eda68-c925-4169-a938-a53af51837d2"), "CreateCommitData",
         rpcInRemoteCommitDatabasing, "createCommitData", &RPCPacketCallCreateCommitData::decode},
        {RPCPacketKind::CallCommitData, UUId("d50b10a1-28d1-4461-bdac-61569b5c5e8b"), "CallCommitData",
         rpcInRemoteCommitDatabasing, "commitData", &RPCPacketCallCommitData::decode},
        {RPCPacketKind::CallCommitDataAll, UUId("738852e8-e797-4385-9bef-1e0c922180b6"), "CallCommitDataAll",
         rpcInRemoteCommitDatabasing, "commitDataAll", &RPCPacketCallCommitDataAll::decode},
        {RPCPacketKind::CallCommitDatas, UUId("51a9841a-ea15-4c9a-921f-e20b8cc037f0"), "CallCommitDatas",
         rpcInRemoteCommitDatabasing, "commitDatas", &RPCPacketCallCommitDatas::decode},
        {RPCPacketKind::CallDeleteCommit, UUId("2be08c62-343b-478c-b59b-4b6e5c754fc9"), "CallDeleteCommit",
         rpcInRemoteCommitDatabasing, "deleteCommit", &RPCPacketCallDeleteCommit::decode},
        {RPCPacketKind::CallResetCommits, UUId("2a1483c7-d624-461b-80e8-b50e8221ecc4"), "CallResetCommits",
         rpcInRemoteCommitDatabasing, "resetCommits", &RPCPacketCallResetCommits::decode},
        {RPCPacketKind::CallCommitSyncData, UUId("17add7d7-e22c-4648-a426-1a60ecd59659"), "CallCommitSyncData",
         rpcInRemoteCommitDatabasing, "commitSyncData", &RPCPacketCallCommitSyncData::decode},
        {RPCPacketKind::CallCommitGeneration, UUId("7998da7f-7e18-4e2a-a482-cd27022e2ad3"), "CallCommitGeneration",
         rpcInRemoteCommitDatabasing, "commitGeneration", &RPCPacketCallCommitGeneration::decode},
        {RPCPacketKind::CallCreateBlob, UUId("b1ac4163-44f1-4a34-bb71-05e6192c2dc3"), "CallCreateBlob",
         rpcInRemoteDatabasing, "createBlob", &RPCPacketCallCreateBlob::decode},
        {RPCPacketKind::CallDelBlob, UUId("35c18953-7e46-49d7-9412-2497d9ba8c38"), "CallDelBlob", rpcInRemoteDatabasing,
         "delBlob", &RPCPacketCallDelBlob::decode},
        {RPCPacketKind::CallDatabases, UUId("6f9c1c93-4c7c-417a-a71c-9ea13cad530f"), "CallDatabases",
         rpcInRemoteDatabasing, "", &RPCPacketCallDatabases::decode},
        {RPCPacketKind::CallSetDatabase, UUId("f1a042e0-bbbd-47be-ab91-c8ed70ccc9fe"), "CallSetDatabase",
         rpcInRemoteDatabasing, "", &RPCPacketCallSetDatabase::decode},
        {RPCPacketKind::CallGetDatabase, UUId("f32fae45-e777-41c9-bead-5472b3f85fbc"), "CallGetDatabase",
         rpcInRemoteDatabasing, "", &RPCPacketCallGetDatabase::decode},
        {RPCPacketKind::CallUnsetDatabase, UUId("95fcabf3-02e7-425c-88d9-c52f5e22dbd2"), "CallUnsetDatabase",
         rpcInRemoteDatabasing, "", &RPCPacketCallUnsetDatabase::decode},
        {RPCPacketKind::CallKeysInAttachment, UUId("3c5cb735-928e-4e80-bc46-954dc87cd52b"), "CallKeysInAttachment",
         rpcInRemoteDatabasing, "keys", &RPCPacketCallKeysInAttachment::decode},
        {RPCPacketKind::CallHasInAttachment, UUId("c3b724b3-68c9-4a86-90f9-e8ddb5c2ea23"), "CallHasInAttachment",
         rpcInRemoteDatabasing, "has", &RPCPacketCallHasInAttachment::decode},
        {RPCPacketKind::CallGetInAttachment, UUId("192b4990-0908-4ef4-9a82-1671851a07de"), "CallGetInAttachment",
         rpcInRemoteDatabasing, "get", &RPCPacketCallGetInAttachment::decode},
        {RPCPacketKind::CallSetInAttachment, UUId("65d59112-2473-43d2-869e-4425d55bfed8"), "CallSetInAttachment",
         rpcInRemoteDatabasing, "set", &RPCPacketCallSetInAttachment::decode},
        {RPCPacketKind::CallDelInAttachment, UUId("59bfaf69-26c7-496a-aac7-18829818a668"), "CallDelInAttachment",
         rpcInRemoteDatabasing, "del", &RPCPacketCallDelInAttachment::decode},
        {RPCPacketKind::ReturnBlob, UUId("64656673-ea6e-4273-9f2b-1b698302b8b6"), "ReturnBlob",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnBlob::decode},
        {RPCPacketKind::ReturnBlobId, UUId("d55d6446-5450-489d-b4fd-6cce84763efd"), "ReturnBlobId",
         rpcInRemoteDatabasing, "", &RPCPacketReturnBlobId::decode},
        {RPCPacketKind::ReturnBlobInfo, UUId("9ae34674-7127-4dc3-9de1-d3ad9f5a3945"), "ReturnBlobInfo",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnBlobInfo::decode},
        {RPCPacketKind::ReturnBlobStatistics, UUId("0601d135-c3d8-485c-9db9-83a588286b49"), "ReturnBlobStatistics",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnBlobStatistics::decode},
        {RPCPacketKind::ReturnCommitData, UUId("49fab78b-29d4-424e-bbb3-b0dbcf89efd2"), "ReturnCommitData",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnCommitData::decode},
        {RPCPacketKind::ReturnCommitHeader, UUId("3cbf3294-6bb9-4265-8172-fc7af62f1d09"), "ReturnCommitHeader",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnCommitHeader::decode},
        {RPCPacketKind::ReturnCommitSyncData, UUId("a5118032-425a-4f13-b7a6-43d7fa991e00"), "ReturnCommitSyncData",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnCommitSyncData::decode},
        {RPCPacketKind::ReturnDefinitions, UUId("c094c109-47a8-4829-81d4-3d54c8355f3a"), "ReturnDefinitions",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnDefinitions::decode},
        {RPCPacketKind::ReturnDefinitionsExtendInfo, UUId("a440a17e-bac4-4d92-917a-7b234b7a9514"),
         "ReturnDefinitionsExtendInfo", rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "",
         &RPCPacketReturnDefinitionsExtendInfo::decode},
        {RPCPacketKind::ReturnInt64, UUId("62ae3b93-a530-43cc-a63d-aeaa528ad52d"), "ReturnInt64",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnInt64::decode},
        {RPCPacketKind::ReturnOptionalBlob, UUId("e4d771f5-7227-45fb-9e8e-10aa0822052d"), "ReturnOptionalBlob",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnOptionalBlob::decode},
        {RPCPacketKind::ReturnOptionalCommitId, UUId("b34c6b42-b9c4-4154-999a-8bd19312fba4"), "ReturnOptionalCommitId",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnOptionalCommitId::decode},
        {RPCPacketKind::ReturnOptionalInt64, UUId("2380e33a-4477-4e37-8b5b-fbbc3ee43b61"), "ReturnOptionalInt64",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnOptionalInt64::decode},
        {RPCPacketKind::ReturnOptionalString, UUId("c05107e7-2503-4f37-aa1e-02d8061b8d64"), "ReturnOptionalString",
         rpcInRemoteDatabasing, "", &RPCPacketReturnOptionalString::decode},
        {RPCPacketKind::ReturnOptionalUUId, UUId("802c0876-571a-4844-aa47-5344d808b9ce"), "ReturnOptionalUUId",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnOptionalUUId::decode},
        {RPCPacketKind::ReturnPong, UUId("94a13ea5-0ba1-4baa-8d40-c7b35d9eedcf"), "ReturnPong",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnPong::decode},
        {RPCPacketKind::ReturnSetOfBlobId, UUId("c0d3592d-6602-4d2c-ab4c-d26ebd79ced6"), "ReturnSetOfBlobId",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnSetOfBlobId::decode},
        {RPCPacketKind::ReturnSetOfCommitId, UUId("6beb8e29-308b-484d-9306-237e1b405ee7"), "ReturnSetOfCommitId",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnSetOfCommitId::decode},
        {RPCPacketKind::ReturnSetOfUUId, UUId("3285d794-8e0b-4d35-92b0-abbf63d3c1db"), "ReturnSetOfUUId",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnSetOfUUId::decode},
        {RPCPacketKind::ReturnString, UUId("a0af999c-566a-4e99-9530-fc27172eaaee"), "ReturnString",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnString::decode},
        {RPCPacketKind::ReturnUUId, UUId("eaf77e55-8613-4495-968d-c52ee5d2ee62"), "ReturnUUId",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnUUId::decode},
        {RPCPacketKind::ReturnVectorOfBlobData, UUId("5097682e-8a87-4410-9c63-1893abba8e96"), "ReturnVectorOfBlobData",
         rpcInRemoteCommitDatabasing, "", &RPCPacketReturnVectorOfBlobData::decode},
        {RPCPacketKind::ReturnVectorOfBlobInfo, UUId("447db0b9-3307-4c93-b4fd-954e176f7a06"), "ReturnVectorOfBlobInfo",
         rpcInRemoteCommitDatabasing | rpcInRemoteDatabasing, "", &RPCPacketReturnVectorOfBlobInfo::decode},
        {RPCPacketKind::ReturnVectorOfCommitData, UUId("61848ea0-be00-421e-a0d0-555554cb13fe"),
         "ReturnVectorOfCommitData", rpcInRemoteCommitDatabasing, "", &RPCPacketReturnVectorOfCommitData::decode},
        {RPCPacketKind::ReturnVectorOfKey, UUId("512304cd-5a9e-4fcd-84ff-959182206c7f"), "ReturnVectorOfKey",
         rpcInRemoteDatabasing, "", &RPCPacketReturnVectorOfKey::decode},
        {RPCPacketKind::ReturnVectorOfString, UUId("667205eb-1a75-4a6d-bb6e-c0065c42af94"), "ReturnVectorOfString",
         rpcInRemoteDatabasing, "", &RPCPacketReturnVectorOfString::decode},
        {RPCPacketKind::CallService, UUId("7604dd0d-2460-461b-b98c-0816b80324d7"), "CallService", rpcInRemoteService,
         "", &RPCPacketCallService::decode},
        {RPCPacketKind::ReturnService, UUId("270c8bed-be84-40f1-b977-b2969f94c28b"), "ReturnService",
         rpcInRemoteService, "", &RPCPacketReturnService::decode},
        {RPCPacketKind::CallFunction, UUId("29edfd8a-390f-44d2-aa66-552a560bd2ba"), "CallFunction", rpcInRemoteService,
         "", &RPCPacketCallFunction::decode},
        {RPCPacketKind::ReturnValue, UUId("95b9d325-600b-4955-8318-8e9434de16ac"), "ReturnValue", rpcInRemoteService,
         "", &RPCPacketReturnValue::decode},
        {RPCPacketKind::CallAttachmentFunction, UUId("e3c6b1ea-c35c-4d4e-8554-fc9ff2711abf"), "CallAttachmentFunction",
         rpcInRemoteService, "", &RPCPacketCallAttachmentFunction::decode},
        {RPCPacketKind::CallAttachmentGettingGet, UUId("8b310ffe-54c8-4653-aebd-1e7f8c724a60"),
         "CallAttachmentGettingGet", rpcInRemoteService, "get", &RPCPacketCallAttachmentGettingGet::decode},
        {RPCPacketKind::CallAttachmentGettingHas, UUId("5877564d-131e-42dc-b2e2-2fdc51f37739"),
         "CallAttachmentGettingHas", rpcInRemoteService, "has", &RPCPacketCallAttachmentGettingHas::decode},
        {RPCPacketKind::CallAttachmentGettingKeys, UUId("691e5c6e-6bf9-4152-845b-71cef28afb3b"),
         "CallAttachmentGettingKeys", rpcInRemoteService, "keys", &RPCPacketCallAttachmentGettingKeys::decode},
        {RPCPacketKind::CallAttachmentMutatingDiff, UUId("4fcd2558-3051-47fa-965d-9b57535a03c2"),
         "CallAttachmentMutatingDiff", rpcInRemoteService, "diff", &RPCPacketCallAttachmentMutatingDiff::decode},
        {RPCPacketKind::CallAttachmentMutatingInsertInXArray, UUId("37e5f831-7e8c-4f35-ac9e-db596cd699f8"),
         "CallAttachmentMutatingInsertInXArray", rpcInRemoteService, "insertInXArray",
         &RPCPacketCallAttachmentMutatingInsertInXArray::decode},
        {RPCPacketKind::CallAttachmentMutatingRemoveInXArray, UUId("b58e58c1-9591-46a6-be03-fac6063862ad"),
         "CallAttachmentMutatingRemoveInXArray", rpcInRemoteService, "removeInXArray",
         &RPCPacketCallAttachmentMutatingRemoveInXArray::decode},
        {RPCPacketKind::CallAttachmentMutatingSet, UUId("2c1caa68-5055-4f3c-9a7a-2ac5dbb11d50"),
         "CallAttachmentMutatingSet", rpcInRemoteService, "set", &RPCPacketCallAttachmentMutatingSet::decode},
        {RPCPacketKind::CallAttachmentMutatingSubtractInMap, UUId("bf1f16fd-7f5f-4aba-979c-73f954e607b8"),
         "CallAttachmentMutatingSubtractInMap", rpcInRemoteService, "subtractInMap",
         &RPCPacketCallAttachmentMutatingSubtractInMap::decode},
        {RPCPacketKind::CallAttachmentMutatingSubtractInSet, UUId("de9b4573-952b-400e-a611-a47e15ef0f58"),
         "CallAttachmentMutatingSubtractInSet", rpcInRemoteService, "subtractInSet",
         &RPCPacketCallAttachmentMutatingSubtractInSet::decode},
        {RPCPacketKind::CallAttachmentMutatingUnionInMap, UUId("9af9664c-668b-4c85-a530-dc2ed84c3482"),
         "CallAttachmentMutatingUnionInMap", rpcInRemoteService, "unionInMap",
         &RPCPacketCallAttachmentMutatingUnionInMap::decode},
        {RPCPacketKind::CallAttachmentMutatingUnionInSet, UUId("b44f139b-a893-4e19-9cc9-7e126818bcd2"),
         "CallAttachmentMutatingUnionInSet", rpcInRemoteService, "unionInSet",
         &RPCPacketCallAttachmentMutatingUnionInSet::decode},
        {RPCPacketKind::AttachmentMutatingUpdate, UUId("9cf2e99b-134d-41b5-9277-3dd8720458fe"),
         "CallAttachmentMutatingUpdate", rpcInRemoteService, "update", &RPCPacketAttachmentMutatingUpdate::decode},
        {RPCPacketKind::CallAttachmentMutatingUpdateInMap, UUId("1abfb778-b6d0-47cf-8a26-5741b4d13513"),
         "CallAttachmentMutatingUpdateInMap", rpcInRemoteService, "updateInMap",
         &RPCPacketCallAttachmentMutatingUpdateInMap::decode},
        {RPCPacketKind::CallAttachmentMutatingUpdateInXArray, UUId("c75fdc8e-395d-4ce5-bb7c-6952979cdb28"),
         "CallAttachmentMutatingUpdateInXArray", rpcInRemoteService, "updateInXArray",
         &RPCPacketCallAttachmentMutatingUpdateInXArray::decode},
    };
    return *rows;
}

// Parsed when the library loads, before any packet exists.
[[maybe_unused]] const std::vector<RPCPacketInfo>& loaded = infos();

}  // namespace

const RPCPacketInfo& rpcPacketInfo(RPCPacketKind kind) {
    return infos()[static_cast<size_t>(kind)];
}

const RPCPacketInfo* rpcPacketInfos() {
    return infos().data();
}

}  // namespace Oktra
