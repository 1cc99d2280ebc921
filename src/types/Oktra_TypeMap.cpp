/*
 * Builds map types together with the types of their parts. For a map<K, E>, make() also creates
 * tuple<K, E> for an item, a vector of that tuple for the items, set<K> for the keys and vector<E>
 * for the values, and the map owns them from then on. The text of a map comes from its key and
 * element alone.
 */
#include "Oktra_TypeMap.h"

#include "Oktra_Constants.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVector.h"

namespace Oktra {

namespace {
constexpr const char* makeLocation = "Oktra::TypeMap::make";
constexpr const char* castLocation = "Oktra::TypeMap::cast";

// A map spells out its key and element; its item tuple adds one level, so that the vector of
// items it holds stays within the bound as well.
Type::Nesting nestingOver(const Type& keyType, const Type& elementType) {
    Type::Nesting nesting;
    nesting.add(keyType);
    nesting.add(elementType);
    ++nesting.depth;
    return nesting;
}

}  // namespace

// The base class is initialised before the members, so nestingOver still reads valid pointers; the
// moves that empty the parameters come after it.
TypeMap::TypeMap(Private, const UUId& runtimeId, std::shared_ptr<const Type> keyType,
                 std::shared_ptr<const Type> elementType, std::shared_ptr<const TypeTuple> itemType,
                 std::shared_ptr<const TypeVector> itemsType, std::shared_ptr<const TypeSet> keysType,
                 std::shared_ptr<const TypeVector> valuesType)
    : Type(TypeCode::Map, runtimeId, nestingOver(*keyType, *elementType)),
      keyType_(std::move(keyType)),
      elementType_(std::move(elementType)),
      itemType_(std::move(itemType)),
      itemsType_(std::move(itemsType)),
      keysType_(std::move(keysType)),
      valuesType_(std::move(valuesType)) {}

std::shared_ptr<const TypeMap> TypeMap::make(std::shared_ptr<const Type> keyType,
                                             std::shared_ptr<const Type> elementType) {
    // A bare concept is refused in either position; it has to be wrapped in a key first. Testing
    // here, before the set, tuple and vectors are made, lets the error name TypeMap as its
    // component.
    if (isConceptTypeCode(keyType->typeCode()))
        throw TypeErrors::keyExpected(Components::TypeMap, makeLocation, *keyType);
    if (isConceptTypeCode(elementType->typeCode()))
        throw TypeErrors::keyExpected(Components::TypeMap, makeLocation, *elementType);
    // Runs before the derived types are built and uses the same computation as the constructor, so
    // the nesting that is checked is the nesting that is stored.
    nestingOver(*keyType, *elementType).check(Components::TypeMap, makeLocation);
    // The derived types get copies of the shared pointers, because keyType and elementType are
    // still needed for the runtime ID and are given away only in the last statement.
    auto itemType = TypeTuple::make({keyType, elementType});
    auto itemsType = TypeVector::make(itemType);
    auto keysType = TypeSet::make(keyType);
    auto valuesType = TypeVector::make(elementType);
    const UUId runtimeId = runtimeIdOfMap(*keyType, *elementType);
    return std::make_shared<const TypeMap>(Private{}, runtimeId, std::move(keyType), std::move(elementType),
                                           std::move(itemType), std::move(itemsType), std::move(keysType),
                                           std::move(valuesType));
}

std::shared_ptr<const TypeMap> TypeMap::cast(const std::shared_ptr<const Type>& type) {
    if (type->typeCode() != TypeCode::Map)
        throw TypeErrors::castMismatch(Components::TypeMap, castLocation, *type, Keywords::map);
    return std::static_pointer_cast<const TypeMap>(type);
}

// Goes through the namespace version with a default NameSpace, so there is one place that lays out
// the text.
std::string TypeMap::representation() const {
    return representationInNameSpace(NameSpace());
}

// The namespace is passed down to both parts, so nested types are spelled relative to it too.
// Parts that read string and int32 give "map<string, int32>".
std::string TypeMap::representationInNameSpace(const NameSpace& nameSpace) const {
    return Keywords::map + "<" + keyType_->representationInNameSpace(nameSpace) + ", " +
           elementType_->representationInNameSpace(nameSpace) + ">";
}

// A map has no longer form: description and representation are the same text, with or without a
// namespace.
std::string TypeMap::description() const {
    return representation();
}

std::string TypeMap::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return representationInNameSpace(nameSpace);
}

}  // namespace Oktra
