/*
 * Builds the Python class of vector types out of the shared TypeMethodsOf pieces, with the element
 * type as its one accessor beyond the common ones.
 */
#include "P_Oktra_TypeVector.h"

#include "Oktra_TypeVector.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeVector>;

const auto methods =
    methodTable(Common::methods(), Common::elementTypeMethod(),
                Common::castMethod<"cast(type)\n--\n\nReturn a type vector<element_type> or raise.">());
const auto slots = slotTable(Common::slots());

constexpr MethodText classDoc =
    "TypeVector(element_type)\n--\n\nA class used to represent a vector<element_type> type.";

}  // namespace

const ClassSpec P_Oktra_TypeVector::spec = {
    "pyoktra.TypeVector",
    classDoc.text,
    methods.data(),
    slots.data(),
};

// The raw arguments go straight to the shared helper, which takes classDoc as a template argument.
PyObject* P_Oktra_TypeVector::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType<classDoc>(args, kwargs);
}

bool registerTypeVector(PyObject* module) {
    return P_Oktra_TypeVector::registerType(module);
}

}  // namespace Oktra::Python
