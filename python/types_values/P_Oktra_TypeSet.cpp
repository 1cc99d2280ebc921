/*
 * Builds the Python class of set types out of the shared TypeMethodsOf pieces, offering both the
 * element type and the elements type. Construction takes one element type and is left to the
 * shared helper.
 */
#include "P_Oktra_TypeSet.h"

#include "Oktra_TypeSet.h"
#include "Oktra_TypeVector.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeSet>;

const auto methods = methodTable(Common::methods(), Common::elementTypeMethod(), Common::elementsTypeMethod(),
                                 Common::castMethod<"cast(type)\n--\n\nReturn the type set<element_type> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc = "TypeSet(element_type)\n--\n\nA class used to represent a set<element_type> type.";

}  // namespace

const ClassSpec P_Oktra_TypeSet::spec = {
    "pyoktra.TypeSet",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// Parsing is not repeated here: the helper receives the raw arguments, with classDoc as its
// template argument.
PyObject* P_Oktra_TypeSet::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType<classDoc>(args, kwargs);
}

bool registerTypeSet(PyObject* module) {
    return P_Oktra_TypeSet::registerType(module);
}

}  // namespace Oktra::Python
