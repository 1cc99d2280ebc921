/*
 * Creates the nodes of a KTL type tree and writes a tree as text. Each representation method picks
 * a namer and starts one recursive walk: a container wraps its children's text in its keyword and
 * hands the same namer down, until a reference asks the namer for its name. Layout is therefore
 * shared by the three forms, and a new form needs just another namer. Nodes keep no text, so every
 * call walks the tree again.
 */
#include "Oktra_KTLType.h"

#include "Oktra_KTLDefinitionsInspector.h"
#include "Oktra_KTLTypeReference.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

class FullNamer final : public KTLTypeNamer {
public:
    std::string name(const TypeName& typeName) const override { return typeName.representation(); }
};

class NameSpaceNamer final : public KTLTypeNamer {
public:
    explicit NameSpaceNamer(const NameSpace& nameSpace) : nameSpace_(nameSpace) {}
    std::string name(const TypeName& typeName) const override { return typeName.representationInNameSpace(nameSpace_); }

private:
    // Borrowed, not copied: the namer is a temporary that lives for one `text` call, while the
    // caller's namespace is still alive. A namer kept longer could outlive it.
    const NameSpace& nameSpace_;
};

class InspectorNamer final : public KTLTypeNamer {
public:
    explicit InspectorNamer(const KTLDefinitionsInspector& inspector) : inspector_(inspector) {}
    std::string name(const TypeName& typeName) const override { return inspector_.representation(typeName); }

private:
    const KTLDefinitionsInspector& inspector_;
};

// keyword "<" parts joined by ", " ">"; no other blank anywhere.
std::string container(const std::string& keyword, const std::vector<std::string>& parts) {
    return keyword + "<" + join(parts, ", ") + ">";
}

std::string joined(const std::string& keyword, const std::vector<KTLTypePtr>& types, const KTLTypeNamer& namer) {
    std::vector<std::string> parts;
    parts.reserve(types.size());
    // List order is kept, as position carries meaning in a tuple. Each pointer must be set: `make`
    // stores the list unchecked and it is dereferenced here.
    for (const auto& type : types) parts.push_back(type->text(namer));
    return container(keyword, parts);
}

}  // namespace

std::string ktlTypeKindWord(KTLTypeKind kind) {
    switch (kind) {
#define OKTRA_KTL_TYPE_KIND_WORD(number, name, word) \
    case KTLTypeKind::name:                          \
        return word;
        // Expands to one case per row of the kind list, so X(5, Vector, "vector") returns "vector"
        // and a row added there needs no edit here.
        OKTRA_KTL_TYPE_KINDS(OKTRA_KTL_TYPE_KIND_WORD)
#undef OKTRA_KTL_TYPE_KIND_WORD
    }
    // Reached by a number cast to the enum without a row, such as 11.
    return "???";
}

std::string KTLType::representation() const {
    return text(FullNamer());
}

std::string KTLType::representationInNameSpace(const NameSpace& nameSpace) const {
    return text(NameSpaceNamer(nameSpace));
}

std::string KTLType::representationWithInspector(
    const std::shared_ptr<const KTLDefinitionsInspector>& inspector) const {
    // The pointer is dereferenced unchecked, so callers must pass an inspector.
    return text(InspectorNamer(*inspector));
}

std::shared_ptr<const KTLTypeKey> KTLTypeKey::make(KTLTypeReferencePtr elementType) {
    return std::make_shared<const KTLTypeKey>(std::move(elementType));
}

std::string KTLTypeKey::text(const KTLTypeNamer& namer) const {
    // The element is a reference, not any type, so the nesting ends here: A::Shape gives
    // "key<A::Shape>" in full and "key<Shape>" relative to A.
    return container(ktlTypeKindWord(kind()), {elementType->text(namer)});
}

std::shared_ptr<const KTLTypeVec> KTLTypeVec::make(KTLTypeReferencePtr elementType, uint64_t size) {
    return std::make_shared<const KTLTypeVec>(std::move(elementType), size);
}

std::string KTLTypeVec::text(const KTLTypeNamer& namer) const {
    // The size is plain decimal and does not depend on the namer: size 3 over A::Shape gives
    // "vec<A::Shape, 3>".
    return container(ktlTypeKindWord(kind()), {elementType->text(namer), std::to_string(size)});
}

std::shared_ptr<const KTLTypeMat> KTLTypeMat::make(KTLTypeReferencePtr elementType, uint64_t columns, uint64_t rows) {
    return std::make_shared<const KTLTypeMat>(std::move(elementType), columns, rows);
}

std::string KTLTypeMat::text(const KTLTypeNamer& namer) const {
    // Columns come before rows: 4 columns and 3 rows over A::Shape give "mat<A::Shape, 4, 3>".
    return container(ktlTypeKindWord(kind()),
                     {elementType->text(namer), std::to_string(columns), std::to_string(rows)});
}

std::shared_ptr<const KTLTypeTuple> KTLTypeTuple::make(std::vector<KTLTypePtr> types) {
    return std::make_shared<const KTLTypeTuple>(std::move(types));
}

std::string KTLTypeTuple::text(const KTLTypeNamer& namer) const {
    return joined(ktlTypeKindWord(kind()), types, namer);
}

std::shared_ptr<const KTLTypeVariant> KTLTypeVariant::make(std::vector<KTLTypePtr> types) {
    return std::make_shared<const KTLTypeVariant>(std::move(types));
}

std::string KTLTypeVariant::text(const KTLTypeNamer& namer) const {
    return joined(ktlTypeKindWord(kind()), types, namer);
}

// The keyword comes from `kind()`, not from the macro argument, so XArray is written "xarray".
// Elements may be containers themselves: an optional vector of A::Shape gives
// "optional<vector<A::Shape>>".
#define OKTRA_KTL_ELEMENT_TYPE_METHODS(Name)                                           \
    std::shared_ptr<const KTLType##Name> KTLType##Name::make(KTLTypePtr elementType) { \
        return std::make_shared<const KTLType##Name>(std::move(elementType));          \
    }                                                                                  \
    std::string KTLType##Name::text(const KTLTypeNamer& namer) const {                 \
        return container(ktlTypeKindWord(kind()), {elementType->text(namer)});         \
    }
OKTRA_KTL_ELEMENT_TYPE_METHODS(Optional)
OKTRA_KTL_ELEMENT_TYPE_METHODS(Vector)
OKTRA_KTL_ELEMENT_TYPE_METHODS(Set)
OKTRA_KTL_ELEMENT_TYPE_METHODS(XArray)
#undef OKTRA_KTL_ELEMENT_TYPE_METHODS

std::shared_ptr<const KTLTypeMap> KTLTypeMap::make(KTLTypePtr keyType, KTLTypePtr elementType) {
    return std::make_shared<const KTLTypeMap>(std::move(keyType), std::move(elementType));
}

std::string KTLTypeMap::text(const KTLTypeNamer& namer) const {
    // Key first, then element, the order in which the dependency walk visits them too.
    return container(ktlTypeKindWord(kind()), {keyType->text(namer), elementType->text(namer)});
}

}  // namespace Oktra
