#pragma once
// The records of commits. A commit is immutable: a parent, a time in whole milliseconds, a
// label, a type and a target or an encoded list of mutations. Its id is the SHA-1 of those six
// fields written by the database's codec (encodeCommit), so it can be recomputed from what is
// stored and checked on every load.
//
//   CommitHeader    the six fields and the id
//   CommitData      the header and the encoded opcodes: what is stored and transferred
//   Commit          the header and the decoded program: what a loaded commit is
//   CommitEvalAction one mutations commit as an evaluation sees it
//   CommitSyncData  what a database answers a synchronizer

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_CommitId.h"

namespace Oktra {

class StreamCodecInstancing;
class ValueProgram;

enum class CommitType : int32_t { Mutations = 0, Disable = 1, Enable = 2, Merge = 3 };

class CommitHeader {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const CommitHeader> make(const CommitId& commitId, const CommitId& parentId,
                                                    double timestamp, std::string label, int32_t type,
                                                    const CommitId& targetId);

    const CommitId& commitId() const { return commitId_; }
    const CommitId& parentId() const { return parentId_; }
    double timestamp() const { return timestamp_; }
    const std::string& label() const { return label_; }
    int32_t type() const { return type_; }
    const CommitId& targetId() const { return targetId_; }

    // Through make() only.
    CommitHeader(Private, const CommitId& commitId, const CommitId& parentId, double timestamp, std::string label,
                 int32_t type, const CommitId& targetId);

private:
    const CommitId commitId_;
    const CommitId parentId_;
    const double timestamp_;
    const std::string label_;
    const int32_t type_;
    const CommitId targetId_;
};

using CommitHeaderPtr = std::shared_ptr<const CommitHeader>;

// The byte form whose SHA-1 is a commit's id.
Blob encodeCommit(const CommitId& parentId, double timestamp, const std::string& label, int32_t type,
                  const CommitId& targetId, const Blob& data, const std::shared_ptr<StreamCodecInstancing>& codec);

class CommitData {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const CommitData> make(CommitHeaderPtr header, Blob data);

    const CommitHeaderPtr& header() const { return header_; }
    const Blob& data() const { return data_; }

    // The id the stored fields give, whatever the header claims.
    static CommitId computeCommitId(const CommitData& commitData, const std::shared_ptr<StreamCodecInstancing>& codec);
    // The same commits, each after its parent and after the target of a disable, enable or
    // merge commit. Iterative. A parent or target neither listed nor the invalid id throws
    // std::out_of_range.
    static std::vector<std::shared_ptr<const CommitData>> sort(
        const std::vector<std::shared_ptr<const CommitData>>& commitDatas);
    // The same order for commits new to a database that holds what they follow outside the
    // list: a parent or target not listed counts as the invalid id, so nothing throws.
    static std::vector<std::shared_ptr<const CommitData>> sortAbove(
        const std::vector<std::shared_ptr<const CommitData>>& commitDatas);

    // Through make() only.
    CommitData(Private, CommitHeaderPtr header, Blob data);

private:
    const CommitHeaderPtr header_;
    const Blob data_;
};

using CommitDataPtr = std::shared_ptr<const CommitData>;
using CommitDatas = std::vector<CommitDataPtr>;

class Commit {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const Commit> make(CommitHeaderPtr header, std::shared_ptr<const ValueProgram> program);

    // A new mutations commit of the program's opcodes; their encoded form goes to `data`.
    static std::shared_ptr<const Commit> makeMutations(const CommitId& parentId, const std::string& label,
                                                       const std::shared_ptr<const ValueProgram>& program,
                                                       const std::shared_ptr<StreamCodecInstancing>& codec, Blob& data);
    static std::shared_ptr<const Commit> makeDisable(const CommitId& parentId, const std::string& label,
                                                     const CommitId& targetId,
                                                     const std::shared_ptr<StreamCodecInstancing>& codec);
    static std::shared_ptr<const Commit> makeEnable(const CommitId& parentId, const std::string& label,
                                                    const CommitId& targetId,
                                                    const std::shared_ptr<StreamCodecInstancing>& codec);
    static std::shared_ptr<const Commit> makeMerge(const CommitId& parentId, const std::string& label,
                                                   const CommitId& targetId,
                                                   const std::shared_ptr<StreamCodecInstancing>& codec);

    const CommitHeaderPtr& header() const { return header_; }
    // Null unless a mutations commit.
    const std::shared_ptr<const ValueProgram>& program() const { return program_; }

    // Through make() only.
    Commit(Private, CommitHeaderPtr header, std::shared_ptr<const ValueProgram> program);

private:
    const CommitHeaderPtr header_;
    const std::shared_ptr<const ValueProgram> program_;
};

class CommitEvalAction {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const CommitEvalAction> make(bool enabled, CommitHeaderPtr header,
                                                        std::shared_ptr<const ValueProgram> program);

    bool enabled() const { return enabled_; }
    const CommitHeaderPtr& header() const { return header_; }
    const std::shared_ptr<const ValueProgram>& program() const { return program_; }

    // Through make() only.
    CommitEvalAction(Private, bool enabled, CommitHeaderPtr header, std::shared_ptr<const ValueProgram> program);

private:
    const bool enabled_;
    const CommitHeaderPtr header_;
    const std::shared_ptr<const ValueProgram> program_;
};

class CommitSyncData {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const CommitSyncData> make(std::string codecName, std::string definitionsHexDigest,
                                                      CommitDatas commitDatas);

    const std::string& codecName() const { return codecName_; }
    const std::string& definitionsHexDigest() const { return definitionsHexDigest_; }
    const CommitDatas& commitDatas() const { return commitDatas_; }

    // Through make() only.
    CommitSyncData(Private, std::string codecName, std::string definitionsHexDigest, CommitDatas commitDatas);

private:
    const std::string codecName_;
    const std::string definitionsHexDigest_;
    const CommitDatas commitDatas_;
};

}  // namespace Oktra
