/*
 * Binds the runtime variant value to Python: it can report its type, hand out the value it holds
 * and take a new one in place. Incoming objects are decoded first, either against a type the
 * caller names or against the variant type itself, and the result is then stored in the shared
 * ValueVariant. Construction follows the common path for classes whose type is given.
 */
#include "P_Oktra_ValueVariant.h"

#include "Oktra_Type.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_ValueVariant.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_Errors.h"
#include "P_Oktra_TypeVariant.h"
#include "P_Oktra_ValueMethods.h"
#include "P_Oktra_ValueTyped.h"

namespace Oktra::Python {

namespace {

using Common = ValueMethodsOf<P_Oktra_ValueVariant>;

PyObject* typeVariant(PyObject* self) {
    return P_Oktra_TypeVariant::wrap(P_Oktra_ValueVariant::get(self).typeVariant());
}

// With a type, the object is decoded as that type, which must be an alternative; without one,
// the alternatives are tried as the constructor does.
PyObject* wrapMethod(PyObject* self, PyObject* object, PyObject* typeObject) {
    // A reference to the shared value, not a copy: what is wrapped below is seen by each holder of
    // this variant.
    ValueVariant& variant = P_Oktra_ValueVariant::get(self);
    P_OktraDecoder decoder("wrap");
    if (typeObject != nullptr) {
        std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
        // The argument is decoded before wrap is entered, so an object that does not fit the type
        // leaves the held value in place.
        variant.wrap(decoder.decode(object, type));
    } else {
        // Decoding against the variant type yields a whole variant, so its inner value is taken
        // out before wrapping. For variant<int, string>, a Python str becomes a temporary variant
        // holding a string, and only that string is stored here.
        variant.wrap(ValueVariant::cast(decoder.decode(object, variant.typeVariant()))->unwrap());
    }
    Py_RETURN_NONE;
}

const auto methods =
    methodTable(Common::methods<"cast(value)\n--\n\nReturn a variant<T0, ...> or raise.">(),
                method<typeVariant, "type_variant($self)\n--\n\nReturn the type variant<T0, ...>.">(),
                method<Common::unwrap, "unwrap($self, *, encoded=True)\n--\n\nReturn the value or raise.",
                       "unwrap($self, encoded=True)\n--\n\n">(),
                method<wrapMethod, "wrap($self, value, type=None)\n--\n\nwrap a value.">());

const auto slots = slotTable(Common::slots());

}  // namespace

constexpr MethodText classDoc =
    "ValueVariant(type_variant, initial_value=None)\n--\n\nValueVariant(type_variant, initial_value).\nA class used to "
    "represent a value of type variant<T0, ...>.\n"
    "Seamless with a Python object compatible with the variant's types.\n\nOr use Value.create(type_variant [, "
    "initial_value]).";

const ClassSpec P_Oktra_ValueVariant::spec = {
    "pyoktra.ValueVariant",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_ValueVariant::construct(PyObject* args, PyObject* kwargs) {
    // The fallback builds the type's default value, which constructTyped then casts to
    // ValueVariant.
    return constructTyped<P_Oktra_ValueVariant, P_Oktra_TypeVariant, classDoc>(args, kwargs, &Value::create);
}

bool registerValueVariant(PyObject* module) {
    return P_Oktra_ValueVariant::registerType(module);
}

}  // namespace Oktra::Python
