// Generated from codegen/packets.py by codegen/gen_packets.py (scripts/generate); do not edit.
#pragma once
// The 108 packet classes of the packet list. Each class RPCPacket<Class> has, for the fields
// of its row in wire order:
//   make(fields...)   a new packet; blobs, strings, sets and vectors are moved in
//   decode(reading)   the decoder the protocols register: reads the fields from a payload and
//                     makes the packet; bytes after the last field are ignored
//   encode(writing)   writes the fields in wire order
//   encodeFields(writing, fields...)
//                     the same from values the caller holds: a call sent without a packet
//   <field>()         each field
//   kind, Answer      its kind, and for a call the class of its answer
//   classPacketId()   the packet ID of the class

#include <memory>
#include <string>

#include "Oktra_RPCPacket.h"
#include "Oktra_RPCPacketForms.h"

namespace Oktra {

// The answer of a call that no part of the system fixes, and of packets that are no call.
class RPCPacketNoAnswer;

class RPCPacketThrowError;
class RPCPacketReturnBool;
class RPCPacketReturnVoid;
class RPCPacketCallPing;
class RPCPacketCallUploadData;
class RPCPacketCallDownloadData;
class RPCPacketCallBeginTransaction;
class RPCPacketCallCommit;
class RPCPacketCallRollback;
class RPCPacketCallInTransaction;
class RPCPacketCallDataVersion;
class RPCPacketCallPath;
class RPCPacketCallCodecName;
class RPCPacketCallUUId;
class RPCPacketCallDocumentation;
class RPCPacketCallDefinitions;
class RPCPacketCallExtendDefinitions;
class RPCPacketCallDefinitionsHexDigest;
class RPCPacketCallBlobStatistics;
class RPCPacketCallBlobIds;
class RPCPacketCallBlobInfo;
class RPCPacketCallBlobInfos;
class RPCPacketCallBlob;
class RPCPacketCallBlobRead;
class RPCPacketCallCreateBlobWithId;
class RPCPacketCallBlobStreamCreate;
class RPCPacketCallBlobStreamWrite;
class RPCPacketCallBlobStreamClose;
class RPCPacketCallBlobStreamDelete;
class RPCPacketCallCreateZeroBlob;
class RPCPacketCallWriteBlob;
class RPCPacketCallFreezeBlob;
class RPCPacketCallReadBlob;
class RPCPacketCallUnknownBlobIds;
class RPCPacketCallBlobDatas;
class RPCPacketCallCreateBlobs;
class RPCPacketCallCommitIds;
class RPCPacketCallHeadCommitIds;
class RPCPacketCallChildrenCommitIds;
class RPCPacketCallNephewCommitIds;
class RPCPacketCallFirstCommitId;
class RPCPacketCallLastCommitId;
class RPCPacketCallCommitExists;
class RPCPacketCallCommitHeader;
class RPCPacketCallCreateCommitData;
class RPCPacketCallCommitData;
class RPCPacketCallCommitDataAll;
class RPCPacketCallCommitDatas;
class RPCPacketCallDeleteCommit;
class RPCPacketCallResetCommits;
class RPCPacketCallCommitSyncData;
class RPCPacketCallCommitGeneration;
class RPCPacketCallCreateBlob;
class RPCPacketCallDelBlob;
class RPCPacketCallDatabases;
class RPCPacketCallSetDatabase;
class RPCPacketCallGetDatabase;
class RPCPacketCallUnsetDatabase;
class RPCPacketCallKeysInAttachment;
class RPCPacketCallHasInAttachment;
class RPCPacketCallGetInAttachment;
class RPCPacketCallSetInAttachment;
class RPCPacketCallDelInAttachment;
class RPCPacketReturnBlob;
class RPCPacketReturnBlobId;
class RPCPacketReturnBlobInfo;
class RPCPacketReturnBlobStatistics;
class RPCPacketReturnCommitData;
class RPCPacketReturnCommitHeader;
class RPCPacketReturnCommitSyncData;
class RPCPacketReturnDefinitions;
class RPCPacketReturnDefinitionsExtendInfo;
class RPCPacketReturnInt64;
class RPCPacketReturnOptionalBlob;
class RPCPacketReturnOptionalCommitId;
class RPCPacketReturnOptionalInt64;
class RPCPacketReturnOptionalString;
class RPCPacketReturnOptionalUUId;
class RPCPacketReturnPong;
class RPCPacketReturnSetOfBlobId;
class RPCPacketReturnSetOfCommitId;
class RPCPacketReturnSetOfUUId;
class RPCPacketReturnString;
class RPCPacketReturnUUId;
class RPCPacketReturnVectorOfBlobData;
class RPCPacketReturnVectorOfBlobInfo;
class RPCPacketReturnVectorOfCommitData;
class RPCPacketReturnVectorOfKey;
class RPCPacketReturnVectorOfString;
class RPCPacketCallService;
class RPCPacketReturnService;
class RPCPacketCallFunction;
class RPCPacketReturnValue;
class RPCPacketCallAttachmentFunction;
class RPCPacketCallAttachmentGettingGet;
class RPCPacketCallAttachmentGettingHas;
class RPCPacketCallAttachmentGettingKeys;
class RPCPacketCallAttachmentMutatingDiff;
class RPCPacketCallAttachmentMutatingInsertInXArray;
class RPCPacketCallAttachmentMutatingRemoveInXArray;
class RPCPacketCallAttachmentMutatingSet;
class RPCPacketCallAttachmentMutatingSubtractInMap;
class RPCPacketCallAttachmentMutatingSubtractInSet;
class RPCPacketCallAttachmentMutatingUnionInMap;
class RPCPacketCallAttachmentMutatingUnionInSet;
class RPCPacketAttachmentMutatingUpdate;
class RPCPacketCallAttachmentMutatingUpdateInMap;
class RPCPacketCallAttachmentMutatingUpdateInXArray;

class RPCPacketThrowError final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ThrowError;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketThrowError> make(RPCFormError::Value error);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormError::Value& error);
    std::string description() const final;
    const RPCFormError::Value& error() const { return error_; }
    // Through make() only.
    explicit RPCPacketThrowError(Private, RPCFormError::Value error);

private:
    friend struct RPCPacketAccess;
    RPCFormError::Value error_;
};

class RPCPacketReturnBool final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnBool;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnBool> make(RPCFormBool::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBool::Value& value);
    std::string description() const final;
    const RPCFormBool::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnBool(Private, RPCFormBool::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormBool::Value value_;
};

class RPCPacketReturnVoid final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnVoid;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnVoid> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketReturnVoid(Private);
};

class RPCPacketCallPing final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallPing;
    using Answer = RPCPacketReturnPong;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallPing> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallPing(Private);
};

class RPCPacketCallUploadData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallUploadData;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallUploadData> make(RPCFormZeroBlobSize::Value size);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormZeroBlobSize::Value& size);
    std::string description() const final;
    const RPCFormZeroBlobSize::Value& size() const { return size_; }
    // Through make() only.
    explicit RPCPacketCallUploadData(Private, RPCFormZeroBlobSize::Value size);

private:
    friend struct RPCPacketAccess;
    RPCFormZeroBlobSize::Value size_;
};

class RPCPacketCallDownloadData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDownloadData;
    using Answer = RPCPacketReturnOptionalBlob;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDownloadData> make(RPCFormZeroBlobSize::Value size);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormZeroBlobSize::Value& size);
    std::string description() const final;
    const RPCFormZeroBlobSize::Value& size() const { return size_; }
    // Through make() only.
    explicit RPCPacketCallDownloadData(Private, RPCFormZeroBlobSize::Value size);

private:
    friend struct RPCPacketAccess;
    RPCFormZeroBlobSize::Value size_;
};

class RPCPacketCallBeginTransaction final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBeginTransaction;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBeginTransaction> make(RPCFormMode::Value mode);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormMode::Value& mode);
    std::string description() const final;
    const RPCFormMode::Value& mode() const { return mode_; }
    // Through make() only.
    explicit RPCPacketCallBeginTransaction(Private, RPCFormMode::Value mode);

private:
    friend struct RPCPacketAccess;
    RPCFormMode::Value mode_;
};

class RPCPacketCallCommit final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommit;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommit> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallCommit(Private);
};

class RPCPacketCallRollback final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallRollback;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallRollback> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallRollback(Private);
};

class RPCPacketCallInTransaction final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallInTransaction;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallInTransaction> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallInTransaction(Private);
};

class RPCPacketCallDataVersion final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDataVersion;
    using Answer = RPCPacketReturnInt64;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDataVersion> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallDataVersion(Private);
};

class RPCPacketCallPath final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallPath;
    using Answer = RPCPacketReturnString;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallPath> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallPath(Private);
};

class RPCPacketCallCodecName final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCodecName;
    using Answer = RPCPacketReturnString;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCodecName> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallCodecName(Private);
};

class RPCPacketCallUUId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallUUId;
    using Answer = RPCPacketReturnUUId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallUUId> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallUUId(Private);
};

class RPCPacketCallDocumentation final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDocumentation;
    using Answer = RPCPacketReturnString;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDocumentation> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallDocumentation(Private);
};

class RPCPacketCallDefinitions final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDefinitions;
    using Answer = RPCPacketReturnDefinitions;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDefinitions> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallDefinitions(Private);
};

class RPCPacketCallExtendDefinitions final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallExtendDefinitions;
    using Answer = RPCPacketReturnDefinitionsExtendInfo;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallExtendDefinitions> make(RPCFormDefinitions::Value definitions);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormDefinitions::Value& definitions);
    std::string description() const final;
    const RPCFormDefinitions::Value& definitions() const { return definitions_; }
    // Through make() only.
    explicit RPCPacketCallExtendDefinitions(Private, RPCFormDefinitions::Value definitions);

private:
    friend struct RPCPacketAccess;
    RPCFormDefinitions::Value definitions_;
};

class RPCPacketCallDefinitionsHexDigest final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDefinitionsHexDigest;
    using Answer = RPCPacketReturnString;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDefinitionsHexDigest> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallDefinitionsHexDigest(Private);
};

class RPCPacketCallBlobStatistics final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobStatistics;
    using Answer = RPCPacketReturnBlobStatistics;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobStatistics> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallBlobStatistics(Private);
};

class RPCPacketCallBlobIds final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobIds;
    using Answer = RPCPacketReturnSetOfBlobId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobIds> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallBlobIds(Private);
};

class RPCPacketCallBlobInfo final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobInfo;
    using Answer = RPCPacketReturnBlobInfo;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobInfo> make(RPCFormBlobId::Value blobId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    // Through make() only.
    explicit RPCPacketCallBlobInfo(Private, RPCFormBlobId::Value blobId);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
};

class RPCPacketCallBlobInfos final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobInfos;
    using Answer = RPCPacketReturnVectorOfBlobInfo;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobInfos> make(RPCFormSetOfBlobId::Value blobIds);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormSetOfBlobId::Value& blobIds);
    std::string description() const final;
    const RPCFormSetOfBlobId::Value& blobIds() const { return blobIds_; }
    // Through make() only.
    explicit RPCPacketCallBlobInfos(Private, RPCFormSetOfBlobId::Value blobIds);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfBlobId::Value blobIds_;
};

class RPCPacketCallBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlob;
    using Answer = RPCPacketReturnOptionalBlob;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlob> make(RPCFormBlobId::Value blobId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    // Through make() only.
    explicit RPCPacketCallBlob(Private, RPCFormBlobId::Value blobId);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
};

class RPCPacketCallBlobRead final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobRead;
    using Answer = RPCPacketReturnBlob;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobRead> make(RPCFormInt64::Value rowId, RPCFormUInt64::Value size);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormInt64::Value& rowId,
                             const RPCFormUInt64::Value& size);
    std::string description() const final;
    const RPCFormInt64::Value& rowId() const { return rowId_; }
    const RPCFormUInt64::Value& size() const { return size_; }
    // Through make() only.
    explicit RPCPacketCallBlobRead(Private, RPCFormInt64::Value rowId, RPCFormUInt64::Value size);

private:
    friend struct RPCPacketAccess;
    RPCFormInt64::Value rowId_;
    RPCFormUInt64::Value size_;
};

class RPCPacketCallCreateBlobWithId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCreateBlobWithId;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCreateBlobWithId> make(RPCFormBlobId::Value blobId,
                                                               RPCFormBlobLayout::Value blobLayout,
                                                               RPCFormBlob::Value blob);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId,
                             const RPCFormBlobLayout::Value& blobLayout, const RPCFormBlob::Value& blob);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    const RPCFormBlobLayout::Value& blobLayout() const { return blobLayout_; }
    const RPCFormBlob::Value& blob() const { return blob_; }
    // Through make() only.
    explicit RPCPacketCallCreateBlobWithId(Private, RPCFormBlobId::Value blobId, RPCFormBlobLayout::Value blobLayout,
                                           RPCFormBlob::Value blob);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
    RPCFormBlobLayout::Value blobLayout_;
    RPCFormBlob::Value blob_;
};

class RPCPacketCallBlobStreamCreate final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobStreamCreate;
    using Answer = RPCPacketReturnUUId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobStreamCreate> make(RPCFormBlobLayout::Value blobLayout,
                                                               RPCFormUInt64::Value size);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobLayout::Value& blobLayout,
                             const RPCFormUInt64::Value& size);
    std::string description() const final;
    const RPCFormBlobLayout::Value& blobLayout() const { return blobLayout_; }
    const RPCFormUInt64::Value& size() const { return size_; }
    // Through make() only.
    explicit RPCPacketCallBlobStreamCreate(Private, RPCFormBlobLayout::Value blobLayout, RPCFormUInt64::Value size);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobLayout::Value blobLayout_;
    RPCFormUInt64::Value size_;
};

class RPCPacketCallBlobStreamWrite final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobStreamWrite;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobStreamWrite> make(RPCFormUUId::Value streamId, RPCFormBlob::Value blob,
                                                              RPCFormUInt64::Value offset);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& streamId,
                             const RPCFormBlob::Value& blob, const RPCFormUInt64::Value& offset);
    std::string description() const final;
    const RPCFormUUId::Value& streamId() const { return streamId_; }
    const RPCFormBlob::Value& blob() const { return blob_; }
    const RPCFormUInt64::Value& offset() const { return offset_; }
    // Through make() only.
    explicit RPCPacketCallBlobStreamWrite(Private, RPCFormUUId::Value streamId, RPCFormBlob::Value blob,
                                          RPCFormUInt64::Value offset);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value streamId_;
    RPCFormBlob::Value blob_;
    RPCFormUInt64::Value offset_;
};

class RPCPacketCallBlobStreamClose final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobStreamClose;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobStreamClose> make(RPCFormUUId::Value streamId, RPCFormBlobId::Value blobId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& streamId,
                             const RPCFormBlobId::Value& blobId);
    std::string description() const final;
    const RPCFormUUId::Value& streamId() const { return streamId_; }
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    // Through make() only.
    explicit RPCPacketCallBlobStreamClose(Private, RPCFormUUId::Value streamId, RPCFormBlobId::Value blobId);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value streamId_;
    RPCFormBlobId::Value blobId_;
};

class RPCPacketCallBlobStreamDelete final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobStreamDelete;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobStreamDelete> make(RPCFormUUId::Value streamId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& streamId);
    std::string description() const final;
    const RPCFormUUId::Value& streamId() const { return streamId_; }
    // Through make() only.
    explicit RPCPacketCallBlobStreamDelete(Private, RPCFormUUId::Value streamId);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value streamId_;
};

class RPCPacketCallCreateZeroBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCreateZeroBlob;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCreateZeroBlob> make(RPCFormBlobId::Value blobId,
                                                             RPCFormBlobLayout::Value blobLayout,
                                                             RPCFormUInt64::Value size);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId,
                             const RPCFormBlobLayout::Value& blobLayout, const RPCFormUInt64::Value& size);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    const RPCFormBlobLayout::Value& blobLayout() const { return blobLayout_; }
    const RPCFormUInt64::Value& size() const { return size_; }
    // Through make() only.
    explicit RPCPacketCallCreateZeroBlob(Private, RPCFormBlobId::Value blobId, RPCFormBlobLayout::Value blobLayout,
                                         RPCFormUInt64::Value size);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
    RPCFormBlobLayout::Value blobLayout_;
    RPCFormUInt64::Value size_;
};

class RPCPacketCallWriteBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallWriteBlob;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallWriteBlob> make(RPCFormBlobId::Value blobId, RPCFormBlob::Value blob,
                                                        RPCFormUInt64::Value offset);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId,
                             const RPCFormBlob::Value& blob, const RPCFormUInt64::Value& offset);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    const RPCFormBlob::Value& blob() const { return blob_; }
    const RPCFormUInt64::Value& offset() const { return offset_; }
    // Through make() only.
    explicit RPCPacketCallWriteBlob(Private, RPCFormBlobId::Value blobId, RPCFormBlob::Value blob,
                                    RPCFormUInt64::Value offset);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
    RPCFormBlob::Value blob_;
    RPCFormUInt64::Value offset_;
};

class RPCPacketCallFreezeBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallFreezeBlob;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallFreezeBlob> make(RPCFormBlobId::Value blobId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    // Through make() only.
    explicit RPCPacketCallFreezeBlob(Private, RPCFormBlobId::Value blobId);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
};

class RPCPacketCallReadBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallReadBlob;
    using Answer = RPCPacketReturnBlob;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallReadBlob> make(RPCFormBlobId::Value blobId, RPCFormUInt64::Value size,
                                                       RPCFormUInt64::Value offset);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId,
                             const RPCFormUInt64::Value& size, const RPCFormUInt64::Value& offset);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    const RPCFormUInt64::Value& size() const { return size_; }
    const RPCFormUInt64::Value& offset() const { return offset_; }
    // Through make() only.
    explicit RPCPacketCallReadBlob(Private, RPCFormBlobId::Value blobId, RPCFormUInt64::Value size,
                                   RPCFormUInt64::Value offset);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
    RPCFormUInt64::Value size_;
    RPCFormUInt64::Value offset_;
};

class RPCPacketCallUnknownBlobIds final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallUnknownBlobIds;
    using Answer = RPCPacketReturnSetOfBlobId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallUnknownBlobIds> make(RPCFormSetOfBlobId::Value blobIds);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormSetOfBlobId::Value& blobIds);
    std::string description() const final;
    const RPCFormSetOfBlobId::Value& blobIds() const { return blobIds_; }
    // Through make() only.
    explicit RPCPacketCallUnknownBlobIds(Private, RPCFormSetOfBlobId::Value blobIds);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfBlobId::Value blobIds_;
};

class RPCPacketCallBlobDatas final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallBlobDatas;
    using Answer = RPCPacketReturnVectorOfBlobData;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallBlobDatas> make(RPCFormSetOfBlobId::Value blobIds);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormSetOfBlobId::Value& blobIds);
    std::string description() const final;
    const RPCFormSetOfBlobId::Value& blobIds() const { return blobIds_; }
    // Through make() only.
    explicit RPCPacketCallBlobDatas(Private, RPCFormSetOfBlobId::Value blobIds);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfBlobId::Value blobIds_;
};

class RPCPacketCallCreateBlobs final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCreateBlobs;
    using Answer = RPCPacketReturnSetOfBlobId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCreateBlobs> make(RPCFormVectorOfBlobData::Value blobDatas);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormVectorOfBlobData::Value& blobDatas);
    std::string description() const final;
    const RPCFormVectorOfBlobData::Value& blobDatas() const { return blobDatas_; }
    // Through make() only.
    explicit RPCPacketCallCreateBlobs(Private, RPCFormVectorOfBlobData::Value blobDatas);

private:
    friend struct RPCPacketAccess;
    RPCFormVectorOfBlobData::Value blobDatas_;
};

class RPCPacketCallCommitIds final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitIds;
    using Answer = RPCPacketReturnSetOfCommitId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitIds> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallCommitIds(Private);
};

class RPCPacketCallHeadCommitIds final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallHeadCommitIds;
    using Answer = RPCPacketReturnSetOfCommitId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallHeadCommitIds> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallHeadCommitIds(Private);
};

class RPCPacketCallChildrenCommitIds final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallChildrenCommitIds;
    using Answer = RPCPacketReturnSetOfCommitId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallChildrenCommitIds> make(RPCFormCommitId::Value commitId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitId::Value& commitId);
    std::string description() const final;
    const RPCFormCommitId::Value& commitId() const { return commitId_; }
    // Through make() only.
    explicit RPCPacketCallChildrenCommitIds(Private, RPCFormCommitId::Value commitId);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitId::Value commitId_;
};

class RPCPacketCallNephewCommitIds final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallNephewCommitIds;
    using Answer = RPCPacketReturnSetOfCommitId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallNephewCommitIds> make(RPCFormCommitId::Value commitId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitId::Value& commitId);
    std::string description() const final;
    const RPCFormCommitId::Value& commitId() const { return commitId_; }
    // Through make() only.
    explicit RPCPacketCallNephewCommitIds(Private, RPCFormCommitId::Value commitId);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitId::Value commitId_;
};

class RPCPacketCallFirstCommitId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallFirstCommitId;
    using Answer = RPCPacketReturnOptionalCommitId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallFirstCommitId> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallFirstCommitId(Private);
};

class RPCPacketCallLastCommitId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallLastCommitId;
    using Answer = RPCPacketReturnOptionalCommitId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallLastCommitId> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallLastCommitId(Private);
};

class RPCPacketCallCommitExists final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitExists;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitExists> make(RPCFormCommitId::Value commitId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitId::Value& commitId);
    std::string description() const final;
    const RPCFormCommitId::Value& commitId() const { return commitId_; }
    // Through make() only.
    explicit RPCPacketCallCommitExists(Private, RPCFormCommitId::Value commitId);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitId::Value commitId_;
};

class RPCPacketCallCommitHeader final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitHeader;
    using Answer = RPCPacketReturnCommitHeader;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitHeader> make(RPCFormCommitId::Value commitId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitId::Value& commitId);
    std::string description() const final;
    const RPCFormCommitId::Value& commitId() const { return commitId_; }
    // Through make() only.
    explicit RPCPacketCallCommitHeader(Private, RPCFormCommitId::Value commitId);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitId::Value commitId_;
};

class RPCPacketCallCreateCommitData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCreateCommitData;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCreateCommitData> make(RPCFormCommitDataRequired::Value commitData);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormCommitDataRequired::Value& commitData);
    std::string description() const final;
    const RPCFormCommitDataRequired::Value& commitData() const { return commitData_; }
    // Through make() only.
    explicit RPCPacketCallCreateCommitData(Private, RPCFormCommitDataRequired::Value commitData);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitDataRequired::Value commitData_;
};

class RPCPacketCallCommitData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitData;
    using Answer = RPCPacketReturnCommitData;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitData> make(RPCFormCommitId::Value commitId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitId::Value& commitId);
    std::string description() const final;
    const RPCFormCommitId::Value& commitId() const { return commitId_; }
    // Through make() only.
    explicit RPCPacketCallCommitData(Private, RPCFormCommitId::Value commitId);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitId::Value commitId_;
};

class RPCPacketCallCommitDataAll final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitDataAll;
    using Answer = RPCPacketReturnVectorOfCommitData;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitDataAll> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallCommitDataAll(Private);
};

class RPCPacketCallCommitDatas final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitDatas;
    using Answer = RPCPacketReturnVectorOfCommitData;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitDatas> make(RPCFormSetOfCommitId::Value commitIds);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormSetOfCommitId::Value& commitIds);
    std::string description() const final;
    const RPCFormSetOfCommitId::Value& commitIds() const { return commitIds_; }
    // Through make() only.
    explicit RPCPacketCallCommitDatas(Private, RPCFormSetOfCommitId::Value commitIds);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfCommitId::Value commitIds_;
};

class RPCPacketCallDeleteCommit final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDeleteCommit;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDeleteCommit> make(RPCFormCommitId::Value commitId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitId::Value& commitId);
    std::string description() const final;
    const RPCFormCommitId::Value& commitId() const { return commitId_; }
    // Through make() only.
    explicit RPCPacketCallDeleteCommit(Private, RPCFormCommitId::Value commitId);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitId::Value commitId_;
};

class RPCPacketCallResetCommits final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallResetCommits;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallResetCommits> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallResetCommits(Private);
};

class RPCPacketCallCommitSyncData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitSyncData;
    using Answer = RPCPacketReturnCommitSyncData;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitSyncData> make(RPCFormSetOfCommitId::Value commitIds);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormSetOfCommitId::Value& commitIds);
    std::string description() const final;
    const RPCFormSetOfCommitId::Value& commitIds() const { return commitIds_; }
    // Through make() only.
    explicit RPCPacketCallCommitSyncData(Private, RPCFormSetOfCommitId::Value commitIds);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfCommitId::Value commitIds_;
};

class RPCPacketCallCommitGeneration final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCommitGeneration;
    using Answer = RPCPacketReturnOptionalInt64;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCommitGeneration> make(RPCFormCommitId::Value commitId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitId::Value& commitId);
    std::string description() const final;
    const RPCFormCommitId::Value& commitId() const { return commitId_; }
    // Through make() only.
    explicit RPCPacketCallCommitGeneration(Private, RPCFormCommitId::Value commitId);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitId::Value commitId_;
};

class RPCPacketCallCreateBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallCreateBlob;
    using Answer = RPCPacketReturnBlobId;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallCreateBlob> make(RPCFormBlobLayout::Value blobLayout, RPCFormBlob::Value blob);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobLayout::Value& blobLayout,
                             const RPCFormBlob::Value& blob);
    std::string description() const final;
    const RPCFormBlobLayout::Value& blobLayout() const { return blobLayout_; }
    const RPCFormBlob::Value& blob() const { return blob_; }
    // Through make() only.
    explicit RPCPacketCallCreateBlob(Private, RPCFormBlobLayout::Value blobLayout, RPCFormBlob::Value blob);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobLayout::Value blobLayout_;
    RPCFormBlob::Value blob_;
};

class RPCPacketCallDelBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDelBlob;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDelBlob> make(RPCFormBlobId::Value blobId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& blobId);
    std::string description() const final;
    const RPCFormBlobId::Value& blobId() const { return blobId_; }
    // Through make() only.
    explicit RPCPacketCallDelBlob(Private, RPCFormBlobId::Value blobId);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value blobId_;
};

class RPCPacketCallDatabases final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDatabases;
    using Answer = RPCPacketReturnVectorOfString;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDatabases> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallDatabases(Private);
};

class RPCPacketCallSetDatabase final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallSetDatabase;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallSetDatabase> make(RPCFormString::Value database);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormString::Value& database);
    std::string description() const final;
    const RPCFormString::Value& database() const { return database_; }
    // Through make() only.
    explicit RPCPacketCallSetDatabase(Private, RPCFormString::Value database);

private:
    friend struct RPCPacketAccess;
    RPCFormString::Value database_;
};

class RPCPacketCallGetDatabase final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallGetDatabase;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallGetDatabase> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallGetDatabase(Private);
};

class RPCPacketCallUnsetDatabase final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallUnsetDatabase;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallUnsetDatabase> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketCallUnsetDatabase(Private);
};

class RPCPacketCallKeysInAttachment final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallKeysInAttachment;
    using Answer = RPCPacketReturnVectorOfKey;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallKeysInAttachment> make(RPCFormUUId::Value attachmentRuntimeId);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormUUId::Value& attachmentRuntimeId);
    std::string description() const final;
    const RPCFormUUId::Value& attachmentRuntimeId() const { return attachmentRuntimeId_; }
    // Through make() only.
    explicit RPCPacketCallKeysInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachmentRuntimeId_;
};

class RPCPacketCallHasInAttachment final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallHasInAttachment;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallHasInAttachment> make(RPCFormUUId::Value attachmentRuntimeId,
                                                              RPCFormKey::Value key);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormUUId::Value& attachmentRuntimeId, const RPCFormKey::Value& key);
    std::string description() const final;
    const RPCFormUUId::Value& attachmentRuntimeId() const { return attachmentRuntimeId_; }
    const RPCFormKey::Value& key() const { return key_; }
    // Through make() only.
    explicit RPCPacketCallHasInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId, RPCFormKey::Value key);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachmentRuntimeId_;
    RPCFormKey::Value key_;
};

class RPCPacketCallGetInAttachment final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallGetInAttachment;
    using Answer = RPCPacketReturnOptionalBlob;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallGetInAttachment> make(RPCFormUUId::Value attachmentRuntimeId,
                                                              RPCFormKey::Value key);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormUUId::Value& attachmentRuntimeId, const RPCFormKey::Value& key);
    std::string description() const final;
    const RPCFormUUId::Value& attachmentRuntimeId() const { return attachmentRuntimeId_; }
    const RPCFormKey::Value& key() const { return key_; }
    // Through make() only.
    explicit RPCPacketCallGetInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId, RPCFormKey::Value key);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachmentRuntimeId_;
    RPCFormKey::Value key_;
};

class RPCPacketCallSetInAttachment final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallSetInAttachment;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallSetInAttachment> make(RPCFormUUId::Value attachmentRuntimeId,
                                                              RPCFormKey::Value key, RPCFormBlob::Value document);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormUUId::Value& attachmentRuntimeId, const RPCFormKey::Value& key,
                             const RPCFormBlob::Value& document);
    std::string description() const final;
    const RPCFormUUId::Value& attachmentRuntimeId() const { return attachmentRuntimeId_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& document() const { return document_; }
    // Through make() only.
    explicit RPCPacketCallSetInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId, RPCFormKey::Value key,
                                          RPCFormBlob::Value document);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachmentRuntimeId_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value document_;
};

class RPCPacketCallDelInAttachment final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallDelInAttachment;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallDelInAttachment> make(RPCFormUUId::Value attachmentRuntimeId,
                                                              RPCFormKey::Value key);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormUUId::Value& attachmentRuntimeId, const RPCFormKey::Value& key);
    std::string description() const final;
    const RPCFormUUId::Value& attachmentRuntimeId() const { return attachmentRuntimeId_; }
    const RPCFormKey::Value& key() const { return key_; }
    // Through make() only.
    explicit RPCPacketCallDelInAttachment(Private, RPCFormUUId::Value attachmentRuntimeId, RPCFormKey::Value key);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachmentRuntimeId_;
    RPCFormKey::Value key_;
};

class RPCPacketReturnBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnBlob;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnBlob> make(RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnBlob(Private, RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormBlob::Value value_;
};

class RPCPacketReturnBlobId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnBlobId;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnBlobId> make(RPCFormBlobId::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobId::Value& value);
    std::string description() const final;
    const RPCFormBlobId::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnBlobId(Private, RPCFormBlobId::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobId::Value value_;
};

class RPCPacketReturnBlobInfo final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnBlobInfo;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnBlobInfo> make(RPCFormBlobInfo::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobInfo::Value& value);
    std::string description() const final;
    const RPCFormBlobInfo::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnBlobInfo(Private, RPCFormBlobInfo::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobInfo::Value value_;
};

class RPCPacketReturnBlobStatistics final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnBlobStatistics;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnBlobStatistics> make(RPCFormBlobStatistics::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlobStatistics::Value& value);
    std::string description() const final;
    const RPCFormBlobStatistics::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnBlobStatistics(Private, RPCFormBlobStatistics::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormBlobStatistics::Value value_;
};

class RPCPacketReturnCommitData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnCommitData;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnCommitData> make(RPCFormCommitData::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitData::Value& value);
    std::string description() const final;
    const RPCFormCommitData::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnCommitData(Private, RPCFormCommitData::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitData::Value value_;
};

class RPCPacketReturnCommitHeader final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnCommitHeader;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnCommitHeader> make(RPCFormCommitHeader::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitHeader::Value& value);
    std::string description() const final;
    const RPCFormCommitHeader::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnCommitHeader(Private, RPCFormCommitHeader::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitHeader::Value value_;
};

class RPCPacketReturnCommitSyncData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnCommitSyncData;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnCommitSyncData> make(RPCFormCommitSyncData::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormCommitSyncData::Value& value);
    std::string description() const final;
    const RPCFormCommitSyncData::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnCommitSyncData(Private, RPCFormCommitSyncData::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormCommitSyncData::Value value_;
};

class RPCPacketReturnDefinitions final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnDefinitions;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnDefinitions> make(RPCFormDefinitions::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormDefinitions::Value& value);
    std::string description() const final;
    const RPCFormDefinitions::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnDefinitions(Private, RPCFormDefinitions::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormDefinitions::Value value_;
};

class RPCPacketReturnDefinitionsExtendInfo final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnDefinitionsExtendInfo;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnDefinitionsExtendInfo> make(RPCFormDefinitionsExtendInfo::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormDefinitionsExtendInfo::Value& value);
    std::string description() const final;
    const RPCFormDefinitionsExtendInfo::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnDefinitionsExtendInfo(Private, RPCFormDefinitionsExtendInfo::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormDefinitionsExtendInfo::Value value_;
};

class RPCPacketReturnInt64 final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnInt64;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnInt64> make(RPCFormInt64::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormInt64::Value& value);
    std::string description() const final;
    const RPCFormInt64::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnInt64(Private, RPCFormInt64::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormInt64::Value value_;
};

class RPCPacketReturnOptionalBlob final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnOptionalBlob;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnOptionalBlob> make(RPCFormOptionalBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormOptionalBlob::Value& value);
    std::string description() const final;
    const RPCFormOptionalBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnOptionalBlob(Private, RPCFormOptionalBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormOptionalBlob::Value value_;
};

class RPCPacketReturnOptionalCommitId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnOptionalCommitId;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnOptionalCommitId> make(RPCFormOptionalCommitId::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormOptionalCommitId::Value& value);
    std::string description() const final;
    const RPCFormOptionalCommitId::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnOptionalCommitId(Private, RPCFormOptionalCommitId::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormOptionalCommitId::Value value_;
};

class RPCPacketReturnOptionalInt64 final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnOptionalInt64;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnOptionalInt64> make(RPCFormOptionalInt64::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormOptionalInt64::Value& value);
    std::string description() const final;
    const RPCFormOptionalInt64::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnOptionalInt64(Private, RPCFormOptionalInt64::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormOptionalInt64::Value value_;
};

class RPCPacketReturnOptionalString final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnOptionalString;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnOptionalString> make(RPCFormOptionalString::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormOptionalString::Value& value);
    std::string description() const final;
    const RPCFormOptionalString::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnOptionalString(Private, RPCFormOptionalString::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormOptionalString::Value value_;
};

class RPCPacketReturnOptionalUUId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnOptionalUUId;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnOptionalUUId> make(RPCFormOptionalUUId::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormOptionalUUId::Value& value);
    std::string description() const final;
    const RPCFormOptionalUUId::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnOptionalUUId(Private, RPCFormOptionalUUId::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormOptionalUUId::Value value_;
};

class RPCPacketReturnPong final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnPong;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnPong> make();
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing);
    std::string description() const final;
    // Through make() only.
    explicit RPCPacketReturnPong(Private);
};

class RPCPacketReturnSetOfBlobId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnSetOfBlobId;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnSetOfBlobId> make(RPCFormSetOfBlobId::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormSetOfBlobId::Value& value);
    std::string description() const final;
    const RPCFormSetOfBlobId::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnSetOfBlobId(Private, RPCFormSetOfBlobId::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfBlobId::Value value_;
};

class RPCPacketReturnSetOfCommitId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnSetOfCommitId;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnSetOfCommitId> make(RPCFormSetOfCommitId::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormSetOfCommitId::Value& value);
    std::string description() const final;
    const RPCFormSetOfCommitId::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnSetOfCommitId(Private, RPCFormSetOfCommitId::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfCommitId::Value value_;
};

class RPCPacketReturnSetOfUUId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnSetOfUUId;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnSetOfUUId> make(RPCFormSetOfUUId::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormSetOfUUId::Value& value);
    std::string description() const final;
    const RPCFormSetOfUUId::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnSetOfUUId(Private, RPCFormSetOfUUId::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormSetOfUUId::Value value_;
};

class RPCPacketReturnString final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnString;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnString> make(RPCFormString::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormString::Value& value);
    std::string description() const final;
    const RPCFormString::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnString(Private, RPCFormString::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormString::Value value_;
};

class RPCPacketReturnUUId final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnUUId;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnUUId> make(RPCFormUUId::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnUUId(Private, RPCFormUUId::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value value_;
};

class RPCPacketReturnVectorOfBlobData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnVectorOfBlobData;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnVectorOfBlobData> make(RPCFormVectorOfBlobData::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormVectorOfBlobData::Value& value);
    std::string description() const final;
    const RPCFormVectorOfBlobData::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnVectorOfBlobData(Private, RPCFormVectorOfBlobData::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormVectorOfBlobData::Value value_;
};

class RPCPacketReturnVectorOfBlobInfo final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnVectorOfBlobInfo;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnVectorOfBlobInfo> make(RPCFormVectorOfBlobInfo::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormVectorOfBlobInfo::Value& value);
    std::string description() const final;
    const RPCFormVectorOfBlobInfo::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnVectorOfBlobInfo(Private, RPCFormVectorOfBlobInfo::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormVectorOfBlobInfo::Value value_;
};

class RPCPacketReturnVectorOfCommitData final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnVectorOfCommitData;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnVectorOfCommitData> make(RPCFormVectorOfCommitData::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormVectorOfCommitData::Value& value);
    std::string description() const final;
    const RPCFormVectorOfCommitData::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnVectorOfCommitData(Private, RPCFormVectorOfCommitData::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormVectorOfCommitData::Value value_;
};

class RPCPacketReturnVectorOfKey final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnVectorOfKey;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnVectorOfKey> make(RPCFormVectorOfKey::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormVectorOfKey::Value& value);
    std::string description() const final;
    const RPCFormVectorOfKey::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnVectorOfKey(Private, RPCFormVectorOfKey::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormVectorOfKey::Value value_;
};

class RPCPacketReturnVectorOfString final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnVectorOfString;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnVectorOfString> make(RPCFormVectorOfString::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormVectorOfString::Value& value);
    std::string description() const final;
    const RPCFormVectorOfString::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnVectorOfString(Private, RPCFormVectorOfString::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormVectorOfString::Value value_;
};

class RPCPacketCallService final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallService;
    using Answer = RPCPacketReturnService;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallService> make(RPCFormDefinitionsBare::Value definitions);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormDefinitionsBare::Value& definitions);
    std::string description() const final;
    const RPCFormDefinitionsBare::Value& definitions() const { return definitions_; }
    // Through make() only.
    explicit RPCPacketCallService(Private, RPCFormDefinitionsBare::Value definitions);

private:
    friend struct RPCPacketAccess;
    RPCFormDefinitionsBare::Value definitions_;
};

class RPCPacketReturnService final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnService;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnService> make(RPCFormDefinitionsBare::Value definitions,
                                                        RPCFormFunctionPools::Value functionPools,
                                                        RPCFormAttachmentFunctionPools::Value attachmentFunctionPools);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing,
                             const RPCFormDefinitionsBare::Value& definitions,
                             const RPCFormFunctionPools::Value& functionPools,
                             const RPCFormAttachmentFunctionPools::Value& attachmentFunctionPools);
    std::string description() const final;
    const RPCFormDefinitionsBare::Value& definitions() const { return definitions_; }
    const RPCFormFunctionPools::Value& functionPools() const { return functionPools_; }
    const RPCFormAttachmentFunctionPools::Value& attachmentFunctionPools() const { return attachmentFunctionPools_; }
    // Through make() only.
    explicit RPCPacketReturnService(Private, RPCFormDefinitionsBare::Value definitions,
                                    RPCFormFunctionPools::Value functionPools,
                                    RPCFormAttachmentFunctionPools::Value attachmentFunctionPools);

private:
    friend struct RPCPacketAccess;
    RPCFormDefinitionsBare::Value definitions_;
    RPCFormFunctionPools::Value functionPools_;
    RPCFormAttachmentFunctionPools::Value attachmentFunctionPools_;
};

class RPCPacketCallFunction final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallFunction;
    using Answer = RPCPacketReturnValue;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallFunction> make(RPCFormUUId::Value poolId, RPCFormString::Value functionName,
                                                       RPCFormBlob::Value arguments);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& poolId,
                             const RPCFormString::Value& functionName, const RPCFormBlob::Value& arguments);
    std::string description() const final;
    const RPCFormUUId::Value& poolId() const { return poolId_; }
    const RPCFormString::Value& functionName() const { return functionName_; }
    const RPCFormBlob::Value& arguments() const { return arguments_; }
    // Through make() only.
    explicit RPCPacketCallFunction(Private, RPCFormUUId::Value poolId, RPCFormString::Value functionName,
                                   RPCFormBlob::Value arguments);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value poolId_;
    RPCFormString::Value functionName_;
    RPCFormBlob::Value arguments_;
};

class RPCPacketReturnValue final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::ReturnValue;
    using Answer = RPCPacketNoAnswer;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketReturnValue> make(RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketReturnValue(Private, RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentFunction final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentFunction;
    using Answer = RPCPacketReturnValue;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentFunction> make(RPCFormUUId::Value poolId,
                                                                 RPCFormString::Value functionName,
                                                                 RPCFormBlob::Value arguments);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& poolId,
                             const RPCFormString::Value& functionName, const RPCFormBlob::Value& arguments);
    std::string description() const final;
    const RPCFormUUId::Value& poolId() const { return poolId_; }
    const RPCFormString::Value& functionName() const { return functionName_; }
    const RPCFormBlob::Value& arguments() const { return arguments_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentFunction(Private, RPCFormUUId::Value poolId, RPCFormString::Value functionName,
                                             RPCFormBlob::Value arguments);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value poolId_;
    RPCFormString::Value functionName_;
    RPCFormBlob::Value arguments_;
};

class RPCPacketCallAttachmentGettingGet final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentGettingGet;
    using Answer = RPCPacketReturnValue;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentGettingGet> make(RPCFormUUId::Value attachment,
                                                                   RPCFormKey::Value key);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentGettingGet(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
};

class RPCPacketCallAttachmentGettingHas final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentGettingHas;
    using Answer = RPCPacketReturnBool;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentGettingHas> make(RPCFormUUId::Value attachment,
                                                                   RPCFormKey::Value key);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentGettingHas(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
};

class RPCPacketCallAttachmentGettingKeys final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentGettingKeys;
    using Answer = RPCPacketReturnValue;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentGettingKeys> make(RPCFormUUId::Value attachment);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentGettingKeys(Private, RPCFormUUId::Value attachment);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
};

class RPCPacketCallAttachmentMutatingDiff final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingDiff;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingDiff> make(RPCFormUUId::Value attachment,
                                                                     RPCFormKey::Value key, RPCFormBlob::Value type,
                                                                     RPCFormBlob::Value value,
                                                                     RPCFormBool::Value recursive);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& type,
                             const RPCFormBlob::Value& value, const RPCFormBool::Value& recursive);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    const RPCFormBool::Value& recursive() const { return recursive_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingDiff(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                 RPCFormBlob::Value type, RPCFormBlob::Value value,
                                                 RPCFormBool::Value recursive);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
    RPCFormBool::Value recursive_;
};

class RPCPacketCallAttachmentMutatingInsertInXArray final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingInsertInXArray;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingInsertInXArray> make(
        RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path,
        RPCFormUUId::Value beforePosition, RPCFormUUId::Value newPosition, RPCFormBlob::Value type,
        RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormUUId::Value& beforePosition, const RPCFormUUId::Value& newPosition,
                             const RPCFormBlob::Value& type, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormUUId::Value& beforePosition() const { return beforePosition_; }
    const RPCFormUUId::Value& newPosition() const { return newPosition_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingInsertInXArray(Private, RPCFormUUId::Value attachment,
                                                           RPCFormKey::Value key, RPCFormBlob::Value path,
                                                           RPCFormUUId::Value beforePosition,
                                                           RPCFormUUId::Value newPosition, RPCFormBlob::Value type,
                                                           RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormUUId::Value beforePosition_;
    RPCFormUUId::Value newPosition_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentMutatingRemoveInXArray final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingRemoveInXArray;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingRemoveInXArray> make(RPCFormUUId::Value attachment,
                                                                               RPCFormKey::Value key,
                                                                               RPCFormBlob::Value path,
                                                                               RPCFormUUId::Value position);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormUUId::Value& position);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormUUId::Value& position() const { return position_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingRemoveInXArray(Private, RPCFormUUId::Value attachment,
                                                           RPCFormKey::Value key, RPCFormBlob::Value path,
                                                           RPCFormUUId::Value position);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormUUId::Value position_;
};

class RPCPacketCallAttachmentMutatingSet final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingSet;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingSet> make(RPCFormUUId::Value attachment,
                                                                    RPCFormKey::Value key, RPCFormBlob::Value type,
                                                                    RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& type,
                             const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingSet(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                RPCFormBlob::Value type, RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentMutatingSubtractInMap final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingSubtractInMap;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingSubtractInMap> make(RPCFormUUId::Value attachment,
                                                                              RPCFormKey::Value key,
                                                                              RPCFormBlob::Value path,
                                                                              RPCFormBlob::Value type,
                                                                              RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormBlob::Value& type, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingSubtractInMap(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                          RPCFormBlob::Value path, RPCFormBlob::Value type,
                                                          RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentMutatingSubtractInSet final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingSubtractInSet;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingSubtractInSet> make(RPCFormUUId::Value attachment,
                                                                              RPCFormKey::Value key,
                                                                              RPCFormBlob::Value path,
                                                                              RPCFormBlob::Value type,
                                                                              RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormBlob::Value& type, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingSubtractInSet(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                          RPCFormBlob::Value path, RPCFormBlob::Value type,
                                                          RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentMutatingUnionInMap final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingUnionInMap;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingUnionInMap> make(RPCFormUUId::Value attachment,
                                                                           RPCFormKey::Value key,
                                                                           RPCFormBlob::Value path,
                                                                           RPCFormBlob::Value type,
                                                                           RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormBlob::Value& type, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingUnionInMap(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                       RPCFormBlob::Value path, RPCFormBlob::Value type,
                                                       RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentMutatingUnionInSet final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingUnionInSet;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingUnionInSet> make(RPCFormUUId::Value attachment,
                                                                           RPCFormKey::Value key,
                                                                           RPCFormBlob::Value path,
                                                                           RPCFormBlob::Value type,
                                                                           RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormBlob::Value& type, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingUnionInSet(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                       RPCFormBlob::Value path, RPCFormBlob::Value type,
                                                       RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketAttachmentMutatingUpdate final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::AttachmentMutatingUpdate;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketAttachmentMutatingUpdate> make(RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                                   RPCFormBlob::Value path, RPCFormBlob::Value type,
                                                                   RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormBlob::Value& type, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketAttachmentMutatingUpdate(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                               RPCFormBlob::Value path, RPCFormBlob::Value type,
                                               RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentMutatingUpdateInMap final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingUpdateInMap;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingUpdateInMap> make(RPCFormUUId::Value attachment,
                                                                            RPCFormKey::Value key,
                                                                            RPCFormBlob::Value path,
                                                                            RPCFormBlob::Value type,
                                                                            RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormBlob::Value& type, const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingUpdateInMap(Private, RPCFormUUId::Value attachment, RPCFormKey::Value key,
                                                        RPCFormBlob::Value path, RPCFormBlob::Value type,
                                                        RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

class RPCPacketCallAttachmentMutatingUpdateInXArray final : public RPCPacket {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr RPCPacketKind kind = RPCPacketKind::CallAttachmentMutatingUpdateInXArray;
    using Answer = RPCPacketReturnVoid;
    static const UUId& classPacketId();
    static std::shared_ptr<RPCPacketCallAttachmentMutatingUpdateInXArray> make(
        RPCFormUUId::Value attachment, RPCFormKey::Value key, RPCFormBlob::Value path, RPCFormUUId::Value position,
        RPCFormBlob::Value type, RPCFormBlob::Value value);
    static std::shared_ptr<RPCPacket> decode(const std::shared_ptr<StreamReading>& reading);
    void encode(const std::shared_ptr<StreamWriting>& writing) const final;
    static void encodeFields(const std::shared_ptr<StreamWriting>& writing, const RPCFormUUId::Value& attachment,
                             const RPCFormKey::Value& key, const RPCFormBlob::Value& path,
                             const RPCFormUUId::Value& position, const RPCFormBlob::Value& type,
                             const RPCFormBlob::Value& value);
    std::string description() const final;
    const RPCFormUUId::Value& attachment() const { return attachment_; }
    const RPCFormKey::Value& key() const { return key_; }
    const RPCFormBlob::Value& path() const { return path_; }
    const RPCFormUUId::Value& position() const { return position_; }
    const RPCFormBlob::Value& type() const { return type_; }
    const RPCFormBlob::Value& value() const { return value_; }
    // Through make() only.
    explicit RPCPacketCallAttachmentMutatingUpdateInXArray(Private, RPCFormUUId::Value attachment,
                                                           RPCFormKey::Value key, RPCFormBlob::Value path,
                                                           RPCFormUUId::Value position, RPCFormBlob::Value type,
                                                           RPCFormBlob::Value value);

private:
    friend struct RPCPacketAccess;
    RPCFormUUId::Value attachment_;
    RPCFormKey::Value key_;
    RPCFormBlob::Value path_;
    RPCFormUUId::Value position_;
    RPCFormBlob::Value type_;
    RPCFormBlob::Value value_;
};

}  // namespace Oktra
