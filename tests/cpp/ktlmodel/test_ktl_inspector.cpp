// The inspector over KTL definitions, the type dependencies and the namespace order.

#include <gtest/gtest.h>

#include "KTLModelFixtures.h"
#include "Oktra_KTLDefinitionsInspector.h"
#include "Oktra_KTLNameSpaceOrder.h"
#include "Oktra_KTLTypeDependencies.h"

using namespace KTLTest;
using D = KTLTypeReferenceDomain;

namespace {

// Checks three things built on one set of KTL definitions: an inspector that looks up definitions,
// a collector that finds the types a given type needs, and an order of whole namespaces. The last
// two work through an inspector, so the tests first fill the definitions, then make the inspector
// from them. Both orders put what is needed before what needs it. The texts helpers turn type
// names and namespaces into strings, so that an expected order can be written as a plain list.
std::vector<std::string> texts(const std::vector<TypeName>& names) {
    std::vector<std::string> result;
    for (const auto& typeName : names) result.push_back(typeName.representation());
    return result;
}

// The global namespace gives an empty string, which the Orders test expects for its structure G.
std::vector<std::string> texts(const std::vector<NameSpace>& nameSpaces) {
    std::vector<std::string> result;
    for (const auto& nameSpace : nameSpaces) result.push_back(nameSpace.name());
    return result;
}

}  // namespace

// Shows the two ways to ask for something that is not there: the query method returns null, while
// the check methods throw an error naming the kind and the method. The sets of names are empty and
// not an error.
TEST(KTLDefinitionsInspector, EmptyDefinitions) {
    const auto inspector = KTLDefinitionsInspector::make(KTLDefinitions::make());
    EXPECT_TRUE(inspector->conceptTypeNames().empty());
    EXPECT_TRUE(inspector->attachmentIdentifiers().empty());
    EXPECT_TRUE(inspector->nameSpaces().empty());
    EXPECT_EQ(inspector->queryStructure(name(nsA(), "Shape")), nullptr);
    // A name that the definitions do not hold is written with its namespace.
    EXPECT_EQ(inspector->representation(name(nsA(), "Shape")), "A::Shape");

    const std::string typeErrors = "TypeErrors";
    expectError([&] { inspector->checkStructure(name(nsA(), "Shape")); }, typeErrors, 90,
                "Unknown type name id A::Shape [Oktra::KTLDefinitionsInspector::checkStructure].");
    // A type name without a namespace appears in the message without any prefix.
    expectError([&] { inspector->checkConcept(TypeName("P")); }, typeErrors, 90,
                "Unknown type name id P [Oktra::KTLDefinitionsInspector::checkConcept].");
    expectError([&] { inspector->checkClub(name(nsB(), "C")); }, typeErrors, 90,
                "Unknown type name id B::C [Oktra::KTLDefinitionsInspector::checkClub].");
    expectError([&] { inspector->checkEnumeration(name(nsB(), "E")); }, typeErrors, 90,
                "Unknown type name id B::E [Oktra::KTLDefinitionsInspector::checkEnumeration].");
    // Attachments are looked up by an identifier text and not by a type name, and have their own
    // code, 91.
    expectError([&] { inspector->checkAttachment("x"); }, typeErrors, 91,
                "Unknown attachment identifier x [Oktra::KTLDefinitionsInspector::checkAttachment].");
    // The shared builder of code 92 puts nothing between the kind and "uuid".
    expectError([&] { inspector->checkFunctionPool(idOf(1)); }, typeErrors, 92,
                "Unknown function pooluuid " + idOf(1).bracedRepresentation() +
                    " [Oktra::KTLDefinitionsInspector::checkFunctionPool].");
    expectError([&] { inspector->checkAttachmentFunctionPool(idOf(1)); }, typeErrors, 92,
                "Unknown attachment function pooluuid " + idOf(1).bracedRepresentation() +
                    " [Oktra::KTLDefinitionsInspector::checkAttachmentFunctionPool].");
}

TEST(KTLDefinitionsInspector, FirstOfDuplicatesWinsAndNamesCountOnce) {
    auto definitions = KTLDefinitions::make();
    // Kept in a variable because the lookup is later compared by pointer: an equal second concept
    // must not pass for the first.
    const auto first = concept_(name(nsA(), "Shape"));
    definitions->concepts = {first, concept_(name(nsA(), "Shape"))};
    definitions->structures = {structure(name(nsA(), "Shape"), {}), structure(name(nsB(), "Color"), {})};
    // This namespace has B's id but another name, so it must count as the same namespace as B.
    definitions->enumerations = {enumeration(name(NameSpace(nsB().uuid(), "Renamed"), "Mode"), {"x"})};
    // photoA and photoB differ in namespace and document type, but share the identifier
    // any_concept.Photo. One identifier remains, and it leads to photoA, the first in the list.
    const auto photoA = KTLAttachment::make(name(nsA(), "Photo"), KTLTypeReference::typeAnyConcept(),
                                            KTLTypeReference::typeString(), "", UUId());
    const auto photoB = KTLAttachment::make(name(nsB(), "Photo"), KTLTypeReference::typeAnyConcept(),
                                            KTLTypeReference::typeInt32(), "", UUId());
    definitions->attachments = {photoA, photoB};
    // The id 7 is used three times: twice among the function pools, where the first wins, and once
    // for an attachment function pool. The two kinds are looked up separately, so neither hides
    // the other.
    const auto pool = KTLFunctionPool::make(idOf(7), "p", {}, "");
    definitions->functionPools = {pool, KTLFunctionPool::make(idOf(7), "q", {}, "")};
    const auto attachmentPool = KTLAttachmentFunctionPool::make(idOf(7), "r", {}, "");
    definitions->attachmentFunctionPools = {attachmentPool};
    const auto inspector = KTLDefinitionsInspector::make(definitions);

    EXPECT_EQ(inspector->queryConcept(name(nsA(), "Shape")), first);
    EXPECT_EQ(inspector->conceptTypeNames().size(), 1u);
    EXPECT_NE(inspector->queryStructure(name(nsA(), "Shape")), nullptr);
    // A concept and a structure of one type name are one type name.
    EXPECT_EQ(inspector->representation(name(nsA(), "Shape")), "Shape");
    // A name held once is bare, even in a namespace that does not hold it.
    EXPECT_EQ(inspector->representation(name(nsC(), "Color")), "Color");
    // Photo is held by both A and B, so the bare name would be ambiguous and the namespace is
    // written, here even for C, which holds no Photo.
    EXPECT_EQ(inspector->representation(name(nsC(), "Photo")), "C::Photo");
    EXPECT_EQ(inspector->attachmentIdentifiers(), std::set<std::string>{"any_concept.Photo"});
    EXPECT_EQ(inspector->checkAttachment("any_concept.Photo"), photoA);
    EXPECT_EQ(inspector->checkFunctionPool(idOf(7)), pool);
    EXPECT_EQ(inspector->checkAttachmentFunctionPool(idOf(7)), attachmentPool);
    // Enumerations are registered before structures: the first name met for B's id is "Renamed".
    ASSERT_EQ(inspector->nameSpaces().size(), 2u);
    EXPECT_EQ(inspector->nameSpaces().rbegin()->name(), "Renamed");
    // The inspector hands back the same definitions object, not a copy.
    EXPECT_EQ(inspector->definitions(), definitions);
}

// The bare name is used when just one type name carries it. Shape is in A and in B, so it is
// written in full for each namespace.
TEST(KTLDefinitionsInspector, SameNameInTwoNamespacesIsWrittenInFull) {
    auto definitions = KTLDefinitions::make();
    definitions->structures = {structure(name(nsA(), "Shape"), {}), structure(name(nsB(), "Shape"), {})};
    const auto inspector = KTLDefinitionsInspector::make(definitions);
    EXPECT_EQ(inspector->representation(name(nsA(), "Shape")), "A::Shape");
    EXPECT_EQ(inspector->representation(name(nsB(), "Shape")), "B::Shape");
    EXPECT_EQ(inspector->representation(name(nsC(), "Shape")), "C::Shape");
    // A name without a namespace has nothing to put in front, so it stays bare although Shape is
    // ambiguous.
    EXPECT_EQ(inspector->representation(TypeName("Shape")), "Shape");
}

TEST(KTLTypeDependencies, ConceptChainAndClubs) {
    auto definitions = KTLDefinitions::make();
    const auto r = concept_(name(nsA(), "R"));
    const auto p = concept_(name(nsA(), "P"), r->typeReference);
    const auto c = concept_(name(nsA(), "C"), p->typeReference);
    // Listed from child to root, so the expected order cannot simply come from the order of the
    // list.
    definitions->concepts = {c, p, r};
    definitions->clubs = {KTLClub::make(name(nsA(), "Club"), {c->typeReference}, "", UUId())};
    const auto inspector = KTLDefinitionsInspector::make(definitions);

    KTLTypeDependencies empty(inspector);
    EXPECT_TRUE(empty.sortedTypeNames().empty());

    KTLTypeDependencies dependencies(inspector);
    // A key brings its concept and the whole chain of parents, and the root comes first: R, P, C.
    dependencies.addType(KTLTypeKey::make(c->typeReference));
    EXPECT_EQ(texts(dependencies.sortedTypeNames()), (std::vector<std::string>{"A::R", "A::P", "A::C"}));

    KTLTypeDependencies club(inspector);
    // A club brings its members with their parents and follows them, since it refers to them.
    club.addType(KTLTypeKey::make(ref(nsA(), "Club", D::Club)));
    EXPECT_EQ(texts(club.sortedTypeNames()), (std::vector<std::string>{"A::R", "A::P", "A::C", "A::Club"}));
}

TEST(KTLTypeDependencies, StructuresAndEnumerations) {
    auto definitions = KTLDefinitions::make();
    definitions->enumerations = {enumeration(name(nsA(), "A"), {"x"}), enumeration(name(nsA(), "B"), {"x"}),
                                 enumeration(name(nsA(), "C"), {"x"}), enumeration(name(nsA(), "Z"), {"x"})};
    definitions->structures = {structure(name(nsA(), "S"), {field("z", ref(nsA(), "Z", D::Enumeration))}),
                               structure(name(nsA(), "Broken"), {field("m", ref(nsA(), "Missing", D::Enumeration))})};
    const auto inspector = KTLDefinitionsInspector::make(definitions);

    KTLTypeDependencies unrelated(inspector);
    unrelated.addType(KTLTypeTuple::make(
        {ref(nsA(), "A", D::Enumeration), ref(nsA(), "B", D::Enumeration), ref(nsA(), "C", D::Enumeration)}));
    // Nothing ties these three together. They still come out in one fixed order, the reverse of
    // the one in which they were named.
    EXPECT_EQ(texts(unrelated.sortedTypeNames()), (std::vector<std::string>{"A::C", "A::B", "A::A"}));

    // The enumeration comes first although its name is greater.
    KTLTypeDependencies structure(inspector);
    // From here on the name structure means this object and hides the fixture function, so further
    // definitions have to be built above it.
    structure.addType(ref(nsA(), "S", D::Structure));
    EXPECT_EQ(texts(structure.sortedTypeNames()), (std::vector<std::string>{"A::Z", "A::S"}));

    KTLTypeDependencies primitives(inspector);
    // Built-in types, any and any_concept have no definition of their own, so nothing is collected
    // for them, whether they stand alone or inside a vector, a mat or a key.
    primitives.addType(KTLTypeVector::make(KTLTypeReference::typeInt32()));
    primitives.addType(KTLTypeMat::make(KTLTypeReference::typeFloat(), 2, 2));
    primitives.addType(KTLTypeKey::make(KTLTypeReference::typeAnyConcept()));
    primitives.addType(KTLTypeReference::typeAny());
    EXPECT_TRUE(primitives.typeNames().empty());

    // An enumeration that does not exist is collected but has no place in the order.
    KTLTypeDependencies missing(inspector);
    missing.addType(ref(nsA(), "Nowhere", D::Enumeration));
    EXPECT_EQ(missing.typeNames().size(), 1u);
    EXPECT_TRUE(missing.sortedTypeNames().empty());

    // A structure of the group whose field names an enumeration the definitions do not hold.
    KTLTypeDependencies broken(inspector);
    // Adding Broken succeeds. Its missing enumeration is noticed when the order is made, because
    // that step looks up what each collected structure refers to.
    broken.addType(ref(nsA(), "Broken", D::Structure));
    expectError([&] { broken.sortedTypeNames(); }, "TypeErrors", 90,
                "Unknown type name id A::Missing [Oktra::KTLDefinitionsInspector::checkEnumeration].");

    KTLTypeDependencies unknown(inspector);
    // An unknown structure already fails when it is added, unlike the unknown enumeration above:
    // its fields are needed to go on collecting.
    expectError([&] { unknown.addType(ref(nsB(), "Nope", D::Structure)); }, "TypeErrors", 90,
                "Unknown type name id B::Nope [Oktra::KTLDefinitionsInspector::checkStructure].");
}

// Guards the walk over types against endless recursion, against visiting a shared type once for
// each path, and against running out of stack on a long chain.
TEST(KTLTypeDependencies, CyclesEndAndDiamondsStayLinear) {
    auto definitions = KTLDefinitions::make();
    // A concept that is its own grandparent and a structure that holds itself.
    definitions->concepts = {concept_(name(nsA(), "X"), ref(nsA(), "Y", D::Concept)),
                             concept_(name(nsA(), "Y"), ref(nsA(), "X", D::Concept))};
    std::vector<std::shared_ptr<const KTLStructure>> chain;
    chain.push_back(
        structure(name(nsA(), "Self"), {field("next", KTLTypeOptional::make(ref(nsA(), "Self", D::Structure)))}));
    // Thirty structures, each with two fields of the next: 2^30 paths without the stop.
    for (int i = 0; i < 30; ++i) {
        // Each N(i) names N(i+1) in both of its fields, for i from 0 to 29; N30, added after the
        // loop, has no fields and ends the chain.
        const auto next = ref(nsA(), "N" + std::to_string(i + 1), D::Structure);
        chain.push_back(structure(name(nsA(), "N" + std::to_string(i)), {field("a", next), field("b", next)}));
    }
    chain.push_back(structure(name(nsA(), "N30"), {}));
    definitions->structures = chain;
    const auto inspector = KTLDefinitionsInspector::make(definitions);

    KTLTypeDependencies cyclic(inspector);
    cyclic.addType(ref(nsA(), "X", D::Concept));
    cyclic.addType(ref(nsA(), "Self", D::Structure));
    // X, Y and Self, each once. Only the count is checked, since a cycle has no order in which
    // each type follows what it needs.
    EXPECT_EQ(cyclic.sortedTypeNames().size(), 3u);

    // A chain of parents far longer than any stack of calls would hold.
    auto parents = KTLDefinitions::make();
    const int length = 200000;
    // C0 has no parent and C(i) has C(i-1), so adding the last concept pulls in all 200000, with
    // C0 first in the order.
    for (int i = 0; i < length; ++i)
        parents->concepts.push_back(concept_(name(nsA(), "C" + std::to_string(i)),
                                             i == 0 ? nullptr : ref(nsA(), "C" + std::to_string(i - 1), D::Concept)));
    KTLTypeDependencies longChain(KTLDefinitionsInspector::make(parents));
    longChain.addType(ref(nsA(), "C" + std::to_string(length - 1), D::Concept));
    const auto chainOrder = longChain.sortedTypeNames();
    ASSERT_EQ(chainOrder.size(), size_t(length));
    EXPECT_EQ(chainOrder.front().name(), "C0");

    KTLTypeDependencies diamond(inspector);
    diamond.addType(ref(nsA(), "N0", D::Structure));
    const auto sorted = texts(diamond.sortedTypeNames());
    // N0 to N30 are 31 structures, each listed once although two fields lead to each of the later
    // ones. The deepest one comes first.
    ASSERT_EQ(sorted.size(), 31u);
    EXPECT_EQ(sorted.front(), "A::N30");
    EXPECT_EQ(sorted.back(), "A::N0");
}

TEST(KTLNameSpaceOrder, Orders) {
    using namespace KTLNameSpaceOrder;
    // Collects and sorts without dropping undefined namespaces in between; the dangling case below
    // depends on that.
    const auto order = [](const std::shared_ptr<KTLDefinitions>& definitions) {
        NameSpaceDependencies dependencies;
        collectNameSpaceDependencies(dependencies, *KTLDefinitionsInspector::make(definitions));
        return texts(sortNameSpaces(dependencies));
    };

    EXPECT_TRUE(order(KTLDefinitions::make()).empty());

    auto global = KTLDefinitions::make();
    // G has no namespace, so the order holds the global one, whose name is empty.
    global->structures = {structure(TypeName("G"), {field("v", KTLTypeReference::typeInt32())})};
    EXPECT_EQ(order(global), std::vector<std::string>{""});

    auto unrelated = KTLDefinitions::make();
    unrelated->structures = {structure(name(nsA(), "x"), {}), structure(name(nsB(), "y"), {})};
    // With no dependency between them B comes before A. The cases below use this as the order to
    // expect when nothing ties the two.
    EXPECT_EQ(order(unrelated), (std::vector<std::string>{"B", "A"}));

    auto used = KTLDefinitions::make();
    // The structure y needs x, found inside a vector, which turns the order to A, B. Its field
    // self refers to its own namespace and must not count as a dependency, or B would wait for
    // itself.
    used->structures = {structure(name(nsA(), "x"), {}),
                        structure(name(nsB(), "y"), {field("xs", KTLTypeVector::make(ref(nsA(), "x", D::Structure))),
                                                     field("self", ref(nsB(), "y", D::Structure))})};
    EXPECT_EQ(order(used), (std::vector<std::string>{"A", "B"}));

    // An attachment never makes its namespace depend on another.
    auto attached = KTLDefinitions::make();
    attached->concepts = {concept_(name(nsA(), "K"))};
    attached->structures = {structure(name(nsB(), "y"), {})};
    attached->attachments = {KTLAttachment::make(name(nsB(), "Att"), ref(nsA(), "K", D::Concept),
                                                 ref(nsB(), "y", D::Structure), "", UUId())};
    // The attachment in B has a key in A. If that counted, A would have to come first; B, A is the
    // order of unrelated namespaces.
    EXPECT_EQ(order(attached), (std::vector<std::string>{"B", "A"}));

    auto dangling = KTLDefinitions::make();
    // The parent lies in C, where nothing is defined. A then depends on a namespace that has no
    // entry of its own, and sorting fails on the lookup.
    dangling->concepts = {concept_(name(nsA(), "K"), ref(nsC(), "Elsewhere", D::Concept))};
    try {
        order(dangling);
        // Reached only if sorting does not throw. The exception is the standard out_of_range and
        // not the library's Error, so expectError is not used here.
        ADD_FAILURE();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
    // Without the namespaces that define nothing the order is that of the others.
    KTLNameSpaceOrder::NameSpaceDependencies dependencies;
    KTLNameSpaceOrder::collectNameSpaceDependencies(dependencies, *KTLDefinitionsInspector::make(dangling));
    // Has to run after collecting and before sorting: it removes C from the dependencies, so
    // sorting no longer looks for it and A alone is left.
    KTLNameSpaceOrder::dropUndefinedNameSpaces(dependencies);
    EXPECT_EQ(texts(KTLNameSpaceOrder::sortNameSpaces(dependencies)), (std::vector<std::string>{"A"}));
}
