/*
 * Binds string values to Python, adding a conversion to str to the methods that the value classes
 * share. The constructor and the EMPTY constant both draw on the runtime's emptyValue.
 */
#include "P_Oktra_ValueString.h"

#include "Oktra_ValueString.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueString>;

PyObject* encoded(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_ValueString::get(self).value());
}

const auto methods = methodTable(Common::methods<"cast(value)\n--\n\nReturn a string or raise.">(),
                                 method<encoded, "encoded($self)\n--\n\nReturn a Python str.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "ValueString(value=None)\n--\n\nA class used to represent a value of type string.\nSeamless with a Python "
    "str.\n\nOr use Value.create(Type.STRING [, initial_value]).";

}  // namespace

const ClassSpec P_Oktra_ValueString::spec = {
    "pyoktra.ValueString",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueString::construct(PyObject* args, PyObject* kwargs) {
    // The function itself is passed, not its result, so the shared constructor can fetch the empty
    // value when it needs one.
    return Common::construct<classDoc>(args, kwargs, &ValueString::emptyValue);
}

bool P_Oktra_ValueString::attachConstants(PyTypeObject* type) {
    // The type object has to exist already, as the constant is set on it.
    return setClassConstant(type, "EMPTY", wrap(ValueString::emptyValue()));
}

bool registerValueString(PyObject* module) {
    return P_Oktra_ValueString::registerType(module);
}

}  // namespace Oktra::Python
