/*
 * Gives Python a dict-like view of a typed map, with methods, operators and three iterator
 * classes. Objects coming in are converted to the map's own key or element type before the map is
 * changed, and results go out either as Python objects or as wrappers. Subscripts and the in
 * operator first try a scalar search that builds no key value. An iterator holds the map and a
 * cursor, and moves the cursor only after a result has been made. Its step has a plain route for
 * bools, numbers and strs, and a general route for everything else.
 */
#include "P_Oktra_ValueMap.h"

#include "Oktra_TypeMap.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueTuple.h"
#include "P_OktraEncoder.h"
#include "P_OktraExactNumber.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_TypeMap.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using namespace ContainerValues;
using Common = ValueMethodsOf<P_Oktra_ValueMap>;

// The reference is to the native map behind the wrapper and gives no ownership, so it is good only
// while the wrapper is alive.
ValueMap& map(PyObject* self) {
    return P_Oktra_ValueMap::get(self);
}
std::shared_ptr<Value> key(PyObject* self, PyObject* object) {
    // Callers use the result without a null test, so a failed conversion has to leave as an
    // exception.
    return checkValue(object, map(self).typeMap()->keyType());
}
// The stored value of a number or str key searched as it is, with no value made for the key;
// null when the key is absent or is to be converted by the decoder (which raises its errors).
const std::shared_ptr<Value>* findScalar(PyObject* self, PyObject* object) {
    const ValueMap& entries = map(self);
    const TypeCode code = entries.typeMap()->keyType()->typeCode();
    ScalarKey scalar{code};
    // The type is tested first, so scalarKeyOf runs only for key types that have a scalar form. An
    // object that does not fit the key type exactly enough gives null as well, which is why null
    // alone does not mean that the key is absent.
    if (!ScalarKey::admits(code) || !scalarKeyOf(object, code, scalar)) return nullptr;
    // The pointer refers to a shared_ptr the caller does not own; use it before anything can
    // change the map.
    return entries.find(scalar);
}
std::shared_ptr<Value> element(PyObject* self, PyObject* object) {
    return checkValue(object, map(self).typeMap()->elementType());
}
// A dict, any mapping, or a map of the same type.
std::shared_ptr<ValueMap> otherMap(PyObject* self, PyObject* object) {
    return checkValueAs<ValueMap>(object, map(self).typeMap());
}

PyObject* typeMap(PyObject* self) {
    return P_Oktra_TypeMap::wrap(map(self).typeMap());
}

// The value is decoded before the key.
PyObject* set(PyObject* self, PyObject* keyObject, PyObject* valueObject) {
    // Both conversions finish before the map's own set is called, so a bad key or value leaves the
    // map as it was. When both are bad the error is about the value, while the subscript form m[k]
    // = v reports the key.
    std::shared_ptr<Value> value = element(self, valueObject);
    map(self).set(key(self, keyObject), std::move(value));
    return none();
}

PyObject* at(PyObject* self, PyObject* keyObject, bool encoded) {
    return encodeOrWrap(map(self).at(key(self, keyObject)), encoded != 0);
}

// Like dict.setdefault: the value now stored under the key, the existing one or the new one.
PyObject* setDefault(PyObject* self, PyObject* keyObject, PyObject* valueObject) {
    // The new value is converted even when the key is already present, so an unfit value fails in
    // either case.
    std::shared_ptr<Value> value = element(self, valueObject);
    return encodeValue(map(self).setDefault(key(self, keyObject), std::move(value)));
}

PyObject* update(PyObject* self, PyObject* value) {
    map(self).update(otherMap(self, value));
    return none();
}

PyObject* get(PyObject* self, PyObject* keyObject, PyObject* defaultObject) {
    std::shared_ptr<Value> k = key(self, keyObject);
    // The default is converted to the element type before the search, so an unfit default fails
    // even when the key is present.
    std::shared_ptr<Value> fallback = defaultObject != nullptr ? element(self, defaultObject) : nullptr;
    std::shared_ptr<Value> found = map(self).get(k, fallback);
    // A null result means that the key is absent and no default was given.
    if (found == nullptr) return none();
    return encodeValue(found);
}

PyObject* pop(PyObject* self, PyObject* keyObject, PyObject* defaultObject, bool encoded) {
    std::shared_ptr<Value> k = key(self, keyObject);
    // An explicit None counts as no default here and takes the same one-argument pop as a missing
    // one.
    if (defaultObject == nullptr || defaultObject == Py_None) return encodeOrWrap(map(self).pop(k), encoded != 0);
    std::shared_ptr<Value> fallback = element(self, defaultObject);
    return encodeOrWrap(map(self).pop(k, fallback), encoded != 0);
}

PyObject* popItem(PyObject* self) {
    // The pair leaves as a wrapped runtime value; there is no encoded option to choose another
    // form.
    return wrapValue(map(self).popItem());
}

PyObject* clear(PyObject* self) {
    map(self).clear();
    return none();
}

PyObject* remove(PyObject* self, PyObject* value) {
    map(self).remove(key(self, value));
    return none();
}
PyObject* discard(PyObject* self, PyObject* value) {
    map(self).discard(key(self, value));
    return none();
}
PyObject* empty(PyObject* self) {
    return P_OktraEncoder::encodeBool(map(self).empty());
}
PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(map(self).size());
}

MapCursor mapCursor(PyObject* self) {
    const ValueMap& entries = map(self);
    const TypeMap& type = *entries.typeMap();
    // The encoders are looked up once per iterator, not once per step. Either may be null, which
    // closes the plain route for that part: if only the key type has an encoder, keys() can use
    // the plain route but values() and items() cannot.
    return {orderedCursor(entries, entries.entries()), P_OktraEncoder::plainEncoder(type.keyType()->typeCode()),
            P_OktraEncoder::plainEncoder(type.elementType()->typeCode())};
}

template <class Iter>
PyObject* iterator(PyObject* self, bool encoded) {
    // The iterator receives shared ownership of the map, so it stays usable after Python drops the
    // ValueMap object it came from.
    return Iter::wrap(P_Oktra_ValueMap::shared(self), mapCursor(self), encoded);
}

PyObject* min(PyObject* self, bool encoded) {
    return encodeOrWrap(map(self).min(), encoded);
}
PyObject* max(PyObject* self, bool encoded) {
    return encodeOrWrap(map(self).max(), encoded);
}

PyObject* contains(PyObject* self, PyObject* value) {
    return P_OktraEncoder::encodeBool(map(self).contains(key(self, value)));
}

// ---- slots ----

Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(map(self).size());
}

PyObject* subscript(PyObject* self, PyObject* keyObject) {
    // A hit here avoids making a key value. A miss goes on to the full conversion and search,
    // which settles keys the scalar form could not take and raises for an absent one.
    if (const auto* found = findScalar(self, keyObject)) return encodeValue(*found);
    return encodeValue(map(self).at(key(self, keyObject)));
}

// The key is decoded before the value.
int assignSubscript(PyObject* self, PyObject* keyObject, PyObject* valueObject) {
    std::shared_ptr<Value> k = key(self, keyObject);
    // The element is converted before the map's set is entered, so a bad value changes nothing.
    map(self).set(k, element(self, valueObject));
    return 0;
}
int deleteSubscript(PyObject* self, PyObject* keyObject) {
    map(self).remove(key(self, keyObject));
    return 0;
}

int containsSlot(PyObject* self, PyObject* keyObject) {
    // Only a hit is final. On null the key is converted and searched again, since the scalar
    // search may have declined the object without looking for it.
    if (findScalar(self, keyObject) != nullptr) return 1;
    return map(self).contains(key(self, keyObject)) ? 1 : 0;
}

PyObject* iterate(PyObject* self) {
    // Iterating the map itself gives its keys as Python objects, as with a dict; a caller who
    // wants wrappers uses keys(encoded=False).
    return P_Oktra_ValueMapKeysIter::wrap(P_Oktra_ValueMap::shared(self), mapCursor(self), true);
}

// m | other: a copy of m updated with other (other's values win); m is unchanged.
PyObject* unionOperator(PyObject* self, PyObject* other) {
    // The right operand is converted before the copy is made, so a bad operand costs no copy. For
    // example {1: a, 2: b} | {2: c} gives {1: a, 2: c}.
    std::shared_ptr<ValueMap> right = otherMap(self, other);
    std::shared_ptr<ValueMap> result = map(self).copy();
    result->update(right);
    return P_Oktra_ValueMap::wrap(std::move(result));
}
PyObject* inplaceUnion(PyObject* self, PyObject* other) {
    map(self).update(otherMap(self, other));
    // Python binds the left-hand name to whatever this slot returns, so it must be the same
    // object, with a new reference for the caller.
    return Py_NewRef(self);
}

const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn a map or raise.">(),
    method<typeMap, "type_map($self)\n--\n\nReturn the type map<key_type, element_type>.">(),
    method<set, "set($self, /, key, value)\n--\n\nSet the value for a key.">(),
    method<at, "at($self, /, key, *, encoded=True)\n--\n\nReturn the value for a key.">(),
    method<setDefault,
           "setdefault($self, /, key, value)\n--\n\nInsert the value for the key if the key "
           "is not in the map.\nReturn the value for the key if the key is in the map, else "
           "default.">(),
    method<update, "update($self, /, value)\n--\n\nUpdate the map with the entries of value.">(),
    method<get, "get($self, /, key, default=None)\n--\n\nReturn the value associated with the key or default.">(),
    method<pop,
           "pop($self, /, key, default=None, *, encoded=True)\n--\n\nRemove the key and return the "
           "corresponding value.">(),
    method<popItem, "popitem($self)\n--\n\nRemove and return a (key, value) pair as a 2-tuple.">(),
    method<clear, "clear($self)\n--\n\nRemove all items.">(),
    method<remove, "remove($self, /, key)\n--\n\nRemove the key or raises.">(),
    method<discard, "discard($self, /, key)\n--\n\nRemove the key if present.">(),
    method<empty, "empty($self)\n--\n\nReturn True if the container is empty.">(),
    method<size, "size($self)\n--\n\nReturn the number of elements.">(),
    method<iterator<P_Oktra_ValueMapItemsIter>, "items($self, /, *, encoded=True)\n--\n\nReturn a MapItemsIter.",
           "items($self, /, encoded=True)\n--\n\n">(),
    method<iterator<P_Oktra_ValueMapKeysIter>, "keys($self, /, *, encoded=True)\n--\n\nReturn a MapKeysIter.",
           "keys($self, /, encoded=True)\n--\n\n">(),
    method<iterator<P_Oktra_ValueMapValuesIter>, "values($self, /, *, encoded=True)\n--\n\nReturn a MapValuesIter.",
           "values($self, /, encoded=True)\n--\n\n">(),
    method<min, "min($self, /, *, encoded=True)\n--\n\nReturn the min key.", "min($self, /, encoded=True)\n--\n\n">(),
    method<max, "max($self, /, *, encoded=True)\n--\n\nReturn the max key.", "max($self, /, encoded=True)\n--\n\n">(),
    method<contains, "contains($self, /, key)\n--\n\nReturn True if the value is present.">());

// Python uses a single slot for both m[k] = v and del m[k], which is why one assignSlot entry
// carries two functions.
const auto slots = slotTable(Common::slots(), slot<Py_mp_length, length>(), slot<Py_mp_subscript, subscript>(),
                             assignSlot<Py_mp_ass_subscript, assignSubscript, deleteSubscript>(),
                             slot<Py_sq_contains, containsSlot>(), slot<Py_tp_iter, iterate>(),
                             // NotImplemented when the left operand is not a ValueMap (a dict on the left).
                             binarySlot<Py_nb_or, P_Oktra_ValueMap, unionOperator>(),
                             binarySlot<Py_nb_inplace_or, P_Oktra_ValueMap, inplaceUnion>());

// ---- the iterators ----

// One step: the size test first, then the change count, then the entry at the cursor, made into a result by
// `produce(key, value, encoded)`.
template <class Iter, class Produce>
PyObject* step(PyObject* self, const char* sizeChangedText, Produce produce) {
    if (Iter::sizeChanged(self)) return ContainerValues::sizeChanged(sizeChangedText);
    const ValueMap& container = Iter::container(self);
    const ValueMap::Entries& entries = container.entries();
    auto& cursor = Iter::cursor(self);
    bool changed = false;
    // nextOf reports through changed whether the entries were altered since the cursor was made,
    // so found is not used until that flag has been tested.
    const auto found = nextOf(container, entries, cursor, changed);
    // Removing and inserting as many keys keeps the size: the count of changes tells.
    if (changed) return ContainerValues::sizeChanged("Map changed during iteration.");
    if (found == entries.end()) return ContainerValues::stopIteration();
    PyObject* result = produce(found->first, found->second, Iter::encoded(self));
    // The cursor moves only after a result exists. If making the result fails, it still stands on
    // the same entry, and the following next() tries that entry again.
    if (result != nullptr) cursor.advance();
    return result;
}

// A key of a kind that can change goes out as a copy, because altering the stored key itself would
// upset later searches in the map.
PyObject* nextKey(PyObject* self) {
    return step<P_Oktra_ValueMapKeysIter>(
        self, "size changed during iteration",
        [](const std::shared_ptr<Value>& k, const std::shared_ptr<Value>&, bool encoded) {
            // Scalar keys never change: the key itself goes out, with no copy made.
            return isUnchangingTypeCode(k->typeCode()) ? encodeOrWrap(k, encoded)
                                                       : encodeOrWrap(Value::copy(k), encoded);
        });
}

PyObject* nextValue(PyObject* self) {
    return step<P_Oktra_ValueMapValuesIter>(self, "Map changed size during iteration.",
                                            [](const std::shared_ptr<Value>&, const std::shared_ptr<Value>& v,
                                               bool encoded) { return encodeOrWrap(v, encoded); });
}

// A key and its value as an item; both references pass to it, and a failure releases them.
// `Plain`: both are known to be objects the collector does not follow (bools, numbers, strs).
template <bool Plain = false>
PyObject* mapItemOf(PyObject* key, PyObject* value) noexcept {
    // A null argument means that making that part has already failed, so callers may pass it on
    // unchecked; the other part, if there is one, is released here.
    if (key == nullptr || value == nullptr) {
        Py_XDECREF(key);
        Py_XDECREF(value);
        return nullptr;
    }
    PyObject* pair = PyTuple_New(2);
    if (pair == nullptr) {
        Py_DECREF(key);
        Py_DECREF(value);
        return nullptr;
    }
    // PyTuple_SET_ITEM takes over the reference, so key and value must not be released after these
    // two lines.
    PyTuple_SET_ITEM(pair, 0, key);
    PyTuple_SET_ITEM(pair, 1, value);
    // A pair of objects the collector does not follow (numbers, strs, most wrappers) can make
    // no cycle: untracked now, as the collector would untrack it at its next pass, it costs no
    // pass anything.
    if (Plain || (!PyObject_GC_IsTracked(key) && !PyObject_GC_IsTracked(value))) PyObject_GC_UnTrack(pair);
    return pair;
}

PyObject* nextItem(PyObject* self) {
    return step<P_Oktra_ValueMapItemsIter>(
        self, "size changed during iteration",
        [](const std::shared_ptr<Value>& k, const std::shared_ptr<Value>& v, bool encoded) -> PyObject* {
            // The value is made and tested first. A null key needs no test here, as mapItemOf
            // handles it and releases the value.
            PyObject* value = encodeOrWrap(v, encoded);
            if (value == nullptr) return nullptr;
            // Scalar keys never change: the key itself goes out, with no copy made.
            PyObject* keyObject =
                isUnchangingTypeCode(k->typeCode()) ? encodeOrWrap(k, encoded) : encodeOrWrap(Value::copy(k), encoded);
            return mapItemOf(keyObject, value);
        });
}

// The usual steps, outside the error boundary (fastSlot): keys and values that are numbers or
// strs, made as the steps above make them.
template <class Iter>
const ValueMap::Entries::value_type* plainMapEntry(PyObject* self) noexcept {
    // Null here makes the callers below decline the plain route, with the cursor unmoved.
    return plainEntry<Iter>(self, Iter::container(self).entries());
}

// The key (`Part` the entry's first) or the value (its second) of the entry, made by the
// cursor's encoder of that part (`Encode`).
template <class Iter, auto Part, auto Encode>
bool nextPartPlain(PyObject* self, PyObject*& result) noexcept {
    // Encode and Part are member pointers, so this one function serves keys (first with encodeKey)
    // and values (second with encodeValue).
    const P_OktraEncoder::PlainEncoder encode = Iter::cursor(self).*Encode;
    const auto* entry = encode != nullptr ? plainMapEntry<Iter>(self) : nullptr;
    // False means that nothing was made and the cursor has not moved, so the general step can take
    // the same entry from the start.
    if (entry == nullptr) return false;
    result = encode(*(entry->*Part));
    if (result != nullptr) Iter::cursor(self).advance();
    // True is returned even for a null result: the step was dealt with and failed, and trying the
    // general route as well would run with a Python error already set.
    return true;
}

bool nextItemPlain(PyObject* self, PyObject*& result) noexcept {
    using Iter = P_Oktra_ValueMapItemsIter;
    const MapCursor& cursor = Iter::cursor(self);
    // An item needs both parts, so a single missing encoder sends the whole step to nextItem.
    if (cursor.encodeKey == nullptr || cursor.encodeValue == nullptr) return false;
    const auto* entry = plainMapEntry<Iter>(self);
    if (entry == nullptr) return false;
    PyObject* value = cursor.encodeValue(*entry->second);
    // If the value fails no key is made, and mapItemOf turns the two nulls into a null result.
    PyObject* key = value != nullptr ? cursor.encodeKey(*entry->first) : nullptr;
    // The plain encoders make only objects the collector does not follow, so the true argument
    // lets the pair be untracked without testing its parts.
    result = mapItemOf<true>(key, value);
    if (result != nullptr) Iter::cursor(self).advance();
    return true;
}

using MapEntry = ValueMap::Entries::value_type;
// Each iterator class pairs its plain step with the general one that takes over when the plain
// step returns false.
const auto keysSlots =
    slotTable(P_Oktra_ValueMapKeysIter::fastSlots<
              nextPartPlain<P_Oktra_ValueMapKeysIter, &MapEntry::first, &MapCursor::encodeKey>, nextKey>());
const auto valuesSlots =
    slotTable(P_Oktra_ValueMapValuesIter::fastSlots<
              nextPartPlain<P_Oktra_ValueMapValuesIter, &MapEntry::second, &MapCursor::encodeValue>, nextValue>());
const auto itemsSlots = slotTable(P_Oktra_ValueMapItemsIter::fastSlots<nextItemPlain, nextItem>());
// One table exists for each iterator class. Python's list() asks for this hint to reserve room in
// advance; it is only an estimate and does not bound the iteration.
template <class Iter>
const auto iterMethods = methodTable(method<orderedLengthHint<Iter>,
                                            "__length_hint__($self)\n--\n\nPrivate method "
                                            "returning an estimate of len(list(it)).">());

}  // namespace

constexpr MethodText classDoc =
    "ValueMap(type_map, initial_value=None)\n--\n\nA class used to represent a value of type map<key_type, "
    "element_type>.\nSeamless with a Python dict[object, object].\nOr use Value.create(type_map [, initial_value]).";

// The spec holds raw pointers into the tables above, so those must keep static storage.
const ClassSpec P_Oktra_ValueMap::spec = {
    "pyoktra.ValueMap",
    classDoc.text,
    methods.data(),
    slots.data(),
};

const ClassSpec P_Oktra_ValueMapKeysIter::spec = {
    "pyoktra.ValueMapKeysIter",
    "Iterator for ValueMap keys.\n\nNote: Not directly instantiable.",
    iterMethods<P_Oktra_ValueMapKeysIter>.data(),
    keysSlots.data(),
};

const ClassSpec P_Oktra_ValueMapValuesIter::spec = {
    "pyoktra.ValueMapValuesIter",
    "Iterator for ValueMap values.\n\nNote: Not directly instantiable.",
    iterMethods<P_Oktra_ValueMapValuesIter>.data(),
    valuesSlots.data(),
};

const ClassSpec P_Oktra_ValueMapItemsIter::spec = {
    "pyoktra.ValueMapItemsIter",
    "Iterator for ValueMap items (key-value pairs).\n\nNote: Not directly instantiable.",
    iterMethods<P_Oktra_ValueMapItemsIter>.data(),
    itemsSlots.data(),
};

PyObject* P_Oktra_ValueMap::construct(PyObject* args, PyObject* kwargs) {
    // The first function makes an empty map of the given type. The second copies a source map, so
    // later changes to the new map's entries leave the source's entries as they were.
    return constructContainer<P_Oktra_ValueMap, classDoc>(
        args, kwargs, [](const std::shared_ptr<const TypeMap>& type) { return ValueMap::make(type); },
        [](const std::shared_ptr<ValueMap>& source, const auto&) { return source->copy(); });
}

bool registerValueMap(PyObject* module) {
    return P_Oktra_ValueMap::registerType(module);
}

// The iterator classes are registered apart from the map class, each through a function of its own
// that passes on the result of registerType.
bool registerValueMapKeysIter(PyObject* module) {
    return P_Oktra_ValueMapKeysIter::registerType(module);
}

bool registerValueMapValuesIter(PyObject* module) {
    return P_Oktra_ValueMapValuesIter::registerType(module);
}

bool registerValueMapItemsIter(PyObject* module) {
    return P_Oktra_ValueMapItemsIter::registerType(module);
}

}  // namespace Oktra::Python
