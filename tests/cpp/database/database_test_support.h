#pragma once
// Shared by the database tests: a temporary folder per test, a small model of concepts and
// attachments, the Error a call raises, and a plain connection of the SQLite library that looks
// at (and spoils) the files the runtime writes, beside the runtime's own connection.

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
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "support/TestFiles.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

namespace DatabaseTest {

using OktraTest::raised;
using OktraTest::readFile;
using OktraTest::writeFile;

class TempDir : public OktraTest::TempDir {
public:
    TempDir() : OktraTest::TempDir("oktra-database") {}
};





// The same with a part of the message only (texts that carry the library's own words).
#define EXPECT_OKTRA_ERROR_HAS(statement, expectedDomain, expectedCode, messagePart)            \
    do {                                                                                      \
        const ::Oktra::Error oktraError_ = ::DatabaseTest::raised([&] { statement; });        \
        EXPECT_EQ(oktraError_.domain(), expectedDomain);                                      \
        EXPECT_EQ(oktraError_.code(), expectedCode);                                          \
        EXPECT_NE(oktraError_.message().find(messagePart), std::string::npos)                 \
            << oktraError_.message();                                                         \
    } while (0)

// A connection of the SQLite library itself: the peer that checks what the runtime stored and
// that writes what the runtime would never write. Owns the connection it opens; a connection
// given by handle is borrowed.
class Peer {
public:
    explicit Peer(const std::filesystem::path& path, int flags = SQLITE_OPEN_READWRITE) : owned_(true) {
        if (sqlite3_open_v2(path.string().c_str(), &handle_, flags, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(handle_);
            sqlite3_close_v2(handle_);
            throw std::runtime_error("peer open failed: " + message);
        }
    }
    explicit Peer(sqlite3* borrowed) : handle_(borrowed), owned_(false) {}
    ~Peer() {
        if (owned_) sqlite3_close_v2(handle_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    sqlite3* handle() const { return handle_; }

    // The library's answer code; the message of a failure is kept in lastError().
    int tryExec(const std::string& sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
        lastError_ = message != nullptr ? message : "";
        sqlite3_free(message);
        return code;
    }
    void exec(const std::string& sql) {
        if (tryExec(sql) != SQLITE_OK) throw std::runtime_error("peer: " + lastError_ + " in " + sql);
    }
    const std::string& lastError() const { return lastError_; }

    // Every row, each column as its bytes (NULL as the text "NULL"); `bound` fills the ?s in
    // order, as texts.
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& bound = {}) {
        sqlite3_stmt* statement = prepare(sql, bound, true);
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
    // Column 0 of row 0; "" without a row.
    std::string one(const std::string& sql, const std::vector<std::string>& bound = {}) {
        const auto all = rows(sql, bound);
        return all.empty() ? std::string() : all[0][0];
    }
    int64_t count(const std::string& sql, const std::vector<std::string>& bound = {}) {
        return std::stoll(one(sql, bound));
    }
    // Runs a statement whose ?s take the given blobs (or texts).
    void run(const std::string& sql, const std::vector<std::string>& bound, bool asText = false) {
        sqlite3_stmt* statement = prepare(sql, bound, asText);
        const int code = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) throw std::runtime_error("peer run failed: " + std::string(sqlite3_errmsg(handle_)));
    }

private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<std::string>& bound, bool asText) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error("peer prepare failed: " + std::string(sqlite3_errmsg(handle_)) + " in " + sql);
        for (size_t i = 0; i < bound.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const int size = static_cast<int>(bound[i].size());
            if (asText)
                sqlite3_bind_text(statement, index, bound[i].data(), size, SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(statement, index, bound[i].data(), size, SQLITE_TRANSIENT);
        }
        return statement;
    }

    sqlite3* handle_ = nullptr;
    const bool owned_;
    std::string lastError_;
};

// `size` bytes that differ with `seed`.
inline Oktra::Blob bytes(size_t size, uint8_t seed = 1) {
    Oktra::Blob blob(size);
    for (size_t i = 0; i < size; ++i) blob[i] = static_cast<uint8_t>(seed + i * 7);
    return blob;
}

inline std::string text(const Oktra::Blob& blob) { return std::string(blob.begin(), blob.end()); }

inline const Oktra::BlobLayout& uchar1() {
    static const Oktra::BlobLayout layout(Oktra::BlobLayout::UChar, 1);
    return layout;
}

inline Oktra::BlobId idOf(const Oktra::Blob& blob, const Oktra::BlobLayout& layout = uchar1()) {
    return Oktra::BlobId::fromData(layout, blob.data(), blob.size());
}

inline const Oktra::NameSpace& shop() {
    static const Oktra::NameSpace ns(Oktra::UUId("5d1f6a0e-2b3c-4d5e-8f70-8192a3b4c5d6"), "Shop");
    return ns;
}

// Users (with admins among them) and cars, and what is attached to them: a profile text, a
// photo (a blob id), an album (blob ids) and a plate number.
struct Model {
    std::shared_ptr<Oktra::Definitions> definitions = Oktra::Definitions::make();
    std::shared_ptr<const Oktra::TypeConcept> user = definitions->createConcept(shop(), "User", nullptr, "");
    std::shared_ptr<const Oktra::TypeConcept> admin = definitions->createConcept(shop(), "Admin", user, "");
    std::shared_ptr<const Oktra::TypeConcept> car = definitions->createConcept(shop(), "Car", nullptr, "");
    std::shared_ptr<const Oktra::TypeVector> blobIds = Oktra::TypeVector::make(Oktra::TypeBlobId::instance());
    std::shared_ptr<const Oktra::Attachment> profile =
        definitions->createAttachment(shop(), "profile", user, Oktra::TypeString::instance(), "");
    std::shared_ptr<const Oktra::Attachment> photo =
        definitions->createAttachment(shop(), "photo", user, Oktra::TypeBlobId::instance(), "");
    std::shared_ptr<const Oktra::Attachment> album = definitions->createAttachment(shop(), "album", user, blobIds, "");
    std::shared_ptr<const Oktra::Attachment> plate =
        definitions->createAttachment(shop(), "plate", car, Oktra::TypeInt32::instance(), "");

    // A key of a user seen as key<User>.
    std::shared_ptr<Oktra::ValueKey> userKey(const Oktra::UUId& id = Oktra::UUId::create()) const {
        return profile->createKey(id);
    }
    // An admin seen as key<User>: the concept stored beside the id is Admin's.
    std::shared_ptr<Oktra::ValueKey> adminAsUser(const Oktra::UUId& id) const {
        return Oktra::ValueKey::make(profile->typeKey(), admin, id);
    }
    std::shared_ptr<Oktra::ValueKey> carKey(const Oktra::UUId& id = Oktra::UUId::create()) const {
        return plate->createKey(id);
    }
    std::shared_ptr<Oktra::Value> albumOf(const std::vector<Oktra::BlobId>& ids) const {
        auto vector = Oktra::ValueVector::make(blobIds, false, nullptr);
        for (const auto& id : ids) vector->append(Oktra::ValueBlobId::make(id));
        return vector;
    }
};

}  // namespace DatabaseTest
