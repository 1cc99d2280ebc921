#pragma once
// One case of an enumeration: a name and its documentation. Immutable; one object is shared by
// the descriptor that made it, every enumeration built from that descriptor and the values.

#include <memory>
#include <string>

namespace Oktra {

class TypeEnumerationCase {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const TypeEnumerationCase> make(std::string name, std::string documentation);

    const std::string& name() const { return name_; }
    const std::string& documentation() const { return documentation_; }

    // Through make() only.
    TypeEnumerationCase(Private, std::string name, std::string documentation)
        : name_(std::move(name)), documentation_(std::move(documentation)) {}
    TypeEnumerationCase(const TypeEnumerationCase&) = delete;
    TypeEnumerationCase& operator=(const TypeEnumerationCase&) = delete;

private:
    const std::string name_;
    const std::string documentation_;
};

}  // namespace Oktra
