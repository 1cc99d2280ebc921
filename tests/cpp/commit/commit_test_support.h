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
#include "support/TestFiles.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueBlobId.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueOpcodeKey.h"

namespace CommitTest {

using OktraTest::raised;
using OktraTest::readFile;
using OktraTest::writeFile;

class TempDir : public OktraTest::TempDir {
public:
    TempDir() : OktraTest::TempDir("oktra-commit") {}
};



#define EXPECT_COMMIT_ERROR EXPECT_OKTRA_ERROR

inline std::shared_ptr<Oktra::StreamCodecInstancing> binary() { return Oktra::StreamBinaryCodec::instance(); }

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
                                      const Oktra::CommitId& target, const std::string& label,
                                      double timestamp = 1.0) {
    return commitData(parent, timestamp, label, type, target);
}

// An id that stands for a name, where no bytes need to give it.
inline Oktra::CommitId named(const std::string& name) { return Oktra::CommitId::fromData(name.data(), name.size()); }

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
    for (const auto& [mark, kind] : {std::pair{'+', CommitType::Merge}, std::pair{'-', CommitType::Disable},
                                     std::pair{'~', CommitType::Enable}}) {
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

inline const Oktra::CommitId& idOf(const Oktra::CommitDataPtr& commit) { return commit->header()->commitId(); }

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

// A connection of the SQLite library itself, beside the runtime's. Owns what it opens; a
// handle given is borrowed.
class Peer {
public:
    explicit Peer(const std::filesystem::path& path, int flags = SQLITE_OPEN_READWRITE) : owned_(true) {
        if (sqlite3_open_v2(path.string().c_str(), &handle_, flags, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(handle_);
            sqlite3_close_v2(handle_);
            throw std::runtime_error("peer open failed: " + message);
        }
        sqlite3_busy_timeout(handle_, 10000);
    }
    explicit Peer(sqlite3* borrowed) : handle_(borrowed), owned_(false) {}
    ~Peer() {
        if (owned_) sqlite3_close_v2(handle_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
        const std::string text = message != nullptr ? message : "";
        sqlite3_free(message);
        if (code != SQLITE_OK) throw std::runtime_error("peer: " + text + " in " + sql);
    }

    // Every row, each column as its text ("NULL" for NULL).
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error("peer prepare failed: " + std::string(sqlite3_errmsg(handle_)) + " in " + sql);
        std::vector<std::vector<std::string>> result;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
                    row.emplace_back("NULL");
                    continue;
                }
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
                row.emplace_back(bytes == nullptr ? "" : std::string(bytes, sqlite3_column_bytes(statement, i)));
            }
            result.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) throw std::runtime_error("peer step failed: " + std::string(sqlite3_errmsg(handle_)));
        return result;
    }
    std::string one(const std::string& sql) {
        const auto all = rows(sql);
        return all.empty() ? std::string() : all[0][0];
    }
    int64_t count(const std::string& sql) { return std::stoll(one(sql)); }

private:
    sqlite3* handle_ = nullptr;
    const bool owned_;
};

}  // namespace CommitTest
