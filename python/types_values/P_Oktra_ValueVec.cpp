/*
 * Binds the runtime vec value, a fixed number of numeric elements, to Python as named methods and
 * as a mutable sequence. Both routes refuse negative indexes themselves and leave the upper bound
 * to the runtime; they differ in the error text. Writes decode the object against the element type
 * before the shared ValueVec is touched, and reads encode the element or, from at() on request,
 * wrap it. Iteration uses the item slot, so there is no iterator class.
 */
#include "P_Oktra_ValueVec.h"

#include "Oktra_Type.h"
#include "Oktra_TypeVec.h"
#include "Oktra_ValueVec.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_TypeVec.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueTyped.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueVec>;

// The methods and the item slots spell the text apart.
constexpr const char* methodOutOfRange = "Vec index out of range";
constexpr const char* itemOutOfRange = "vec index out of range";

PyObject* typeVec(PyObject* self) {
    return P_Oktra_TypeVec::wrap(P_Oktra_ValueVec::get(self).typeVec());
}

PyObject* set(PyObject* self, long long index, PyObject* object) {
    // The named methods do not count from the end: set(-1, x) raises here, before x is decoded,
    // whereas v[-1] = x reaches the last element through the slot.
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, methodOutOfRange);
        return nullptr;
    }
    ValueVec& vec = P_Oktra_ValueVec::get(self);
    // checkValue runs before set is entered, so an object that is no valid element leaves the vec
    // unchanged.
    vec.set(static_cast<uint64_t>(index), checkValue(object, vec.typeVec()->elementType()));
    Py_RETURN_NONE;
}

PyObject* at(PyObject* self, long long index, bool encoded) {
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, methodOutOfRange);
        return nullptr;
    }
    return encodeOrWrap(P_Oktra_ValueVec::get(self).at(static_cast<uint64_t>(index)), encoded != 0);
}

PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_ValueVec::get(self).size());
}

PyObject* toTuple(PyObject* self) {
    return P_OktraEncoder::encodeTupleVec(P_Oktra_ValueVec::get(self));
}

Py_ssize_t length(PyObject* self) {
    // Python calls this to turn a negative subscript into a position, so it has to agree with the
    // bound that at() and set() enforce.
    return static_cast<Py_ssize_t>(P_Oktra_ValueVec::get(self).size());
}

// No iterator slot: Python iterates through this one and stops at the IndexError of index n.
PyObject* item(PyObject* self, Py_ssize_t index) {
    // With three elements, v[-1] arrives as 2 and passes; v[-4] arrives as -1, still negative
    // after the length was added, and is refused.
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, itemOutOfRange);
        return nullptr;
    }
    return encodeValue(P_Oktra_ValueVec::get(self).at(static_cast<uint64_t>(index)));
}

int setItem(PyObject* self, Py_ssize_t index, PyObject* object) {
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, itemOutOfRange);
        // An assignment slot returns an int, so failure is -1 with the error set, and 0 means
        // success.
        return -1;
    }
    ValueVec& vec = P_Oktra_ValueVec::get(self);
    vec.set(static_cast<uint64_t>(index), checkValue(object, vec.typeVec()->elementType()));
    return 0;
}

// Deletion is refused whatever the index, before it is looked at.
int deleteItem(PyObject*, Py_ssize_t) {
    // The size is part of the vec's type, so an element can be replaced but not removed.
    PyErr_SetString(PyExc_TypeError, "object doesn't support item deletion");
    return -1;
}

const auto methods = methodTable(Common::methods<"cast(value)\n--\n\nReturn a vec<element_type, size> or raise.">(),
                                 method<typeVec, "type_vec($self)\n--\n\nReturn the type vec<element_type, size>.">(),
                                 method<set, "set($self, index, value)\n--\n\nSet the value at index.">(),
                                 method<at, "at($self, index, *, encoded=True)\n--\n\nReturn the value at index.">(),
                                 method<size, "size($self)\n--\n\nReturn the number of elements.">(),
                                 method<toTuple, "to_tuple($self)\n--\n\nReturn a tuple.">());

// Python has a single slot for item assignment and deletion and marks a deletion by a null value,
// which is why the two handlers are joined into one entry.
const auto slots = slotTable(Common::slots(), slot<Py_sq_length, length>(), slot<Py_sq_item, item>(),
                             assignItemSlot<setItem, deleteItem>());

}  // namespace

constexpr MethodText classDoc =
    "ValueVec(type_vec, initial_value=None)\n--\n\nValueVec(type_vec [, initial_value]).\nA class used to represent a "
    "value of type vec<element_type, size>.\n"
    "Seamless with a Python seq[int|real].\n\nOr use Value.create(type_vec [, initial_value]).";

const ClassSpec P_Oktra_ValueVec::spec = {
    "pyoktra.ValueVec",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueVec::construct(PyObject* args, PyObject* kwargs) {
    // Without an initial value the vec comes from Value.create's default for the type; a given vec
    // of the same type is copied, so the two do not share elements.
    return constructTyped<P_Oktra_ValueVec, P_Oktra_TypeVec, classDoc>(args, kwargs, &Value::create);
}

bool registerValueVec(PyObject* module) {
    return P_Oktra_ValueVec::registerType(module);
}

}  // namespace Oktra::Python
