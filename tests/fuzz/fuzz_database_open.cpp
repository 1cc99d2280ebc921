// Fuzz target: a key/value database file whose rows another writer has spoiled, opened and read.
// Once per process a small valid file is made (definitions with concepts, a structure and
// attachments; documents; blobs); each input is a list of edits of its rows, applied with plain
// SQL to a fresh copy: the metadata (definitions, codec, version, identity), the documents with
// their ids, and the blob rows with their ids, layouts, sizes and ranges. The copy is then opened
// and everything it holds is read: metadata, keys, documents, blob listings, infos and bytes.
// Opening or reading may only fail with an Oktra::Error, never crash, hang or grow beyond the
// allocation budget.
//
// An input is a sequence of records:
//   selector  one byte: the edited column is selector % 18 (numbered in `fields` below), its row
//             selector / 18 (modulo the rows of that table, in rowid order)
//   mode      one byte, for text and bytes columns: 0 replace, 1 overwrite at the offset given by
//             the payload's first two bytes (little-endian), 2 cut to the length given the same
//             way, any other: replace
//   length    two bytes, little-endian: the payload's length (cut at the end of the input)
//   payload   for integer columns up to 8 bytes, little-endian, sign-extended from the last
// make_database_open_seeds.py writes the seed inputs in this form.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_BlobStatistics.h"
#include "Oktra_DatabaseSQLite.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

namespace {

enum class Column { Text, Bytes, Integer };

struct FieldInfo {
    const char* table;
    const char* column;
    Column kind;
    const char* metadataKey;  // the row of ox_metadata, else nullptr: a row chosen by rowid
};

// The edited columns, in the numbering of the inputs (make_database_open_seeds.py names them).
const FieldInfo fields[] = {
    {"ox_metadata", "data", Column::Bytes, "Definitions"},       // 0
    {"ox_metadata", "data", Column::Bytes, "CodecName"},         // 1
    {"ox_metadata", "data", Column::Bytes, "Version"},           // 2
    {"ox_metadata", "data", Column::Bytes, "UUID"},              // 3
    {"ox_metadata", "data", Column::Bytes, "Documentation"},     // 4
    {"ox_attachment", "data", Column::Bytes, nullptr},           // 5
    {"ox_attachment", "instance_id", Column::Text, nullptr},     // 6
    {"ox_attachment", "concept_rid", Column::Text, nullptr},     // 7
    {"ox_attachment", "attachment_rid", Column::Text, nullptr},  // 8
    {"ox_blob", "identifier", Column::Text, nullptr},            // 9
    {"ox_blob", "layout", Column::Text, nullptr},                // 10
    {"ox_blob", "size", Column::Integer, nullptr},               // 11
    {"ox_blob", "chunked", Column::Integer, nullptr},            // 12
    {"ox_blob", "start", Column::Integer, nullptr},              // 13
    {"ox_blob", "end", Column::Integer, nullptr},                // 14
    {"ox_blob", "frozen", Column::Integer, nullptr},             // 15
    {"ox_blob", "stream", Column::Integer, nullptr},             // 16
    {"ox_blob", "data", Column::Bytes, nullptr},                 // 17
};
constexpr unsigned fieldCount = sizeof fields / sizeof fields[0];

// The bytes the largest read of a blob may take: the budget of an input is proportional to it.
constexpr uint64_t largestRead = 1 << 16;

// The valid file every input starts from, made once in a folder of this process.
class Template {
public:
    Template() {
        // A file in memory when the system has a memory file system: each input writes one.
        std::error_code ignored;
        const std::filesystem::path memory = "/dev/shm";
        const auto base = std::filesystem::is_directory(memory, ignored) && access(memory.c_str(), W_OK) == 0
                              ? memory
                              : std::filesystem::temp_directory_path();
        folder_ = base / ("oktra-fuzz-database-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_, ignored);
        std::filesystem::create_directories(folder_);
        input_ = folder_ / "input.db";
        const auto made = folder_ / "template.db";
        try {
            build(made);
        } catch (const Oktra::Error& error) {
            // Not a finding of an input: the runtime cannot make the file every input starts from.
            std::fprintf(stderr, "fuzz_database_open: the template database cannot be made: %s\n", error.what());
            std::filesystem::remove_all(folder_, ignored);
            std::abort();
        }
        std::ifstream stream(made, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    ~Template() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::filesystem::path& input() const { return input_; }
    const std::string& bytes() const { return bytes_; }
    const std::vector<Oktra::UUId>& instanceIds() const { return instanceIds_; }
    const std::vector<Oktra::BlobId>& blobIds() const { return blobIds_; }

private:
    void build(const std::filesystem::path& path) {
        using namespace Oktra;
        auto definitions = Definitions::make();
        const NameSpace ns(UUId("6c0b1e2d-3f40-4152-8364-75869708a9ba"), "Fuzz");
        const auto user = definitions->createConcept(ns, "User", nullptr, "");
        const auto admin = definitions->createConcept(ns, "Admin", user, "");
        auto card = TypeStructureDescriptor::make("Card", "");
        card->addField("name", TypeString::instance(), "");
        card->addField("score", TypeInt32::instance(), "");
        card->addField("picture", TypeBlobId::instance(), "");
        card->addField("tags", TypeSet::make(TypeString::instance()), "");
        card->addField("friends", TypeVector::make(TypeKey::make(user)), "");
        const auto cardType = definitions->createStructure(ns, *card);
        const auto profile = definitions->createAttachment(ns, "profile", user, TypeString::instance(), "");
        const auto cards = definitions->createAttachment(ns, "card", user, cardType, "");
        const auto anything = definitions->createAttachment(ns, "anything", user, TypeAny::instance(), "");

        auto database = DatabaseSQLite::create(path, "fuzzed");
        database->extendDefinitions(definitions);
        database->beginTransaction(0);
        const Blob small = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        const BlobId picture = database->createBlob(BlobLayout(BlobLayout::UChar, 1), small);
        blobIds_.push_back(picture);
        blobIds_.push_back(database->createBlob(BlobLayout(BlobLayout::Float, 3), Blob(24, 0x3f)));
        blobIds_.push_back(database->createBlob(BlobLayout(BlobLayout::UChar, 1), {}));
        const UUId stream = database->blobStreamCreate(BlobLayout(BlobLayout::UShort, 1), 4);
        database->blobStreamWrite(stream, "ab", 2, 0);  // an upload left open
        const BlobId reserved = BlobId::fromData(BlobLayout(BlobLayout::UChar, 1), "xyz", 3);
        database->createZeroBlob(reserved, BlobLayout(BlobLayout::UChar, 1), 3);
        blobIds_.push_back(reserved);

        for (int i = 0; i < 3; ++i) instanceIds_.push_back(UUId::create());
        database->set(profile, profile->createKey(instanceIds_[0]), ValueString::make("Alice"));
        database->set(profile, ValueKey::make(profile->typeKey(), admin, instanceIds_[1]), ValueString::make("Boss"));
        auto value = ValueStructure::make(cardType);
        value->set("name", ValueString::make("Alice"));
        value->set("score", ValueInt32::make(7));
        value->set("picture", ValueBlobId::make(picture));
        auto tags = ValueSet::make(TypeSet::make(TypeString::instance()));
        tags->add(ValueString::make("a"));
        tags->add(ValueString::make("b"));
        value->set("tags", tags);
        auto friends = ValueVector::make(TypeVector::make(TypeKey::make(user)), false, nullptr);
        friends->append(ValueKey::make(TypeKey::make(user), instanceIds_[2]));
        value->set("friends", friends);
        database->set(cards, cards->createKey(instanceIds_[0]), value);
        database->set(anything, anything->createKey(instanceIds_[2]), ValueAny::make(ValueInt32::make(3)));
        database->commit();
        database->close();
    }

    std::filesystem::path folder_;
    std::filesystem::path input_;
    std::string bytes_;
    std::vector<Oktra::UUId> instanceIds_;
    std::vector<Oktra::BlobId> blobIds_;
};

const Template& templateFile() {
    static const Template made;
    return made;
}

uint16_t twoBytes(const uint8_t* bytes, size_t size) {
    if (size < 2) return size == 1 ? bytes[0] : 0;
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

int64_t integerOf(const uint8_t* bytes, size_t size) {
    uint64_t value = 0;
    const size_t count = size < 8 ? size : 8;
    for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    if (count > 0 && count < 8 && (bytes[count - 1] & 0x80) != 0) value |= ~uint64_t(0) << (8 * count);
    return static_cast<int64_t>(value);
}

// The rowid of the n-th row (modulo the rows) of a table, 0 when it has none.
int64_t rowIdAt(sqlite3* db, const char* table, unsigned n) {
    const std::string count = std::string("SELECT COUNT(*) FROM ") + table;
    sqlite3_stmt* statement = nullptr;
    int64_t rows = 0;
    if (sqlite3_prepare_v2(db, count.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    if (rows <= 0) return 0;
    const std::string pick =
        std::string("SELECT rowid FROM ") + table + " ORDER BY rowid LIMIT 1 OFFSET " + std::to_string(n % rows);
    int64_t rowId = 0;
    if (sqlite3_prepare_v2(db, pick.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        rowId = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return rowId;
}

// Binds the row's key: the metadata key, or the rowid.
void bindRow(sqlite3_stmt* statement, int index, const FieldInfo& field, int64_t rowId) {
    if (field.metadataKey != nullptr)
        sqlite3_bind_text(statement, index, field.metadataKey, -1, SQLITE_STATIC);
    else
        sqlite3_bind_int64(statement, index, rowId);
}

std::string whereOf(const FieldInfo& field) {
    return field.metadataKey != nullptr ? " WHERE identifier=?" : " WHERE rowid=?";
}

// One record: its column takes the new value; a value the table refuses (a duplicate key) is
// dropped, as another writer's failed statement would be.
void apply(sqlite3* db, const FieldInfo& field, unsigned row, uint8_t mode, const uint8_t* payload, size_t size) {
    const int64_t rowId = field.metadataKey != nullptr ? 0 : rowIdAt(db, field.table, row);
    if (field.metadataKey == nullptr && rowId == 0) return;
    const std::string update = std::string("UPDATE ") + field.table + " SET " + field.column + "=?" + whereOf(field);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, update.c_str(), -1, &statement, nullptr) != SQLITE_OK) return;
    std::string value;
    if (field.kind == Column::Integer) {
        sqlite3_bind_int64(statement, 1, integerOf(payload, size));
    } else {
        if (mode == 1 || mode == 2) {
            const std::string select = std::string("SELECT ") + field.column + " FROM " + field.table + whereOf(field);
            sqlite3_stmt* current = nullptr;
            if (sqlite3_prepare_v2(db, select.c_str(), -1, &current, nullptr) == SQLITE_OK) {
                bindRow(current, 1, field, rowId);
                if (sqlite3_step(current) == SQLITE_ROW) {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(current, 0));
                    if (bytes != nullptr) value.assign(bytes, static_cast<size_t>(sqlite3_column_bytes(current, 0)));
                }
            }
            sqlite3_finalize(current);
            const size_t at = twoBytes(payload, size);
            const size_t skipped = size < 2 ? size : 2;
            if (mode == 1) {
                if (at <= value.size()) {
                    value.replace(at, std::min(value.size() - at, size - skipped),
                                  reinterpret_cast<const char*>(payload + skipped), size - skipped);
                }
            } else if (at < value.size()) {
                value.resize(at);
            }
        } else {
            value.assign(reinterpret_cast<const char*>(payload), size);
        }
        if (field.kind == Column::Text)
            sqlite3_bind_text(statement, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(statement, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    bindRow(statement, 2, field, rowId);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

void spoil(const std::filesystem::path& path, const uint8_t* bytes, size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    size_t at = 0;
    while (at + 4 <= size) {
        const uint8_t selector = bytes[at];
        const uint8_t mode = bytes[at + 1];
        const size_t length = std::min<size_t>(twoBytes(bytes + at + 2, 2), size - at - 4);
        apply(db, fields[selector % fieldCount], selector / fieldCount, mode, bytes + at + 4, length);
        at += 4 + length;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

// Every step is tried on its own: one refusal does not hide what the others would meet.
template <typename Step>
void attempt(Step step) {
    try {
        step();
    } catch (const Oktra::Error&) {
        // The expected way to refuse a spoiled row.
    }
}

void readBlob(const std::shared_ptr<Oktra::Databasing>& database, const Oktra::BlobId& id) {
    using namespace Oktra;
    std::shared_ptr<const BlobInfo> info;
    attempt([&] { info = database->blobInfo(id); });
    attempt([&] { database->blob(id); });
    if (!info || info->size() > largestRead) return;
    Blob bytes(info->size());
    attempt([&] { database->readBlob(id, bytes.data(), bytes.size(), 0); });
    if (!bytes.empty()) attempt([&] { database->readBlob(id, bytes.data(), bytes.size() / 2, bytes.size() / 3); });
    attempt([&] { database->blobRead(info->rowId(), bytes.data(), bytes.size()); });
}

void readEverything(const std::shared_ptr<Oktra::Databasing>& database, const Template& made) {
    using namespace Oktra;
    attempt([&] { database->codecName(); });
    attempt([&] { database->uuid(); });
    attempt([&] { database->documentation(); });
    attempt([&] { database->dataVersion(); });
    attempt([&] { database->definitionsHexDigest(); });
    const auto definitions = database->definitions();
    for (const auto& attachment : definitions->attachments()) {
        attempt([&] {
            const auto keys = database->keys(attachment);
            for (const auto& element : keys->values()) {
                const auto key = ValueKey::cast(element);
                attempt([&] { database->has(attachment, key); });
                attempt([&] { database->get(attachment, key)->description(); });
            }
        });
        for (const UUId& id : made.instanceIds()) {
            attempt([&] {
                const auto key = attachment->createKey(id);
                database->has(attachment, key);
                database->get(attachment, key)->description();
            });
        }
    }
    attempt([&] { database->blobStatistics(); });
    attempt([&] {
        const auto ids = database->blobIds();
        attempt([&] { database->blobInfos(ids); });
        for (const BlobId& id : ids) readBlob(database, id);
    });
    for (const BlobId& id : made.blobIds()) readBlob(database, id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const Template& made = templateFile();
    {
        std::ofstream copy(made.input(), std::ios::binary | std::ios::trunc);
        copy.write(made.bytes().data(), static_cast<std::streamsize>(made.bytes().size()));
    }
    spoil(made.input(), bytes, size);
    try {
        const auto database = Oktra::DatabaseSQLite::open(made.input(), true);
        readEverything(database, made);
    } catch (const Oktra::Error&) {
        // The expected way to refuse a spoiled file.
    }
    return 0;
}
