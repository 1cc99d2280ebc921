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
PyObject* create(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"uuid_string", nullptr};
    PyObject* text = nullptr;
    if (!parseArguments(args, kwargs, "|O", keywords, &text)) return nullptr;
    if (text == nullptr) return P_Oktra_ValueUUId::wrap(ValueUUId::create());
    return P_Oktra_ValueUUId::wrap(ValueUUId::cast(checkValue(text, TypeUUId::instance())));
}

auto methods = Common::methods("cast(value)\n--\n\nReturn an uuid or raise.",
                               Common::tryParseMethod("try_parse(string)\n--\n\nReturn an uuid or None."),
                               Common::isValidMethod("is_valid($self)\n--\n\nReturn True if the value is not INVALID."),
                               method<encoded>("encoded", "encoded($self)\n--\n\nReturn a Python str."),
                               staticMethod<create>("create",
                                                    "create(uuid_string=None)\n--\n\nReturn an uuid from uuid_string "
                                                    "if specified otherwise a generated one."));

}  // namespace

const ClassSpec P_Oktra_ValueUUId::spec = {
    "pyoktra.ValueUUId",
    "ValueUUId(initial_value=None)\n--\n\nA class used to represent a value of type uuid.\n\nUse the static factory "
    "method create(...) or try_parse(...).\n\nOr use Value.create(Type.UUID [, initial_value]).",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_ValueUUId::construct(PyObject* args, PyObject* kwargs) {
    return Common::construct(args, kwargs, "initial_value", &ValueUUId::invalid);
}

void P_Oktra_ValueUUId::attachConstants(PyTypeObject* type) {
    Common::attachInvalid(type);
}

}  // namespace Oktra::Python
