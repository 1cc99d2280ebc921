#pragma once
// The map type: from values of the key type to values of the element type. Made only by
// make(), which refuses a concept, a club or any_concept as key or element; immutable
// afterwards. The derived types (items, keys, values) are made with it and do not enter its id.

#include <memory>
#include <string>

#include "Oktra_Type.h"

namespace Oktra {

class TypeSet;
class TypeTuple;
class TypeVector;

class TypeMap final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    // TypeErrors 1 for a key (tested first) or an element of code 30, 31 or 32.
    static std::shared_ptr<const TypeMap> make(std::shared_ptr<const Type> keyType,
                                               std::shared_ptr<const Type> elementType);
    // TypeErrors 110 unless the type's code is map's.
    static std::shared_ptr<const TypeMap> cast(const std::shared_ptr<const Type>& type);

    const std::shared_ptr<const Type>& keyType() const { return keyType_; }
    const std::shared_ptr<const Type>& elementType() const { return elementType_; }
    // tuple<key, element>
    const std::shared_ptr<const TypeTuple>& itemType() const { return itemType_; }
    // vector<tuple<key, element>>
    const std::shared_ptr<const TypeVector>& itemsType() const { return itemsType_; }
    // set<key>
    const std::shared_ptr<const TypeSet>& keysType() const { return keysType_; }
    // vector<element>
    const std::shared_ptr<const TypeVector>& valuesType() const { return valuesType_; }

    // "map<" + key + ", " + element + ">"
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeMap(Private, const UUId& runtimeId, std::shared_ptr<const Type> keyType,
            std::shared_ptr<const Type> elementType, std::shared_ptr<const TypeTuple> itemType,
            std::shared_ptr<const TypeVector> itemsType, std::shared_ptr<const TypeSet> keysType,
            std::shared_ptr<const TypeVector> valuesType);

private:
    const std::shared_ptr<const Type> keyType_;
    const std::shared_ptr<const Type> elementType_;
    const std::shared_ptr<const TypeTuple> itemType_;
    const std::shared_ptr<const TypeVector> itemsType_;
    const std::shared_ptr<const TypeSet> keysType_;
    const std::shared_ptr<const TypeVector> valuesType_;
};

}  // namespace Oktra
