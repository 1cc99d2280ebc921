/*
 * Guards a sequence of same-typed values: arguments are checked here, and the elements are kept by
 * one of two stores behind a common interface. The stores are handed indexes and values that have
 * already passed the checks, so a new mutating method has to check before it touches the store.
 * isSized() tells which store is present, and the static casts to a concrete store depend on it.
 * Whole-vector reads such as hash, equal and compare walk the generic slots directly where they
 * can, and otherwise go through a value for each element; both routes must agree.
 */
#include "Oktra_ValueVector.h"

#include <algorithm>
#include <cstring>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueVectorStoreGeneric.h"
#include "Oktra_ValueVectorStoreSized.h"

namespace Oktra {

namespace {
// The name of the failing operation for error messages. Two are shared: appendTyped reports as
// append, and the null and type checks of remove report as index.
constexpr const char* makeLocation = "Oktra::ValueVector::make";
constexpr const char* castLocation = "Oktra::ValueVector::cast";
constexpr const char* atLocation = "Oktra::ValueVector::at";
constexpr const char* frontLocation = "Oktra::ValueVector::front";
constexpr const char* backLocation = "Oktra::ValueVector::back";
constexpr const char* setLocation = "Oktra::ValueVector::set";
constexpr const char* appendLocation = "Oktra::ValueVector::append";
constexpr const char* insertLocation = "Oktra::ValueVector::insert";
constexpr const char* extendLocation = "Oktra::ValueVector::extend";
constexpr const char* popLocation = "Oktra::ValueVector::pop";
constexpr const char* removeLocation = "Oktra::ValueVector::remove";
constexpr const char* indexLocation = "Oktra::ValueVector::index";
constexpr const char* countLocation = "Oktra::ValueVector::count";
constexpr const char* exchangeLocation = "Oktra::ValueVector::exchange";
constexpr const char* appendNumbersLocation = "Oktra::ValueVector::appendNumbers";
constexpr const char* numberTypeMismatch = "the numbers are not of the element kind";
constexpr const char* equalLocation = "Oktra::ValueVector::equal";
constexpr const char* compareLocation = "Oktra::ValueVector::compare";

const std::string& component() {
    return Components::ValueVector;
}
}  // namespace

ValueVector::ValueVector(Private, std::shared_ptr<const TypeVector> typeVector,
                         std::shared_ptr<ValueVectorStoring> store)
    : typeVector_(std::move(typeVector)), store_(std::move(store)) {}

std::shared_ptr<ValueVector> ValueVector::make(std::shared_ptr<const TypeVector> typeVector, bool packSized,
                                               const std::shared_ptr<StreamCodecInstancing>& codec) {
    // A null codec is an error only on this path, where a packed store is both asked for and
    // possible; otherwise the codec is not looked at.
    if (packSized && ValueVectorStoreSized::admits(*typeVector->elementType())) {
        if (!codec) throw ContainerErrors::unexpectedNullValue(component(), makeLocation);
        // The store gets a copy of the type pointer, because typeVector is still needed by
        // whichever return is reached.
        auto sized = ValueVectorStoreSized::make(typeVector, codec);
        // A type that encodes to nothing (an empty tuple, say) leaves no bytes to count elements
        // by; the generic store keeps such elements instead.
        if (sized->elementSize() > 0) return makeValue<ValueVector>(Private{}, std::move(typeVector), std::move(sized));
    }
    // Reached in three cases: packing was not asked for, the element type is not admitted, or its
    // encoding takes zero bytes.
    auto generic = ValueVectorStoreGeneric::make(typeVector);
    return makeValue<ValueVector>(Private{}, std::move(typeVector), std::move(generic));
}

std::shared_ptr<ValueVector> ValueVector::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Vector)
        throw TypeErrors::castMismatch(component(), castLocation, *value->type(), Keywords::vector);
    return std::static_pointer_cast<ValueVector>(value);
}

std::shared_ptr<ValueVector> ValueVector::copy() const {
    return makeValue<ValueVector>(Private{}, typeVector_, store_->copy());
}

const std::shared_ptr<const Type>& ValueVector::elementType() const {
    return typeVector_->elementType();
}

bool ValueVector::isPackSized() const {
    return sizedStore() != nullptr;
}

// The pointer is borrowed and stays valid as long as this vector, whose store is never replaced.
// Writing through it goes past the checks of this class.
ValueVectorStoreSized* ValueVector::sizedStore() const {
    return store_->isSized() ? static_cast<ValueVectorStoreSized*>(store_.get()) : nullptr;
}

// Null tells the caller to read through at() instead. Positions in the returned slots do not
// survive a call that grows or shrinks the vector.
const ValueSlots* ValueVector::genericElements() const {
    if (store_->isSized()) return nullptr;
    return &static_cast<const ValueVectorStoreGeneric*>(store_.get())->elements();
}

// Takes one of three routes: a packed store of native numbers takes the bytes as they are, the
// generic store takes the numbers without value objects, and any other packed store gets a value
// made for each number.
template <class Number>
void ValueVector::appendNumbers(const Number* numbers, uint64_t count) {
    using Kind = typename NumberKindOf<Number>::type;
    // Comes first because the routes below trust Number: the bytes of a double appended to a store
    // of another kind would be read back as different numbers.
    if (elementType()->typeCode() != Kind::code)
        throw PanicErrors::panic(component(), appendNumbersLocation, numberTypeMismatch);
    // The reinterpret cast holds only under isNative(), where an element's encoding is the number
    // as it lies in memory.
    if (auto* sized = sizedStore(); sized && sized->isNative()) {
        if (count > 0) sized->appendEncoded(reinterpret_cast<const uint8_t*>(numbers), count);
        return;
    }
    // Numbers hold no values and have the element type: nothing to check per element.
    if (!store_->isSized()) return static_cast<ValueVectorStoreGeneric*>(store_.get())->appendNumbers(numbers, count);
    // All values are made before the store is touched, so a failure in makeMany leaves the vector
    // as it was.
    ValueList made;
    Kind::makeMany(numbers, count, made);
    store_->reserve(store_->size() + count);
    for (auto& value : made) store_->append(std::move(value));
}

// The template's body is visible only in this source file, so each number kind is instantiated
// here for callers elsewhere to link against. A kind left out of the list would compile at the
// call and fail at link time.
#define OKTRA_APPEND_NUMBERS(Kind) \
    template void ValueVector::appendNumbers(const Value##Kind::NumberType* numbers, uint64_t count);
OKTRA_VALUE_NUMBER_KINDS(OKTRA_APPEND_NUMBERS)
#undef OKTRA_APPEND_NUMBERS

uint64_t ValueVector::size() const {
    // Asked on every step of an iterator: the store's own size, without the virtual call.
    if (store_->isSized()) return static_cast<const ValueVectorStoreSized&>(*store_).size();
    return static_cast<const ValueVectorStoreGeneric&>(*store_).size();
}

bool ValueVector::empty() const {
    return store_->empty();
}

uint64_t ValueVector::capacity() const {
    return store_->capacity();
}

void ValueVector::reserve(uint64_t count) {
    store_->reserve(count);
}

// No value comes from the caller, so there is no element to check; the store makes the defaults
// itself.
void ValueVector::resize(uint64_t count) {
    store_->resize(count);
}

void ValueVector::shrinkToFit() {
    store_->shrinkToFit();
}

void ValueVector::clear() {
    store_->clear();
}

// null, then type: the value checks shared by every operation that brings a value in.
void ValueVector::checkElement(const char* where, const std::shared_ptr<Value>& value) const {
    // The null test has to precede the type check, which dereferences the value. The caller's
    // location is passed in so that the error names the public operation.
    if (!value) throw ContainerErrors::unexpectedNullValue(component(), where);
    checkHeldType(*value, component(), where, *typeVector_->elementType());
}

std::shared_ptr<Value> ValueVector::at(uint64_t index) const {
    // Tested apart from the range so that an empty vector gets its own error: at(0) on no elements
    // reports an empty container, while at(3) on three elements reports index 3.
    if (store_->empty()) throw ContainerErrors::empty(component(), atLocation);
    if (index >= store_->size()) throw ContainerErrors::indexOutOfRange(component(), atLocation, index);
    return store_->at(index);
}

std::shared_ptr<Value> ValueVector::front() const {
    if (store_->empty()) throw ContainerErrors::empty(component(), frontLocation);
    return store_->at(0);
}

std::shared_ptr<Value> ValueVector::back() const {
    // Also protects the subtraction below, since size() - 1 on an unsigned zero would wrap to the
    // largest index.
    if (store_->empty()) throw ContainerErrors::empty(component(), backLocation);
    return store_->at(store_->size() - 1);
}

void ValueVector::set(uint64_t index, std::shared_ptr<Value> value) {
    if (store_->empty()) throw ContainerErrors::empty(component(), setLocation);
    if (index >= store_->size()) throw ContainerErrors::indexOutOfRange(component(), setLocation, index);
    checkElement(setLocation, value);
    // A vector that came to hold itself, directly or through a nested container, would be kept
    // alive by its own shared pointers, and hash or representation would recurse without end. The
    // check reads *value, so it must follow the null check and precede the move.
    refuseCycle(component(), setLocation, *this, *value);
    store_->set(index, std::move(value));
}

void ValueVector::append(std::shared_ptr<Value> value) {
    checkElement(appendLocation, value);
    refuseCycle(component(), appendLocation, *this, *value);
    store_->append(std::move(value));
}

void ValueVector::appendTyped(std::shared_ptr<Value> value) {
    // The null test stays even though the type is taken on trust, because the cycle check
    // dereferences the value.
    if (!value) throw ContainerErrors::unexpectedNullValue(component(), appendLocation);
    // An element of a kind without parameters neither holds values nor is this vector.
    if (!isPrimitiveTypeCode(typeVector_->elementType()->typeCode()))
        refuseCycle(component(), appendLocation, *this, *value);
    store_->append(std::move(value));
}

void ValueVector::insert(uint64_t index, std::shared_ptr<Value> value) {
    // Uses > where set uses >=, because the end is a valid place to insert: with three elements,
    // index 3 appends and index 4 is refused.
    if (index > store_->size()) throw ContainerErrors::indexOutOfRange(component(), insertLocation, index);
    checkElement(insertLocation, value);
    refuseCycle(component(), insertLocation, *this, *value);
    store_->insert(index, std::move(value));
}

void ValueVector::extend(const std::shared_ptr<ValueVector>& other) {
    if (!other) throw ContainerErrors::unexpectedNullValue(component(), extendLocation);
    // Compares runtime ids rather than pointers, so two separate type objects for the same vector
    // type are accepted.
    if (other->typeVector_->runtimeId() != typeVector_->runtimeId())
        throw TypeErrors::valueTypeMismatch(component(), extendLocation, *other->typeVector_, *typeVector_);
    // Sharing the other's elements must not make this vector hold itself; the vector itself
    // holds none of its own elements, so extending with itself is always sound.
    if (other.get() != this) refuseCycle(component(), extendLocation, *this, *other);
    // Stores of one kind copy elements directly. This is also the route for extending with itself,
    // so the store has to cope with being its own source.
    if (other->isPackSized() == isPackSized()) return store_->extend(*other->store_);
    // Different stores meet through values. Gather first, so that a failing read changes nothing.
    const uint64_t count = other->store_->size();
    std::vector<std::shared_ptr<Value>> added;
    added.reserve(count);
    for (uint64_t i = 0; i < count; ++i) added.push_back(other->store_->at(i));
    // Goes to the store without checkElement: both vectors have the same type, so the elements
    // already fit.
    for (auto& value : added) store_->append(std::move(value));
}

std::shared_ptr<Value> ValueVector::pop(uint64_t index) {
    if (store_->empty()) throw ContainerErrors::empty(component(), popLocation);
    if (index >= store_->size()) throw ContainerErrors::indexOutOfRange(component(), popLocation, index);
    return store_->remove(index);
}

void ValueVector::remove(const std::shared_ptr<Value>& value) {
    // index() has refused null by the time *value is read for the error below. Only the first
    // match goes: removing 5 from [5, 7, 5] leaves [7, 5].
    const auto position = index(value);
    if (!position) throw ContainerErrors::notInContainer(component(), removeLocation, *value);
    pop(*position);
}

std::optional<uint64_t> ValueVector::index(const std::shared_ptr<Value>& value) const {
    checkElement(indexLocation, value);
    return store_->index(value);
}

uint64_t ValueVector::count(const std::shared_ptr<Value>& value) const {
    checkElement(countLocation, value);
    uint64_t found = 0;
    // Comparing slots spares making a value object for each inline number. The element kind's code
    // goes along with each comparison.
    if (const auto* elements = genericElements()) {
        const ValueSlot wanted(value);
        const TypeCode code = elementType()->typeCode();
        for (const auto& element : *elements)
            if (wanted.equal(element, code)) ++found;
        return found;
    }
    const uint64_t size = store_->size();
    for (uint64_t i = 0; i < size; ++i)
        if (value->equal(store_->at(i))) ++found;
    return found;
}

void ValueVector::exchange(uint64_t a, uint64_t b) {
    // No separate empty test is needed: with size 0, whatever a is, it fails the first range
    // check.
    const uint64_t size = store_->size();
    if (a >= size) throw ContainerErrors::indexOutOfRange(component(), exchangeLocation, a);
    if (b >= size) throw ContainerErrors::indexOutOfRange(component(), exchangeLocation, b);
    store_->exchange(a, b);
}

std::shared_ptr<const Type> ValueVector::type() const {
    return typeVector_;
}

void ValueVector::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

// "[" + the element texts + "]": representations, or descriptions (within the namespace when
// one is given) for polymorphic element types, whose elements name their own types.
std::string ValueVector::elementsText(const NameSpace* nameSpace, bool describe) const {
    // An element type such as any does not say what each element is, so in descriptions those
    // elements must name their own types. With describe false, the plain representation is used
    // whatever the type, and nameSpace plays no part.
    const bool polymorphic = describe && isPolymorphicTypeCode(typeVector_->elementType()->typeCode());
    const uint64_t size = store_->size();
    std::vector<std::string> texts;
    texts.reserve(size);
    for (uint64_t i = 0; i < size; ++i) {
        const auto element = store_->at(i);
        if (!polymorphic)
            texts.push_back(element->representation());
        else
            texts.push_back(nameSpace ? element->descriptionInNameSpace(*nameSpace) : element->description());
    }
    return "[" + join(texts, ", ") + "]";
}

std::string ValueVector::representation() const {
    return elementsText(nullptr, false);
}

std::string ValueVector::description() const {
    return makeDescription(elementsText(nullptr, true), typeVector_->representation());
}

std::string ValueVector::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(elementsText(&nameSpace, true), typeVector_->descriptionInNameSpace(nameSpace));
}

uint64_t ValueVector::hash() const {
    uint64_t hash = 0;
    // A packed and a generic vector can be equal, so both loops must fold the same element hashes
    // in the same order. An empty vector hashes to 0 either way.
    if (const auto* elements = genericElements()) {
        const TypeCode code = elementType()->typeCode();
        for (const auto& element : *elements) hash = ValueHash::combine(hash, element.hash(code));
        return hash;
    }
    const uint64_t size = store_->size();
    for (uint64_t i = 0; i < size; ++i) hash = ValueHash::combine(hash, store_->at(i)->hash());
    return hash;
}

bool ValueVector::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, component(), equalLocation)) return *decided;
    const auto& otherVector = static_cast<const ValueVector&>(*other);
    if (typeVector_->runtimeId() != otherVector.typeVector_->runtimeId()) return false;
    const uint64_t size = store_->size();
    // Settles the size before any element is read, since the loops below index both vectors up to
    // this one size.
    if (size != otherVector.store_->size()) return false;
    const auto* elements = genericElements();
    const auto* otherElements = otherVector.genericElements();
    // Slots can be compared only when both vectors are generic. If either is packed, the loop
    // further down compares values made by at(), so the kind of store does not affect the result.
    if (elements && otherElements) {
        const TypeCode code = elementType()->typeCode();
        for (uint64_t i = 0; i < size; ++i)
            if (!(*elements)[i].equal((*otherElements)[i], code)) return false;
        return true;
    }
    for (uint64_t i = 0; i < size; ++i)
        if (!store_->at(i)->equal(otherVector.store_->at(i))) return false;
    return true;
}

int ValueVector::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, component(), compareLocation)) return *decided;
    const auto& otherVector = static_cast<const ValueVector&>(*other);
    // Vectors sharing one type object skip the id comparison. Different objects may still carry
    // the same id, so the order then comes from the ids and not from the pointers.
    if (typeVector_ != otherVector.typeVector_) {
        const int typeOrder = typeVector_->runtimeId().compare(otherVector.typeVector_->runtimeId());
        if (typeOrder != orderEqual) return typeOrder;
    }
    const uint64_t size = store_->size();
    const uint64_t otherSize = otherVector.store_->size();
    // A shorter vector sorts first whatever it holds, so this is not dictionary order: [9] comes
    // before [1, 2].
    if (size != otherSize) return size < otherSize ? orderLess : orderGreater;
    const auto* elements = genericElements();
    const auto* otherElements = otherVector.genericElements();
    if (elements && otherElements) {
        // Both types have one runtime id, so one element kind.
        const TypeCode code = elementType()->typeCode();
        // The first differing position decides: for [1, 5, 0] against [1, 3, 9], index 1 settles
        // it and index 2 is never read.
        for (uint64_t i = 0; i < size; ++i)
            if (const int order = (*elements)[i].compare((*otherElements)[i], code); order != orderEqual) return order;
        return orderEqual;
    }
    for (uint64_t i = 0; i < size; ++i) {
        const int order = store_->at(i)->compare(otherVector.store_->at(i));
        if (order != orderEqual) return order;
    }
    return orderEqual;
}

// Adds to held without clearing it, so one list can gather from several containers. The pointers
// are borrowed and last only while the elements do. Inline numbers have no object and are skipped,
// and nested elements are not followed.
void ValueVector::appendHeldValues(std::vector<const Value*>& held) const {
    // A packed store keeps encodings, not objects, and its element types cannot hold an any.
    if (const auto* elements = genericElements())
        for (const auto& element : *elements)
            if (element.object) held.push_back(element.object.get());
}

}  // namespace Oktra
