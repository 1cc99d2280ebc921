/*
 * Pins down how an attachment describes itself, compares with another, makes keys and refuses
 * unsuitable types, then how two stores are compared key by key. Each test builds its own Model,
 * whose registry hands out the concept, club and attachment that the checks use. The last test
 * fills two memory stores made on one registry and expects every key to land in exactly one of
 * four groups.
 */
#include <gtest/gtest.h>

#include "Oktra_AttachmentGetting.h"
#include "Oktra_Constants.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::game;
using DefinitionsTest::raised;

namespace {

// Members are initialised in the order they are declared, so the registry has to stay first and
// the concept has to stay ahead of the attachment that is keyed by it.
struct Model {
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<const TypeConcept> user = definitions->createConcept(game(), "User", nullptr, "");
    std::shared_ptr<const TypeClub> staff = definitions->createClub(game(), "Staff", "");
    std::shared_ptr<const Attachment> profile =
        definitions->createAttachment(game(), "profile", user, TypeString::instance(), "docs");
};

}  // namespace

TEST(Attachment, TextsAndIdentity) {
    Model model;
    const auto& profile = *model.profile;
    EXPECT_EQ(profile.identifier(), "Game::User.profile");
    EXPECT_EQ(profile.representation(), "attachment<User, string> Game::profile");
    EXPECT_EQ(profile.description(), "attachment<User, string>:Game::profile");
    // The namespace passed in is the one whose prefix may be dropped: the empty one qualifies both
    // the key type and the name, while Game leaves both bare.
    EXPECT_EQ(profile.representationInNameSpace(NameSpace()), "attachment<Game::User, string> Game::profile");
    EXPECT_EQ(profile.representationInNameSpace(game()), "attachment<User, string> profile");
    EXPECT_EQ(profile.keyTypeName(), model.user->typeName());
    EXPECT_EQ(profile.keysType()->representation(), "set<key<Game::User>>");
    EXPECT_EQ(profile.optionalDocumentType()->representation(), "optional<string>");
    EXPECT_EQ(profile.typeKey()->runtimeId(), TypeKey::make(model.user)->runtimeId());
    // A new document holds the default value of the document type, which for a string is the empty
    // text.
    EXPECT_EQ(ValueString::cast(profile.createDocument())->value(), "");

    // Same namespace and name as the first attachment, but another key type, so both live in one
    // registry under different identifiers.
    const auto anyProfile =
        model.definitions->createAttachment(game(), "profile", TypeAnyConcept::instance(), TypeString::instance(), "");
    EXPECT_EQ(anyProfile->identifier(), "any_concept.profile");
    EXPECT_EQ(anyProfile->keyTypeName().name(), "any_concept");

    // Documentation enters neither the runtime id nor equality; the document type does.
    const auto again =
        Attachment::make(profile.typeName(), model.user, TypeString::instance(), profile.runtimeId(), "");
    EXPECT_TRUE(profile.isEqual(*again));
    const auto other = Attachment::make(profile.typeName(), model.user, TypeInt32::instance(), UUId::create(), "");
    EXPECT_FALSE(profile.isEqual(*other));
}

TEST(Attachment, MakeAndCreateKeyRefuseWrongKinds) {
    Model model;
    const Error error =
        raised([&] { Attachment::make(TypeName(game(), "x"), model.user, model.user, UUId::create(), ""); });
    EXPECT_EQ(error.code(), 1);
    EXPECT_EQ(error.domain(), Domains::TypeErrors);
    // The int8 document type is not the problem here: the error comes from the key domain, because
    // int8 cannot serve as a key type.
    EXPECT_EQ(raised([&] {
                  Attachment::make(TypeName(game(), "x"), TypeInt8::instance(), TypeInt8::instance(), UUId(), "");
              }).domain(),
              Domains::KeyErrors);

    // A club is accepted as key type when the attachment is created. The refusal comes only from
    // createKey, which needs a concept.
    const auto staffNotes =
        model.definitions->createAttachment(game(), "notes", model.staff, TypeString::instance(), "");
    const Error notConcept = raised([&] { staffNotes->createKey(); });
    EXPECT_EQ(notConcept.code(), 2);
    EXPECT_EQ(notConcept.message(), "the type Game::Staff is not a concept [Oktra::Attachment::createKey].");

    const UUId id = UUId::create();
    EXPECT_EQ(model.profile->createKey(id)->instanceId(), id);
    // Without an argument each call draws a fresh instance id, so two keys from the same
    // attachment differ.
    EXPECT_NE(model.profile->createKey()->instanceId(), model.profile->createKey()->instanceId());
}

TEST(Attachment, DiffKeysComparesTwoStores) {
    Model model;
    auto current = std::make_shared<DefinitionsTest::MemoryStore>(model.definitions);
    auto other = std::make_shared<DefinitionsTest::MemoryStore>(model.definitions);
    const auto same = model.profile->createKey();
    const auto changed = model.profile->createKey();
    const auto added = model.profile->createKey();
    const auto removed = model.profile->createKey();
    // Each pass makes its own "s", so landing in the same group depends on equal content and not
    // on a shared value object.
    for (const auto& store : {current, other}) store->set(model.profile, same, ValueString::make("s"));
    current->set(model.profile, changed, ValueString::make("old"));
    other->set(model.profile, changed, ValueString::make("new"));
    other->set(model.profile, added, ValueString::make("a"));
    current->set(model.profile, removed, ValueString::make("r"));

    // The first store is the base and the second the newer state: a key found only in the second
    // counts as added, one found only in the first as removed.
    const auto diff = AttachmentGetting::diffKeys(current, other, model.profile);
    EXPECT_TRUE(diff.added->contains(added) && diff.added->size() == 1);
    EXPECT_TRUE(diff.removed->contains(removed) && diff.removed->size() == 1);
    EXPECT_TRUE(diff.different->contains(changed) && diff.different->size() == 1);
    EXPECT_TRUE(diff.same->contains(same) && diff.same->size() == 1);

    const auto self = AttachmentGetting::diffKeys(current, current, model.profile);
    EXPECT_TRUE(self.added->empty() && self.removed->empty() && self.different->empty());
    // The three keys are those set in the first store: same, changed and removed. The added key
    // was set only in the other one.
    EXPECT_EQ(self.same->size(), 3u);
}
