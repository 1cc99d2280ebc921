#pragma once
// Checks of every type written in the model: field types, attachment documents, parameter and
// return types of both kinds of pool. CheckerType visits each such top type; the concrete
// checker descends and looks at each variant it meets, and places its errors at the top type,
// however deep the variant.

#include "Oktra_KTLPChecker.h"

namespace Oktra::KTLP {

class Node;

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
class CheckerTypeVariantDuplicated : public CheckerType {
public:
    using CheckerType::CheckerType;
    void checkType(const Node& top, const Node& node, KTLParseReport& report) override;
};

// More than maxVariantTypes element types.
class CheckerTypeVariantTooMany : public CheckerType {
public:
    using CheckerType::CheckerType;
    void checkType(const Node& top, const Node& node, KTLParseReport& report) override;
};

}  // namespace Oktra::KTLP
