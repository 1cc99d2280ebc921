/*
 * Exercises a generator that produces random values for a requested type and offers a pool of
 * types built from a registry. Since the values differ between draws, the tests check ranges,
 * sizes and validity over many rounds instead of fixed results. Setters change the sizes and the
 * blob id that later draws use. The last test encodes generated values with three codecs and
 * expects an equal value after decoding.
 */
#include <gtest/gtest.h>

#include "Oktra_Codec.h"
#include "Oktra_Constants.h"
#include "Oktra_Fuzzer.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::game;
using DefinitionsTest::raised;

namespace {

// Enough draws that both outcomes of a roughly even choice, such as true and false, are all but
// certain to appear.
constexpr int rounds = 200;

// Covers the cases a key can meet: a concept with a parent, a club with one member and a club with
// none. Shape nests Point in a vector and adds a key and a set, so one draw of it goes through
// several kinds of type.
struct Model {
    std::shared_ptr<Definitions> definitions = Definitions::make();
    std::shared_ptr<const TypeConcept> user = definitions->createConcept(game(), "User", nullptr, "");
    std::shared_ptr<const TypeConcept> admin = definitions->createConcept(game(), "Admin", user, "");
    std::shared_ptr<const TypeClub> staff = definitions->createClub(game(), "Staff", "");
    std::shared_ptr<const TypeClub> nobody = definitions->createClub(game(), "Nobody", "");
    std::shared_ptr<const TypeEnumeration> color =
        definitions->createEnumeration(game(), *DefinitionsTest::enumeration("Color", {"r", "g", "b"}));
    std::shared_ptr<const TypeStructure> point = definitions->createStructure(
        game(), *DefinitionsTest::structure("Point", {{"x", TypeFloat::instance()}, {"c", color}}));
    std::shared_ptr<const TypeStructure> shape = definitions->createStructure(
        game(), *DefinitionsTest::structure("Shape", {{"points", TypeVector::make(point)},
                                                      {"owner", TypeKey::make(staff)},
                                                      {"tags", TypeSet::make(TypeString::instance())}}));

    Model() { definitions->createMembership(staff, admin); }
};

}  // namespace

TEST(Fuzzer, PoolOfAnEmptyRegistry) {
    const auto fuzzer = Fuzzer::make(Definitions::make());
    // Even with nothing registered the pool holds the 15 primitives and the key on any concept,
    // which comes last.
    ASSERT_EQ(fuzzer->types().size(), 16u);
    EXPECT_EQ(fuzzer->types().back(), TypeKey::anyConcept());
    Model model;
    // 15 primitives, 1 enumeration, 2 structures, 2 concept keys, 2 club keys, key<any_concept>.
    EXPECT_EQ(Fuzzer::make(model.definitions)->types().size(), 23u);

    // Every concept of a long parent chain has its key type in the pool.
    auto deep = Definitions::make();
    std::shared_ptr<const TypeConcept> parent;
    // The first concept gets a null parent and each later one hangs below the one before, giving a
    // chain 1000 deep. A pool that listed only roots or direct children would fall short of 1016.
    for (uint64_t i = 0; i < 1000; ++i) parent = deep->createConcept(game(), "C" + std::to_string(i), parent, "");
    EXPECT_EQ(Fuzzer::make(deep)->types().size(), 16u + 1000u);
}

TEST(Fuzzer, ScalarsLieInTheirRanges) {
    const auto fuzzer = Fuzzer::make(Definitions::make());
    bool sawTrue = false, sawFalse = false, sawEmpty = false, sawFull = false;
    for (int i = 0; i < rounds; ++i) {
        // The narrowest and the widest unsigned type share the same range.
        for (const auto& type : {std::shared_ptr<const Type>(TypeUInt8::instance()),
                                 std::shared_ptr<const Type>(TypeUInt64::instance())}) {
            const auto value = fuzzer->fuzzType(type);
            const uint64_t number = type->typeCode() == TypeCode::UInt8 ? ValueUInt8::cast(value)->value()
                                                                        : ValueUInt64::cast(value)->value();
            // Unsigned draws start at 1, so zero does not occur.
            EXPECT_GE(number, 1u);
            EXPECT_LE(number, 10u);
        }
        const int64_t i16 = ValueInt16::cast(fuzzer->fuzzType(TypeInt16::instance()))->value();
        EXPECT_TRUE(i16 >= -10 && i16 <= 10);
        const float f = ValueFloat::cast(fuzzer->fuzzType(TypeFloat::instance()))->value();
        // The upper bound is excluded for floating point, whereas the int16 check above allows 10
        // itself.
        EXPECT_TRUE(f >= -10.0f && f < 10.0f);
        const double d = ValueDouble::cast(fuzzer->fuzzType(TypeDouble::instance()))->value();
        EXPECT_TRUE(d >= -10.0 && d < 10.0);
        (ValueBool::cast(fuzzer->fuzzType(TypeBool::instance()))->value() ? sawTrue : sawFalse) = true;
        (ValueOptional::cast(fuzzer->fuzzType(TypeOptional::make(TypeInt8::instance())))->isNil() ? sawEmpty
                                                                                                  : sawFull) = true;
        const auto text = ValueString::cast(fuzzer->fuzzType(TypeString::instance()))->value();
        // Three is the default length. The assert ends the test at once if it is wrong, before the
        // characters are looked at.
        ASSERT_EQ(text.size(), 3u);
        for (const char c : text) EXPECT_TRUE(c >= 'a' && c <= 'z');
    }
    // Both sides of the bool and of the optional must have turned up at least once, which a
    // generator stuck on one outcome would fail.
    EXPECT_TRUE(sawTrue && sawFalse && sawEmpty && sawFull);
}

TEST(Fuzzer, SizesAndTheirSetters) {
    const auto fuzzer = Fuzzer::make(Definitions::make());
    EXPECT_EQ(ValueBlob::cast(fuzzer->fuzzType(TypeBlob::instance()))->size(), 3u);
    EXPECT_EQ(ValueVector::cast(fuzzer->fuzzType(TypeVector::make(TypeInt8::instance())))->size(), 3u);
    EXPECT_EQ(ValueXArray::cast(fuzzer->fuzzType(TypeXArray::make(TypeInt8::instance())))->size(), 3u);
    // Sets and maps have only an upper bound, because equal draws collapse: drawing 4, 4 and 7
    // leaves two elements.
    EXPECT_LE(ValueSet::cast(fuzzer->fuzzType(TypeSet::make(TypeInt8::instance())))->size(), 3u);
    EXPECT_LE(ValueMap::cast(fuzzer->fuzzType(TypeMap::make(TypeInt8::instance(), TypeBool::instance())))->size(), 3u);

    // Zero is a valid size and gives empty values, not an error.
    fuzzer->setStringSize(0);
    fuzzer->setBlobSize(0);
    fuzzer->setVectorSize(0);
    fuzzer->setSetSize(0);
    fuzzer->setMapSize(0);
    fuzzer->setXArraySize(0);
    EXPECT_TRUE(ValueString::cast(fuzzer->fuzzType(TypeString::instance()))->value().empty());
    EXPECT_EQ(ValueBlob::cast(fuzzer->fuzzType(TypeBlob::instance()))->size(), 0u);
    EXPECT_EQ(ValueVector::cast(fuzzer->fuzzType(TypeVector::make(TypeInt8::instance())))->size(), 0u);
    EXPECT_TRUE(ValueSet::cast(fuzzer->fuzzType(TypeSet::make(TypeInt8::instance())))->empty());

    // Seven differs from the default 3 and from the 0 set above, so the check in the loop shows
    // that a refused size leaves the old one in place.
    fuzzer->setVectorSize(7);
    // One below the smallest size, one above the largest, and the largest number the parameter can
    // hold.
    for (const int64_t bad : {int64_t{-1}, Fuzzer::maximumSize + 1, INT64_MAX}) {
        const Error error = raised([&] { fuzzer->setVectorSize(bad); });
        EXPECT_EQ(error.component(), Components::Fuzzer);
        EXPECT_EQ(fuzzer->vectorSize(), 7u);
    }
    EXPECT_THROW(fuzzer->setBlobSize(-3), Error);
}

TEST(Fuzzer, IdentifiersKeysAndPanics) {
    Model model;
    const auto fuzzer = Fuzzer::make(model.definitions);
    // Until an id is set, every blob id drawn is the invalid one. Setting nullopt further down
    // returns to that state.
    EXPECT_EQ(ValueBlobId::cast(fuzzer->fuzzType(TypeBlobId::instance()))->value(), BlobId::invalid());
    const BlobId id = BlobId::parse("0123456789abcdef0123456789abcdef01234567");
    fuzzer->setBlobId(id);
    EXPECT_EQ(ValueBlobId::cast(fuzzer->fuzzType(TypeBlobId::instance()))->value(), id);
    fuzzer->setBlobId(std::nullopt);
    EXPECT_EQ(ValueBlobId::cast(fuzzer->fuzzType(TypeBlobId::instance()))->value(), BlobId::invalid());

    // A club without members offers no concept to choose, so the key comes back with an invalid
    // instance id instead of raising an error.
    const auto nobody = ValueKey::cast(fuzzer->fuzzType(TypeKey::make(model.nobody)));
    EXPECT_FALSE(nobody->instanceId().isValid());
    const auto staff = ValueKey::cast(fuzzer->fuzzType(TypeKey::make(model.staff)));
    // Admin is the club's sole member, so the outcome is certain although the choice is random.
    EXPECT_EQ(staff->typeConcept(), model.admin);
    EXPECT_TRUE(staff->instanceId().isValid());
    // With no concept registered, the key falls back to the invalid concept but still gets a valid
    // instance id, unlike the key on the empty club.
    const auto anyKey = ValueKey::cast(Fuzzer::make(Definitions::make())->fuzzType(TypeKey::anyConcept()));
    EXPECT_EQ(anyKey->typeConcept(), TypeConcept::invalid());
    EXPECT_TRUE(anyKey->instanceId().isValid());

    // A bare concept has no values of its own, only keys on it do, so asking for one panics.
    const Error error = raised([&] { fuzzer->fuzzType(model.user); });
    EXPECT_EQ(error.domain(), Domains::PanicErrors);
    EXPECT_EQ(error.message(), "Panic: unhandled type Game::User [Oktra::Fuzzer::fuzzType].");
}

TEST(Fuzzer, EveryValueRoundTripsThroughEachCodec) {
    Model model;
    const auto fuzzer = Fuzzer::make(model.definitions);
    // Works on a copy, as the extra types are appended below.
    std::vector<std::shared_ptr<const Type>> types = fuzzer->types();
    for (const auto& extra : std::vector<std::shared_ptr<const Type>>{
             TypeAny::instance(), TypeCommitId::instance(), TypeVoid::instance(),
             TypeVec::make(TypeInt16::instance(), 4), TypeMat::make(TypeDouble::instance(), 2, 3),
             TypeTuple::make({TypeString::instance(), TypeOptional::make(model.point)}),
             TypeVariant::make({TypeInt32::instance(), model.shape, TypeKey::anyConcept()}),
             TypeMap::make(TypeUUId::instance(), TypeXArray::make(TypeAny::instance()))})
        types.push_back(extra);
    for (const char* codecName : {"StreamBinary", "StreamTokenBinary", "StreamRaw"}) {
        const auto codec = Codec::check(codecName);
        for (int round = 0; round < 20; ++round)
            for (const auto& type : types) {
                const auto value = fuzzer->fuzzType(type);
                // Commit ids are left out of the type check, so their values may report another
                // type than the one requested. They still have to survive the round trip.
                EXPECT_TRUE(Type::equal(*value->type(), *type) || type->typeCode() == TypeCode::CommitId);
                // Encoding and decoding must share the codec, and the decoder is also given the
                // expected type and the registry.
                const auto decoded =
                    ValueReader::decode(ValueWriter::encode(value, codec), codec, type, model.definitions, false);
                // Stops at the first mismatch and prints the codec and the value, since random
                // input cannot simply be drawn again.
                ASSERT_TRUE(decoded->equal(value)) << codecName << " " << value->description();
            }
    }
}
