/*
 * Checks that a set of definitions survives encoding and decoding in three stream codecs, and that
 * damaged or forged streams end in an Error. Two helpers run the writer and the reader under a
 * codec given by name; the others build untagged fields by hand, from which tests assemble streams
 * the writer would not produce. Round trips are judged by encoding the result again and by
 * comparing digests, failures by the error's domain, code or message. Each test builds its own
 * registries, and the list of codec names is the only state they share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_Codec.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsReader.h"
#include "Oktra_DefinitionsWriter.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_TypeEnumerationCase.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "definitions/definitions_test_support.h"

using namespace Oktra;
using Bytes = std::vector<uint8_t>;
using DefinitionsTest::raised;

namespace {

// The order counts: FuzzSeedsDecode picks a codec by index from the first byte of a seed, so
// reordering the names would decode seeds with the wrong codec.
const std::vector<std::string> codecs = {"StreamBinary", "StreamTokenBinary", "StreamRaw"};

// Names that occur once in an encoding, so that a test can alter exactly one of them.
struct Model {
    // The member initializer runs before the constructor body, which therefore finds the registry
    // ready. The pointers below belong to this registry; tests use their runtime ids to find the
    // counterparts in a decoded one.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<const TypeConcept> animal, lobster;
    std::shared_ptr<const TypeClub> empty, pets;
    std::shared_ptr<const TypeEnumeration> color;
    std::shared_ptr<const TypeStructure> point, shape;

    // Types are created before the types that refer to them: animal before lobster, color and
    // point before shape. Together they cover a parent, an empty club, field defaults, containers,
    // keys and a variant.
    Model() {
        const NameSpace& game = DefinitionsTest::game();
        animal = definitions->createConcept(game, "Animal", nullptr, "Anything alive.");
        lobster = definitions->createConcept(game, "Lobster", animal, "");
        empty = definitions->createClub(game, "Nobody", "No member.");
        pets = definitions->createClub(game, "Pets", "");
        definitions->createMembership(pets, lobster);
        definitions->createMembership(pets, animal);
        auto colors = TypeEnumerationDescriptor::make("Color", "Paint.");
        colors->addCase("red", "");
        colors->addCase("green", "The grass.");
        colors->addCase("blue", "");
        color = definitions->createEnumeration(game, *colors);
        auto pointFields = TypeStructureDescriptor::make("Point", "");
        // No type is passed along with a default, because the value brings its own. The next field
        // has a type and no default, so the round trip meets both forms.
        pointFields->addFieldWithValue("abscissa", ValueInt32::make(7), "Across.");
        pointFields->addField("ordinate", TypeDouble::instance(), "");
        point = definitions->createStructure(game, *pointFields);
        auto shapeFields = TypeStructureDescriptor::make("Shape", "A drawing.");
        shapeFields->addField("origin", point, "");
        shapeFields->addFieldWithValue("paint", ValueEnumeration::make(color, uint8_t(1)), "");
        shapeFields->addField("tags", TypeVector::make(TypeString::instance()), "");
        shapeFields->addField("owner", TypeKey::make(lobster), "");
        shapeFields->addField("mix", TypeVariant::make({TypeInt32::instance(), color}), "");
        shape = definitions->createStructure(game, *shapeFields);
        definitions->createAttachment(game, "label", TypeAnyConcept::instance(), TypeString::instance(), "Names.");
        definitions->createAttachment(game, "sketch", lobster, shape, "");
        definitions->createAttachment(game, "friends", pets, TypeSet::make(TypeKey::make(pets)), "");
    }
};

Bytes encoded(const std::shared_ptr<const Definitions>& definitions, const std::string& codec) {
    return DefinitionsWriter::encode(definitions, Codec::check(codec));
}

std::shared_ptr<Definitions> decoded(const Bytes& bytes, const std::string& codec) {
    return DefinitionsReader::decode(bytes, Codec::check(codec));
}

// The bytes with the only occurrence of `from` replaced by `to` (same length).
Bytes replaced(Bytes bytes, const std::string& from, const std::string& to) {
    // The strings must be equally long because the length prefix in the stream stays as it was and
    // the bytes are overwritten in place. A longer `to` would spill into the next field.
    const auto first = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(first, bytes.end()) << from;
    // The second search starts one byte after the first hit, so an overlapping occurrence is found
    // too. A second hit would leave it unclear which part of the stream a test had altered.
    EXPECT_EQ(std::search(first + 1, bytes.end(), from.begin(), from.end()), bytes.end()) << from;
    if (first != bytes.end()) std::copy(to.begin(), to.end(), first);
    return bytes;
}

// The least significant byte comes first, in eight bytes whatever the value: 258 becomes 02 01
// followed by six zero bytes.
Bytes uint64Field(uint64_t value) {
    Bytes bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    return bytes;
}

// A braced {4} among the parts is a Bytes holding the single byte 4, while Bytes(8, 0) is eight
// zero bytes. The callers depend on this difference between braces and parentheses.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Just the 16 id bytes, with no type byte in front, so the result fits the hand-built StreamBinary
// streams and not the tagged codec.
Bytes uuidField(const UUId& id) {
    const auto raw = id.bytes();
    return Bytes(raw.begin(), raw.end());
}

// The prefix counts bytes and no terminator follows: "ab" takes ten bytes, the eight of the count
// 2 and then the two letters. An empty text is eight zero bytes.
Bytes stringField(const std::string& text) {
    Bytes bytes = uint64Field(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

}  // namespace

TEST(DefinitionsSerialization, EmptyDefinitionsWriteTwoZeroCounts) {
    const auto definitions = Definitions::make();
    // Sixteen zero bytes are the two eight-byte counts, first of the types and then of the
    // attachments.
    EXPECT_EQ(encoded(definitions, "StreamBinary"), Bytes(16, 0));
    EXPECT_EQ(encoded(definitions, "StreamRaw"), Bytes(16, 0));
    // The tagged codec puts the byte 4 before each count, which makes 18 bytes in place of 16.
    Bytes token = concat({{4}, Bytes(8, 0), {4}, Bytes(8, 0)});
    EXPECT_EQ(encoded(definitions, "StreamTokenBinary"), token);
    for (const auto& codec : codecs) {
        const auto back = decoded(encoded(definitions, codec), codec);
        EXPECT_TRUE(back->types().empty());
        EXPECT_TRUE(back->attachments().empty());
        EXPECT_EQ(back->hexDigest(), definitions->hexDigest());
    }
}

TEST(DefinitionsSerialization, RoundTripInEveryCodec) {
    const Model model;
    for (const auto& codec : codecs) {
        SCOPED_TRACE(codec);
        const Bytes first = encoded(model.definitions, codec);
        const auto back = decoded(first, codec);
        // Equal bytes show that the decoded registry leads the writer to the same order of types
        // and attachments, not merely to the same content.
        EXPECT_EQ(encoded(back, codec), first);
        EXPECT_EQ(back->hexDigest(), model.definitions->hexDigest());
        EXPECT_TRUE(back->isEqual(*model.definitions));
        // Containment is asked both ways, as one direction alone would also hold for a registry
        // with something missing.
        EXPECT_TRUE(back->contains(*model.definitions) && model.definitions->contains(*back));

        const auto lobster = back->checkConcept(model.lobster->runtimeId());
        ASSERT_NE(lobster->parent(), nullptr);
        // This compares pointers: the parent must be the very object registered in the decoded
        // set, not a second concept with the same id.
        EXPECT_EQ(lobster->parent(), back->checkConcept(model.animal->runtimeId()));
        EXPECT_EQ(back->checkConcept(model.animal->runtimeId())->documentation(), "Anything alive.");
        EXPECT_TRUE(back->checkClub(model.empty->runtimeId())->members().empty());
        EXPECT_EQ(back->checkClub(model.empty->runtimeId())->documentation(), "No member.");
        EXPECT_EQ(back->checkClub(model.pets->runtimeId())->members().size(), 2u);

        const auto color = back->checkEnumeration(model.color->runtimeId());
        ASSERT_EQ(color->cases().size(), 3u);
        EXPECT_EQ(color->cases()[1]->name(), "green");
        EXPECT_EQ(color->cases()[1]->documentation(), "The grass.");
        EXPECT_EQ(color->documentation(), "Paint.");

        const auto shape = back->checkStructure(model.shape->runtimeId());
        ASSERT_EQ(shape->fields().size(), 5u);
        // Again a comparison of pointers, so the field must use the structure registered in the
        // decoded set. The enumeration of the next field is held to the same rule.
        EXPECT_EQ(shape->fields()[0]->type(), back->checkStructure(model.point->runtimeId()));
        EXPECT_EQ(shape->fields()[1]->type(), color);
        ASSERT_NE(shape->fields()[1]->defaultValue(), nullptr);
        // The two defaults come from different registries and are different objects, so their
        // content is compared and not their addresses.
        EXPECT_TRUE(shape->fields()[1]->defaultValue()->equal(model.shape->fields()[1]->defaultValue()));
        // A field written without a default must come back with none, rather than with an empty
        // value of its type.
        EXPECT_EQ(shape->fields()[2]->defaultValue(), nullptr);
        const auto point = back->checkStructure(model.point->runtimeId());
        EXPECT_TRUE(point->fields()[0]->defaultValue()->equal(ValueInt32::make(7)));
        EXPECT_EQ(point->fields()[0]->documentation(), "Across.");

        ASSERT_EQ(back->attachments().size(), 3u);
        for (const auto& attachment : model.definitions->attachments()) {
            const auto again = back->checkAttachment(attachment->runtimeId());
            EXPECT_TRUE(again->isEqual(*attachment));
            EXPECT_EQ(again->documentation(), attachment->documentation());
        }
    }
}

// Concepts come first, so a child's parent, a club's members and every key refer to a concept
// already written: its body is written once. The same holds for the enumeration inside the
// structure and for the structure inside the other.
TEST(DefinitionsSerialization, BodiesAreWrittenOnce) {
    const Model model;
    const Bytes bytes = encoded(model.definitions, "StreamBinary");
    // The namespace id sits directly after the type's id in a StreamBinary body, so the pair of
    // ids can serve as the mark of a body.
    const Bytes gameId = uuidField(DefinitionsTest::game().uuid());
    for (const auto& type : model.definitions->types()) {
        // A body follows the id with the namespace's id; a reference with anything else.
        const Bytes body = concat({uuidField(type->runtimeId()), gameId});
        size_t bodies = 0;
        // After a hit the search resumes one byte further on, so the loop ends and counts
        // overlapping hits as well. Zero bodies would fail the check below just as two would.
        for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), body.begin(), body.end())) != bytes.end();
             ++at)
            ++bodies;
        EXPECT_EQ(bodies, 1u) << type->representation();
    }
    // The attachment keyed by any_concept writes its key as the single code 32, after its name.
    const Bytes label = concat({stringField("label"), {32, 15}});
    // The searched bytes start with the length of the name, so "label" as the tail of a longer
    // name would not match.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), label.begin(), label.end()), bytes.end());
}

// A stream from another writer may carry a body where the type is first used: a structure's
// body inside the field of the structure that uses it reads the same.
TEST(DefinitionsSerialization, BodyInsideFieldReadsTheSame) {
    // This registry supplies the runtime ids, which cannot be invented because the reader compares
    // them with the bodies. It is also the expected result.
    auto source = Definitions::make();
    const NameSpace& geo = DefinitionsTest::geo();
    auto innerFields = TypeStructureDescriptor::make("Inner", "");
    innerFields->addField("n", TypeUInt8::instance(), "");
    const auto inner = source->createStructure(geo, *innerFields);
    auto outerFields = TypeStructureDescriptor::make("Outer", "");
    outerFields->addField("inner", inner, "");
    const auto outer = source->createStructure(geo, *outerFields);
    // Builds the fields that follow the id in the body of a named type: the namespace's id and
    // name, the type's name and an empty documentation.
    const auto header = [&](const std::string& name) {
        return concat({uuidField(geo.uuid()), stringField(geo.name()), stringField(name), stringField("")});
    };
    // After the header come one field with its name and empty documentation, the type byte 2 for
    // the UInt8 field, and 0 because it has no default.
    const Bytes innerBody = concat({{28},
                                    uuidField(inner->runtimeId()),
                                    header("Inner"),
                                    uint64Field(1),
                                    stringField("n"),
                                    stringField(""),
                                    {2, 0}});
    // Two types are announced. The first is Outer, whose field carries Inner's whole body; the
    // second entry is only the code 28 and Inner's id, since that body has been read by then. The
    // last count states that there are no attachments.
    const Bytes nested = concat({uint64Field(2),
                                 {28},
                                 uuidField(outer->runtimeId()),
                                 header("Outer"),
                                 uint64Field(1),
                                 stringField("inner"),
                                 stringField(""),
                                 innerBody,
                                 {0},
                                 {28},
                                 uuidField(inner->runtimeId()),
                                 uint64Field(0)});
    const auto back = decoded(nested, "StreamBinary");
    EXPECT_TRUE(back->isEqual(*source));
    // The origin of the stream leaves no trace: encoded again, the result has the same bytes as
    // the source, whose writer puts no body inside a field.
    EXPECT_EQ(encoded(back, "StreamBinary"), encoded(source, "StreamBinary"));
}

// Altering a body without its id is caught where the body is read, whatever the codec.
TEST(DefinitionsSerialization, AlteredBodyFailsWithMismatchedRuntimeId) {
    const Model model;
    const NameSpace& game = DefinitionsTest::game();
    // A separate registry computes the ids that the altered names lead to. Its documentation is
    // empty while the stream keeps "Paint.", and its club has no members while Pets has two. The
    // ids must agree all the same, so neither takes part in them.
    auto other = Definitions::make();
    auto colors = TypeEnumerationDescriptor::make("Color", "");
    for (const char* name : {"red", "grean", "blue"}) colors->addCase(name, "");
    const auto alteredColor = other->createEnumeration(game, *colors);
    const auto alteredAnimal = other->createConcept(game, "Anemal", nullptr, "");
    const auto alteredClub = other->createClub(game, "Pots", "");

    struct Case {
        std::string from, to, name;
        UUId expected, got;
        std::string operation;
    };
    // The name in the message is the one read from the stream. Changing a case leaves Game::Color
    // as it is, whereas changing a type's own name shows the altered name. The expected id is the
    // one still in the stream, and the other is computed from the altered body.
    const std::vector<Case> cases = {
        {"green", "grean", "Game::Color", model.color->runtimeId(), alteredColor->runtimeId(), "readTypeEnumeration"},
        {"Animal", "Anemal", "Game::Anemal", model.animal->runtimeId(), alteredAnimal->runtimeId(), "readTypeConcept"},
        {"Pets", "Pots", "Game::Pots", model.pets->runtimeId(), alteredClub->runtimeId(), "readTypeClub"},
    };
    for (const auto& codec : codecs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(codec + " " + c.from);
            const Error error =
                raised([&] { decoded(replaced(encoded(model.definitions, codec), c.from, c.to), codec); });
            EXPECT_EQ(error.domain(), "TypeErrors");
            EXPECT_EQ(error.code(), 86);
            EXPECT_EQ(error.component(), "Oktra.DefinitionsReader");
            EXPECT_EQ(error.message(), "mismatch runtime ID for " + c.name + " expected " +
                                           c.expected.bracedRepresentation() + ", got " + c.got.bracedRepresentation() +
                                           " [Oktra::DefinitionsReader::Reader::" + c.operation + "].");
        }
        // A structure's field name and an attachment's name: the ids are the registry's to compute.
        for (const auto& [from, to, operation] : std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"ordinate", "ordinale", "readTypeStructure"}, {"sketch", "sketcH", "readAttachment"}}) {
            // The init captures give the lambda ordinary references, since not every compiler lets
            // a lambda capture a structured binding by default.
            const Error error = raised(
                [&, &from = from, &to = to] { decoded(replaced(encoded(model.definitions, codec), from, to), codec); });
            EXPECT_EQ(error.code(), 86) << error.what();
            // Only the start of the message and the operation are checked here, as this test has
            // no second registry with the altered structure or attachment to supply the computed
            // id.
            EXPECT_NE(error.message().find("mismatch runtime ID for "), std::string::npos);
            EXPECT_NE(error.message().find("[Oktra::DefinitionsReader::Reader::" + operation + "]."), std::string::npos)
                << error.message();
        }
    }
}

TEST(DefinitionsSerialization, EveryTruncationFailsWithAnError) {
    const Model model;
    for (const auto& codec : codecs) {
        const Bytes bytes = encoded(model.definitions, codec);
        // The loop runs from the empty prefix to the stream without its last byte, and leaves out
        // the whole stream, which does decode. A stream therefore has no earlier point at which it
        // could pass as complete.
        for (size_t size = 0; size < bytes.size(); ++size) {
            const Bytes prefix(bytes.begin(), bytes.begin() + size);
            // An Error is the expected outcome and is dropped. An exception of another type is not
            // caught here and fails the test.
            try {
                decoded(prefix, codec);
                ADD_FAILURE() << codec << ": a prefix of " << size << " bytes decoded";
            } catch (const Error&) {
            }
        }
    }
}

// A count beyond what remains fails as the stream's end before anything is made from it.
TEST(DefinitionsSerialization, ForgedCountsFailBeforeAllocating) {
    const Model model;
    const NameSpace& game = DefinitionsTest::game();
    const Bytes header = concat({uuidField(game.uuid()), stringField("Game"), stringField("X"), stringField("")});
    // No container of 2^62 elements can be allocated, so a reader that reserved room before
    // checking the count would fail with something other than the expected Error.
    const uint64_t huge = uint64_t(1) << 62;
    // A club needs its real id, which does not depend on the members. The enumeration and the
    // structure below can carry a nil id, because their ids depend on the cases or fields, and the
    // forged count stops the reader before it has those.
    const UUId clubId = Definitions::make()->createClub(game, "X", "")->runtimeId();
    // Each row is well formed up to its count, so the reader reaches that count and fails there
    // rather than earlier.
    const std::vector<std::pair<std::string, Bytes>> forged = {
        {"types", uint64Field(huge)},
        {"attachments", concat({uint64Field(0), uint64Field(UINT64_MAX / 3)})},
        {"tuple members", concat({uint64Field(1), {19}, uint64Field(huge)})},
        {"club members", concat({uint64Field(1), {31}, uuidField(clubId), header, uint64Field(huge)})},
        {"cases", concat({uint64Field(1), {27}, uuidField(UUId()), header, uint64Field(huge)})},
        {"fields", concat({uint64Field(1), {28}, uuidField(UUId()), header, uint64Field(huge)})},
    };
    for (const auto& [what, bytes] : forged) {
        const Error error = raised([&bytes = bytes] { decoded(bytes, "StreamBinary"); });
        EXPECT_EQ(error.domain(), "StreamErrors") << what << ": " << error.what();
        EXPECT_EQ(error.code(), 2) << what;
    }
}

TEST(DefinitionsSerialization, MalformedStreamsFailWithTheirErrors) {
    const UUId unknown("11111111-2222-4333-8444-555555555555");
    const NameSpace& game = DefinitionsTest::game();
    // A club whose member is no registered concept: its id from the registry's lookup, the nil
    // id from the membership.
    auto clubOnly = Definitions::make();
    // The registry is used only for the club's runtime id, without which the reader would refuse
    // the body before it came to the member.
    const auto club = clubOnly->createClub(game, "Crew", "");
    // The body ends after the member count of 1. Each case appends the one id that the count
    // announces.
    const Bytes clubBody = concat({uint64Field(1),
                                   {31},
                                   uuidField(club->runtimeId()),
                                   uuidField(game.uuid()),
                                   stringField("Game"),
                                   stringField("Crew"),
                                   stringField(""),
                                   uint64Field(1)});
    struct Case {
        std::string what;
        Bytes bytes;
        std::string domain;
        int64_t code;
        std::string message;
    };
    // The two member rows share a domain, a code and the start of the message, and differ in the
    // operation. An unknown id fails in checkConcept; the nil id gets past that lookup and is
    // refused by createMembership.
    const std::vector<Case> cases = {
        {"code 33", concat({uint64Field(1), {33}}), "PanicErrors", 1,
         "Panic: unhandled type code ??? [Oktra::DefinitionsReader::Reader::readType]."},
        {"unknown member", concat({clubBody, uuidField(unknown)}), "TypeErrors", 85,
         "unregistered TypeConcept " + unknown.bracedRepresentation() + " [Oktra::Definitions::checkConcept]."},
        {"nil member", concat({clubBody, uuidField(UUId())}), "TypeErrors", 85,
         "unregistered TypeConcept " + UUId().bracedRepresentation() + " [Oktra::Definitions::createMembership]."},
    };
    for (const auto& c : cases) {
        const Error error = raised([&] { decoded(c.bytes, "StreamBinary"); });
        EXPECT_EQ(error.domain(), c.domain) << c.what;
        EXPECT_EQ(error.code(), c.code) << c.what;
        EXPECT_EQ(error.message(), c.message) << c.what;
    }
    // A parent that is no concept fails the concept cast.
    auto source = Definitions::make();
    const auto parent = source->createConcept(game, "Parent", nullptr, "");
    source->createConcept(game, "Child", parent, "");
    Bytes bytes = encoded(source, "StreamBinary");
    // This is how the child's body refers to its parent: 1 says that a parent follows, 30 is the
    // code of a concept, and the id stands for the body written earlier.
    const Bytes reference = concat({{1, 30}, uuidField(parent->runtimeId())});
    const auto at = std::search(bytes.begin(), bytes.end(), reference.begin(), reference.end());
    ASSERT_NE(at, bytes.end());
    at[1] = 25;  // any: one byte, so the parent's id is read as what follows
    // The cast fails as soon as the parent's type has been read, before the bytes left over from
    // the id can cause another error.
    EXPECT_EQ(raised([&] { decoded(bytes, "StreamBinary"); }).code(), 110);
}

// Nesting beyond the bound fails as the stream's error instead of exhausting the stack: types
// inside types, and concept bodies each carrying its parent's.
TEST(DefinitionsSerialization, NestingIsBounded) {
    // One type is announced, and each byte 20 opens another optional around what follows. The 8 at
    // the end completes the innermost one, so the depth is what is wrong with this type, not a
    // missing end.
    Bytes optionals = uint64Field(1);
    optionals.insert(optionals.end(), 100000, uint8_t(20));
    optionals.push_back(8);
    const Error types = raised([&] { decoded(optionals, "StreamBinary"); });
    EXPECT_EQ(types.domain(), "StreamErrors");
    // Code 20 tells the depth limit apart from the end of the stream, which has code 2.
    EXPECT_EQ(types.code(), 20);

    const NameSpace& game = DefinitionsTest::game();
    Bytes chain = uint64Field(1);
    // Each body ends with 1 for "a parent follows", and the next body is that parent. Reading body
    // 0 thus means reading body 1 first, and so on down the chain.
    for (int i = 0; i < 5000; ++i) {
        UUId::Bytes id;
        id.fill(0x5a);
        // The loop counter goes into the first two bytes so that no id repeats: 300 gives 44 and
        // 1. Two bytes are enough for 5000 bodies.
        id[0] = uint8_t(i);
        id[1] = uint8_t(i >> 8);
        const Bytes body = concat({{30},
                                   uuidField(UUId::fromBytes(id)),
                                   uuidField(game.uuid()),
                                   stringField("Game"),
                                   stringField("C" + std::to_string(i)),
                                   stringField(""),
                                   {1}});
        chain.insert(chain.end(), body.begin(), body.end());
    }
    const Error bodies = raised([&] { decoded(chain, "StreamBinary"); });
    EXPECT_EQ(bodies.domain(), "StreamErrors") << bodies.what();
    // The ids are made up and the last parent is missing, yet neither is reported. A body needs
    // its parent before it is complete, so the depth limit is reached first.
    EXPECT_EQ(bodies.code(), 20);
}

// The invalid concept (nil id) is known to every registry without a body: keys of it travel by
// id alone, and the stream after them stays aligned.
TEST(DefinitionsSerialization, InvalidConceptTravelsById) {
    // No concept is registered here. The structure's key and the attachment both rely on the
    // invalid concept being known to the reader's own registry.
    auto source = Definitions::make();
    const NameSpace& game = DefinitionsTest::game();
    auto fields = TypeStructureDescriptor::make("Ref", "");
    fields->addField("target", TypeKey::make(TypeConcept::invalid()), "");
    source->createStructure(game, *fields);
    // Attachments follow the types in the stream, so a byte too many or too few for the
    // structure's key would upset the reading of this one.
    source->createAttachment(game, "orphan", TypeConcept::invalid(), TypeInt32::instance(), "");
    for (const auto& codec : codecs) {
        const Bytes bytes = encoded(source, codec);
        const auto back = decoded(bytes, codec);
        EXPECT_TRUE(back->isEqual(*source)) << codec;
        EXPECT_EQ(encoded(back, codec), bytes) << codec;
    }
}

// The fronts callers use: any StreamWriting / StreamReading, a blob, a byte span; bytes after
// the last attachment are not examined.
TEST(DefinitionsSerialization, StreamAndSpanFronts) {
    const Model model;
    const auto codec = Codec::check("StreamTokenBinary");
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    // Writing does not end the encoding, so a caller can add data of its own to the same stream
    // before endEncoding hands over the bytes.
    DefinitionsWriter::write(model.definitions, encoder);
    encoder->writeString("trailer");
    const Bytes bytes = encoder->endEncoding();
    const std::shared_ptr<StreamDecoding> decoder = codec->createDecoder(bytes);
    const auto back = DefinitionsReader::read(decoder);
    EXPECT_TRUE(back->isEqual(*model.definitions));
    // The trailer can be read only if the reader took exactly the bytes of the definitions and
    // left the decoder at the next field.
    EXPECT_EQ(decoder->readString(), "trailer");
    // The span still includes the trailer, so this decode has to stop after the last attachment
    // and ignore the rest.
    const auto fromSpan = DefinitionsReader::decode(std::span<const uint8_t>(bytes.data(), bytes.size()), codec);
    EXPECT_TRUE(fromSpan->isEqual(*model.definitions));
}

// The fuzz seeds are computed by a script that derives runtime ids on its own: each must decode,
// or the fuzzer would start from inputs refused at their first body.
TEST(DefinitionsSerialization, FuzzSeedsDecode) {
    // Without the variable the test fails rather than being skipped.
    const char* data = std::getenv("OKTRA_TEST_DATA");
    ASSERT_NE(data, nullptr);
    // The folder is found two levels above the data path: /a/b/c leads to
    // /a/fuzz/corpus/fuzz_definitions_reader. A trailing slash in the variable would use up one of
    // the two steps.
    const auto folder =
        std::filesystem::path(data).parent_path().parent_path() / "fuzz" / "corpus" / "fuzz_definitions_reader";
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Other files in the folder are passed over.
        if (entry.path().filename().string().rfind("seed-", 0) != 0) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const Bytes input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Protects the two uses of the first byte below, which need at least one byte of input.
        ASSERT_FALSE(input.empty());
        // The first byte selects the codec and is not part of the stream. A first byte of 4 gives
        // 4 % 3 = 1, which is StreamTokenBinary.
        const Bytes bytes(input.begin() + 1, input.end());
        try {
            const auto definitions = decoded(bytes, codecs[input[0] % 3]);
            // The definitions are written once more in StreamBinary, whichever codec the seed
            // used, so the digest must not depend on the codec.
            EXPECT_EQ(decoded(encoded(definitions, "StreamBinary"), "StreamBinary")->hexDigest(),
                      definitions->hexDigest());
        } catch (const Error& error) {
            ADD_FAILURE() << entry.path() << ": " << error.what();
        }
        ++seeds;
    }
    // An empty folder, or one without matching names, would otherwise let the test pass with
    // nothing decoded.
    EXPECT_GT(seeds, 0u);
}

// Field defaults share one allowance of values that take no byte: a default of many empty
// tuples per field, or of a structure that the stream itself made exponential, fails instead of
// building gigabytes out of a few hundred bytes.
TEST(DefinitionsSerialization, DefaultsShareOneEmptyValueAllowance) {
    const NameSpace& game = DefinitionsTest::game();
    Bytes fields;
    const int count = 40;
    // Each field is a vector of empty tuples with a default of 65536 elements, which take no byte.
    // The field f0 occupies 37 bytes, and the 40 fields together ask for 2621440 tuples. A limit
    // counted afresh for each field would not see that sum.
    for (int i = 0; i < count; ++i)
        fields = concat({fields,
                         stringField("f" + std::to_string(i)),
                         stringField(""),
                         {21, 19},
                         uint64Field(0),
                         {1},
                         uint64Field(65536)});
    const Bytes manyTuples = concat({uint64Field(1),
                                     {28},
                                     uuidField(UUId()),
                                     uuidField(game.uuid()),
                                     stringField("Game"),
                                     stringField("Big"),
                                     stringField(""),
                                     uint64Field(count),
                                     fields,
                                     uint64Field(0)});
    const Error tuples = raised([&] { decoded(manyTuples, "StreamBinary"); });
    // The structure carries a nil id, which would be a TypeErrors mismatch once its body was
    // complete. The stream's domain shows that the allowance ran out before that.
    EXPECT_EQ(tuples.domain(), "StreamErrors") << tuples.what();

    // S1 holds two S0, S2 two S1 and so on: S24 spells out 2^24 empty structures, and its value
    // takes no byte at all.
    auto source = Definitions::make();
    std::shared_ptr<const Type> level = source->createStructure(game, *TypeStructureDescriptor::make("S0", ""));
    // Each step adds one structure with two fields, so the definitions grow by a constant amount
    // while the value doubles: S3 already holds 8 empty structures.
    for (int i = 1; i <= 24; ++i) {
        auto descriptor = TypeStructureDescriptor::make("S" + std::to_string(i), "");
        descriptor->addField("a", level, "");
        descriptor->addField("b", level, "");
        level = source->createStructure(game, *descriptor);
    }
    auto holder = TypeStructureDescriptor::make("Holder", "");
    holder->addField("x", level, "");
    source->createStructure(game, *holder);
    Bytes bytes = encoded(source, "StreamBinary");
    // The bytes of the field x up to its last one, where 0 says that it has no default. The length
    // prefix and the id of S24 make the match specific to this field.
    const Bytes withoutDefault = concat({stringField("x"), stringField(""), {28}, uuidField(level->runtimeId()), {0}});
    const auto at = std::search(bytes.begin(), bytes.end(), withoutDefault.begin(), withoutDefault.end());
    ASSERT_NE(at, bytes.end());
    // Turning the 0 into 1 announces a default. Its value would take no bytes, so nothing has to
    // be inserted and the rest of the stream stays aligned.
    at[withoutDefault.size() - 1] = 1;
    const Error exponential = raised([&] { decoded(bytes, "StreamBinary"); });
    EXPECT_EQ(exponential.domain(), "StreamErrors") << exponential.what();
    // Code 21 belongs to the allowance of empty values, which separates this failure from the
    // depth limit with code 20.
    EXPECT_EQ(exponential.code(), 21);

    // A modest default of empty values still reads.
    auto modest = Definitions::make();
    auto descriptor = TypeStructureDescriptor::make("Voids", "");
    const auto voids = TypeVector::make(TypeTuple::make({}));
    auto value = ValueVector::make(voids, false, nullptr);
    // A hundred empty tuples stay within the allowance, so the limit refuses an excess and not
    // empty values as such.
    for (int i = 0; i < 100; ++i) value->append(ValueTuple::make(TypeTuple::make({}), {}));
    descriptor->addFieldWithValue("empties", value, "");
    modest->createStructure(game, *descriptor);
    const Bytes modestBytes = encoded(modest, "StreamTokenBinary");
    EXPECT_EQ(encoded(decoded(modestBytes, "StreamTokenBinary"), "StreamTokenBinary"), modestBytes);
}

// A default holding, inside an any, a value of a structure that no field type names: the value
// form names that structure by id alone, so its body goes first whatever the ids' order.
TEST(DefinitionsSerialization, StructuresInsideDefaultAnyValuesComeFirst) {
    auto source = Definitions::make();
    const NameSpace& game = DefinitionsTest::game();
    // Eight pairs with different names give the runtime ids several chances to sort with the held
    // structure before its holder and after it.
    for (int i = 0; i < 8; ++i) {
        auto heldFields = TypeStructureDescriptor::make("Held" + std::to_string(i), "");
        heldFields->addField("n", TypeInt32::instance(), "");
        const auto held = source->createStructure(game, *heldFields);
        const auto bag = TypeVector::make(TypeAny::instance());
        auto value = ValueVector::make(bag, false, nullptr);
        value->append(ValueAny::make(ValueStructure::make(held)));
        // This vector is empty, so the held structure appears only in its element type. The writer
        // has to look at the types of the values inside an any, not just at the structure values
        // found there.
        value->append(ValueAny::make(ValueVector::make(TypeVector::make(held), false, nullptr)));
        auto holderFields = TypeStructureDescriptor::make("Holder" + std::to_string(i), "");
        // The field's type is a vector of any and says nothing of the held structure. The link
        // between the two exists only inside the default value.
        holderFields->addFieldWithValue("bag", value, "");
        source->createStructure(game, *holderFields);
    }
    for (const auto& codec : codecs) {
        const Bytes bytes = encoded(source, codec);
        const auto back = decoded(bytes, codec);
        EXPECT_TRUE(back->isEqual(*source)) << codec;
        EXPECT_EQ(encoded(back, codec), bytes) << codec;
    }
}
