/*
 * Keeps an ordered list of UUId positions apart from the values held at them, so a position
 * outlives its value. The list, a set of the same positions and the disabled ones form a layout
 * that copies share; ownLayout() clones it before a change if others hold it. Inserting checks the
 * value and positions, then changes the layout, then stores the value. Index-based and
 * whole-content readers go through visitVisible(), which skips disabled and valueless positions,
 * while at(position), equal(), compare() and storage() also reach hidden values. New xarrays start
 * with just an end marker, before which append() inserts.
 */
#include "Oktra_ValueXArray.h"

#include <algorithm>
#include <atomic>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueVector.h"

namespace Oktra {

namespace {
constexpr const char* insertLocation = "Oktra::ValueXArray::insert";
constexpr const char* extendLocation = "Oktra::ValueXArray::extend";
constexpr const char* insertPositionLocation = "Oktra::ValueXArray::insertPosition";
constexpr const char* disablePositionLocation = "Oktra::ValueXArray::disablePosition";
constexpr const char* setLocation = "Oktra::ValueXArray::set";
constexpr const char* removeLocation = "Oktra::ValueXArray::remove";
constexpr const char* atLocation = "Oktra::ValueXArray::at";
constexpr const char* containsLocation = "Oktra::ValueXArray::contains";
constexpr const char* positionOfLocation = "Oktra::ValueXArray::positionOf";
constexpr const char* castLocation = "Oktra::ValueXArray::cast";
constexpr const char* setStorageLocation = "Oktra::ValueXArray::setStorage";
constexpr const char* equalLocation = "Oktra::ValueXArray::equal";
constexpr const char* compareLocation = "Oktra::ValueXArray::compare";

// Lexicographic order of two ascending UUId sequences: the first differing entry decides, a
// proper prefix is less.
template <typename Sequence>
int compareSequences(const Sequence& a, const Sequence& b) {
    // Comparing A, B with A, C is decided by B against C, whatever follows. Comparing A with A, B
    // runs out on the left first and gives less.
    auto x = a.begin();
    auto y = b.begin();
    for (; x != a.end() && y != b.end(); ++x, ++y) {
        const int order = x->compare(*y);
        if (order != orderEqual) return order;
    }
    if (x == a.end() && y == b.end()) return orderEqual;
    return x == a.end() ? orderLess : orderGreater;
}
}  // namespace

// The sets read pool while being built, so it must be initialized before them. A pooled layout
// takes its set nodes from its own pool, which does no locking: just one thread at a time may
// change the layout.
ValueXArray::Layout::Layout(bool pooled)
    : pool(pooled ? std::make_unique<std::pmr::unsynchronized_pool_resource>() : nullptr),
      listed(pool ? pool.get() : std::pmr::new_delete_resource()),
      disabled(pool ? pool.get() : std::pmr::new_delete_resource()) {}

const std::shared_ptr<ValueXArray::Layout>& ValueXArray::emptyLayout() {
    // Left to the end of the process: xarrays released at exit still share it.
    static const auto* const empty = [] {
        // The marker must go into both the list and the set, which have to name the same
        // positions.
        auto layout = std::make_shared<Layout>(false);
        layout->positions.push_back(endMarker());
        layout->listed.insert(endMarker());
        return new std::shared_ptr<Layout>(std::move(layout));
    }();
    return *empty;
}

// Call this before any change to the layout, and take iterators only from what it returns, since
// it may replace layout_. The shared empty layout has its static owner besides each xarray using
// it, so its count is at least 2 and the first write to a new xarray clones it.
ValueXArray::Layout& ValueXArray::ownLayout() {
    if (layout_.use_count() != 1) {
        auto own = std::make_shared<Layout>(layout_->listed.size() + layout_->disabled.size() >= pooledFrom);
        // Assigning a container that uses a memory resource keeps the target's resource, so the
        // copied set nodes come from the new layout's pool and do not depend on the old one's.
        own->positions = layout_->positions;
        own->listed = layout_->listed;
        own->disabled = layout_->disabled;
        layout_ = std::move(own);
    } else {
        // The copies that shared it let go of it, maybe on other threads: what they read comes
        // before what this one writes.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *layout_;
}

// Starts on the shared empty layout, so creating an xarray allocates no layout of its own until
// the first change.
ValueXArray::ValueXArray(Private, std::shared_ptr<const TypeXArray> typeXArray, bool pooled)
    : typeXArray_(std::move(typeXArray)),
      pool_(pooled ? std::make_unique<std::pmr::unsynchronized_pool_resource>() : nullptr),
      layout_(emptyLayout()),
      values_(resource()) {}

std::shared_ptr<ValueXArray> ValueXArray::make(std::shared_ptr<const TypeXArray> typeXArray) {
    return makeValue<ValueXArray>(Private{}, std::move(typeXArray));
}

std::shared_ptr<ValueXArray> ValueXArray::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::XArray)
        throw TypeErrors::castMismatch(Components::ValueXArray, castLocation, *value->type(), Keywords::xarray);
    return std::static_pointer_cast<ValueXArray>(value);
}

std::shared_ptr<ValueXArray> ValueXArray::copy() const {
    // The number of values is known here, so a large copy gets its pool from the start. The layout
    // is shared until one side changes it, but the values are copied, hidden ones included.
    auto copied = makeValue<ValueXArray>(Private{}, typeXArray_, values_.size() >= pooledFrom);
    copied->layout_ = layout_;
    for (const auto& [position, value] : values_) {
        auto held = Value::copy(value);
        hold(held);
        // The source is walked in its own order, so each entry belongs at the end and the hint
        // spares a search.
        copied->values_.emplace_hint(copied->values_.end(), position, std::move(held));
    }
    return copied;
}

// Null is refused first because the next steps dereference the value. The cycle check keeps an
// xarray from coming to hold itself through the value.
void ValueXArray::checkValue(const char* where, const std::shared_ptr<Value>& value) const {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueXArray, where);
    value->checkType(Components::ValueXArray, where, *typeXArray_->elementType());
    refuseCycle(Components::ValueXArray, where, *this, *value);
}

// The end marker is a listed position but no place for a value, so it is refused like an unknown
// one. Disabled positions are not refused here.
void ValueXArray::checkElementPosition(const char* where, const UUId& position) const {
    if (position == endMarker() || !hasPosition(position))
        throw ContainerErrors::positionNotFound(Components::ValueXArray, where, position);
}

UUId ValueXArray::insert(const UUId& before, std::shared_ptr<Value> value, const UUId& position) {
    checkValue(insertLocation, value);
    // Tested before the list is changed, so a position already in use keeps its value and its
    // place.
    if (hasPosition(position))
        throw ContainerErrors::positionAlreadyDefined(Components::ValueXArray, insertLocation, position);
    insertPosition(before, position);
    values_.insert_or_assign(position, std::move(value));
    return position;
}

UUId ValueXArray::insert(const UUId& before, std::shared_ptr<Value> value) {
    return insert(before, std::move(value), UUId::create());
}

UUId ValueXArray::append(std::shared_ptr<Value> value) {
    insert(endMarker(), std::move(value), UUId::create());
    // The answer is the end marker, not the new element's position; callers that need that
    // position must use insert().
    return endMarker();
}

UUId ValueXArray::extend(const std::shared_ptr<ValueVector>& vector) {
    if (!vector) throw ContainerErrors::unexpectedNullValue(Components::ValueXArray, extendLocation);
    // The count is read once, before the loop. Elements are appended one by one and shared with
    // the vector; if one is refused, those before it stay.
    const uint64_t count = vector->size();
    for (uint64_t i = 0; i < count; ++i) append(vector->at(i));
    return endMarker();
}

UUId ValueXArray::extend(const Values& values) {
    for (const auto& value : values) append(value);
    return endMarker();
}

void ValueXArray::insertPosition(const UUId& before, const UUId& position) {
    if (!hasPosition(before))
        throw ContainerErrors::positionNotFound(Components::ValueXArray, insertPositionLocation, before);
    if (hasPosition(position))
        throw ContainerErrors::positionAlreadyDefined(Components::ValueXArray, insertPositionLocation, position);
    doInsertPosition(before, position);
}

void ValueXArray::doInsertPosition(const UUId& before, const UUId& position) {
    // Appending inserts before the end marker, which is normally last: no walk for it.
    Layout& layout = ownLayout();
    // The layout is already this xarray's own here. An iterator found before ownLayout() could
    // point into the list that the other copies still use.
    auto& positions = layout.positions;
    auto place = !positions.empty() && positions.back() == before
                     ? std::prev(positions.end())
                     : std::find(positions.begin(), positions.end(), before);
    layout.listed.insert(position);
    try {
        positions.insert(place, position);
    } catch (...) {
        // Takes the position out of the set again, so that it never names a position the list
        // lacks.
        layout.listed.erase(position);
        throw;
    }
}

// Disabling drops the value but leaves the position in the list, so its neighbours keep their
// order and it can be restored. The isDisabled() test avoids cloning a shared layout for a
// position that is already disabled.
void ValueXArray::disablePosition(const UUId& position) {
    checkElementPosition(disablePositionLocation, position);
    if (!isDisabled(position)) ownLayout().disabled.insert(position);
    values_.erase(position);
}

// Brings back the position, not the value it had when it was disabled. It shows nothing until
// set() gives it a value, unless set() was called while it was disabled. False means it was not
// disabled, and a shared layout is then not cloned.
bool ValueXArray::restorePosition(const UUId& position) {
    return isDisabled(position) && ownLayout().disabled.erase(position) != 0;
}

void ValueXArray::set(const UUId& position, std::shared_ptr<Value> value) {
    checkValue(setLocation, value);
    checkElementPosition(setLocation, position);
    values_.insert_or_assign(position, std::move(value));
}

// Only the value goes: the position stays listed and can be set again. Answers 1 when a value was
// there and 0 when the position was already without one.
uint64_t ValueXArray::remove(const UUId& position) {
    checkElementPosition(removeLocation, position);
    return values_.erase(position);
}

// An unknown position throws, while a listed one without a value, such as a new xarray's end
// marker, answers null. Disabled positions are not skipped, so a value set at one is returned.
std::shared_ptr<Value> ValueXArray::at(const UUId& position) const {
    if (!hasPosition(position)) throw ContainerErrors::positionNotFound(Components::ValueXArray, atLocation, position);
    const auto found = values_.find(position);
    return found == values_.end() ? nullptr : found->second;
}

// Walks in list order and stops as soon as visit answers false. With positions A, B, C and the end
// marker, B disabled and C removed, only A is visited. The visitor must not change the xarray, as
// the walk holds iterators and references into its list and map.
template <typename Visit>
void ValueXArray::visitVisible(Visit&& visit) const {
    for (const auto& position : layout_->positions) {
        if (layout_->disabled.count(position) != 0) continue;
        const auto found = values_.find(position);
        if (found == values_.end()) continue;
        if (!visit(position, found->second)) return;
    }
}

std::shared_ptr<Value> ValueXArray::at(uint64_t index) const {
    std::shared_ptr<Value> result;
    uint64_t count = 0;
    visitVisible([&](const UUId&, const std::shared_ptr<Value>& value) {
        // The count rises after each comparison: for index 2 the first two visible values pass as
        // 0 and 1, and the third matches. Each lookup therefore walks from the start.
        if (count++ != index) return true;
        result = value;
        return false;
    });
    // Stored values are not null, so an empty result means that the walk ended before reaching the
    // index.
    if (!result) throw ContainerErrors::indexOutOfRange(Components::ValueXArray, atLocation, index);
    return result;
}

std::optional<UUId> ValueXArray::position(uint64_t index) const {
    std::optional<UUId> result;
    uint64_t count = 0;
    visitVisible([&](const UUId& position, const std::shared_ptr<Value>&) {
        if (count++ != index) return true;
        result = position;
        return false;
    });
    return result;
}

// Counts places in the whole list, disabled and valueless ones included, unlike position(), which
// counts visible values. With A, B, C listed and B disabled, position(1) is C but index(C) is 2.
std::optional<uint64_t> ValueXArray::index(const UUId& position) const {
    if (!hasPosition(position)) return std::nullopt;
    const Positions& positions = layout_->positions;
    const auto found = std::find(positions.begin(), positions.end(), position);
    if (found == positions.end()) return std::nullopt;
    return static_cast<uint64_t>(found - positions.begin());
}

uint64_t ValueXArray::size() const {
    uint64_t count = 0;
    visitVisible([&](const UUId&, const std::shared_ptr<Value>&) {
        ++count;
        return true;
    });
    return count;
}

ValueXArray::Values ValueXArray::values() const {
    Values result;
    visitVisible([&](const UUId&, const std::shared_ptr<Value>& value) {
        result.push_back(value);
        return true;
    });
    return result;
}

// The vector receives the stored values themselves in visible order; positions and hidden values
// are not carried over.
std::shared_ptr<ValueVector> ValueXArray::toVector() const {
    auto vector = ValueVector::make(typeXArray_->elementsType(), false, StreamBinaryCodec::instance());
    visitVisible([&](const UUId&, const std::shared_ptr<Value>& value) {
        vector->append(value);
        return true;
    });
    return vector;
}

ValueXArray::Items ValueXArray::items() const {
    Items result;
    visitVisible([&](const UUId& position, const std::shared_ptr<Value>& value) {
        result.emplace_back(position, value);
        return true;
    });
    return result;
}

// A null value or one of another type throws instead of counting as not found. Of several equal
// values the first visible one in list order wins, and a match at a disabled position is not seen.
std::optional<UUId> ValueXArray::positionOf(const std::shared_ptr<Value>& value) const {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueXArray, positionOfLocation);
    value->checkType(Components::ValueXArray, positionOfLocation, *typeXArray_->elementType());
    std::optional<UUId> result;
    visitVisible([&](const UUId& position, const std::shared_ptr<Value>& stored) {
        if (!stored->equal(value)) return true;
        result = position;
        return false;
    });
    return result;
}

bool ValueXArray::contains(const std::shared_ptr<Value>& value) const {
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueXArray, containsLocation);
    value->checkType(Components::ValueXArray, containsLocation, *typeXArray_->elementType());
    bool found = false;
    visitVisible([&](const UUId&, const std::shared_ptr<Value>& stored) {
        found = stored->equal(value);
        // Going on only while nothing is found keeps a later mismatch from overwriting a match.
        return !found;
    });
    return found;
}

// Takes everything, including disabled positions, valueless ones and values hidden at disabled
// positions, which is what setStorage() needs to rebuild the same contents.
ValueXArray::Storage ValueXArray::storage() const {
    return Storage{layout_->positions, DisabledPositions(layout_->disabled.begin(), layout_->disabled.end()),
                   ValuesByPosition(values_.begin(), values_.end())};
}

void ValueXArray::setStorage(Storage storage) {
    // The one check: every walk dereferences the stored values.
    for (const auto& entry : storage.values)
        if (!entry.second) throw ContainerErrors::unexpectedNullValue(Components::ValueXArray, setStorageLocation);
    for (const auto& entry : storage.values) hold(entry.second);
    auto layout = std::make_shared<Layout>(storage.positions.size() >= pooledFrom);
    // The set is filled while storage.positions still has its entries; the list is moved out of it
    // further down.
    layout->listed.insert(storage.positions.begin(), storage.positions.end());
    layout->disabled.insert(storage.disabled.begin(), storage.disabled.end());
    HeldValues values(std::make_move_iterator(storage.values.begin()), std::make_move_iterator(storage.values.end()),
                      resource());
    layout->positions = std::move(storage.positions);
    // Both parts are built completely before either is replaced, so a failed allocation above
    // leaves the old contents in place.
    layout_ = std::move(layout);
    values_ = std::move(values);
}

std::shared_ptr<const Type> ValueXArray::type() const {
    return typeXArray_;
}

void ValueXArray::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueXArray::elementsText(bool describe, const NameSpace* nameSpace) const {
    // Descriptions are used only when a description is asked for and the element type is
    // polymorphic; other elements show their plain representation, as the type appended by the
    // caller already covers them.
    const bool polymorphic = describe && isPolymorphicTypeCode(typeXArray_->elementType()->typeCode());
    std::vector<std::string> texts;
    visitVisible([&](const UUId&, const std::shared_ptr<Value>& value) {
        if (!polymorphic)
            texts.push_back(value->representation());
        else
            texts.push_back(nameSpace ? value->descriptionInNameSpace(*nameSpace) : value->description());
        return true;
    });
    return "[" + join(texts, ", ") + "]";
}

std::string ValueXArray::representation() const {
    return elementsText(false, nullptr);
}

std::string ValueXArray::description() const {
    return makeDescription(elementsText(true, nullptr), typeXArray_->representation());
}

std::string ValueXArray::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(elementsText(true, &nameSpace), typeXArray_->representationInNameSpace(nameSpace));
}

// Folds in visible values alone, in order, starting from 0, so an xarray showing nothing hashes to
// 0. Positions and hidden values are left out although equal() compares them: equal xarrays still
// hash alike, but those with the same values at other positions do too.
uint64_t ValueXArray::hash() const {
    uint64_t hash = 0;
    visitVisible([&](const UUId&, const std::shared_ptr<Value>& value) {
        hash = ValueHash::combine(hash, value->hash());
        return true;
    });
    return hash;
}

bool ValueXArray::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueXArray, equalLocation)) return *decided;
    const auto& otherXArray = static_cast<const ValueXArray&>(*other);
    if (typeXArray_->runtimeId() != otherXArray.typeXArray_->runtimeId()) return false;
    // Copies that still share a layout skip the comparison of lists and sets.
    if (layout_ != otherXArray.layout_ &&
        (layout_->positions != otherXArray.layout_->positions || layout_->disabled != otherXArray.layout_->disabled))
        return false;
    // With the sizes equal, the loop below needs to test only one iterator for its end.
    if (values_.size() != otherXArray.values_.size()) return false;
    // Entries pair by position as well as by value: the same values at other positions show
    // other contents.
    for (auto a = values_.begin(), b = otherXArray.values_.begin(); a != values_.end(); ++a, ++b)
        if (a->first != b->first || !a->second->equal(b->second)) return false;
    return true;
}

int ValueXArray::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueXArray, compareLocation)) return *decided;
    const auto& otherXArray = static_cast<const ValueXArray&>(*other);
    // Different type objects may still carry the same runtime id; the comparison then goes on to
    // the contents.
    if (typeXArray_ != otherXArray.typeXArray_) {
        const int typeOrder = typeXArray_->runtimeId().compare(otherXArray.typeXArray_->runtimeId());
        if (typeOrder != orderEqual) return typeOrder;
    }
    if (layout_ != otherXArray.layout_) {
        const Layout& mine = *layout_;
        const Layout& theirs = *otherXArray.layout_;
        if (const int order = compareSequences(mine.positions, theirs.positions); order != orderEqual) return order;
        if (const int order = compareSequences(mine.disabled, theirs.disabled); order != orderEqual) return order;
    }
    // Decides by position before value in each pair. When one side runs out first it is less: a
    // single entry A sorts before the same entry followed by B.
    auto a = values_.begin();
    auto b = otherXArray.values_.begin();
    for (; a != values_.end() && b != otherXArray.values_.end(); ++a, ++b) {
        const int positionOrder = a->first.compare(b->first);
        if (positionOrder != orderEqual) return positionOrder;
        const int valueOrder = a->second->compare(b->second);
        if (valueOrder != orderEqual) return valueOrder;
    }
    if (a == values_.end() && b == otherXArray.values_.end()) return orderEqual;
    return a == values_.end() ? orderLess : orderGreater;
}

// Walks the value map itself, so values at disabled positions are included. The pointers own
// nothing and hold only while the xarray keeps these values.
void ValueXArray::appendHeldValues(std::vector<const Value*>& held) const {
    for (const auto& entry : values_) held.push_back(entry.second.get());
}

}  // namespace Oktra
