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

// `encoded` is keyword-only here, unlike the optional's and the variant's.
PyObject* unwrap(PyObject* self, bool encoded) {
    return encodeOrWrap(P_Oktra_ValueAny::get(self).unwrap(), encoded != 0);
}

// Decoded without a target and an empty path, as Value.deduce: None holds void, and a value
// object (a ValueAny included) is held itself.
PyObject* wrapMethod(PyObject* self, PyObject* object) {
    P_OktraDecoder decoder;
    P_Oktra_ValueAny::get(self).wrap(decoder.decodeObject(object));
    Py_RETURN_NONE;
}

const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn an any or raise.">(), method<Common::isNil, ValueMethods::isNilDoc>(),
    method<unwrap, "unwrap($self, *, encoded=True)\n--\n\nReturn the wrapped value or raise.">(),
    method<wrapMethod, "wrap($self, value)\n--\n\nWrap a value.">(), method<Common::clear, ValueMethods::clearDoc>());

const auto slots = slotTable(Common::slots(), slot<Py_nb_bool, Common::truth>());

}  // namespace

constexpr MethodText classDoc =
    "ValueAny(initial_value=None)\n--\n\nA class used to represent a value of any type.\nSeamless with many Python "
    "objects.\n\nOr use Value.create(Type.ANY [, initial_value]).";

const ClassSpec P_Oktra_ValueAny::spec = {
    "pyoktra.ValueAny",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// A ValueAny gives a copy of its held value; anything else is decoded without a target and
// held, a value object of another class itself.
PyObject* P_Oktra_ValueAny::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, PyObject*>(args, kwargs, [](PyObject* initial) {
        if (initial == nullptr || initial == Py_None) return wrap(ValueAny::make());
        if (check(initial)) return wrap(get(initial).copy());
        P_OktraDecoder decoder("P_Oktra_ValueAny.tp_new");
        return wrap(ValueAny::cast(decoder.decodeValueAny(initial)));
    });
}

bool registerValueAny(PyObject* module) {
    return P_Oktra_ValueAny::registerType(module);
}

}  // namespace Oktra::Python
