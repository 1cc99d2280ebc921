/*
 * Builds one KTL model by hand, without parsing, that other tests encode, decode and compare.
 * Concepts come first, because the club, the key fields, the attachments and the function
 * prototypes refer to them or to the structure by qualified name and domain. Records carry
 * distinct texts, and many carry distinct ids, so that a swapped or lost value shows up in a
 * comparison. Some tests read entries by index, so the order of concepts and pool functions is
 * part of the contract.
 */
#include "KTLModelFixtures.h"

namespace KTLTest {

// Returns a freshly built model on each call, so a test may change its own copy of the lists.
std::shared_ptr<KTLDefinitions> everyKindModel() {
    using D = KTLTypeReferenceDomain;
    using L = KTLLiteralDomain;
    auto definitions = KTLDefinitions::make();
    const auto root = concept_(name(nsA(), "Root"));
    // Root has no parent and stays first, since the binary test expects concepts[0]->parent to be
    // null; Person takes Root's type reference as its parent.
    definitions->concepts = {root,
                             KTLConcept::make(name(nsA(), "Person"), root->typeReference, "a person", idOf(0x31))};
    definitions->clubs = {KTLClub::make(name(nsB(), "Members"),
                                        {ref(nsA(), "Root", D::Concept), ref(nsA(), "Person", D::Concept)}, "club doc",
                                        idOf(0x32))};
    definitions->enumerations = {enumeration(name(nsA(), "Color"), {"Red", "Green"})};
    // Each default follows the shape of its type: vec 3 has three literals, mat 2, 1 has two lists
    // of one, and the map has one entry written as a list of key and value. The key, variant and
    // club fields have no default and so get the None literal.
    auto shape = KTLStructure::make(
        name(nsA(), "Shape"),
        {field("key", KTLTypeKey::make(ref(nsA(), "Person", D::Concept))),
         field("vec", KTLTypeVec::make(KTLTypeReference::typeFloat(), 3),
               list({lit(L::Float, "1.500000"), lit(L::Float, "0.000000"), lit(L::Float, "2.000000")})),
         field("mat", KTLTypeMat::make(KTLTypeReference::typeDouble(), 2, 1),
               list({list({lit(L::Double, "1.0")}), list({lit(L::Double, "2.0")})})),
         field("tuple", KTLTypeTuple::make({KTLTypeReference::typeInt8(), KTLTypeReference::typeString()}),
               list({lit(L::Integer, "-5"), lit(L::String, "say \"hi\"")})),
         field("optional", KTLTypeOptional::make(KTLTypeReference::typeUUId()),
               lit(L::UUId, "01234567-89ab-cdef-0123-456789abcdef")),
         field("vector", KTLTypeVector::make(KTLTypeReference::typeBool()), list({lit(L::Boolean, "true")})),
         field("set", KTLTypeSet::make(KTLTypeReference::typeUInt64()), list({})),
         field("map",
               KTLTypeMap::make(KTLTypeReference::typeString(), KTLTypeVector::make(KTLTypeReference::typeUInt8())),
               list({list({lit(L::String, "a"), list({lit(L::Integer, "1")})})})),
         field("variant", KTLTypeVariant::make({KTLTypeReference::typeAny(), KTLTypeReference::typeBlob()})),
         field("xarray", KTLTypeXArray::make(ref(nsA(), "Color", D::Enumeration)),
               list({lit(L::EnumerationCase, "Red")})),
         field("club", KTLTypeKey::make(ref(nsB(), "Members", D::Club)))},
        "a shape", idOf(0x33));
    definitions->structures = {shape};
    // The second attachment covers the other side: a built-in key and document type, an empty doc
    // and a default id.
    definitions->attachments = {KTLAttachment::make(name(nsA(), "Photo"), ref(nsA(), "Person", D::Concept),
                                                    ref(nsA(), "Shape", D::Structure), "photos", idOf(0x34)),
                                KTLAttachment::make(name(nsB(), "Any"), KTLTypeReference::typeAnyConcept(),
                                                    KTLTypeReference::typeString(), "", UUId())};
    // This prototype is shared by a function of each pool kind, so both must write it out in full.
    auto prototype = KTLFunctionPrototype::make(
        "area", {{"shape", ref(nsA(), "Shape", D::Structure)}, {"scale", KTLTypeReference::typeDouble()}},
        KTLTypeReference::typeDouble());
    definitions->functionPools = {
        KTLFunctionPool::make(idOf(0x41), "geometry", {KTLFunction::make(prototype, "area of a shape")}, "pool doc")};
    auto nothing = KTLFunctionPrototype::make("touch", {}, KTLTypeReference::typeVoid());
    // The mutating function comes first and the other second; the binary test checks isMutable at
    // these positions.
    definitions->attachmentFunctionPools = {KTLAttachmentFunctionPool::make(
        idOf(0x42), "photos",
        {KTLAttachmentFunction::make(true, nothing, "mutating"), KTLAttachmentFunction::make(false, prototype, "")},
        "")};
    return definitions;
}

}  // namespace KTLTest
