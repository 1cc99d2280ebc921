#include "Oktra_JsonValueEncoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Oktra_Base64.h"
#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_Constants.h"
#include "Oktra_JsonFieldOrder.h"
#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonNames.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamErrors.h"
#include "Oktra_Types.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueScalarBits.h"
#include "Oktra_ValueVectorStoreSized.h"
#include "Oktra_Values.h"

namespace Oktra {

namespace {

using Json = nlohmann::json;

// The locations name the walker as it stands in this file's unnamed namespace.
constexpr const char* encodeValueLocation = "Oktra::JsonValueEncoder::`anonymous-namespace'::Encoder::encodeValue";
constexpr const char* encodeTypeLocation = "Oktra::JsonValueEncoder::`anonymous-namespace'::Encoder::encodeType";
constexpr const char* numbersLocation = "Oktra::JsonValueEncoder::`anonymous-namespace'::Encoder::encodeNumbers";

// The library's text of a double that is a decimal of at most 15 significant digits whose
// fraction is a multiple of 2^-10: a magnitude below 10^15, integral or a multiple of 2^-10.
// No other decimal of at most 15 significant digits rounds to such a double, so the shortest
// round-trip digits the library finds are its own, which the library writes without an
// exponent for magnitudes from 2^-10 to below 10^15 ("12.25", "3.0"). Null for other doubles.
char* shortDecimal(char* out, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e15) || magnitude == 0) return nullptr;
    static constexpr uint64_t fives[11] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625};
    static constexpr uint64_t tens[11] = {1,       10,       100,       1000,       10000,      100000,
                                          1000000, 10000000, 100000000, 1000000000, 10000000000};
    // The largest odd multiple of 2^-scale whose digits fit 15, by scale: no division per number.
    static constexpr auto limits = [] {
        std::array<uint64_t, 11> limits{};
        for (size_t scale = 0; scale < limits.size(); ++scale) limits[scale] = 999'999'999'999'999 / fives[scale];
        return limits;
    }();
    // Exact: below 10^15, the integral part fits and the conversion truncates to it.
    const auto integral = static_cast<uint64_t>(magnitude);
    uint64_t fraction = 0;
    unsigned scale = 0;
    if (magnitude != static_cast<double>(integral)) {
        // Exact: a power of two, far from overflow.
        const double scaled = magnitude * 1024.0;
        const auto multiple = static_cast<uint64_t>(scaled);
        if (scaled != static_cast<double>(multiple)) return nullptr;
        // Not integral, so fewer than ten of the low bits are zeros.
        const auto zeros = static_cast<unsigned>(__builtin_ctzll(multiple));
        scale = 10 - zeros;
        if ((multiple >> zeros) > limits[scale]) return nullptr;
        // The digits are magnitude * 10^scale exactly.
        fraction = (multiple >> zeros) * fives[scale] - integral * tens[scale];
    }
    if (std::signbit(value)) *out++ = '-';
    out = std::to_chars(out, out + 16, integral).ptr;
    *out++ = '.';
    if (scale == 0) {
        *out++ = '0';
        return out;
    }
    // The fraction's digits, leading zeros included; the last is a 5, never a trailing zero.
    for (unsigned i = scale; i-- > 0;) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + scale;
}

// Writes JSON text straight from the walk, byte for byte what the library's text writer makes
// of the same tree (the walker hands object members over already sorted by name), without the
// tree: encoding is the hot path of documents sent to Python and to other peers. The buffer and
// the scalars' texts are shared by the compact and the indented forms.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer() {
        if (out_ != first_) std::free(out_);
    }

    std::string_view text() const { return {out_, used_}; }
    // Whether every byte written is ASCII: the library's escaping of other strings may write
    // bytes beyond it, the rest of the text never does.
    bool ascii() const { return ascii_; }

protected:
    // At least `bytes` writable bytes at the end of the text; the text grows by doubling.
    [[gnu::always_inline]] char* room(size_t bytes) {
        if (capacity_ - used_ < bytes) [[unlikely]]
            grow(bytes);
        return out_ + used_;
    }
    // The text ends at `end`, a place inside the room last asked for.
    void endAt(const char* end) { used_ = static_cast<size_t>(end - out_); }
    [[gnu::always_inline]] void put(char c) {
        *room(1) = c;
        ++used_;
    }
    // Copies of names and short strings stay inline: two overlapping moves of a fixed width.
    [[gnu::always_inline]] void put(std::string_view text) {
        const size_t size = text.size();
        char* place = room(size);
        const char* from = text.data();
        if (size >= 16 && size <= 32) {
            std::memcpy(place, from, 16);
            std::memcpy(place + size - 16, from + size - 16, 16);
        } else if (size >= 8 && size < 16) {
            std::memcpy(place, from, 8);
            std::memcpy(place + size - 8, from + size - 8, 8);
        } else if (size >= 4 && size < 8) {
            std::memcpy(place, from, 4);
            std::memcpy(place + size - 4, from + size - 4, 4);
        } else if (size < 4) {
            for (size_t i = 0; i < size; ++i) place[i] = from[i];
        } else {
            std::memcpy(place, from, size);
        }
        used_ += size;
    }
    template <class Integer>
    void integerText(Integer value) {
        char* place = room(24);
        endAt(std::to_chars(place, place + 24, value).ptr);
    }
    // The library's shortest round-trip form, ".0" after an integral value; null when not finite.
    void floatText(double value) {
        if (!std::isfinite(value)) return put(std::string_view("null"));
        char* place = room(64);
        char* end = shortDecimal(place, value);
        if (end == nullptr) end = nlohmann::detail::to_chars(place, place + 64, value);
        endAt(end);
    }
    // Plain ASCII without escapes is copied; anything else goes through the library's own
    // escaping and UTF-8 check, so its output and its errors are the library's.
    void quoted(std::string_view text) {
        if (JsonFieldOrder::isPlain(text)) {
            room(text.size() + 2);
            put('"');
            put(text);
            put('"');
            return;
        }
        ascii_ = false;
        try {
            put(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::strict));
        } catch (const Json::exception& error) {
            throw JsonLibraryError(error.what());
        }
    }
    // "." + the name, quoted, without making that text when the name needs no escape.
    void quotedCase(std::string_view name) {
        if (JsonFieldOrder::isPlain(name)) {
            room(name.size() + 3);
            put('"');
            put('.');
            put(name);
            put('"');
            return;
        }
        quoted('.' + std::string(name));
    }

    // The text is out_'s first used_ bytes; the rest, to capacity_, is room to write in. A text
    // of a few records stays in the sink's own bytes: writing one record allocates nothing.
    static constexpr size_t firstBytes = 1024;
    char* out_ = first_;
    size_t capacity_ = firstBytes;
    size_t used_ = 0;
    bool ascii_ = true;

private:
    // Neither zeroed nor copied by hand once on the heap: a large block grows in place or by
    // remapping its pages.
    [[gnu::noinline]] void grow(size_t bytes) {
        const size_t capacity = std::max({capacity_ * 2, used_ + bytes, size_t{4096}});
        void* grown = out_ == first_ ? std::malloc(capacity) : std::realloc(out_, capacity);
        if (grown == nullptr) throw std::bad_alloc();
        if (out_ == first_) std::memcpy(grown, first_, used_);
        out_ = static_cast<char*>(grown);
        capacity_ = capacity;
    }

    char first_[firstBytes];
};

// The compact form keeps no state between values: every value is written with a comma after
// it, and closing an array or object takes back the comma of its last element (an empty one
// ends in its opening bracket instead); the outermost value's comma is dropped at the end.
class CompactSink : public TextBuffer {
public:
    // The text, once the outermost value is written.
    std::string_view text() {
        if (used_ != 0 && out_[used_ - 1] == ',') --used_;
        return TextBuffer::text();
    }

    void null() { put(std::string_view("null,")); }
    void boolean(bool value) { put(value ? std::string_view("true,") : std::string_view("false,")); }
    void unsignedNumber(uint64_t value) {
        integerText(value);
        put(',');
    }
    void signedNumber(int64_t value) {
        integerText(value);
        put(',');
    }
    void floatNumber(double value) {
        floatText(value);
        put(',');
    }
    void string(std::string_view text) {
        quoted(text);
        put(',');
    }
    void enumerationCase(std::string_view name) {
        quotedCase(name);
        put(',');
    }
    void beginArray() { put('['); }
    void endArray() { close(']'); }
    void beginObject() { put('{'); }
    void endObject() { close('}'); }
    void key(std::string_view name) {
        quoted(name);
        put(':');
    }
    // A name known to need no escape, with its quotes already around it.
    void quotedKey(std::string_view, std::string_view quotedName) {
        put(quotedName);
        put(':');
    }

private:
    void close(char bracket) {
        char* place = room(2);
        if (place[-1] == ',') {
            place[-1] = bracket;
            place[0] = ',';
            ++used_;
        } else {
            place[0] = bracket;
            place[1] = ',';
            used_ += 2;
        }
    }
};

// The indented form: a line break and the indentation of its level before every element and
// before the closing bracket of a container that is not empty.
class IndentedSink : public TextBuffer {
public:
    explicit IndentedSink(int indent) : indent_(static_cast<size_t>(indent)) {}

    void null() {
        item();
        put(std::string_view("null"));
    }
    void boolean(bool value) {
        item();
        put(value ? std::string_view("true") : std::string_view("false"));
    }
    void unsignedNumber(uint64_t value) {
        item();
        integerText(value);
    }
    void signedNumber(int64_t value) {
        item();
        integerText(value);
    }
    void floatNumber(double value) {
        item();
        floatText(value);
    }
    void string(std::string_view text) {
        item();
        quoted(text);
    }
    void enumerationCase(std::string_view name) {
        item();
        quotedCase(name);
    }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void key(std::string_view name) {
        item();
        quoted(name);
        colon();
    }
    void quotedKey(std::string_view, std::string_view quotedName) {
        item();
        put(quotedName);
        colon();
    }

private:
    void colon() {
        put(std::string_view(": "));
        afterKey_ = true;
    }
    void lineBreak() {
        char* place = room(1 + indent_ * levels_.size());
        *place = '\n';
        std::memset(place + 1, ' ', indent_ * levels_.size());
        used_ += 1 + indent_ * levels_.size();
    }

    // Separator and line break before an element of the innermost array or object; nothing
    // before the value that follows a member name, nor before the outermost value.
    void item() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (levels_.empty()) return;
        if (first_)
            first_ = false;
        else
            put(',');
        lineBreak();
    }
    void open(char bracket) {
        item();
        put(bracket);
        levels_.push_back(first_);
        first_ = true;
    }
    void close(char bracket) {
        const bool empty = first_;
        first_ = levels_.back();
        levels_.pop_back();
        if (!empty) lineBreak();
        put(bracket);
    }

    const size_t indent_;
    // Whether the innermost open array or object is still empty (its entry in levels_ is kept
    // for the enclosing one).
    bool first_ = true;
    // One entry per open array or object: whether the enclosing one was still empty.
    std::vector<bool> levels_;
    bool afterKey_ = false;
};

// Builds the library's tree from the walk, for the Bson writer.
class TreeSink {
public:
    Json take() { return std::move(root_); }

    void null() { put(Json(nullptr)); }
    void boolean(bool value) { put(Json(value)); }
    void unsignedNumber(uint64_t value) { put(Json(value)); }
    void signedNumber(int64_t value) { put(Json(value)); }
    void floatNumber(double value) { put(Json(value)); }
    void string(std::string_view text) { put(Json(std::string(text))); }
    void enumerationCase(std::string_view name) { put(Json('.' + std::string(name))); }
    void beginArray() { stack_.push_back(put(Json::array())); }
    void endArray() { stack_.pop_back(); }
    void beginObject() { stack_.push_back(put(Json::object())); }
    void endObject() { stack_.pop_back(); }
    void key(std::string_view name) { key_.assign(name); }
    void quotedKey(std::string_view name, std::string_view) { key(name); }

private:
    Json* put(Json&& json) {
        if (stack_.empty()) {
            root_ = std::move(json);
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(json));
            return &parent.back();
        }
        Json& member = parent[key_];
        member = std::move(json);
        return &member;
    }

    Json root_;
    // The open arrays and objects; a pointer stays valid while nothing is added to its parent.
    std::vector<Json*> stack_;
    std::string key_;
};

template <class Sink>
class Encoder {
public:
    explicit Encoder(Sink& sink) : sink_(sink) {}

    void encodeValue(const Value& value) {
        if (depth_ == JsonValueEncoder::maximumDepth) tooDeep();
        ++depth_;
        encodeBody(value.typeCode(), value);
        --depth_;
    }

    // Types inside types are counted apart from values inside values, as the decoder counts them.
    void encodeType(const Type& type) {
        if (typeDepth_ == JsonValueEncoder::maximumDepth)
            throw StreamErrors::tooDeep(Components::JsonValueEncoder, JsonValueEncoder::maximumDepth,
                                        encodeTypeLocation);
        ++typeDepth_;
        encodeTypeBody(type);
        --typeDepth_;
    }

private:
    [[noreturn]] static void tooDeep() {
        throw StreamErrors::tooDeep(Components::JsonValueEncoder, JsonValueEncoder::maximumDepth, encodeValueLocation);
    }

    // A value whose kind its container's type fixes (a field, an element): a primitive is
    // written without asking the value its kind, and holds nothing to count the depth of.
    void encodeOfType(TypeCode code, const Value& value) {
        if (!isPrimitiveTypeCode(code)) return encodeValue(value);
        if (depth_ == JsonValueEncoder::maximumDepth) tooDeep();
        encodeBody(code, value);
    }

    // A holder's slot of kind `code` (a member, field or element): its number or its object.
    void encodeSlot(TypeCode code, const ValueSlot& slot) {
        if (slot.isInline())
            encodeScalarBits(code, slot.bits);
        else
            encodeOfType(code, *slot.object);
    }

    // A structure's field kept as its number, written as its value object would be.
    void encodeScalarBits(TypeCode code, uint64_t bits) {
        if (depth_ == JsonValueEncoder::maximumDepth) tooDeep();
        ValueScalarBits::withScalar(code, [&]<class Number>(std::type_identity<Number>) {
            const Number number = ValueScalarBits::to<Number>(bits);
            if constexpr (std::is_same_v<Number, bool>)
                sink_.boolean(number);
            else if constexpr (std::is_floating_point_v<Number>)
                sink_.floatNumber(static_cast<double>(number));
            else if constexpr (std::is_signed_v<Number>)
                sink_.signedNumber(number);
            else
                sink_.unsignedNumber(number);
        });
    }

    // `code` is the value's own.
    void encodeBody(TypeCode code, const Value& value) {
        switch (code) {
            case TypeCode::Void:
                return sink_.null();
            case TypeCode::Bool:
                return sink_.boolean(static_cast<const ValueBool&>(value).value());
            case TypeCode::UInt8:
                return sink_.unsignedNumber(static_cast<const ValueUInt8&>(value).value());
            case TypeCode::UInt16:
                return sink_.unsignedNumber(static_cast<const ValueUInt16&>(value).value());
            case TypeCode::UInt32:
                return sink_.unsignedNumber(static_cast<const ValueUInt32&>(value).value());
            case TypeCode::UInt64:
                return sink_.unsignedNumber(static_cast<const ValueUInt64&>(value).value());
            case TypeCode::Int8:
                return sink_.signedNumber(static_cast<const ValueInt8&>(value).value());
            case TypeCode::Int16:
                return sink_.signedNumber(static_cast<const ValueInt16&>(value).value());
            case TypeCode::Int32:
                return sink_.signedNumber(static_cast<const ValueInt32&>(value).value());
            case TypeCode::Int64:
                return sink_.signedNumber(static_cast<const ValueInt64&>(value).value());
            case TypeCode::Float:
                return sink_.floatNumber(static_cast<double>(static_cast<const ValueFloat&>(value).value()));
            case TypeCode::Double:
                return sink_.floatNumber(static_cast<const ValueDouble&>(value).value());
            case TypeCode::String:
                return sink_.string(static_cast<const ValueString&>(value).value());
            case TypeCode::Optional: {
                const auto& optional = static_cast<const ValueOptional&>(value);
                if (optional.isNil()) return sink_.null();
                return encodeValue(*optional.unwrap());
            }
            default:
                return encodeOther(value);
        }
    }

    // The kinds that are containers or need more than a copy, apart: the scalars' path above
    // stays small enough to keep its registers.
    [[gnu::noinline]] void encodeOther(const Value& value) {
        switch (value.typeCode()) {
            case TypeCode::BlobId:
                return sink_.string(static_cast<const ValueBlobId&>(value).value().representation());
            case TypeCode::CommitId:
                return sink_.string(static_cast<const ValueCommitId&>(value).value().encoded());
            case TypeCode::UUId:
                return sink_.string(static_cast<const ValueUUId&>(value).value().representation());
            case TypeCode::Blob:
                return sink_.string(base64Encode(static_cast<const ValueBlob&>(value).value()));
            case TypeCode::Vec:
                return encodeNumbers(*static_cast<const ValueVec&>(value).numericArray());
            case TypeCode::Mat:
                return encodeNumbers(*static_cast<const ValueMat&>(value).numericArray());
            case TypeCode::Tuple: {
                sink_.beginArray();
                const auto& tuple = static_cast<const ValueTuple&>(value);
                const auto& slots = tuple.slots();
                const auto& codes = tuple.typeTuple()->codes();
                for (size_t i = 0; i < slots.size(); ++i) encodeSlot(codes[i], slots[i]);
                return sink_.endArray();
            }
            case TypeCode::Vector:
                return encodeVector(static_cast<const ValueVector&>(value));
            case TypeCode::Set: {
                sink_.beginArray();
                const auto& set = static_cast<const ValueSet&>(value);
                const TypeCode kind = set.elementKind();
                for (const auto& element : set.elements()) encodeSlot(kind, element);
                return sink_.endArray();
            }
            case TypeCode::Map:
                sink_.beginArray();
                for (const auto& [key, element] : static_cast<const ValueMap&>(value).entries()) {
                    sink_.beginArray();
                    encodeValue(*key);
                    encodeValue(*element);
                    sink_.endArray();
                }
                return sink_.endArray();
            case TypeCode::XArray:
                return encodeXArray(static_cast<const ValueXArray&>(value));
            case TypeCode::Any: {
                const auto& any = static_cast<const ValueAny&>(value);
                if (any.isNil()) return sink_.null();
                return encodeTyped(*any.unwrap());
            }
            case TypeCode::Variant:
                return encodeTyped(*static_cast<const ValueVariant&>(value).unwrap());
            case TypeCode::Enumeration: {
                // Its representation, "." + the case name.
                return sink_.enumerationCase(static_cast<const ValueEnumeration&>(value).enumerationCase()->name());
            }
            case TypeCode::Structure:
                return encodeStructure(static_cast<const ValueStructure&>(value));
            case TypeCode::Key: {
                const auto& key = static_cast<const ValueKey&>(value);
                sink_.beginArray();
                sink_.string(key.instanceId().representation());
                sink_.string(key.typeConcept()->runtimeId().representation());
                return sink_.endArray();
            }
            default:
                throw PanicErrors::unhandledType(Components::JsonValueEncoder, encodeValueLocation, value.type());
        }
    }

    // The generic store's elements are read in place; numbers kept packed as they are in memory
    // are written from there; other packed elements are decoded one by one.
    void encodeVector(const ValueVector& vector) {
        sink_.beginArray();
        if (const auto* elements = vector.genericElements()) {
            // Element objects lie anywhere in memory: they are asked for ahead of their turn, and
            // a structure's field list a few elements ahead, so that the misses overlap.
            const auto& list = *elements;
            const size_t count = list.size();
            const TypeCode code = vector.elementType()->typeCode();
            if (ValueScalarBits::isScalar(code)) {
                // Numbers a reader filled are inline; others (a NaN, objects set) are not.
                for (const auto& slot : list) encodeSlot(code, slot);
                return sink_.endArray();
            }
            if (code != TypeCode::Structure) {
                for (size_t i = 0; i < std::min(count, prefetchDistance); ++i) __builtin_prefetch(list[i].object.get());
                for (size_t i = 0; i < count; ++i) {
                    if (i + prefetchDistance < count) __builtin_prefetch(list[i + prefetchDistance].object.get());
                    encodeOfType(code, *list[i].object);
                }
                return sink_.endArray();
            }
            // What a structure's fields hold is four loads away: the element, its field list, the
            // field objects, what they point to; each is asked for a few elements after the one
            // before it, so that the misses of several elements overlap.
            const auto structure = [&list](size_t i) -> const ValueStructure& {
                return static_cast<const ValueStructure&>(*list[i].object);
            };
            constexpr size_t step = prefetchDistance / 2;
            for (size_t i = 0; i < count + 4 * step; ++i) {
                if (i < count) __builtin_prefetch(list[i].object.get());
                if (i >= step && i - step < count) prefetchSlots(structure(i - step));
                if (i >= 2 * step && i - 2 * step < count) prefetchFieldObjects(structure(i - 2 * step));
                if (i >= 3 * step && i - 3 * step < count) {
                    const auto& slots = structure(i - 3 * step).slots();
                    const auto& codes = structure(i - 3 * step).typeStructure()->fieldCodes();
                    for (size_t f = 0; f < slots.size(); ++f)
                        if (slots[f].object) prefetchInside(codes[f], *slots[f].object);
                }
                if (i >= 4 * step) encodeValue(*list[i - 4 * step].object);
            }
            return sink_.endArray();
        }
        const auto* sized = vector.sizedStore();
        // The numbers are one level inside the vector, as element values would be.
        if (sized != nullptr && sized->isNative() && !vector.empty() && depth_ < JsonValueEncoder::maximumDepth &&
            withNumberKind(vector.elementType()->typeCode(), [&]<class Kind>(std::type_identity<Kind>) {
                using Number = typename Kind::NumberType;
                const auto* numbers = reinterpret_cast<const Number*>(sized->bytes().data());
                if constexpr (std::is_floating_point_v<Number>)
                    writeAll(numbers, vector.size(), &Sink::floatNumber);
                else if constexpr (std::is_signed_v<Number>)
                    writeAll(numbers, vector.size(), &Sink::signedNumber);
                else
                    writeAll(numbers, vector.size(), &Sink::unsignedNumber);
            }))
            return sink_.endArray();
        const uint64_t size = vector.size();
        for (uint64_t i = 0; i < size; ++i) encodeValue(*vector.at(i));
        sink_.endArray();
    }

    // The fields' objects; an inline number has none, and a prefetch of null costs a page walk.
    static void prefetchFieldObjects(const ValueStructure& structure) {
        for (const auto& slot : structure.slots())
            if (slot.object) __builtin_prefetch(slot.object.get());
    }

    // Every line of a structure's field list: with the numbers inline it spans several.
    static void prefetchSlots(const ValueStructure& structure) {
        const auto& slots = structure.slots();
        const char* const begin = reinterpret_cast<const char*>(slots.data());
        const size_t bytes = slots.size() * sizeof(ValueSlot);
        for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(begin + offset);
    }

    // The first block a container or a long string keeps apart from its object (`code` is the
    // value's own).
    static void prefetchInside(TypeCode code, const Value& value) {
        switch (code) {
            case TypeCode::String:
                return __builtin_prefetch(static_cast<const ValueString&>(value).value().data());
            case TypeCode::Optional: {
                const auto& optional = static_cast<const ValueOptional&>(value);
                if (!optional.isNil()) __builtin_prefetch(optional.unwrap().get());
                return;
            }
            case TypeCode::Structure:
                return prefetchSlots(static_cast<const ValueStructure&>(value));
            case TypeCode::Vector:
                if (const auto* elements = static_cast<const ValueVector&>(value).genericElements())
                    return __builtin_prefetch(elements->data());
                return __builtin_prefetch(static_cast<const ValueVector&>(value).sizedStore());
            default:
                return;
        }
    }

    // vec and mat: the numbers in their flat order (a mat column by column), each by its kind.
    void encodeNumbers(NumericArray& numbers) {
        sink_.beginArray();
        const uint64_t count = numbers.size();
        switch (numbers.elementType()->typeCode()) {
            case TypeCode::UInt8:
                writeAll(numbers.uint8s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::UInt16:
                writeAll(numbers.uint16s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::UInt32:
                writeAll(numbers.uint32s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::UInt64:
                writeAll(numbers.uint64s(numbersLocation), count, &Sink::unsignedNumber);
                break;
            case TypeCode::Int8:
                writeAll(numbers.int8s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Int16:
                writeAll(numbers.int16s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Int32:
                writeAll(numbers.int32s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Int64:
                writeAll(numbers.int64s(numbersLocation), count, &Sink::signedNumber);
                break;
            case TypeCode::Float:
                writeAll(numbers.floats(numbersLocation), count, &Sink::floatNumber);
                break;
            case TypeCode::Double:
                writeAll(numbers.doubles(numbersLocation), count, &Sink::floatNumber);
                break;
            default:
                throw PanicErrors::unhandledType(Components::JsonValueEncoder, encodeValueLocation,
                                                 numbers.elementType());
        }
        sink_.endArray();
    }

    template <class Number, class Argument>
    void writeAll(const Number* numbers, uint64_t count, void (Sink::*write)(Argument)) {
        for (uint64_t i = 0; i < count; ++i) (sink_.*write)(static_cast<Argument>(numbers[i]));
    }

    // [positions in list order, disabled positions in UUId order, {position text: value}].
    void encodeXArray(const ValueXArray& xarray) {
        sink_.beginArray();
        sink_.beginArray();
        for (const auto& position : xarray.positions()) sink_.string(position.representation());
        sink_.endArray();
        sink_.beginArray();
        for (const auto& position : xarray.disabledPositions()) sink_.string(position.representation());
        sink_.endArray();
        // Object members go out in text order, which is not the UUId order.
        std::vector<std::pair<std::string, const Value*>> members;
        members.reserve(xarray.valuesByPosition().size());
        for (const auto& [position, element] : xarray.valuesByPosition())
            members.emplace_back(position.representation(), element.get());
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sink_.beginObject();
        for (const auto& [text, element] : members) {
            sink_.key(text);
            encodeValue(*element);
        }
        sink_.endObject();
        sink_.endArray();
    }

    // any and variant: {"type": the held value's type, "value": the held value}.
    void encodeTyped(const Value& held) {
        sink_.beginObject();
        sink_.key(JsonNames::Type);
        encodeType(*held.type());
        sink_.key(JsonNames::Value);
        encodeValue(held);
        sink_.endObject();
    }

    void encodeStructure(const ValueStructure& structure) {
        const auto& fields = structure.typeStructure()->fields();
        const auto& slots = structure.slots();
        const JsonFieldOrder::Table& order = fieldOrder(structure.typeStructure());
        prefetchFieldObjects(structure);
        sink_.beginObject();
        const auto& codes = structure.typeStructure()->fieldCodes();
        for (size_t rank = 0; rank < order.order.size(); ++rank) {
            const size_t index = order.order[rank];
            const std::string& quotedName = order.quoted[rank];
            if (quotedName.empty())
                sink_.key(fields[index]->name());
            else
                sink_.quotedKey(fields[index]->name(), quotedName);
            encodeSlot(codes[index], slots[index]);
        }
        sink_.endObject();
    }

    // The thread's table of the type; the last one asked is kept at hand, as a vector of
    // structures asks for the same type over and over.
    const JsonFieldOrder::Table& fieldOrder(const std::shared_ptr<const TypeStructure>& type) {
        if (type.get() != lastOrdered_) {
            lastOrder_ = &JsonFieldOrder::of(type);
            lastOrdered_ = type.get();
        }
        return *lastOrder_;
    }

    void namedType(const std::string& className, const std::string& name, const UUId& runtimeId) {
        sink_.beginObject();
        sink_.key(JsonNames::ClassName);
        sink_.string(className);
        sink_.key(JsonNames::Name);
        sink_.string(name);
        sink_.key(JsonNames::RuntimeId);
        sink_.string(runtimeId.representation());
        sink_.endObject();
    }

    void elementType(const std::string& className, const Type& element) {
        sink_.beginObject();
        sink_.key(JsonNames::ClassName);
        sink_.string(className);
        sink_.key(JsonNames::ElementType);
        encodeType(element);
        sink_.endObject();
    }

    void typeList(const std::string& className, const std::vector<std::shared_ptr<const Type>>& types) {
        sink_.beginObject();
        sink_.key(JsonNames::ClassName);
        sink_.string(className);
        sink_.key(JsonNames::Types);
        sink_.beginArray();
        for (const auto& member : types) encodeType(*member);
        sink_.endArray();
        sink_.endObject();
    }

    // Members in the byte order of their names, as the library lists them.
    void encodeTypeBody(const Type& type) {
        const TypeCode code = type.typeCode();
        if (isPrimitiveTypeCode(code)) {
            // The process-wide type of the code, so that equal primitives always write the same.
            const auto primitive = std::static_pointer_cast<const TypeNamedByKeyword>(primitiveTypeOfCode(code));
            return namedType(JsonClassNames::Primitive, primitive->typeName().name(), primitive->runtimeId());
        }
        switch (code) {
            case TypeCode::Vec: {
                const auto& vec = static_cast<const TypeVec&>(type);
                sink_.beginObject();
                sink_.key(JsonNames::ClassName);
                sink_.string(JsonClassNames::Vec);
                sink_.key(JsonNames::ElementType);
                encodeType(*vec.elementType());
                sink_.key(JsonNames::Size);
                sink_.unsignedNumber(vec.size());
                return sink_.endObject();
            }
            case TypeCode::Mat: {
                const auto& mat = static_cast<const TypeMat&>(type);
                sink_.beginObject();
                sink_.key(JsonNames::ClassName);
                sink_.string(JsonClassNames::Mat);
                sink_.key(JsonNames::Columns);
                sink_.unsignedNumber(mat.columns());
                sink_.key(JsonNames::ElementType);
                encodeType(*mat.elementType());
                sink_.key(JsonNames::Rows);
                sink_.unsignedNumber(mat.rows());
                return sink_.endObject();
            }
            case TypeCode::Tuple:
                return typeList(JsonClassNames::Tuple, static_cast<const TypeTuple&>(type).types());
            case TypeCode::Optional:
                return elementType(JsonClassNames::Optional, *static_cast<const TypeOptional&>(type).elementType());
            case TypeCode::Vector:
                return elementType(JsonClassNames::Vector, *static_cast<const TypeVector&>(type).elementType());
            case TypeCode::Set:
                return elementType(JsonClassNames::Set, *static_cast<const TypeSet&>(type).elementType());
            case TypeCode::Map: {
                const auto& map = static_cast<const TypeMap&>(type);
                sink_.beginObject();
                sink_.key(JsonNames::ClassName);
                sink_.string(JsonClassNames::Map);
                sink_.key(JsonNames::ElementType);
                encodeType(*map.elementType());
                sink_.key(JsonNames::KeyType);
                encodeType(*map.keyType());
                return sink_.endObject();
            }
            case TypeCode::XArray:
                return elementType(JsonClassNames::Xarray, *static_cast<const TypeXArray&>(type).elementType());
            case TypeCode::Any: {
                const auto any = TypeAny::instance();
                return namedType(JsonClassNames::Any, any->typeName().name(), any->runtimeId());
            }
            case TypeCode::Variant:
                return typeList(JsonClassNames::Variant, static_cast<const TypeVariant&>(type).types());
            case TypeCode::Enumeration: {
                const auto& enumeration = static_cast<const TypeEnumeration&>(type);
                return namedType(JsonClassNames::Enumeration, enumeration.typeName().representation(),
                                 enumeration.runtimeId());
            }
            case TypeCode::Structure: {
                const auto& structure = static_cast<const TypeStructure&>(type);
                return namedType(JsonClassNames::Structure, structure.typeName().representation(),
                                 structure.runtimeId());
            }
            case TypeCode::Key:
                return elementType(JsonClassNames::Key, *static_cast<const TypeKey&>(type).elementType());
            case TypeCode::Concept: {
                const auto& concept_ = static_cast<const TypeConcept&>(type);
                return namedType(JsonClassNames::Concept, concept_.typeName().representation(), concept_.runtimeId());
            }
            case TypeCode::Club: {
                const auto& club = static_cast<const TypeClub&>(type);
                return namedType(JsonClassNames::Club, club.typeName().representation(), club.runtimeId());
            }
            case TypeCode::AnyConcept: {
                const auto anyConcept = TypeAnyConcept::instance();
                return namedType(JsonClassNames::AnyConcept, anyConcept->typeName().name(), anyConcept->runtimeId());
            }
            default:
                throw PanicErrors::unhandledType(Components::JsonValueEncoder, encodeTypeLocation,
                                                 std::shared_ptr<const Type>(std::shared_ptr<const Type>(), &type));
        }
    }

    static constexpr size_t prefetchDistance = 8;

    Sink& sink_;
    unsigned depth_ = 0;
    unsigned typeDepth_ = 0;
    const TypeStructure* lastOrdered_ = nullptr;
    const JsonFieldOrder::Table* lastOrder_ = nullptr;
};

}  // namespace

namespace JsonValueEncoder {

void encodeLent(const std::shared_ptr<Value>& value, int indent,
                const std::function<void(std::string_view text, bool ascii)>& take) {
    if (indent < 0) {
        CompactSink sink;
        Encoder<CompactSink>(sink).encodeValue(*value);
        return take(sink.text(), sink.ascii());
    }
    IndentedSink sink(indent);
    Encoder<IndentedSink>(sink).encodeValue(*value);
    take(sink.text(), sink.ascii());
}

std::string encode(const std::shared_ptr<Value>& value, int indent) {
    std::string text;
    encodeLent(value, indent, [&text](std::string_view lent, bool) { text.assign(lent); });
    return text;
}

Blob encodeBson(const std::shared_ptr<Value>& value) {
    TreeSink sink;
    Encoder<TreeSink>(sink).encodeValue(*value);
    try {
        return Json::to_bson(sink.take());
    } catch (const Json::exception& error) {
        throw JsonLibraryError(error.what());
    }
}

}  // namespace JsonValueEncoder
}  // namespace Oktra
