#pragma once
// A connection of the SQLite library itself, for the tests of the storage layers.

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace OktraTest {

// A connection of the SQLite library itself: the peer that checks what the runtime stored and
// that writes what the runtime would never write. Owns the connection it opens; a connection
// given by handle is borrowed.
class SQLitePeer {
public:
    explicit SQLitePeer(const std::filesystem::path& path, int flags = SQLITE_OPEN_READWRITE, int busyMilliseconds = 0)
        : owned_(true) {
        if (sqlite3_open_v2(path.string().c_str(), &handle_, flags, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(handle_);
            sqlite3_close_v2(handle_);
            throw std::runtime_error("peer open failed: " + message);
        }
        if (busyMilliseconds > 0) sqlite3_busy_timeout(handle_, busyMilliseconds);
    }
    explicit SQLitePeer(sqlite3* borrowed) : handle_(borrowed), owned_(false) {}
    ~SQLitePeer() {
        if (owned_) sqlite3_close_v2(handle_);
    }
    SQLitePeer(const SQLitePeer&) = delete;
    SQLitePeer& operator=(const SQLitePeer&) = delete;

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

}  // namespace OktraTest
