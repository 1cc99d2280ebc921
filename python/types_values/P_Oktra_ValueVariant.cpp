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

PyObject* unwrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"encoded", nullptr};
    int encoded = 1;
    if (!parseArguments(args, kwargs, "|p", keywords, &encoded)) return nullptr;
    return encodeOrWrap(P_Oktra_ValueVariant::get(self).unwrap(), encoded != 0);
}

// With a type, the object is decoded as that type, which must be an alternative; without one,
// the alternatives are tried as the constructor does.
PyObject* wrapMethod(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"value", "type", nullptr};
    PyObject* object = nullptr;
    PyObject* typeObject = nullptr;
    if (!parseArguments(args, kwargs, "O|O", keywords, &object, &typeObject)) return nullptr;
    ValueVariant& variant = P_Oktra_ValueVariant::get(self);
    P_OktraDecoder decoder("wrap");
    if (typeObject != nullptr) {
        std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
        variant.wrap(decoder.decode(object, type));
    } else {
        variant.wrap(ValueVariant::cast(decoder.decode(object, variant.typeVariant()))->unwrap());
    }
    Py_RETURN_NONE;
}

PyMethodDef methods[] = {
    Common::typeCodeMethod(),
    Common::typeMethod(),
    method<typeVariant>("type_variant", "type_variant($self)\n--\n\nReturn the type variant<T0, ...>."),
    Common::representationMethod(),
    Common::descriptionMethod(),
    Common::hashMethod(),
    Common::castMethod("cast(value)\n--\n\nReturn a variant<T0, ...> or raise."),
    Common::copyMethod(),
    method<unwrap>("unwrap", "unwrap($self, *, encoded=True)\n--\n\nReturn the value or raise."),
    method<wrapMethod>("wrap", "wrap($self, value, type=None)\n--\n\nwrap a value."),
    methodsEnd,
};

const PyType_Slot slots[] = {
    Common::reprSlot(),
    Common::hashSlotEntry(),
    Common::richCompareSlot(),
    {0, nullptr},
};

}  // namespace

const ClassSpec P_Oktra_ValueVariant::spec = {
    "pyoktra.ValueVariant",
    "ValueVariant(type_variant, initial_value=None)\n--\n\nValueVariant(type_variant, initial_value).\nA class used to "
    "represent a value of type variant<T0, ...>.\n"
    "Seamless with a Python object compatible with the variant's types.\n\nOr use Value.create(type_variant [, "
    "initial_value]).",
    methods,
    slots,
};

PyObject* P_Oktra_ValueVariant::construct(PyObject* args, PyObject* kwargs) {
    return constructTyped<P_Oktra_ValueVariant, P_Oktra_TypeVariant>(args, kwargs, "type_variant", &Value::create);
}

}  // namespace Oktra::Python
