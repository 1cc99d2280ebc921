#include "P_Oktra_ValueVoid.h"

#include "Oktra_ValueVoid.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueVoid>;

// None, as the class promises ("seamless with Python None"); a wrapper is what wrapValue gives.
PyObject* encoded(PyObject*) {
    Py_RETURN_NONE;
}

const auto methods = methodTable(Common::methods<"cast(value)\n--\n\nReturn void or raise.">(),
                                 method<encoded, "encoded($self)\n--\n\nReturn Python None.">());
const auto slots = slotTable(Common::slots());

}  // namespace

// The comparison is the shared one, and the void decoder does not look at the operand: every
// object compares equal to void.
const ClassSpec P_Oktra_ValueVoid::spec = {
    "pyoktra.ValueVoid",
    "ValueVoid()\n--\n\nA class used to represent a value of type void. Seamless with Python None.\nOr use "
    "Value.create(Type.VOID).",
    methods.data(),
    slots.data(),
};

// Any arguments are ignored: there is only the one void value.
PyObject* P_Oktra_ValueVoid::construct(PyObject*, PyObject*) {
    return wrap(ValueVoid::instance());
}

bool registerValueVoid(PyObject* module) {
    return P_Oktra_ValueVoid::registerType(module);
}

}  // namespace Oktra::Python
