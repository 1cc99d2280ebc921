#include "Oktra_JsonFieldOrder.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"

namespace Oktra::JsonFieldOrder {

QuotedName::QuotedName(std::string_view name) : name_(name) {
    plain_ =
        std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    // The name and its closing quote as one word, when they fit one.
    if (name.size() < 8) {
        std::array<char, 8> bytes{};
        std::array<unsigned char, 8> kept{};
        std::memcpy(bytes.data(), name.data(), name.size());
        bytes[name.size()] = '"';
        std::fill_n(kept.begin(), name.size() + 1, 0xFF);
        std::memcpy(&word_, bytes.data(), 8);
        std::memcpy(&mask_, kept.data(), 8);
    }
}

namespace {

Table makeTable(const TypeStructure& type) {
    const auto& fields = type.fields();
    Table table;
    table.order.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) table.order[i] = i;
    std::sort(table.order.begin(), table.order.end(),
              [&fields](size_t a, size_t b) { return fields[a]->name() < fields[b]->name(); });
    table.ranks.resize(fields.size());
    for (size_t rank = 0; rank < fields.size(); ++rank) table.ranks[table.order[rank]] = rank;
    table.names.reserve(fields.size());
    table.quoted.reserve(fields.size());
    for (const size_t index : table.order) {
        const std::string& name = fields[index]->name();
        table.names.emplace_back(name);
        table.quoted.push_back(isPlain(name) ? '"' + name + '"' : std::string());
    }
    return table;
}

struct Entry {
    // Not expired means the type at the key's address is still this one; the names of the
    // table point into its fields.
    std::weak_ptr<const TypeStructure> type;
    Table table;
};

// A sweep of the entries of types that are gone runs when a thread's table reaches this many
// entries; afterwards the bound is twice what is left.
constexpr size_t firstSweep = 64;

struct Tables {
    std::unordered_map<const TypeStructure*, Entry> entries;  // nodes stay put until erased
    size_t sweepAt = firstSweep;

    void sweep() {
        std::erase_if(entries, [](const auto& item) { return item.second.type.expired(); });
        sweepAt = std::max(firstSweep, 2 * entries.size());
    }
};

// Plain data, so that it is there at any point of a thread's life: the tables themselves are
// made at the thread's first call and freed at its end.
constinit thread_local Tables* tables = nullptr;

struct ThreadEnd {
    ~ThreadEnd() {
        delete tables;
        tables = nullptr;
    }
};

Tables& threadTables() {
    if (tables == nullptr) {
        tables = new Tables();
        // A call from a destructor run after this thread's end makes tables that are not freed.
        static thread_local ThreadEnd end;
        (void)end;
    }
    return *tables;
}

}  // namespace

const Table& of(const std::shared_ptr<const TypeStructure>& type) {
    Tables& local = threadTables();
    const auto found = local.entries.find(type.get());
    if (found != local.entries.end()) {
        if (!found->second.type.expired()) return found->second.table;
        local.entries.erase(found);
    }
    if (local.entries.size() >= local.sweepAt) local.sweep();
    return local.entries.emplace(type.get(), Entry{type, makeTable(*type)}).first->second.table;
}

}  // namespace Oktra::JsonFieldOrder
