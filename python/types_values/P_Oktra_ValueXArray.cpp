/*
 * Exposes the native xarray value to Python as a set of thin functions and type slots. A call
 * fetches the native value from `self`, converts its arguments to a native position or an element
 * value, calls the native method and encodes the result as a Python object. Conversions come
 * before the change they feed, so a rejected argument leaves the xarray untouched. Keys take two
 * forms, an exact int that counts elements and a UUId that names a position, and the subscript
 * functions sort them out. The method and slot tables gather the functions, and the class spec
 * hands both tables to registration.
 */
#include "P_Oktra_ValueXArray.h"

#include "Oktra_TypeVector.h"
#include "Oktra_TypeXArray.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueUUId.h"
#include "Oktra_ValueVector.h"
#include "Oktra_ValueXArray.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_TypeXArray.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueUUId.h"
#include "P_Oktra_ValueVector.h"

namespace Oktra::Python {

namespace {

using namespace ContainerValues;
using Common = ValueMethodsOf<P_Oktra_ValueXArray>;

ValueXArray& xarray(PyObject* self) {
    return P_Oktra_ValueXArray::get(self);
}
// Converts a Python object against this xarray's own element type, so the setters, inserts and
// searches that use it hand the native value a Value of the right type.
std::shared_ptr<Value> element(PyObject* self, PyObject* object) {
    return checkValue(object, xarray(self).typeXArray()->elementType());
}
// A position argument, checked by the parser to be a ValueUUId.
using Position = Instance<P_Oktra_ValueUUId>;
// The argument must hold an object: an omitted optional Position has to be tested first, as insert
// does with `created`.
const UUId& position(Position object) {
    return object.get().value();
}

PyObject* typeXArray(PyObject* self) {
    return P_Oktra_TypeXArray::wrap(xarray(self).typeXArray());
}

PyObject* toVector(PyObject* self) {
    return P_Oktra_ValueVector::wrap(xarray(self).toVector());
}

PyObject* positions(PyObject* self) {
    return P_OktraEncoder::encodePositions(xarray(self).positions());
}

// Counts listed positions, not elements, so it is no inverse of positionOfIndex. With A filled, B
// empty and C filled, index(C) is 2 while the element index of C is 1.
PyObject* index(PyObject* self, Position positionObject) {
    return P_OktraEncoder::encodeOptionalUInt64(xarray(self).index(position(positionObject)));
}

PyObject* positionOfIndex(PyObject* self, unsigned long long index) {
    return P_OktraEncoder::encodeOptionalUUId(xarray(self).position(index));
}

PyObject* hasPosition(PyObject* self, Position positionObject) {
    return P_OktraEncoder::encodeBool(xarray(self).hasPosition(position(positionObject)));
}

PyObject* createPosition() {
    return P_OktraEncoder::encodeUUId(UUId::create());
}

PyObject* insertPosition(PyObject* self, Position before, Position created) {
    xarray(self).insertPosition(position(before), position(created));
    return none();
}

PyObject* disablePosition(PyObject* self, Position positionObject) {
    xarray(self).disablePosition(position(positionObject));
    return none();
}

// The value is converted before either native call, so one that does not fit lists no new
// position. Without `created` the native insert picks the position itself, and the returned UUId
// is then the caller's direct way to learn it.
PyObject* insert(PyObject* self, Position before, PyObject* valueObject, Position created) {
    std::shared_ptr<Value> value = element(self, valueObject);
    if (!created) return P_OktraEncoder::encodeUUId(xarray(self).insert(position(before), std::move(value)));
    return P_OktraEncoder::encodeUUId(xarray(self).insert(position(before), std::move(value), position(created)));
}

PyObject* set(PyObject* self, Position at, PyObject* valueObject) {
    xarray(self).set(position(at), element(self, valueObject));
    return none();
}

PyObject* at(PyObject* self, Position at, bool encoded) {
    std::shared_ptr<Value> value = xarray(self).at(position(at));
    // A null value means the position is listed but shows no element; it becomes None before
    // encodeOrWrap, which is left to deal with real values only.
    if (value == nullptr) return none();
    return encodeOrWrap(value, encoded != 0);
}

PyObject* remove(PyObject* self, Position positionObject) {
    xarray(self).remove(position(positionObject));
    return none();
}

// Both return the end marker, not the created positions.
PyObject* append(PyObject* self, PyObject* value) {
    return P_OktraEncoder::encodeUUId(xarray(self).append(element(self, value)));
}
PyObject* extend(PyObject* self, PyObject* value) {
    PyObject* object = value;
    // The whole argument becomes a vector of the element type before the first append, so a bad
    // item in the middle adds nothing.
    auto vector = checkValueAs<ValueVector>(object, TypeVector::make(xarray(self).typeXArray()->elementType()));
    return P_OktraEncoder::encodeUUId(xarray(self).extend(vector));
}

PyObject* positionOf(PyObject* self, PyObject* value) {
    return P_OktraEncoder::encodeOptionalUUId(xarray(self).positionOf(element(self, value)));
}

PyObject* items(PyObject* self) {
    // A local copy gives both the list size and the loop bound, so the two agree and each slot of
    // the new list gets filled.
    const ValueXArray::Items items = xarray(self).items();
    OwnedObject list(PyList_New(static_cast<Py_ssize_t>(items.size())));
    if (!list) return nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        OwnedObject at(P_OktraEncoder::encodeUUId(items[i].first));
        if (!at) return nullptr;
        OwnedObject value(encodeValue(items[i].second));
        if (!value) return nullptr;
        // PyTuple_Pack takes references of its own, so the two owners still release theirs at the
        // end of the pass. PyList_SET_ITEM below steals the pair, which is why the pair has no
        // owner. On an early return the list is freed with its remaining slots null, which Python
        // allows.
        PyObject* pair = PyTuple_Pack(2, at.get(), value.get());
        if (pair == nullptr) return nullptr;
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(i), pair);
    }
    return list.release();
}

// ---- slots ----

Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(xarray(self).size());
}

// The position of the element an exact int names; nothing for a negative or too great int.
std::optional<UUId> positionOfInt(PyObject* self, PyObject* key) {
    int overflow = 0;
    const long long index = PyLong_AsLongLongAndOverflow(key, &overflow);
    // -1 is both a valid result and the error mark, so only a pending Python error tells them
    // apart. The key -1 passes this line and yields nothing on the next; 2**63 sets `overflow`
    // without raising and ends the same way.
    if (index == -1 && PyErr_Occurred()) throwPythonError();
    if (overflow != 0 || index < 0) return std::nullopt;
    return xarray(self).position(static_cast<uint64_t>(index));
}

PyObject* subscript(PyObject* self, PyObject* key) {
    // The exact check leaves out bool, a subclass of int, so x[True] is treated as a position key
    // and not as index 1.
    if (PyLong_CheckExact(key)) {
        const std::optional<UUId> at = positionOfInt(self, key);
        // An index that names no element reads as None, not as an IndexError: with three elements,
        // both x[3] and x[-1] give None.
        if (!at) return none();
        return encodeValue(xarray(self).at(*at));
    }
    // A position named by UUId can be listed and yet hold no value, so this path needs the null
    // test that the int path, which starts from an element, does without.
    std::shared_ptr<Value> value = xarray(self).at(checkUUId(key));
    if (value == nullptr) return none();
    return encodeValue(value);
}

// An exact int naming an element selects its position; any other key is decoded as a UUId.
UUId subscriptPosition(PyObject* self, PyObject* key) {
    if (PyLong_CheckExact(key)) {
        const std::optional<UUId> at = positionOfInt(self, key);
        // An int that names no element falls through to checkUUId like any other key, so writing
        // and deleting do not share the quiet None of reading.
        if (at) return *at;
    }
    return checkUUId(key);
}

int assignSubscript(PyObject* self, PyObject* key, PyObject* valueObject) {
    const UUId at = subscriptPosition(self, key);
    // Stores at a position already resolved; assignment through an int replaces an element and
    // does not grow the xarray.
    xarray(self).set(at, element(self, valueObject));
    return 0;
}
int deleteSubscript(PyObject* self, PyObject* key) {
    // The position stays listed but its element is gone, so later int indexes move down: after
    // deleting x[0] from a, b, c, x[0] is b, while the UUIds of b and c still name them.
    xarray(self).remove(subscriptPosition(self, key));
    return 0;
}

int containsSlot(PyObject* self, PyObject* object) {
    // The operand is first converted to the element type, so `in` compares element values and not
    // Python objects.
    return xarray(self).contains(element(self, object)) ? 1 : 0;
}

// Over a snapshot of the elements: changes during the iteration are neither seen nor reported.
PyObject* iterate(PyObject* self) {
    return P_Oktra_ValueVectorIter::over(xarray(self).toVector());
}

// The text before `--` is the signature Python shows, so its parameters must follow the order of
// the C++ ones. createPosition takes no `self` and is therefore a static method.
const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn a xarray<element_type> or raise.">(),
    method<typeXArray, "type_xarray($self)\n--\n\nReturn the type xarray<element_type>.">(),
    method<toVector, "to_vector($self)\n--\n\nReturn a vector<element_type> of the elements, in order.">(),
    method<positions,
           "positions($self)\n--\n\nReturn the list of every listed position, in order: those of the\nelements, "
           "the empty and the disabled ones, and END last.">(),
    method<index,
           "index($self, /, position)\n--\n\nReturn the index of the position in positions() (empty and disabled "
           "positions\ncounted), or None when it is not listed. The index of an element is its place\namong the "
           "elements: see position().">(),
    method<positionOfIndex,
           "position($self, /, index)\n--\n\nReturn the position of the element at the index, or None when there is "
           "none.">(),
    method<hasPosition,
           "has_position($self, /, position)\n--\n\nReturn True if the position is listed (empty, disabled and END "
           "included).">(),
    staticMethod<createPosition,
                 "create_position()\n--\n\nReturn a new random position (a ValueUUId), listed in no xarray.">(),
    method<insertPosition,
           "insert_position($self, /, before_position, new_position)\n--\n\nList new_position, empty, just before "
           "before_position; it is no element\nuntil set() stores a value there.">(),
    method<disablePosition,
           "disable_position($self, /, position)\n--\n\nRemove the value at the position and disable the position "
           "for good; it stays\nlisted.">(),
    method<insert,
           "insert($self, /, before_position, value, new_position=None)\n--\n\nInsert the value at a new position "
           "just before before_position (END\nappends) and return that position: new_position, which must not be "
           "listed, or\na new random one.">(),
    method<set,
           "set($self, /, position, value)\n--\n\nStore the value at a listed position; an empty position becomes "
           "an element,\na disabled one stays hidden.">(),
    method<at,
           "at($self, /, position, *, encoded=True)\n--\n\nReturn the value at a listed position, or None when it "
           "holds none; raise for a\nposition not listed. With encoded=False, a wrapper even for a bool, a number "
           "or\na string.">(),
    method<remove,
           "remove($self, /, position)\n--\n\nRemove the value at the position; the position stays listed, empty, "
           "and set()\nfills it again.">(),
    method<append,
           "append($self, /, value)\n--\n\nAppend the value at a new position; return END, not that position\n"
           "(position(len(self) - 1) is it).">(),
    method<extend, "extend($self, /, values)\n--\n\nAppend each value at a new position, in order; return END.">(),
    method<positionOf,
           "position_of($self, /, value)\n--\n\nReturn the position of the first element equal to the value, or "
           "None.">(),
    method<items, "items($self)\n--\n\nReturn the list of (position, value) pairs of the elements, in order.">());

// Length and subscripts use the mapping slots. Python passes a mapping key through unchanged,
// whereas a sequence slot would take ints only and have the length added to negative ones. Python
// uses one slot for assignment and deletion, hence the pair given to assignSlot.
const auto slots = slotTable(Common::slots(), slot<Py_mp_length, length>(), slot<Py_mp_subscript, subscript>(),
                             assignSlot<Py_mp_ass_subscript, assignSubscript, deleteSubscript>(),
                             slot<Py_sq_contains, containsSlot>(), slot<Py_tp_iter, iterate>());

}  // namespace

// Must be a compile-time constant, because construct passes it as a template argument; the spec
// shows the same text.
constexpr MethodText classDoc =
    "ValueXArray(type_xarray, initial_value=None)\n--\n\nA class used to represent a value of type "
    "xarray<element_type>.\nSeamless with a Python seq[object].\nOr use Value.create(type_xarray [, initial_value])."
    "\n\nEach value sits at a position (a ValueUUId) that names it for good; END, the\nend marker, is listed last. "
    "The elements are the values held at positions that\nare not disabled: len(), iteration, int indexes and "
    "items() see them only.";

const ClassSpec P_Oktra_ValueXArray::spec = {
    "pyoktra.ValueXArray",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueXArray::construct(PyObject* args, PyObject* kwargs) {
    // The first function makes a value from the type alone; the second copies a source xarray, so
    // that later changes to one do not show in the other.
    return constructContainer<P_Oktra_ValueXArray, classDoc>(
        args, kwargs, [](const std::shared_ptr<const TypeXArray>& type) { return ValueXArray::make(type); },
        [](const std::shared_ptr<ValueXArray>& source, const auto&) { return source->copy(); });
}

bool P_Oktra_ValueXArray::attachConstants(PyTypeObject* type) {
    // END is an ordinary ValueUUId, so it passes through the same Position arguments as other
    // positions; insert(END, value) appends.
    return setClassConstant(type, "END", P_Oktra_ValueUUId::wrap(ValueUUId::invalid()));
}

bool registerValueXArray(PyObject* module) {
    return P_Oktra_ValueXArray::registerType(module);
}

}  // namespace Oktra::Python
