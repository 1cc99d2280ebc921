#pragma once
// The members of a structure's JSON object as the JSON writer and reader walk them: the fields
// in the byte order of their names, and each name as the text usually writes it. Worked out
// once per structure type and thread, not once per call: a call that writes or reads a single
// record would otherwise spend more on these tables than on the record.
//
// Each thread keeps the tables of the types it met while those types live; the entries of types
// that are gone are swept as the thread's table grows. A table stays valid while its type lives
// (a caller holding a value of the type may keep the reference for as long as it holds the
// value) and is read by its thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Oktra {

class TypeStructure;

namespace JsonFieldOrder {

// A name as the text usually writes it: its bytes between quotes, with no escape. Only a name
// of printable ASCII without a quote or a backslash is matched that way, as such bytes stand
// for themselves in any string; the others are read as strings.
class QuotedName {
public:
    explicit QuotedName(std::string_view name);

    std::string_view name() const { return name_; }
    bool plain() const { return plain_; }
    // Whether the bytes at `at`, of which at least eight are there, are the name and its quote.
    bool inWord(const char* at) const {
        if (name_.size() >= 8) return false;
        uint64_t word;
        std::memcpy(&word, at, 8);
        return (word & mask_) == word_;
    }

private:
    std::string_view name_;
    bool plain_ = false;
    uint64_t word_ = 0;
    uint64_t mask_ = 0;
};

struct Table {
    // The field indexes in the byte order of the names, and the rank of each field's name.
    std::vector<size_t> order;
    std::vector<size_t> ranks;
    // The names in that order, as the reader matches them.
    std::vector<QuotedName> names;
    // The names in that order within their quotes, for the writer; empty for a name the JSON
    // library would escape.
    std::vector<std::string> quoted;
};

// The table of `type`, made on the first call of the thread for the type.
const Table& of(const std::shared_ptr<const TypeStructure>& type);

// Whether the JSON library writes the text as it is between its quotes: printable ASCII but the
// quote and the backslash. Eight bytes at a time: a byte below 0x20 (no bit of 0x60 set), from
// 0x80, a quote or a backslash (equal to the pattern) sets the top bit of its lane.
inline bool isPlain(std::string_view text) {
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t tops = 0x8080808080808080u;
    const auto hasZero = [](uint64_t word) { return (word - ones) & ~word & tops; };
    size_t i = 0;
    const auto plainWord = [&](size_t at) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        return ((word | hasZero(word & 0x6060606060606060u) | hasZero(word ^ (ones * '"')) |
                 hasZero(word ^ (ones * '\\'))) &
                tops) == 0;
    };
    if (text.size() >= 8) {
        // The last word overlaps the one before it rather than leaving bytes to look at alone.
        for (; i + 8 < text.size(); i += 8)
            if (!plainWord(i)) return false;
        return plainWord(text.size() - 8);
    }
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return false;
    }
    return true;
}

}  // namespace JsonFieldOrder
}  // namespace Oktra
