/*
 * Exposes enumeration values to Python, each of them one case of an enumeration type. Construction
 * goes through the typed constructor shared with other classes, and try_parse offers a second way
 * in that answers None where the constructor would raise. The accessors read the type, the case
 * name and the index from the native value.
 */
#include "P_Oktra_ValueEnumeration.h"

#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_Value.h"
#include "Oktra_ValueEnumeration.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_TypeEnumeration.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueTyped.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_ValueEnumeration;
using Common = ValueMethodsOf<Self>;

PyObject* typeEnumeration(PyObject* self) {
    return P_Oktra_TypeEnumeration::wrap(Self::get(self).typeEnumeration());
}
PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).name());
}
PyObject* index(PyObject* self) {
    return PyLong_FromLong(Self::get(self).index());
}
// The bare case name only: "E.green" or ".green" give None.
PyObject* tryParse(std::string text, Instance<P_Oktra_TypeEnumeration> typeEnumeration) {
    // A reference is enough here, as the argument object holds the type for the whole call.
    const auto& type = typeEnumeration.shared();
    auto found = type->query(text);
    // An unknown name is an ordinary answer, not an error: with cases red and green, "green" gives
    // a value and "blue" gives None.
    if (found == nullptr) Py_RETURN_NONE;
    return Self::wrap(ValueEnumeration::make(type, std::move(found)));
}

// try_parse is static, so its function receives the string and the type but no instance; the
// second text given with it shows the signature without $self.
const auto methods =
    methodTable(Common::methods<"cast(value)\n--\n\nReturn an enum or raise.">(),
                method<typeEnumeration, "type_enumeration($self)\n--\n\nReturn the type enum.">(),
                method<name, "name($self)\n--\n\nReturn the name of the enumeration case.">(),
                method<index, "index($self)\n--\n\nReturn the index.">(),
                staticMethod<tryParse, "try_parse($self, string, type_enumeration)\n--\n\nReturn an enum or None.",
                             "try_parse(string, type_enumeration)\n--\n\n">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "ValueEnumeration(type_enumeration, initial_value=None)\n--\n\nValueEnumeration(type_enumeration [, "
    "initial_value])\nA class used to represent a value of type enum; without initial value, the first case.\n"
    "Seamless with a Python str ('case', '.case' as a case prints, or 'Enum.case') or int (the index).\n\n"
    "Or use Value.create(type_enumeration [, initial_value]).";

}  // namespace

const ClassSpec P_Oktra_ValueEnumeration::spec = {
    "pyoktra.ValueEnumeration",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueEnumeration::construct(PyObject* args, PyObject* kwargs) {
    // Value::create is the general factory: the type argument decides what kind of value is made,
    // so this class passes no maker of its own.
    return constructTyped<P_Oktra_ValueEnumeration, P_Oktra_TypeEnumeration, classDoc>(args, kwargs, &Value::create);
}

bool registerValueEnumeration(PyObject* module) {
    return P_Oktra_ValueEnumeration::registerType(module);
}

}  // namespace Oktra::Python
