/*
 * Checks keys, which pair a concept with an instance id, and the views that show the same key as
 * its parent, a club or any concept. The fixture builds a small hierarchy and one Car key, k, from
 * which most views are derived. A view changes the key's type but keeps its concept and id, so it
 * stays equal to k and hashes alike. The tests also pin down which conversions are refused with
 * which error code, and how keys are hashed and ordered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

namespace {

// Vehicle is Car's parent, Boat stands alone; the club Asset holds Vehicle, Marina holds Boat.
class ValueKeyTest : public ::testing::Test {
protected:
    // Declaration order matters in this fixture: members are initialised from top to bottom, and
    // the Car concept takes vehicle as its parent, so vehicle has to exist first.
    std::shared_ptr<const TypeConcept> vehicle = TypeTest::makeConcept(NameSpace(), "Vehicle");
    std::shared_ptr<const TypeConcept> car = TypeTest::makeConcept(NameSpace(), "Car", vehicle);
    std::shared_ptr<const TypeConcept> boat = TypeTest::makeConcept(NameSpace(), "Boat");
    std::shared_ptr<TypeClub> asset = TypeTest::makeClub(NameSpace(), "Asset");
    std::shared_ptr<TypeClub> marina = TypeTest::makeClub(NameSpace(), "Marina");
    UUId u{"6f1e2d3c-4b5a-4697-8877-665544332211"};
    std::shared_ptr<ValueKey> k;

    void SetUp() override {
        // Car itself is not added to any club. It reaches Asset through its parent Vehicle, which
        // is what makes the club conversions in the tests work.
        asset->addMember(vehicle);
        marina->addMember(boat);
        // The key is rebuilt for each test, since the framework creates a new fixture object every
        // time.
        k = ValueKey::make(TypeKey::make(car), u);
    }
};

}  // namespace

TEST_F(ValueKeyTest, TextsOfTheViews) {
    EXPECT_EQ(k->representation(), u.representation());
    EXPECT_EQ(k->detailTypeRepresentation(), "key<Car>");
    EXPECT_EQ(k->description(), u.representation() + ":key<Car>");
    // The namespace form of the description leaves out the instance id and gives just the type
    // part.
    EXPECT_EQ(k->descriptionInNameSpace(NameSpace()), "key<Car>");
    // The concept in parentheses appears when the view's type differs from the key's own concept;
    // a plain Car key prints key<Car> alone.
    EXPECT_EQ(k->toParentKey()->detailTypeRepresentation(), "key<Vehicle>(Car)");
    EXPECT_EQ(k->toClubKey(asset)->detailTypeRepresentation(), "key<Asset>(Car)");
    EXPECT_EQ(k->toAnyConceptKey()->detailTypeRepresentation(), "key<any_concept>(Car)");
    // The round trip works because the parent view still remembers Car.
    EXPECT_EQ(k->toParentKey()->toConceptKey()->detailTypeRepresentation(), "key<Car>");

    const NameSpace fleet = TypeTest::nameSpace("2a3b4c5d-6e7f-4a8b-9c0d-1e2f3a4b5c6d", "fleet");
    const auto truck = TypeTest::makeConcept(fleet, "Truck", TypeTest::makeConcept(fleet, "Machine"));
    const auto view = ValueKey::make(TypeKey::make(truck), u)->toParentKey();
    EXPECT_EQ(view->detailTypeRepresentation(), "key<fleet::Machine>(fleet::Truck)");
    // Both names are shortened, the viewed type and the concept in parentheses, as both live in
    // fleet.
    EXPECT_EQ(view->detailTypeRepresentationInNameSpace(fleet), "key<Machine>(Truck)");
    EXPECT_EQ(view->description(), u.representation() + ":key<fleet::Machine>(fleet::Truck)");
    EXPECT_EQ(view->descriptionInNameSpace(fleet), "key<Machine>(Truck)");
}

TEST_F(ValueKeyTest, ParentKeys) {
    const auto parent = k->toParentKey();
    EXPECT_EQ(parent->description(), u.representation() + ":key<Vehicle>(Car)");
    // Only the outer type moved up to Vehicle; the concept and the id underneath are those of k.
    EXPECT_EQ(parent->typeConcept().get(), car.get());
    EXPECT_EQ(parent->instanceId(), u);
    EXPECT_TRUE(parent->equal(k));
    // Here 1 means equal order. Equality, order and hash have to agree across views, otherwise a
    // key and its parent view would count as two entries in a sorted or hashed container.
    EXPECT_EQ(parent->compare(k), 1);
    EXPECT_EQ(parent->hash(), k->hash());
    EXPECT_EQ(k->detailTypeRepresentation(), "key<Car>");  // unchanged

    EXPECT_TRUE(k->hasParentKey());
    // One step up from Car is Vehicle, which has no parent, so the chain ends here.
    EXPECT_FALSE(parent->hasParentKey());
    // The message names Car, the key's concept, although it is the Vehicle view that cannot go
    // further up.
    expectError(raised([&] { parent->toParentKey(); }), "Oktra.ValueKey", "TypeErrors", 10,
                "the concept Car has no parent.");
    // The any_concept view has no parent step either, even though Car does have a parent.
    expectError(raised([&] { k->toAnyConceptKey()->toParentKey(); }), "Oktra.ValueKey", "TypeErrors", 10,
                "the concept Car has no parent.");

    // The list runs from the topmost ancestor down to the key itself, and the last element is the
    // same object that was passed in.
    const auto views = ValueKey::keys(k);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->detailTypeRepresentation(), "key<Vehicle>(Car)");
    EXPECT_EQ(views[1].get(), k.get());
    // A view or concept without a parent yields a list of one.
    EXPECT_EQ(ValueKey::keys(k->toAnyConceptKey()).size(), 1u);
    EXPECT_EQ(ValueKey::keys(ValueKey::make(TypeKey::make(boat), u)).size(), 1u);
}

TEST_F(ValueKeyTest, MemberAndClubConversions) {
    // Membership follows the parent chain upwards and includes the concept itself: Vehicle and Car
    // match, the unrelated Boat does not.
    EXPECT_TRUE(k->isMember(*vehicle));
    EXPECT_TRUE(k->isMember(*car));
    EXPECT_FALSE(k->isMember(*boat));
    EXPECT_EQ(k->toMemberKey(vehicle)->detailTypeRepresentation(), "key<Vehicle>(Car)");
    expectError(raised([&] { k->toMemberKey(boat); }), "Oktra.ValueKey", "TypeErrors", 11,
                "the concept Boat is not a descendant of Car.");
    // Marina holds Boat alone, and neither Car nor its parent Vehicle is in it.
    expectError(raised([&] { k->toClubKey(marina); }), "Oktra.ValueKey", "TypeErrors", 20,
                "the concept Car is not a member of club Marina.");

    struct Case {
        std::shared_ptr<const TypeKey> target;
        std::string detail;  // empty: the error's code follows
        int64_t code;
    };
    // toKey picks the conversion from the kind of target, so the refusals carry the same codes as
    // the direct calls: 20 for a club without Car, 11 for a concept outside its line.
    const Case cases[] = {
        {TypeKey::anyConcept(), "key<any_concept>(Car)", 0},
        {TypeKey::make(vehicle), "key<Vehicle>(Car)", 0},
        {TypeKey::make(car), "key<Car>", 0},
        {TypeKey::make(asset), "key<Asset>(Car)", 0},
        {TypeKey::make(marina), "", 20},
        {TypeKey::make(boat), "", 11},
    };
    for (const auto& c : cases) {
        // Adds the target's name to any failure message, as the loop would otherwise not tell
        // which row failed.
        SCOPED_TRACE(c.target->representation());
        if (c.detail.empty()) {
            EXPECT_EQ(raised([&] { k->toKey(c.target); }).code(), c.code);
            continue;
        }
        const auto view = k->toKey(c.target);
        EXPECT_EQ(view->detailTypeRepresentation(), c.detail);
        // Types are compared by runtime id rather than by address, so two type objects for the
        // same key type would pass.
        EXPECT_EQ(view->type()->runtimeId(), c.target->runtimeId());
        EXPECT_TRUE(view->equal(k));
    }
    const auto anyView = k->toKey(TypeKey::anyConcept());
    EXPECT_FALSE(anyView->hasParentKey());
    EXPECT_EQ(ValueKey::keys(anyView).size(), 1u);
}

TEST_F(ValueKeyTest, MakersAndDefault) {
    // A key has to be made with a concept. Club and any_concept types serve as views of an
    // existing key, and giving them to make is refused with code 2.
    expectError(raised([&] { ValueKey::make(TypeKey::make(asset), u); }), "Oktra.ValueKey", "KeyErrors", 2,
                "the type Asset is not a concept [Oktra::ValueKey::make].");
    expectError(raised([&] { ValueKey::make(TypeKey::anyConcept(), u); }), "Oktra.ValueKey", "KeyErrors", 2,
                "the type any_concept is not a concept [Oktra::ValueKey::make].");
    EXPECT_TRUE(ValueKey::make(TypeKey::make(car), u)->equal(k));

    // A default key keeps the requested type key<Car> but has an all-zero id and the invalid
    // concept, hence the text key<Car>(Invalid).
    const auto fallback = ValueKey::cast(Value::create(TypeKey::make(car)));
    EXPECT_EQ(fallback->representation(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(fallback->typeConcept().get(), TypeConcept::invalid().get());
    EXPECT_EQ(fallback->detailTypeRepresentation(), "key<Car>(Invalid)");
    EXPECT_FALSE(fallback->instanceId().isValid());
    // Copying a key returns the same object, not a clone.
    EXPECT_EQ(Value::copy(k).get(), k.get());

    const ValuePtr number = ValueInt32::make(1);
    expectError(raised([&] { ValueKey::cast(number); }), "Oktra.ValueKey", "TypeErrors", 110,
                "expected key, got int32 [Oktra::ValueKey::cast].");
}

TEST_F(ValueKeyTest, CheckTypeHashEqualityAndOrder) {
    k->checkType("C", "W", *TypeKey::make(car));
    // The type must match exactly: a Car key is not accepted as key<Vehicle> although Car descends
    // from it. A caller has to take the parent view first.
    expectError(raised([&] { k->checkType("C", "W", *TypeKey::make(vehicle)); }), "C", "TypeErrors", 110,
                "expected key<Vehicle>, got key<Car> [W].");

    const uint64_t h = u.hash();
    // The id's hash is the seed, and the concept's hash is mixed in with shifted copies of that
    // seed. The formula is not symmetric, so swapping id and concept would change the result; the
    // unsigned additions simply wrap on overflow.
    EXPECT_EQ(k->hash(), h ^ (car->runtimeId().hash() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)));

    // The ids differ in their first group alone, 00000000 against ffffffff, so that group decides
    // the order.
    const auto low = ValueKey::make(TypeKey::make(car), UUId("00000000-0000-4000-8000-000000000001"));
    const auto high = ValueKey::make(TypeKey::make(car), UUId("ffffffff-0000-4000-8000-000000000001"));
    EXPECT_EQ(low->compare(high), 0);
    EXPECT_EQ(high->compare(low), 2);
    EXPECT_FALSE(low->equal(high));

    // The same id in another concept: ordered by the concepts' runtime ids.
    const auto boatKey = ValueKey::make(TypeKey::make(boat), u);
    EXPECT_FALSE(boatKey->equal(k));
    EXPECT_EQ(k->compare(boatKey), car->runtimeId().compare(boat->runtimeId()));

    const auto structure = ValueStructure::make(makeStructure(NameSpace(), "S", {}));
    // A key sorts after a structure whatever either contains, and equal answers false for another
    // kind of value; null, by contrast, raises an error in both calls.
    EXPECT_EQ(k->compare(structure), 2);
    EXPECT_FALSE(k->equal(structure));
    expectError(raised([&] { k->equal(nullptr); }), "Oktra.ValueKey", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueKey::equal].");
    expectError(raised([&] { k->compare(nullptr); }), "Oktra.ValueKey", "ContainerErrors", 0,
                "Unexpected null value [Oktra::ValueKey::compare].");
}
