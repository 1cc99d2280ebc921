/*
 * Builds commits, derives their ids from their contents and puts lists of commits in dependency
 * order. A new commit starts from its encoded data; makeHeader then takes the time, digests all
 * the fields into the id and stores both in a header, which the commit shares. The same digest can
 * be computed again from a header and its data, provided the same codec is used. Sorting turns
 * parent and target ids into graph edges, so that a commit comes after those it refers to. The
 * objects are handed out as shared pointers to const.
 */
#include "Oktra_Commit.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "Oktra_Clock.h"
#include "Oktra_Graph.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamBinaryFields.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProgram.h"

namespace Oktra {

// std::make_shared needs a constructor it can reach, so make passes the Private tag to it.
CommitHeader::CommitHeader(Private, const CommitId& commitId, const CommitId& parentId, double timestamp,
                           std::string label, int32_t type, const CommitId& targetId)
    : commitId_(commitId),
      parentId_(parentId),
      timestamp_(timestamp),
      label_(std::move(label)),
      type_(type),
      targetId_(targetId) {}

// Stores the id as given, without comparing it with the other fields; CommitData::computeCommitId
// gives the value to compare with.
CommitHeaderPtr CommitHeader::make(const CommitId& commitId, const CommitId& parentId, double timestamp,
                                   std::string label, int32_t type, const CommitId& targetId) {
    return std::make_shared<const CommitHeader>(Private{}, commitId, parentId, timestamp, std::move(label), type,
                                                targetId);
}

// The field order and widths are part of the commit id, since commitIdOf digests these bytes:
// changing them changes the id of every commit encoded this way.
Blob encodeCommit(const CommitId& parentId, double timestamp, const std::string& label, int32_t type,
                  const CommitId& targetId, const Blob& data, const std::shared_ptr<StreamCodecInstancing>& codec) {
    auto encoder = codec->createEncoder();
    encoder->writeCommitId(parentId);
    encoder->writeDouble(timestamp);
    encoder->writeString(label);
    // Only the low byte is written: a type of 259 would go out as 3, so type codes must stay
    // within 0 to 255 to remain distinct.
    encoder->writeUInt8(static_cast<uint8_t>(type & 0xff));
    encoder->writeCommitId(targetId);
    encoder->writeBlob(data);
    return encoder->endEncoding();
}

namespace {

// The binary codec's bytes go straight into the digest: no encoder, no encoded copy of the data.
struct DigestSink {
    // A reference, so that copies of the sink held by the writer feed the one digest; the SHA1Core
    // must outlive them.
    SHA1Core& sha1;
    void write(const void* data, uint64_t size) { sha1.update(data, size); }
};

CommitId commitIdOf(const CommitId& parentId, double timestamp, const std::string& label, int32_t type,
                    const CommitId& targetId, const Blob& data, const std::shared_ptr<StreamCodecInstancing>& codec) {
    // Compares the pointer, not the kind of codec: only the shared binary instance takes the
    // direct path below, and any other codec is encoded in full first.
    if (codec != StreamBinaryCodec::instance())
        return CommitId::fromData(encodeCommit(parentId, timestamp, label, type, targetId, data, codec));
    SHA1Core sha1;
    StreamBinaryFieldWriter<DigestSink> fields(DigestSink{sha1});
    // These writes mirror encodeCommit field by field. A change to one must be made in the other,
    // or the id would no longer be the digest of the bytes that encodeCommit gives for the binary
    // codec.
    fields.writeDigest(parentId.bytes());
    fields.writeDouble(timestamp);
    fields.writeString(label);
    fields.writeUInt8(static_cast<uint8_t>(type & 0xff));
    fields.writeDigest(targetId.bytes());
    fields.writeBlob(data);
    return CommitId(sha1.digest());
}

}  // namespace

CommitData::CommitData(Private, CommitHeaderPtr header, Blob data)
    : header_(std::move(header)), data_(std::move(data)) {}

CommitDataPtr CommitData::make(CommitHeaderPtr header, Blob data) {
    return std::make_shared<const CommitData>(Private{}, std::move(header), std::move(data));
}

// The id stored in the header takes no part in the result. The codec must be the one the id was
// made with, because another encoding of the same fields gives other bytes to digest.
CommitId CommitData::computeCommitId(const CommitData& commitData,
                                     const std::shared_ptr<StreamCodecInstancing>& codec) {
    const CommitHeader& header = *commitData.header();
    return commitIdOf(header.parentId(), header.timestamp(), header.label(), header.type(), header.targetId(),
                      commitData.data(), codec);
}

namespace {

// Vertex 0 is the invalid id every first commit follows, and every commit outside the list when
// `outsideFirst`; vertex i + 1 is element i.
CommitDatas sorted(const CommitDatas& commitDatas, bool outsideFirst) {
    std::unordered_map<CommitId, uint64_t, CommitIdHash> vertexOf;
    vertexOf.reserve(commitDatas.size() + 1);
    vertexOf.emplace(CommitId::invalid(), 0);
    // emplace keeps the first entry, so when an id occurs twice, its children hang on the first
    // copy; the second still has its own vertex and stays in the result.
    for (size_t i = 0; i < commitDatas.size(); ++i) vertexOf.emplace(commitDatas[i]->header()->commitId(), i + 1);

    std::vector<size_t> byId(commitDatas.size());
    for (size_t i = 0; i < byId.size(); ++i) byId[i] = i;
    // Edges are added in id order, so the order in which they enter the graph does not depend on
    // how distinct commits were listed. Equal ids keep their list order.
    std::stable_sort(byId.begin(), byId.end(), [&](size_t a, size_t b) {
        return commitDatas[a]->header()->commitId() < commitDatas[b]->header()->commitId();
    });

    // Finds the vertex of `id`, which the commit `of` refers to; `of` serves only the error
    // message.
    const auto vertex = [&](const CommitId& id, const CommitId& of) {
        const auto found = vertexOf.find(id);
        if (found == vertexOf.end() && outsideFirst) return uint64_t{0};
        if (found == vertexOf.end())
            throw std::out_of_range("the commit " + of.encoded() + " follows " + id.encoded() +
                                    ", which is not among the commits");
        return found->second;
    };
    Graph graph(commitDatas.size() + 1);
    for (size_t i : byId) {
        const CommitHeader& header = *commitDatas[i]->header();
        graph.addEdge(vertex(header.parentId(), header.commitId()), i + 1);
        // Commits of the other types also wait for their target. A Mutations commit carries the
        // invalid id there, so it needs the parent edge only.
        if (header.type() != static_cast<int32_t>(CommitType::Mutations))
            graph.addEdge(vertex(header.targetId(), header.commitId()), i + 1);
    }
    CommitDatas order;
    order.reserve(commitDatas.size());
    // Drops the extra vertex and shifts back to list indexes. For the list B, A, where B follows A
    // and A is a first commit, B is vertex 1 and A vertex 2; the edges 0 to 2 and 2 to 1 give 0,
    // 2, 1, and so A, B.
    for (uint64_t v : graph.topologicalSort())
        if (v != 0) order.push_back(commitDatas[v - 1]);
    return order;
}

}  // namespace

// Needs a closed list: a parent or target that is neither in it nor the invalid id throws
// std::out_of_range.
CommitDatas CommitData::sort(const CommitDatas& commitDatas) {
    return sorted(commitDatas, false);
}

// Accepts a list that continues commits held elsewhere: a parent or target outside it counts as
// already placed, and no error tells of it.
CommitDatas CommitData::sortAbove(const CommitDatas& commitDatas) {
    return sorted(commitDatas, true);
}

Commit::Commit(Private, CommitHeaderPtr header, std::shared_ptr<const ValueProgram> program)
    : header_(std::move(header)), program_(std::move(program)) {}

std::shared_ptr<const Commit> Commit::make(CommitHeaderPtr header, std::shared_ptr<const ValueProgram> program) {
    return std::make_shared<const Commit>(Private{}, std::move(header), std::move(program));
}

namespace {
CommitHeaderPtr makeHeader(const CommitId& parentId, const std::string& label, CommitType type,
                           const CommitId& targetId, const Blob& data,
                           const std::shared_ptr<StreamCodecInstancing>& codec) {
    // Read once, for both the digest and the header: a second reading could differ, and the id
    // would then not match the stored timestamp. It also means that repeating a call at another
    // time gives another id.
    const double timestamp = currentTimestamp();
    const auto code = static_cast<int32_t>(type);
    const CommitId id = commitIdOf(parentId, timestamp, label, code, targetId, data, codec);
    return CommitHeader::make(id, parentId, timestamp, label, code, targetId);
}
}  // namespace

std::shared_ptr<const Commit> Commit::makeMutations(const CommitId& parentId, const std::string& label,
                                                    const std::shared_ptr<const ValueProgram>& program,
                                                    const std::shared_ptr<StreamCodecInstancing>& codec, Blob& data) {
    // Must come before makeHeader, since the id covers these bytes. They are also handed back
    // through `data`, so the caller gets exactly what was digested. `program` must not be null
    // here.
    data = ValueOpcode::encode(program->allOpcodes(), codec);
    return make(makeHeader(parentId, label, CommitType::Mutations, CommitId::invalid(), data, codec), program);
}

std::shared_ptr<const Commit> Commit::makeDisable(const CommitId& parentId, const std::string& label,
                                                  const CommitId& targetId,
                                                  const std::shared_ptr<StreamCodecInstancing>& codec) {
    // With no opcodes to carry, the data is an empty Blob and the program null, so code that reads
    // the commit must look at its type before using the program. The target is digested, so
    // disabling different commits gives different ids.
    return make(makeHeader(parentId, label, CommitType::Disable, targetId, Blob(), codec), nullptr);
}

std::shared_ptr<const Commit> Commit::makeEnable(const CommitId& parentId, const std::string& label,
                                                 const CommitId& targetId,
                                                 const std::shared_ptr<StreamCodecInstancing>& codec) {
    return make(makeHeader(parentId, label, CommitType::Enable, targetId, Blob(), codec), nullptr);
}

std::shared_ptr<const Commit> Commit::makeMerge(const CommitId& parentId, const std::string& label,
                                                const CommitId& targetId,
                                                const std::shared_ptr<StreamCodecInstancing>& codec) {
    // Parent and target have the same C++ type but different places in the digest; swapping them
    // compiles and yields a different commit.
    return make(makeHeader(parentId, label, CommitType::Merge, targetId, Blob(), codec), nullptr);
}

CommitEvalAction::CommitEvalAction(Private, bool enabled, CommitHeaderPtr header,
                                   std::shared_ptr<const ValueProgram> program)
    : enabled_(enabled), header_(std::move(header)), program_(std::move(program)) {}

// Bundles a commit's header and program with the flag; nothing is evaluated here, and a false flag
// does not drop the program.
std::shared_ptr<const CommitEvalAction> CommitEvalAction::make(bool enabled, CommitHeaderPtr header,
                                                               std::shared_ptr<const ValueProgram> program) {
    return std::make_shared<const CommitEvalAction>(Private{}, enabled, std::move(header), std::move(program));
}

CommitSyncData::CommitSyncData(Private, std::string codecName, std::string definitionsHexDigest,
                               CommitDatas commitDatas)
    : codecName_(std::move(codecName)),
      definitionsHexDigest_(std::move(definitionsHexDigest)),
      commitDatas_(std::move(commitDatas)) {}

// Keeps the commits in the order given, without sorting them or checking them against the codec
// name or the digest.
std::shared_ptr<const CommitSyncData> CommitSyncData::make(std::string codecName, std::string definitionsHexDigest,
                                                           CommitDatas commitDatas) {
    return std::make_shared<const CommitSyncData>(Private{}, std::move(codecName), std::move(definitionsHexDigest),
                                                  std::move(commitDatas));
}

}  // namespace Oktra
