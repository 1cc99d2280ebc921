#pragma once
// The set value (code 22): distinct values of the element type, ascending by the elements'
// compare (a total order: NaN after every number, NaN equal to NaN, so no element is lost).
//
// The order is only sound while no element changes in place. The set therefore keeps elements
// that nobody outside a set can reach:
// - add stores its own copy of the value it is given;
// - copy and the algebra share element objects between sets (sets never change an element);
// - every operation that hands an element out (at, min, max, pop, popMax) hands out
//   Value::copy of it. For the kinds that never change (scalars, identifiers, strings,
//   enumerations, keys) that is the element object itself; a mutable composite (a tuple,
//   structure, any, ...) is handed out as a copy, which its holder may change freely, and a
//   blob as a new blob sharing the bytes until either is written.
// A number of a numeric element kind is kept inline in its slot, with no object (a NaN keeps
// its object, as in every holder): a set of numbers costs no allocation per element, and an
// element's object is made when one is asked for, indistinguishable from a kept one.
// elements() is the read-only view of the slots for walks that read numbers as they are kept
// (writers, the Python iterator); values() is the same walk as value objects. Whoever hands an
// element from either to a user hands out Value::copy of it.
//
// Numbers added one at a time (add of an inline number) wait in a list of their bits and go
// into the tree together, sorted, when anything reads the set or the list outgrows the tree
// (pendingFloor, pendingPerElement): a search of the tree per number costs a few cache misses,
// where a sort and a merge walk memory in order. The list is part of the set's value: every
// accessor settles it first, so no caller sees it. It holds at most
// max(pendingFloor, pendingPerElement × size()) numbers of 8 bytes.
//
// A container, used by one thread at a time (reading a set may settle its pending numbers).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "Oktra_OrderedTree.h"
#include "Oktra_ScalarIndex.h"
#include "Oktra_Value.h"
#include "Oktra_ValueHolding.h"
#include "Oktra_ValueList.h"
#include "Oktra_ValueOrder.h"
#include "Oktra_ValueSlot.h"

namespace Oktra {

class TypeSet;
class ValueVector;

class ValueSet final : public Value, public ValueHolding {
    struct Private {
        explicit Private() = default;
    };

public:
    // Ascending by the elements' own compare (SlotOrder); a compare that throws leaves the tree
    // unchanged.
    using Elements = OrderedSet<ValueSlot, SlotOrder>;

    // The elements as value objects, ascending: each inline number made into its object.
    class Values {
    public:
        class Cursor {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = std::shared_ptr<Value>;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = std::shared_ptr<Value>;

            Cursor() = default;
            Cursor(Elements::const_iterator at, TypeCode kind) : at_(at), kind_(kind) {}
            std::shared_ptr<Value> operator*() const { return at_->value(kind_); }
            Cursor& operator++() {
                ++at_;
                return *this;
            }
            Cursor operator++(int) {
                Cursor before = *this;
                ++at_;
                return before;
            }
            friend bool operator==(const Cursor& a, const Cursor& b) { return a.at_ == b.at_; }

        private:
            Elements::const_iterator at_;
            TypeCode kind_ = TypeCode::Void;
        };

        explicit Values(const Elements& elements) : elements_(&elements) {}
        Cursor begin() const { return Cursor(elements_->begin(), elements_->key_comp().kind); }
        Cursor end() const { return Cursor(elements_->end(), elements_->key_comp().kind); }
        uint64_t size() const { return elements_->size(); }

    private:
        const Elements* elements_;
    };

    // A new, empty set; the default value of a set type.
    static std::shared_ptr<ValueSet> make(std::shared_ptr<const TypeSet> typeSet);
    // TypeErrors 110 unless the value is a set.
    static std::shared_ptr<ValueSet> cast(const std::shared_ptr<Value>& value);
    // A new set of the same type sharing this set's element objects.
    std::shared_ptr<ValueSet> copy() const;

    const std::shared_ptr<const TypeSet>& typeSet() const { return typeSet_; }
    uint64_t size() const { return settled().size(); }
    bool empty() const { return settled().empty(); }
    // Read-only, ascending. See the header comment before handing an element to a user.
    const Elements& elements() const { return settled(); }
    Values values() const { return Values(settled()); }
    // The kind of the elements, which the slots of elements() are read with.
    TypeCode elementKind() const { return tree_.key_comp().kind; }
    // Whether numbers added wait to go into the tree: then the next read settles them, which
    // allocates (a path that must not throw declines first).
    bool unsettled() const { return !pending_.empty(); }
    // The value of a slot of elements(): its object, or one made from its number.
    std::shared_ptr<Value> valueOf(const ValueSlot& slot) const { return slot.value(elementKind()); }

    // ContainerErrors 0 for null, TypeErrors 110 for a value of another type.
    bool contains(const std::shared_ptr<Value>& value) const;
    // contains for a key of the element kind held natively (the element type must be that kind).
    bool contains(const ScalarKey& key) const;
    // Counts every change of the elements (an insertion or removal): iterators over elements()
    // hold positions that only an unchanged count keeps valid.
    uint64_t modifications() const {
        settle();
        return modifications_;
    }
    // The place of the element in ascending order; nothing when absent. No checks of its own.
    std::optional<uint64_t> index(const std::shared_ptr<Value>& value) const;
    // ContainerErrors -2: "container is empty" on an empty set, the index error past the end.
    std::shared_ptr<Value> at(uint64_t index) const;
    // ContainerErrors -2 on an empty set.
    std::shared_ptr<Value> min() const;
    std::shared_ptr<Value> max() const;

    // Inserts a copy of `value` unless an equal element is held (then nothing changes).
    // ContainerErrors 0 for null, TypeErrors 110 for another type, ContainerErrors 40 for a
    // value that holds this set.
    void add(const std::shared_ptr<Value>& value);
    // add for a key of the element kind held natively (the element type must be that kind):
    // the element is made only when absent.
    void add(const ScalarKey& key);
    // add for a value the caller hands over and will never change (a reader's freshly decoded
    // value, a map's key): the same checks, but the object itself is stored.
    void addFresh(std::shared_ptr<Value> value);
    // addFresh of a reader's slot of the element kind: inline only for a numeric kind.
    void addFresh(ValueSlot slot);
    // add of each element in index order; the elements before a failing one stay added.
    // ContainerErrors 0 for a null vector.
    void extend(const std::shared_ptr<ValueVector>& vector);
    // The same for a list of values, checked first and stored together, sorted once (or found
    // ascending): appended in one pass into an empty set or after its greatest element, else
    // merged with the elements; the first of equal ones is kept, as add keeps it. True when the
    // values came ascending and went after the greatest element.
    bool extend(const ValueList& values);
    // extend that takes the values over (no reference is taken per value).
    bool extend(ValueList&& values);
    // The same for values as slots: an inline number (of a numeric element kind only) or an
    // object, checked as add checks it.
    bool extend(std::vector<ValueSlot>&& values);
    // ContainerErrors -1 when absent; the checks of add.
    void remove(const std::shared_ptr<Value>& value);
    // remove that ignores an absent value.
    void discard(const std::shared_ptr<Value>& value);
    // Removes and returns the smallest (pop) or greatest (popMax); ContainerErrors -2 when empty.
    std::shared_ptr<Value> pop();
    std::shared_ptr<Value> popMax();
    void clear() {
        if (!tree_.empty() || !pending_.empty()) ++modifications_;
        std::vector<uint64_t>().swap(pending_);
        tree_.clear();
    }

    // The algebra with another set of the same set type: ContainerErrors 0 for a null other,
    // TypeErrors 110 naming this set's type as expected for another set type. Results are new
    // sets of this set's type sharing the operands' element objects; an element held by both
    // is taken from this set. The update forms build the result apart and swap it in, so a
    // failure leaves this set as it was.
    std::shared_ptr<ValueSet> union_(const std::shared_ptr<ValueSet>& other) const;
    std::shared_ptr<ValueSet> intersection(const std::shared_ptr<ValueSet>& other) const;
    std::shared_ptr<ValueSet> difference(const std::shared_ptr<ValueSet>& other) const;
    std::shared_ptr<ValueSet> symmetricDifference(const std::shared_ptr<ValueSet>& other) const;
    // The update forms that can bring in elements of other also refuse (ContainerErrors 40) an
    // element that holds this set.
    void unionUpdate(const std::shared_ptr<ValueSet>& other);
    void intersectionUpdate(const std::shared_ptr<ValueSet>& other);
    void differenceUpdate(const std::shared_ptr<ValueSet>& other);
    void symmetricDifferenceUpdate(const std::shared_ptr<ValueSet>& other);
    bool isDisjoint(const std::shared_ptr<ValueSet>& other) const;
    bool isSubset(const std::shared_ptr<ValueSet>& other) const;
    bool isSuperset(const std::shared_ptr<ValueSet>& other) const;

    TypeCode typeCode() const override { return TypeCode::Set; }
    std::shared_ptr<const Type> type() const override;
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // "{" + the elements' representations, ascending, joined with ", " + "}".
    std::string representation() const override;
    // Polymorphic elements by their descriptions, + ":" + the set type.
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // The elements' hashes folded from 0, ascending; the type does not enter.
    uint64_t hash() const override;
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By set type runtime id, then by count (fewer is less), then element by element.
    int compare(const std::shared_ptr<Value>& other) const override;

    void appendHeldValues(std::vector<const Value*>& held) const;

    // Through make(), copy() and the algebra only.
    ValueSet(Private, std::shared_ptr<const TypeSet> typeSet, Elements elements);

private:
    // Pending numbers settle when they reach max(pendingFloor, pendingPerElement × size()): the
    // merges of a set built by adds then cost about twice its size in all.
    static constexpr size_t pendingFloor = 4096;
    static constexpr size_t pendingPerElement = 2;

    // The tree with the pending numbers in it. Settling changes how the set is kept, not its
    // value, so a const reader may do it (sets are never made const).
    Elements& settled() {
        settle();
        return tree_;
    }
    const Elements& settled() const {
        settle();
        return tree_;
    }
    void settle() const {
        if (!pending_.empty()) const_cast<ValueSet*>(this)->settlePending();
    }
    void settlePending();
    // add of an inline number (not a NaN) of the element kind.
    void pend(uint64_t bits);

    enum class Merge { Union, Intersection, Difference, SymmetricDifference };

    void checkElement(const char* where, const std::shared_ptr<Value>& value) const;
    void checkOther(const char* where, const std::shared_ptr<ValueSet>& other) const;
    // The elements of other that the merge would bring in must not hold this set.
    void refuseCycles(const char* where, const ValueSet& other) const;
    Elements merged(Merge merge, const ValueSet& other) const;
    std::shared_ptr<ValueSet> mergedSet(Merge merge, const ValueSet& other) const;
    std::shared_ptr<Value> handOut(Elements::const_iterator position) const;
    // The slot of a value of the element type (checked by the caller): a number inline, any
    // other value (a NaN included) as the object itself.
    ValueSlot slotOf(std::shared_ptr<Value> value) const { return tree_.key_comp().slotOf(std::move(value)); }
    // The slot extend stores for a value: checked, and a copy unless it never changes.
    ValueSlot storedSlot(std::shared_ptr<Value>&& value) const;
    // Stores copies (already checked) of values, as add of each would.
    bool build(std::vector<ValueSlot> copies);
    // build for a numeric kind, by the numbers' images.
    bool buildNumbers(std::vector<ValueSlot> copies);
    // build's merge of many ascending, distinct copies with the elements into a new tree, a
    // held element kept ahead of an equal copy: newBelow(copy index, element position) and
    // heldBelow(element position, copy index) are the order between the two.
    template <class NewBelow, class HeldBelow, class HoldNew>
    void mergeIn(std::vector<ValueSlot>& copies, NewBelow newBelow, HeldBelow heldBelow, HoldNew holdNew);
    // build's insertion of a few values among many elements.
    template <class HoldNew>
    void insertEach(std::vector<ValueSlot>& copies, HoldNew holdNew);
    // Sorts slots of a numeric kind and their images by the images, and keeps the first of
    // equal ones.
    static void sortUniqueByImages(std::vector<ValueSlot>& slots, std::vector<uint64_t>& images);
    // The stored element and its removal for pop and popMax.
    std::shared_ptr<Value> takeOut(Elements::const_iterator position);
    std::string elementsText(bool describe, const NameSpace* nameSpace) const;

    const std::shared_ptr<const TypeSet> typeSet_;
    Elements tree_;
    std::vector<uint64_t> pending_;  // the bits of numbers added, in the order added
    uint64_t modifications_ = 0;
    mutable ScalarIndex index_;  // for contains(ScalarKey)
};

}  // namespace Oktra
