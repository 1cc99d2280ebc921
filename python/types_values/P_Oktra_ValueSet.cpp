/*
 * Exposes a runtime set to Python through methods, operators, indexing and an iterator, all
 * working on the one live set behind the Python object. An argument is first converted to the
 * element type, to a set of the same type or, for extend, to a vector of the element type, and
 * only then is the runtime set called. Adding and containment tests try a shorter way through a
 * ScalarKey before that conversion. The iterator keeps a cursor into the live set, and its full
 * step looks for changes to the set before it hands out an element.
 */
#include "P_Oktra_ValueSet.h"

#include "Oktra_TypeSet.h"
#include "Oktra_TypeVector.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueVector.h"
#include "P_OktraEncoder.h"
#include "P_OktraExactNumber.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_TypeSet.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using namespace ContainerValues;
using Common = ValueMethodsOf<P_Oktra_ValueSet>;

ValueSet& set(PyObject* self) {
    return P_Oktra_ValueSet::get(self);
}
// The full conversion of one element. The methods index, remove and discard go through it each
// time, while add and containsSlot come here only when no scalar key could be made.
std::shared_ptr<Value> element(PyObject* self, PyObject* object) {
    return checkValue(object, set(self).typeSet()->elementType());
}
// Any iterable of convertible elements, or a set of the same type.
std::shared_ptr<ValueSet> otherSet(PyObject* self, PyObject* object) {
    return checkValueAs<ValueSet>(object, set(self).typeSet());
}

PyObject* indexOutOfRange() {
    PyErr_SetString(PyExc_IndexError, "Set index out of range");
    return nullptr;
}

PyObject* typeSet(PyObject* self) {
    return P_Oktra_TypeSet::wrap(set(self).typeSet());
}

PyObject* add(PyObject* self, PyObject* value) {
    // A number or str is searched as it is: its element is made only when absent.
    ValueSet& values = set(self);
    const TypeCode code = values.elementKind();
    // The order of the two tests matters: admits turns away the element kinds that have no scalar
    // key before scalarKeyOf looks at the object. If either says no, element() converts the object
    // in full, and that is where an unsuitable one is reported.
    ScalarKey key{code};
    if (ScalarKey::admits(code) && scalarKeyOf(value, code, key))
        values.add(key);
    else
        values.add(element(self, value));
    return none();
}

PyObject* at(PyObject* self, long long index, bool encoded) {
    // This method does not count from the end: at(-1) is an IndexError, although s[-1] works
    // through item. Without the test the cast would turn -1 into 18446744073709551615.
    if (index < 0) return indexOutOfRange();
    return encodeOrWrap(set(self).at(static_cast<uint64_t>(index)), encoded != 0);
}

// An absent element gives None and not an error, unlike list.index.
PyObject* index(PyObject* self, PyObject* value) {
    return P_OktraEncoder::encodeOptionalUInt64(set(self).index(element(self, value)));
}

PyObject* remove(PyObject* self, PyObject* value) {
    set(self).remove(element(self, value));
    return none();
}
// Differs from remove only in the runtime method called. The conversion still comes first, so the
// tolerance covers elements that are absent, not objects that fail to convert.
PyObject* discard(PyObject* self, PyObject* value) {
    set(self).discard(element(self, value));
    return none();
}

PyObject* clear(PyObject* self) {
    set(self).clear();
    return none();
}

// The algebra, once for the methods and once for the operators.
using Query = bool (ValueSet::*)(const std::shared_ptr<ValueSet>&) const;
using Merge = std::shared_ptr<ValueSet> (ValueSet::*)(const std::shared_ptr<ValueSet>&) const;
using Update = void (ValueSet::*)(const std::shared_ptr<ValueSet>&);

// The runtime member is a template argument, so each instance is a separate function with the
// plain signature that the method table takes.
template <Query Q>
PyObject* query(PyObject* self, PyObject* value) {
    return P_OktraEncoder::encodeBool((set(self).*Q)(otherSet(self, value)));
}
// The Merge members are const: this set stays as it was and the result goes out in a new Python
// object.
template <Merge M>
PyObject* mergeOperator(PyObject* self, PyObject* other) {
    return P_Oktra_ValueSet::wrap((set(self).*M)(otherSet(self, other)));
}
// The method form forwards to the operator form, so s.union(x) and s | x convert x in the same
// way.
template <Merge M>
PyObject* merge(PyObject* self, PyObject* value) {
    return mergeOperator<M>(self, value);
}
// Python binds the result of s |= t to the name s, so the same object has to come back, with a
// reference of its own for the caller. Returning None here would leave s bound to None.
template <Update U>
PyObject* updateOperator(PyObject* self, PyObject* other) {
    (set(self).*U)(otherSet(self, other));
    return Py_NewRef(self);
}
// The method form returns None, as Python's own set.update does, so it cannot forward to the
// operator form as merge does.
template <Update U>
PyObject* update(PyObject* self, PyObject* value) {
    (set(self).*U)(otherSet(self, value));
    return none();
}

PyObject* empty(PyObject* self) {
    return P_OktraEncoder::encodeBool(set(self).empty());
}
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(set(self).size());
}

// The argument is converted as a whole to a vector of the element type before the runtime's extend
// is entered. If one element in the middle fails to convert by throwing, none of those before it
// has been added.
PyObject* extend(PyObject* self, PyObject* value) {
    PyObject* object = value;
    set(self).extend(checkValueAs<ValueVector>(object, TypeVector::make(set(self).typeSet()->elementType())));
    return none();
}

// ---- slots ----

Py_ssize_t length(PyObject* self) {
    // Python asks for this in len(), and also before item, to add it to a negative index.
    return static_cast<Py_ssize_t>(set(self).size());
}

// Python has already added the length to a negative index.
PyObject* item(PyObject* self, Py_ssize_t index) {
    // With three elements, s[-1] arrives as 2 and is served, while s[-4] arrives as -1 and is
    // refused here. An index past the end is left to ValueSet::at.
    if (index < 0) return indexOutOfRange();
    return encodeValue(set(self).at(static_cast<uint64_t>(index)));
}

int containsSlot(PyObject* self, PyObject* object) {
    // A number or str element is searched as it is, with no value made for it.
    const ValueSet& values = set(self);
    // The same choice as in add, but the set is taken as const, so a key that is not found is not
    // inserted.
    const TypeCode code = values.elementKind();
    ScalarKey key{code};
    if (ScalarKey::admits(code) && scalarKeyOf(object, code, key)) return values.contains(key) ? 1 : 0;
    return values.contains(element(self, object)) ? 1 : 0;
}

PyObject* iterate(PyObject* self) {
    const ValueSet& container = set(self);
    // One choice serves the whole walk, because the elements of a set share one kind. For kinds
    // that are not numeric the pointer is null and must not be called; nextSetPlain uses it for
    // inline entries only.
    const auto encodeNumber = isNumericTypeCode(container.elementKind())
                                  ? P_OktraEncoder::scalarBitsEncoder(container.elementKind())
                                  : nullptr;
    // The iterator is given the set through shared(self) and not a plain reference, since it may
    // outlive the Python object it was made from, as in iter(f()) on a temporary.
    return P_Oktra_ValueSetIter::wrap(P_Oktra_ValueSet::shared(self),
                                      SetCursor{orderedCursor(container, container.elements()), encodeNumber}, true);
}

using S = P_Oktra_ValueSet;

// The methods pop, pop_max, min and max need no function of their own: each takes nothing but the
// encoded flag and gives one element, so encodedElement is instantiated with the runtime member.
const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn a set or raise.">(),
    method<typeSet, "type_set($self)\n--\n\nReturn the type set<element_type>.">(),
    method<add,
           "add($self, /, value)\n--\n\nAdd an element to a set.\n\nThis has no effect if the element is "
           "already present.">(),
    method<at, "at($self, /, index, *, encoded=True)\n--\n\nReturn the element at index.">(),
    method<index, "index($self, /, value)\n--\n\nReturn the index or None.">(),
    method<remove,
           "remove($self, /, value)\n--\n\nRemove an element from a set; it must be a member.\n\nIf "
           "the element is not a member, raise a KeyError.">(),
    method<discard,
           "discard($self, /, value)\n--\n\nRemove an element from a set; it must be a "
           "member.\n\nIf the element is not a member, do nothing.">(),
    method<encodedElement<P_Oktra_ValueSet, &ValueSet::pop>,
           "pop($self, /, *, encoded=True)\n--\n\nRemove and return the min element.\nRaises error if "
           "the set is empty.">(),
    method<encodedElement<P_Oktra_ValueSet, &ValueSet::popMax>,
           "pop_max($self, /, *, encoded=True)\n--\n\nRemove and return the max "
           "element.\nRaises error if the set is empty.">(),
    method<clear, "clear($self)\n--\n\nRemove all elements from this set.">(),
    method<query<&ValueSet::isDisjoint>,
           "isdisjoint($self, /, value)\n--\n\nReturn True if two sets have a null intersection.">(),
    method<query<&ValueSet::isSubset>,
           "issubset($self, /, value)\n--\n\nReport whether another set contains this set.">(),
    method<query<&ValueSet::isSuperset>,
           "issuperset($self, /, value)\n--\n\nReport whether this set contains another set.">(),
    method<merge<&ValueSet::union_>,
           "union($self, /, value)\n--\n\nReturn the union of sets as a new "
           "set.\n\n(i.e., all elements that are in either set).">(),
    method<update<&ValueSet::unionUpdate>,
           "update($self, /, value)\n--\n\nUpdate a set with the union of itself and other.">(),
    method<merge<&ValueSet::intersection>,
           "intersection($self, /, value)\n--\n\nReturn the intersection of two sets as a new "
           "set.\n\n(i.e., all elements that are in both sets.)">(),
    method<update<&ValueSet::intersectionUpdate>,
           "intersection_update($self, /, value)\n--\n\nUpdate a set with the intersection of itself and another.">(),
    method<merge<&ValueSet::difference>,
           "difference($self, /, value)\n--\n\nReturn the difference of two or more sets as a new "
           "set.\n\n(i.e., all elements that are in this set but not the others.)">(),
    method<update<&ValueSet::differenceUpdate>,
           "difference_update($self, /, value)\n--\n\nRemove all elements of another set from this set.">(),
    method<merge<&ValueSet::symmetricDifference>,
           "symmetric_difference($self, /, value)\n--\n\nReturn the symmetric difference of two "
           "sets as a new set.\n\n (i.e., all elements that are in exactly one of the sets.)">(),
    method<update<&ValueSet::symmetricDifferenceUpdate>,
           "symmetric_difference_update($self, /, value)\n--\n\nUpdate a set with the "
           "symmetric difference of itself and another.">(),
    method<empty, "empty($self)\n--\n\nRemove True if the container is empty.">(),
    method<size, "size($self)\n--\n\nReturn the number of elements.">(),
    method<encodedElement<P_Oktra_ValueSet, &ValueSet::min>,
           "min($self, /, *, encoded=True)\n--\n\nReturn the minimum element or raise.">(),
    method<encodedElement<P_Oktra_ValueSet, &ValueSet::max>,
           "max($self, /, *, encoded=True)\n--\n\nReturn the maximum element or raise.">(),
    method<extend, "extend($self, /, elements)\n--\n\nAdd the elements of value.">());

// The operators decline (NotImplemented) when the left operand is not a ValueSet.
const auto slots = slotTable(Common::slots(), slot<Py_sq_length, length>(), slot<Py_sq_item, item>(),
                             slot<Py_sq_contains, containsSlot>(), slot<Py_tp_iter, iterate>(),
                             binarySlot<Py_nb_or, S, mergeOperator<&ValueSet::union_>>(),
                             binarySlot<Py_nb_and, S, mergeOperator<&ValueSet::intersection>>(),
                             binarySlot<Py_nb_subtract, S, mergeOperator<&ValueSet::difference>>(),
                             binarySlot<Py_nb_xor, S, mergeOperator<&ValueSet::symmetricDifference>>(),
                             binarySlot<Py_nb_inplace_or, S, updateOperator<&ValueSet::unionUpdate>>(),
                             binarySlot<Py_nb_inplace_and, S, updateOperator<&ValueSet::intersectionUpdate>>(),
                             binarySlot<Py_nb_inplace_subtract, S, updateOperator<&ValueSet::differenceUpdate>>(),
                             binarySlot<Py_nb_inplace_xor, S, updateOperator<&ValueSet::symmetricDifferenceUpdate>>());

// ---- the iterator ----

using Iter = P_Oktra_ValueSetIter;

PyObject* next(PyObject* self) {
    // Tested before the cursor is used. A set of 5 that has gained an element stops here; one that
    // lost an element and gained another still counts 5 and is caught by the flag that nextOf
    // sets.
    if (Iter::sizeChanged(self)) return ContainerValues::sizeChanged("size changed during iteration.");
    const ValueSet& container = Iter::container(self);
    const ValueSet::Elements& elements = container.elements();
    auto& cursor = Iter::cursor(self);
    bool changed = false;
    const auto found = nextOf(container, elements, cursor, changed);
    // Removing and adding as many elements keeps the size: the count of changes tells.
    if (changed) return ContainerValues::sizeChanged("Set changed during iteration.");
    // The end is tested after the change flag, so a changed set raises an error and does not look
    // like a finished walk.
    if (found == elements.end()) return ContainerValues::stopIteration();
    // Scalars never change: the element itself goes out, with no copy made.
    std::shared_ptr<Value> element = container.valueOf(*found);
    // Other elements go out as copies: the set is ordered by their values, so an element changed
    // from Python in place could end up out of order.
    PyObject* result = isUnchangingTypeCode(element->typeCode())
                           ? encodeOrWrap(element, Iter::encoded(self))
                           : encodeOrWrap(Value::copy(element), Iter::encoded(self));
    // The cursor moves only once the Python object exists. If encoding fails, the next call tries
    // the same element again.
    if (result != nullptr) cursor.advance();
    return result;
}

// next's usual case, outside the error boundary (fastSlot): a number or str element.
bool nextSetPlain(PyObject* self, PyObject*& result) noexcept {
    // Settling numbers added since allocates: the iterator's own step does it.
    const ValueSet& container = Iter::container(self);
    if (container.unsettled()) return false;
    // A null entry leaves the step to next, which also has the answers for a changed or finished
    // set. As the function is noexcept, an exception leaving it would end the process.
    const auto* element = plainEntry<Iter>(self, container.elements());
    if (element == nullptr) return false;
    if (element->isInline())
        result = Iter::cursor(self).encodeNumber(element->bits);
    else if (!P_OktraEncoder::encodePlain(*element->object, result))
        return false;
    // A null result still returns true: the step counts as handled, the failure is passed on, and
    // the cursor stays where it is, as in next.
    if (result != nullptr) Iter::cursor(self).advance();
    return true;
}

// The order of the arguments matters: the shortcut comes first, then the full step that takes over
// when it answers false.
const auto iterSlots = slotTable(Iter::fastSlots<nextSetPlain, next>());
const auto iterMethods = methodTable(method<orderedLengthHint<Iter>,
                                            "__length_hint__($self)\n--\n\nPrivate method "
                                            "returning an estimate of len(list(it)).">());

}  // namespace

constexpr MethodText classDoc =
    "ValueSet(type_set, initial_value=None)\n--\n\nA class used to represent a value of type set<element_type>.\n"
    "Seamless with a Python seq[object].\nOr use Value.create(type_set [, initial_value]).";

const ClassSpec P_Oktra_ValueSet::spec = {
    "pyoktra.ValueSet",
    classDoc.text,
    methods.data(),
    slots.data(),
};

const ClassSpec P_Oktra_ValueSetIter::spec = {
    "pyoktra.ValueSetIter",
    "Iterator for ValueSet elements.\n\nNote: Not directly instantiable.",
    iterMethods.data(),
    iterSlots.data(),
};

PyObject* P_Oktra_ValueSet::construct(PyObject* args, PyObject* kwargs) {
    // The first function makes the empty set for a type. The second copies a given set, so that
    // adding to the new object does not show in the source.
    return constructContainer<P_Oktra_ValueSet, classDoc>(
        args, kwargs, [](const std::shared_ptr<const TypeSet>& type) { return ValueSet::make(type); },
        [](const std::shared_ptr<ValueSet>& source, const auto&) { return source->copy(); });
}

bool registerValueSet(PyObject* module) {
    return P_Oktra_ValueSet::registerType(module);
}

bool registerValueSetIter(PyObject* module) {
    return P_Oktra_ValueSetIter::registerType(module);
}

}  // namespace Oktra::Python
