#pragma once
// Default values of structure fields as KTL writes them: a tree whose leaves keep their text
// and the kind of literal, and whose inner nodes are brace lists. Nothing is interpreted or
// checked here; the conversion to runtime definitions reads the text against the field's type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Oktra {

enum class KTLLiteralDomain : int32_t {
    None = 0,
    Boolean = 1,
    Integer = 2,
    Float = 3,
    Double = 4,
    String = 5,
    UUId = 6,
    EnumerationCase = 7,
};

inline bool isKnownLiteralDomain(KTLLiteralDomain domain) {
    return static_cast<uint32_t>(domain) <= static_cast<uint32_t>(KTLLiteralDomain::EnumerationCase);
}

class KTLLiteral {
public:
    KTLLiteral(const KTLLiteral&) = delete;
    KTLLiteral& operator=(const KTLLiteral&) = delete;
    virtual ~KTLLiteral() = default;

    virtual std::string representation() const = 0;
    // A KTLLiteralList rather than a KTLLiteralValue.
    virtual bool isList() const = 0;

protected:
    KTLLiteral() = default;
};

using KTLLiteralPtr = std::shared_ptr<const KTLLiteral>;

class KTLLiteralValue final : public KTLLiteral {
public:
    static std::shared_ptr<const KTLLiteralValue> make(KTLLiteralDomain domain, std::string value);
    KTLLiteralValue(KTLLiteralDomain domain, std::string value) : domain(domain), value(std::move(value)) {}

    // Strings between double quotes (nothing escaped), uuids in braces, cases after ".",
    // the empty text for None, the value itself otherwise.
    std::string representation() const override;
    bool isList() const override { return false; }

    const KTLLiteralDomain domain;
    const std::string value;
};

class KTLLiteralList final : public KTLLiteral {
public:
    static std::shared_ptr<const KTLLiteralList> make(std::vector<KTLLiteralPtr> members);
    explicit KTLLiteralList(std::vector<KTLLiteralPtr> members) : members(std::move(members)) {}

    // "{" members joined by ", " "}".
    std::string representation() const override;
    bool isList() const override { return true; }

    const std::vector<KTLLiteralPtr> members;
};

}  // namespace Oktra
