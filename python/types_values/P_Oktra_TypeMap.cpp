/*
 * Represents a map type to Python, together with the types derived from it: those of a single item
 * and of the items, keys and values collections. These are obtained from the runtime map and
 * wrapped as type objects, so a script need not assemble them itself. Construction goes the other
 * way, turning two Python type objects into runtime types and making the map type from them.
 */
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

// Shorthand for the accessors below; the reference is to the type held by self, so it must not be
// kept beyond the life of that object.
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

const auto methods =
    methodTable(Common::methods(), method<keyType, "key_type($self)\n--\n\nReturn the KeyType.">(),
                Common::elementTypeMethod(), method<itemType, "item_type($self)\n--\n\nReturn the type for item.">(),
                method<itemsType, "items_type($self)\n--\n\nReturn the type for items.">(),
                method<keysType, "keys_type($self)\n--\n\nReturn the type for keys.">(),
                method<valuesType, "values_type($self)\n--\n\nReturn the type for values.">(),
                Common::castMethod<"cast(type)\n--\n\nReturn the type map<key_type, element_type> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "TypeMap(key_type, element_type)\n--\n\nA class used to represent a map<element_type> type.";

}  // namespace

const ClassSpec P_Oktra_TypeMap::spec = {
    "pyoktra.TypeMap",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// The key is converted first, then the element.
PyObject* P_Oktra_TypeMap::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<classDoc, PyObject*, PyObject*>(
        args, kwargs, [](PyObject* keyObject, PyObject* elementObject) {
            // Two separate statements fix the order. Written as arguments of make, the conversions
            // could run in either order, and with two bad arguments the error raised would depend
            // on the compiler. Here the key's error wins and the element is not looked at.
            std::shared_ptr<const Type> key = typeFromObjectChecked(keyObject);
            std::shared_ptr<const Type> element = typeFromObjectChecked(elementObject);
            return wrap(TypeMap::make(std::move(key), std::move(element)));
        });
}

bool registerTypeMap(PyObject* module) {
    return P_Oktra_TypeMap::registerType(module);
}

}  // namespace Oktra::Python
