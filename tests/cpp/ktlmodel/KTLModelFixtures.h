/*
 * Supplies short factory functions that fill in the parts a test does not care about, such as
 * empty docs and default ids, so that a model reads as a few nested calls. The type, literal and
 * field builders return shared pointers that go straight into the record builders, and expectError
 * checks a refusal by its domain, code and message.
 */
#pragma once
// Small builders of KTL models for the tests of this folder, and a check of a thrown Error.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Oktra_Error.h"
#include "Oktra_KTLDefinitions.h"

namespace KTLTest {

using namespace Oktra;

// Fills the whole id with one byte, so equal bytes give equal ids and the order of ids follows the
// order of the bytes.
inline UUId idOf(uint8_t byte) {
    UUId::Bytes bytes;
    bytes.fill(byte);
    return UUId::fromBytes(bytes);
}

// Namespaces A, B, C with ids ordered A < B < C.
inline NameSpace nsA() {
    return NameSpace(idOf(0x0a), "A");
}
inline NameSpace nsB() {
    return NameSpace(idOf(0x0b), "B");
}
inline NameSpace nsC() {
    return NameSpace(idOf(0x0c), "C");
}

inline TypeName name(const NameSpace& nameSpace, const std::string& text) {
    return TypeName(nameSpace, text);
}

// The domain is passed on unchecked, which lets a test put in a value outside the enumeration.
inline KTLTypeReferencePtr ref(const NameSpace& nameSpace, const std::string& text, KTLTypeReferenceDomain domain) {
    return KTLTypeReference::make(TypeName(nameSpace, text), domain);
}

// A field without a default still has a literal, of domain None with empty text; a null pointer is
// something else, and the binary writer refuses it.
inline KTLLiteralPtr none() {
    return KTLLiteralValue::make(KTLLiteralDomain::None, "");
}
inline KTLLiteralPtr lit(KTLLiteralDomain domain, const std::string& text) {
    return KTLLiteralValue::make(domain, text);
}
inline KTLLiteralPtr list(std::vector<KTLLiteralPtr> members) {
    return KTLLiteralList::make(std::move(members));
}

inline std::shared_ptr<const KTLStructureField> field(const std::string& fieldName, KTLTypePtr type,
                                                      KTLLiteralPtr defaultValue = none()) {
    // The doc is derived from the name, so a doc that lands on the wrong field is noticed.
    return KTLStructureField::make(fieldName, std::move(type), std::move(defaultValue), "doc of " + fieldName);
}

inline std::shared_ptr<const KTLStructure> structure(const TypeName& typeName,
                                                     std::vector<std::shared_ptr<const KTLStructureField>> fields) {
    return KTLStructure::make(typeName, std::move(fields), "", UUId());
}

inline std::shared_ptr<const KTLEnumeration> enumeration(const TypeName& typeName,
                                                         const std::vector<std::string>& cases) {
    std::vector<std::shared_ptr<const KTLEnumerationCase>> members;
    for (const auto& text : cases) members.push_back(KTLEnumerationCase::make(text, ""));
    return KTLEnumeration::make(typeName, std::move(members), "", UUId());
}

// A null parent, the default, makes a root concept.
inline std::shared_ptr<const KTLConcept> concept_(const TypeName& typeName, KTLTypeReferencePtr parent = nullptr) {
    return KTLConcept::make(typeName, std::move(parent), "", UUId());
}

// A model touching every record, type and literal kind, for round trips of the stored forms.
std::shared_ptr<KTLDefinitions> everyKindModel();

// Runs `action` and checks the Error it throws.
inline void expectError(const std::function<void()>& action, const std::string& domain, int64_t code,
                        const std::string& message) {
    try {
        action();
        // Records the failure and carries on. An exception that is not an Error is not caught here
        // and leaves the function.
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), domain);
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

}  // namespace KTLTest
