/*
 * Exposes a brace list of literals to Python, with a getter for its members and a repr.
 */
#include "P_Oktra_KTLLiteralList.h"

#include "Oktra_KTLLiteral.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLLiteralList& get(PyObject* self) {
    return P_Oktra_KTLLiteralList::get(self);
}

// Members go through wrapKTLLiteral, the converter that also wraps a field's default value, and
// not through wrapKTLElements with one fixed class as the cases of an enumeration do.
PyObject* members(PyObject* self) {
    return wrapKTLList(get(self).members, wrapKTLLiteral);
}

const auto methods = methodTable(method<members, "members($self)\n--\n\nReturn the list of members.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLLiteralList>>());

}  // namespace

const ClassSpec P_Oktra_KTLLiteralList::spec = {
    "pyoktra.KTLLiteralList",
    "A class used to represent the definition of a literal list.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLLiteralList(PyObject* module) {
    return P_Oktra_KTLLiteralList::registerType(module);
}

}  // namespace Oktra::Python
