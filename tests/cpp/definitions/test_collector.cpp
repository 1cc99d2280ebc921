/*
 * Checks how a collector finds the registered types that a type, structure descriptor, attachment
 * or prototype depends on. It walks through keys, containers and fields and files the runtime ids
 * it meets in one set per kind. A collector keeps its state between calls, so the tests take a new
 * one from the registry when earlier results would blur a check. The last test hands the collector
 * to extract, which yields a registry holding just the collected part.
 */
#include <gtest/gtest.h>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_FunctionPrototype.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::game;
using DefinitionsTest::raised;

namespace {

// Small dependency graph: Leaf has the parent Root, Club has the member Leaf, and Point has a
// field of type Color. Lone is linked to nothing, so it shows up only when it is named directly or
// when all concepts are pulled in.
struct Model {
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<const TypeConcept> root = definitions->createConcept(game(), "Root", nullptr, "");
    std::shared_ptr<const TypeConcept> leaf = definitions->createConcept(game(), "Leaf", root, "");
    std::shared_ptr<const TypeConcept> lone = definitions->createConcept(game(), "Lone", nullptr, "");
    std::shared_ptr<const TypeClub> club = definitions->createClub(game(), "Club", "");
    std::shared_ptr<const TypeEnumeration> color =
        definitions->createEnumeration(game(), *DefinitionsTest::enumeration("Color", {"red"}));
    std::shared_ptr<const TypeStructure> point =
        definitions->createStructure(game(), *DefinitionsTest::structure("Point", {{"c", color}}));

    Model() { definitions->createMembership(club, leaf); }
};

// Gives the expected ids as a set, so the order in which the types are listed does not matter.
std::set<UUId> ids(std::initializer_list<std::shared_ptr<const Type>> types) {
    std::set<UUId> set;
    for (const auto& type : types) set.insert(type->runtimeId());
    return set;
}

}  // namespace

TEST(DefinitionsCollector, KeysAndClubsBringAncestorsAndMembers) {
    Model model;
    auto collector = model.definitions->collector();
    // The key leads to Leaf and from there up to its parent Root. Lone must stay out.
    collector->collectType("t", TypeKey::make(model.leaf));
    EXPECT_EQ(collector->conceptRuntimeIds(), ids({model.leaf, model.root}));

    collector = model.definitions->collector();
    // Two steps are followed here: from the club to its member Leaf, then from Leaf to Root.
    collector->collectType("t", model.club);
    EXPECT_EQ(collector->clubRuntimeIds(), ids({model.club}));
    EXPECT_EQ(collector->conceptRuntimeIds(), ids({model.leaf, model.root}));
}

TEST(DefinitionsCollector, ContainersOfStructuresAndPrimitives) {
    Model model;
    auto collector = model.definitions->collector();
    // The loop counts in unsigned because an enum has no increment, and it relies on the codes
    // from Void to Blob having no gaps.
    for (unsigned code = TypeCode::Void; code <= TypeCode::Blob; ++code)
        collector->collectType("t", primitiveTypeOfCode(static_cast<TypeCode>(code)));
    collector->collectType("t", TypeVec::make(TypeFloat::instance(), 2));
    collector->collectType("t", TypeMat::make(TypeFloat::instance(), 2, 2));
    // Primitives, vectors and matrices of primitives have no entry of their own in the registry,
    // so nothing is recorded for them.
    EXPECT_TRUE(collector->conceptRuntimeIds().empty() && collector->structureRuntimeIds().empty() &&
                collector->enumerationRuntimeIds().empty() && collector->clubRuntimeIds().empty());

    for (const auto& type :
         std::vector<std::shared_ptr<const Type>>{TypeOptional::make(model.point), TypeVector::make(model.point),
                                                  TypeSet::make(model.point), TypeXArray::make(model.point)}) {
        // A new collector for each wrapper keeps one container's result from hiding a failure in
        // the next.
        collector = model.definitions->collector();
        collector->collectType("t", type);
        EXPECT_EQ(collector->structureRuntimeIds(), ids({model.point}));
        EXPECT_EQ(collector->enumerationRuntimeIds(), ids({model.color}));
    }
}

TEST(DefinitionsCollector, AnyAndAnyConceptAreCollectedOnce) {
    Model model;
    auto collector = model.definitions->collector();
    collector->collectType("t", TypeAny::instance());
    // The type any is met three times in all, once alone and twice in the tuple, yet the counts
    // below stay at those of the whole registry: three concepts, one structure, one club.
    collector->collectType("t", TypeTuple::make({TypeAny::instance(), TypeAny::instance()}));
    EXPECT_TRUE(collector->hasAny());
    EXPECT_FALSE(collector->hasAnyConcept());
    EXPECT_EQ(collector->conceptRuntimeIds().size(), 3u);
    EXPECT_EQ(collector->structureRuntimeIds().size(), 1u);
    EXPECT_EQ(collector->clubRuntimeIds().size(), 1u);

    collector = model.definitions->collector();
    // A key on any concept pulls in every concept but no clubs, and it sets a different flag from
    // the one for any.
    collector->collectType("t", TypeKey::anyConcept());
    EXPECT_TRUE(collector->hasAnyConcept());
    EXPECT_FALSE(collector->hasAny());
    EXPECT_EQ(collector->conceptRuntimeIds().size(), 3u);
    EXPECT_TRUE(collector->clubRuntimeIds().empty());
}

TEST(DefinitionsCollector, ForeignTypesFailAndKeepWhatWasCollected) {
    Model model;
    auto foreign = Definitions::make();
    // Registered in a second registry, so the collector of the first one cannot find its id.
    const auto other = foreign->createEnumeration(game(), *DefinitionsTest::enumeration("Other", {"x"}));
    auto collector = model.definitions->collector();
    // The tuple elements are visited in order: Point is recorded first, then the foreign
    // enumeration raises the error. The tag passed as first argument comes back in brackets at the
    // end of the message.
    const Error error = raised([&] { collector->collectType("collect_type", TypeTuple::make({model.point, other})); });
    EXPECT_EQ(error.component(), Components::DefinitionsCollector);
    EXPECT_EQ(error.code(), 85);
    EXPECT_EQ(error.message(), "unregistered enum " + other->runtimeId().bracedRepresentation() + " [collect_type].");
    // Nothing is rolled back on failure, so a collector that has thrown still holds the part
    // gathered before the error.
    EXPECT_EQ(collector->structureRuntimeIds(), ids({model.point}));
}

TEST(DefinitionsCollector, DescriptorsAttachmentsAndPrototypes) {
    Model model;
    auto collector = model.definitions->collector();
    // The descriptor is never registered, so it has no id to record. Only the types of its fields
    // are collected, here Point.
    const auto descriptor = DefinitionsTest::structure("New", {{"p", model.point}});
    collector->collectStructureDescriptor("t", *descriptor);
    EXPECT_EQ(collector->structureRuntimeIds(), ids({model.point}));

    const auto attachment =
        model.definitions->createAttachment(game(), "data", model.lone, TypeVector::make(model.color), "");
    // An attachment adds its own id and the concept that keys it.
    collector->collectAttachment("t", attachment);
    EXPECT_EQ(collector->attachmentRuntimeIds(), std::set<UUId>{attachment->runtimeId()});
    EXPECT_EQ(collector->conceptRuntimeIds(), ids({model.lone}));

    collector = model.definitions->collector();
    // Both sides of the prototype count: the parameter brings Leaf and Root, the return type
    // brings Point.
    collector->collectPrototypes("t", {FunctionPrototype::make("f", {{"k", TypeKey::make(model.leaf)}}, model.point)});
    EXPECT_EQ(collector->conceptRuntimeIds(), ids({model.leaf, model.root}));
    EXPECT_EQ(collector->structureRuntimeIds(), ids({model.point}));
}

TEST(DefinitionsCollector, TheInvalidConceptIsFoundButNotRecorded) {
    // Every registry answers the nil id with the invalid concept, and none registers it: an
    // attachment keyed by it is accepted, and extracting it must not look the nil id up.
    Model model;
    const auto attachment =
        model.definitions->createAttachment(game(), "orphans", TypeConcept::invalid(), TypeKey::make(model.leaf), "");
    auto collector = model.definitions->collector();
    collector->collectAttachment("t", attachment);
    // Both ids come from the document type, a key on Leaf. The invalid concept used as key type
    // leaves no trace in the set.
    EXPECT_EQ(collector->conceptRuntimeIds(), ids({model.leaf, model.root}));
    const auto extracted = model.definitions->extract(collector);
    EXPECT_EQ(extracted->checkAttachment(attachment->runtimeId()), attachment);
    // Leaf and Root only: Lone was not collected, so it is not carried over.
    EXPECT_EQ(extracted->concepts().size(), 2u);
}
