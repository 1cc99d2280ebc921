/*
 * Binds the runtime uuid value to Python, taking most methods and slots from the shared
 * ValueMethodsOf templates and adding only the string form and the static factory. Python objects
 * become ids through checkValue against the single uuid type, and results go back out through
 * wrap.
 */
#include "P_Oktra_ValueUUId.h"

#include "Oktra_TypePrimitive.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraCheckValue.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_ValueMethods.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueUUId>;

PyObject* encoded(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_ValueUUId::get(self).value().representation());
}

// Without an argument a new random id; with one, even None, the argument as a uuid.
PyObject* create(PyObject* text) {
    if (text == nullptr) return P_Oktra_ValueUUId::wrap(ValueUUId::create());
    // checkValue returns a plain Value pointer, so the cast narrows it to the uuid class that wrap
    // takes.
    return P_Oktra_ValueUUId::wrap(ValueUUId::cast(checkValue(text, TypeUUId::instance())));
}

const auto methods =
    methodTable(Common::methods<"cast(value)\n--\n\nReturn an uuid or raise.">(),
                Common::identifierMethods<"is_valid($self)\n--\n\nReturn True if the value is not INVALID.",
                                          "try_parse(string)\n--\n\nReturn an uuid or None.">(),
                method<encoded, "encoded($self)\n--\n\nReturn a Python str.">(),
                staticMethod<create,
                             "create(uuid_string=None)\n--\n\nReturn an uuid from uuid_string "
                             "if specified otherwise a generated one.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "ValueUUId(initial_value=None)\n--\n\nA class used to represent a value of type uuid.\n\nUse the static factory "
    "method create(...) or try_parse(...).\n\nOr use Value.create(Type.UUID [, initial_value]).";

}  // namespace

// The tables have static storage, so the pointers kept here stay valid for the life of the
// program; they are defined above so that they are initialised before this.
const ClassSpec P_Oktra_ValueUUId::spec = {
    "pyoktra.ValueUUId",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueUUId::construct(PyObject* args, PyObject* kwargs) {
    // ValueUUId::invalid is the fallback for a missing initial value, so the constructor does not
    // generate a random id as create() does.
    return Common::construct<classDoc>(args, kwargs, &ValueUUId::invalid);
}

bool P_Oktra_ValueUUId::attachConstants(PyTypeObject* type) {
    return Common::attachInvalid(type);
}

bool registerValueUUId(PyObject* module) {
    return P_Oktra_ValueUUId::registerType(module);
}

}  // namespace Oktra::Python
