#pragma once
// The leaf of a KTL type: a type name and the domain of what it names, unresolved. The
// references of the seventeen primitive types, any and any_concept exist once per process
// (created on first use, thread-safe) and are found by keyword with `byName`.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_KTLType.h"

namespace Oktra {

enum class KTLTypeReferenceDomain : int32_t {
    Any = 0,
    Primitive = 1,
    Concept = 2,
    Club = 3,
    AnyConcept = 4,
    Enumeration = 5,
    Structure = 6,
};

class KTLTypeReference final : public KTLType {
public:
    // Always a new object, also for a primitive keyword.
    static KTLTypeReferencePtr make(TypeName typeName, KTLTypeReferenceDomain domain);
    KTLTypeReference(TypeName typeName, KTLTypeReferenceDomain domain)
        : typeName(std::move(typeName)), domain(domain) {}

    // The cached reference of the keyword; KTLErrors 3 for any other text (exact, case-sensitive).
    static KTLTypeReferencePtr byName(const std::string& name);

    static KTLTypeReferencePtr typeAny();
    static KTLTypeReferencePtr typeAnyConcept();
    static KTLTypeReferencePtr typeVoid();
    static KTLTypeReferencePtr typeBool();
    static KTLTypeReferencePtr typeUInt8();
    static KTLTypeReferencePtr typeUInt16();
    static KTLTypeReferencePtr typeUInt32();
    static KTLTypeReferencePtr typeUInt64();
    static KTLTypeReferencePtr typeInt8();
    static KTLTypeReferencePtr typeInt16();
    static KTLTypeReferencePtr typeInt32();
    static KTLTypeReferencePtr typeInt64();
    static KTLTypeReferencePtr typeFloat();
    static KTLTypeReferencePtr typeDouble();
    static KTLTypeReferencePtr typeCommitId();
    static KTLTypeReferencePtr typeBlobId();
    static KTLTypeReferencePtr typeUUId();
    static KTLTypeReferencePtr typeString();
    static KTLTypeReferencePtr typeBlob();

    KTLTypeKind kind() const override { return KTLTypeKind::Reference; }
    std::string text(const KTLTypeNamer& namer) const override { return namer.name(typeName); }

    const TypeName typeName;
    const KTLTypeReferenceDomain domain;
};

// True for a domain number 0 to 6.
inline bool isKnownReferenceDomain(KTLTypeReferenceDomain domain) {
    return static_cast<uint32_t>(domain) <= static_cast<uint32_t>(KTLTypeReferenceDomain::Structure);
}

}  // namespace Oktra
