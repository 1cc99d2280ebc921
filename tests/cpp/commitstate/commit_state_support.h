#pragma once
// Shared by the tests of commit states: a small model (items with a structured document, a
// count and a photo; a second concept with a label), commit databases over memory or a file,
// commits written through the facade or, with chosen timestamps, through the driver, ancestry
// as the walk through the headers defines it, the Error a call raises, a driver that counts the calls it forwards, and
// a plain connection of the SQLite library that spoils what the runtime stored.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_Commit.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_CommitState.h"
#include "Oktra_CommitStore.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_Path.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Types.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_Values.h"
#include "support/CommitDatabasingRelay.h"
#include "support/TestFiles.h"

namespace StateTest {

using OktraTest::raised;
using OktraTest::readFile;
using OktraTest::writeFile;

using Oktra::CommitId;

class TempDir : public OktraTest::TempDir {
public:
    TempDir() : OktraTest::TempDir("oktra-state") {}
};

#define EXPECT_STATE_ERROR(statement, expectedComponent, expectedDomain, expectedCode, expectedMessage) \
    do {                                                                                                \
        const ::Oktra::Error stateError_ = ::StateTest::raised([&] { statement; });                     \
        EXPECT_EQ(stateError_.component(), expectedComponent);                                          \
        EXPECT_EQ(stateError_.domain(), expectedDomain);                                                \
        EXPECT_EQ(stateError_.code(), expectedCode);                                                    \
        EXPECT_EQ(stateError_.message(), expectedMessage);                                              \
    } while (0)

inline const Oktra::NameSpace& shelf() {
    static const Oktra::NameSpace ns(Oktra::UUId("3c8e1f52-7a04-4b6d-9e21-5f0a6b7c8d90"), "Shelf");
    return ns;
}

// An instance id that stands for a small number, so that tests name the same keys every run.
inline Oktra::UUId instance(uint32_t n) {
    Oktra::UUId::Bytes bytes{};
    bytes[0] = 0x5e;
    bytes[12] = static_cast<uint8_t>(n >> 24);
    bytes[13] = static_cast<uint8_t>(n >> 16);
    bytes[14] = static_cast<uint8_t>(n >> 8);
    bytes[15] = static_cast<uint8_t>(n);
    return Oktra::UUId::fromBytes(bytes);
}

// Items (parts among them) carry a Doc, a count and a photo; tags carry a label.
//   struct Doc { n: int32, s: set<int32>, m: map<string, int32>, x: xarray<int32> }
struct Model {
    std::shared_ptr<Oktra::Definitions> definitions = Oktra::Definitions::make();
    std::shared_ptr<const Oktra::TypeConcept> item = definitions->createConcept(shelf(), "Item", nullptr, "");
    std::shared_ptr<const Oktra::TypeConcept> part = definitions->createConcept(shelf(), "Part", item, "");
    std::shared_ptr<const Oktra::TypeConcept> tag = definitions->createConcept(shelf(), "Tag", nullptr, "");
    std::shared_ptr<const Oktra::TypeStructure> docType = definitions->createStructure(shelf(), *docDescriptor());
    std::shared_ptr<const Oktra::Attachment> doc = definitions->createAttachment(shelf(), "doc", item, docType, "");
    std::shared_ptr<const Oktra::Attachment> count =
        definitions->createAttachment(shelf(), "count", item, Oktra::TypeInt32::instance(), "");
    std::shared_ptr<const Oktra::Attachment> photo =
        definitions->createAttachment(shelf(), "photo", item, Oktra::TypeBlobId::instance(), "");
    std::shared_ptr<const Oktra::Attachment> label =
        definitions->createAttachment(shelf(), "label", tag, Oktra::TypeString::instance(), "");

    static std::shared_ptr<Oktra::TypeStructureDescriptor> docDescriptor() {
        auto descriptor = Oktra::TypeStructureDescriptor::make("Doc", "");
        descriptor->addField("n", Oktra::TypeInt32::instance(), "");
        descriptor->addField("s", Oktra::TypeSet::make(Oktra::TypeInt32::instance()), "");
        descriptor->addField("m", Oktra::TypeMap::make(Oktra::TypeString::instance(), Oktra::TypeInt32::instance()),
                             "");
        descriptor->addField("x", Oktra::TypeXArray::make(Oktra::TypeInt32::instance()), "");
        return descriptor;
    }

    // key<Item> of item n; `asPart` stores Part as the key's concept.
    std::shared_ptr<Oktra::ValueKey> itemKey(uint32_t n, bool asPart = false) const {
        return Oktra::ValueKey::make(doc->typeKey(), asPart ? part : item, instance(n));
    }
    std::shared_ptr<Oktra::ValueKey> tagKey(uint32_t n) const { return label->createKey(instance(1000 + n)); }

    // The map of docOf with `count` entries, "entry i" to i: documents as large as asked.
    static std::map<std::string, int32_t> numbered(int32_t count) {
        std::map<std::string, int32_t> entries;
        for (int32_t i = 0; i < count; ++i) entries["entry " + std::to_string(i)] = i;
        return entries;
    }
    std::shared_ptr<Oktra::ValueStructure> docOf(int32_t n, const std::vector<int32_t>& s = {},
                                                 const std::map<std::string, int32_t>& m = {}) const {
        auto value = Oktra::ValueStructure::cast(doc->createDocument());
        value->set("n", Oktra::ValueInt32::make(n));
        value->set("s", intSet(s));
        auto map = Oktra::ValueMap::make(mapType());
        for (const auto& [key, number] : m) map->set(Oktra::ValueString::make(key), Oktra::ValueInt32::make(number));
        value->set("m", map);
        return value;
    }
    std::shared_ptr<Oktra::ValueSet> intSet(const std::vector<int32_t>& numbers) const {
        auto set = Oktra::ValueSet::make(Oktra::TypeSet::make(Oktra::TypeInt32::instance()));
        for (const int32_t number : numbers) set->add(Oktra::ValueInt32::make(number));
        return set;
    }
    std::shared_ptr<Oktra::ValueSet> stringSet(const std::vector<std::string>& texts) const {
        auto set = Oktra::ValueSet::make(Oktra::TypeSet::make(Oktra::TypeString::instance()));
        for (const auto& text : texts) set->add(Oktra::ValueString::make(text));
        return set;
    }
    std::shared_ptr<Oktra::ValueMap> intMap(const std::map<std::string, int32_t>& entries) const {
        auto map = Oktra::ValueMap::make(mapType());
        for (const auto& [key, number] : entries)
            map->set(Oktra::ValueString::make(key), Oktra::ValueInt32::make(number));
        return map;
    }
    static std::shared_ptr<const Oktra::TypeMap> mapType() {
        return Oktra::TypeMap::make(Oktra::TypeString::instance(), Oktra::TypeInt32::instance());
    }
};

inline std::shared_ptr<Oktra::Value> i32(int32_t n) {
    return Oktra::ValueInt32::make(n);
}
inline std::shared_ptr<Oktra::Path> field(const std::string& name) {
    return Oktra::Path::fromField(name);
}

// Budgets far smaller than the histories of the tests, so that every cache of the evaluations
// forgets within seconds, and every program a replay passes is loaded from the driver.
inline Oktra::CommitDatabase::CacheBudgets smallBudgets() {
    Oktra::CommitDatabase::CacheBudgets budgets;
    budgets.commits = 8 << 10;
    budgets.evaluations = 64 << 10;
    budgets.anchors = 64 << 10;
    budgets.anchorsPerCommit = 256;
    budgets.documents = 16 << 10;
    budgets.checkpoints = 64 << 10;
    budgets.checkpointsPerCommit = 64;
    return budgets;
}

// Budgets smaller still: the evaluations and anchors of a few hundred commits do not fit.
inline Oktra::CommitDatabase::CacheBudgets tinyBudgets() {
    Oktra::CommitDatabase::CacheBudgets budgets = smallBudgets();
    budgets.evaluations = 4 << 10;
    budgets.anchors = 4 << 10;
    budgets.anchorsPerCommit = 16;
    budgets.anchorsPerDecision = 64;
    return budgets;
}

// A commit database in memory, holding the model's definitions.
inline std::shared_ptr<Oktra::CommitDatabase> memoryDatabase(const Model& model) {
    auto database = Oktra::CommitDatabase::createInMemory();
    database->extendDefinitions(model.definitions);
    return database;
}

// The document of `attachment` at `key` as text, "none" when there is none.
inline std::string documentText(const Oktra::AttachmentGetting& getting,
                                const std::shared_ptr<const Oktra::Attachment>& attachment,
                                const std::shared_ptr<Oktra::ValueKey>& key) {
    const auto optional = getting.get(attachment, key);
    return optional->isNil() ? "none" : optional->unwrap()->representation();
}

// One mutations commit on `parent`, filled by `fill`.
inline CommitId commitOn(Oktra::CommitDatabase& database, const CommitId& parent, const std::string& label,
                         const std::function<void(Oktra::CommitMutableState&)>& fill) {
    auto mutable_ = Oktra::CommitMutableState::make(database.state(parent));
    fill(*mutable_);
    return database.commitMutations(label, mutable_);
}

// Ancestry as defined: the descendant itself, else its parent for a mutations, disable or enable
// commit, its parent or its target for a merge, through the headers alone; `header` answers a
// commit's header, or null for one not held, where the walk answers nullopt.
template <class Header>
std::optional<bool> walkedAncestry(Header header, const CommitId& commitId, const CommitId& descendantId) {
    std::vector<CommitId> stack{descendantId};
    std::set<CommitId> seen;
    while (!stack.empty()) {
        const CommitId current = stack.back();
        stack.pop_back();
        if (current == commitId) return true;
        if (!current.isValid() || !seen.insert(current).second) continue;
        const auto read = header(current);
        if (!read) return std::nullopt;
        const int32_t type = read->type();
        if (type == static_cast<int32_t>(Oktra::CommitType::Merge)) stack.push_back(read->targetId());
        if (type >= 0 && type <= static_cast<int32_t>(Oktra::CommitType::Merge)) stack.push_back(read->parentId());
    }
    return false;
}

inline bool walkedAncestor(Oktra::CommitDatabase& database, const CommitId& commitId, const CommitId& descendantId) {
    return *walkedAncestry([&](const CommitId& id) { return database.commitHeader(id); }, commitId, descendantId);
}

// The ids of the actions with "-" after a disabled one, named through `names`.
inline std::string actionsText(const std::vector<std::shared_ptr<const Oktra::CommitEvalAction>>& actions,
                               const std::map<CommitId, std::string>& names) {
    std::string text;
    for (const auto& action : actions) {
        if (!text.empty()) text += ' ';
        const auto found = names.find(action->header()->commitId());
        text += found != names.end() ? found->second : action->header()->commitId().encoded();
        if (!action->enabled()) text += '-';
    }
    return text;
}

inline std::shared_ptr<Oktra::StreamCodecInstancing> binary() {
    return Oktra::StreamBinaryCodec::instance();
}

// A CommitData of the given fields whose id is the one its bytes give: what a peer would send.
inline Oktra::CommitDataPtr commitData(const CommitId& parent, double timestamp, const std::string& label,
                                       Oktra::CommitType type, const CommitId& target = CommitId(),
                                       const Oktra::Blob& data = {}) {
    const auto code = static_cast<int32_t>(type);
    const CommitId id = CommitId::fromData(Oktra::encodeCommit(parent, timestamp, label, code, target, data, binary()));
    return Oktra::CommitData::make(Oktra::CommitHeader::make(id, parent, timestamp, label, code, target), data);
}

}  // namespace StateTest

// Inside the runtime's namespace, where the operation rows name their types unqualified.
namespace Oktra::StateTestSupport {

// A driver that forwards every operation to another and counts the calls by name.
class CountingDriver final : public TestSupport::CommitDatabasingRelay {
public:
    using CommitDatabasingRelay::CommitDatabasingRelay;

    int count(const std::string& name) const {
        const auto found = calls.find(name);
        return found == calls.end() ? 0 : found->second;
    }

    std::map<std::string, int> calls;

private:
    void enter(const char* operation) override { ++calls[operation]; }
};

}  // namespace Oktra::StateTestSupport

namespace StateTest {

using Oktra::StateTestSupport::CountingDriver;

// A connection of the SQLite library itself, beside the runtime's.
class Peer {
public:
    explicit Peer(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.string().c_str(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(handle_);
            sqlite3_close_v2(handle_);
            throw std::runtime_error("peer open failed: " + message);
        }
        sqlite3_busy_timeout(handle_, 10000);
    }
    ~Peer() { sqlite3_close_v2(handle_); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message);
        const std::string text = message != nullptr ? message : "";
        sqlite3_free(message);
        if (code != SQLITE_OK) throw std::runtime_error("peer: " + text + " in " + sql);
    }

private:
    sqlite3* handle_ = nullptr;
};

// A store over a database in memory whose driver counts the calls, holding the model's definitions.
struct CountedStore {
    CountedStore(const Model& model, const Oktra::CommitDatabase::CacheBudgets& budgets)
        : counting(std::make_shared<CountingDriver>(Oktra::CommitDatabaseSQLite::createInMemory())),
          db(Oktra::CommitDatabase::make(counting, budgets)) {
        db->extendDefinitions(model.definitions);
        store->use(db);
    }
    std::shared_ptr<CountingDriver> counting;
    std::shared_ptr<Oktra::CommitDatabase> db;
    std::shared_ptr<Oktra::CommitStore> store = Oktra::CommitStore::make();
};

}  // namespace StateTest
