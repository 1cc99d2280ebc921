/*
 * Makes references to named types and keeps one shared object for each built-in keyword. A single
 * macro list generates both the cached accessors and the table that `byName` searches, so the two
 * cannot drift apart. A lookup compares the text with the keywords in list order and calls the
 * accessor of the match, which creates its object on first use.
 */
#include "Oktra_KTLTypeReference.h"

#include "Oktra_Constants.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {

constexpr const char* byNameLabel = "KTLTypeReference.byName";

// The nineteen cached references in the order `byName` tests them: accessor, keyword, domain.
#define OKTRA_KTL_CACHED_REFERENCES(X)                  \
    X(typeAny, Keywords::any, Any)                      \
    X(typeAnyConcept, Keywords::anyConcept, AnyConcept) \
    X(typeVoid, Keywords::void_, Primitive)             \
    X(typeBool, Keywords::bool_, Primitive)             \
    X(typeUInt8, Keywords::uint8, Primitive)            \
    X(typeUInt16, Keywords::uint16, Primitive)          \
    X(typeUInt32, Keywords::uint32, Primitive)          \
    X(typeUInt64, Keywords::uint64, Primitive)          \
    X(typeInt8, Keywords::int8, Primitive)              \
    X(typeInt16, Keywords::int16, Primitive)            \
    X(typeInt32, Keywords::int32, Primitive)            \
    X(typeInt64, Keywords::int64, Primitive)            \
    X(typeFloat, Keywords::float_, Primitive)           \
    X(typeDouble, Keywords::double_, Primitive)         \
    X(typeCommitId, Keywords::commitId, Primitive)      \
    X(typeBlobId, Keywords::blobId, Primitive)          \
    X(typeUUId, Keywords::uuid, Primitive)              \
    X(typeString, Keywords::string, Primitive)          \
    X(typeBlob, Keywords::blob, Primitive)

using Accessor = KTLTypeReferencePtr (*)();

struct CachedReference {
    // Not a copy: the keyword string has to outlive the static table in `byName`.
    const std::string& keyword;
    // A function instead of the finished reference, so that building the table creates none of the
    // cached objects.
    Accessor accessor;
};

}  // namespace

// Name and domain are stored as given; nothing here checks that they fit together.
KTLTypeReferencePtr KTLTypeReference::make(TypeName typeName, KTLTypeReferenceDomain domain) {
    return std::make_shared<const KTLTypeReference>(std::move(typeName), domain);
}

// Function-local statics: created once on first use, safely against concurrent first calls.
#define OKTRA_KTL_CACHED_ACCESSOR(accessor, keyword, domainName)                                             \
    KTLTypeReferencePtr KTLTypeReference::accessor() {                                                       \
        static const KTLTypeReferencePtr reference =                                                         \
            std::make_shared<const KTLTypeReference>(TypeName(keyword), KTLTypeReferenceDomain::domainName); \
        return reference;                                                                                    \
    }
// Repeated calls return the same object, and the static keeps one owner, so it outlives the
// callers' pointers.
OKTRA_KTL_CACHED_REFERENCES(OKTRA_KTL_CACHED_ACCESSOR)
#undef OKTRA_KTL_CACHED_ACCESSOR

KTLTypeReferencePtr KTLTypeReference::byName(const std::string& name) {
    static const CachedReference references[] = {
#define OKTRA_KTL_CACHED_ROW(accessor, keyword, domainName) {keyword, &KTLTypeReference::accessor},
        OKTRA_KTL_CACHED_REFERENCES(OKTRA_KTL_CACHED_ROW)
#undef OKTRA_KTL_CACHED_ROW
    };
    // A linear scan with exact comparison: "any" stops at the first row, while "Any" passes all of
    // them and ends in the error.
    for (const auto& reference : references)
        if (reference.keyword == name) return reference.accessor();
    // Names of concepts, clubs, enumerations and structures end here too, as they are not in the
    // table; their references come from `make`.
    throw makeKTLUnknownPrimitiveTypeError(Components::KTLTypeReference, byNameLabel, name);
}

}  // namespace Oktra
