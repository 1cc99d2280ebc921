/*
 * Binds the runtime tuple value to Python: named methods and sequence slots act on the ValueTuple
 * that the wrapper shares, and a second class iterates over it. Writes go through one helper that
 * checks the index, then decodes the object against the element type of that place; reads give the
 * encoded Python value or, from at() on request, a wrapper. The iterator holds its own shared
 * pointer to the tuple plus a position, so it can outlive the wrapper it came from and sees
 * elements replaced ahead of it during the walk.
 */
#include "P_Oktra_ValueTuple.h"

#include "Oktra_Type.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_ValueTuple.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_TypeTuple.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueTyped.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueTuple>;

constexpr const char* outOfRange = "Tuple index out of range";

// A signed index from Python that must name an element; IndexError otherwise.
uint64_t checkedIndex(const ValueTuple& tuple, long long index) {
    // The sign is tested before the cast, since -1 as a uint64_t would become 18446744073709551615
    // and no longer read as negative.
    if (index < 0 || !tuple.isAValidIndex(static_cast<uint64_t>(index))) {
        PyErr_SetString(PyExc_IndexError, outOfRange);
        throwPythonError();
    }
    return static_cast<uint64_t>(index);
}

// (index, value) with the value decoded against the element type of its place.
std::pair<uint64_t, std::shared_ptr<Value>> indexAndValue(const ValueTuple& tuple, long long index, PyObject* object) {
    // The index is checked first because it then subscripts the member types: for a tuple of two,
    // index 2 raises IndexError before the object is decoded.
    const uint64_t at = checkedIndex(tuple, index);
    return {at, checkValue(object, tuple.typeTuple()->types()[at])};
}

PyObject* typeTuple(PyObject* self) {
    return P_Oktra_TypeTuple::wrap(P_Oktra_ValueTuple::get(self).typeTuple());
}

PyObject* empty(PyObject* self) {
    return PyBool_FromLong(P_Oktra_ValueTuple::get(self).empty());
}

PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_ValueTuple::get(self).size());
}

PyObject* set(PyObject* self, long long indexArgument, PyObject* object) {
    ValueTuple& tuple = P_Oktra_ValueTuple::get(self);
    auto [index, value] = indexAndValue(tuple, indexArgument, object);
    // The index check and the decoding are done by now, so a failure in either leaves the tuple as
    // it was.
    tuple.set(index, std::move(value));
    Py_RETURN_NONE;
}

// The index is unsigned: a negative int arrives modulo 2^64 and fails the validity test.
PyObject* at(PyObject* self, unsigned long long index, bool encoded) {
    const ValueTuple& tuple = P_Oktra_ValueTuple::get(self);
    if (!tuple.isAValidIndex(index)) {
        PyErr_SetString(PyExc_IndexError, outOfRange);
        return nullptr;
    }
    return encodeOrWrap(tuple.at(index), encoded != 0);
}

// A deep copy with one element replaced; the receiver is unchanged.
PyObject* replace(PyObject* self, long long indexArgument, PyObject* object) {
    const ValueTuple& tuple = P_Oktra_ValueTuple::get(self);
    auto [index, value] = indexAndValue(tuple, indexArgument, object);
    return P_Oktra_ValueTuple::wrap(tuple.replace(index, std::move(value)));
}

Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(P_Oktra_ValueTuple::get(self).size());
}

// Python has added the length to a negative index already; past the end the runtime raises.
PyObject* item(PyObject* self, Py_ssize_t index) {
    // With three elements, t[-1] arrives here as 2, while t[-5] arrives as -2 and is refused
    // before the cast could turn it into a huge index.
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, outOfRange);
        return nullptr;
    }
    return encodeValue(P_Oktra_ValueTuple::get(self).at(static_cast<uint64_t>(index)));
}

PyObject* iterate(PyObject* self) {
    return P_Oktra_ValueTupleIter::wrapTuple(P_Oktra_ValueTuple::shared(self));
}

const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn a tuple or raise.">(),
    method<typeTuple, "type_tuple($self)\n--\n\nReturn the type tuple<T0,...>.">(),
    method<empty, "empty($self)\n--\n\nReturn True if the container is empty.">(),
    method<size, "size($self)\n--\n\nReturn the number of elements.">(),
    method<set, "set($self, index, value)\n--\n\nSet the value at index.">(),
    method<at, "at($self, index, *, encoded=True)\n--\n\nReturn the value at index.">(),
    method<replace, "replace($self, index, value)\n--\n\nReturn a copy of the tuple where the value was replaced.">());

const auto slots =
    slotTable(Common::slots(), slot<Py_sq_length, length>(), slot<Py_sq_item, item>(), slot<Py_tp_iter, iterate>());

PyObject* iterSelf(PyObject* self) {
    // Python expects iter() of an iterator to give the iterator itself, as a new reference that
    // the caller releases.
    return Py_NewRef(self);
}

// Null without an error set ends the iteration (StopIteration with no message).
PyObject* iterNext(PyObject* self) {
    TupleCursor& cursor = P_Oktra_ValueTupleIter::get(self);
    if (cursor.next >= cursor.tuple->size()) return nullptr;
    // The position moves on before the value is encoded. With two elements next goes 0, 1, 2, and
    // from then on the test above ends each further call.
    return encodeValue(cursor.tuple->at(cursor.next++));
}

const PyType_Slot iterSlots[] = {
    slot<Py_tp_iter, iterSelf>(),
    slot<Py_tp_iternext, iterNext>(),
    {0, nullptr},
};

}  // namespace

// Has to be constexpr, as construct passes it to constructTyped as a template argument.
constexpr MethodText classDoc =
    "ValueTuple(type_tuple, initial_value=None)\n--\n\nA class used to represent a value of type tuple<T0, ...>.\n"
    "Seamless with a Python seq[object].\n\nOr use Value.create(type_tuple [, initial_value]).";

const ClassSpec P_Oktra_ValueTuple::spec = {
    "pyoktra.ValueTuple",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueTuple::construct(PyObject* args, PyObject* kwargs) {
    // Value::create supplies the default value when the initial value is omitted or None;
    // constructTyped casts its result to ValueTuple.
    return constructTyped<P_Oktra_ValueTuple, P_Oktra_TypeTuple, classDoc>(args, kwargs, &Value::create);
}

const ClassSpec P_Oktra_ValueTupleIter::spec = {
    "pyoktra.ValueTupleIter",
    "Iterator for ValueTuple elements.\n\nNote: Not directly instantiable.",
    nullptr,
    iterSlots,
};

PyObject* P_Oktra_ValueTupleIter::wrapTuple(std::shared_ptr<ValueTuple> tuple) {
    return wrap(std::make_shared<TupleCursor>(TupleCursor{std::move(tuple), 0}));
}

bool registerValueTuple(PyObject* module) {
    return P_Oktra_ValueTuple::registerType(module);
}

bool registerValueTupleIter(PyObject* module) {
    return P_Oktra_ValueTupleIter::registerType(module);
}

}  // namespace Oktra::Python
