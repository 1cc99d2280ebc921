/*
 * Fixes the runtime ids of types and definitions, both as literal texts and by rebuilding the
 * hashed bytes by hand. The helpers append texts and ids to a byte vector in the encoding the
 * library uses, and md5Id turns the vector into an id text. Other tests show which properties
 * enter an id and that ids computed on several threads at once agree. Changing the encoding, a
 * type code or the order of the hashed parts breaks the literals.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_HashMD5.h"
#include "type_test_support.h"

using namespace Oktra;
using TypeTest::nameSpace;

namespace {

std::string idOf(const std::shared_ptr<const Type>& type) {
    return type->runtimeId().representation();
}

// The MD5 of raw bytes, as the id text: the reference the field encoding must agree with.
std::string md5Id(const std::vector<uint8_t>& bytes) {
    // Only the digest and its conversion to an id come from the library here. The field encoding
    // is left to the append helpers, which keeps the comparison independent of it.
    auto md5 = HashMD5::make();
    md5->update(bytes.data(), bytes.size());
    return runtimeIdFromDigest(*md5).representation();
}

// A text is written as its length in eight bytes, lowest first, then its characters. "int64" gives
// 05, seven zero bytes and five characters, 13 bytes in all. The length keeps neighbouring texts
// apart: "ab", "c" and "a", "bc" encode differently.
void append(std::vector<uint8_t>& bytes, const std::string& text) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(uint64_t(text.size()) >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// An id is always 16 bytes, so it goes in without a length.
void append(std::vector<uint8_t>& bytes, const UUId& id) {
    for (uint8_t b : id.bytes()) bytes.push_back(b);
}

// All sixteen bytes of this UUId differ, so a change in their order would change the digests
// below.
const NameSpace ns = nameSpace("00112233-4455-6677-8899-aabbccddeeff", "ns");

}  // namespace

// Stored in files and sent to peers: these texts never change.
TEST(RuntimeIds, TypesAreByteExact) {
    const auto int64 = TypeInt64::instance();
    const auto string = TypeString::instance();
    // The key of any_concept is listed twice with one id, since make and anyConcept() must agree.
    // The variant of int64 and string is listed in both orders with two ids, since the order of
    // members counts.
    const struct {
        std::shared_ptr<const Type> type;
        const char* id;
    } cases[] = {
        {TypeVoid::instance(), "e17d3587-b35b-a265-5fd5-50b2cc6ca5e4"},
        {int64, "b6b5549c-282e-7c7d-00e2-eda90d060364"},
        {string, "433964f2-70d8-6208-f782-3ee877a4776b"},
        {TypeAny::instance(), "7f27cd44-482d-67ce-4a3a-e80a61b26bed"},
        {TypeAnyConcept::instance(), "0de7969f-617b-aac3-24fb-64d9b7249fff"},
        {TypeTuple::make({}), "ffe51d3e-7d82-9723-7588-704eeddc6ab2"},
        {TypeOptional::make(int64), "14cd59d4-9d90-bac1-5572-39630c43abfc"},
        {TypeMap::make(string, int64), "e40e3789-cbae-1781-6c0c-90cd144877be"},
        {TypeVec::make(TypeFloat::instance(), 3), "f06ed0e4-7902-caf5-5c1b-7924ca331a66"},
        {TypeKey::make(TypeAnyConcept::instance()), "13fcb8fc-30fd-50cb-d8c0-09aa0ad4b2ea"},
        {TypeKey::anyConcept(), "13fcb8fc-30fd-50cb-d8c0-09aa0ad4b2ea"},
        {TypeVariant::make({int64, string}), "b1506fde-5ad6-3500-54d5-d856830599c2"},
        {TypeVariant::make({string, int64}), "d1845c2b-4570-94cd-cc75-72c5686c9c77"},
    };
    for (const auto& c : cases) EXPECT_EQ(idOf(c.type), c.id) << c.type->representation();
}

TEST(RuntimeIds, DefinitionsAreByteExact) {
    auto colors = TypeEnumerationDescriptor::make("Color", "documentation does not enter");
    colors->addCase("red", "");
    colors->addCase("green", "");
    EXPECT_EQ(runtimeIdOfEnumeration(TypeName(ns, "Color"), *colors).representation(),
              "e78ccbe2-9da2-e664-be3b-ae84aec405fb");

    const auto pet = TypeTest::makeConcept(ns, "Pet");
    EXPECT_EQ(pet->runtimeId().representation(), "92051daa-3052-8dd2-3a6a-652445e2fd84");
    // A club and a parentless concept with the same name share one id, because the kind is not
    // part of the bytes. The id alone therefore cannot tell them apart.
    EXPECT_EQ(runtimeIdOfClub(TypeName(ns, "Pet")).representation(), "92051daa-3052-8dd2-3a6a-652445e2fd84");
    // With a parent, the parent also enters the id.
    EXPECT_EQ(TypeTest::makeConcept(ns, "Dog", pet)->runtimeId().representation(),
              "5a066361-9bd9-d461-3ad8-f1b70dfb42ae");

    const auto point =
        TypeTest::makeStructure(ns, "Point", {{"x", TypeFloat::instance()}, {"y", TypeFloat::instance()}});
    EXPECT_EQ(point->runtimeId().representation(), "7fd38829-5cb2-fefd-f5f1-d621feb0005c");

    // An attachment's id is made from its name, its key type and its document type.
    EXPECT_EQ(runtimeIdOfAttachment(TypeName(ns, "shapes"), TypeKey::make(pet), point).representation(),
              "a71a17c7-9149-1735-19bd-e0d8696d9412");
}

// The same ids computed from the bytes the field encoding is defined to produce, through MD5 alone.
TEST(RuntimeIds, AgreeWithTheirBytes) {
    // Built-in types start with sixteen zero bytes where a definition has its namespace's UUId.
    // Adding 8 length bytes and 5 characters gives 29.
    std::vector<uint8_t> int64(16, 0);
    append(int64, "int64");
    ASSERT_EQ(int64.size(), 29u);
    EXPECT_EQ(md5Id(int64), idOf(TypeInt64::instance()));

    std::vector<uint8_t> color;
    append(color, ns.uuid());
    for (const char* text : {"Color", "red", "green"}) append(color, text);
    // 16 for the UUId, 13 for "Color", 11 for "red" and 13 for "green" make 53. No count of cases
    // and no documentation is written.
    ASSERT_EQ(color.size(), 53u);
    EXPECT_EQ(md5Id(color), "e78ccbe2-9da2-e664-be3b-ae84aec405fb");

    // mat: code, element id, columns, rows, little-endian.
    const auto mat = TypeMat::make(TypeDouble::instance(), 2, 3);
    // The code is decimal 18, which is 0x12; the codes further down are written in hexadecimal.
    std::vector<uint8_t> matBytes = {18};
    // The element goes in as its plain id with no code before it, unlike the field types of a
    // structure.
    append(matBytes, TypeDouble::instance()->runtimeId());
    // n is 64 bits wide because the shift goes up to 56, which would be undefined on a 32-bit
    // value.
    for (uint64_t n : {2u, 3u})
        for (int i = 0; i < 8; ++i) matBytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
    EXPECT_EQ(md5Id(matBytes), idOf(mat));

    // A structure field writes its name, then its type through the type writer (0A for float).
    std::vector<uint8_t> point;
    append(point, ns.uuid());
    append(point, "Point");
    append(point, "x");
    // A primitive such as float is this one byte, with no id after it.
    point.push_back(0x0a);
    append(point, "y");
    point.push_back(0x0a);
    EXPECT_EQ(md5Id(point), "7fd38829-5cb2-fefd-f5f1-d621feb0005c");

    // The attachment writes key<Pet> as 1D 1E + Pet's id, and Point as 1C + its id.
    const auto pet = TypeTest::makeConcept(ns, "Pet");
    const auto pointType =
        TypeTest::makeStructure(ns, "Point", {{"x", TypeFloat::instance()}, {"y", TypeFloat::instance()}});
    std::vector<uint8_t> shapes;
    append(shapes, ns.uuid());
    append(shapes, "shapes");
    // The key code comes first, then the code of its concept element and the element's id. With 16
    // + 14 bytes before and 1 + 16 after for Point, the attachment hashes 65 bytes.
    shapes.push_back(0x1d);
    shapes.push_back(0x1e);
    append(shapes, pet->runtimeId());
    shapes.push_back(0x1c);
    append(shapes, pointType->runtimeId());
    EXPECT_EQ(md5Id(shapes), "a71a17c7-9149-1735-19bd-e0d8696d9412");
}

TEST(RuntimeIds, DependOnWhatMakesTheType) {
    const auto f = TypeFloat::instance();
    const auto d = TypeDouble::instance();
    // The two vecs are made separately, so equal ids come from equal content and not from a shared
    // object.
    EXPECT_EQ(TypeVec::make(f, 3)->runtimeId(), TypeVec::make(f, 3)->runtimeId());
    EXPECT_NE(TypeVec::make(f, 3)->runtimeId(), TypeVec::make(f, 4)->runtimeId());
    EXPECT_NE(TypeMat::make(d, 2, 3)->runtimeId(), TypeMat::make(d, 3, 2)->runtimeId());
    EXPECT_EQ(TypeVector::make(TypeString::instance())->runtimeId(),
              TypeVector::make(TypeString::instance())->runtimeId());
    // Kinds with one element differ by their code alone.
    const auto i = TypeInt32::instance();
    // A set drops repeated ids, so a size of 6 proves that all six kinds differ for the same
    // element.
    std::set<UUId> ids = {TypeOptional::make(i)->runtimeId(), TypeVector::make(i)->runtimeId(),
                          TypeSet::make(i)->runtimeId(),      TypeXArray::make(i)->runtimeId(),
                          TypeTuple::make({i})->runtimeId(),  TypeVariant::make({i})->runtimeId()};
    EXPECT_EQ(ids.size(), 6u);

    // Documentation and the namespace's display name never enter; the order of cases does.
    const NameSpace renamed = nameSpace("00112233-4455-6677-8899-aabbccddeeff", "other name");
    auto a = TypeEnumerationDescriptor::make("E", "one");
    a->addCase("x", "doc");
    a->addCase("y", "");
    auto b = TypeEnumerationDescriptor::make("E", "two");
    b->addCase("x", "");
    b->addCase("y", "other");
    auto swapped = TypeEnumerationDescriptor::make("E", "");
    swapped->addCase("y", "");
    swapped->addCase("x", "");
    // The two sides differ in documentation and in the namespace's display name, yet agree.
    EXPECT_EQ(runtimeIdOfEnumeration(TypeName(ns, "E"), *a), runtimeIdOfEnumeration(TypeName(renamed, "E"), *b));
    EXPECT_NE(runtimeIdOfEnumeration(TypeName(ns, "E"), *a), runtimeIdOfEnumeration(TypeName(ns, "E"), *swapped));

    const auto pet = TypeTest::makeConcept(ns, "Pet");
    // The same name with and without a parent gives two different concepts.
    EXPECT_NE(runtimeIdOfConcept(TypeName(ns, "Dog"), pet), runtimeIdOfConcept(TypeName(ns, "Dog"), nullptr));
}

// Every call builds its own hasher: ids computed on many threads at once agree.
TEST(RuntimeIds, AreThreadSafe) {
    // The same id as map<string, int64> has in the table of literals above.
    const std::string expected = "e40e3789-cbae-1781-6c0c-90cd144877be";
    std::vector<std::thread> threads;
    // The threads only count mismatches, 1600 comparisons in all; the single expectation runs on
    // the main thread after the joins.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                if (idOf(TypeMap::make(TypeString::instance(), TypeInt64::instance())) != expected) ++wrong;
        });
    // The lambdas hold expected and wrong by reference, so the threads must end before these go
    // out of scope. Destroying a thread that is still joinable would also terminate the program.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
