/*
 * Builds the Python class of xarray types out of the shared TypeMethodsOf pieces, with accessors
 * for the element type and the elements type. Construction from one element type is left to the
 * shared helper.
 */
#include "P_Oktra_TypeXArray.h"

#include "Oktra_TypeVector.h"
#include "Oktra_TypeXArray.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeXArray>;

// The element_type method is given its own text here, in place of the helper's default.
const auto methods =
    methodTable(Common::methods(), Common::elementTypeMethod<"element_type($self)\n--\n\nReturn the type.">(),
                Common::elementsTypeMethod(),
                Common::castMethod<"cast(type)\n--\n\nReturn a type xarray<element_type> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "TypeXArray(element_type)\n--\n\nA class used to represent a xarray<element_type> type.";

}  // namespace

const ClassSpec P_Oktra_TypeXArray::spec = {
    "pyoktra.TypeXArray",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_TypeXArray::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType<classDoc>(args, kwargs);
}

bool registerTypeXArray(PyObject* module) {
    return P_Oktra_TypeXArray::registerType(module);
}

}  // namespace Oktra::Python
