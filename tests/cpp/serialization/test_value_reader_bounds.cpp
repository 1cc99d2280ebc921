// A decode's work stays proportional to its input: values that take no byte (void, tuples,
// structures) are bounded over the whole decode. Each case runs in a child process whose address
// space is capped 256 MiB above what it starts with, so an amplification fails the test instead
// of passing slowly.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <unistd.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Codec.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamBinaryReader.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamReaderBlob.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"
#include "Oktra_Values.h"
#include "serialization/value_test_support.h"
#include "types/type_test_support.h"

using namespace Oktra;
using Bytes = std::vector<uint8_t>;
using TypeTest::raised;
using ValueTest::concat;
using ValueTest::le;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSpaceCapped = false;  // the sanitizer reserves terabytes of shadow
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSpaceCapped = false;
#else
constexpr bool addressSpaceCapped = true;
#endif
#else
constexpr bool addressSpaceCapped = true;
#endif

constexpr uint64_t memoryCap = uint64_t(256) << 20;

// Exit 0 when `decode` throws an Error within the cap, 1 when it returns, 2 on anything else.
void exitWithinCap(const std::function<void()>& decode) {
    if (addressSpaceCapped) {
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t cap = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + memoryCap;
        const rlimit limit{cap, cap};
        setrlimit(RLIMIT_AS, &limit);
    }
    try {
        decode();
    } catch (const Error&) {
        _exit(0);
    } catch (...) {
        _exit(2);
    }
    _exit(1);
}

#define EXPECT_ERROR_WITHIN_CAP(decode) EXPECT_EXIT(exitWithinCap(decode), testing::ExitedWithCode(0), "")

Bytes typeForm(const std::shared_ptr<const Type>& type) {
    const Blob form = TypeWriter::encode(type, StreamBinaryCodec::instance());
    return Bytes(form.begin(), form.end());
}

// The fuzz target's form: a type form, then a value of that type.
std::shared_ptr<Value> decodeTypeThenValue(const Bytes& bytes) {
    const Blob blob(bytes.begin(), bytes.end());
    const std::shared_ptr<StreamReading> decoder = Codec::check("StreamBinary")->createDecoder(blob);
    const auto type = TypeReader::read(decoder, nullptr);
    return ValueReader::read(type, decoder, nullptr, false);
}

// The same over a reader that does not know how many bytes remain.
std::shared_ptr<Value> readTypeThenValue(const Bytes& bytes) {
    const Blob blob(bytes.begin(), bytes.end());
    const std::shared_ptr<StreamReading> reader = StreamBinaryReader::make(StreamReaderBlob::make(blob));
    const auto type = TypeReader::read(reader, nullptr);
    return ValueReader::read(type, reader, nullptr, false);
}

std::shared_ptr<const Type> voids(size_t count) {
    return TypeTuple::make(std::vector<std::shared_ptr<const Type>>(count, TypeVoid::instance()));
}

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

// The inputs that once decoded into gigabytes, and forms built to slip under a per-count bound:
// counts the bound lets through whose elements are thousands of voids, and many small vectors
// that add up. Each fails with a StreamErrors Error within the cap, over a decoder and over a
// reader that does not know what remains.
TEST(ValueReaderBounds, AmplifyingFormsFailWithinTheCap) {
    const auto vectorOf = [](const std::shared_ptr<const Type>& element) { return TypeVector::make(element); };
    const std::vector<std::pair<const char*, Bytes>> inputs = {
        {"vector<tuple<void>> x 2^20", fromHex("15130100000000000000000000100000000000")},
        {"vector<tuple<void x 1200>> x 2^20", concat({typeForm(vectorOf(voids(1200))), le(uint64_t(1) << 20, 8)})},
        {"vector<tuple<void x 10^5>> x 2^20", concat({typeForm(vectorOf(voids(100000))), le(uint64_t(1) << 20, 8)})},
        {"vector<tuple<void x 1200>> x 60000", concat({typeForm(vectorOf(voids(1200))), le(60000, 8)})},
        {"vector<tuple<void x 10^5>> x 1000", concat({typeForm(vectorOf(voids(100000))), le(1000, 8)})},
        {"set<tuple<void x 1200>> x 60000", concat({typeForm(TypeSet::make(voids(1200))), le(60000, 8)})},
        {"map<tuple<void x 600>, tuple<void x 600>> x 60000",
         concat({typeForm(TypeMap::make(voids(600), voids(600))), le(60000, 8)})},
    };
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        EXPECT_ERROR_WITHIN_CAP([&bytes = bytes] { decodeTypeThenValue(bytes); });
        EXPECT_ERROR_WITHIN_CAP([&bytes = bytes] { readTypeThenValue(bytes); });
    }
    // 2^16 inner vectors of 1000 tuples of 1000 voids: each count alone is small.
    Bytes nested = concat({typeForm(vectorOf(vectorOf(voids(1000)))), le(uint64_t(1) << 16, 8)});
    for (int i = 0; i < (1 << 16); ++i) {
        const Bytes count = le(1000, 8);
        nested.insert(nested.end(), count.begin(), count.end());
    }
    EXPECT_ERROR_WITHIN_CAP([&] { decodeTypeThenValue(nested); });
    EXPECT_ERROR_WITHIN_CAP([&] { readTypeThenValue(nested); });
}

// The errors themselves: a count beyond the budget fails before anything is made (code 2, as a
// count beyond the bytes does); elements that each spend a share fail where the budget runs out
// (code 21, the budget in the text).
TEST(ValueReaderBounds, ErrorsAndWhatStillDecodes) {
    const Error count = raised([] { decodeTypeThenValue(fromHex("15130100000000000000000000100000000000")); });
    EXPECT_EQ(count.domain(), "StreamErrors");
    EXPECT_EQ(count.code(), 2);
    EXPECT_EQ(count.component(), "Oktra.ValueReader");

    const Bytes form = concat({typeForm(TypeVector::make(voids(1200))), le(60000, 8)});
    const Error share = raised([&] { decodeTypeThenValue(form); });
    EXPECT_EQ(share.domain(), "StreamErrors");
    EXPECT_EQ(share.code(), 21);
    // 2^16, the 1202 nodes of the type, and the vector's count field.
    EXPECT_EQ(share.message(),
              "More than 66746 values that take no byte "
              "[Oktra::ValueReader::`anonymous-namespace'::Reader::readType].");

    // What a decode may make: a big tuple of voids once (the type pays for its nodes), 2^16
    // voids from a count alone, and elements that read a field paying for a few empty members.
    EXPECT_EQ(ValueTuple::cast(decodeTypeThenValue(typeForm(voids(100000))))->size(), 100000u);
    EXPECT_EQ(ValueVector::cast(decodeTypeThenValue(concat({typeForm(TypeVector::make(TypeVoid::instance())),
                                                            le(StreamBounds::emptyValueAllowance, 8)})))
                  ->size(),
              StreamBounds::emptyValueAllowance);
    // Each element here is a tuple and seven voids, which its one field pays for.
    std::vector<std::shared_ptr<const Type>> members(7, TypeVoid::instance());
    members.insert(members.begin(), TypeUInt8::instance());
    const auto paid = TypeVector::make(TypeTuple::make(members));
    Bytes elements = concat({typeForm(paid), le(200000, 8)});
    elements.resize(elements.size() + 200000, 7);
    EXPECT_EQ(ValueVector::cast(decodeTypeThenValue(elements))->size(), 200000u);

    // A mat of no rows reads nothing, yet each of its forms makes a piece per column: the columns
    // are spent from the same budget, over the whole decode.
    const auto rowless = [](uint64_t columns) { return TypeMat::make(TypeUInt8::instance(), columns, 0); };
    const Error columns = raised([&] { decodeTypeThenValue(typeForm(rowless(uint64_t(1) << 40))); });
    EXPECT_EQ(columns.domain(), "StreamErrors");
    EXPECT_EQ(columns.code(), 21);
    EXPECT_EQ(columns.message(),
              "More than 65538 values that take no byte "
              "[Oktra::ValueReader::`anonymous-namespace'::Reader::readMat].");
    EXPECT_EQ(ValueMat::cast(decodeTypeThenValue(typeForm(rowless(60000))))->size(), 0u);
    EXPECT_EQ(
        raised([&] { decodeTypeThenValue(concat({typeForm(TypeVector::make(rowless(1000))), le(100, 8)})); }).code(),
        21);
}
