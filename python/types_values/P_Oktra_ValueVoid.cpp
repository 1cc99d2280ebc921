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

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::typeMethod(),
    Common::representationMethod(),
    Common::descriptionMethod(),
    Common::hashMethod(),
    Common::castMethod("cast(value)\n--\n\nReturn void or raise."),
    method<encoded>("encoded", "encoded($self)\n--\n\nReturn Python None."),
    Common::copyMethod(),
    methodsEnd,
};

// The void decoder does not look at the operand: every object compares equal to void.
const PyType_Slot slots[] = {
    Common::reprSlot(),
    Common::hashSlotEntry(),
    Common::richCompareSlot(),
    {0, nullptr},
};

}  // namespace

const ClassSpec P_Oktra_ValueVoid::spec = {
    "pyoktra.ValueVoid",
    "ValueVoid()\n--\n\nA class used to represent a value of type void. Seamless with Python None.\nOr use "
    "Value.create(Type.VOID).",
    methods,
    slots,
};

// Any arguments are ignored: there is only the one void value.
PyObject* P_Oktra_ValueVoid::construct(PyObject*, PyObject*) {
    return wrap(ValueVoid::instance());
}

}  // namespace Oktra::Python
