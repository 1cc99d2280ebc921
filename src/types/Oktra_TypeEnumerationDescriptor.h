#pragma once
// The mutable builder of an enumeration: a name, a documentation and the cases in order of
// addition (at most 256, names unique byte for byte). Filled by one thread before the
// definitions registry builds the immutable TypeEnumeration from it; not locked.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Oktra {

class TypeEnumerationCase;

class TypeEnumerationDescriptor {
    struct Private {
        explicit Private() = default;
    };

public:
    // The most cases an enumeration has: a value is stored as its case index in one byte.
    static constexpr size_t maxCases = 256;

    static std::shared_ptr<TypeEnumerationDescriptor> make(std::string name, std::string documentation);

    const std::string& name() const { return name_; }
    const std::string& documentation() const { return documentation_; }
    const std::vector<std::shared_ptr<const TypeEnumerationCase>>& cases() const { return cases_; }

    // TypeErrors 31 when 256 cases are held (tested first), 30 for a name already held.
    void addCase(const std::string& name, std::string documentation);
    // "{.A, .B}:" + name
    std::string description() const;

    // Through make() only.
    TypeEnumerationDescriptor(Private, std::string name, std::string documentation);
    TypeEnumerationDescriptor(const TypeEnumerationDescriptor&) = delete;
    TypeEnumerationDescriptor& operator=(const TypeEnumerationDescriptor&) = delete;

private:
    const std::string name_;
    const std::string documentation_;
    std::vector<std::shared_ptr<const TypeEnumerationCase>> cases_;
    std::unordered_map<std::string, std::shared_ptr<const TypeEnumerationCase>> caseIndex_;
};

// "{.A, .B}": the case list of the enumeration texts.
std::string enumerationCasesDescription(const std::vector<std::shared_ptr<const TypeEnumerationCase>>& cases);

}  // namespace Oktra
