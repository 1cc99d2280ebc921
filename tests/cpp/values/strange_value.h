#pragma once
// A type and a value of a kind beyond the 33 codes (code 40), as only a fault could make: the
// dispatches over kinds must raise their panic for them instead of reading past their tables.

#include <memory>
#include <string>

#include "Oktra_NameSpace.h"
#include "Oktra_Type.h"
#include "Oktra_Value.h"

namespace ValueTest {

class StrangeType final : public Oktra::Type {
public:
    StrangeType() : Type(Oktra::TypeCode(40), Oktra::UUId()) {}
    std::string representation() const override { return "strange"; }
    std::string representationInNameSpace(const Oktra::NameSpace&) const override { return "strange"; }
    std::string description() const override { return "strange"; }
    std::string descriptionInNameSpace(const Oktra::NameSpace&) const override { return "strange"; }
};

class StrangeValue final : public Oktra::Value {
public:
    Oktra::TypeCode typeCode() const override { return Oktra::TypeCode(40); }
    std::shared_ptr<const Oktra::Type> type() const override { return std::make_shared<StrangeType>(); }
    void checkType(const std::string&, const std::string&, const Oktra::Type&) const override {}
    std::string representation() const override { return "?"; }
    std::string description() const override { return "?"; }
    std::string descriptionInNameSpace(const Oktra::NameSpace&) const override { return "?"; }
    uint64_t hash() const override { return 0; }
    bool equal(const std::shared_ptr<Oktra::Value>&) const override { return false; }
    int compare(const std::shared_ptr<Oktra::Value>&) const override { return Oktra::orderLess; }
};

}  // namespace ValueTest
