#include "P_Oktra_TypeSet.h"

#include "Oktra_TypeSet.h"
#include "Oktra_TypeVector.h"

namespace Oktra::Python {

namespace {

using Common = TypeMethodsOf<P_Oktra_TypeSet>;

auto methods = Common::methods(Common::elementTypeMethod(), Common::elementsTypeMethod(),
                               Common::castMethod("cast(type)\n--\n\nReturn the type set<element_type> or raise."));

}  // namespace

const ClassSpec P_Oktra_TypeSet::spec = {
    "pyoktra.TypeSet",
    "TypeSet(element_type)\n--\n\nA class used to represent a set<element_type> type.",
    methods.data(),
    Common::slots,
};

PyObject* P_Oktra_TypeSet::construct(PyObject* args, PyObject* kwargs) {
    return Common::constructFromElementType(args, kwargs);
}

}  // namespace Oktra::Python
