#include "P_Oktra_TypeOptional.h"

#include "Oktra_TypeOptional.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeOptional>;

auto methods =
    Common::methods(Common::elementTypeMethod(),
                    Common::castMethod("cast(type)\n--\n\nReturn the type optional<element_type> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeOptional::spec = {
    "pyoktra.TypeOptional",
    "TypeOptional(element_type)\n--\n\nA class used to represent an optional<element_type> type.",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_TypeOptional::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType(args, kwargs);
}

}  // namespace Oktra::Python
