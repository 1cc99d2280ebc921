#pragma once
// The default value of each structure field against the field's type: the literal's shape (a
// list of the right length for vec, mat, tuple and structures, pairs for map, a number, a case
// of the enumeration, ...), numbers within the range of their type, and no literal for what a
// literal cannot make (key, variant, any, blob, blob_id, commit_id). The only checker that
// writes the model: a number accepted for a float or double records that kind and the text the
// conversion reads, which gives back the very same number.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Oktra_KTLPCheckerStructureField.h"

namespace Oktra::KTLP {

class Literal;
class LiteralList;
class NodeEnumeration;

class CheckerStructureFieldDefaultValue : public CheckerStructureField {
public:
    using CheckerStructureField::CheckerStructureField;
    void check(KTLParseReport& report) override;
    void checkStructure(const NodeStructure& structure, const Fields& fields, KTLParseReport& report) override;

    // One literal against one type node; names resolve in the namespace of `structure`.
    void checkDefaultValue(const NodeStructure& structure, KTLParseReport& report,
                           const std::shared_ptr<Literal>& literal, const Node& type);
    void checkPrimitive(KTLParseReport& report, const std::shared_ptr<Literal>& literal, const std::string& name);

private:
    std::shared_ptr<LiteralList> expectList(KTLParseReport& report, const std::shared_ptr<Literal>& literal);
    std::shared_ptr<LiteralList> expectListOfLength(KTLParseReport& report, const std::shared_ptr<Literal>& literal,
                                                    uint64_t length);
    bool expectNumber(KTLParseReport& report, const Literal& literal);
    void checkEnumerationCase(KTLParseReport& report, const Literal& literal, const NodeEnumeration& enumeration);

    // The case names of the enumerations met so far, so that a long list of cases costs one
    // look-up each; filled and dropped within one `check`.
    std::unordered_map<const NodeEnumeration*, std::unordered_set<std::string>> caseNames_;
};

}  // namespace Oktra::KTLP
