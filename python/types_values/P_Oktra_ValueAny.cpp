#include "P_Oktra_ValueAny.h"

#include "Oktra_ValueAny.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueAny>;

PyObject* isNil(PyObject* self) {
    return PyBool_FromLong(P_Oktra_ValueAny::get(self).isNil());
}

// `encoded` is keyword-only here, unlike the optional's and the variant's.
PyObject* unwrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"encoded", nullptr};
    int encoded = 1;
    if (!parseArguments(args, kwargs, "|$p", keywords, &encoded)) return nullptr;
    return encodeOrWrap(P_Oktra_ValueAny::get(self).unwrap(), encoded != 0);
}

// Decoded without a target and an empty path, as Value.deduce: None holds void, and a value
// object (a ValueAny included) is held itself.
PyObject* wrapMethod(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"value", nullptr};
    PyObject* object = nullptr;
    if (!parseArguments(args, kwargs, "O", keywords, &object)) return nullptr;
    P_OktraDecoder decoder;
    P_Oktra_ValueAny::get(self).wrap(decoder.decodeObject(object));
    Py_RETURN_NONE;
}

PyObject* clear(PyObject* self) {
    P_Oktra_ValueAny::get(self).clear();
    Py_RETURN_NONE;
}

// Filled is true whatever is held.
int truth(PyObject* self) {
    return P_Oktra_ValueAny::get(self).isNil() ? 0 : 1;
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::typeMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    Common::hashMethod(),
    Common::castMethod("cast(value)\n--\n\nReturn an any or raise."),
    Common::copyMethod(),
    method<isNil>("is_nil", "is_nil($self)\n--\n\nReturn True if there is no value to unwrap."),
    method<unwrap>("unwrap", "unwrap($self, *, encoded=True)\n--\n\nReturn the wrapped value or raise."),
    method<wrapMethod>("wrap", "wrap($self, value)\n--\n\nWrap a value."),
    method<clear>("clear", "clear($self)\n--\n\nClear the container."),
    methodsEnd,
};

const PyType_Slot slots[] = {
    Common::reprSlot(), Common::hashSlotEntry(), Common::richCompareSlot(), slot<Py_nb_bool, truth>(), {0, nullptr},
};

}  // namespace

const ClassSpec P_Oktra_ValueAny::spec = {
    "pyoktra.ValueAny",
    "ValueAny(initial_value=None)\n--\n\nA class used to represent a value of any type.\nSeamless with many Python "
    "objects.\n\nOr use Value.create(Type.ANY [, initial_value]).",
    methods,
    slots,
};

// A ValueAny gives a copy of its held value; anything else is decoded without a target and
// held, a value object of another class itself.
PyObject* P_Oktra_ValueAny::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"initial_value", nullptr};
    PyObject* initial = nullptr;
    if (!parseArguments(args, kwargs, "|O", keywords, &initial)) return nullptr;
    if (initial == nullptr || initial == Py_None) return wrap(ValueAny::make());
    if (check(initial)) return wrap(get(initial).copy());
    P_OktraDecoder decoder("P_Oktra_ValueAny.tp_new");
    return wrap(ValueAny::cast(decoder.decodeValueAny(initial)));
}

}  // namespace Oktra::Python
