#pragma once
// Shared by the commit tests: a temporary folder, the Error a call raises, commit records made
// from chosen fields (their ids computed as a database computes them), a commit whose opcodes
// name blobs, and a plain connection of the SQLite library that reads and spoils what the
// runtime stored.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Commit.h"
#include "Oktra_CommitId.h"
#include "Oktra_Error.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueBlobId.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueOpcodeKey.h"
#include "support/SQLitePeer.h"
#include "support/TestFiles.h"

namespace CommitTest {

using OktraTest::raised;
using OktraTest::readFile;
using OktraTest::writeFile;

class TempDir : public OktraTest::TempDir {
public:
    TempDir() : OktraTest::TempDir("oktra-commit") {}
};

#define EXPECT_COMMIT_ERROR EXPECT_OKTRA_ERROR

inline std::shared_ptr<Oktra::StreamCodecInstancing> binary() {
    return Oktra::StreamBinaryCodec::instance();
}

// A CommitData of the given fields whose id is the one its bytes give under `codec`.
inline Oktra::CommitDataPtr commitData(const Oktra::CommitId& parent, double timestamp, const std::string& label,
                                       Oktra::CommitType type, const Oktra::CommitId& target = Oktra::CommitId(),
                                       const Oktra::Blob& data = {},
                                       const std::shared_ptr<Oktra::StreamCodecInstancing>& codec = binary()) {
    const auto code = static_cast<int32_t>(type);
    const Oktra::CommitId id =
        Oktra::CommitId::fromData(Oktra::encodeCommit(parent, timestamp, label, code, target, data, codec));
    return Oktra::CommitData::make(Oktra::CommitHeader::make(id, parent, timestamp, label, code, target), data);
}

// A mutations commit of arbitrary data; the label keeps ids of equal fields apart.
inline Oktra::CommitDataPtr mutations(const Oktra::CommitId& parent, const std::string& label, double timestamp = 1.0,
                                      const Oktra::Blob& data = {}) {
    return commitData(parent, timestamp, label, Oktra::CommitType::Mutations, Oktra::CommitId(), data);
}

inline Oktra::CommitDataPtr following(const Oktra::CommitId& parent, Oktra::CommitType type,
                                      const Oktra::CommitId& target, const std::string& label, double timestamp = 1.0) {
    return commitData(parent, timestamp, label, type, target);
}

// An id that stands for a name, where no bytes need to give it.
inline Oktra::CommitId named(const std::string& name) {
    return Oktra::CommitId::fromData(name.data(), name.size());
}

// A commit sketched in text, its id and ids it refers to named: "B<A" is B of parent A,
// "M<P+T" a merge of P with target T, "D<P-T" a disable, "E<P~T" an enable, "X<" a first
// commit. The label is the name.
inline Oktra::CommitDataPtr sketched(const std::string& text) {
    const size_t less = text.find('<');
    const std::string name = text.substr(0, less);
    std::string rest = text.substr(less + 1);
    Oktra::CommitType type = Oktra::CommitType::Mutations;
    Oktra::CommitId target;
    using Oktra::CommitType;
    for (const auto& [mark, kind] :
         {std::pair{'+', CommitType::Merge}, std::pair{'-', CommitType::Disable}, std::pair{'~', CommitType::Enable}}) {
        const size_t at = rest.find(mark);
        if (at == std::string::npos) continue;
        type = kind;
        target = named(rest.substr(at + 1));
        rest = rest.substr(0, at);
    }
    const Oktra::CommitId parent = rest.empty() ? Oktra::CommitId() : named(rest);
    return Oktra::CommitData::make(
        Oktra::CommitHeader::make(named(name), parent, 0, name, static_cast<int32_t>(type), target), Oktra::Blob{});
}

inline const Oktra::CommitId& idOf(const Oktra::CommitDataPtr& commit) {
    return commit->header()->commitId();
}

inline Oktra::BlobId blobIdOf(const Oktra::Blob& bytes) {
    return Oktra::BlobId(Oktra::BlobLayout(Oktra::BlobLayout::UChar, 1), bytes);
}

// The encoded opcodes of one Document_Set per id, each setting a blob_id document: what a
// mutations commit that names those blobs holds. Keys use no attachment the file must know.
inline Oktra::Blob opcodesNaming(const std::vector<Oktra::BlobId>& ids) {
    Oktra::ValueOpcode::List opcodes;
    uint8_t instance = 1;
    for (const auto& id : ids) {
        Oktra::UUId::Bytes bytes{};
        bytes.fill(instance++);
        const Oktra::ValueOpcodeKey key(Oktra::UUId("6f6b7472-636f-6d6d-6974-000000000001"),
                                        Oktra::UUId::fromBytes(bytes), Oktra::UUId());
        opcodes.push_back(Oktra::ValueOpcodeDocumentSet::make(key, Oktra::ValueBlobId::make(id)));
    }
    return Oktra::ValueOpcode::encode(opcodes, binary());
}

// The library's own connection; it waits for locks as the runtime's connections do.
class Peer : public OktraTest::SQLitePeer {
public:
    explicit Peer(const std::filesystem::path& path, int flags = SQLITE_OPEN_READWRITE)
        : OktraTest::SQLitePeer(path, flags, 10000) {}
    explicit Peer(sqlite3* borrowed) : OktraTest::SQLitePeer(borrowed) {}
};

}  // namespace CommitTest
