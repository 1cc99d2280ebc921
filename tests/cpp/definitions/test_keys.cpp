/*
 * Checks how keys and attachments are looked up through a concept's ancestry, and how instances
 * get display names from stored documents. Each test builds its own registry, and those that need
 * documents fill a MemoryStore bound to that registry before querying KeyHelper or KeyNamer.
 * Expected orders are computed from runtime ids instead of being written out, because the tests do
 * not fix the ids themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Oktra_KeyHelper.h"
#include "Oktra_KeyNamer.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::game;

namespace {

// G <- P <- C, an unrelated concept O, a club K whose member is P, three attachments per level.
struct Model {
    // Members initialise in declaration order, so the registry must stay first and each parent
    // must precede its child: g before p, p before c.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<const TypeConcept> g = definitions->createConcept(game(), "G", nullptr, "");
    std::shared_ptr<const TypeConcept> p = definitions->createConcept(game(), "P", g, "");
    std::shared_ptr<const TypeConcept> c = definitions->createConcept(game(), "C", p, "");
    std::shared_ptr<const TypeConcept> o = definitions->createConcept(game(), "O", nullptr, "");
    std::shared_ptr<const TypeClub> k = definitions->createClub(game(), "K", "");
    std::map<std::string, std::shared_ptr<const Attachment>> attachments;

    Model() {
        // The club gets P alone. C descends from P but is not a member itself, which the club
        // query in the collectKeys test depends on.
        definitions->createMembership(k, p);
        // The explicit std::pair on the first element gives the list its element type; the bare
        // braces after it could not be deduced alone. Level and name are joined to form the map
        // key, so "g" and "a" give "ga", twelve attachments in total.
        for (const auto& [level, concept_] : {std::pair{"g", g}, {"p", p}, {"c", c}, {"o", o}})
            for (const char* name : {"a", "b", "d"})
                attachments[std::string(level) + name] = definitions->createAttachment(
                    game(), std::string(level) + name, concept_, TypeString::instance(), "");
        attachments["k"] = definitions->createAttachment(game(), "k", k, TypeString::instance(), "");
    }
};

// Returns the three attachments of one level, highest runtime id first. The level must be g, p, c
// or o, since at() throws for an unknown key.
std::vector<std::shared_ptr<const Attachment>> group(const Model& model, const std::string& level) {
    std::vector<std::shared_ptr<const Attachment>> list;
    for (const char* name : {"a", "b", "d"}) list.push_back(model.attachments.at(level + name));
    // The operands are swapped, y before x, which turns the less-than on ids into a descending
    // sort.
    std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return y->runtimeId() < x->runtimeId(); });
    return list;
}

}  // namespace

// For C the expected list has nine entries: G's three, then P's, then C's, with the id order
// applied inside a level and not across levels.
TEST(KeyHelper, AttachmentsRootFirstEachLevelDescending) {
    Model model;
    std::vector<std::shared_ptr<const Attachment>> expected;
    for (const char* level : {"g", "p", "c"}) {
        const auto levelGroup = group(model, level);
        expected.insert(expected.end(), levelGroup.begin(), levelGroup.end());
    }
    EXPECT_EQ(KeyHelper::attachments(model.c, *model.definitions), expected);
    // The club yields just the attachment keyed by the club itself; those of its member P are not
    // included.
    EXPECT_EQ(KeyHelper::attachments(model.k, *model.definitions),
              std::vector<std::shared_ptr<const Attachment>>{model.attachments["k"]});
    // A type that is neither concept nor club gives an empty list instead of an error.
    EXPECT_TRUE(KeyHelper::attachments(TypeInt32::instance(), *model.definitions).empty());
}

TEST(KeyHelper, CollectKeysRetypesTheStoredKeys) {
    Model model;
    DefinitionsTest::MemoryStore store(model.definitions);
    const UUId gId = UUId::create(), pId = UUId::create(), cId = UUId::create(), oId = UUId::create();
    // One document per concept, each under a different instance, so every count below can be
    // traced to particular keys: ga, pa, cb and od.
    store.set(model.attachments["ga"], model.attachments["ga"]->createKey(gId), ValueString::make("g"));
    store.set(model.attachments["pa"], model.attachments["pa"]->createKey(pId), ValueString::make("p"));
    store.set(model.attachments["cb"], model.attachments["cb"]->createKey(cId), ValueString::make("c"));
    store.set(model.attachments["od"], model.attachments["od"]->createKey(oId), ValueString::make("o"));

    const auto keyP = TypeKey::make(model.p);
    const auto ofP = KeyHelper::collectKeys(keyP, store);
    // The set's element type is the requested key type P, even for the key that was stored under
    // an attachment of C.
    EXPECT_TRUE(Type::equal(*ofP->typeSet()->elementType(), *keyP));
    ASSERT_EQ(ofP->size(), 2u);  // P's and C's, not G's
    for (const auto& element : ofP->values()) {
        const auto& key = static_cast<const ValueKey&>(*element);
        EXPECT_TRUE(Type::equal(*key.typeKey(), *keyP));
        // Retyping changes the key's static type only. The instance's own concept survives, so the
        // key with cId still reports C.
        EXPECT_EQ(key.typeConcept()->runtimeId(),
                  key.instanceId() == pId ? model.p->runtimeId() : model.c->runtimeId());
    }
    // A club gathers the keys of attachments keyed by a member, not by a member's descendant.
    const auto ofK = KeyHelper::collectKeys(TypeKey::make(model.k), store);
    // Only pId qualifies: cId was stored under an attachment keyed by C, and the attachment k
    // holds no document.
    ASSERT_EQ(ofK->size(), 1u);
    EXPECT_EQ(static_cast<const ValueKey&>(*ofK->at(0)).instanceId(), pId);
    // any_concept matches the four stored keys, including the one of the unrelated O.
    EXPECT_EQ(KeyHelper::collectKeys(TypeKey::anyConcept(), store)->size(), 4u);

    const auto missing = KeyHelper::missingAttachments(model.attachments["cb"]->createKey(cId), store);
    // Nine attachments apply to C and cb already holds a document for cId, which leaves eight. The
    // documents in ga and pa belong to other instances and do not count.
    EXPECT_EQ(missing.size(), 8u);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), model.attachments["cb"]), 0);

    // Once every applicable attachment holds a document for the instance, nothing is missing.
    for (const auto& attachment : KeyHelper::attachments(model.c, *model.definitions))
        store.set(attachment, attachment->createKey(cId), ValueString::make("x"));
    EXPECT_TRUE(KeyHelper::missingAttachments(model.attachments["ca"]->createKey(cId), store).empty());
}

// An attachment called "name" with a string document names an instance, and so does a structure
// document with a string field "name". A string attachment called "label" does not, although its
// document has the same type.
TEST(KeyNamer, NamesFromNamingAttachments) {
    auto definitions = Definitions::make();
    const auto animal = definitions->createConcept(game(), "Animal", nullptr, "");
    const auto cat = definitions->createConcept(game(), "Cat", animal, "");
    const auto dog = definitions->createConcept(game(), "Dog", animal, "");
    const auto label = definitions->createAttachment(game(), "label", cat, TypeString::instance(), "");
    const auto animalName = definitions->createAttachment(game(), "name", animal, TypeString::instance(), "");
    const auto card = definitions->createStructure(
        game(), *DefinitionsTest::structure("Card", {{"name", TypeString::instance()}, {"age", TypeInt8::instance()}}));
    const auto dogCard = definitions->createAttachment(game(), "card", dog, card, "");
    DefinitionsTest::MemoryStore store(definitions);
    const auto namer = KeyNamer::make(*definitions);

    const UUId tom = UUId::create();
    const auto tomKey = label->createKey(tom);
    store.set(label, tomKey, ValueString::make("not a name"));
    EXPECT_EQ(namer->name(tomKey, store), std::nullopt);
    EXPECT_EQ(namer->smartName(tomKey, store), std::nullopt);
    // The parent's naming attachment names the instance through smartName only.
    const auto asAnimal = ValueKey::make(TypeKey::make(animal), cat, tom);
    store.set(animalName, asAnimal, ValueString::make("Tom"));
    EXPECT_EQ(namer->name(tomKey, store), std::nullopt);
    EXPECT_EQ(namer->name(asAnimal, store), "Tom");
    // smartName also consults the parent's naming attachment, so it finds "Tom" where name finds
    // nothing for the same key.
    EXPECT_EQ(namer->smartName(tomKey, store), "Tom");

    const auto rex = dogCard->createKey();
    auto document = ValueStructure::make(card);
    document->set("name", ValueString::make("Rex"));
    store.set(dogCard, rex, document);
    // The name is read from inside the structure document; the field age was never set and plays
    // no part.
    EXPECT_EQ(namer->name(rex, store), "Rex");
}

// Two attachments named "name" in different namespaces share the key type User, so one key
// addresses a document in both and the namer has to choose. The expectation compares the ids at
// run time, so it holds whichever of the two is smaller.
TEST(KeyNamer, TheSmallerRuntimeIdWins) {
    auto definitions = Definitions::make();
    const auto user = definitions->createConcept(game(), "User", nullptr, "");
    const auto first = definitions->createAttachment(game(), "name", user, TypeString::instance(), "");
    const auto second = definitions->createAttachment(DefinitionsTest::geo(), "name", user, TypeString::instance(), "");
    DefinitionsTest::MemoryStore store(definitions);
    const auto key = first->createKey();
    store.set(first, key, ValueString::make("first"));
    store.set(second, key, ValueString::make("second"));
    const auto namer = KeyNamer::make(*definitions);
    EXPECT_EQ(namer->name(key, store), first->runtimeId() < second->runtimeId() ? "first" : "second");
}
