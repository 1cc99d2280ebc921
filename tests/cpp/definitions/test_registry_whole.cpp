/*
 * Exercises a definitions registry as a whole: its digest, the order of its lists, queries,
 * copies, extraction through a collector and merging. Most tests start from build, which fills a
 * registry with ten definitions, then compare that registry with a second one or with something
 * derived from it. The pointer returned by one create call is an argument of the next, so a parent
 * or field type has to exist before the definition that refers to it. Names are compared instead
 * of ids where the expected order follows from dependencies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_DefinitionsSorting.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::game;
using DefinitionsTest::raised;

namespace {

std::vector<std::string> names(const std::vector<std::shared_ptr<const TypeConcept>>& concepts) {
    std::vector<std::string> list;
    for (const auto& c : concepts) list.push_back(c->typeName().name());
    return list;
}

std::vector<std::string> names(const std::vector<std::shared_ptr<const TypeStructure>>& structures) {
    std::vector<std::string> list;
    for (const auto& s : structures) list.push_back(s->typeName().name());
    return list;
}

// Concepts A, B, C, D, clubs K, L, an enumeration, structures S and T (T holds vector<S>), and
// one attachment; `reversed` registers the independent definitions in the opposite order.
std::shared_ptr<Definitions> build(bool reversed) {
    // A is created first in both variants because B needs its pointer as parent, and C needs B.
    // The enumeration, S, T and the attachment also keep their places, so the variants differ in
    // when D, K and L are registered.
    auto definitions = Definitions::make();
    const auto a = definitions->createConcept(game(), "A", nullptr, "");
    if (reversed) {
        definitions->createClub(game(), "L", "");
        definitions->createClub(game(), "K", "");
        definitions->createConcept(game(), "D", nullptr, "");
    }
    const auto b = definitions->createConcept(game(), "B", a, "");
    definitions->createConcept(game(), "C", b, "");
    if (!reversed) {
        definitions->createConcept(game(), "D", nullptr, "");
        definitions->createClub(game(), "K", "");
        // This text is given to L in one variant and left empty in the other. The digest test
        // still expects both registries to be equal, so documentation must stay out of the digest
        // and of isEqual.
        definitions->createClub(game(), "L", "docs differ");
    }
    const auto color = definitions->createEnumeration(game(), *DefinitionsTest::enumeration("Color", {"r", "g"}));
    const auto s = definitions->createStructure(game(), *DefinitionsTest::structure("S", {{"c", color}}));
    definitions->createStructure(game(), *DefinitionsTest::structure("T", {{"s", TypeVector::make(s)}}));
    definitions->createAttachment(game(), "profile", a, s, "");
    return definitions;
}

}  // namespace

TEST(DefinitionsWhole, DigestDependsOnTheDefinitionsOnly) {
    // A registry without definitions has a fixed digest of its own, not an empty string.
    EXPECT_EQ(Definitions::make()->hexDigest(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    const auto one = build(false);
    const auto other = build(true);
    EXPECT_EQ(one->hexDigest(), other->hexDigest());
    EXPECT_TRUE(one->isEqual(*other));
    EXPECT_EQ(one->hexDigest().size(), 40u);

    // Memberships do not count as definitions here: once a concept has joined K, the digest and
    // isEqual answer as before. Creating a fifth concept does end the equality.
    const std::string before = one->hexDigest();
    const auto k = one->clubs().front();
    one->createMembership(k, one->concepts().front());
    EXPECT_EQ(one->hexDigest(), before);
    EXPECT_TRUE(one->isEqual(*other));
    one->createConcept(game(), "E", nullptr, "");
    EXPECT_FALSE(one->isEqual(*other));
}

TEST(DefinitionsWhole, ListsComeInDependencyOrder) {
    const auto definitions = build(false);
    const auto concepts = names(definitions->concepts());
    // The result is an index into the sorted names; a name that is not found gives the size of the
    // list. D has no parent, so its place depends on its id and is not asserted.
    const auto position = [&](const char* name) {
        return std::find(concepts.begin(), concepts.end(), name) - concepts.begin();
    };
    EXPECT_LT(position("A"), position("B"));
    EXPECT_LT(position("B"), position("C"));
    EXPECT_EQ(names(definitions->structures()), (std::vector<std::string>{"S", "T"}));
    const auto types = definitions->types();
    // Types come grouped by kind: concepts at 0 to 3, clubs at 4 and 5, the enumeration at 6,
    // structures at 7 and 8. The fatal assertion on the total of 9 guards the indexing that
    // follows.
    ASSERT_EQ(types.size(), 4u + 2u + 1u + 2u);
    EXPECT_EQ(types[4]->typeCode(), TypeCode::Club);
    EXPECT_EQ(types[6]->typeCode(), TypeCode::Enumeration);
    EXPECT_EQ(types[7]->typeCode(), TypeCode::Structure);
    // The nine ids belong to the types; the attachment is counted in a list of its own.
    EXPECT_EQ(definitions->runtimeIds().size(), 9u);
    EXPECT_EQ(definitions->attachmentRuntimeIds().size(), 1u);

    // Concepts without parents come out in descending runtime-id order.
    auto flat = Definitions::make();
    for (const char* name : {"P", "Q", "R", "S"}) flat->createConcept(game(), name, nullptr, "");
    const auto sorted = flat->concepts();
    // The comparison of neighbours is strict, so two equal ids in a row would fail as well.
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_TRUE(sorted[i]->runtimeId() < sorted[i - 1]->runtimeId());
}

TEST(DefinitionsWhole, StructureReferencesFollowContainersOnly) {
    auto definitions = Definitions::make();
    const auto user = definitions->createConcept(game(), "User", nullptr, "");
    const auto s = definitions->createStructure(game(), *DefinitionsTest::structure("S", {}));
    std::set<UUId> references;
    // S sits two levels down, inside the optional that is the map's value. The walk has to pass
    // through both containers to find it, and the string key adds nothing.
    collectStructureReferences(TypeMap::make(TypeString::instance(), TypeOptional::make(s)), references);
    EXPECT_EQ(references, std::set<UUId>{s->runtimeId()});
    // The set is emptied so that the id of S cannot be mistaken for a result of the next two
    // calls. Neither a key of a concept nor a vec of numbers refers to a structure.
    references.clear();
    collectStructureReferences(TypeKey::make(user), references);
    collectStructureReferences(TypeVec::make(TypeInt8::instance(), 3), references);
    EXPECT_TRUE(references.empty());

    // A structure naming another in two fields gets one edge and comes after it, whatever the ids.
    for (int round = 0; round < 8; ++round) {
        auto registry = Definitions::make();
        // The name runs from S0 to S7 so that the referenced structure has another id in each
        // round. An order that merely followed the ids could not be relied on to pass all eight.
        const std::string first = "S" + std::to_string(round);
        const auto named = registry->createStructure(game(), *DefinitionsTest::structure(first, {}));
        registry->createStructure(
            game(), *DefinitionsTest::structure("T", {{"a", TypeSet::make(named)}, {"b", TypeXArray::make(named)}}));
        EXPECT_EQ(names(registry->structures()), (std::vector<std::string>{first, "T"}));
    }
}

// A long parent chain: parents come first whatever the id order, and sorting and releasing
// the registry walk it without recursion.
TEST(DefinitionsWhole, LongChainsSortWithoutExhaustingTheStack) {
    auto definitions = Definitions::make();
    // The null pointer makes C0 the root; after that each concept takes the one before it as
    // parent.
    std::shared_ptr<const TypeConcept> parent;
    const uint64_t count = 100000;
    for (uint64_t i = 0; i < count; ++i)
        parent = definitions->createConcept(game(), "C" + std::to_string(i), parent, "");
    EXPECT_EQ(definitions->conceptRuntimeIds().size(), count);
    const auto sorted = definitions->concepts();
    ASSERT_EQ(sorted.size(), count);
    // In a single chain just one order puts all parents first, so the concept at index i has to be
    // the one created in round i.
    for (uint64_t i = 0; i < count; ++i) EXPECT_EQ(sorted[i]->typeName().name(), "C" + std::to_string(i));
}

TEST(DefinitionsWhole, SharedStructureReferencesAreWalkedOnce) {
    // Each structure holds two fields of the previous one: a walk without memory would visit
    // 2^40 fields.
    auto definitions = Definitions::make();
    auto previous =
        definitions->createStructure(game(), *DefinitionsTest::structure("S0", {{"x", TypeInt8::instance()}}));
    // Rounds 1 to 39 plus S0 give the 40 structures expected below.
    for (int i = 1; i < 40; ++i)
        previous = definitions->createStructure(
            game(), *DefinitionsTest::structure("S" + std::to_string(i), {{"a", previous}, {"b", previous}}));
    const auto collector = definitions->collector();
    collector->collectType("test", previous);
    // Only the last structure was handed to the collector; the other 39 are reached through its
    // fields. The registry holds nothing else, which is why the extract equals it.
    EXPECT_EQ(collector->structureRuntimeIds().size(), 40u);
    const auto extracted = definitions->extract(collector);
    EXPECT_EQ(extracted->structures().size(), 40u);
    EXPECT_TRUE(definitions->isEqual(*extracted));

    // The same sharing through containers: tuple<t, t> nested 40 times over one structure.
    std::shared_ptr<const Type> nested = TypeOptional::make(previous);
    // Each level uses the one below twice, bare and inside a vector, so 40 levels make 2^40 paths
    // to the same optional. Both walks below must remember the types they have already visited.
    for (int i = 0; i < 40; ++i) nested = TypeTuple::make({nested, TypeVector::make(nested)});
    std::set<UUId> references;
    collectStructureReferences(nested, references);
    // This function stops at the structure it meets and does not enter its fields, so it reports
    // the last one alone. The collector does follow fields and finds all 40.
    EXPECT_EQ(references, std::set<UUId>{previous->runtimeId()});
    const auto nestedCollector = definitions->collector();
    nestedCollector->collectType("test", nested);
    EXPECT_EQ(nestedCollector->structureRuntimeIds().size(), 40u);
}

TEST(DefinitionsWhole, QueriesByNameAndMembers) {
    const auto definitions = build(false);
    const auto int32 = definitions->queryTypes("int32");
    ASSERT_EQ(int32.size(), 1u);
    EXPECT_EQ(int32.front()->typeCode(), TypeCode::Int32);
    // Comparing vectors of shared pointers compares addresses, so the query must return the very
    // object that TypeConcept::invalid() returns, not an equal copy.
    EXPECT_EQ(definitions->queryTypes("Invalid"), std::vector<std::shared_ptr<const Type>>{TypeConcept::invalid()});
    EXPECT_EQ(definitions->queryTypes("any").size(), 1u);
    EXPECT_EQ(definitions->queryTypes("S").size(), 1u);
    // An attachment is not a type, so its name finds nothing.
    EXPECT_TRUE(definitions->queryTypes("profile").empty());

    const auto a = definitions->queryTypes("A").front();
    // Members are the concept itself and its descendants, not just its direct children: C counts
    // for A although its parent is B. C has no child and is its own single member.
    const auto members = definitions->conceptMembers(static_cast<const TypeConcept&>(*a));
    EXPECT_EQ(members.size(), 3u);  // A, B and C
    const auto c = definitions->queryTypes("C").front();
    EXPECT_EQ(definitions->conceptMembers(static_cast<const TypeConcept&>(*c)).size(), 1u);
}

TEST(DefinitionsWhole, ContainsCopyAndExtract) {
    const auto definitions = build(false);
    const auto copy = definitions->copy();
    EXPECT_TRUE(definitions->contains(*definitions));
    EXPECT_TRUE(definitions->contains(*copy));
    EXPECT_TRUE(copy->isEqual(*definitions));
    // The copy is a registry of its own, so the new attachment does not reach the original. From
    // here on contains holds in one direction: the larger registry contains the smaller.
    copy->createAttachment(game(), "extra", copy->concepts().front(), TypeString::instance(), "");
    EXPECT_FALSE(definitions->contains(*copy));
    EXPECT_TRUE(copy->contains(*definitions));

    // Extracting the concept C brings its ancestors along.
    const auto collector = definitions->collector();
    collector->collectType("test", definitions->queryTypes("C").front());
    const auto extracted = definitions->extract(collector);
    // D is neither C nor an ancestor of it, so it stays behind.
    EXPECT_EQ(names(extracted->concepts()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(definitions->contains(*extracted));
    // The primitives are there although the collector was given nothing but a concept.
    EXPECT_EQ(extracted->primitiveRegistry().entries.size(), 17u);

    // A collector is tied to the registry that made it. One from the copy is refused with code 88,
    // even though the copy holds all the definitions of the original.
    const Error error = raised([&] { definitions->extract(copy->collector()); });
    EXPECT_EQ(error.code(), 88);
    EXPECT_EQ(error.message(),
              "the collector is not used by the definitions from which it was created [Oktra::Definitions::extract].");
}

TEST(DefinitionsWhole, ExtendMergesAndReportsWhatItAdded) {
    const auto definitions = build(false);
    auto other = Definitions::make();
    const auto info = other->extend(*definitions);
    EXPECT_EQ(info.conceptRuntimeIds.size(), 4u);
    EXPECT_EQ(info.clubRuntimeIds.size(), 2u);
    EXPECT_EQ(info.structureRuntimeIds.size(), 2u);
    EXPECT_EQ(info.attachmentRuntimeIds.size(), 1u);
    // The total also covers the enumeration: 4 concepts, 2 clubs, 1 enumeration, 2 structures and
    // 1 attachment.
    EXPECT_EQ(info.count(), 10u);
    EXPECT_TRUE(other->contains(*definitions));
    // Extending again by the same registry finds everything present and reports nothing added.
    EXPECT_EQ(other->extend(*definitions).count(), 0u);

    // Only the other's club K has member A: the membership is recorded and made here alone.
    const auto mine = definitions->copy();
    const auto k = other->clubs().front();
    const auto a = other->queryTypes("A").front();
    other->createMembership(k, std::static_pointer_cast<const TypeConcept>(a));
    const auto merged = mine->extend(*other);
    // A membership counts as one addition. Both registries held the same definitions before, so it
    // is the whole difference.
    EXPECT_EQ(merged.count(), 1u);
    ASSERT_EQ(merged.memberships.size(), 1u);
    EXPECT_EQ(merged.memberships.begin()->first, k->runtimeId());
    EXPECT_EQ(merged.memberships.begin()->second, std::set<UUId>{a->runtimeId()});
    EXPECT_EQ(mine->checkClub(k->runtimeId())->members().size(), 1u);
    // The copy has clubs of its own: a member gained by the merged copy does not appear in the
    // registry it was copied from.
    EXPECT_TRUE(definitions->checkClub(k->runtimeId())->members().empty());
}

TEST(DefinitionsWhole, ExtendRefusesConflictsBeforeAnyChange) {
    // A club and a concept without parent of one type name share their runtime id.
    auto clubs = Definitions::make();
    const auto club = clubs->createClub(game(), "K", "");
    auto concepts = Definitions::make();
    const auto conceptK = concepts->createConcept(game(), "K", nullptr, "");
    // This concept conflicts with nothing and could be added. If the merge added it before
    // noticing the clash over K, the digest compared below would change, so all conflicts have to
    // be found before the first insertion.
    concepts->createConcept(game(), "Other", nullptr, "");
    ASSERT_EQ(club->runtimeId(), conceptK->runtimeId());

    const std::string digest = clubs->hexDigest();
    const Error error = raised([&] { clubs->extend(*concepts); });
    EXPECT_EQ(error.code(), 86);
    EXPECT_EQ(error.message(),
              "The type Game::K and the type Game::K differ in definition but use the same runtime ID " +
                  club->runtimeId().bracedRepresentation() +
                  ".This means that definitions are globally corrupted and the ecosystem is no "
                  "longer sustainable [Oktra::Definitions::extend].");
    EXPECT_EQ(clubs->hexDigest(), digest);
    EXPECT_EQ(raised([&] { clubs->extendConcepts(*concepts); }).code(), 86);
    EXPECT_EQ(clubs->hexDigest(), digest);
}

TEST(DefinitionsWhole, ExtendConceptsAddsConceptsOnly) {
    const auto definitions = build(false);
    auto other = Definitions::make();
    // The source also has clubs, structures and an attachment; the returned ids cover its four
    // concepts, and its clubs and attachment are left out.
    const auto added = other->extendConcepts(*definitions);
    EXPECT_EQ(added.size(), 4u);
    EXPECT_TRUE(other->clubs().empty());
    EXPECT_TRUE(other->attachments().empty());
}
