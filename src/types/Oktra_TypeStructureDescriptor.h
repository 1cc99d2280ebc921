#pragma once
// The mutable builder of a structure: a name, a documentation and the fields in order of
// addition (names unique byte for byte, none reserved; no limit on their number). Filled by one
// thread before the definitions registry builds the immutable TypeStructure; not locked. A
// failed addition changes nothing and uses up no index.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Oktra {

class NameSpace;
class Type;
class TypeStructureField;
class Value;

class TypeStructureDescriptor {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<TypeStructureDescriptor> make(std::string name, std::string documentation);

    const std::string& name() const { return name_; }
    const std::string& documentation() const { return documentation_; }
    const std::vector<std::shared_ptr<const TypeStructureField>>& fields() const { return fields_; }

    // A field without default value. TypeErrors 43 for void, 1 for a concept, a club or
    // any_concept, then the checks of addFieldEntry.
    void addField(const std::string& name, std::shared_ptr<const Type> type, std::string documentation);
    // A field of the value's type whose default is a copy of the value. TypeErrors 42 for a
    // value of a kind without default values (void, blob_id, commit_id, blob, any, variant,
    // key), then the checks of addFieldEntry.
    void addFieldWithValue(const std::string& name, const std::shared_ptr<Value>& value, std::string documentation);
    // The common step, also used by callers that built the type and default themselves (the
    // default, when given, is of the type). TypeErrors 120 for a reserved name, 40 for a name
    // already held.
    void addFieldEntry(const std::string& name, std::shared_ptr<const Type> type,
                       const std::shared_ptr<Value>& defaultValue, std::string documentation);

    // "{x:int32, y:string}:" + name, the field types relative to the global namespace.
    std::string description() const;

    // Through make() only.
    TypeStructureDescriptor(Private, std::string name, std::string documentation);
    TypeStructureDescriptor(const TypeStructureDescriptor&) = delete;
    TypeStructureDescriptor& operator=(const TypeStructureDescriptor&) = delete;

private:
    const std::string name_;
    const std::string documentation_;
    std::vector<std::shared_ptr<const TypeStructureField>> fields_;
    std::unordered_map<std::string, std::shared_ptr<const TypeStructureField>> fieldIndex_;
};

// "{x:int64, y:string=...}": the field list of the structure texts, the field types written
// inside the given namespace; "{}" for no fields.
std::string structureFieldsDescription(const NameSpace& nameSpace,
                                       const std::vector<std::shared_ptr<const TypeStructureField>>& fields);

}  // namespace Oktra
