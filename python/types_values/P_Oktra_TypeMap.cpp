#include "P_Oktra_TypeMap.h"

#include "Oktra_TypeMap.h"
#include "Oktra_TypeSet.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVector.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeMap>;

const TypeMap& map(PyObject* self) {
    return P_Oktra_TypeMap::get(self);
}

PyObject* keyType(PyObject* self) {
    return wrapType(map(self).keyType());
}
PyObject* itemType(PyObject* self) {
    return wrapType(map(self).itemType());
}
PyObject* itemsType(PyObject* self) {
    return wrapType(map(self).itemsType());
}
PyObject* keysType(PyObject* self) {
    return wrapType(map(self).keysType());
}
PyObject* valuesType(PyObject* self) {
    return wrapType(map(self).valuesType());
}

auto methods = Common::methods(
    method<keyType>("key_type", "key_type($self)\n--\n\nReturn the KeyType."), Common::elementTypeMethod(),
    method<itemType>("item_type", "item_type($self)\n--\n\nReturn the type for item."),
    method<itemsType>("items_type", "items_type($self)\n--\n\nReturn the type for items."),
    method<keysType>("keys_type", "keys_type($self)\n--\n\nReturn the type for keys."),
    method<valuesType>("values_type", "values_type($self)\n--\n\nReturn the type for values."),
    Common::castMethod("cast(type)\n--\n\nReturn the type map<key_type, element_type> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeMap::spec = {
    "pyoktra.TypeMap",
    "TypeMap(key_type, element_type)\n--\n\nA class used to represent a map<element_type> type.",
    methods.data(),
    Common::slots,
};

// The key is converted first, then the element.
PyObject* P_Oktra_TypeMap::construct(PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"key_type", "element_type", nullptr};
    PyObject* keyObject = nullptr;
    PyObject* elementObject = nullptr;
    if (!parseArguments(args, kwargs, "OO", keywords, &keyObject, &elementObject)) return nullptr;
    std::shared_ptr<const Type> key = typeFromObjectChecked(keyObject);
    std::shared_ptr<const Type> element = typeFromObjectChecked(elementObject);
    return wrap(TypeMap::make(std::move(key), std::move(element)));
}

}  // namespace Oktra::Python
