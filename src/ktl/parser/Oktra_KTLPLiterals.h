#pragma once
// Default values of structure fields as the source wrote them: single values keep their text
// less the delimiters that `representation` puts back; lists nest. Each literal keeps the token
// that locates it; tokens belong to the token stream of the parse (see KTLP::Parse).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace antlr4 {
class Token;
}

namespace Oktra::KTLP {

enum class NumberKind : int32_t { Integer = 0, Float = 1, Double = 2 };

class Literal {
public:
    explicit Literal(antlr4::Token* start) : start(start) {}
    virtual ~Literal() = default;
    Literal(const Literal&) = delete;
    Literal& operator=(const Literal&) = delete;

    virtual std::string text() const = 0;
    virtual std::string representation() const = 0;

    antlr4::Token* const start;  // never null
};

class LiteralValue : public Literal {
public:
    std::string text() const override { return value; }
    std::string representation() const override { return text(); }

    const std::string value;

protected:
    LiteralValue(antlr4::Token* start, std::string value) : Literal(start), value(std::move(value)) {}
};

class LiteralBoolTrue : public LiteralValue {
public:
    explicit LiteralBoolTrue(antlr4::Token* start) : LiteralValue(start, "true") {}
};

class LiteralBoolFalse : public LiteralValue {
public:
    explicit LiteralBoolFalse(antlr4::Token* start) : LiteralValue(start, "false") {}
};

class LiteralNumber : public LiteralValue {
public:
    LiteralNumber(antlr4::Token* start, std::string value) : LiteralValue(start, std::move(value)) {}

    // Set once by the default-value check, which knows the field's type.
    NumberKind kind = NumberKind::Integer;
    std::string fixedText;
};

class LiteralString : public LiteralValue {
public:
    LiteralString(antlr4::Token* start, std::string value) : LiteralValue(start, std::move(value)) {}
    std::string representation() const override;
};

class LiteralUUId : public LiteralValue {
public:
    LiteralUUId(antlr4::Token* start, std::string value) : LiteralValue(start, std::move(value)) {}
    std::string representation() const override;
};

class LiteralEnumerationCase : public LiteralValue {
public:
    LiteralEnumerationCase(antlr4::Token* start, std::string value) : LiteralValue(start, std::move(value)) {}
    std::string representation() const override;
};

class LiteralList : public Literal {
public:
    explicit LiteralList(antlr4::Token* start) : Literal(start) {}
    // The members' representations joined by ", ".
    std::string text() const override;
    std::string representation() const override;

    std::vector<std::shared_ptr<Literal>> members;  // grows while the list is open in the walk
};

}  // namespace Oktra::KTLP
