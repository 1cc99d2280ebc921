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

auto methods = Common::methods("cast(value)\n--\n\nReturn a string or raise.",
                               method<encoded>("encoded", "encoded($self)\n--\n\nReturn a Python str."));

}  // namespace

const ClassSpec P_Oktra_ValueString::spec = {
    "pyoktra.ValueString",
    "ValueString(value=None)\n--\n\nA class used to represent a value of type string.\nSeamless with a Python "
    "str.\n\nOr use Value.create(Type.STRING [, initial_value]).",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_ValueString::construct(PyObject* args, PyObject* kwargs) {
    return Common::construct(args, kwargs, "value", &ValueString::emptyValue);
}

void P_Oktra_ValueString::attachConstants(PyTypeObject* type) {
    setClassConstant(type, "EMPTY", wrap(ValueString::emptyValue()));
}

}  // namespace Oktra::Python
