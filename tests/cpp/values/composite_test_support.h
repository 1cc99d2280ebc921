#pragma once
// Builders and checks shared by the tests of the composite values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "types/type_test_support.h"

namespace CompositeTest {

using ValuePtr = std::shared_ptr<Oktra::Value>;

// The error's component, domain, code and message, all at once.
inline void expectError(const Oktra::Error& error, const std::string& component, const std::string& domain,
                        int64_t code, const std::string& message) {
    EXPECT_EQ(error.component(), component);
    EXPECT_EQ(error.domain(), domain);
    EXPECT_EQ(error.code(), code);
    EXPECT_EQ(error.message(), message);
}

struct Field {
    std::string name;
    std::shared_ptr<const Oktra::Type> type;
    ValuePtr defaultValue;  // null for none
};

// A structure type with an arbitrary runtime id: structures with composite defaults cannot have
// their id digested by these tests, and the values only compare the ids they are given.
inline std::shared_ptr<const Oktra::TypeStructure> makeStructure(const Oktra::NameSpace& ns, const std::string& name,
                                                                 const std::vector<Field>& fields,
                                                                 const Oktra::UUId& runtimeId = Oktra::UUId::create()) {
    auto descriptor = Oktra::TypeStructureDescriptor::make(name, "");
    for (const auto& field : fields) descriptor->addFieldEntry(field.name, field.type, field.defaultValue, "");
    return Oktra::TypeStructure::make(Oktra::TypeName(ns, name), runtimeId, *descriptor);
}

inline std::shared_ptr<const Oktra::Type> int32Type() {
    return Oktra::TypeInt32::instance();
}
inline std::shared_ptr<const Oktra::Type> int64Type() {
    return Oktra::TypeInt64::instance();
}
inline std::shared_ptr<const Oktra::Type> stringType() {
    return Oktra::TypeString::instance();
}
inline std::shared_ptr<const Oktra::Type> anyType() {
    return Oktra::TypeAny::instance();
}

// The container fold of element hashes.
inline uint64_t fold(const std::vector<uint64_t>& hashes) {
    uint64_t h = 0;
    for (uint64_t e : hashes) h ^= e + (h << 6) + (h >> 2) + 0x9e3779b97f4a7c15ULL;
    return h;
}

}  // namespace CompositeTest
