#pragma once
// The 19 classes of the types without parameters: void to blob (codes 0 to 16), any and
// any_concept. One template: a class holds nothing, its Python class alone says which
// process-wide type it stands for, and every object of it stands for that one instance.

#include <memory>

#include "P_Oktra_Object.h"

namespace Oktra {
class Type;
}

namespace Oktra::Python {

template <class Traits>
struct P_Oktra_TypePrimitive : BareClass<P_Oktra_TypePrimitive<Traits>> {
    static const ClassSpec spec;
    // Takes any arguments and ignores them.
    static PyObject* construct(PyObject* args, PyObject* kwargs);
    // The process-wide instance; `self` is not read.
    static std::shared_ptr<const Type> runtimeType(PyObject* self = nullptr);
    // Enters the class as the class of its traits' type code.
    static bool enlist();
};

// One row each, defined with the class texts in the .cpp.
struct TypeVoidTraits;
struct TypeBoolTraits;
struct TypeUInt8Traits;
struct TypeUInt16Traits;
struct TypeUInt32Traits;
struct TypeUInt64Traits;
struct TypeInt8Traits;
struct TypeInt16Traits;
struct TypeInt32Traits;
struct TypeInt64Traits;
struct TypeFloatTraits;
struct TypeDoubleTraits;
struct TypeBlobIdTraits;
struct TypeCommitIdTraits;
struct TypeUUIdTraits;
struct TypeStringTraits;
struct TypeBlobTraits;
struct TypeAnyTraits;
struct TypeAnyConceptTraits;

using P_Oktra_TypeVoid = P_Oktra_TypePrimitive<TypeVoidTraits>;
using P_Oktra_TypeBool = P_Oktra_TypePrimitive<TypeBoolTraits>;
using P_Oktra_TypeUInt8 = P_Oktra_TypePrimitive<TypeUInt8Traits>;
using P_Oktra_TypeUInt16 = P_Oktra_TypePrimitive<TypeUInt16Traits>;
using P_Oktra_TypeUInt32 = P_Oktra_TypePrimitive<TypeUInt32Traits>;
using P_Oktra_TypeUInt64 = P_Oktra_TypePrimitive<TypeUInt64Traits>;
using P_Oktra_TypeInt8 = P_Oktra_TypePrimitive<TypeInt8Traits>;
using P_Oktra_TypeInt16 = P_Oktra_TypePrimitive<TypeInt16Traits>;
using P_Oktra_TypeInt32 = P_Oktra_TypePrimitive<TypeInt32Traits>;
using P_Oktra_TypeInt64 = P_Oktra_TypePrimitive<TypeInt64Traits>;
using P_Oktra_TypeFloat = P_Oktra_TypePrimitive<TypeFloatTraits>;
using P_Oktra_TypeDouble = P_Oktra_TypePrimitive<TypeDoubleTraits>;
using P_Oktra_TypeBlobId = P_Oktra_TypePrimitive<TypeBlobIdTraits>;
using P_Oktra_TypeCommitId = P_Oktra_TypePrimitive<TypeCommitIdTraits>;
using P_Oktra_TypeUUId = P_Oktra_TypePrimitive<TypeUUIdTraits>;
using P_Oktra_TypeString = P_Oktra_TypePrimitive<TypeStringTraits>;
using P_Oktra_TypeBlob = P_Oktra_TypePrimitive<TypeBlobTraits>;
using P_Oktra_TypeAny = P_Oktra_TypePrimitive<TypeAnyTraits>;
using P_Oktra_TypeAnyConcept = P_Oktra_TypePrimitive<TypeAnyConceptTraits>;

extern template struct P_Oktra_TypePrimitive<TypeVoidTraits>;
extern template struct P_Oktra_TypePrimitive<TypeBoolTraits>;
extern template struct P_Oktra_TypePrimitive<TypeUInt8Traits>;
extern template struct P_Oktra_TypePrimitive<TypeUInt16Traits>;
extern template struct P_Oktra_TypePrimitive<TypeUInt32Traits>;
extern template struct P_Oktra_TypePrimitive<TypeUInt64Traits>;
extern template struct P_Oktra_TypePrimitive<TypeInt8Traits>;
extern template struct P_Oktra_TypePrimitive<TypeInt16Traits>;
extern template struct P_Oktra_TypePrimitive<TypeInt32Traits>;
extern template struct P_Oktra_TypePrimitive<TypeInt64Traits>;
extern template struct P_Oktra_TypePrimitive<TypeFloatTraits>;
extern template struct P_Oktra_TypePrimitive<TypeDoubleTraits>;
extern template struct P_Oktra_TypePrimitive<TypeBlobIdTraits>;
extern template struct P_Oktra_TypePrimitive<TypeCommitIdTraits>;
extern template struct P_Oktra_TypePrimitive<TypeUUIdTraits>;
extern template struct P_Oktra_TypePrimitive<TypeStringTraits>;
extern template struct P_Oktra_TypePrimitive<TypeBlobTraits>;
extern template struct P_Oktra_TypePrimitive<TypeAnyTraits>;
extern template struct P_Oktra_TypePrimitive<TypeAnyConceptTraits>;

}  // namespace Oktra::Python
