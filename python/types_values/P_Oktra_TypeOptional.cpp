/*
 * Builds the Python class of optional types out of the shared TypeMethodsOf pieces. What is
 * particular to it is the choice of methods, the texts and a constructor that forwards to the
 * shared one.
 */
#include "P_Oktra_TypeOptional.h"

#include "Oktra_TypeOptional.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeOptional>;

const auto methods =
    methodTable(Common::methods(), Common::elementTypeMethod(),
                Common::castMethod<"cast(type)\n--\n\nReturn the type optional<element_type> or raise.">());
const auto slots = slotTable(Common::slots());

// One text serves both the spec and, as a template argument, the constructor.
constexpr MethodText classDoc =
    "TypeOptional(element_type)\n--\n\nA class used to represent an optional<element_type> type.";

}  // namespace

const ClassSpec P_Oktra_TypeOptional::spec = {
    "pyoktra.TypeOptional",
    classDoc.text,
    methods.data(),
    slots.data(),
};

PyObject* P_Oktra_TypeOptional::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType<classDoc>(args, kwargs);
}

bool registerTypeOptional(PyObject* module) {
    return P_Oktra_TypeOptional::registerType(module);
}

}  // namespace Oktra::Python
