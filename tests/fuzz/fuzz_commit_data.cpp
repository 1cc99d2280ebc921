// Fuzz target: commit data over untrusted bytes, as a commit file or a peer hands them over. An
// input is:
//
//   byte 0        the codec (ReaderFuzzing.h)
//   byte 1        n, the number of commits of a graph
//   2 n bytes     per commit, its parent and its type and target:
//                   parent byte p: 0 the invalid id, 1..n commit p-1 (itself or a later one
//                   makes a cycle), above n an id no commit has
//                   second byte t: type t & 3, target t >> 2 chosen as the parent is
//   the rest      the commit data: an opcode list of a mutations commit
//
// The data is decoded as a loaded commit and a reset decode it (opcodes, their program, the blob
// ids they name); only an Oktra::Error may come out. Every commit's id is recomputed from its
// fields. CommitData::sort must throw std::out_of_range exactly when a parent, or the target of a
// commit that is no mutations commit, is neither listed nor the invalid id; otherwise it gives
// every commit once, and without a cycle each after its parent and that target.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oktra_Commit.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProgram.h"
#include "ReaderFuzzing.h"

namespace {

using Oktra::CommitData;
using Oktra::CommitId;

CommitId idOfCommit(size_t index) {
    const std::string name = "commit " + std::to_string(index);
    return CommitId::fromData(name.data(), name.size());
}

// The id a selector byte names, and whether it is listed (or the invalid id).
CommitId chosen(uint8_t selector, size_t count, bool& known) {
    known = selector <= count;
    if (selector == 0) return CommitId();
    if (selector <= count) return idOfCommit(selector - 1u);
    const std::string name = "unlisted " + std::to_string(selector);
    return CommitId::fromData(name.data(), name.size());
}

void decodeData(const Oktra::Blob& data, const std::shared_ptr<Oktra::StreamCodecInstancing>& codec) {
    try {
        const auto opcodes = Oktra::ValueOpcode::decode(data, OktraFuzz::FuzzDefinitions::instance(), codec);
        const auto program = Oktra::ValueProgram::make(opcodes);
        if (program->allOpcodes().size() != opcodes.size()) std::abort();
        const auto ids = Oktra::collectBlobIds(opcodes);
        if (ids != Oktra::collectBlobIds(std::shared_ptr<const Oktra::ValueProgram>(program))) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse bad bytes.
    }
}

// True when the parent and target edges among the listed commits close no cycle.
bool acyclic(const Oktra::CommitDatas& commits) {
    std::map<CommitId, size_t> index;
    for (size_t i = 0; i < commits.size(); ++i) index.emplace(commits[i]->header()->commitId(), i);
    std::vector<std::vector<size_t>> followers(commits.size());
    std::vector<size_t> waiting(commits.size(), 0);
    for (size_t i = 0; i < commits.size(); ++i) {
        const auto& header = *commits[i]->header();
        std::vector<CommitId> before{header.parentId()};
        if (header.type() != 0) before.push_back(header.targetId());
        for (const CommitId& id : before) {
            const auto found = index.find(id);
            if (found == index.end()) continue;
            followers[found->second].push_back(i);
            ++waiting[i];
        }
    }
    std::vector<size_t> ready;
    for (size_t i = 0; i < commits.size(); ++i)
        if (waiting[i] == 0) ready.push_back(i);
    size_t done = 0;
    while (!ready.empty()) {
        const size_t i = ready.back();
        ready.pop_back();
        ++done;
        for (size_t next : followers[i])
            if (--waiting[next] == 0) ready.push_back(next);
    }
    return done == commits.size();
}

void checkSort(const Oktra::CommitDatas& commits, bool missing) {
    Oktra::CommitDatas sorted;
    try {
        sorted = CommitData::sort(commits);
    } catch (const std::out_of_range&) {
        if (!missing) std::abort();
        return;
    }
    if (missing || sorted.size() != commits.size()) std::abort();
    auto left = commits;
    auto right = sorted;
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    if (left != right) std::abort();
    if (!acyclic(commits)) return;
    std::map<CommitId, size_t> position;
    for (size_t i = 0; i < sorted.size(); ++i) position[sorted[i]->header()->commitId()] = i;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const auto& header = *sorted[i]->header();
        if (header.parentId().isValid() && position.at(header.parentId()) >= i) std::abort();
        if (header.type() != 0 && header.targetId().isValid() && position.at(header.targetId()) >= i) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 2) return 0;
    const auto codec = OktraFuzz::codecOf(bytes[0]);
    const size_t count = bytes[1];
    const size_t graphEnd = std::min(size, 2 + 2 * count);
    const auto at = [&](size_t i) -> uint8_t { return i < graphEnd ? bytes[i] : 0; };
    const Oktra::Blob data(bytes + graphEnd, bytes + size);

    decodeData(data, codec);

    Oktra::CommitDatas commits;
    bool missing = false;
    for (size_t i = 0; i < count; ++i) {
        bool parentKnown = false;
        bool targetKnown = false;
        const uint8_t typeAndTarget = at(3 + 2 * i);
        const int32_t type = typeAndTarget & 3;
        const CommitId parent = chosen(at(2 + 2 * i), count, parentKnown);
        const CommitId target = chosen(static_cast<uint8_t>(typeAndTarget >> 2), count, targetKnown);
        missing = missing || !parentKnown || (type != 0 && !targetKnown);
        // The first commit carries the data, the others none: the ids are recomputed from both.
        const auto header = Oktra::CommitHeader::make(idOfCommit(i), parent, static_cast<double>(i) / 1000.0,
                                                      std::string(i, 'l'), type, target);
        commits.push_back(CommitData::make(header, i == 0 ? data : Oktra::Blob{}));
    }
    for (const auto& commit : commits) {
        const auto& header = *commit->header();
        const Oktra::Blob encoded = Oktra::encodeCommit(header.parentId(), header.timestamp(), header.label(),
                                                        header.type(), header.targetId(), commit->data(), codec);
        if (CommitData::computeCommitId(*commit, codec) != CommitId::fromData(encoded)) std::abort();
        if (codec->name() == "StreamBinary" && encoded.size() != 65 + header.label().size() + commit->data().size())
            std::abort();
    }
    checkSort(commits, missing);
    return 0;
}
