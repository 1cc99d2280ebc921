#include "P_Oktra_TypePrimitive.h"

#include "Oktra_TypeAny.h"
#include "Oktra_TypeAnyConcept.h"
#include "Oktra_TypePrimitive.h"
#include "P_Oktra_TypeMethods.h"

namespace Oktra::Python {

// The rows of the family: runtime class, its type code, Python class name, documentation,
// whether `representation` also takes its namespace by position (blob only), and the
// registration function of the class.
#define OKTRA_PRIMITIVE_TYPE_ROW(Class, typeCode, keyword, constant, positional)                          \
    struct Class##Traits {                                                                                \
        using Runtime = Class;                                                                            \
        static constexpr TypeCode code = TypeCode::typeCode;                                              \
        static constexpr const char* name = "pyoktra." #Class;                                            \
        static constexpr const char* doc = #Class "()\n--\n\nA class used to represent the " keyword      \
                                                  " type.\n\nUse the static property Type." constant "."; \
        static constexpr bool positionalNameSpace = positional;                                           \
    };                                                                                                    \
    bool register##Class(PyObject* module) {                                                              \
        return P_Oktra_##Class::registerType(module);                                                     \
    }

OKTRA_PRIMITIVE_TYPE_ROW(TypeVoid, Void, "void", "VOID", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeBool, Bool, "bool", "BOOL", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeUInt8, UInt8, "uint8", "UINT8", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeUInt16, UInt16, "uint16", "UINT16", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeUInt32, UInt32, "uint32", "UINT32", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeUInt64, UInt64, "uint64", "UINT64", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeInt8, Int8, "int8", "INT8", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeInt16, Int16, "int16", "INT16", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeInt32, Int32, "int32", "INT32", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeInt64, Int64, "int64", "INT64", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeFloat, Float, "float", "FLOAT", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeDouble, Double, "double", "DOUBLE", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeBlobId, BlobId, "blob_id", "BLOB_ID", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeCommitId, CommitId, "commit_id", "COMMIT_ID", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeUUId, UUId, "uuid", "UUID", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeString, String, "string", "STRING", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeBlob, Blob, "blob", "BLOB", true)
OKTRA_PRIMITIVE_TYPE_ROW(TypeAny, Any, "any", "ANY", false)
OKTRA_PRIMITIVE_TYPE_ROW(TypeAnyConcept, AnyConcept, "any_concept", "ANY_CONCEPT", false)

#undef OKTRA_PRIMITIVE_TYPE_ROW

namespace {

template <class Traits>
struct PrimitiveTables {
    using Self = P_Oktra_TypePrimitive<Traits>;
    using Common = TypeMethodsOf<Self, Traits::positionalNameSpace>;

    // commit_id's accessor makes a new instance at every call: the name is copied while it lives.
    static PyObject* typeName(PyObject*) {
        const auto type = Traits::Runtime::instance();
        return TypeMethods::typeName(type->typeName());
    }

    static inline const auto methods = methodTable(Common::methods(), method<typeName, TypeMethods::typeNameDoc>());
    static inline const auto slots = slotTable(Common::slots());
};

}  // namespace

template <class Traits>
const ClassSpec P_Oktra_TypePrimitive<Traits>::spec = {
    Traits::name,
    Traits::doc,
    PrimitiveTables<Traits>::methods.data(),
    PrimitiveTables<Traits>::slots.data(),
};

template <class Traits>
PyObject* P_Oktra_TypePrimitive<Traits>::construct(PyObject*, PyObject*) {
    return P_Oktra_TypePrimitive::wrap();
}

template <class Traits>
std::shared_ptr<const Type> P_Oktra_TypePrimitive<Traits>::runtimeType(PyObject*) {
    return Traits::Runtime::instance();
}

template <class Traits>
bool P_Oktra_TypePrimitive<Traits>::enlist() {
    return enlistTypeClass(Traits::code, typeClassRow<P_Oktra_TypePrimitive>());
}

template struct P_Oktra_TypePrimitive<TypeVoidTraits>;
template struct P_Oktra_TypePrimitive<TypeBoolTraits>;
template struct P_Oktra_TypePrimitive<TypeUInt8Traits>;
template struct P_Oktra_TypePrimitive<TypeUInt16Traits>;
template struct P_Oktra_TypePrimitive<TypeUInt32Traits>;
template struct P_Oktra_TypePrimitive<TypeUInt64Traits>;
template struct P_Oktra_TypePrimitive<TypeInt8Traits>;
template struct P_Oktra_TypePrimitive<TypeInt16Traits>;
template struct P_Oktra_TypePrimitive<TypeInt32Traits>;
template struct P_Oktra_TypePrimitive<TypeInt64Traits>;
template struct P_Oktra_TypePrimitive<TypeFloatTraits>;
template struct P_Oktra_TypePrimitive<TypeDoubleTraits>;
template struct P_Oktra_TypePrimitive<TypeBlobIdTraits>;
template struct P_Oktra_TypePrimitive<TypeCommitIdTraits>;
template struct P_Oktra_TypePrimitive<TypeUUIdTraits>;
template struct P_Oktra_TypePrimitive<TypeStringTraits>;
template struct P_Oktra_TypePrimitive<TypeBlobTraits>;
template struct P_Oktra_TypePrimitive<TypeAnyTraits>;
template struct P_Oktra_TypePrimitive<TypeAnyConceptTraits>;

}  // namespace Oktra::Python
