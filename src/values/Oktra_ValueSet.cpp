/*
 * Keeps a sorted set of distinct values in an ordered tree, next to a list of raw number bits that
 * wait to enter it. add puts inline numbers on the list, and settled() moves them into the tree
 * before the elements are read, removed or merged. Bulk input is turned into slots, then appended,
 * inserted singly or merged, depending on its order and its size against the tree. The set algebra
 * walks two settled trees in step and builds a third. Changes raise modifications_, which tells
 * iterators and the index for native keys that their positions may be out of date.
 */
#include "Oktra_ValueSet.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_NameSpace.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeSet.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueNumberKinds.h"
#include "Oktra_ValueVector.h"

namespace Oktra {

namespace {
// Passed as `where` to the shared checks, so an error names the operation that was called.
// addLocation also serves addFresh and the bulk extends, whose element checks are those of add.
constexpr const char* addLocation = "Oktra::ValueSet::add";
constexpr const char* atLocation = "Oktra::ValueSet::at";
constexpr const char* castLocation = "Oktra::ValueSet::cast";
constexpr const char* compareLocation = "Oktra::ValueSet::compare";
constexpr const char* containsLocation = "Oktra::ValueSet::contains";
constexpr const char* differenceLocation = "Oktra::ValueSet::difference";
constexpr const char* differenceUpdateLocation = "Oktra::ValueSet::differenceUpdate";
constexpr const char* discardLocation = "Oktra::ValueSet::discard";
constexpr const char* equalLocation = "Oktra::ValueSet::equal";
constexpr const char* extendLocation = "Oktra::ValueSet::extend";
constexpr const char* intersectionLocation = "Oktra::ValueSet::intersection";
constexpr const char* intersectionUpdateLocation = "Oktra::ValueSet::intersectionUpdate";
constexpr const char* isDisjointLocation = "Oktra::ValueSet::isDisjoint";
constexpr const char* isSubsetLocation = "Oktra::ValueSet::isSubset";
constexpr const char* isSupersetLocation = "Oktra::ValueSet::isSuperset";
constexpr const char* maxLocation = "Oktra::ValueSet::max";
constexpr const char* minLocation = "Oktra::ValueSet::min";
constexpr const char* popLocation = "Oktra::ValueSet::pop";
constexpr const char* popMaxLocation = "Oktra::ValueSet::popMax";
constexpr const char* removeLocation = "Oktra::ValueSet::remove";
constexpr const char* symmetricDifferenceLocation = "Oktra::ValueSet::symmetricDifference";
constexpr const char* symmetricDifferenceUpdateLocation = "Oktra::ValueSet::symmetricDifferenceUpdate";
constexpr const char* unionLocation = "Oktra::ValueSet::union_";
constexpr const char* unionUpdateLocation = "Oktra::ValueSet::unionUpdate";

// Pairs an image with the index its slot had before sorting, so the sort shuffles plain integers
// and a slot is moved once, at the end.
struct ImagePlace {
    uint64_t image;
    size_t place;
};

// Sorts by image, equal images keeping their order: a least significant digit radix sort,
// one pass over the entries per byte in which their images differ (a few for numbers of a
// narrow range), where a comparison sort makes a pass per halving and mispredicts half its
// comparisons.
void sortByImage(std::vector<ImagePlace>& keyed) {
    // Clearing and summing 256 counters per byte does not pay off for so few entries, and the
    // stable sort gives the same order. This return also takes care of an empty list, for which
    // keyed.front() below would be undefined.
    if (keyed.size() < 256) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const ImagePlace& a, const ImagePlace& b) { return a.image < b.image; });
        return;
    }
    constexpr unsigned bytes = sizeof(uint64_t);
    // One table of counts per byte position, all filled in a single walk. The passes only reorder
    // the entries, so counts taken up front stay right for the later passes.
    std::array<std::array<size_t, 256>, bytes> counts{};
    for (const ImagePlace& entry : keyed)
        for (unsigned byte = 0; byte < bytes; ++byte) ++counts[byte][(entry.image >> (8 * byte)) & 0xff];
    std::vector<ImagePlace> spare(keyed.size());
    for (unsigned byte = 0; byte < bytes; ++byte) {
        auto& count = counts[byte];
        // When one byte value accounts for every entry, the pass would change nothing. If all
        // images are below 65536, the six upper bytes are zero throughout and at most two passes
        // run.
        if (count[(keyed.front().image >> (8 * byte)) & 0xff] == keyed.size()) continue;  // a byte all share
        size_t offset = 0;
        // Turns counts into start offsets: the exchange leaves the running offset in the slot and
        // returns the old count to be added. Counts 2, 0, 3 become offsets 0, 2, 2.
        for (size_t& slot : count) offset += std::exchange(slot, offset);
        // Reading front to back and advancing the offset after each write keeps entries with the
        // same byte in their present order. Later passes depend on this, since they must not undo
        // the order of the lower bytes.
        for (const ImagePlace& entry : keyed) spare[count[(entry.image >> (8 * byte)) & 0xff]++] = entry;
        // After the swap keyed holds the newest order, so the result ends up there whether the
        // number of passes is odd or even.
        keyed.swap(spare);
    }
}

}  // namespace

// Expects elements already ordered and distinct under their own comparator, as copy and the
// algebra supply them. They are passed to hold again because this set is a new holder of objects
// that other sets may share.
ValueSet::ValueSet(Private, std::shared_ptr<const TypeSet> typeSet, Elements elements)
    : typeSet_(std::move(typeSet)), tree_(std::move(elements)) {
    for (const auto& element : tree_) hold(element.object);
}

std::shared_ptr<ValueSet> ValueSet::make(std::shared_ptr<const TypeSet> typeSet) {
    // typeSet must not be null: it is read here and moved away on the next line. The element kind
    // goes into the comparator, and elementKind() later reads it back from there.
    Elements elements(SlotOrder{typeSet->elementType()->typeCode()});
    return makeValue<ValueSet>(Private{}, std::move(typeSet), std::move(elements));
}

// The type code decides, so the static cast needs no runtime check of its own. value is
// dereferenced at once and must not be null.
std::shared_ptr<ValueSet> ValueSet::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::Set)
        throw TypeErrors::castMismatch(Components::ValueSet, castLocation, *value->type(), Keywords::set);
    return std::static_pointer_cast<ValueSet>(value);
}

// Waiting numbers enter the tree before it is copied, so the copy starts with an empty list and a
// modification count of its own, at 0.
std::shared_ptr<ValueSet> ValueSet::copy() const {
    // Elements never change while in a set, so the copy may share them.
    return makeValue<ValueSet>(Private{}, typeSet_, settled());
}

void ValueSet::checkElement(const char* where, const std::shared_ptr<Value>& value) const {
    // Has to come first, because the type check below dereferences the value.
    if (!value) throw ContainerErrors::unexpectedNullValue(Components::ValueSet, where);
    checkHeldType(*value, Components::ValueSet, where, *typeSet_->elementType());
}

// A null or a value of another type raises an error here; false means a value of the right type
// that is absent.
bool ValueSet::contains(const std::shared_ptr<Value>& value) const {
    checkElement(containsLocation, value);
    return settled().find(slotOf(value)) != settled().end();
}

bool ValueSet::contains(const ScalarKey& key) const {
    // Settling can raise modifications_. A count read earlier would not match the elements handed
    // to the index.
    const Elements& elements = settled();  // before the count of changes is read
    // The callback feeds the elements to the index when it asks for them. If serves declines, the
    // tree is searched instead, so both routes answer from the same elements.
    const bool flat = index_.serves(modifications_, elements.size(), key.code, [&elements](auto&& add) {
        for (const auto& element : elements) add(element);
    });
    return flat ? index_.find(key).has_value() : elements.find(key) != elements.end();
}

std::optional<uint64_t> ValueSet::index(const std::shared_ptr<Value>& value) const {
    // An empty set answers before value is looked at, so a null gives nothing here, while on a set
    // with elements it is refused below.
    if (settled().empty()) return std::nullopt;
    // An element's compare refuses a null value, as a search would meet it.
    if (!value) (void)valueOf(*settled().begin())->compare(value);
    const auto found = settled().find(slotOf(value));
    if (found == settled().end()) return std::nullopt;
    // Turns the tree position into a rank counted from 0: 7 in {3, 7, 9} gives 1.
    return settled().indexOf(found);
}

// Serves at, min and max. The element stays in the tree, so unlike takeOut this does not ask
// whether anyone else shares it.
std::shared_ptr<Value> ValueSet::handOut(Elements::const_iterator position) const {
    return Value::copy(valueOf(*position));
}

std::shared_ptr<Value> ValueSet::at(uint64_t index) const {
    // Tested before the index, so an empty set reports that it is empty whatever the index. In {3,
    // 7, 9}, at(2) gives 9 and at(3) is out of range.
    if (settled().empty()) throw ContainerErrors::empty(Components::ValueSet, atLocation);
    if (index >= settled().size()) throw ContainerErrors::indexOutOfRange(Components::ValueSet, atLocation, index);
    return handOut(settled().nth(index));
}

std::shared_ptr<Value> ValueSet::min() const {
    if (settled().empty()) throw ContainerErrors::empty(Components::ValueSet, minLocation);
    return handOut(settled().begin());
}

std::shared_ptr<Value> ValueSet::max() const {
    if (settled().empty()) throw ContainerErrors::empty(Components::ValueSet, maxLocation);
    // Stepping back from end() is valid only because the empty case has already thrown.
    return handOut(std::prev(settled().end()));
}

void ValueSet::add(const std::shared_ptr<Value>& value) {
    // A value of a kind without parameters and of the element's code passes every check below
    // and is shared, not copied (as extend takes it): one search finds its place or its equal.
    const TypeCode code = typeSet_->elementType()->typeCode();
    // A null or a value of another kind fails this test and falls through to checkElement, which
    // throws.
    if (isUnchangingTypeCode(code) && value && value->typeCode() == code) {
        ValueSlot slot = slotOf(value);
        // Whether a waiting number is new is not known yet, so the count of changes is raised when
        // the list settles and not here.
        if (slot.isInline()) {
            pend(slot.bits);
            return;
        }
        // Strings, NaNs and other unchanging values that have an object go straight into the tree,
        // after any numbers still waiting.
        if (settled().insert(std::move(slot)).second) ++modifications_;
        return;
    }
    checkElement(addLocation, value);
    // Comes before the value is copied or stored: a set that contained itself through an element
    // would send walks such as representation() round without end.
    refuseCycle(Components::ValueSet, addLocation, *this, *value);
    // Look up before copying: a value already held costs no copy. Ascending input (ranges,
    // sorted data, another set) goes to the end without a search.
    const ValueSlot probe(value);
    Elements& elements = settled();
    // True when the probe lies above the greatest element. With 9 as the greatest, 12 goes to the
    // end at once, while 9 and 5 take the search.
    const bool last = !elements.empty() && elements.key_comp()(*elements.rbegin(), probe);
    const auto place = last ? elements.end() : elements.lower_bound(probe);
    // lower_bound gives the first element not below the probe, so an equal element can only be at
    // this place.
    if (place != elements.end() && elements.holdsAt(place, probe)) return;
    // Copied before the tree is touched, so a failing copy leaves the elements and the count as
    // they were. place stays valid because nothing changes the tree in between.
    auto copied = Value::copy(value);
    hold(copied);
    elements.insertBefore(place, ValueSlot(std::move(copied)));
    ++modifications_;
}

void ValueSet::add(const ScalarKey& key) {
    // Read from tree_ without settling, since only the comparator is needed and a settle per add
    // would defeat the waiting list.
    const SlotOrder& order = tree_.key_comp();
    if (order.imaging()) {
        ValueSlot slot = order.slotOf(key);
        // The list stores bare bits, so a key whose slot needs an object, such as a NaN, goes on
        // to the tree insertion below.
        if (slot.isInline()) {
            pend(slot.bits);
            return;
        }
    }
    // The slot is passed as a maker and not as a value, so a key already held costs a search and
    // no new object.
    const auto made = settled().insertMade(key, [&order, &key] { return order.slotOf(key); });
    if (made.second) ++modifications_;
}

void ValueSet::pend(uint64_t bits) {
    pending_.push_back(bits);
    // The limit follows the tree: with 1,000 elements the list settles at 4,096 numbers, with
    // 5,000 at 10,000. Duplicates count towards it, as they are only found on settling.
    if (pending_.size() >= std::max<size_t>(pendingFloor, tree_.size() * pendingPerElement)) settle();
}

// Uses tree_ directly, as do build and its helpers. settled() would call back into this method,
// because the list is still filled while they run.
void ValueSet::settlePending() {
    if (pending_.size() == 1) {
        // A lone number, the usual case of adds mixed with reads (`if x not in s: s.add(x)`).
        if (tree_.insert(ValueSlot::ofBits(pending_.front())).second) ++modifications_;
        pending_.clear();
        return;
    }
    std::vector<ValueSlot> slots;
    slots.reserve(pending_.size());
    for (const uint64_t bits : pending_) slots.push_back(ValueSlot::ofBits(bits));
    // Cleared only once they are in: a failure leaves them pending, and a later settle adds
    // those the tree still lacks. The list's room goes too: a set built by adds would keep
    // it for life (up to twice its size in numbers), and a small one only makes it again.
    build(std::move(slots));
    std::vector<uint64_t>().swap(pending_);
}

// The object itself is stored, without the copy add makes. Numbers from here also skip the waiting
// list, as the slot overload writes to the tree at once.
void ValueSet::addFresh(std::shared_ptr<Value> value) {
    checkElement(addLocation, value);
    refuseCycle(Components::ValueSet, addLocation, *this, *value);
    addFresh(slotOf(std::move(value)));
}

void ValueSet::addFresh(ValueSlot slot) {
    // An inline slot has no object. In a set of a non-numeric kind that amounts to a missing
    // value, so it is reported as null.
    if (slot.isInline() && !tree_.key_comp().imaging())
        throw ContainerErrors::unexpectedNullValue(Components::ValueSet, addLocation);
    Elements& elements = settled();
    // A reader that delivers ascending values appends without a search. Other slots go through
    // insert, which leaves the tree and the count alone when an equal element is held.
    if (!elements.empty() && elements.key_comp()(*elements.rbegin(), slot)) {
        elements.appendLast(std::move(slot));
        ++modifications_;
    } else if (elements.insert(std::move(slot)).second) {
        ++modifications_;
    }
}

void ValueSet::extend(const std::shared_ptr<ValueVector>& vector) {
    if (!vector) throw ContainerErrors::unexpectedNullValue(Components::ValueSet, extendLocation);
    // The count is read once: a vector that holds this set cannot grow while it is walked,
    // since add refuses it.
    const uint64_t count = vector->size();
    // Going through add lets numbers gather on the waiting list and be sorted together, and it
    // checks each value just before it is stored.
    for (uint64_t i = 0; i < count; ++i) add(vector->at(i));
}

bool ValueSet::extend(const ValueList& values) {
    // Works on a copy of the list, because the overload below moves the values out of the one it
    // is given.
    return extend(ValueList(values));
}

bool ValueSet::extend(ValueList&& values) {
    settle();  // the pending adds came first: of equal numbers, theirs is kept
    std::vector<ValueSlot> copies;
    copies.reserve(values.size());
    try {
        // Values are moved out as the loop goes, so the list is spent after the call, even when
        // one of them throws. copies then holds exactly the slots made before the failure.
        for (auto& value : values) copies.push_back(storedSlot(std::move(value)));
    } catch (...) {
        build(std::move(copies));  // the values before the failing one stay added
        throw;
    }
    return build(std::move(copies));
}

bool ValueSet::extend(std::vector<ValueSlot>&& values) {
    settle();
    // Each slot becomes what the set stores in place; the ones before a failing one stay added.
    const TypeCode code = elementKind();
    // Marks the end of the slots already converted, which the handler needs to know where to cut.
    size_t done = 0;
    try {
        for (; done < values.size(); ++done) {
            ValueSlot& slot = values[done];
            if (!slot.isInline()) {
                // Rewritten in place, so the batch needs no second list.
                slot = storedSlot(std::move(slot.object));
                continue;
            }
            if (!tree_.key_comp().imaging())
                throw ContainerErrors::unexpectedNullValue(Components::ValueSet, addLocation);
            // An inline slot in this set is never a NaN, so one that arrives as bits gets its
            // object before build sees it.
            if (ValueSlot::isNaN(code, slot.bits)) slot = ValueSlot::ofNumber(code, slot.bits);  // its object
        }
    } catch (...) {
        // If values[3] fails, done is 3 and the slots 0 to 2 are stored.
        values.resize(done);
        build(std::move(values));
        throw;
    }
    return build(std::move(values));
}

ValueSlot ValueSet::storedSlot(std::shared_ptr<Value>&& value) const {
    // A kind without parameters holds nothing: an element of the expected code passes every
    // check of add, and one that never changes is shared, not copied.
    const TypeCode code = elementKind();
    if (isUnchangingTypeCode(code) && value && value->typeCode() == code) return slotOf(std::move(value));
    checkElement(addLocation, value);
    refuseCycle(Components::ValueSet, addLocation, *this, *value);
    return ValueSlot(Value::copy(value));
}

// Sorts the copies unless they rise strictly, then picks one of three ways: append when all lie
// above the greatest element, insert singly when they are few against the tree, merge otherwise.
// All three rely on copies being strictly ascending by then. Only ascending input that was
// appended, or an empty list, returns true.
bool ValueSet::build(std::vector<ValueSlot> copies) {
    if (copies.empty()) return true;
    if (tree_.key_comp().imaging()) return buildNumbers(std::move(copies));
    // The values and the elements all have the element kind; a string holds nothing, an
    // element of another kind is held (for the cycle checks).
    const SlotOrder& order = tree_.key_comp();
    const bool native = ScalarKey::admits(order.kind);
    const auto holdNew = [&](const ValueSlot& slot) {
        if (!native) hold(slot.object);
    };
    // Searches for a neighbour that is not greater than the one before, so equal neighbours count
    // as unordered too: 2, 5, 5 is sent through the sort to lose its duplicate.
    const bool ascending = std::adjacent_find(copies.begin(), copies.end(), [&](const auto& a, const auto& b) {
                               return !order(a, b);
                           }) == copies.end();
    if (!ascending) {
        // A stable sort keeps the first of equal values ahead, which is the one add keeps.
        sortByKeys(copies, order.kind, [](const ValueSlot& slot) -> const auto& { return slot.object; });
        // In sorted order next is never below kept, so a failed comparison means the two are
        // equal, and unique drops the later one.
        copies.erase(std::unique(copies.begin(), copies.end(),
                                 [&](const auto& kept, const auto& next) { return !order(kept, next); }),
                     copies.end());
    }
    // The first copy is the least by now. If it lies above the greatest element, all the others do
    // too and no search is needed.
    if (tree_.empty() || order(*tree_.rbegin(), copies.front())) {
        for (auto& copied : copies) {
            holdNew(copied);
            tree_.appendLast(std::move(copied));
        }
        ++modifications_;
        return ascending;
    }
    // Against 1,000 elements, 124 copies are inserted singly (992 < 1,000) and 125 are merged. A
    // merge walks and rebuilds the whole tree, which a handful of values does not justify.
    if (copies.size() * 8 < tree_.size()) {
        insertEach(copies, holdNew);
        return false;
    }
    mergeIn(
        copies, [&](size_t next, Elements::const_iterator kept) { return order(copies[next], *kept); },
        [&](Elements::const_iterator kept, size_t next) { return order(*kept, copies[next]); }, holdNew);
    return false;
}

// Walks both sequences twice: once to count the copies that have no equal element, once to build a
// new tree. Elements 2, 5, 9 with copies 3, 5, 10 count two fresh ones and give 2, 3, 5, 9, 10,
// where 5 is the held one. tree_ stays as it was until the final swap.
template <class NewBelow, class HeldBelow, class HoldNew>
void ValueSet::mergeIn(std::vector<ValueSlot>& copies, NewBelow newBelow, HeldBelow heldBelow, HoldNew holdNew) {
    // Nothing changes (and live iterators stay valid) when every copy is held already.
    const auto end = tree_.cend();
    auto kept = tree_.cbegin();
    size_t fresh = 0;
    // Both sequences ascend, so kept never has to step back and the count takes one pass.
    for (size_t next = 0; next < copies.size(); ++next) {
        while (kept != end && heldBelow(kept, next)) ++kept;
        // The held element here is not below the copy. It is either equal, and the copy is not
        // fresh, or above it, and the copy is missing from the tree.
        if (kept == end || newBelow(next, kept)) ++fresh;
    }
    if (fresh == 0) return;
    Elements merged(tree_.key_comp());
    kept = tree_.cbegin();
    size_t next = 0;
    while (kept != end && next < copies.size()) {
        // The hold comes before the move, since the slot is empty afterwards.
        if (newBelow(next, kept)) {
            holdNew(copies[next]);
            merged.appendLast(std::move(copies[next++]));
            continue;
        }
        if (!heldBelow(kept, next)) ++next;  // held already: the held element stays
        merged.appendLast(*kept++);
    }
    // The loop above stops when one side runs out, so at most one of these two loops has work
    // left.
    for (; kept != end; ++kept) merged.appendLast(*kept);
    for (; next < copies.size(); ++next) {
        holdNew(copies[next]);
        merged.appendLast(std::move(copies[next]));
    }
    tree_.swap(merged);
    ++modifications_;
}

template <class HoldNew>
void ValueSet::insertEach(std::vector<ValueSlot>& copies, HoldNew holdNew) {
    // A few among many: each where it belongs.
    const SlotOrder& order = tree_.key_comp();
    for (auto& copied : copies) {
        // Looked up afresh for every copy, because the insertion before it has changed the tree.
        const auto place = tree_.lower_bound(copied);
        // The element found is not below the copy. If the copy is not below it either, the two are
        // equal and the held one stays.
        if (place != tree_.end() && !order(copied, *place)) continue;
        holdNew(copied);
        tree_.insertBefore(place, std::move(copied));
        // Raised per insertion: a batch of values already held leaves the count alone, and one
        // that fails midway has counted those that went in.
        ++modifications_;
    }
}

// Takes the same three ways as build, with the same meaning of the result, but compares images.
// copies must not be empty, which build has made sure of, as the first slot is read at once.
bool ValueSet::buildNumbers(std::vector<ValueSlot> copies) {
    // Every slot and element of a numeric kind has an image, and images order them: each is
    // taken once, where a comparison would make two.
    const SlotOrder& order = tree_.key_comp();
    const auto imageOf = [&order](const ValueSlot& slot) {
        uint64_t image = 0;
        (void)order.imageOf(slot, image);
        return image;
    };
    // Ascending input (a range, another set) is appended as it comes, with no list of images.
    bool ascending = true;
    uint64_t previous = imageOf(copies.front());
    for (size_t i = 1; i < copies.size() && ascending; ++i) {
        const uint64_t image = imageOf(copies[i]);
        // Strictly less, so a repeated number ends the scan and sends the batch through the sort
        // that removes it.
        ascending = previous < image;
        previous = image;
    }
    // Stays empty for ascending input, which may be appended or inserted without it.
    std::vector<uint64_t> images;
    const auto takeImages = [&] {
        images.reserve(copies.size());
        for (const ValueSlot& slot : copies) images.push_back(imageOf(slot));
    };
    if (!ascending) {
        takeImages();
        sortUniqueByImages(copies, images);
    }
    const auto end = tree_.cend();
    if (tree_.empty() || tree_.imageAt(std::prev(end)) < imageOf(copies.front())) {
        for (auto& copied : copies) tree_.appendLast(std::move(copied));
        ++modifications_;
        return ascending;
    }
    if (copies.size() * 8 < tree_.size()) {
        insertEach(copies, [](const ValueSlot&) {});  // a number holds nothing
        return false;
    }
    // Reached with an empty list only by ascending input that overlaps the tree. After a sort the
    // images are already there, one per remaining slot.
    if (images.empty()) takeImages();
    // images[i] must belong to copies[i], since mergeIn passes nothing but the index.
    mergeIn(
        copies, [&](size_t next, Elements::const_iterator kept) { return images[next] < tree_.imageAt(kept); },
        [&](Elements::const_iterator kept, size_t next) { return tree_.imageAt(kept) < images[next]; },
        [](const ValueSlot&) {});
    return false;
}

// For images 7, 3, 7 the sorted pairs are (3, 1), (7, 0), (7, 2): slots 1 and 0 are kept, in that
// order, and images becomes 3, 7. Both lists leave with the same length.
void ValueSet::sortUniqueByImages(std::vector<ValueSlot>& slots, std::vector<uint64_t>& images) {
    std::vector<ImagePlace> keyed;
    keyed.reserve(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) keyed.push_back({images[i], i});
    sortByImage(keyed);
    // Of equal numbers the first comes first (the sort is stable): it is the one add keeps.
    std::vector<ValueSlot> sorted;
    sorted.reserve(slots.size());
    // The old images are all in keyed by now, so the list can be refilled with the kept ones.
    images.clear();
    for (const ImagePlace& entry : keyed) {
        if (!images.empty() && images.back() == entry.image) continue;
        images.push_back(entry.image);
        // Every place occurs once in keyed, so no slot is moved from twice.
        sorted.push_back(std::move(slots[entry.place]));
    }
    slots.swap(sorted);
}

void ValueSet::remove(const std::shared_ptr<Value>& value) {
    checkElement(removeLocation, value);
    // The list is empty after this settle, so the later settled() calls change nothing and found
    // stays valid up to the erase.
    const auto found = settled().find(slotOf(value));
    if (found == settled().end()) throw ContainerErrors::keyNotFound(Components::ValueSet, removeLocation, *value);
    settled().erase(found);
    ++modifications_;
}

void ValueSet::discard(const std::shared_ptr<Value>& value) {
    checkElement(discardLocation, value);
    const auto found = settled().find(slotOf(value));
    // Absence is no error and does not count as a change. A null or a value of another type has
    // already thrown above.
    if (found == settled().end()) return;
    settled().erase(found);
    ++modifications_;
}

std::shared_ptr<Value> ValueSet::takeOut(Elements::const_iterator position) {
    // Taken before the erase, which destroys the slot that position refers to.
    std::shared_ptr<Value> element = valueOf(*position);
    settled().erase(position);
    ++modifications_;
    // Once out of the tree an element no other set shares may go to the caller as it is.
    return element.use_count() == 1 ? element : Value::copy(element);
}

std::shared_ptr<Value> ValueSet::pop() {
    if (settled().empty()) throw ContainerErrors::empty(Components::ValueSet, popLocation);
    return takeOut(settled().begin());
}

std::shared_ptr<Value> ValueSet::popMax() {
    if (settled().empty()) throw ContainerErrors::empty(Components::ValueSet, popMaxLocation);
    // The greatest element is the one before end(), which exists because the empty case has
    // thrown.
    return takeOut(std::prev(settled().end()));
}

void ValueSet::checkOther(const char* where, const std::shared_ptr<ValueSet>& other) const {
    if (!other) throw ContainerErrors::unexpectedNullValue(Components::ValueSet, where);
    // Types are compared by runtime id, so separate type objects with the same id pass. The merges
    // rely on this match, as they order both sets with one comparator.
    if (other->typeSet_->runtimeId() != typeSet_->runtimeId())
        throw TypeErrors::expectedResultType(Components::ValueSet, where, *other->typeSet_, *typeSet_);
}

void ValueSet::refuseCycles(const char* where, const ValueSet& other) const {
    // This set's own elements bring in nothing new, so there is nothing to check.
    if (&other == this) return;
    for (const auto& element : other.settled())
        if (element.object) refuseCycle(Components::ValueSet, where, *this, *element.object);
}

// The standard merges of two ascending sequences, this set first; each result element is
// appended at the end of the new tree.
ValueSet::Elements ValueSet::merged(Merge merge, const ValueSet& other) const {
    // Both inputs ascend strictly under this comparator, as the standard merges require, so each
    // result can go to the end. For {1, 2, 4} and {2, 3} the union is {1, 2, 3, 4}, the
    // intersection {2}, the difference {1, 4} and the symmetric difference {1, 3, 4}.
    Elements result(tree_.key_comp());
    auto out = result.appender();
    // other may be this very set. Both names then refer to one tree, which is only read.
    const auto& a = settled();
    const auto& b = other.settled();
    switch (merge) {
        case Merge::Union:
            std::set_union(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
        case Merge::Intersection:
            std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
        case Merge::Difference:
            std::set_difference(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
        case Merge::SymmetricDifference:
            std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), out, a.key_comp());
            break;
    }
    return result;
}

std::shared_ptr<ValueSet> ValueSet::mergedSet(Merge merge, const ValueSet& other) const {
    return makeValue<ValueSet>(Private{}, typeSet_, merged(merge, other));
}

std::shared_ptr<ValueSet> ValueSet::union_(const std::shared_ptr<ValueSet>& other) const {
    checkOther(unionLocation, other);
    return mergedSet(Merge::Union, *other);
}

std::shared_ptr<ValueSet> ValueSet::intersection(const std::shared_ptr<ValueSet>& other) const {
    checkOther(intersectionLocation, other);
    return mergedSet(Merge::Intersection, *other);
}

std::shared_ptr<ValueSet> ValueSet::difference(const std::shared_ptr<ValueSet>& other) const {
    checkOther(differenceLocation, other);
    return mergedSet(Merge::Difference, *other);
}

std::shared_ptr<ValueSet> ValueSet::symmetricDifference(const std::shared_ptr<ValueSet>& other) const {
    checkOther(symmetricDifferenceLocation, other);
    return mergedSet(Merge::SymmetricDifference, *other);
}

void ValueSet::unionUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(unionUpdateLocation, other);
    // A union with itself changes nothing, so the count stays and iterators remain valid.
    if (other.get() == this) return;
    refuseCycles(unionUpdateLocation, *other);
    Elements result = merged(Merge::Union, *other);
    settled().swap(result);
    // Raised even if other had nothing new: the swap replaces the whole tree, so positions in the
    // old one are gone.
    ++modifications_;
}

// Needs no cycle check, unlike unionUpdate: the standard intersection copies from its first range,
// which is this set.
void ValueSet::intersectionUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(intersectionUpdateLocation, other);
    if (other.get() == this) return;
    Elements result = merged(Merge::Intersection, *other);
    settled().swap(result);
    ++modifications_;
}

void ValueSet::differenceUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(differenceUpdateLocation, other);
    // A set minus itself is empty. clear() raises the count only if there was something to remove.
    if (other.get() == this) return clear();
    Elements result = merged(Merge::Difference, *other);
    settled().swap(result);
    ++modifications_;
}

void ValueSet::symmetricDifferenceUpdate(const std::shared_ptr<ValueSet>& other) {
    checkOther(symmetricDifferenceUpdateLocation, other);
    if (other.get() == this) return clear();
    // Elements found only in other will enter this set, so they are checked before anything is
    // merged.
    refuseCycles(symmetricDifferenceUpdateLocation, *other);
    Elements result = merged(Merge::SymmetricDifference, *other);
    settled().swap(result);
    ++modifications_;
}

bool ValueSet::isDisjoint(const std::shared_ptr<ValueSet>& other) const {
    checkOther(isDisjointLocation, other);
    // One search of this set per element of other, ending at the first shared one. An empty other
    // is disjoint from any set.
    for (const auto& element : other->settled())
        if (settled().find(element) != settled().end()) return false;
    return true;
}

bool ValueSet::isSubset(const std::shared_ptr<ValueSet>& other) const {
    checkOther(isSubsetLocation, other);
    // std::includes asks whether its first range contains the second, so other comes first here
    // and second in isSuperset. An empty set is a subset of any other.
    return std::includes(other->settled().begin(), other->settled().end(), settled().begin(), settled().end(),
                         tree_.key_comp());
}

bool ValueSet::isSuperset(const std::shared_ptr<ValueSet>& other) const {
    checkOther(isSupersetLocation, other);
    return std::includes(settled().begin(), settled().end(), other->settled().begin(), other->settled().end(),
                         tree_.key_comp());
}

std::shared_ptr<const Type> ValueSet::type() const {
    return typeSet_;
}

void ValueSet::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeIdentity(component, where, expected);
}

std::string ValueSet::elementsText(bool describe, const NameSpace* nameSpace) const {
    // Depends on the element type alone, so it is decided once for the whole walk.
    // representation() passes describe as false and never gets descriptions.
    const bool polymorphic = describe && isPolymorphicTypeCode(typeSet_->elementType()->typeCode());
    std::vector<std::string> texts;
    texts.reserve(settled().size());
    for (const auto& slot : settled()) {
        const auto element = valueOf(slot);
        if (!polymorphic)
            texts.push_back(element->representation());
        else
            texts.push_back(nameSpace ? element->descriptionInNameSpace(*nameSpace) : element->description());
    }
    return "{" + join(texts, ", ") + "}";
}

std::string ValueSet::representation() const {
    return elementsText(false, nullptr);
}

std::string ValueSet::description() const {
    return makeDescription(elementsText(true, nullptr), typeSet_->representation());
}

std::string ValueSet::descriptionInNameSpace(const NameSpace& nameSpace) const {
    return makeDescription(elementsText(true, &nameSpace), typeSet_->representationInNameSpace(nameSpace));
}

uint64_t ValueSet::hash() const {
    uint64_t hash = 0;
    const TypeCode kind = elementKind();
    // The fold depends on order. Since the elements ascend, two sets with equal elements hash
    // alike however they were filled.
    for (const auto& element : settled()) hash = ValueHash::combine(hash, element.hash(kind));
    return hash;
}

bool ValueSet::equal(const std::shared_ptr<Value>& other) const {
    // Past this point other has to be a set, since the static cast below checks nothing.
    if (auto decided = equalPrelude(other, Components::ValueSet, equalLocation)) return *decided;
    const auto& otherSet = static_cast<const ValueSet&>(*other);
    if (typeSet_->runtimeId() != otherSet.typeSet_->runtimeId()) return false;
    if (settled().size() != otherSet.settled().size()) return false;
    const TypeCode kind = elementKind();
    // The equal sizes found above are what allow the walk over the other set without an end of its
    // own.
    return std::equal(settled().begin(), settled().end(), otherSet.settled().begin(),
                      [kind](const ValueSlot& a, const ValueSlot& b) { return a.equal(b, kind); });
}

int ValueSet::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueSet, compareLocation)) return *decided;
    const auto& otherSet = static_cast<const ValueSet&>(*other);
    const int typeOrder = typeSet_->runtimeId().compare(otherSet.typeSet_->runtimeId());
    if (typeOrder != orderEqual) return typeOrder;
    // The count goes before the content, so {9} is less than {1, 2}.
    if (settled().size() != otherSet.settled().size())
        return settled().size() < otherSet.settled().size() ? orderLess : orderGreater;
    const TypeCode kind = elementKind();
    // The counts match here, so the end of this set bounds both walks. The first unequal pair
    // decides: {1, 5} is less than {1, 7}.
    for (auto a = settled().begin(), b = otherSet.settled().begin(); a != settled().end(); ++a, ++b) {
        const int order = a->compare(*b, kind);
        if (order != orderEqual) return order;
    }
    return orderEqual;
}

// Inline numbers have no object and are left out. The pointers are borrowed and last only as long
// as something keeps the elements alive.
void ValueSet::appendHeldValues(std::vector<const Value*>& held) const {
    for (const auto& element : settled())
        if (element.object) held.push_back(element.object.get());
}

}  // namespace Oktra
