#pragma once
// pyoktra.TypeEnumerationCase: one named case of an enumeration or of its descriptor.

#include <memory>
#include <vector>

#include "P_Oktra_Object.h"

namespace Oktra {
class TypeEnumerationCase;
}

namespace Oktra::Python {

struct P_Oktra_TypeEnumerationCase : SharedClass<P_Oktra_TypeEnumerationCase, const TypeEnumerationCase> {
    static const ClassSpec spec;
};

// A new list of wrappers sharing the cases, in order.
PyObject* encodeEnumerationCases(const std::vector<std::shared_ptr<const TypeEnumerationCase>>& cases);

}  // namespace Oktra::Python
