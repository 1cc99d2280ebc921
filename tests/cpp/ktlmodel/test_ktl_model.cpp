// The KTL model: cached references, the three text forms of types, literals and record texts.

#include <gtest/gtest.h>

#include "KTLModelFixtures.h"
#include "Oktra_KTLDefinitionsInspector.h"
#include "Oktra_KTLParseError.h"

using namespace KTLTest;
using D = KTLTypeReferenceDomain;
using L = KTLLiteralDomain;

// byName and typeUInt8 hand out one shared object for a keyword, so the pointers themselves match,
// while make builds a new object on every call, even for the same name and domain. The checks go
// through get() because they are about identity, not about equal content.
TEST(KTLTypeReference, CachedReferencesAreOneObjectPerKeyword) {
    EXPECT_EQ(KTLTypeReference::byName("uint8").get(), KTLTypeReference::byName("uint8").get());
    EXPECT_EQ(KTLTypeReference::byName("uint8").get(), KTLTypeReference::typeUInt8().get());
    // Both temporary references live until the comparison is done, so the second object cannot
    // reuse the address of the first and match by accident.
    EXPECT_NE(KTLTypeReference::make(TypeName("uint8"), D::Primitive).get(),
              KTLTypeReference::make(TypeName("uint8"), D::Primitive).get());

    // The keywords whose references have the Primitive domain. "any" and "any_concept" are left
    // out because byName finds them too but gives each a domain of its own, as checked after the
    // loop.
    const std::vector<std::string> primitives = {"void",      "bool",    "uint8", "uint16", "uint32", "uint64",
                                                 "int8",      "int16",   "int32", "int64",  "float",  "double",
                                                 "commit_id", "blob_id", "uuid",  "string", "blob"};
    for (const auto& keyword : primitives) {
        const auto reference = KTLTypeReference::byName(keyword);
        EXPECT_EQ(reference->domain, D::Primitive) << keyword;
        EXPECT_TRUE(reference->typeName.nameSpace().isGlobal());
        EXPECT_EQ(reference->representation(), keyword);
        // Primitive names sit in the global namespace, so writing them relative to A has no prefix
        // to drop and changes nothing.
        EXPECT_EQ(reference->representationInNameSpace(nsA()), keyword);
    }
    EXPECT_EQ(KTLTypeReference::byName("any")->domain, D::Any);
    EXPECT_EQ(KTLTypeReference::byName("any_concept")->domain, D::AnyConcept);
    EXPECT_EQ(KTLTypeReference::byName("any_concept").get(), KTLTypeReference::typeAnyConcept().get());
}

// The lookup neither trims, folds case nor strips a namespace. The message repeats the text as it
// was given, so the empty text leaves two blanks in a row after "type".
TEST(KTLTypeReference, ByNameIsExact) {
    for (const std::string text : {"Uint8", " uint8", "uint8 ", "A::uint8", ""})
        expectError([&] { KTLTypeReference::byName(text); }, "KTLErrors", 3,
                    "Unknown primitive type " + text + " [KTLTypeReference.byName].");
}

// The full form writes each name with its namespace; the relative form drops the prefix from names
// that belong to the given namespace. The rule reaches names nested in other types: inside A,
// variant<int32, A::Shape> becomes variant<int32, Shape>, while B::X keeps its prefix even three
// levels down.
TEST(KTLType, TextForms) {
    const auto shape = ref(nsA(), "Shape", D::Structure);
    // A size of 0 in vec and a tuple without elements are written like any other; the text forms
    // do not reject them.
    const struct {
        KTLTypePtr type;
        std::string full;
        std::string inA;
    } cases[] = {
        {KTLTypeMap::make(KTLTypeReference::typeString(), KTLTypeVector::make(KTLTypeReference::typeUInt8())),
         "map<string, vector<uint8>>", "map<string, vector<uint8>>"},
        {KTLTypeVec::make(KTLTypeReference::typeFloat(), 3), "vec<float, 3>", "vec<float, 3>"},
        {KTLTypeMat::make(KTLTypeReference::typeDouble(), 4, 2), "mat<double, 4, 2>", "mat<double, 4, 2>"},
        {KTLTypeVec::make(KTLTypeReference::typeFloat(), 0), "vec<float, 0>", "vec<float, 0>"},
        {KTLTypeTuple::make({}), "tuple<>", "tuple<>"},
        {KTLTypeVariant::make({KTLTypeReference::typeInt32(), shape}), "variant<int32, A::Shape>",
         "variant<int32, Shape>"},
        {shape, "A::Shape", "Shape"},
        {KTLTypeKey::make(ref(nsA(), "Name", D::Concept)), "key<A::Name>", "key<Name>"},
        {KTLTypeOptional::make(KTLTypeSet::make(KTLTypeXArray::make(ref(nsB(), "X", D::Structure)))),
         "optional<set<xarray<B::X>>>", "optional<set<xarray<B::X>>>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type->representation(), c.full);
        EXPECT_EQ(c.type->representationInNameSpace(nsA()), c.inA);
    }
    // Only the namespace id decides, not its name.
    EXPECT_EQ(shape->representationInNameSpace(NameSpace(nsA().uuid(), "Other")), "Shape");
    // Seen from B, the name belongs to a foreign namespace, so the relative form equals the full
    // one.
    EXPECT_EQ(shape->representationInNameSpace(nsB()), "A::Shape");
}

// Here the prefix depends on the definitions, not on a current namespace: a bare name is used
// while it points to one definition, and the full name once two namespaces define it.
TEST(KTLType, InspectorFormWritesShortestNames) {
    auto definitions = KTLDefinitions::make();
    // Shape and Color share a namespace but not a name, so "Shape" alone is unambiguous and the
    // vector is written as vector<Shape>.
    definitions->structures = {structure(name(nsA(), "Shape"), {}), structure(name(nsA(), "Color"), {})};
    auto single = KTLDefinitionsInspector::make(definitions);
    const auto vectorOfShape = KTLTypeVector::make(ref(nsA(), "Shape", D::Structure));
    EXPECT_EQ(vectorOfShape->representationWithInspector(single), "vector<Shape>");
    EXPECT_EQ(KTLTypeVec::make(KTLTypeReference::typeFloat(), 2)->representationWithInspector(single), "vec<float, 2>");

    // The second case starts from new definitions and a new inspector, so its result does not
    // depend on whether an existing inspector notices later changes. With Shape in both A and B,
    // the same type object now gives vector<A::Shape>.
    definitions = KTLDefinitions::make();
    definitions->structures = {structure(name(nsA(), "Shape"), {}), structure(name(nsB(), "Shape"), {})};
    auto twice = KTLDefinitionsInspector::make(definitions);
    EXPECT_EQ(vectorOfShape->representationWithInspector(twice), "vector<A::Shape>");
}

// The domain decides what is put around the stored text: quotes for strings, braces for UUIDs, a
// leading dot for enumeration cases, nothing for numbers and booleans. Strings are not escaped, so
// a"b\c is only wrapped in quotes. A None literal drops its text, and the domain made by the cast
// gives its text as it is.
TEST(KTLLiteral, Texts) {
    const struct {
        KTLLiteralPtr literal;
        std::string text;
    } cases[] = {
        {lit(L::String, "abc"), "\"abc\""},
        {lit(L::String, "a\"b\\c"), "\"a\"b\\c\""},
        {lit(L::UUId, "01234567-89ab-cdef-0123-456789abcdef"), "{01234567-89ab-cdef-0123-456789abcdef}"},
        {lit(L::EnumerationCase, "Red"), ".Red"},
        {lit(L::Float, "1.500000"), "1.500000"},
        {lit(L::Boolean, "true"), "true"},
        {lit(L::None, "ignored"), ""},
        {lit(static_cast<L>(42), "raw"), "raw"},
        {list({lit(L::Integer, "1"), lit(L::Integer, "2"), lit(L::Integer, "3")}), "{1, 2, 3}"},
        {list({list({lit(L::Integer, "1"), lit(L::Integer, "2")}), list({lit(L::Integer, "3"), lit(L::Integer, "4")})}),
         "{{1, 2}, {3, 4}}"},
        {list({}), "{}"},
        {list({none(), none()}), "{, }"},
    };
    // Lists join the texts of their elements with a comma and a blank, and nested lists repeat the
    // rule. Two None literals give two empty texts, but the separator stays, hence "{, }".
    for (const auto& c : cases) EXPECT_EQ(c.literal->representation(), c.text);
}

// Each record builds a reference to itself from its own type name and the domain of its kind, so a
// record can be used where a type is expected.
TEST(KTLRecords, SelfReferencesAndTexts) {
    const auto person = concept_(name(nsA(), "Person"));
    EXPECT_EQ(person->parent, nullptr);
    EXPECT_EQ(person->representation(), "A::Person");
    EXPECT_EQ(person->typeReference->domain, D::Concept);
    EXPECT_EQ(person->typeReference->typeName, person->typeName);
    const auto again = concept_(name(nsA(), "Person"));
    // Two records of the same name hold separate reference objects, unlike the cached primitives.
    // Compare such references by type name and domain, not by pointer.
    EXPECT_NE(person->typeReference.get(), again->typeReference.get());

    EXPECT_EQ(KTLClub::make(name(nsA(), "C"), {}, "", UUId())->typeReference->domain, D::Club);
    EXPECT_EQ(enumeration(name(nsA(), "E"), {})->typeReference->domain, D::Enumeration);
    EXPECT_EQ(structure(TypeName("S"), {})->typeReference->domain, D::Structure);
    // A name without a namespace is global and is written without any prefix.
    EXPECT_EQ(structure(TypeName("S"), {})->representation(), "S");

    EXPECT_EQ(KTLEnumerationCase::make("Red", "")->representation(), ".Red");
    EXPECT_EQ(field("width", KTLTypeReference::typeInt32())->representation(), "width");
    // The first three parts are joined by colons, and the message follows after a colon and a
    // blank.
    EXPECT_EQ(KTLParseError::make("a", 12, 4, "m")->representation(), "a:12:4: m");
}

// The identifier is the full text of the key type, a dot and the bare attachment name; the
// attachment's own namespace does not appear in it. The representation instead writes the key and
// document types relative to the attachment's namespace and its own name in full.
TEST(KTLRecords, AttachmentIdentifierAndRepresentation) {
    const auto photo = KTLAttachment::make(name(nsA(), "Photo"), ref(nsA(), "Person", D::Concept),
                                           KTLTypeReference::typeString(), "", UUId());
    EXPECT_EQ(photo->identifier(), "A::Person.Photo");
    EXPECT_EQ(photo->representation(), "attachment<Person, string> A::Photo");

    // The attachment lives in A, so B::Image keeps its prefix in the representation. The key type
    // any_concept has no namespace, so the identifier starts with the plain keyword.
    const auto anyKey = KTLAttachment::make(name(nsA(), "Photo"), KTLTypeReference::typeAnyConcept(),
                                            ref(nsB(), "Image", D::Structure), "", UUId());
    EXPECT_EQ(anyKey->identifier(), "any_concept.Photo");
    EXPECT_EQ(anyKey->representation(), "attachment<any_concept, B::Image> A::Photo");
}

// The lists are plain containers: nothing sorts them, and a repeated name is not refused.
TEST(KTLDefinitions, StartsEmptyAndKeepsProducerOrder) {
    auto definitions = KTLDefinitions::make();
    EXPECT_TRUE(definitions->concepts.empty() && definitions->clubs.empty() && definitions->enumerations.empty() &&
                definitions->structures.empty() && definitions->attachments.empty() &&
                definitions->functionPools.empty() && definitions->attachmentFunctionPools.empty());
    // B, A, B is neither sorted nor free of duplicates. Sorting would put A first, and removing
    // duplicates would leave two entries instead of three.
    definitions->concepts = {concept_(TypeName("B")), concept_(TypeName("A")), concept_(TypeName("B"))};
    EXPECT_EQ(definitions->concepts[0]->typeName.name(), "B");
    EXPECT_EQ(definitions->concepts[1]->typeName.name(), "A");
    EXPECT_EQ(definitions->concepts.size(), 3u);
}
