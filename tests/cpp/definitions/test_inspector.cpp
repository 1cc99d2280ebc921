/*
 * Checks lookups over a registry that go by name or identifier instead of runtime id. A query
 * answers null on a miss, while a check raises an error that names both the missing item and the
 * method asked. The other tests cover when a type name may be written without its namespace, and
 * which attachment is found when several share one identifier. Ambiguity is asked of the registry
 * itself through a static function, so attachments added after the inspector was made are seen
 * too.
 */
#include <gtest/gtest.h>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionsInspector.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::game;
using DefinitionsTest::geo;
using DefinitionsTest::raised;

TEST(DefinitionsInspector, LooksUpByNameAndFailsWithItsTexts) {
    auto definitions = Definitions::make();
    const auto user = definitions->createConcept(game(), "User", nullptr, "");
    const auto staff = definitions->createClub(game(), "Staff", "");
    const auto color = definitions->createEnumeration(game(), *DefinitionsTest::enumeration("Color", {"r"}));
    const auto point = definitions->createStructure(game(), *DefinitionsTest::structure("Point", {}));
    const auto profile = definitions->createAttachment(game(), "profile", user, TypeString::instance(), "");
    const auto inspector = DefinitionsInspector::make(definitions);

    EXPECT_EQ(inspector->checkConcept(TypeName(game(), "User")), user);
    EXPECT_EQ(inspector->checkClub(TypeName(game(), "Staff")), staff);
    EXPECT_EQ(inspector->checkEnumeration(TypeName(game(), "Color")), color);
    EXPECT_EQ(inspector->checkStructure(TypeName(game(), "Point")), point);
    // The name exists, but as a structure. Each lookup searches its own kind only, so the concept
    // query finds nothing.
    EXPECT_EQ(inspector->queryConcept(TypeName(game(), "Point")), nullptr);
    EXPECT_EQ(inspector->checkAttachment("Game::User.profile"), profile);
    EXPECT_EQ(inspector->nameSpaces().size(), 1u);
    EXPECT_EQ(inspector->attachmentIdentifiers(), std::set<std::string>{"Game::User.profile"});
    EXPECT_EQ(inspector->conceptTypeNames(), std::set<TypeName>{TypeName(game(), "User")});

    // The trailing underscore keeps the variable clear of the C++20 keyword.
    const Error concept_ = raised([&] { inspector->checkConcept(TypeName(game(), "Nope")); });
    EXPECT_EQ(concept_.component(), Components::DefinitionsInspector);
    EXPECT_EQ(concept_.code(), 90);
    EXPECT_EQ(concept_.message(), "Unknown type name id Game::Nope [Oktra::DefinitionsInspector::checkConcept].");
    // The same separation by kind applies to checks: User is a concept, so the structure check
    // reports it as unknown.
    EXPECT_EQ(raised([&] { inspector->checkStructure(TypeName(game(), "User")); }).message(),
              "Unknown type name id Game::User [Oktra::DefinitionsInspector::checkStructure].");
    const Error attachment = raised([&] { inspector->checkAttachment("Game::User.nope"); });
    EXPECT_EQ(attachment.code(), 91);
    EXPECT_EQ(attachment.message(),
              "Unknown attachment identifier Game::User.nope [Oktra::DefinitionsInspector::checkAttachment].");
}

TEST(DefinitionsInspector, RepresentationIsBareWhenUnique) {
    auto definitions = Definitions::make();
    definitions->createConcept(game(), "User", nullptr, "");
    definitions->createConcept(game(), "Place", nullptr, "");
    // Place now exists as a concept in one namespace and as a structure in the other. Both need
    // their prefix below, so uniqueness is judged across kinds.
    definitions->createStructure(geo(), *DefinitionsTest::structure("Place", {}));
    const auto inspector = DefinitionsInspector::make(definitions);
    EXPECT_EQ(inspector->representation(TypeName(game(), "User")), "User");
    EXPECT_EQ(inspector->representation(TypeName(game(), "Place")), "Game::Place");
    EXPECT_EQ(inspector->representation(TypeName(geo(), "Place")), "geo::Place");
    // Only the bare name is looked at, and a global name is always bare.
    EXPECT_EQ(inspector->representation(TypeName(geo(), "User")), "User");
    EXPECT_EQ(inspector->representation(TypeName("Place")), "Place");
}

TEST(DefinitionsInspector, AttachmentsSharingAnIdentifier) {
    auto definitions = Definitions::make();
    const auto user = definitions->createConcept(game(), "User", nullptr, "");
    const auto geoUser = definitions->createConcept(geo(), "User", nullptr, "");
    const auto geoOther = definitions->createConcept(geo(), "Other", nullptr, "");
    const auto a = definitions->createAttachment(game(), "notes", user, TypeString::instance(), "");
    // An identifier is built from the key type and the attachment name. The attachment's own
    // namespace is not part of it, so both of these are Game::User.notes.
    const auto b = definitions->createAttachment(geo(), "notes", user, TypeString::instance(), "");
    const auto inspector = DefinitionsInspector::make(definitions);
    // The attachment with the smaller runtime id wins. The expected one is worked out from the
    // ids, so the test does not depend on which was created first.
    EXPECT_EQ(inspector->checkAttachment("Game::User.notes"), a->runtimeId() < b->runtimeId() ? a : b);

    // Same namespace and name, key types of one bare name in two namespaces: ambiguous.
    const auto c = definitions->createAttachment(game(), "tag", user, TypeString::instance(), "");
    // Asked before the second tag exists, so there is nothing yet to confuse it with. The order of
    // these lines matters.
    EXPECT_FALSE(DefinitionsInspector::hasAmbiguousAttachment(*definitions, *c));
    // The key types are Game::User and geo::User, which both shorten to User, so the two tags can
    // no longer be told apart by bare names.
    const auto d = definitions->createAttachment(game(), "tag", geoUser, TypeString::instance(), "");
    EXPECT_TRUE(DefinitionsInspector::hasAmbiguousAttachment(*definitions, *d));
    const auto e = definitions->createAttachment(game(), "mark", user, TypeString::instance(), "");
    // Same namespace and name again, but the key types shorten to User and Other, which still
    // tells the two apart.
    definitions->createAttachment(game(), "mark", geoOther, TypeString::instance(), "");
    EXPECT_FALSE(DefinitionsInspector::hasAmbiguousAttachment(*definitions, *e));
}
