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

PyObject* set(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"index", "value", nullptr};
    long long index = 0;
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "LO", keywords, &index, &object)) return nullptr;
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, methodOutOfRange);
        return nullptr;
    }
    ValueVec& vec = P_Oktra_ValueVec::get(self);
    vec.set(static_cast<uint64_t>(index), checkValue(object, vec.typeVec()->elementType()));
    Py_RETURN_NONE;
}

PyObject* at(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"index", "encoded", nullptr};
    long long index = 0;
    int encoded = 1;
    if (!parseArguments(args, kwargs, "L|$p", keywords, &index, &encoded)) return nullptr;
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
    return static_cast<Py_ssize_t>(P_Oktra_ValueVec::get(self).size());
}

// No iterator slot: Python iterates through this one and stops at the IndexError of index n.
PyObject* item(PyObject* self, Py_ssize_t index) {
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, itemOutOfRange);
        return nullptr;
    }
    return encodeValue(P_Oktra_ValueVec::get(self).at(static_cast<uint64_t>(index)));
}

int setItem(PyObject* self, Py_ssize_t index, PyObject* object) {
    if (index < 0) {
        PyErr_SetString(PyExc_IndexError, itemOutOfRange);
        return -1;
    }
    ValueVec& vec = P_Oktra_ValueVec::get(self);
    vec.set(static_cast<uint64_t>(index), checkValue(object, vec.typeVec()->elementType()));
    return 0;
}

// Deletion is refused whatever the index, before it is looked at.
int deleteItem(PyObject*, Py_ssize_t) {
    PyErr_SetString(PyExc_TypeError, "object doesn't support item deletion");
    return -1;
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::typeMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    Common::hashMethod(),
    Common::castMethod("cast(value)\n--\n\nReturn a vec<element_type, size> or raise."),
    Common::copyMethod(),
    method<typeVec>("type_vec", "type_vec($self)\n--\n\nReturn the type vec<element_type, size>."),
    method<set>("set", "set($self, index, value)\n--\n\nSet the value at index."),
    method<at>("at", "at($self, index, *, encoded=True)\n--\n\nReturn the value at index."),
    method<size>("size", "size($self)\n--\n\nReturn the number of elements."),
    method<toTuple>("to_tuple", "to_tuple($self)\n--\n\nReturn a tuple."),
    methodsEnd,
};

const PyType_Slot slots[] = {
    Common::reprSlot(),
    Common::hashSlotEntry(),
    Common::richCompareSlot(),
    slot<Py_sq_length, length>(),
    slot<Py_sq_item, item>(),
    assignItemSlot<setItem, deleteItem>(),
    {0, nullptr},
};

}  // namespace

const ClassSpec P_Oktra_ValueVec::spec = {
    "pyoktra.ValueVec",
    "ValueVec(type_vec, initial_value=None)\n--\n\nValueVec(type_vec [, initial_value]).\nA class used to represent a "
    "value of type vec<element_type, size>.\n"
    "Seamless with a Python seq[int|real].\n\nOr use Value.create(type_vec [, initial_value]).",
    methods,
    slots,
};

PyObject* P_Oktra_ValueVec::construct(PyObject* args, PyObject* kwargs) {
    return constructTyped<P_Oktra_ValueVec, P_Oktra_TypeVec>(args, kwargs, "type_vec", &Value::create);
}

}  // namespace Oktra::Python
