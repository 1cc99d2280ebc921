#pragma once
// The xarray value (code 24): a sequence whose elements sit at stable positions (UUIds)
// rather than at indexes, so that mutations can name the place they change.
//
// - The position list holds every position ever inserted, in sequence order; the nil UUId is
//   the end marker and stays last, since positions are only inserted before a listed one.
// - A disabled position stays in the list for good as a tombstone; no operation re-enables it.
// - A position holds a value (an entry of the value map), is empty, or is disabled.
// - The visible elements are the listed positions, in list order, that are not disabled and
//   hold a value; element index i is the i-th visible element.
// The end marker never becomes an element: set, remove and disablePosition refuse it.
//
// Values are shared, not copied (copy copies deeply). A container, used by one thread at a time.
// Copies share the position list and its marks until one of them changes them: a copy of a
// long-edited xarray costs its values, not every position its history listed.

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Oktra_UUId.h"
#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"

namespace Oktra {

class TypeXArray;
class ValueVector;

class ValueXArray final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    using Positions = std::vector<UUId>;
    using DisabledPositions = std::set<UUId>;
    using ValuesByPosition = std::map<UUId, std::shared_ptr<Value>>;
    using Values = std::vector<std::shared_ptr<Value>>;
    using Items = std::vector<std::pair<UUId, std::shared_ptr<Value>>>;
    // The parts as an xarray holds them: nodes from its own pool when it has one (a copy of a
    // long xarray), so that the copy and its release cost a few large allocations, where a node
    // each would churn the general allocator.
    using HeldDisabled = std::pmr::set<UUId>;
    using HeldValues = std::pmr::map<UUId, std::shared_ptr<Value>>;
    // The entry count from which a copy takes a pool of its own.
    static constexpr uint64_t pooledFrom = 256;
    // The three stored parts, as the codecs write and read them.
    struct Storage {
        Positions positions;
        DisabledPositions disabled;
        ValuesByPosition values;
    };

    // A new xarray holding only the end marker.
    static std::shared_ptr<ValueXArray> make(std::shared_ptr<const TypeXArray> typeXArray);
    // TypeErrors 110 unless the value is an xarray.
    static std::shared_ptr<ValueXArray> cast(const std::shared_ptr<Value>& value);
    // The end marker of every xarray: the nil UUId.
    static const UUId& endMarker() { return UUId::invalid(); }
    // Same positions and disabled set, a copy of every stored value.
    std::shared_ptr<ValueXArray> copy() const;

    const std::shared_ptr<const TypeXArray>& typeXArray() const { return typeXArray_; }

    // Inserts `value` at the new position `position`, just before `before`; returns the new
    // position. ContainerErrors 0 for null, TypeErrors 110 for another type, ContainerErrors 40
    // for a value that holds this xarray, 31 when `position` is listed, 30 (naming
    // insertPosition) when `before` is not. Nothing changes on failure.
    UUId insert(const UUId& before, std::shared_ptr<Value> value, const UUId& position);
    // As above at a new random position.
    UUId insert(const UUId& before, std::shared_ptr<Value> value);
    // Inserts before the end marker at a new position; returns the end marker.
    UUId append(std::shared_ptr<Value> value);
    // append of each element in index order; the ones before a failing element stay appended.
    // ContainerErrors 0 for a null vector. Returns the end marker.
    UUId extend(const std::shared_ptr<ValueVector>& vector);
    UUId extend(const Values& values);
    // Lists `position` just before `before`, empty. ContainerErrors 30 when `before` is not
    // listed, 31 when `position` is.
    void insertPosition(const UUId& before, const UUId& position);
    // Erases the position's value and marks it disabled for good. ContainerErrors 30 for the
    // end marker or a position not listed.
    void disablePosition(const UUId& position);
    // Takes the mark back from a disabled position, which holds no value: for a replay only,
    // whose document was made with the commit that inserted the position disabled and is turned
    // into the one made with it enabled. False when the position is not disabled.
    bool restorePosition(const UUId& position);
    // Stores `value` at a listed position (disabled ones too: callers that must not write
    // there test isDisabled first). ContainerErrors 0, TypeErrors 110, ContainerErrors 40,
    // then ContainerErrors 30 for the end marker or a position not listed.
    void set(const UUId& position, std::shared_ptr<Value> value);
    // Erases the position's value, keeping the position; the number erased (0 or 1).
    // ContainerErrors 30 for the end marker or a position not listed.
    uint64_t remove(const UUId& position);

    // The value stored at a listed position, null when it holds none. ContainerErrors 30 for a
    // position not listed.
    std::shared_ptr<Value> at(const UUId& position) const;
    // Visible element `index`; ContainerErrors -2 when there is none.
    std::shared_ptr<Value> at(uint64_t index) const;
    // The position of visible element `index`.
    std::optional<UUId> position(uint64_t index) const;
    // The place of the position in the full list (disabled, empty and end marker counted).
    std::optional<uint64_t> index(const UUId& position) const;
    bool hasPosition(const UUId& position) const { return layout_->listed.count(position) != 0; }
    bool isDisabled(const UUId& position) const { return layout_->disabled.count(position) != 0; }
    const Positions& positions() const { return layout_->positions; }
    // The number of visible elements.
    uint64_t size() const;
    bool empty() const { return size() == 0; }
    Values values() const;
    // A new vector<T> (generic store) holding the visible values, shared.
    std::shared_ptr<ValueVector> toVector() const;
    Items items() const;
    // Whether a visible element equals `value`. ContainerErrors 0, TypeErrors 110.
    bool contains(const std::shared_ptr<Value>& value) const;
    // The position of the first visible element equal to `value`. ContainerErrors 0, TypeErrors 110.
    std::optional<UUId> positionOf(const std::shared_ptr<Value>& value) const;

    // Copies of the three parts (values shared), for writers.
    Storage storage() const;
    // Read-only views of the parts, for walks that need no copy.
    const HeldDisabled& disabledPositions() const { return layout_->disabled; }
    const HeldValues& valuesByPosition() const { return values_; }
    // Replaces the three parts as a reader decoded them. They are not compared with one
    // another; operations on inconsistent parts raise errors rather than misbehave. A null
    // value is refused (ContainerErrors 0).
    void setStorage(Storage storage);

    TypeCode typeCode() const override { return TypeCode::XArray; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "[" + the visible values' representations joined with ", " + "]".
    std::string representation() const override;
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The visible values' hashes folded from 0 (the hash of the vector of the visible values).
    uint64_t hash() const override;
    // Equal positions, disabled sets and values at the same positions.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By type runtime id, position list, disabled set, then the value map entry by entry
    // (position first, then value).
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make() and copy() only.
    ValueXArray(Private, std::shared_ptr<const TypeXArray> typeXArray, bool pooled = false);

private:
    // The position list, the listed positions (for lookups without a walk of the list) and the
    // disabled ones: shared by copies, taken apart (ownLayout) by the first that changes them.
    struct Layout {
        explicit Layout(bool pooled);
        // Before the parts: released after them.
        const std::unique_ptr<std::pmr::unsynchronized_pool_resource> pool;
        Positions positions;
        std::pmr::unordered_set<UUId, UUIdHash> listed;
        HeldDisabled disabled;
    };
    // The layout of every new xarray (the end marker only), never changed in place.
    static const std::shared_ptr<Layout>& emptyLayout();
    // The layout, this xarray's alone, to change.
    Layout& ownLayout();
    void checkValue(const char* where, const std::shared_ptr<Value>& value) const;
    // ContainerErrors 30 at `where` unless the position is listed and not the end marker.
    void checkElementPosition(const char* where, const UUId& position) const;
    void doInsertPosition(const UUId& before, const UUId& position);
    // Calls `visit(position, value)` for each visible element in order until it answers false.
    template <typename Visit>
    void visitVisible(Visit&& visit) const;
    std::string elementsText(bool describe, const NameSpace* nameSpace) const;

    const std::shared_ptr<const TypeXArray> typeXArray_;
    // Before the parts: released after them.
    const std::unique_ptr<std::pmr::unsynchronized_pool_resource> pool_;
    std::pmr::memory_resource* resource() const { return pool_ ? pool_.get() : std::pmr::new_delete_resource(); }
    std::shared_ptr<Layout> layout_;
    HeldValues values_;
};

}  // namespace Oktra
