/*
 * Defines the primitive types and the lookup from a type code to its type. The accessors build
 * their objects through makePrimitive(), which takes both the name and the runtime id from the
 * keyword. Apart from commit_id, a type is built on first use and then shared, and
 * primitiveTypeOfCode() goes through the same accessors, so it returns those shared objects too.
 */
#include "Oktra_TypePrimitive.h"

#include "Oktra_TypeKeywords.h"
#include "Oktra_TypeRuntimeIds.h"

namespace Oktra {

namespace {

// Key is deduced because the tag type is private to Class: instance() may name it and pass a
// value, while this helper can forward that value without naming its type.
template <class Class, class Key>
std::shared_ptr<const Class> makePrimitive(Key key, const std::string& keyword) {
    // The id is hashed from the keyword and not from the type code, so changing a keyword's text
    // changes the id as well as the printed name.
    return std::make_shared<const Class>(key, TypeName(keyword), runtimeIdOfTypeName(keyword));
}

}  // namespace

// The process-wide instance lives in a function-local static: the first call builds it (safely
// when several threads call first at once) and every later call shares it.
#define OKTRA_DEFINE_PRIMITIVE_TYPE(Class, Code, Keyword)                                              \
    Class::Class(Private, TypeName typeName, const UUId& runtimeId)                                    \
        : TypePrimitive(Code, std::move(typeName), runtimeId) {}                                       \
    std::shared_ptr<const Class> Class::instance() {                                                   \
        static const std::shared_ptr<const Class> instance = makePrimitive<Class>(Private{}, Keyword); \
        return instance;                                                                               \
    }

// A kind listed here also needs its declaration in the header and a case in primitiveTypeOfCode();
// without the case, the lookup returns null for its code.
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeVoid, TypeCode::Void, Keywords::void_)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeBool, TypeCode::Bool, Keywords::bool_)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeUInt8, TypeCode::UInt8, Keywords::uint8)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeUInt16, TypeCode::UInt16, Keywords::uint16)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeUInt32, TypeCode::UInt32, Keywords::uint32)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeUInt64, TypeCode::UInt64, Keywords::uint64)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeInt8, TypeCode::Int8, Keywords::int8)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeInt16, TypeCode::Int16, Keywords::int16)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeInt32, TypeCode::Int32, Keywords::int32)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeInt64, TypeCode::Int64, Keywords::int64)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeFloat, TypeCode::Float, Keywords::float_)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeDouble, TypeCode::Double, Keywords::double_)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeBlobId, TypeCode::BlobId, Keywords::blobId)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeUUId, TypeCode::UUId, Keywords::uuid)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeString, TypeCode::String, Keywords::string)
OKTRA_DEFINE_PRIMITIVE_TYPE(TypeBlob, TypeCode::Blob, Keywords::blob)

#undef OKTRA_DEFINE_PRIMITIVE_TYPE

// commit_id keeps no instance: each call builds a new one, equal to every other.
TypeCommitId::TypeCommitId(Private, TypeName typeName, const UUId& runtimeId)
    : TypePrimitive(TypeCode::CommitId, std::move(typeName), runtimeId) {}

// Two calls return different pointers to objects with the same code, name and id, so comparing
// pointers does not tell whether two types are both commit_id.
std::shared_ptr<const TypeCommitId> TypeCommitId::instance() {
    return makePrimitive<TypeCommitId>(Private{}, Keywords::commitId);
}

// Converting the accessor's result to a pointer to Type creates no new object; it shares ownership
// of the one returned.
std::shared_ptr<const Type> primitiveTypeOfCode(TypeCode typeCode) {
    switch (typeCode) {
        case TypeCode::Void:
            return TypeVoid::instance();
        case TypeCode::Bool:
            return TypeBool::instance();
        case TypeCode::UInt8:
            return TypeUInt8::instance();
        case TypeCode::UInt16:
            return TypeUInt16::instance();
        case TypeCode::UInt32:
            return TypeUInt32::instance();
        case TypeCode::UInt64:
            return TypeUInt64::instance();
        case TypeCode::Int8:
            return TypeInt8::instance();
        case TypeCode::Int16:
            return TypeInt16::instance();
        case TypeCode::Int32:
            return TypeInt32::instance();
        case TypeCode::Int64:
            return TypeInt64::instance();
        case TypeCode::Float:
            return TypeFloat::instance();
        case TypeCode::Double:
            return TypeDouble::instance();
        case TypeCode::BlobId:
            return TypeBlobId::instance();
        case TypeCode::CommitId:
            return TypeCommitId::instance();
        case TypeCode::UUId:
            return TypeUUId::instance();
        case TypeCode::String:
            return TypeString::instance();
        case TypeCode::Blob:
            return TypeBlob::instance();
        default:
            // Codes of composite and other non-primitive kinds end here. Nothing is thrown, so the
            // caller has to test the result before using it.
            return nullptr;
    }
}

}  // namespace Oktra
