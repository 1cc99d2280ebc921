#pragma once
// The 17 primitive kinds (codes 0 to 16, void to blob). Each is exactly one type, named by its
// keyword in the global namespace, and the runtime keeps one process-wide instance of each,
// built by the first call of its accessor. commit_id is the exception: its accessor builds a
// new, equal instance at every call.

#include <memory>
#include <string>

#include "Oktra_TypeNamedByKeyword.h"

namespace Oktra {

class TypePrimitive : public TypeNamedByKeyword {
protected:
    TypePrimitive(TypeCode typeCode, TypeName typeName, const UUId& runtimeId)
        : TypeNamedByKeyword(typeCode, std::move(typeName), runtimeId) {}
};

// Only the accessor constructs an instance: the private tag keeps the constructor out of reach of
// everyone else while make_shared can still call it.
#define OKTRA_DECLARE_PRIMITIVE_TYPE(Class)                       \
    class Class final : public TypePrimitive {                    \
        struct Private {                                          \
            explicit Private() = default;                         \
        };                                                        \
                                                                  \
    public:                                                       \
        Class(Private, TypeName typeName, const UUId& runtimeId); \
        static std::shared_ptr<const Class> instance();           \
    };

OKTRA_DECLARE_PRIMITIVE_TYPE(TypeVoid)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeBool)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeUInt8)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeUInt16)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeUInt32)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeUInt64)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeInt8)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeInt16)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeInt32)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeInt64)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeFloat)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeDouble)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeBlobId)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeCommitId)  // instance(): a new object at every call
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeUUId)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeString)
OKTRA_DECLARE_PRIMITIVE_TYPE(TypeBlob)

#undef OKTRA_DECLARE_PRIMITIVE_TYPE

// The process-wide instance of a primitive code (0 to 16), as the readers of types need it;
// a new commit_id instance for 13. Null for any other code.
std::shared_ptr<const Type> primitiveTypeOfCode(TypeCode typeCode);

}  // namespace Oktra
