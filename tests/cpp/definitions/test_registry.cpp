/*
 * Checks that a Definitions registry stores what its create operations return, refuses invalid
 * definitions with exact error texts, and resolves runtime ids back to types. The tests share a
 * small Model that registers one definition of several kinds, built afresh for each test and for
 * each error case so that no registration leaks into the next. The lookups come in two forms: the
 * query functions are used for ids that may be absent or built in, and the check functions raise
 * an Error for an id that is not registered as the requested kind.
 */
#include <gtest/gtest.h>

#include "Oktra_Constants.h"
#include "Oktra_DefinitionRuntimeIds.h"
#include "Oktra_DefinitionsCollector.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::game;
using DefinitionsTest::raised;

namespace {

// The member initialisers register the definitions in declaration order, so user must come before
// admin and color before point, whose field c uses it.
struct Model {
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<const TypeConcept> user = definitions->createConcept(game(), "User", nullptr, "a player");
    std::shared_ptr<const TypeConcept> admin = definitions->createConcept(game(), "Admin", user, "");
    std::shared_ptr<const TypeClub> staff = definitions->createClub(game(), "Staff", "");
    std::shared_ptr<const TypeEnumeration> color =
        definitions->createEnumeration(game(), *DefinitionsTest::enumeration("Color", {"red", "green"}));
    std::shared_ptr<const TypeStructure> point = definitions->createStructure(
        game(), *DefinitionsTest::structure("Point", {{"x", TypeInt32::instance()}, {"c", color}}));
};

// One row of the error table: create runs against a fresh Model and must raise an Error with
// exactly this component, code and message.
struct CreateErrorCase {
    const char* name;
    std::function<void(Model&)> create;
    // A borrowed pointer, taken below with c_str() from the Components constants, so those strings
    // must outlive the case.
    const char* component;
    int64_t code;
    std::string message;
};

}  // namespace

TEST(DefinitionsRegistry, NewRegistryHoldsThePrimitivesOnly) {
    const auto definitions = Definitions::make();
    // any and any_concept are not among these entries: queryType finds both, but checkPrimitive
    // rejects the id of any further down.
    EXPECT_EQ(definitions->primitiveRegistry().entries.size(), 17u);
    // The loop counts with an unsigned because an enumeration has no increment, and casts back for
    // the call. It relies on the codes from Void to Blob being consecutive.
    for (unsigned code = TypeCode::Void; code <= TypeCode::Blob; ++code) {
        const auto type = primitiveTypeOfCode(static_cast<TypeCode>(code));
        EXPECT_TRUE(Type::equal(definitions->checkPrimitive(type->runtimeId()), type));
        EXPECT_TRUE(Type::equal(definitions->queryType(type->runtimeId()), type));
    }
    EXPECT_EQ(definitions->queryType(TypeAny::instance()->runtimeId()), TypeAny::instance());
    EXPECT_EQ(definitions->queryType(TypeAnyConcept::instance()->runtimeId()), TypeAnyConcept::instance());
    // A default-constructed UUId stands for the invalid concept. Even checkConcept returns it
    // without raising, unlike an unknown id of another value.
    EXPECT_EQ(definitions->queryType(UUId()), TypeConcept::invalid());
    EXPECT_EQ(definitions->queryConcept(UUId()), TypeConcept::invalid());
    EXPECT_EQ(definitions->checkConcept(UUId()), TypeConcept::invalid());
    // types() lists created definitions, so it is empty although the primitives can already be
    // looked up.
    EXPECT_TRUE(definitions->types().empty());

    const UUId anyId = TypeAny::instance()->runtimeId();
    const Error error = raised([&] { definitions->checkPrimitive(anyId); });
    EXPECT_EQ(error.code(), 85);
    EXPECT_EQ(error.message(),
              "unregistered TypePrimitive " + anyId.bracedRepresentation() + " [Oktra::Definitions::checkPrimitive].");
    // The id is freshly created and appears in the message, so only the first 17 characters, the
    // length of "unregistered type", are compared.
    EXPECT_EQ(raised([&] { definitions->checkType(UUId::create()); }).message().substr(0, 17), "unregistered type");
}

TEST(DefinitionsRegistry, CreateOperationsRegisterWhatTheyReturn) {
    Model model;
    auto& definitions = *model.definitions;
    // The comparisons here are between pointers: the registry hands back the same object that the
    // create call returned, not an equal copy.
    EXPECT_EQ(definitions.checkConcept(model.user->runtimeId()), model.user);
    EXPECT_EQ(definitions.checkConcept(model.admin->runtimeId())->parent(), model.user);
    EXPECT_EQ(definitions.checkClub(model.staff->runtimeId()), model.staff);
    EXPECT_EQ(definitions.checkEnumeration(model.color->runtimeId()), model.color);
    EXPECT_EQ(definitions.checkStructure(model.point->runtimeId()), model.point);
    // A concept's runtime id can be computed outside the registry from its qualified name and its
    // parent, here none. The same definition therefore gets the same id wherever it is created.
    EXPECT_EQ(model.user->runtimeId(), runtimeIdOfConcept(TypeName(game(), "User"), nullptr));
    EXPECT_EQ(model.user->documentation(), "a player");

    // An attachment may bear a concept's type name; a structure without fields is accepted.
    const auto user = definitions.createAttachment(game(), "User", model.user, TypeString::instance(), "");
    // Game::User now names both a concept and an attachment; attachment names do not collide with
    // type names.
    EXPECT_EQ(definitions.checkAttachment(user->runtimeId()), user);
    EXPECT_NO_THROW(definitions.createStructure(game(), *DefinitionsTest::structure("Empty", {})));
    // The same name with another key type is another attachment.
    const auto a = definitions.createAttachment(game(), "profile", model.user, TypeString::instance(), "");
    const auto b = definitions.createAttachment(game(), "profile", model.admin, TypeString::instance(), "");
    // Namespace, name and document type are the same, so the key type alone accounts for the
    // different ids.
    EXPECT_NE(a->runtimeId(), b->runtimeId());
    // The caller passes the component and function name to report. They have no effect when the id
    // is registered and appear in the Error when it is not, as the next check shows.
    EXPECT_NO_THROW(definitions.checkAttachmentRegistered("Oktra.X", "Oktra::X::y", a->runtimeId()));
    const Error error = raised([&] { definitions.checkAttachmentRegistered("Oktra.X", "Oktra::X::y", UUId()); });
    EXPECT_EQ(error.component(), "Oktra.X");
    EXPECT_EQ(error.message(), "unregistered attachment " + UUId().bracedRepresentation() + " [Oktra::X::y].");
}

// Runs a table of refused creations and compares component, code and full message, then confirms
// that the registry was left as it was.
TEST(DefinitionsRegistry, CreateErrorsHaveTheirExactTexts) {
    // These definitions live in a registry of their own. The lambdas below capture them by
    // reference, so they must stay alive until the loop has finished.
    const auto foreign = Definitions::make();
    const auto foreignConcept = foreign->createConcept(game(), "Ghost", nullptr, "");
    const auto foreignStructure = foreign->createStructure(game(), *DefinitionsTest::structure("Far", {}));
    const auto& D = Components::Definitions;
    // The first case breaks two rules at once, global namespace and bad identifier, and expects
    // code 80, which fixes the namespace check as the earlier one.
    const std::vector<CreateErrorCase> cases = {
        {"global namespace", [](Model& m) { m.definitions->createConcept(NameSpace(), "1bad", nullptr, ""); },
         D.c_str(), 80, "try to register a type in the global namespace [Oktra::Definitions::createConcept]."},
        {"invalid name", [](Model& m) { m.definitions->createConcept(game(), "1bad", nullptr, ""); }, D.c_str(), 81,
         "the identifier '1bad' is invalid for a concept definition [Oktra::Definitions::createConcept]."},
        {"namespace with a hyphen",
         [](Model& m) {
             // The concept name "C" is valid here, so the error must come from the namespace name,
             // which follows the same identifier rule.
             m.definitions->createClub(DefinitionsTest::nameSpace("11111111-2222-4333-8444-555555555555", "a-b"), "C",
                                       "");
         },
         D.c_str(), 81, "the identifier 'a-b' is invalid for a namespace definition [Oktra::Definitions::createClub]."},
        {"club named like a concept", [](Model& m) { m.definitions->createClub(game(), "User", ""); }, D.c_str(), 83,
         "the type Game::User is already registered for a concept [Oktra::Definitions::createClub]."},
        {"struct named like an enum",
         [](Model& m) { m.definitions->createStructure(game(), *DefinitionsTest::structure("Color", {})); }, D.c_str(),
         83, "the type Game::Color is already registered for a enum [Oktra::Definitions::createStructure]."},
        {"second attachment on one key type",
         [](Model& m) {
             // The first creation succeeds. The second differs only in its document type, which is
             // not part of what identifies an attachment, so it counts as a duplicate.
             m.definitions->createAttachment(game(), "profile", m.user, TypeString::instance(), "");
             m.definitions->createAttachment(game(), "profile", m.user, TypeInt32::instance(), "");
         },
         D.c_str(), 84,
         "an attachment<K, D> Game::profile  where K is Game::User is already registered "
         "[Oktra::Definitions::createAttachment]."},
        {"enumeration without cases",
         [](Model& m) { m.definitions->createEnumeration(game(), *DefinitionsTest::enumeration("E", {})); }, D.c_str(),
         32, "the enum E requires at least one case [Oktra::Definitions::createEnumeration]."},
        {"parent of another registry",
         [&](Model& m) { m.definitions->createConcept(game(), "Child", foreignConcept, ""); }, D.c_str(), 85,
         "unregistered TypeConcept " + foreignConcept->runtimeId().bracedRepresentation() +
             " [Oktra::Definitions::createConcept]."},
        {"membership of a foreign concept", [&](Model& m) { m.definitions->createMembership(m.staff, foreignConcept); },
         D.c_str(), 85,
         "unregistered TypeConcept " + foreignConcept->runtimeId().bracedRepresentation() +
             " [Oktra::Definitions::createMembership]."},
        {"document of a foreign structure",
         [&](Model& m) { m.definitions->createAttachment(game(), "far", m.user, foreignStructure, ""); },
         Components::DefinitionsCollector.c_str(), 85,
         "unregistered struct " + foreignStructure->runtimeId().bracedRepresentation() +
             " [Oktra::Definitions::createAttachment]."},
        {"field of a foreign structure",
         [&](Model& m) {
             // The foreign structure is nested in a vector, so this also shows that field types
             // are searched inside containers and not just at the top level.
             m.definitions->createStructure(
                 game(), *DefinitionsTest::structure("Near", {{"far", TypeVector::make(foreignStructure)}}));
         },
         Components::DefinitionsCollector.c_str(), 85,
         "unregistered struct " + foreignStructure->runtimeId().bracedRepresentation() +
             " [Oktra::Definitions::createStructure]."},
        {"key type that is no concept",
         [](Model& m) { m.definitions->createAttachment(game(), "bad", m.color, TypeString::instance(), ""); },
         Components::Attachment.c_str(), 1,
         "Expected a type for a concept, a club or any_concept, got Game::Color [Oktra::Attachment::make]."},
    };
    // Each case gets a new Model, so its outcome does not depend on the cases before it, and
    // SCOPED_TRACE adds the case name to a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model model;
        // The digest and the attachment count are taken before the call, to be compared once it
        // has failed.
        const std::string digest = model.definitions->hexDigest();
        const auto attachments = model.definitions->attachmentRuntimeIds().size();
        const Error error = raised([&] { c.create(model); });
        EXPECT_EQ(error.component(), c.component);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
        // Nothing of the failed creation was added (the 84 case keeps its first attachment).
        if (c.code != 84) {
            // An unchanged digest means that the checks ran before anything was registered, so a
            // caller can catch the Error and go on using the registry.
            EXPECT_EQ(model.definitions->hexDigest(), digest);
            EXPECT_EQ(model.definitions->attachmentRuntimeIds().size(), attachments);
        }
    }
}

// The club passed in serves to identify the target by runtime id; the membership is recorded on
// the club object that this registry holds.
TEST(DefinitionsRegistry, MembershipGoesToTheClubRegisteredHere) {
    Model model;
    auto& definitions = *model.definitions;
    definitions.createMembership(model.staff, model.admin);
    // Adding the same member again is accepted and has no effect, so the count stays at one.
    definitions.createMembership(model.staff, model.admin);
    EXPECT_EQ(definitions.checkClub(model.staff->runtimeId())->members().size(), 1u);

    // A copy holds its own club: memberships added through the copy, even when given the
    // original's club object, stay in the copy.
    const auto copy = definitions.copy();
    copy->createMembership(model.staff, model.user);
    // Two members: admin, carried over when the registry was copied, and user, added through the
    // copy.
    EXPECT_EQ(copy->checkClub(model.staff->runtimeId())->members().size(), 2u);
    EXPECT_EQ(definitions.checkClub(model.staff->runtimeId())->members().size(), 1u);
    EXPECT_EQ(model.staff->members().size(), 1u);
}

// The const base pointer leaves just the reading interface, and the calls still reach the
// registry's own implementation, as the function name in the error text shows.
TEST(DefinitionsRegistry, ReadersResolveThroughTheRegistry) {
    Model model;
    const std::shared_ptr<const DefinitionsLookup> lookup = model.definitions;
    EXPECT_EQ(lookup->checkStructure(model.point->runtimeId()), model.point);
    // The id is registered, but as a structure. Asking for an enumeration treats it as
    // unregistered instead of returning a type of the wrong kind.
    const Error error = raised([&] { lookup->checkEnumeration(model.point->runtimeId()); });
    EXPECT_EQ(error.message(), "unregistered TypeEnumeration " + model.point->runtimeId().bracedRepresentation() +
                                   " [Oktra::Definitions::checkEnumeration].");
}
