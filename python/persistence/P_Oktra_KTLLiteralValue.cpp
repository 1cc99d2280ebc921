/*
 * Exposes one literal to Python as two strings, the domain and the value, plus a repr.
 */
#include "P_Oktra_KTLLiteralValue.h"

#include "Oktra_EnumNames.h"
#include "Oktra_KTLLiteral.h"
#include "P_Oktra_KTLElementMethods.h"

namespace Oktra::Python {

namespace {

const KTLLiteralValue& get(PyObject* self) {
    return P_Oktra_KTLLiteralValue::get(self);
}

// The domain is an enumeration in C++. It is cast to int32_t for the lookup in literalDomainName,
// and Python receives the resulting name, not the number.
PyObject* domain(PyObject* self) {
    return P_OktraEncoder::encodeString(literalDomainName(static_cast<int32_t>(get(self).domain)));
}
// The text is passed on as held; no conversion to a Python number or bool takes place here.
PyObject* value(PyObject* self) {
    return P_OktraEncoder::encodeString(get(self).value);
}

const auto methods = methodTable(method<domain, "domain($self)\n--\n\nReturn the domain.">(),
                                 method<value, "value($self)\n--\n\nReturn the value.">());
const auto slots = slotTable(slot<Py_tp_repr, ktlRepresentation<P_Oktra_KTLLiteralValue>>());

}  // namespace

const ClassSpec P_Oktra_KTLLiteralValue::spec = {
    "pyoktra.KTLLiteralValue",
    "A class used to represent the definition of a literal value.\n\nNote: Not directly instantiable.",
    methods.data(),
    slots.data(),
};

bool registerKTLLiteralValue(PyObject* module) {
    return P_Oktra_KTLLiteralValue::registerType(module);
}

}  // namespace Oktra::Python
