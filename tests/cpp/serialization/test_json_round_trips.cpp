/*
 * Sample values are written as JSON text or Bson, read back by type, and compared both as values
 * and by writing them a second time. The samples come from a shared header and from the nested
 * containers built here, and each is also tried inside an any, where the type has to be carried
 * along with the value. A last test creates and drops structure types on two threads while it
 * writes and reads their text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonValueDecoder.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "serialization/value_reader_samples.h"
#include "types/type_test_support.h"

using namespace Oktra;
using namespace ValueReaderSamples;

namespace {

// Containers inside containers, with every named kind inside.
std::vector<std::shared_ptr<Value>> nestedSamples() {
    const auto optionalPoint = TypeOptional::make(point());
    const auto points = TypeVector::make(optionalPoint);
    // The map's values are vectors of optional structures, so one entry passes through four levels
    // of typed reading.
    auto map = ValueMap::make(TypeMap::make(TypeString::instance(), points));
    auto first = ValueVector::make(points, false, nullptr);
    auto somewhere = ValueStructure::make(point());
    somewhere->set("x", ValueInt32::make(-3));
    // The label mixes two-byte UTF-8 characters with a line break and quotes, which JSON has to
    // escape.
    somewhere->set("label", ValueString::make("gr\xc3\xbc\xc3\x9f\n\"quoted\""));
    first->append(ValueOptional::make(optionalPoint, somewhere));
    // An empty optional next to a filled one: the reader must tell absence from a structure with
    // default fields.
    first->append(ValueOptional::make(optionalPoint));
    map->set(ValueString::make("first"), first);
    // Both the key and the vector are empty, and the entry must still come back.
    map->set(ValueString::make(""), ValueVector::make(points, false, nullptr));

    const auto variantType = TypeVariant::make({color(), TypeKey::make(place()), TypeSet::make(TypeUUId::instance())});
    auto ids = ValueSet::make(TypeSet::make(TypeUUId::instance()));
    ids->add(ValueUUId::make(UUId("ffffffff-0000-4000-8000-000000000000")));
    ids->add(ValueUUId::make(UUId("00000000-0000-4000-8000-00000000000f")));
    auto variants = ValueVector::make(TypeVector::make(variantType), false, nullptr);
    // One value for each of the three alternatives, in the order the variant type lists them, so
    // that the reader has to pick the right alternative each time.
    variants->append(ValueVariant::make(variantType, ValueEnumeration::make(color(), 2)));
    variants->append(ValueVariant::make(
        variantType, ValueKey::make(TypeKey::make(place()), place(), UUId("12345678-0000-4000-8000-000000000000"))));
    variants->append(ValueVariant::make(variantType, ids));

    auto xarray = ValueXArray::make(TypeXArray::make(TypeAny::instance()));
    // Inserting at the end marker appends. The ids are given explicitly, so repeated runs write
    // the same text.
    xarray->insert(ValueXArray::endMarker(), ValueAny::make(map->copy()), UUId("0000000a-0000-4000-8000-000000000000"));
    xarray->insert(ValueXArray::endMarker(), ValueAny::make(), UUId("0000000b-0000-4000-8000-000000000000"));

    const auto pair = TypeTuple::make({TypeFloat::instance(), TypeInt16::instance()});
    auto blobs = ValueMap::make(TypeMap::make(TypeBlob::instance(), pair));
    // The key holds zero bytes and 0xff, which is not valid UTF-8, so it cannot stand in JSON text
    // as it is. The two entries also take int16 to its limits, -32768 and 32767.
    blobs->set(ValueBlob::make(Blob{0, 0, 0xff, 'a'}),
               ValueTuple::make({ValueFloat::make(-0.0f), ValueInt16::make(-32768)}));
    blobs->set(ValueBlob::make(Blob{}), ValueTuple::make({ValueFloat::make(3.4e38f), ValueInt16::make(32767)}));

    // A vector that keeps its sized elements encoded; read back, it holds them one by one.
    auto packed = ValueVector::make(TypeVector::make(TypeTuple::make({TypeUInt8::instance(), TypeDouble::instance()})),
                                    true, StreamBinaryCodec::instance());
    // Dividing by 4.0 gives 0, 0.25 and 0.5, which a double holds exactly.
    for (uint8_t i = 0; i < 3; ++i) packed->append(ValueTuple::make({ValueUInt8::make(i), ValueDouble::make(i / 4.0)}));

    return {map, variants, xarray, blobs, ValueAny::make(variants->copy()), packed};
}

// The description shows nested content, so a NaN at any depth is found. The search is for plain
// letters: a sample whose text or names contained "nan" would be treated as holding one, so new
// samples must avoid them.
bool hasNaN(const std::shared_ptr<Value>& value) {
    return value->description().find("nan") != std::string::npos;
}

}  // namespace

// JSON text: every sample comes back equal with its own type, and inside an any (its type then
// travels as a type object). Only a NaN, written as null, does not come back.
TEST(JsonRoundTrips, Text) {
    auto values = allSamples();
    for (auto& value : nestedSamples()) values.push_back(std::move(value));
    for (const auto& value : values) {
        const std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<const Type>>> forms{
            {value, value->type()}, {ValueAny::make(value), TypeAny::instance()}};
        for (const auto& form : forms) {
            const auto& held = form.first;
            const auto& type = form.second;
            for (const int indent : {-1, 2}) {
                const std::string text = JsonValueEncoder::encode(held, indent);
                if (hasNaN(value)) {
                    // The null left by the NaN must be refused, not read as some number. rfind
                    // with position 0 can match only at the start, so this checks how the message
                    // begins.
                    const Error error = TypeTest::raised([&] { JsonValueDecoder::decode(text, type, definitions()); });
                    EXPECT_EQ(error.message().rfind("expected json double", 0), 0u) << text;
                    continue;
                }
                const auto back = JsonValueDecoder::decode(text, type, definitions());
                EXPECT_TRUE(back->equal(held)) << text << "\n" << back->description();
                // Stricter than equal: -0.0 equals 0.0 as a value, but a lost sign would show in
                // the text.
                EXPECT_EQ(JsonValueEncoder::encode(back, indent), text);
            }
        }
    }
}

// Bson: every sample inside an any (Bson needs an object at the top) comes back equal, NaN
// included; an unsigned number above the int64 range cannot be written.
TEST(JsonRoundTrips, Bson) {
    auto values = allSamples();
    for (auto& value : nestedSamples()) values.push_back(std::move(value));
    for (const auto& value : values) {
        const auto held = ValueAny::make(value);
        // This is 2 to the power 64 minus 1, the largest uint64, while int64 ends at
        // 9223372036854775807. Samples are picked by their JSON text, so the number is found at
        // any depth.
        if (JsonValueEncoder::encode(value).find("18446744073709551615") != std::string::npos) {
            EXPECT_THROW(JsonValueEncoder::encodeBson(held), JsonLibraryError);
            continue;
        }
        const Blob bson = JsonValueEncoder::encodeBson(held);
        const auto back = JsonValueDecoder::decodeBson(bson, TypeAny::instance(), definitions());
        EXPECT_EQ(JsonValueEncoder::encodeBson(back), bson) << value->description();
        // A NaN read back is a separate object and unequal to its source, so for those samples the
        // byte comparison above is the whole check.
        if (!hasNaN(value)) {
            EXPECT_TRUE(back->equal(held)) << value->description();
        }
    }

    auto structure = ValueStructure::make(point());
    // The length 10 counts the zero byte; without it the string would end after "nul". A structure
    // is an object already, so here no any is wrapped around it.
    structure->set("label", ValueString::make(std::string("nul\0inside", 10)));
    const auto back = JsonValueDecoder::decodeBson(JsonValueEncoder::encodeBson(structure), point(), definitions());
    EXPECT_TRUE(back->equal(structure));
}

// Structure types made and dropped one after another, on two threads at once: each type's
// members are named and ordered as its own fields are, whatever type stood at its address
// before, in text written and read.
TEST(JsonRoundTrips, StructureTypesThatComeAndGo) {
    // Failures go into a list owned by the calling thread, so the two runs share no result data
    // and need no lock.
    const auto run = [](const std::string& thread, std::vector<std::string>& failures) {
        for (int i = 0; i < 300; ++i) {
            // Thread and round together make the field names unique, while the type name stays
            // "Shape". Names remembered from an earlier type would therefore show in the text.
            // Each type is dropped at the end of its round, which frees its address for a later
            // one.
            const std::string suffix = thread + std::to_string(i);
            // Declared in byte order half of the time, reversed the other half.
            const auto type =
                i % 2 == 0 ? TypeTest::makeStructure(
                                 geo(), "Shape",
                                 {{"b" + suffix, TypeInt32::instance()}, {"a" + suffix, TypeString::instance()}})
                           : TypeTest::makeStructure(
                                 geo(), "Shape",
                                 {{"c" + suffix, TypeInt32::instance()}, {"d" + suffix, TypeString::instance()}});
            auto structure = ValueStructure::make(type);
            // Fields are set by declared position: the number is always first and the string
            // second, whichever way their names sort.
            structure->set(type->fields()[0]->name(), ValueInt32::make(i));
            structure->set(type->fields()[1]->name(), ValueString::make(suffix));
            // Members are expected in byte order of their names. Round 0 of thread m declares b
            // before a but must write {"am0":"m0","bm0":0}; round 1 gives {"cm1":1,"dm1":"m1"}.
            const std::string expected =
                i % 2 == 0
                    ? R"({"a)" + suffix + R"(":")" + suffix + R"(","b)" + suffix + R"(":)" + std::to_string(i) + "}"
                    : R"({"c)" + suffix + R"(":)" + std::to_string(i) + R"(,"d)" + suffix + R"(":")" + suffix + R"("})";
            const std::string text = JsonValueEncoder::encode(structure);
            if (text != expected) failures.push_back(text + " for " + expected);
            // Reads the expected text, not the one just written, so a writing error does not hide
            // or cause a reading error.
            if (!JsonValueDecoder::decode(expected, type, definitions())->equal(structure))
                failures.push_back("read back " + expected);
        }
    };
    std::vector<std::string> mine, other;
    std::thread second([&] { run("t", other); });
    run("m", mine);
    // The second thread writes to other through a reference, so it must have finished before the
    // lists are looked at.
    second.join();
    // Comparing with an empty list, rather than asking for its size, prints the collected messages
    // when something failed.
    EXPECT_EQ(mine, std::vector<std::string>{});
    EXPECT_EQ(other, std::vector<std::string>{});
}
