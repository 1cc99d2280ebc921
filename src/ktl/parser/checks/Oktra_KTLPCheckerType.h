#pragma once
// Checks of every type written in the model: field types, attachment documents, parameter and
// return types of both kinds of pool. CheckerType visits each such top type; the concrete
// checker descends and looks at each variant it meets, and places its errors at the top type,
// however deep the variant.

#include <cstddef>
#include <string>

#include "Oktra_KTLPChecker.h"

namespace Oktra::KTLP {

class CheckerType : public Checker {
public:
    using Checker::Checker;
    void check(KTLParseReport& report) override;
    // `top` is the visited top type, `node` the one under examination.
    virtual void checkType(const Node& top, const Node& node, KTLParseReport& report) = 0;

protected:
    // Calls checkType on the element types of a tuple, optional, vector, set, map, xarray or
    // variant; key, vec, mat and references hold none.
    void descend(const Node& top, const Node& node, KTLParseReport& report);
};

// An element type listed twice in one variant, compared by its text with every name resolved,
// so that Shape and NS::Shape are one type as they are for the registry.
//
// Each message quotes the whole top type, so n findings in one top would cost n times its
// text, quadratic in the source. The entries stay the Part's, and their total size linear:
// - a repeat of a message already recorded for the same variant (an element written the same
//   way and repeated k times gives k - 1 equal entries) records the same entry object again;
// - the first message of a top quotes its text whole; a later one of the same top quotes it
//   whole when it has at most `quotedTopLimit` bytes, and otherwise its first `quotedTopLimit`
//   bytes (cut at a character's start) followed by "...".
class CheckerTypeVariantDuplicated : public CheckerType {
public:
    using CheckerType::CheckerType;
    void check(KTLParseReport& report) override;
    void checkType(const Node& top, const Node& node, KTLParseReport& report) override;

    static constexpr size_t quotedTopLimit = 256;

private:
    // The text of `top` to quote in its next message.
    std::string quotedTop(const Node& top);

    const Node* top_ = nullptr;  // the top whose messages have begun
    std::string shortTop_;       // its shortened text, made at its second message
    bool topQuoted_ = false;
};

// More than maxVariantTypes element types.
class CheckerTypeVariantTooMany : public CheckerType {
public:
    using CheckerType::CheckerType;
    void checkType(const Node& top, const Node& node, KTLParseReport& report) override;
};

}  // namespace Oktra::KTLP
