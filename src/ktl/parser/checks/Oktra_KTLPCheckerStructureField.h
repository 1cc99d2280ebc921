#pragma once
// Checks of the fields of each structure: at least one field, no reserved field name, no name
// twice. CheckerStructureField visits the structures in source order and hands each, with its
// whole field list, to the concrete checker; the default-value checker derives from it too.

#include <memory>
#include <vector>

#include "Oktra_KTLPChecker.h"

namespace Oktra::KTLP {

class NodeStructure;
struct StructureField;

class CheckerStructureField : public Checker {
public:
    using Fields = std::vector<std::shared_ptr<StructureField>>;

    using Checker::Checker;
    void check(KTLParseReport& report) override;
    virtual void checkStructure(const NodeStructure& structure, const Fields& fields, KTLParseReport& report) = 0;
};

class CheckerStructureFieldEmpty : public CheckerStructureField {
public:
    using CheckerStructureField::CheckerStructureField;
    void checkStructure(const NodeStructure& structure, const Fields& fields, KTLParseReport& report) override;
};

// A keyword of C++ or Python, or a member name of structure values in Python.
class CheckerStructureFieldReserved : public CheckerStructureField {
public:
    using CheckerStructureField::CheckerStructureField;
    void checkStructure(const NodeStructure& structure, const Fields& fields, KTLParseReport& report) override;
};

class CheckerStructureFieldAlreadyDefined : public CheckerStructureField {
public:
    using CheckerStructureField::CheckerStructureField;
    void checkStructure(const NodeStructure& structure, const Fields& fields, KTLParseReport& report) override;
};

}  // namespace Oktra::KTLP
