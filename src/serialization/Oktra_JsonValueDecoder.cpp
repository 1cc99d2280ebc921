#include "Oktra_JsonValueDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Oktra_Base64.h"
#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_DefinitionsLookup.h"
#include "Oktra_Endian.h"
#include "Oktra_JsonFieldOrder.h"
#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonNames.h"
#include "Oktra_JsonValueDecoderErrors.h"
#include "Oktra_NumberParser.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

using Json = nlohmann::json;

// The steps as they stand in this file's unnamed namespace: the where-texts of the errors.
constexpr const char* decodeVoidLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVoid";
constexpr const char* decodeBoolLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeBool";
constexpr const char* decodeUInt8Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt8";
constexpr const char* decodeUInt16Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt16";
constexpr const char* decodeUInt32Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt32";
constexpr const char* decodeUInt64Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUInt64";
constexpr const char* decodeInt8Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt8";
constexpr const char* decodeInt16Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt16";
constexpr const char* decodeInt32Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt32";
constexpr const char* decodeInt64Location = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeInt64";
constexpr const char* decodeFloatLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeFloat";
constexpr const char* decodeDoubleLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeDouble";
constexpr const char* decodeBlobIdLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeBlobId";
constexpr const char* decodeCommitIdLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeCommitId";
constexpr const char* decodeUUIdLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeUUId";
constexpr const char* decodeStringLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeString";
constexpr const char* decodeBlobLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeBlob";
constexpr const char* decodeVecLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVec";
constexpr const char* decodeMatLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeMat";
constexpr const char* decodeTupleLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTuple";
constexpr const char* decodeVectorLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVector";
constexpr const char* decodeSetLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeSet";
constexpr const char* decodeMapLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeMap";
constexpr const char* decodeXArrayLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeXArray";
constexpr const char* decodeAnyLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeAny";
constexpr const char* decodeVariantLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeVariant";
constexpr const char* decodeEnumerationLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeEnumeration";
constexpr const char* decodeStructureLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeStructure";
constexpr const char* decodeKeyConceptLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeKeyConcept";
constexpr const char* decodeKeyClubLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeKeyClub";
constexpr const char* decodeKeyAnyConceptLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeKeyAnyConcept";
constexpr const char* decodeValueLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeValue";
constexpr const char* decodeTypeLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeType";
constexpr const char* decodeTypeConceptLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeConcept";
constexpr const char* decodeTypeClubLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeClub";
constexpr const char* decodeTypeEnumerationLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeEnumeration";
constexpr const char* decodeTypeStructureLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeStructure";
constexpr const char* decodeTypeVecLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeVec";
constexpr const char* decodeTypeMatLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeMat";
constexpr const char* decodeTypeTupleLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeTuple";
constexpr const char* decodeTypeVariantLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeVariant";
constexpr const char* decodeTypeOptionalLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeOptional";
constexpr const char* decodeTypeVectorLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeVector";
constexpr const char* decodeTypeSetLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeSet";
constexpr const char* decodeTypeXArrayLocation =
    "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeXArray";
constexpr const char* decodeTypeKeyLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Decoder::decodeTypeKey";
constexpr const char* readInputLocation = "Oktra::JsonValueDecoder::`anonymous-namespace'::Input::Input";
// Short where-texts of single members.
constexpr const char* typeShortLocation = "decodeType";
constexpr const char* primitiveRuntimeIdLocation = "TypePrimitive.runtimeId";
constexpr const char* vecSizeLocation = "TypeVec.size";
constexpr const char* matColumnsLocation = "TypeMat.columns";
constexpr const char* matRowsLocation = "TypeMat.rows";
constexpr const char* mapKeyTypeLocation = "decodeTypeMap.keyType";
constexpr const char* mapElementTypeLocation = "decodeTypeMap.elementType";
constexpr const char* xarrayPositionsLocation = "decodeXArray.positions";
constexpr const char* xarrayDisabledLocation = "decodeXArray.deletePositions";

// Kinds of members as the errors name them.
const std::string objectKind = "object";
const std::string arrayKind = "array";
const std::string stringKind = "string";

// The input as read: a compact tree built from the library's parse events in one arena that
// the call releases at once. The library's own tree costs as much to build and to free as the
// whole decoding of the values; this one holds only what the decoder looks at. Objects hold
// their members sorted by name, a repeated name keeping its last value, as the library's
// objects do.
enum class NodeKind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object, Binary };

struct Member;

struct Node {
    // The number's bits, the boolean, or the address of a string's bytes, an array's items or
    // an object's members.
    uint64_t payload = 0;
    // Bytes of a string, items of an array, members of an object.
    uint64_t size = 0;
    NodeKind kind = NodeKind::Null;

    bool boolean() const { return payload != 0; }
    int64_t integer() const { return static_cast<int64_t>(payload); }
    uint64_t unsignedInteger() const { return payload; }
    double floating() const { return std::bit_cast<double>(payload); }
    std::string_view text() const { return {reinterpret_cast<const char*>(payload), size}; }
    std::span<const Node> items() const { return {reinterpret_cast<const Node*>(payload), size}; }
    std::span<const Member> members() const;
};

struct Member {
    std::string_view name;
    Node value;
};

std::span<const Member> Node::members() const {
    return {reinterpret_cast<const Member*>(payload), size};
}

// The member of that exact name, or null.
const Node* find(std::span<const Member> members, std::string_view name) {
    const auto found = std::lower_bound(members.begin(), members.end(), name,
                                        [](const Member& member, std::string_view key) { return member.name < key; });
    return found != members.end() && found->name == name ? &found->value : nullptr;
}

class Arena {
public:
    template <class T>
    T* copy(const T* items, size_t count) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));
        if (count == 0) return nullptr;
        auto* place = static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
        std::uninitialized_copy(items, items + count, place);
        return place;
    }

private:
    void* allocate(size_t bytes, size_t alignment) {
        const size_t skip = (alignment - reinterpret_cast<uintptr_t>(next_) % alignment) % alignment;
        if (next_ == nullptr || skip + bytes > left_) {
            // Blocks grow from a small first one: most texts are small, and a large one
            // reaches the largest block after a few.
            const size_t blockSize = std::max(bytes, nextBlock_);
            nextBlock_ = std::min(2 * nextBlock_, blockBytes);
            // Not zeroed: every byte handed out is written at once.
            blocks_.emplace_back(new std::byte[blockSize]);
            next_ = blocks_.back().get();
            left_ = blockSize;
            return take(bytes);
        }
        next_ += skip;
        left_ -= skip;
        return take(bytes);
    }

    void* take(size_t bytes) {
        void* place = next_;
        next_ += bytes;
        left_ -= bytes;
        return place;
    }

    static constexpr size_t blockBytes = size_t(1) << 20;
    size_t nextBlock_ = size_t(1) << 12;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
};

// Receives the library's parse events. Items of open arrays and objects wait on one stack
// until their container ends; input nested deeper than maximumInputDepth stops the parse
// before the library's own recursion (the Bson reader recurses per level) could exhaust the
// stack.
class TreeBuilder {
public:
    bool tooDeep() const { return tooDeep_; }
    // For a part of the input that starts `depth` levels down.
    void startAt(size_t depth) { depthLimit_ = JsonValueDecoder::maximumInputDepth - depth; }
    Node root() const { return pending_.empty() ? Node{} : pending_.front(); }

    bool null() { return push(NodeKind::Null, 0); }
    bool boolean(bool value) { return push(NodeKind::Boolean, value ? 1 : 0); }
    bool number_integer(Json::number_integer_t value) { return push(NodeKind::Integer, static_cast<uint64_t>(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return push(NodeKind::Unsigned, value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return push(NodeKind::Float, std::bit_cast<uint64_t>(value));
    }
    bool string(Json::string_t& value) { return copiedString(value); }
    // A string whose bytes outlive the tree (those of the input text): not copied.
    bool stringAt(std::string_view value) {
        return push(NodeKind::String, reinterpret_cast<uintptr_t>(value.data()), value.size());
    }
    bool copiedString(std::string_view value) {
        const char* bytes = arena_.copy(value.data(), value.size());
        return push(NodeKind::String, reinterpret_cast<uintptr_t>(bytes), value.size());
    }
    // No rule accepts Bson binary data; its bytes are not kept.
    bool binary(Json::binary_t&) { return push(NodeKind::Binary, 0); }
    bool key(Json::string_t& value) { return string(value); }
    bool start_object(std::size_t) { return enter(); }
    bool start_array(std::size_t) { return enter(); }

    bool end_array() {
        const size_t start = leave();
        const size_t count = pending_.size() - start;
        const Node* items = arena_.copy(pending_.data() + start, count);
        pending_.resize(start);
        return push(NodeKind::Array, reinterpret_cast<uintptr_t>(items), count);
    }

    // The pending nodes alternate name and value.
    bool end_object() {
        const size_t start = leave();
        members_.clear();
        for (size_t i = start; i + 1 < pending_.size(); i += 2)
            members_.push_back(Member{pending_[i].text(), pending_[i + 1]});
        // Text written by the encoder lists the names already sorted and once each.
        size_t kept = members_.size();
        if (!std::is_sorted(members_.begin(), members_.end(),
                            [](const Member& a, const Member& b) { return a.name <= b.name; })) {
            std::stable_sort(members_.begin(), members_.end(),
                             [](const Member& a, const Member& b) { return a.name < b.name; });
            kept = 0;
            for (size_t i = 0; i < members_.size(); ++i) {
                if (kept != 0 && members_[kept - 1].name == members_[i].name)
                    members_[kept - 1] = members_[i];
                else
                    members_[kept++] = members_[i];
            }
        }
        const Member* members = arena_.copy(members_.data(), kept);
        pending_.resize(start);
        return push(NodeKind::Object, reinterpret_cast<uintptr_t>(members), kept);
    }

    // The library's exception, of its own type, as its tree builder throws it.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    // Built in place from its parts: a node copied in whole just after it was written would be
    // read back before its stores landed.
    [[gnu::always_inline]] bool push(NodeKind kind, uint64_t payload, uint64_t size = 0) {
        Node& node = pending_.emplace_back();
        node.payload = payload;
        node.size = size;
        node.kind = kind;
        return true;
    }

    bool enter() {
        if (starts_.size() == depthLimit_) {
            tooDeep_ = true;
            return false;
        }
        starts_.push_back(pending_.size());
        return true;
    }

    size_t leave() {
        const size_t start = starts_.back();
        starts_.pop_back();
        return start;
    }

    Arena arena_;
    std::vector<Node> pending_;
    std::vector<size_t> starts_;
    std::vector<Member> members_;
    size_t depthLimit_ = JsonValueDecoder::maximumInputDepth;
    bool tooDeep_ = false;
};

// Reads JSON text into a TreeBuilder in one pass, giving the builder the events the library's
// parser gives for the same text, for the text the library accepts. It reads only the common
// forms itself: at anything else (a byte order mark, a number out of the range of its kind, a
// lone surrogate, any error) it gives up, and the caller reads the text again through the
// library, for the library's own result or error. Strings without escapes stay in the text.
class TextReader {
public:
    explicit TextReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Whether the text was read; false leaves the builder in any state.
    bool read(TreeBuilder& builder) { return begin() && subtree(builder) && end(); }

    // Step by step, for a reader that follows a type: false at anything read() gives up at.
    bool begin() {
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) return false;
        skipSpace();
        return true;
    }
    bool end() {
        skipSpace();
        return at_ == end_;
    }
    // The next character after white space (taken when it is `c`), 0 at the end.
    [[gnu::always_inline]] char next() {
        skipSpace();
        return at_ == end_ ? '\0' : *at_;
    }
    [[gnu::always_inline]] bool take(char c) {
        // Compact text has no space before the character.
        if (at_ == end_ || *at_ != c) {
            if (next() != c) return false;
        }
        ++at_;
        return true;
    }
    // Past the name and its colon when the next string is that name as it usually stands;
    // false leaves the text as it was, for name().
    bool takeName(const JsonFieldOrder::QuotedName& expected) {
        if (!expected.plain() || next() != '"') return false;
        const char* body = at_ + 1;
        const size_t size = expected.name().size();
        if (static_cast<size_t>(end_ - body) < size + 1) return false;
        if (static_cast<size_t>(end_ - body) >= 8 && size < 8) {
            if (!expected.inWord(body)) return false;
        } else if (std::memcmp(body, expected.name().data(), size) != 0 || body[size] != '"') {
            return false;
        }
        const char* start = at_;
        at_ = body + size + 1;
        if (take(':')) return true;
        at_ = start;
        return false;
    }
    // One value into the builder.
    bool subtree(TreeBuilder& builder) {
        builder_ = &builder;
        return value();
    }
    // A string, number, boolean or null as its node; a string's bytes are valid until the next.
    bool scalar(Node& node) {
        switch (next()) {
            case '"': {
                std::string_view text;
                if (!string(text)) return false;
                node = Node{reinterpret_cast<uintptr_t>(text.data()), text.size(), NodeKind::String};
                return true;
            }
            case 't':
                node = Node{1, 0, NodeKind::Boolean};
                return literal("true");
            case 'f':
                node = Node{0, 0, NodeKind::Boolean};
                return literal("false");
            case 'n':
                node = Node{0, 0, NodeKind::Null};
                return literal("null");
            default:
                return at_ != end_ && (*at_ == '-' || isDigit(*at_)) && number(node);
        }
    }
    // A member name and its colon.
    bool name(std::string_view& text) {
        if (next() != '"' || !string(text)) return false;
        return take(':');
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Most tokens follow no white space: one compare sends every other byte on.
    [[gnu::always_inline]] void skipSpace() {
        while (at_ != end_ && static_cast<unsigned char>(*at_) <= ' ' && isSpace(*at_)) ++at_;
    }

    bool literal(std::string_view word) {
        if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool value() {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return object();
            case '[':
                return array();
            case '"':
                return string();
            case 't':
                return literal("true") && builder_->boolean(true);
            case 'f':
                return literal("false") && builder_->boolean(false);
            case 'n':
                return literal("null") && builder_->null();
            default: {
                Node node;
                if (!(*at_ == '-' || isDigit(*at_)) || !number(node)) return false;
                switch (node.kind) {
                    case NodeKind::Float:
                        return builder_->number_float(node.floating(), emptyText_);
                    case NodeKind::Unsigned:
                        return builder_->number_unsigned(node.unsignedInteger());
                    default:
                        return builder_->number_integer(node.integer());
                }
            }
        }
    }

    bool string() {
        std::string_view text;
        if (!string(text)) return false;
        return text.data() == buffer_.data() ? builder_->copiedString(text) : builder_->stringAt(text);
    }

    // The builder refuses input nested too deep: given up here, refused by the library's read.
    bool array() {
        ++at_;
        if (!builder_->start_array(0)) return false;
        skipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return builder_->end_array();
        }
        for (;;) {
            if (!value()) return false;
            skipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return builder_->end_array();
            }
            if (*at_ != ',') return false;
            ++at_;
            skipSpace();
        }
    }

    bool object() {
        ++at_;
        if (!builder_->start_object(0)) return false;
        skipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return builder_->end_object();
        }
        for (;;) {
            if (at_ == end_ || *at_ != '"' || !string()) return false;
            skipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            skipSpace();
            if (!value()) return false;
            skipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                return builder_->end_object();
            }
            if (*at_ != ',') return false;
            ++at_;
            skipSpace();
        }
    }

    // The length of the well-formed UTF-8 sequence of more than one byte at at_, as the
    // library checks it (no overlong forms, no surrogates, nothing above U+10FFFF); 0 if none.
    size_t sequence() const {
        const auto byte = [this](size_t i) { return static_cast<unsigned char>(at_[i]); };
        const size_t left = static_cast<size_t>(end_ - at_);
        const auto in = [&](size_t i, unsigned low, unsigned high) {
            return i < left && byte(i) >= low && byte(i) <= high;
        };
        const unsigned lead = byte(0);
        if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // The text of a string: in the input when it has no escape, else in buffer_.
    bool string(std::string_view& out) {
        const char* start = ++at_;
        for (;;) {
            skipPlain();
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out = std::string_view(start, static_cast<size_t>(at_ - start));
                ++at_;
                return true;
            }
            if (c == '\\') break;
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++at_;
                continue;
            }
            const size_t length = sequence();
            if (length == 0) return false;
            at_ += length;
        }
        // Escapes: the string is unescaped into the buffer.
        buffer_.assign(start, at_);
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                out = buffer_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape()) return false;
                continue;
            }
            const size_t length = c < 0x80 ? 1 : sequence();
            if (length == 0) return false;
            buffer_.append(at_, length);
            at_ += length;
        }
        return false;
    }

    // Past the bytes that need no look of their own: none a quote, a backslash, below 0x20 or
    // from 0x80. Eight at a time while eight are left; the first byte that stops a word is the
    // lowest one flagged, as a flag raised by a borrow lands only above a byte truly flagged.
    void skipPlain() {
        constexpr uint64_t ones = 0x0101010101010101u;
        constexpr uint64_t tops = 0x8080808080808080u;
        const auto hasZero = [](uint64_t word) { return (word - ones) & ~word & tops; };
        while (end_ - at_ >= 8) {
            uint64_t word;
            std::memcpy(&word, at_, 8);
            const uint64_t flagged = (word | hasZero(word & 0x6060606060606060u) | hasZero(word ^ (ones * '"')) |
                                      hasZero(word ^ (ones * '\\'))) &
                                     tops;
            if (flagged != 0) {
                if constexpr (Endian::hostIsLittle) at_ += std::countr_zero(flagged) / 8;
                return;
            }
            at_ += 8;
        }
    }

    bool hex4(uint32_t& unit) {
        if (end_ - at_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            unit <<= 4;
            if (isDigit(c))
                unit |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool escape() {
        ++at_;
        if (at_ == end_) return false;
        switch (*at_++) {
            case '"':
                buffer_ += '"';
                return true;
            case '\\':
                buffer_ += '\\';
                return true;
            case '/':
                buffer_ += '/';
                return true;
            case 'b':
                buffer_ += '\b';
                return true;
            case 'f':
                buffer_ += '\f';
                return true;
            case 'n':
                buffer_ += '\n';
                return true;
            case 'r':
                buffer_ += '\r';
                return true;
            case 't':
                buffer_ += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        uint32_t point = 0;
        if (!hex4(point)) return false;
        if (point >= 0xDC00 && point <= 0xDFFF) return false;
        if (point >= 0xD800 && point <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        if (point < 0x80) {
            buffer_ += static_cast<char>(point);
        } else if (point < 0x800) {
            buffer_ += static_cast<char>(0xC0 | (point >> 6));
            buffer_ += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            buffer_ += static_cast<char>(0xE0 | (point >> 12));
            buffer_ += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            buffer_ += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            buffer_ += static_cast<char>(0xF0 | (point >> 18));
            buffer_ += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            buffer_ += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            buffer_ += static_cast<char>(0x80 | (point & 0x3F));
        }
        return true;
    }

    // As the library reads numbers: an integer literal is a signed number when negative, else an
    // unsigned one; one with a fraction or an exponent is a double, rounded to nearest.
    bool number(Node& node) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !isDigit(*at_)) return false;
        const char* digits = at_;
        // The digits before the exponent, as one integer while they are nineteen at most.
        uint64_t significand = 0;
        if (*at_ == '0')
            ++at_;
        else
            addDigits(significand);
        const char* digitsEnd = at_;
        size_t fractionDigits = 0;
        bool integral = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            integral = false;
            if (at_ == end_ || !isDigit(*at_)) return false;
            const char* fraction = at_;
            addDigits(significand);
            fractionDigits = static_cast<size_t>(at_ - fraction);
        }
        int64_t exponent = 0;
        bool exponentSmall = true;
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            integral = false;
            const bool exponentNegative = at_ != end_ && *at_ == '-';
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !isDigit(*at_)) return false;
            // Summed while small: a larger one is left to from_chars.
            for (; at_ != end_ && isDigit(*at_); ++at_)
                if (exponent < 10000) exponent = 10 * exponent + (*at_ - '0');
            exponentSmall = exponent < 10000;
            if (exponentNegative) exponent = -exponent;
        }
        if (!integral) {
            double value = 0;
            if (!exactDouble(negative, significand, static_cast<size_t>(digitsEnd - digits) + fractionDigits,
                             exponentSmall ? exponent - static_cast<int64_t>(fractionDigits) : 1000, value)) {
                const auto [end, error] = std::from_chars(start, at_, value);
                if (error != std::errc() || end != at_ || !std::isfinite(value)) return false;
            }
            node = Node{std::bit_cast<uint64_t>(value), 0, NodeKind::Float};
            return true;
        }
        // Beyond 64 bits the library reads a double: given up.
        uint64_t magnitude = significand;
        if (digitsEnd - digits > 19) {
            magnitude = 0;
            for (const char* digit = digits; digit != digitsEnd; ++digit)
                if (__builtin_mul_overflow(magnitude, uint64_t{10}, &magnitude) ||
                    __builtin_add_overflow(magnitude, static_cast<uint64_t>(*digit - '0'), &magnitude))
                    return false;
        }
        if (!negative) {
            node = Node{magnitude, 0, NodeKind::Unsigned};
            return true;
        }
        if (magnitude > uint64_t{1} << 63) return false;
        node = Node{uint64_t{0} - magnitude, 0, NodeKind::Integer};
        return true;
    }

    // Past the digits at at_, appended to `value` (which wraps beyond nineteen digits).
    void addDigits(uint64_t& value) {
        while (at_ != end_ && isDigit(*at_)) value = 10 * value + static_cast<uint64_t>(*at_++ - '0');
    }

    // The double of ±significand × 10^exponent when one operation on exact doubles gives it:
    // a significand of 53 bits at most and a power of ten up to 10^22 are exact, and the product
    // or quotient of exact operands, rounded once, is the double the decimal rounds to. The sign
    // goes in before the rounding, as a parser's does.
    static bool exactDouble(bool negative, uint64_t significand, size_t digitCount, int64_t exponent, double& value) {
        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (FLT_EVAL_METHOD != 0 || digitCount > 19 || significand > uint64_t{1} << 53 || exponent < -22 ||
            exponent > 22)
            return false;
        const double exact = negative ? -static_cast<double>(significand) : static_cast<double>(significand);
        value = exponent < 0 ? exact / powers[-exponent] : exact * powers[exponent];
        return true;
    }

    const char* at_;
    const char* const end_;
    TreeBuilder* builder_ = nullptr;
    std::string buffer_;
    const Json::string_t emptyText_;
};

// The tree of one input and the arena that holds it.
class Input {
public:
    // Reads the whole input; the library's failures become JsonLibraryError.
    template <class Parse>
        requires std::invocable<Parse&, TreeBuilder&>
    explicit Input(Parse&& parse) {
        read(parse);
    }

    // JSON text: read in one pass when it can be, else through the library.
    explicit Input(std::string_view text) {
        if (TextReader(text).read(builder_)) {
            root_ = builder_.root();
            return;
        }
        builder_ = TreeBuilder();
        // Whole text, exceptions on, comments refused.
        read([text](TreeBuilder& builder) {
            Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, false);
        });
    }

    const Node& root() const { return root_; }

private:
    template <class Parse>
    void read(Parse&& parse) {
        try {
            parse(builder_);
        } catch (const Json::exception& error) {
            throw JsonLibraryError(error.what());
        }
        if (builder_.tooDeep())
            throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumInputDepth,
                                        readInputLocation);
        root_ = builder_.root();
    }

    TreeBuilder builder_;
    Node root_;
};

// One walker per call: the caller's definitions and the nesting depths.
class Decoder {
public:
    explicit Decoder(const std::shared_ptr<const DefinitionsLookup>& definitions) : definitions_(definitions) {}

    std::shared_ptr<Value> decodeValue(const Node& json, const std::shared_ptr<const Type>& type) {
        if (valueDepth_ == JsonValueDecoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumDepth,
                                        decodeValueLocation);
        ++valueDepth_;
        auto value = decodeBody(json, type);
        --valueDepth_;
        return value;
    }

    std::shared_ptr<const Type> decodeType(const Node& json) {
        if (typeDepth_ == JsonValueDecoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueDecoder, JsonValueDecoder::maximumDepth,
                                        decodeTypeLocation);
        ++typeDepth_;
        auto type = decodeTypeBody(json);
        --typeDepth_;
        return type;
    }

    // The value read straight from the text, following the type, without a tree of the whole
    // text. Null when the text holds anything but the plain forms (members in any order, each
    // naming a field once) or any failure: the caller then reads the text through the tree,
    // for the result or the failure of record. Apart from failures both readings agree, as
    // every value is still made by decodeBody or from values it made.
    std::shared_ptr<Value> readText(std::string_view text, const std::shared_ptr<const Type>& type) {
        try {
            TextReader reader(text);
            if (!reader.begin()) return nullptr;
            auto value = readValue(reader, type);
            if (!value || !reader.end()) return nullptr;
            return value;
        } catch (...) {
            return nullptr;
        }
    }

private:
    std::shared_ptr<Value> readValue(TextReader& in, const std::shared_ptr<const Type>& type) {
        if (valueDepth_ == JsonValueDecoder::maximumDepth) return nullptr;
        ++valueDepth_;
        auto value = readBody(in, type);
        --valueDepth_;
        return value;
    }

    std::shared_ptr<Value> readBody(TextReader& in, const std::shared_ptr<const Type>& type) {
        const TypeCode code = type->typeCode();
        if (code == TypeCode::Structure) return readStructure(in, std::static_pointer_cast<const TypeStructure>(type));
        if (code == TypeCode::Vector) return readVector(in, std::static_pointer_cast<const TypeVector>(type));
        if (code == TypeCode::Optional) {
            auto typeOptional = std::static_pointer_cast<const TypeOptional>(type);
            if (in.next() == 'n') {
                Node null;
                if (!in.scalar(null)) return nullptr;
                return ValueOptional::make(std::move(typeOptional));
            }
            auto held = readValue(in, typeOptional->elementType());
            if (!held) return nullptr;
            return ValueOptional::make(std::move(typeOptional), std::move(held));
        }
        if (isPrimitiveTypeCode(code) || code == TypeCode::Enumeration) {
            // scalar() gives up at an array or an object.
            Node node;
            if (!in.scalar(node)) return nullptr;
            return decodeBody(node, type);
        }
        // Other kinds through a tree of their part of the text, nested as deep as it stands.
        TreeBuilder builder;
        builder.startAt(inputDepth_);
        if (!in.subtree(builder) || builder.tooDeep()) return nullptr;
        return decodeBody(builder.root(), type);
    }

    std::shared_ptr<Value> readStructure(TextReader& in, std::shared_ptr<const TypeStructure> typeStructure) {
        if (inputDepth_ == JsonValueDecoder::maximumInputDepth || !in.take('{')) return nullptr;
        ++inputDepth_;
        const auto& fields = typeStructure->fields();
        const JsonFieldOrder::Table& ordered = fieldOrder(typeStructure);
        const auto& order = ordered.order;
        const auto& names = ordered.names;
        auto structure = ValueStructure::makeToFill(typeStructure);
        const auto values = structure->slotsToFill();
        ValueStructure::Filled filled(fields.size());
        const auto& codes = typeStructure->fieldCodes();
        // Members usually come in the byte order of the names: the next one is looked for first.
        size_t expected = 0;
        if (in.next() != '}') {
            do {
                size_t index = fields.size();
                if (expected < order.size() && in.takeName(names[expected])) {
                    index = order[expected++];
                } else {
                    std::string_view name;
                    if (!in.name(name)) return nullptr;
                    if (expected < order.size() && names[expected].name() == name) {
                        index = order[expected++];
                    } else {
                        for (size_t i = 0; i < fields.size() && index == fields.size(); ++i)
                            if (fields[i]->name() == name) index = i;
                    }
                }
                if (index == fields.size() || filled.has(index)) return nullptr;
                filled.mark(index);
                const TypeCode code = codes[index];
                if (ValueScalarBits::isScalar(code)) {
                    // As readValue reads it, the number kept without an object.
                    Node node;
                    if (valueDepth_ == JsonValueDecoder::maximumDepth || !in.scalar(node)) return nullptr;
                    values[index] = ValueSlot::ofNumber(code, decodeScalarBits(node, code));
                    continue;
                }
                values[index] = readValue(in, fields[index]->type());
                if (!values[index].object) return nullptr;
            } while (in.take(','));
        }
        if (!in.take('}')) return nullptr;
        --inputDepth_;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (filled.has(i)) continue;
            const auto& defaultValue = fields[i]->defaultValue();
            values[i] = defaultValue ? Value::copy(defaultValue) : Value::create(fields[i]->type());
        }
        structure->sealFilled();
        return structure;
    }

    std::shared_ptr<Value> readVector(TextReader& in, std::shared_ptr<const TypeVector> typeVector) {
        if (inputDepth_ == JsonValueDecoder::maximumInputDepth || !in.take('[')) return nullptr;
        ++inputDepth_;
        const auto& elementType = typeVector->elementType();
        auto vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
        if (in.take(']')) {
            --inputDepth_;
            return vector;
        }
        if (valueDepth_ == JsonValueDecoder::maximumDepth) return nullptr;
        bool read = true;
        const bool numbers = withNumberKind(elementType->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
            read = readNumbers<typename Kind::NumberType>(in, *vector);
        });
        if (!numbers) {
            // The elements of a long vector come from one value tree, once it is known to be long.
            std::optional<ValueAllocation::TreeScope> tree;
            uint64_t count = 0;
            do {
                if (++count == ValueAllocation::treeElements) tree.emplace();
                auto element = readValue(in, elementType);
                if (!element) return nullptr;
                vector->appendTyped(std::move(element));
            } while (in.take(','));
        }
        if (!read || !in.take(']')) return nullptr;
        --inputDepth_;
        return vector;
    }

    // Numbers go into a vector through a buffer, which only these leaf frames hold: the frames
    // of nested values stay small.
    static constexpr size_t numberChunk = 256;

    template <class Number>
    [[gnu::noinline]] static void appendNumbers(std::span<const Node> items, ValueVector& vector) {
        Number numbers[numberChunk];
        for (size_t done = 0; done < items.size(); done += numberChunk) {
            const size_t step = std::min(numberChunk, items.size() - done);
            for (size_t i = 0; i < step; ++i) numbers[i] = readNumber<Number>(items[done + i]);
            vector.appendNumbers(numbers, step);
        }
    }

    template <class Number>
    [[gnu::noinline]] static bool readNumbers(TextReader& in, ValueVector& vector) {
        Number numbers[numberChunk];
        size_t filled = 0;
        do {
            Node node;
            if (!in.scalar(node)) return false;
            numbers[filled++] = readNumber<Number>(node);
            if (filled == numberChunk) {
                vector.appendNumbers(numbers, filled);
                filled = 0;
            }
        } while (in.take(','));
        if (filled != 0) vector.appendNumbers(numbers, filled);
        return true;
    }

    // Readers shared by the steps.

    static uint64_t unsignedInteger(const Node& json, const char* where) {
        if (json.kind == NodeKind::Unsigned) return json.unsignedInteger();
        // A negative number gives its two's complement.
        if (json.kind == NodeKind::Integer) return json.unsignedInteger();
        throw JsonValueDecoderErrors::expectedJson(where, "uint64_t");
    }

    static int64_t signedInteger(const Node& json, const char* where) {
        if (json.kind == NodeKind::Integer) return json.integer();
        if (json.kind == NodeKind::Unsigned) return json.integer();
        throw JsonValueDecoderErrors::expectedJson(where, "int64");
    }

    // An integer literal is refused: a float or double is always written with a fraction.
    static double floating(const Node& json, const char* where) {
        if (json.kind != NodeKind::Float) throw JsonValueDecoderErrors::expectedJson(where, "double");
        return json.floating();
    }

    static std::string_view text(const Node& json, const char* where) {
        if (json.kind != NodeKind::String) throw JsonValueDecoderErrors::expectedJson(where, stringKind);
        return json.text();
    }

    static std::span<const Node> array(const Node& json, const char* where) {
        if (json.kind != NodeKind::Array) throw JsonValueDecoderErrors::expectedJson(where, arrayKind);
        return json.items();
    }

    static std::span<const Node> fixedArray(const Node& json, uint64_t count, const std::string& where) {
        if (json.kind != NodeKind::Array || json.size != count)
            throw JsonValueDecoderErrors::expectedJson(where, "array[" + std::to_string(count) + "]");
        return json.items();
    }

    static std::span<const Member> object(const Node& json, const char* where) {
        if (json.kind != NodeKind::Object) throw JsonValueDecoderErrors::expectedJson(where, objectKind);
        return json.members();
    }

    static UUId uuid(const Node& json) { return UUId(text(json, decodeUUIdLocation)); }

    static const Node& member(std::span<const Member> object, const std::string& name, const char* where) {
        const Node* found = find(object, name);
        if (found == nullptr) throw JsonValueDecoderErrors::expectedMember(where, name);
        return *found;
    }

    static const Node& memberOfKind(std::span<const Member> object, const std::string& name, NodeKind kind,
                                    const std::string& kindName, const char* where) {
        const Node& found = member(object, name, where);
        if (found.kind != kind) throw JsonValueDecoderErrors::expectedMemberOfType(where, name, kindName);
        return found;
    }

    static UUId runtimeId(std::span<const Member> object, const char* where) {
        return UUId(memberOfKind(object, JsonNames::RuntimeId, NodeKind::String, stringKind, where).text());
    }

    const DefinitionsLookup& definitions(const char* where) const {
        if (!definitions_) throw ContainerErrors::unexpectedNullValue(Components::JsonValueDecoder, where);
        return *definitions_;
    }

    // A number as the value of its kind reads it. The range is checked here; the narrowing
    // functions, which take their where-texts as strings, are called only to raise their errors.
    template <class Number>
    static Number readNumber(const Node& json) {
        const auto& component = Components::JsonValueDecoder;
        if constexpr (std::is_same_v<Number, uint64_t>) {
            return unsignedInteger(json, decodeUInt64Location);
        } else if constexpr (std::is_same_v<Number, int64_t>) {
            return signedInteger(json, decodeInt64Location);
        } else if constexpr (std::is_same_v<Number, double>) {
            return floating(json, decodeDoubleLocation);
        } else if constexpr (std::is_same_v<Number, float>) {
            const double value = floating(json, decodeFloatLocation);
            constexpr double largest = static_cast<double>(std::numeric_limits<float>::max());
            if (!(value >= -largest && value <= largest)) return narrowToFloat(component, decodeFloatLocation, value);
            return static_cast<float>(value);
        } else if constexpr (std::is_unsigned_v<Number>) {
            constexpr const char* where = std::is_same_v<Number, uint8_t>    ? decodeUInt8Location
                                          : std::is_same_v<Number, uint16_t> ? decodeUInt16Location
                                                                             : decodeUInt32Location;
            const uint64_t value = unsignedInteger(json, where);
            if (value > std::numeric_limits<Number>::max()) {
                if constexpr (std::is_same_v<Number, uint8_t>) return narrowToUInt8(component, where, value);
                if constexpr (std::is_same_v<Number, uint16_t>) return narrowToUInt16(component, where, value);
                if constexpr (std::is_same_v<Number, uint32_t>) return narrowToUInt32(component, where, value);
            }
            return static_cast<Number>(value);
        } else {
            constexpr const char* where = std::is_same_v<Number, int8_t>    ? decodeInt8Location
                                          : std::is_same_v<Number, int16_t> ? decodeInt16Location
                                                                            : decodeInt32Location;
            const int64_t value = signedInteger(json, where);
            if (value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max()) {
                if constexpr (std::is_same_v<Number, int8_t>) return narrowToInt8(component, where, value);
                if constexpr (std::is_same_v<Number, int16_t>) return narrowToInt16(component, where, value);
                if constexpr (std::is_same_v<Number, int32_t>) return narrowToInt32(component, where, value);
            }
            return static_cast<Number>(value);
        }
    }

    // Values, by the code of the expected type.

    // A bool or number of kind `code`, in ValueScalarBits' layout.
    uint64_t decodeScalarBits(const Node& json, TypeCode code) {
        if (code == TypeCode::Bool) {
            if (json.kind != NodeKind::Boolean) throw JsonValueDecoderErrors::expectedJson(decodeBoolLocation, "bool");
            return ValueScalarBits::of(json.boolean());
        }
        uint64_t bits = 0;
        withNumberKind(code, [&]<class Kind>(std::type_identity<Kind>) {
            bits = ValueScalarBits::of(readNumber<typename Kind::NumberType>(json));
        });
        return bits;
    }

    std::shared_ptr<Value> decodeBody(const Node& json, const std::shared_ptr<const Type>& type) {
        const auto& component = Components::JsonValueDecoder;
        switch (type->typeCode()) {
            case TypeCode::Void:
                if (json.kind != NodeKind::Null) throw JsonValueDecoderErrors::expectedJson(decodeVoidLocation, "null");
                return ValueVoid::instance();
            case TypeCode::Bool:
            case TypeCode::UInt8:
            case TypeCode::UInt16:
            case TypeCode::UInt32:
            case TypeCode::UInt64:
            case TypeCode::Int8:
            case TypeCode::Int16:
            case TypeCode::Int32:
            case TypeCode::Int64:
            case TypeCode::Float:
            case TypeCode::Double: {
                const TypeCode code = type->typeCode();
                return ValueScalarBits::make(code, decodeScalarBits(json, code));
            }
            case TypeCode::BlobId:
                return ValueBlobId::make(BlobId::parse(text(json, decodeBlobIdLocation)));
            case TypeCode::CommitId:
                return ValueCommitId::make(CommitId::parse(text(json, decodeCommitIdLocation)));
            case TypeCode::UUId:
                return ValueUUId::make(uuid(json));
            case TypeCode::String:
                return ValueString::make(std::string(text(json, decodeStringLocation)));
            case TypeCode::Blob:
                return ValueBlob::make(base64Decode(text(json, decodeBlobLocation)));
            case TypeCode::Vec:
                return decodeVec(json, std::static_pointer_cast<const TypeVec>(type));
            case TypeCode::Mat:
                return decodeMat(json, std::static_pointer_cast<const TypeMat>(type));
            case TypeCode::Tuple:
                return decodeTuple(json, std::static_pointer_cast<const TypeTuple>(type));
            case TypeCode::Optional: {
                auto typeOptional = std::static_pointer_cast<const TypeOptional>(type);
                if (json.kind == NodeKind::Null) return ValueOptional::make(std::move(typeOptional));
                auto held = decodeValue(json, typeOptional->elementType());
                return ValueOptional::make(std::move(typeOptional), std::move(held));
            }
            case TypeCode::Vector:
                return decodeVector(json, std::static_pointer_cast<const TypeVector>(type));
            case TypeCode::Set:
                return decodeSet(json, std::static_pointer_cast<const TypeSet>(type));
            case TypeCode::Map:
                return decodeMap(json, std::static_pointer_cast<const TypeMap>(type));
            case TypeCode::XArray:
                return decodeXArray(json, std::static_pointer_cast<const TypeXArray>(type));
            case TypeCode::Any:
                return decodeAny(json);
            case TypeCode::Variant:
                return decodeVariant(json, std::static_pointer_cast<const TypeVariant>(type));
            case TypeCode::Enumeration:
                return sharedEnumeration(json, type);
            case TypeCode::Structure:
                return decodeStructure(json, std::static_pointer_cast<const TypeStructure>(type));
            case TypeCode::Key:
                return decodeKey(json, std::static_pointer_cast<const TypeKey>(type));
            // concept, club and any_concept are no value types.
            default:
                throw PanicErrors::unhandledType(component, decodeValueLocation, type);
        }
    }

    // The numbers of a vec or mat go straight into its buffer, each read and checked as the
    // value of its element type would be.
    void decodeNumbers(std::span<const Node> items, NumericArray& numbers) {
        const uint64_t count = items.size();
        switch (numbers.elementType()->typeCode()) {
            case TypeCode::UInt8:
                return readNumbers(items, numbers.uint8s(decodeUInt8Location), count);
            case TypeCode::UInt16:
                return readNumbers(items, numbers.uint16s(decodeUInt16Location), count);
            case TypeCode::UInt32:
                return readNumbers(items, numbers.uint32s(decodeUInt32Location), count);
            case TypeCode::UInt64:
                return readNumbers(items, numbers.uint64s(decodeUInt64Location), count);
            case TypeCode::Int8:
                return readNumbers(items, numbers.int8s(decodeInt8Location), count);
            case TypeCode::Int16:
                return readNumbers(items, numbers.int16s(decodeInt16Location), count);
            case TypeCode::Int32:
                return readNumbers(items, numbers.int32s(decodeInt32Location), count);
            case TypeCode::Int64:
                return readNumbers(items, numbers.int64s(decodeInt64Location), count);
            case TypeCode::Float:
                return readNumbers(items, numbers.floats(decodeFloatLocation), count);
            case TypeCode::Double:
                return readNumbers(items, numbers.doubles(decodeDoubleLocation), count);
            default:
                throw PanicErrors::unhandledType(Components::JsonValueDecoder, decodeValueLocation,
                                                 numbers.elementType());
        }
    }

    template <class Number>
    static void readNumbers(std::span<const Node> items, Number* out, uint64_t count) {
        for (uint64_t i = 0; i < count; ++i) out[i] = readNumber<Number>(items[i]);
    }

    // The array is checked before the value is sized from the type: a vec type read from the
    // input may be of any size.
    std::shared_ptr<Value> decodeVec(const Node& json, std::shared_ptr<const TypeVec> typeVec) {
        const auto& items = fixedArray(json, typeVec->size(), decodeVecLocation);
        auto vec = ValueVec::make(std::move(typeVec));
        decodeNumbers(items, *vec->numericArray());
        return vec;
    }

    // columns × rows may exceed 64 bits for a mat type read from the input; no array has that
    // many elements, and the error names the true count.
    std::shared_ptr<Value> decodeMat(const Node& json, std::shared_ptr<const TypeMat> typeMat) {
        const unsigned __int128 count = static_cast<unsigned __int128>(typeMat->columns()) * typeMat->rows();
        if (count > UINT64_MAX) {
            std::string digits;
            for (unsigned __int128 rest = count; rest != 0; rest /= 10)
                digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
            throw JsonValueDecoderErrors::expectedJson(decodeMatLocation, "array[" + digits + "]");
        }
        const auto& items = fixedArray(json, static_cast<uint64_t>(count), decodeMatLocation);
        // Every other value takes some text; a mat of no rows is "[]" whatever its columns, which
        // its forms spell out one by one: they are bounded over the decode as the binary
        // readers bound the values that take no byte.
        if (typeMat->rows() == 0) {
            if (typeMat->columns() > StreamBounds::emptyValueAllowance - rowlessColumns_)
                throw StreamErrors::tooManyEmptyValues(Components::JsonValueDecoder, StreamBounds::emptyValueAllowance,
                                                       decodeMatLocation);
            rowlessColumns_ += typeMat->columns();
        }
        auto mat = ValueMat::make(std::move(typeMat));
        decodeNumbers(items, *mat->numericArray());
        return mat;
    }

    std::shared_ptr<Value> decodeTuple(const Node& json, std::shared_ptr<const TypeTuple> typeTuple) {
        const auto& types = typeTuple->types();
        const auto& items = fixedArray(json, types.size(), decodeTupleLocation);
        ValueTuple::Values values;
        values.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) values.push_back(decodeValue(items[i], types[i]));
        return ValueTuple::makeTyped(std::move(typeTuple), std::move(values));
    }

    // The generic element store: every element a value of its own. Numbers are read into a
    // buffer and appended in bulk; the elements of a large vector come from one value tree.
    std::shared_ptr<Value> decodeVector(const Node& json, std::shared_ptr<const TypeVector> typeVector) {
        const auto& items = array(json, decodeVectorLocation);
        const auto& elementType = typeVector->elementType();
        auto vector = ValueVector::make(typeVector, false, StreamBinaryCodec::instance());
        vector->reserve(items.size());
        const ValueAllocation::TreeScope tree(items.size());
        // Elements one level too deep go the element by element way, which fails on the first.
        if (valueDepth_ < JsonValueDecoder::maximumDepth &&
            withNumberKind(elementType->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
                appendNumbers<typename Kind::NumberType>(items, *vector);
            }))
            return vector;
        for (const auto& item : items) vector->appendTyped(decodeValue(item, elementType));
        return vector;
    }

    // An element equal to one already added leaves the set as it is.
    std::shared_ptr<Value> decodeSet(const Node& json, std::shared_ptr<const TypeSet> typeSet) {
        const auto& items = array(json, decodeSetLocation);
        const auto& elementType = typeSet->elementType();
        auto set = ValueSet::make(typeSet);
        for (const auto& item : items) set->add(decodeValue(item, elementType));
        return set;
    }

    // A repeated key keeps the value of its last item.
    std::shared_ptr<Value> decodeMap(const Node& json, std::shared_ptr<const TypeMap> typeMap) {
        const auto& items = array(json, decodeMapLocation);
        const auto& keyType = typeMap->keyType();
        const auto& elementType = typeMap->elementType();
        auto map = ValueMap::make(typeMap);
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& entry = fixedArray(items[i], 2, std::string(decodeMapLocation) + "(" + std::to_string(i) + ")");
            auto key = decodeValue(entry[0], keyType);
            map->set(key, decodeValue(entry[1], elementType));
        }
        return map;
    }

    // The three parts are moved in as read, without checking them against one another; a
    // position named twice in the elements keeps its first value.
    std::shared_ptr<Value> decodeXArray(const Node& json, std::shared_ptr<const TypeXArray> typeXArray) {
        const auto& parts = fixedArray(json, 3, decodeXArrayLocation);
        const auto& elementType = typeXArray->elementType();
        auto xarray = ValueXArray::make(typeXArray);
        ValueXArray::Storage storage;
        const auto& positions = array(parts[0], xarrayPositionsLocation);
        storage.positions.reserve(positions.size());
        for (const auto& position : positions) storage.positions.push_back(uuid(position));
        // Every xarray ends with the nil position, before which appending inserts; a list that
        // names it nowhere (the empty list of an empty xarray written by hand) gets it at its
        // end, so that the value read can grow. A list that names it elsewhere is kept as read.
        if (std::find(storage.positions.begin(), storage.positions.end(), ValueXArray::endMarker()) ==
            storage.positions.end())
            storage.positions.push_back(ValueXArray::endMarker());
        for (const auto& position : array(parts[1], xarrayDisabledLocation)) storage.disabled.insert(uuid(position));
        // Only an object names positions: the members of any other kind would be no position texts.
        for (const auto& [name, element] : object(parts[2], decodeXArrayLocation)) {
            const UUId position(name);
            if (storage.values.count(position) != 0) continue;
            storage.values.emplace(position, decodeValue(element, elementType));
        }
        xarray->setStorage(std::move(storage));
        return xarray;
    }

    std::shared_ptr<Value> decodeAny(const Node& json) {
        if (json.kind == NodeKind::Null) return ValueAny::make();
        const auto& members = object(json, decodeAnyLocation);
        const auto heldType =
            decodeType(memberOfKind(members, JsonNames::Type, NodeKind::Object, objectKind, decodeAnyLocation));
        return ValueAny::make(decodeValue(member(members, JsonNames::Value, decodeAnyLocation), heldType));
    }

    std::shared_ptr<Value> decodeVariant(const Node& json, std::shared_ptr<const TypeVariant> typeVariant) {
        const auto& members = object(json, decodeVariantLocation);
        const auto heldType = decodeType(member(members, JsonNames::Type, decodeVariantLocation));
        auto held = decodeValue(member(members, JsonNames::Value, decodeVariantLocation), heldType);
        if (!typeVariant->contains(*heldType))
            throw JsonValueDecoderErrors::typeNotMemberOf(decodeVariantLocation, heldType->description(),
                                                          typeVariant->description());
        return ValueVariant::make(std::move(typeVariant), std::move(held));
    }

    // "<anything>.<case>": the word before the dot is not looked at. The text splits at its
    // dots into exactly two pieces (empty pieces count, a trailing dot adds none).
    std::shared_ptr<Value> decodeEnumeration(const Node& json, std::shared_ptr<const TypeEnumeration> typeEnumeration) {
        const std::string_view caseText = text(json, decodeEnumerationLocation);
        size_t pieces = 0;
        std::string_view second;
        for (size_t start = 0; start < caseText.size() && pieces <= 2;) {
            const size_t end = caseText.find('.', start);
            const std::string_view piece = caseText.substr(start, end == std::string_view::npos ? end : end - start);
            if (++pieces == 2) second = piece;
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        if (pieces != 2)
            throw JsonValueDecoderErrors::malformedEnumCase(decodeEnumerationLocation, std::string(caseText));
        // The few cases of a usual enumeration are compared in place, with no text made.
        constexpr size_t scanned = 16;
        const auto& cases = typeEnumeration->cases();
        if (cases.size() <= scanned)
            for (size_t i = 0; i < cases.size(); ++i)
                if (cases[i]->name() == second)
                    return ValueEnumeration::make(std::move(typeEnumeration), static_cast<uint8_t>(i));
        const std::string name(second);
        auto enumerationCase = typeEnumeration->query(name);
        if (!enumerationCase) enumerationCase = typeEnumeration->check(decodeEnumerationLocation, name);
        return ValueEnumeration::make(std::move(typeEnumeration), std::move(enumerationCase));
    }

    // An enumeration value never changes (Value::copy shares it): each text of a case is made
    // into a value once per call and shared by every place it stands. The tables are made at the
    // call's second text that differs from its first: a single record pays nothing for them.
    std::shared_ptr<Value> sharedEnumeration(const Node& json, const std::shared_ptr<const Type>& type) {
        const auto* typeEnumeration = static_cast<const TypeEnumeration*>(type.get());
        if (json.kind == NodeKind::String) {
            if (typeEnumeration == firstEnumeration_.type && json.text() == firstEnumeration_.text)
                return firstEnumeration_.value;
            if (typeEnumeration != lastEnumeration_.type) {
                const auto values = enumerationValues_.find(typeEnumeration);
                if (values != enumerationValues_.end()) lastEnumeration_ = {typeEnumeration, &values->second};
            }
            if (typeEnumeration == lastEnumeration_.type) {
                const auto found = lastEnumeration_.values->find(json.text());
                if (found != lastEnumeration_.values->end()) return found->second;
            }
        }
        auto value = decodeEnumeration(json, std::static_pointer_cast<const TypeEnumeration>(type));
        // The value keeps its type alive for the call, so that the address names no other type.
        if (!firstEnumeration_.value) {
            firstEnumeration_ = {typeEnumeration, std::string(json.text()), value};
            return value;
        }
        auto& values = enumerationValues_[typeEnumeration];
        values.try_emplace(std::string(json.text()), value);
        lastEnumeration_ = {typeEnumeration, &values};
        return value;
    }

    // Fields missing from the object keep their defaults; members that name no field are ignored.
    // The fields are decoded in field order and the structure made of them without checking
    // their types again.
    std::shared_ptr<Value> decodeStructure(const Node& json, std::shared_ptr<const TypeStructure> typeStructure) {
        const auto& members = object(json, decodeStructureLocation);
        const auto& fields = typeStructure->fields();
        const auto& ranks = fieldOrder(typeStructure).ranks;
        // An object with as many members as fields usually names each field once: the member
        // of a field then stands at the rank of its name.
        const bool allNamed = members.size() == fields.size();
        auto structure = ValueStructure::makeToFill(typeStructure);
        const auto values = structure->slotsToFill();
        for (size_t i = 0; i < fields.size(); ++i) {
            const auto& field = *fields[i];
            const Node* found = allNamed && members[ranks[i]].name == field.name() ? &members[ranks[i]].value
                                                                                   : find(members, field.name());
            if (found != nullptr) {
                values[i] = decodeValue(*found, field.type());
                continue;
            }
            // A copy, so that no two structures (nor the type) share a default that can change.
            const auto& defaultValue = field.defaultValue();
            values[i] = defaultValue ? Value::copy(defaultValue) : Value::create(field.type());
        }
        structure->sealFilled();
        return structure;
    }

    // The thread's table of the type; the last one asked is kept at hand, as a vector of
    // structures asks for the same type over and over.
    const JsonFieldOrder::Table& fieldOrder(const std::shared_ptr<const TypeStructure>& typeStructure) {
        if (typeStructure.get() != lastOrdered_) {
            lastOrder_ = &JsonFieldOrder::of(typeStructure);
            lastOrdered_ = typeStructure.get();
        }
        return *lastOrder_;
    }

    // The concept is taken as found, without relating it to the key type: the default key of
    // every key type (nil ids, the invalid concept) decodes to itself.
    std::shared_ptr<Value> decodeKey(const Node& json, std::shared_ptr<const TypeKey> typeKey) {
        const TypeCode elementCode = typeKey->elementType()->typeCode();
        const char* where = elementCode == TypeCode::Concept ? decodeKeyConceptLocation
                            : elementCode == TypeCode::Club  ? decodeKeyClubLocation
                                                             : decodeKeyAnyConceptLocation;
        const auto& parts = fixedArray(json, 2, where);
        const UUId instanceId = uuid(parts[0]);
        const UUId conceptId = uuid(parts[1]);
        auto typeConcept = definitions(where).checkConcept(conceptId);
        return ValueKey::make(std::move(typeKey), std::move(typeConcept), instanceId);
    }

    // Types, by the member "class_name".

    // The registry's primitive types are the process-wide ones: they are found by runtime id
    // among them, any and any_concept included.
    static std::shared_ptr<const Type> checkPrimitive(const UUId& id) {
        for (unsigned code = TypeCode::Void; code <= TypeCode::Blob; ++code) {
            auto primitive = primitiveTypeOfCode(static_cast<TypeCode>(code));
            if (primitive->runtimeId() == id) return primitive;
        }
        if (TypeAny::instance()->runtimeId() == id) return TypeAny::instance();
        if (TypeAnyConcept::instance()->runtimeId() == id) return TypeAnyConcept::instance();
        throw TypeErrors::unregistered(Components::Definitions, "Oktra::Definitions::checkPrimitive", id,
                                       "TypePrimitive");
    }

    std::shared_ptr<const Type> elementTypeOf(std::span<const Member> members, const char* where) {
        return decodeType(memberOfKind(members, JsonNames::ElementType, NodeKind::Object, objectKind, where));
    }

    std::vector<std::shared_ptr<const Type>> typeList(std::span<const Member> members, const char* where) {
        const auto items = memberOfKind(members, JsonNames::Types, NodeKind::Array, arrayKind, where).items();
        std::vector<std::shared_ptr<const Type>> types;
        types.reserve(items.size());
        for (const auto& item : items) types.push_back(decodeType(item));
        return types;
    }

    std::shared_ptr<const Type> decodeTypeBody(const Node& json) {
        if (json.kind != NodeKind::Object) throw JsonValueDecoderErrors::expectedJson(typeShortLocation, objectKind);
        const auto members = json.members();
        const std::string_view className =
            memberOfKind(members, JsonNames::ClassName, NodeKind::String, stringKind, typeShortLocation).text();
        if (className == JsonClassNames::Primitive)
            return checkPrimitive(runtimeId(members, primitiveRuntimeIdLocation));
        if (className == JsonClassNames::Any) return TypeAny::instance();
        if (className == JsonClassNames::AnyConcept) return TypeAnyConcept::instance();
        if (className == JsonClassNames::Concept)
            return definitions(decodeTypeConceptLocation).checkConcept(runtimeId(members, decodeTypeConceptLocation));
        if (className == JsonClassNames::Club)
            return definitions(decodeTypeClubLocation).checkClub(runtimeId(members, decodeTypeClubLocation));
        if (className == JsonClassNames::Enumeration)
            return definitions(decodeTypeEnumerationLocation)
                .checkEnumeration(runtimeId(members, decodeTypeEnumerationLocation));
        if (className == JsonClassNames::Structure)
            return definitions(decodeTypeStructureLocation)
                .checkStructure(runtimeId(members, decodeTypeStructureLocation));
        if (className == JsonClassNames::Vec) {
            const Node& size = member(members, JsonNames::Size, decodeTypeVecLocation);
            const uint64_t count = unsignedInteger(size, vecSizeLocation);
            return TypeVec::make(elementTypeOf(members, decodeTypeVecLocation), count);
        }
        if (className == JsonClassNames::Mat) {
            const Node& columns = member(members, JsonNames::Columns, decodeTypeMatLocation);
            const Node& rows = member(members, JsonNames::Rows, decodeTypeMatLocation);
            const uint64_t columnCount = unsignedInteger(columns, matColumnsLocation);
            const uint64_t rowCount = unsignedInteger(rows, matRowsLocation);
            return TypeMat::make(elementTypeOf(members, decodeTypeMatLocation), columnCount, rowCount);
        }
        if (className == JsonClassNames::Tuple) return TypeTuple::make(typeList(members, decodeTypeTupleLocation));
        if (className == JsonClassNames::Variant)
            return TypeVariant::make(typeList(members, decodeTypeVariantLocation));
        if (className == JsonClassNames::Optional)
            return TypeOptional::make(elementTypeOf(members, decodeTypeOptionalLocation));
        if (className == JsonClassNames::Vector)
            return TypeVector::make(elementTypeOf(members, decodeTypeVectorLocation));
        if (className == JsonClassNames::Set) return TypeSet::make(elementTypeOf(members, decodeTypeSetLocation));
        if (className == JsonClassNames::Xarray)
            return TypeXArray::make(elementTypeOf(members, decodeTypeXArrayLocation));
        if (className == JsonClassNames::Key) return TypeKey::make(elementTypeOf(members, decodeTypeKeyLocation));
        if (className == JsonClassNames::Map) {
            auto keyType = elementTypeOfMember(members, JsonNames::KeyType, mapKeyTypeLocation);
            auto elementType = elementTypeOfMember(members, JsonNames::ElementType, mapElementTypeLocation);
            return TypeMap::make(std::move(keyType), std::move(elementType));
        }
        throw JsonValueDecoderErrors::expectedJson(decodeTypeLocation, std::string(className));
    }

    std::shared_ptr<const Type> elementTypeOfMember(std::span<const Member> members, const std::string& name,
                                                    const char* where) {
        return decodeType(memberOfKind(members, name, NodeKind::Object, objectKind, where));
    }

    const std::shared_ptr<const DefinitionsLookup> definitions_;
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using EnumerationValues = std::unordered_map<std::string, std::shared_ptr<Value>, TextHash, std::equal_to<>>;
    // Keyed by the types, which the values keep alive.
    std::unordered_map<const TypeEnumeration*, EnumerationValues> enumerationValues_;
    struct {
        const TypeEnumeration* type = nullptr;
        EnumerationValues* values = nullptr;
    } lastEnumeration_;
    struct {
        const TypeEnumeration* type = nullptr;
        std::string text;
        std::shared_ptr<Value> value;
    } firstEnumeration_;
    const TypeStructure* lastOrdered_ = nullptr;
    const JsonFieldOrder::Table* lastOrder_ = nullptr;
    unsigned valueDepth_ = 0;
    // Arrays and objects open around the text reader.
    size_t inputDepth_ = 0;
    unsigned typeDepth_ = 0;
    uint64_t rowlessColumns_ = 0;  // the columns of the mats of no rows made so far
};

}  // namespace

namespace JsonValueDecoder {

std::shared_ptr<Value> decode(std::string_view text, const std::shared_ptr<const Type>& type,
                              const std::shared_ptr<const DefinitionsLookup>& definitions) {
    if (auto value = Decoder(definitions).readText(text, type)) return value;
    const Input input(text);
    return Decoder(definitions).decodeValue(input.root(), type);
}

std::shared_ptr<Value> decodeBson(const uint8_t* data, size_t size, const std::shared_ptr<const Type>& type,
                                  const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // One document spanning the bytes exactly.
    const Input input([data, size](TreeBuilder& builder) {
        Json::sax_parse(data, data + size, &builder, nlohmann::detail::input_format_t::bson, true);
    });
    return Decoder(definitions).decodeValue(input.root(), type);
}

}  // namespace JsonValueDecoder
}  // namespace Oktra
