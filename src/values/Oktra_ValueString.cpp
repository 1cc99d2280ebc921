/*
 * Builds immutable string values one at a time or many to a block, and compares, hashes and prints
 * them by their raw bytes. Operations that take another value first settle its type, through the
 * type code or a prelude, and then downcast without a further check.
 */
#include "Oktra_ValueString.h"

#include <new>

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueString::cast";
constexpr const char* equalLocation = "Oktra::ValueString::equal";
constexpr const char* compareLocation = "Oktra::ValueString::compare";
}  // namespace

std::shared_ptr<ValueString> ValueString::make(std::string text) {
    return makeValue<ValueString>(Private{}, std::move(text));
}

void ValueString::makeMany(const std::string_view* texts, uint64_t count, ValueList& out) {
    if (count == 0) return;
    struct Block {
        explicit Block(uint64_t size) : values(static_cast<ValueString*>(::operator new(size * sizeof(ValueString)))) {}
        // Destroys just the values that were constructed, last first, then frees the raw memory.
        // If copying the third of three texts throws, `made` is 2, so values[1] and values[0] are
        // destroyed and the unbuilt third is left alone.
        ~Block() {
            while (made > 0) values[--made].~ValueString();
            ::operator delete(values);
        }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ValueString* values;
        uint64_t made = 0;
    };
    // Room is reserved and all texts are built before anything is appended, so a throw while
    // building leaves the elements of `out` as they were.
    out.reserve(out.size() + count);
    const auto block = std::make_shared<Block>(count);
    for (uint64_t i = 0; i < count; ++i) {
        new (&block->values[i]) ValueString(Private{}, std::string(texts[i]));
        ++block->made;
    }
    // Each pointer addresses one value but shares the block's reference count, so a single
    // surviving value keeps the memory of all `count` alive.
    for (uint64_t i = 0; i < count; ++i) out.emplace_back(block, &block->values[i]);
}

const std::shared_ptr<ValueString>& ValueString::emptyValue() {
    // One instance can be handed to all callers because its text cannot change.
    static const std::shared_ptr<ValueString> instance = make(std::string());
    return instance;
}

std::shared_ptr<ValueString> ValueString::cast(const std::shared_ptr<Value>& value) {
    // The value must not be null, as it is dereferenced at once. The code test is what makes the
    // static cast below valid.
    if (value->typeCode() != TypeCode::String)
        throw TypeErrors::castMismatch(Components::ValueString, castLocation, *value->type(), Keywords::string);
    return std::static_pointer_cast<ValueString>(value);
}

std::shared_ptr<const Type> ValueString::type() const {
    return TypeString::instance();
}

void ValueString::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueString::representation() const {
    std::string text;
    text.reserve(text_.size() + 2);
    text += '\'';
    text += text_;
    text += '\'';
    return text;
}

std::string ValueString::description() const {
    return makeDescription(representation(), Keywords::string);
}

std::string ValueString::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

uint64_t ValueString::hash() const {
    // The size is passed explicitly, so bytes after an embedded NUL count too.
    return hash_.get([this] { return ValueHash::fnv1a(reinterpret_cast<const uint8_t*>(text_.data()), text_.size()); });
}

bool ValueString::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueString, equalLocation)) return *decided;
    return text_ == static_cast<const ValueString&>(*other).text_;
}

int ValueString::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueString, compareLocation)) return *decided;
    // std::string compares its chars as unsigned bytes, length breaking ties.
    const int order = text_.compare(static_cast<const ValueString&>(*other).text_);
    // The library promises only the sign of `order`, so it is mapped to the fixed constants: "ab"
    // against "abc" gives orderLess.
    return order < 0 ? orderLess : (order > 0 ? orderGreater : orderEqual);
}

}  // namespace Oktra
