#pragma once
// The abstract type. A type is known by its type code (which of the 33 kinds it is) and its
// runtime id (an MD5-based UUId of what makes it this type, the same in every process).
//
// Thread safety: a type never changes after construction (clubs, which gain members while
// their definitions are built, are the one exception and are owned by their definitions), so
// any thread may read any type without locks. Types are held by std::shared_ptr<const Type>.
//
// Every type records at construction how deep its tree is, and the makers refuse one deeper
// than `maximumDepth`: every walk of a type (texts, values made from it, its destructor)
// recurses once per level, so the bound is what keeps them on the stack.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_NameSpace.h"
#include "Oktra_TypeCodes.h"
#include "Oktra_UUId.h"

namespace Oktra {

class Type {
public:
    virtual ~Type() = default;
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    TypeCode typeCode() const { return typeCode_; }
    const UUId& runtimeId() const { return runtimeId_; }

    // Types nested deeper fail to make (TypeErrors 130); the binary readers hold the same bound.
    static constexpr uint64_t maximumDepth = 256;

    // How a type nests: `depth` levels (1 for a type that holds no other) and `nodes` types in
    // the tree it spells out, a type held twice counting twice (saturating, since shared
    // members can make the tree exponential in the objects).
    struct Nesting {
        uint64_t depth = 1;
        uint64_t nodes = 1;
        // Whether an any is among the held types, at any depth.
        bool holdsAny = false;

        // One more held type, one level below.
        void add(const Type& held);
        // The nesting of a type over `held`.
        static Nesting over(const std::vector<std::shared_ptr<const Type>>& held);
        // TypeErrors 130 from `component` at `location` when deeper than `maximumDepth`.
        void check(const std::string& component, const std::string& location) const;
    };

    uint64_t depth() const { return nesting_.depth; }
    uint64_t nodeCount() const { return nesting_.nodes; }
    // Whether a value of this type can hold an any somewhere inside: only such a value can
    // close a cycle of values, since types themselves cannot contain themselves.
    bool canHoldAny() const { return typeCode_ == TypeCode::Any || nesting_.holdsAny; }

    // The text relative to the global namespace.
    virtual std::string representation() const = 0;
    // The text as written inside a namespace: names defined in it appear without it.
    virtual std::string representationInNameSpace(const NameSpace& nameSpace) const = 0;
    // Differs from the representation only for variants, enumerations and structures.
    virtual std::string description() const = 0;
    virtual std::string descriptionInNameSpace(const NameSpace& nameSpace) const = 0;

    // Same object, or same code and same runtime id.
    static bool equal(const Type& a, const Type& b);
    static bool equal(const std::shared_ptr<const Type>& a, const std::shared_ptr<const Type>& b) {
        return equal(*a, *b);
    }
    // 0 less, 1 equal, 2 greater: by type code, then by runtime id.
    static int compare(const Type& a, const Type& b);
    static int compare(const std::shared_ptr<const Type>& a, const std::shared_ptr<const Type>& b) {
        return compare(*a, *b);
    }

protected:
    Type(TypeCode typeCode, const UUId& runtimeId) : typeCode_(typeCode), runtimeId_(runtimeId), nesting_() {}
    Type(TypeCode typeCode, const UUId& runtimeId, const Nesting& nesting)
        : typeCode_(typeCode), runtimeId_(runtimeId), nesting_(nesting) {}

private:
    const TypeCode typeCode_;
    const UUId runtimeId_;
    const Nesting nesting_;
};

}  // namespace Oktra
