#pragma once
// The string value (code 15): a string of any bytes, embedded NULs included; no encoding is
// imposed. Immutable; the FNV-1a hash of its bytes is computed on first use and kept.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Oktra_HashCache.h"
#include "Oktra_Value.h"
#include "Oktra_ValueList.h"

namespace Oktra {

class ValueString final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // Takes the text over by move.
    static std::shared_ptr<ValueString> make(std::string text);
    // Values of `count` texts appended to `out`, made in one block that each of them shares (one
    // allocation for all: bulk conversions); the block is freed with the last of them.
    static void makeMany(const std::string_view* texts, uint64_t count, ValueList& out);
    static const std::shared_ptr<ValueString>& emptyValue();
    // TypeErrors 110 unless the value is a string.
    static std::shared_ptr<ValueString> cast(const std::shared_ptr<Value>& value);

    const std::string& value() const { return text_; }

    TypeCode typeCode() const override { return TypeCode::String; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "'" + the bytes unchanged + "'": nothing is escaped.
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Bytewise, bytes unsigned; a prefix sorts first.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() only.
    ValueString(Private, std::string&& text) : text_(std::move(text)) {}

private:
    const std::string text_;
    HashCache hash_;
};

}  // namespace Oktra
