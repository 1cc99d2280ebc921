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

// The family, one row a class: runtime class, its type code, its keyword and its constant of
// Type in the class documentation, and whether `representation` also takes its namespace by
// position (blob only). The rows' traits are defined in the .cpp.
#define OKTRA_PYTHON_PRIMITIVE_TYPES(X)                        \
    X(TypeVoid, Void, "void", "VOID", false)                   \
    X(TypeBool, Bool, "bool", "BOOL", false)                   \
    X(TypeUInt8, UInt8, "uint8", "UINT8", false)               \
    X(TypeUInt16, UInt16, "uint16", "UINT16", false)           \
    X(TypeUInt32, UInt32, "uint32", "UINT32", false)           \
    X(TypeUInt64, UInt64, "uint64", "UINT64", false)           \
    X(TypeInt8, Int8, "int8", "INT8", false)                   \
    X(TypeInt16, Int16, "int16", "INT16", false)               \
    X(TypeInt32, Int32, "int32", "INT32", false)               \
    X(TypeInt64, Int64, "int64", "INT64", false)               \
    X(TypeFloat, Float, "float", "FLOAT", false)               \
    X(TypeDouble, Double, "double", "DOUBLE", false)           \
    X(TypeBlobId, BlobId, "blob_id", "BLOB_ID", false)         \
    X(TypeCommitId, CommitId, "commit_id", "COMMIT_ID", false) \
    X(TypeUUId, UUId, "uuid", "UUID", false)                   \
    X(TypeString, String, "string", "STRING", false)           \
    X(TypeBlob, Blob, "blob", "BLOB", true)                    \
    X(TypeAny, Any, "any", "ANY", false)                       \
    X(TypeAnyConcept, AnyConcept, "any_concept", "ANY_CONCEPT", false)

#define OKTRA_PYTHON_PRIMITIVE_TYPE_DECLARE(Class, ...)           \
    struct Class##Traits;                                         \
    using P_Oktra_##Class = P_Oktra_TypePrimitive<Class##Traits>; \
    extern template struct P_Oktra_TypePrimitive<Class##Traits>;
OKTRA_PYTHON_PRIMITIVE_TYPES(OKTRA_PYTHON_PRIMITIVE_TYPE_DECLARE)
#undef OKTRA_PYTHON_PRIMITIVE_TYPE_DECLARE

}  // namespace Oktra::Python
