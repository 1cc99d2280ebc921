#pragma once
// The types a KTL model writes: immutable trees whose leaves are KTLTypeReference (a name,
// unresolved) and whose inner nodes are the ten container kinds. Every node is made by its
// class's `make`, held by shared pointers and shared freely between trees and models.
//
// Each type writes itself in three forms that differ only in how a reference writes its name:
// in full, relative to a namespace, or as the shortest text a KTLDefinitionsInspector gives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_NameSpace.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class KTLDefinitionsInspector;
class KTLTypeReference;

// The eleven classes: kind number (the kind byte of the binary form), class, keyword of the
// text and `class_name` of the JSON form.
#define OKTRA_KTL_TYPE_KINDS(X) \
    X(0, Key, "key")            \
    X(1, Vec, "vec")            \
    X(2, Mat, "mat")            \
    X(3, Tuple, "tuple")        \
    X(4, Optional, "optional")  \
    X(5, Vector, "vector")      \
    X(6, Set, "set")            \
    X(7, Map, "map")            \
    X(8, Variant, "variant")    \
    X(9, XArray, "xarray")      \
    X(10, Reference, "reference")

enum class KTLTypeKind : uint8_t {
#define OKTRA_KTL_TYPE_KIND_ENUM(number, name, word) name = number,
    OKTRA_KTL_TYPE_KINDS(OKTRA_KTL_TYPE_KIND_ENUM)
#undef OKTRA_KTL_TYPE_KIND_ENUM
};

// How a reference writes its type name in one of the three text forms.
class KTLTypeNamer {
public:
    virtual ~KTLTypeNamer() = default;
    virtual std::string name(const TypeName& typeName) const = 0;
};

class KTLType {
public:
    KTLType(const KTLType&) = delete;
    KTLType& operator=(const KTLType&) = delete;
    virtual ~KTLType() = default;

    // Full names: "A::Shape".
    std::string representation() const;
    // Names of `nameSpace` bare, the others in full.
    std::string representationInNameSpace(const NameSpace& nameSpace) const;
    // The inspector's shortest unambiguous names.
    std::string representationWithInspector(const std::shared_ptr<const KTLDefinitionsInspector>& inspector) const;

    virtual KTLTypeKind kind() const = 0;
    // The text with every reference written by `namer`; containers hand it to their children.
    virtual std::string text(const KTLTypeNamer& namer) const = 0;

protected:
    KTLType() = default;
};

using KTLTypePtr = std::shared_ptr<const KTLType>;
using KTLTypeReferencePtr = std::shared_ptr<const KTLTypeReference>;

class KTLTypeKey final : public KTLType {
public:
    static std::shared_ptr<const KTLTypeKey> make(KTLTypeReferencePtr elementType);
    explicit KTLTypeKey(KTLTypeReferencePtr elementType) : elementType(std::move(elementType)) {}
    KTLTypeKind kind() const override { return KTLTypeKind::Key; }
    std::string text(const KTLTypeNamer& namer) const override;

    const KTLTypeReferencePtr elementType;
};

class KTLTypeVec final : public KTLType {
public:
    static std::shared_ptr<const KTLTypeVec> make(KTLTypeReferencePtr elementType, uint64_t size);
    KTLTypeVec(KTLTypeReferencePtr elementType, uint64_t size) : elementType(std::move(elementType)), size(size) {}
    KTLTypeKind kind() const override { return KTLTypeKind::Vec; }
    std::string text(const KTLTypeNamer& namer) const override;

    const KTLTypeReferencePtr elementType;
    const uint64_t size;
};

class KTLTypeMat final : public KTLType {
public:
    static std::shared_ptr<const KTLTypeMat> make(KTLTypeReferencePtr elementType, uint64_t columns, uint64_t rows);
    KTLTypeMat(KTLTypeReferencePtr elementType, uint64_t columns, uint64_t rows)
        : elementType(std::move(elementType)), columns(columns), rows(rows) {}
    KTLTypeKind kind() const override { return KTLTypeKind::Mat; }
    std::string text(const KTLTypeNamer& namer) const override;

    const KTLTypeReferencePtr elementType;
    const uint64_t columns;
    const uint64_t rows;
};

// Tuple and variant: an ordered list of types.
class KTLTypeTuple final : public KTLType {
public:
    static std::shared_ptr<const KTLTypeTuple> make(std::vector<KTLTypePtr> types);
    explicit KTLTypeTuple(std::vector<KTLTypePtr> types) : types(std::move(types)) {}
    KTLTypeKind kind() const override { return KTLTypeKind::Tuple; }
    std::string text(const KTLTypeNamer& namer) const override;

    const std::vector<KTLTypePtr> types;
};

class KTLTypeVariant final : public KTLType {
public:
    static std::shared_ptr<const KTLTypeVariant> make(std::vector<KTLTypePtr> types);
    explicit KTLTypeVariant(std::vector<KTLTypePtr> types) : types(std::move(types)) {}
    KTLTypeKind kind() const override { return KTLTypeKind::Variant; }
    std::string text(const KTLTypeNamer& namer) const override;

    const std::vector<KTLTypePtr> types;
};

// Optional, vector, set and xarray: one element of any type.
#define OKTRA_KTL_ELEMENT_TYPE_CLASS(Name)                                                      \
    class KTLType##Name final : public KTLType {                                                \
    public:                                                                                     \
        static std::shared_ptr<const KTLType##Name> make(KTLTypePtr elementType);               \
        explicit KTLType##Name(KTLTypePtr elementType) : elementType(std::move(elementType)) {} \
        KTLTypeKind kind() const override {                                                     \
            return KTLTypeKind::Name;                                                           \
        }                                                                                       \
        std::string text(const KTLTypeNamer& namer) const override;                             \
                                                                                                \
        const KTLTypePtr elementType;                                                           \
    };
OKTRA_KTL_ELEMENT_TYPE_CLASS(Optional)
OKTRA_KTL_ELEMENT_TYPE_CLASS(Vector)
OKTRA_KTL_ELEMENT_TYPE_CLASS(Set)
OKTRA_KTL_ELEMENT_TYPE_CLASS(XArray)
#undef OKTRA_KTL_ELEMENT_TYPE_CLASS

class KTLTypeMap final : public KTLType {
public:
    static std::shared_ptr<const KTLTypeMap> make(KTLTypePtr keyType, KTLTypePtr elementType);
    KTLTypeMap(KTLTypePtr keyType, KTLTypePtr elementType)
        : keyType(std::move(keyType)), elementType(std::move(elementType)) {}
    KTLTypeKind kind() const override { return KTLTypeKind::Map; }
    std::string text(const KTLTypeNamer& namer) const override;

    const KTLTypePtr keyType;
    const KTLTypePtr elementType;
};

// The keyword of a kind ("key" .. "reference"), "???" outside the eleven.
std::string ktlTypeKindWord(KTLTypeKind kind);

}  // namespace Oktra
