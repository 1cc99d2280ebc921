#pragma once
// One field of a structure: its position, name, type, optional default value and
// documentation. Immutable; one object is shared by its descriptor and every structure built
// from it. The default value is the field's own copy, never the caller's object, so no one
// else can change it.

#include <cstdint>
#include <memory>
#include <string>

namespace Oktra {

class NameSpace;
class Type;
class Value;

class TypeStructureField {
    struct Private {
        explicit Private() = default;
    };

public:
    // Keeps a copy of `defaultValue` (null for none).
    static std::shared_ptr<const TypeStructureField> make(uint64_t index, std::string name,
                                                          std::shared_ptr<const Type> type,
                                                          const std::shared_ptr<Value>& defaultValue,
                                                          std::string documentation);

    uint64_t index() const { return index_; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<const Type>& type() const { return type_; }
    // Null when the field has no default value. Values copy it before changing it.
    const std::shared_ptr<Value>& defaultValue() const { return defaultValue_; }
    const std::string& documentation() const { return documentation_; }

    // name + ":" + type, then "=" + the default value's representation when there is one.
    std::string representation() const;
    // The same with the type as written inside the namespace.
    std::string representationInNameSpace(const NameSpace& nameSpace) const;

    // Through make() only.
    TypeStructureField(Private, uint64_t index, std::string name, std::shared_ptr<const Type> type,
                       std::shared_ptr<Value> defaultValue, std::string documentation);
    TypeStructureField(const TypeStructureField&) = delete;
    TypeStructureField& operator=(const TypeStructureField&) = delete;

private:
    const uint64_t index_;
    const std::string name_;
    const std::shared_ptr<const Type> type_;
    const std::shared_ptr<Value> defaultValue_;
    const std::string documentation_;
};

}  // namespace Oktra
