/*
 * Checks keys, concepts and clubs, whose relations rest on runtime ids and not on names or object
 * addresses. A concept is a member of itself and of its ancestors, found by walking up the
 * parents. A club holds an explicit set of concepts, and neither parents nor children of a member
 * come in with it. A key wraps one of these kinds, or any_concept, and reports which.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "type_test_support.h"

using namespace Oktra;

namespace {
const NameSpace ns = TypeTest::nameSpace("f0f0f0f0-0000-4000-8000-000000000006", "K");
}

TEST(TypeKey, ElementKinds) {
    const auto pet = TypeTest::makeConcept(ns, "A");
    const auto club = TypeTest::makeClub(ns, "Club");
    // One flag is true in each row, as the three kinds of element exclude each other.
    const struct {
        std::shared_ptr<const Type> element;
        bool isConcept, isClub, isAnyConcept;
    } cases[] = {
        {pet, true, false, false}, {club, false, true, false}, {TypeAnyConcept::instance(), false, false, true}};
    for (const auto& c : cases) {
        const auto key = TypeKey::make(c.element);
        EXPECT_EQ(key->isConcept(), c.isConcept);
        EXPECT_EQ(key->isClub(), c.isClub);
        EXPECT_EQ(key->isAnyConcept(), c.isAnyConcept);
        EXPECT_EQ(key->elementType().get(), c.element.get());
    }
    // Code 0 is "expected a concept, a club or any_concept". A key is refused as well, so keys do
    // not nest.
    for (const auto& element : std::vector<std::shared_ptr<const Type>>{
             TypeInt32::instance(), TypeTest::makeStructure(ns, "S", {}), TypeKey::make(pet)})
        EXPECT_EQ(TypeTest::raised([&] { TypeKey::make(element); }).code(), 0);
}

TEST(TypeConcept, MembershipFollowsTheParentChainById) {
    const auto a = TypeTest::makeConcept(ns, "A");
    const auto b = TypeTest::makeConcept(ns, "B", a);
    const auto c = TypeTest::makeConcept(ns, "C", b);
    EXPECT_TRUE(c->isMember(*a));
    EXPECT_TRUE(c->isMember(*b));
    EXPECT_TRUE(c->isMember(*c));
    // Membership runs upwards only: C descends from A, but A is no member of C.
    EXPECT_FALSE(a->isMember(*c));
    // A separately made concept with A's id stands for A.
    const auto aAgain = TypeConcept::make(TypeName(ns, "other name"), a->runtimeId(), nullptr, "");
    EXPECT_TRUE(c->isMember(*aAgain));
    EXPECT_EQ(c->parent().get(), b.get());
}

TEST(TypeConcept, Invalid) {
    const auto invalid = TypeConcept::invalid();
    EXPECT_EQ(invalid.get(), TypeConcept::invalid().get());
    EXPECT_EQ(invalid->representation(), "Invalid");
    EXPECT_FALSE(invalid->runtimeId().isValid());
    EXPECT_FALSE(invalid->parent());
    EXPECT_EQ(invalid->documentation(), "The invalid concept for default initialization.");
    EXPECT_TRUE(invalid->typeName().nameSpace().isGlobal());
}

TEST(TypeClub, MembersByIdAndIndependentCopies) {
    const auto a = TypeTest::makeConcept(ns, "A");
    const auto b = TypeTest::makeConcept(ns, "B", a);
    const auto c = TypeTest::makeConcept(ns, "C", b);
    const auto d = TypeTest::makeConcept(ns, "D");
    auto club = TypeTest::makeClub(ns, "Club");
    club->addMember(b);
    // Adding a member again is accepted and changes nothing.
    club->addMember(b);
    EXPECT_EQ(club->members().size(), 1u);
    EXPECT_TRUE(club->isMember(*b));
    EXPECT_FALSE(club->isMember(*a));  // neither the parent
    EXPECT_FALSE(club->isMember(*c));  // nor the child

    // Together with b this makes four members. They are added as b, d, c, a, and members() must
    // come out in id order whatever that sequence was.
    for (const auto& member : {d, c, a}) club->addMember(member);
    const auto members = club->members();
    ASSERT_EQ(members.size(), 4u);
    // UUId order is the order of the byte forms, hence of the lower-case texts.
    EXPECT_TRUE(std::is_sorted(members.begin(), members.end(), [](const auto& x, const auto& y) {
        return x->runtimeId().representation() < y->runtimeId().representation();
    }));

    auto copy = club->copy();
    // The copy refers to the same concept objects but has its own member list, so adding to it
    // below leaves the club at four.
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(copy->members()[i].get(), members[i].get());
    EXPECT_TRUE(Type::equal(*copy, *club));
    EXPECT_EQ(copy->typeName(), club->typeName());
    const auto e = TypeTest::makeConcept(ns, "E");
    copy->addMember(e);
    EXPECT_TRUE(copy->isMember(*e));
    EXPECT_FALSE(club->isMember(*e));
    EXPECT_EQ(club->members().size(), 4u);
}
