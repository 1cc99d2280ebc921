/*
 * Binds an optional value to a Python class. Objects coming from Python are decoded against the
 * element type, which is read from the optional's own type at each call. Values going out pass
 * through encodeOrWrap together with the caller's encoded flag. The methods work on the runtime
 * value behind the Python object, so what wrap stores is what a later unwrap or get reads.
 */
#include "P_Oktra_ValueOptional.h"

#include "Oktra_Type.h"
#include "Oktra_TypeOptional.h"
#include "Oktra_ValueOptional.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_TypeOptional.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueTyped.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueOptional>;

PyObject* typeOptional(PyObject* self) {
    return P_Oktra_TypeOptional::wrap(P_Oktra_ValueOptional::get(self).typeOptional());
}

PyObject* unwrap(PyObject* self, bool encoded) {
    return encodeOrWrap(P_Oktra_ValueOptional::get(self).unwrap(), encoded != 0);
}

// None is decoded as the element type: it does not clear the optional.
PyObject* wrapMethod(PyObject* self, PyObject* object) {
    ValueOptional& optional = P_Oktra_ValueOptional::get(self);
    P_OktraDecoder decoder("wrap");
    // The decoding is finished before wrap() is entered, so if it throws, the optional keeps what
    // it held.
    optional.wrap(decoder.decode(object, optional.typeOptional()->elementType()));
    Py_RETURN_NONE;
}

// An empty optional gives the default decoded as the element type when one was passed (None
// included), and raises otherwise.
PyObject* getMethod(PyObject* self, PyObject* fallback, bool encoded) {
    const ValueOptional& optional = P_Oktra_ValueOptional::get(self);
    // The default is looked at only when the optional is empty: with a value present it is never
    // decoded, so an unsuitable default goes unnoticed. A passed None is a real object and not a
    // null pointer, which is how get(None) differs from get().
    if (optional.isNil() && fallback != nullptr) {
        P_OktraDecoder decoder("unwrap");
        return encodeOrWrap(decoder.decode(fallback, optional.typeOptional()->elementType()), encoded != 0);
    }
    return encodeOrWrap(optional.unwrap(), encoded != 0);
}

// The texts are the only place here that gives the Python names, and CPython reads the part before
// the "--" line as the signature.
const auto methods = methodTable(
    Common::methods<"cast(value)\n--\n\nReturn an optional or raise.", false>(),
    method<typeOptional, "type_optional($self)\n--\n\nReturn the type optional<element_type>.">(),
    method<Common::isNil, ValueMethods::isNilDoc>(),
    method<unwrap, "unwrap($self, *, encoded=True)\n--\n\nReturn the wrapped value or raise.",
           "unwrap($self, encoded=True)\n--\n\n">(),
    method<wrapMethod, "wrap($self, value)\n--\n\nWrap the value.">(), method<Common::clear, ValueMethods::clearDoc>(),
    method<getMethod,
           "get($self, default=None, *, encoded=True)\n--\n\nReturn the wrapped value or return "
           "default if given; otherwise raise.">());

const auto slots = slotTable(Common::slots(), slot<Py_nb_bool, Common::truth>());

}  // namespace

constexpr MethodText classDoc =
    "ValueOptional(type_optional, initial_value=None)\n--\n\nA class used to represent a value of type "
    "optional<element_type>.\n\nOr use Value.create(type_optional [, initial_value]).";

const ClassSpec P_Oktra_ValueOptional::spec = {
    "pyoktra.ValueOptional",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueOptional::construct(PyObject* args, PyObject* kwargs) {
    return constructTyped<P_Oktra_ValueOptional, P_Oktra_TypeOptional, classDoc>(args, kwargs, &Value::create);
}

bool registerValueOptional(PyObject* module) {
    return P_Oktra_ValueOptional::registerType(module);
}

}  // namespace Oktra::Python
