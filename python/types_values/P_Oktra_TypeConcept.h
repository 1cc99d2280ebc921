#pragma once
// pyoktra.TypeConcept: a concept (code 30), made by Definitions.create_concept, held as a shared runtime type.

#include "P_Oktra_TypeMethods.h"

namespace Oktra {
class TypeConcept;
}

namespace Oktra::Python {

struct P_Oktra_TypeConcept : SharedTypeClass<P_Oktra_TypeConcept, TypeConcept> {
    static constexpr TypeCode code = TypeCode::Concept;
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
