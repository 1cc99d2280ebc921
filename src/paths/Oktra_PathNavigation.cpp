// The walks of a path over values and types: at, set, patch, type, checkType, isApplicable,
// and the splitting of element and entry-key paths.

#include <optional>
#include <string_view>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Path.h"
#include "Oktra_PathErrors.h"
#include "Oktra_TypeAny.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeMat.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVec.h"
#include "Oktra_TypeWithElement.h"
#include "Oktra_ValueAny.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueMat.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueString.h"
#include "Oktra_ValueStructure.h"
#include "Oktra_ValueTuple.h"
#include "Oktra_ValueUInt64.h"
#include "Oktra_ValueUUId.h"
#include "Oktra_ValueVariant.h"
#include "Oktra_ValueVec.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueXArray.h"

namespace Oktra {

namespace {
constexpr const char* atLocation = "Oktra::Path::at";
constexpr const char* elementInfoLocation = "Oktra::Path::elementInfo";
constexpr const char* entryKeyInfoLocation = "Oktra::Path::entryKeyInfo";
constexpr const char* patchLocation = "Oktra::Path::patch";
constexpr const char* setLocation = "Oktra::Path::set";
constexpr const char* typeLocation = "Oktra::Path::type";
constexpr const char* isApplicableLocation = "Oktra::Path::isApplicable";

using Kind = PathComponentKind;

constexpr int32_t kindNumber(Kind kind) {
    return static_cast<int32_t>(kind);
}

// The readers below cast the step's value to the class its kind calls for, so a caller checks the
// kind first, and isApplicable the value's type as well. positionOf and fieldOf return references
// into that value, which must stay alive while they are used.
uint64_t indexOf(const PathComponent& component) {
    return ValueUInt64::cast(component.value())->value();
}
const UUId& positionOf(const PathComponent& component) {
    return ValueUUId::cast(component.value())->value();
}
const std::string& fieldOf(const PathComponent& component) {
    return ValueString::cast(component.value())->value();
}

// The number an Index, Element or Position step holds when it holds the right kind of value:
// isApplicable answers false instead of failing on a step it cannot take.
std::optional<uint64_t> queryIndex(const PathComponent& component) {
    if (component.value()->typeCode() != TypeCode::UInt64) return std::nullopt;
    return ValueUInt64::cast(component.value())->value();
}

// The cast is unchecked: pass only a type whose code has already been matched to a container with
// one element type, as the callers do in their Optional, Vector, Set and XArray cases.
const std::shared_ptr<const Type>& elementTypeOf(const std::shared_ptr<const Type>& type) {
    return static_cast<const TypeWithElement&>(*type).elementType();
}

// Whether index < columns * rows, without forming the product.
bool isMatIndex(uint64_t index, uint64_t columns, uint64_t rows) {
    // For 4 columns and 3 rows, index 11 gives 11 / 3 = 3, below 4, and is accepted; index 12
    // gives 4 and is refused. A product of two large sizes could wrap round and give a wrong
    // limit; the test of rows prevents a division by zero.
    return rows != 0 && index / rows < columns;
}

// One step's check of its kind against what the container accepts.
class Step {
public:
    // `where` outlives the step: a literal or the caller's context name.
    Step(const Path& path, uint64_t place, std::string_view where)
        : path_(path), place_(place), where_(where), component_(*path.components()[place]) {}

    const PathComponent& component() const { return component_; }
    bool is(Kind kind) const { return component_.is(kind); }
    void expect(Kind kind) const {
        if (!is(kind)) throw unexpected(kind);
    }
    Error unexpected(Kind expected) const {
        return makePathUnexpectedComponentError(Components::Path, std::string(where_), kindNumber(expected),
                                                component_.kind(), path_.representationUpTo(place_));
    }
    std::string subpath() const { return path_.representationUpTo(place_); }

private:
    // References, not owners: a Step is a local of one loop turn or one call and must not outlive
    // the path, whose components it points into.
    const Path& path_;
    const uint64_t place_;
    const std::string_view where_;
    const PathComponent& component_;
};

}  // namespace

// Takes the first count components one by one, each turning the current value into the one below
// it, and returns the last value reached; a count of 0 returns the target itself. The method at
// walks the whole path, while set, type and patchAt stop before a component they handle
// themselves: with three components, set walks two and applies the third.
std::shared_ptr<Value> Path::walk(const std::shared_ptr<Value>& target, uint64_t count, const std::string& where,
                                  bool enterSets) const {
    if (!target) throw ContainerErrors::unexpectedNullValue(Components::Path, where);
    std::shared_ptr<Value> current = target;
    for (uint64_t i = 0; i < count; ++i) {
        const Step step(*this, i, where);
        switch (current->typeCode()) {
            case TypeCode::Vec:
                step.expect(Kind::Index);
                current = ValueVec::cast(current)->at(indexOf(step.component()));
                break;
            case TypeCode::Mat:
                step.expect(Kind::Index);
                current = ValueMat::cast(current)->at(indexOf(step.component()));
                break;
            case TypeCode::Tuple:
                step.expect(Kind::Index);
                current = ValueTuple::cast(current)->at(indexOf(step.component()));
                break;
            case TypeCode::Optional:
                step.expect(Kind::Unwrap);
                current = ValueOptional::cast(current)->unwrap();
                break;
            case TypeCode::Vector:
                step.expect(Kind::Index);
                current = ValueVector::cast(current)->at(indexOf(step.component()));
                break;
            case TypeCode::Set:
                // An element is handed out as a copy: a write below it would change nothing.
                if (!enterSets) throw makePathUnsupportedTypeError(Components::Path, where, *current->type());
                // Both kinds hold a number and read the same element here; the difference matters
                // to patchAt and elementInfo, which look for Element. The error names Index as the
                // expected kind.
                if (!step.is(Kind::Index) && !step.is(Kind::Element)) throw step.unexpected(Kind::Index);
                current = ValueSet::cast(current)->at(indexOf(step.component()));
                break;
            case TypeCode::Map:
                // Key leads to the stored value, Entry to the pair of key and value, so the
                // component after an Entry is an Index into that pair.
                if (step.is(Kind::Key)) {
                    current = ValueMap::cast(current)->at(step.component().value());
                } else if (step.is(Kind::Entry)) {
                    current = ValueMap::cast(current)->entry(step.component().value());
                } else {
                    throw step.unexpected(Kind::Key);
                }
                break;
            case TypeCode::XArray: {
                step.expect(Kind::Position);
                const UUId& position = positionOf(step.component());
                // The result is kept apart until it is tested: a null becomes an error naming the
                // position, instead of the next current value, whose type code the following turn
                // would read.
                auto stored = ValueXArray::cast(current)->at(position);
                if (!stored) throw ContainerErrors::noElementAtPosition(Components::Path, where, position);
                current = std::move(stored);
                break;
            }
            case TypeCode::Any:
                step.expect(Kind::Unwrap);
                current = ValueAny::cast(current)->unwrap();
                break;
            case TypeCode::Variant:
                step.expect(Kind::Unwrap);
                current = ValueVariant::cast(current)->unwrap();
                break;
            case TypeCode::Structure:
                step.expect(Kind::Field);
                current = ValueStructure::cast(current)->at(fieldOf(step.component()));
                break;
            default:
                throw makePathUnsupportedTypeError(Components::Path, where, *current->type());
        }
    }
    return current;
}

std::shared_ptr<Value> Path::at(const std::shared_ptr<Value>& target) const {
    return walk(target, components_.size(), atLocation, true);
}

// The checks on the path and the value come before the walk, so a call they refuse has not touched
// the target. The walk then finds the container that holds the last step's place, and the switch
// writes there. A path that is not regular goes through patch instead.
void Path::set(const std::shared_ptr<Value>& target, std::shared_ptr<Value> value) const {
    if (isRoot()) throw makePathUnexpectedRootError(Components::Path, setLocation);
    if (!isRegular()) throw makePathNotRegularError(Components::Path, setLocation, representation());
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::Path, setLocation);
    // With no components this subtraction would wrap round to the largest uint64, so it relies on
    // the refusal of the root above.
    const uint64_t last = components_.size() - 1;
    // Passing false refuses a set on the way. A set as the container itself is refused by the
    // default case below, since the walk stops on reaching it.
    const auto container = walk(target, last, setLocation, false);
    const Step step(*this, last, setLocation);
    const PathComponent& component = step.component();
    switch (container->typeCode()) {
        case TypeCode::Vec:
            step.expect(Kind::Index);
            ValueVec::cast(container)->set(indexOf(component), value);
            break;
        case TypeCode::Mat:
            step.expect(Kind::Index);
            ValueMat::cast(container)->set(indexOf(component), value);
            break;
        case TypeCode::Tuple:
            step.expect(Kind::Index);
            ValueTuple::cast(container)->set(indexOf(component), std::move(value));
            break;
        case TypeCode::Optional:
            // Whatever the last step, the optional's content is what it addresses.
            ValueOptional::cast(container)->wrap(std::move(value));
            break;
        case TypeCode::Vector:
            step.expect(Kind::Index);
            ValueVector::cast(container)->set(indexOf(component), std::move(value));
            break;
        case TypeCode::Map:
            step.expect(Kind::Key);
            ValueMap::cast(container)->set(component.value(), std::move(value));
            break;
        case TypeCode::XArray:
            step.expect(Kind::Position);
            ValueXArray::cast(container)->set(positionOf(component), std::move(value));
            break;
        case TypeCode::Any:
            step.expect(Kind::Unwrap);
            ValueAny::cast(container)->wrap(std::move(value));
            break;
        case TypeCode::Variant:
            step.expect(Kind::Unwrap);
            ValueVariant::cast(container)->wrap(std::move(value));
            break;
        case TypeCode::Structure:
            step.expect(Kind::Field);
            ValueStructure::cast(container)->set(fieldOf(component), std::move(value));
            break;
        default:
            throw makePathUnsupportedTypeError(Components::Path, setLocation, *container->type());
    }
}

// Walks the value down to the container and takes the last step on the container's type alone. So
// no value is needed at the end: for a map without the key, or a vector of two elements and Index
// 5, the answer is still the element type.
std::shared_ptr<const Type> Path::type(const std::shared_ptr<Value>& target) const {
    if (isRoot()) throw makePathUnexpectedRootError(Components::Path, typeLocation);
    const uint64_t last = components_.size() - 1;
    const auto container = walk(target, last, typeLocation, true);
    const Step step(*this, last, typeLocation);
    const auto containerType = container->type();
    switch (container->typeCode()) {
        case TypeCode::Vec:
            step.expect(Kind::Index);
            return TypeVec::cast(containerType)->elementType();
        case TypeCode::Mat:
            step.expect(Kind::Index);
            return TypeMat::cast(containerType)->elementType();
        case TypeCode::Vector:
            step.expect(Kind::Index);
            return elementTypeOf(containerType);
        case TypeCode::Tuple: {
            step.expect(Kind::Index);
            const auto& members = TypeTuple::cast(containerType)->types();
            const uint64_t index = indexOf(step.component());
            if (index >= members.size())
                throw makePathIndexOutOfRangeError(Components::Path, typeLocation, "Tuple", index, step.subpath());
            return members[index];
        }
        case TypeCode::Optional:
            return elementTypeOf(containerType);
        case TypeCode::Set:
            if (!step.is(Kind::Index) && !step.is(Kind::Element)) throw step.unexpected(Kind::Index);
            return elementTypeOf(containerType);
        case TypeCode::Map:
            if (!step.is(Kind::Key) && !step.is(Kind::Entry)) throw step.unexpected(Kind::Key);
            return TypeMap::cast(containerType)->elementType();
        case TypeCode::XArray:
            step.expect(Kind::Position);
            return elementTypeOf(containerType);
        case TypeCode::Any:
            step.expect(Kind::Unwrap);
            return TypeAny::instance();
        case TypeCode::Variant:
            step.expect(Kind::Unwrap);
            return containerType;
        case TypeCode::Structure:
            step.expect(Kind::Field);
            return TypeStructure::cast(containerType)->check(fieldOf(step.component()))->type();
        default:
            throw makePathUnsupportedTypeError(Components::Path, typeLocation, *containerType);
    }
}

// Follows the path over types alone, so it can run with no value at hand. It checks what a type
// fixes, such as the size of a vec or the members of a tuple; the length of a vector and the
// presence of a key or position are not known here and pass. The result is null once a step goes
// below an any or a variant, and the components from there on are not checked.
std::shared_ptr<const Type> Path::checkType(const std::string& where, const std::shared_ptr<const Type>& type) const {
    if (!type) throw ContainerErrors::unexpectedNullValue(Components::Path, where);
    std::shared_ptr<const Type> current = type;
    for (uint64_t i = 0; i < components_.size(); ++i) {
        const Step step(*this, i, where);
        switch (current->typeCode()) {
            case TypeCode::Vec: {
                step.expect(Kind::Index);
                const auto typeVec = TypeVec::cast(current);
                const uint64_t index = indexOf(step.component());
                if (index >= typeVec->size())
                    throw makePathIndexOutOfRangeError(Components::Path, where, "Vec", index, step.subpath());
                current = typeVec->elementType();
                break;
            }
            case TypeCode::Mat: {
                step.expect(Kind::Index);
                const auto typeMat = TypeMat::cast(current);
                const uint64_t index = indexOf(step.component());
                if (!isMatIndex(index, typeMat->columns(), typeMat->rows()))
                    throw makePathIndexOutOfRangeError(Components::Path, where, "Mat", index, step.subpath());
                current = typeMat->elementType();
                break;
            }
            case TypeCode::Tuple: {
                step.expect(Kind::Index);
                const auto typeTuple = TypeTuple::cast(current);
                const uint64_t index = indexOf(step.component());
                if (index >= typeTuple->types().size())
                    throw makePathIndexOutOfRangeError(Components::Path, where, "Tuple", index, step.subpath());
                current = typeTuple->types()[index];
                break;
            }
            case TypeCode::Optional:
                step.expect(Kind::Unwrap);
                // The reference returned belongs to the type that current holds; the assignment
                // takes its share of the element type before it lets go of the old one.
                current = elementTypeOf(current);
                break;
            case TypeCode::Vector:
                step.expect(Kind::Index);
                current = elementTypeOf(current);
                break;
            case TypeCode::Set:
                if (!step.is(Kind::Index) && !step.is(Kind::Element)) throw step.unexpected(Kind::Index);
                current = elementTypeOf(current);
                break;
            case TypeCode::Map: {
                if (!step.is(Kind::Key) && !step.is(Kind::Entry)) throw step.unexpected(Kind::Key);
                const auto typeMap = TypeMap::cast(current);
                // The value's type is the starting answer: it fits a Key and an Entry followed by
                // Index 1, and only Index 0 replaces it with the key's type.
                current = typeMap->elementType();
                if (step.is(Kind::Entry) && i + 1 < components_.size()) {
                    // An entry is the pair (key, value), as `at` and `type` walk it: Index 0 is
                    // the key, Index 1 the value.
                    const Step member(*this, i + 1, where);
                    member.expect(Kind::Index);
                    const uint64_t index = indexOf(member.component());
                    if (index > 1)
                        throw makePathIndexOutOfRangeError(Components::Path, where, "Tuple", index, member.subpath());
                    if (index == 0) current = typeMap->keyType();
                    // The Index has been used up together with the Entry. For Entry k, Index 0,
                    // Field x, the loop goes from component 0 to 2 and looks for x in the key
                    // type. Without the skip, the 0 would be applied to the key type as a step of
                    // its own.
                    ++i;
                }
                break;
            }
            case TypeCode::XArray:
                step.expect(Kind::Position);
                current = elementTypeOf(current);
                break;
            // Reached only when a component is left to apply: a path that ends on an any or a
            // variant leaves the loop and returns that type.
            case TypeCode::Any:
            case TypeCode::Variant:
                // Below an any or a variant only a value tells the type.
                return nullptr;
            case TypeCode::Structure:
                step.expect(Kind::Field);
                current = TypeStructure::cast(current)->check(fieldOf(step.component()))->type();
                break;
            default:
                throw makePathUnsupportedTypeError(Components::Path, where, *current);
        }
    }
    return current;
}

// Tries the path on the value and stops with false at the first step that cannot be taken, testing
// each condition before the call that depends on it. A null target is still an error, and a path
// without components answers true for a target that is not null.
bool Path::isApplicable(const std::shared_ptr<Value>& target) const {
    if (!target) throw ContainerErrors::unexpectedNullValue(Components::Path, isApplicableLocation);
    std::shared_ptr<Value> current = target;
    for (const auto& component : components_) {
        const auto index = queryIndex(*component);
        const bool isIndex = component->is(Kind::Index) && index;
        switch (current->typeCode()) {
            case TypeCode::Vec: {
                const auto vec = ValueVec::cast(current);
                if (!isIndex || *index >= vec->size()) return false;
                current = vec->at(*index);
                break;
            }
            case TypeCode::Mat: {
                const auto mat = ValueMat::cast(current);
                if (!isIndex || !isMatIndex(*index, mat->typeMat()->columns(), mat->typeMat()->rows())) return false;
                current = mat->at(*index);
                break;
            }
            case TypeCode::Tuple: {
                const auto tuple = ValueTuple::cast(current);
                if (!isIndex || *index >= tuple->size()) return false;
                current = tuple->at(*index);
                break;
            }
            case TypeCode::Vector: {
                const auto vector = ValueVector::cast(current);
                if (!isIndex || *index >= vector->size()) return false;
                current = vector->at(*index);
                break;
            }
            case TypeCode::Optional: {
                const auto optional = ValueOptional::cast(current);
                if (!component->is(Kind::Unwrap) || optional->isNil()) return false;
                current = optional->unwrap();
                break;
            }
            case TypeCode::Any: {
                const auto any = ValueAny::cast(current);
                if (!component->is(Kind::Unwrap) || any->isNil()) return false;
                current = any->unwrap();
                break;
            }
            case TypeCode::Variant:
                if (!component->is(Kind::Unwrap)) return false;
                current = ValueVariant::cast(current)->unwrap();
                break;
            case TypeCode::Structure: {
                const auto structure = ValueStructure::cast(current);
                // fieldOf would cast the value to a string, so the value's type is tested as well
                // as the kind. The name is then looked up with query, whose empty result is turned
                // into false.
                if (!component->is(Kind::Field) || component->value()->typeCode() != TypeCode::String) return false;
                const std::string& name = fieldOf(*component);
                if (!structure->typeStructure()->query(name)) return false;
                current = structure->at(name);
                break;
            }
            case TypeCode::XArray: {
                if (!component->is(Kind::Position) || component->value()->typeCode() != TypeCode::UUId) return false;
                const auto xarray = ValueXArray::cast(current);
                const UUId& position = positionOf(*component);
                // There are two ways to answer false: the position is not in the xarray, or it is
                // there without an element, which walk reports as an error.
                if (!xarray->hasPosition(position)) return false;
                auto stored = xarray->at(position);
                if (!stored) return false;
                current = std::move(stored);
                break;
            }
            case TypeCode::Map: {
                const auto map = ValueMap::cast(current);
                const auto& key = component->value();
                // The key's type is compared first, so contains is asked only about keys of the
                // map's own key type. The kind is tested last: an Index 3 on a map that has the
                // number 3 as a key passes this line and is refused in the final else.
                if (!Type::equal(*key->type(), *map->typeMap()->keyType()) || !map->contains(key)) return false;
                if (component->is(Kind::Key)) {
                    current = map->at(key);
                } else if (component->is(Kind::Entry)) {
                    current = map->entry(key);
                } else {
                    return false;
                }
                break;
            }
            default:
                // Sets are never entered, although `at` reads their elements.
                return false;
        }
    }
    return true;
}

// Returns the number of components when there is none, which patchAt takes as the sign for a plain
// set. For Field a, Entry k, Index 1, Element 2 the answer is 1; the Element is found by a later
// patchAt on the rest of the path.
uint64_t Path::firstEntryOrElement() const {
    for (uint64_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->is(Kind::Entry) || components_[i]->is(Kind::Element)) return i;
    }
    return components_.size();
}

// Checks once, then hands over to patchAt. The recursion calls patchAt and not patch, because the
// rest of a path after an Entry or Element may be regular, which patch refuses.
void Path::patch(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const {
    if (isRegular()) throw makePathIsRegularError(Components::Path, patchLocation, representation());
    if (!target || !value) throw ContainerErrors::unexpectedNullValue(Components::Path, patchLocation);
    patchAt(target, value);
}

// Every change below the first Entry or Element is made on a copy of the element or key, and
// the container is changed last, by taking the old element or entry out and putting the new one
// in; when putting it in fails, the old one goes back. So a failure at any depth leaves the
// target as it was.
void Path::patchAt(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const {
    const uint64_t first = firstEntryOrElement();
    // The recursion ends here: a rest with neither kind in it is an ordinary set on the copy made
    // one level up.
    if (first == components_.size()) {
        set(target, value);
        return;
    }
    // The container is changed in place, so the way to it must not pass through a set element,
    // which would be a copy.
    const auto container = walk(target, first, patchLocation, false);
    const PathComponent& component = *components_[first];
    const uint64_t size = components_.size();

    if (component.is(Kind::Element)) {
        const auto set = ValueSet::cast(container);
        const auto old = set->at(indexOf(component));
        std::shared_ptr<Value> element = value;
        // When the Element ends the path, the value itself becomes the element; otherwise the rest
        // of the path is applied to a copy. For Element 0, Field f and the value 7, the structure
        // at 0 is copied, its f becomes 7, and the copy replaces the old structure.
        if (first + 1 < size) {
            element = Value::copy(old);
            fromComponent(first + 1)->patchAt(element, value);
        }
        set->remove(old);
        try {
            set->add(element);
        } catch (...) {
            set->add(old);
            throw;
        }
        return;
    }

    // An Entry: the key of the map entry, or with Index 1 after it the entry's value.
    const auto map = ValueMap::cast(container);
    const auto& key = component.value();
    // Held here so that the value outlives the discard below and can go back in under either key.
    const std::shared_ptr<Value> stored = map->at(key);
    if (first + 1 < size) {
        const PathComponent& next = *components_[first + 1];
        if (next.is(Kind::Index) && queryIndex(next) == uint64_t(1)) {
            std::shared_ptr<Value> newValue = value;
            if (first + 2 < size) {
                newValue = Value::copy(stored);
                fromComponent(first + 2)->patchAt(newValue, value);
            }
            // The key stays as it is, so nothing is discarded on this branch: one set replaces the
            // value, after the deeper changes have been made on the copy.
            map->set(key, std::move(newValue));
            return;
        }
    }
    // The rest after the Entry and its Index is made before anything changes: an Entry that
    // ends the path fails here with the invalid-index error.
    std::shared_ptr<Value> newKey = value;
    // Entry k, Index 0 makes first + 2 equal to size, and the value is the whole new key. With a
    // Field after the Index, the rest of the path changes a copy of the key, which leaves the old
    // key intact for the discard and the restoring set below.
    if (first + 2 != size) {
        const auto rest = fromComponent(first + 2);
        newKey = Value::copy(key);
        rest->patchAt(newKey, value);
    }
    // The entry moves from the old key to the new one with the same value object. If the set under
    // the new key throws, that value goes back under the old key and the first error is passed on.
    map->discard(key);
    try {
        map->set(newKey, stored);
    } catch (...) {
        map->set(key, stored);
        throw;
    }
}

// Splits the path at its first Element: Field a, Element 2, Field b gives the set path Field a,
// the index 2 and the element path Field b. Once found is true, a later Element is an ordinary
// part of the element path, which can be split again.
PathElementInfo Path::elementInfo() const {
    if (isRegular()) throw makePathIsRegularError(Components::Path, elementInfoLocation, representation());
    PathElementInfo info{make(), make(), 0};
    bool found = false;
    for (const auto& component : components_) {
        if (!found && component->is(Kind::Element)) {
            info.index = indexOf(*component);
            found = true;
            continue;
        }
        (found ? info.elementPath : info.setPath)->append(component);
    }
    return info;
}

// Splits the path round its Entry: Field m, Entry k, Index 0, Field x gives the map path Field m,
// the key k and the key path Field x. An Entry that ends the path is accepted with an empty key
// path, and without an Entry the key stays null.
PathEntryKeyInfo Path::entryKeyInfo() const {
    if (isRegular()) throw makePathIsRegularError(Components::Path, entryKeyInfoLocation, representation());
    PathEntryKeyInfo info{make(), make(), nullptr};
    bool found = false;
    for (uint64_t i = 0; i < components_.size(); ++i) {
        const auto& component = components_[i];
        if (!component->is(Kind::Entry)) {
            (found ? info.keyPath : info.mapPath)->append(component);
            continue;
        }
        found = true;
        info.key = component->value();
        if (i + 1 < components_.size()) {
            const Step next(*this, i + 1, entryKeyInfoLocation);
            // What follows an Entry must be Index 0, the key of the pair; Index 1 leads to the
            // value and raises the error for a path that is not an entry key.
            next.expect(Kind::Index);
            if (indexOf(next.component()) != 0)
                throw makePathNotEntryKeyError(Components::Path, entryKeyInfoLocation, next.subpath());
            // Skips the Index 0, so that the key path starts inside the key.
            ++i;
        }
    }
    return info;
}

}  // namespace Oktra
