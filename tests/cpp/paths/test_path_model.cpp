/*
 * Checks paths into a document: their texts, comparison, sub-paths, the regular form and the
 * encoding. A path is started by one of the from functions, and each chained call appends to that
 * same object and returns it, so a path that must stay unchanged has to be copied first. Copies
 * have their own list but share the component objects. For storage a path becomes a vector of any
 * values, a kind followed by its content for each component, and decoding reads these pairs back.
 */
#include <functional>
#include <limits>

#include "Oktra_ValueWriter.h"
#include "paths/path_test_support.h"
#include "serialization/definitions_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

// A path with every kind of component, its keys of several kinds.
std::shared_ptr<Path> everyKind(const UUId& position) {
    // The keys differ in type on purpose, a tuple, a string and a negative int64, and the path
    // ends in an empty field name, which must survive encoding as well.
    auto tupleKey = ValueTuple::make({i32(1), str("t")});
    return Path::fromField("items")
        ->index(2)
        ->key(str("k"))
        ->position(position)
        ->unwrap()
        ->entry(tupleKey)
        ->index(0)
        ->element(3)
        ->key(i64(-5))
        ->field("");
}

}  // namespace

// The root is written as a lone dot, but a path that starts with an index or a key has no dot in
// front: "[2]", not ".[2]".
TEST(PathModel, Texts) {
    const UUId position("00112233-4455-6677-8899-aabbccddeeff");
    const std::vector<std::pair<std::shared_ptr<Path>, std::string>> cases = {
        {Path::fromField("items")->index(2)->field("name"), ".items[2].name"},
        {Path::fromField("m")->key(str("k")), ".m['k']"},
        {Path::fromField("m")->entry(str("k"))->index(0), ".m['k'].entry[0]"},
        {Path::fromField("s")->element(3), ".s.element[3]"},
        {Path::fromField("o")->unwrap(), ".o!"},
        {Path::make(), "."},
        {Path::fromIndex(2), "[2]"},
        {Path::fromField("a")->field("b"), ".a.b"},
        {Path::fromElement(0), ".element[0]"},
        {Path::fromKey(i32(-7)), "[-7]"},
        {Path::fromPosition(position), "[{00112233-4455-6677-8899-aabbccddeeff}]"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(path->representation(), expected);

    const auto path = Path::fromField("items")->index(2)->field("name");
    // The argument counts components: 2 keeps the field and the index. With 0 the result is empty,
    // not the "." of a root path.
    EXPECT_EQ(path->representationUpTo(0), "");
    EXPECT_EQ(path->representationUpTo(2), ".items[2]");
    // The text of a component, unlike that of a path, also names the type of its value; an index
    // is held as a uint64.
    EXPECT_EQ(path->components()[1]->representation(), "{type: Index, value: 2:uint64}");
    EXPECT_EQ(path->components()[0]->representation(), "{type: Field, value: 'items':string}");
}

TEST(PathModel, BuildersCopyTheirValuesAndAppendingSharesComponents) {
    auto key = ValueTuple::make({i32(1), str("t")});
    const auto path = Path::fromKey(key);
    // The path took a copy of the tuple, so changing the original from 1 to 2 must not show.
    // Otherwise a path could change after it had been built or compared.
    key->set(0, i32(2));
    EXPECT_EQ(path->representation(), "[(1, 't')]");

    // Appending to itself doubles the path.
    const auto a = Path::fromField("a");
    // Source and target are the same list here, so the append must not follow its own growth: one
    // component becomes exactly two. The object a itself is changed by the call.
    EXPECT_EQ(a->path(a)->representation(), ".a.a");

    // Copies and sub-paths do not see later appends, nor the other way round.
    const auto original = Path::fromField("a");
    const auto copy = original->copy();
    // The results are ignored because both calls change their object in place. Each path now has
    // its own second component.
    original->index(1);
    copy->field("b");
    EXPECT_EQ(original->representation(), ".a[1]");
    EXPECT_EQ(copy->representation(), ".a.b");
    // The pointers are equal, so copying duplicates the list but not the components in it.
    EXPECT_EQ(copy->components()[0], original->components()[0]);
}

// Equality needs the same components in the same number, and the kind counts as well as the value:
// index 0 and element 0 differ.
TEST(PathModel, EqualityPrefixesAndPredicates) {
    const auto a = Path::fromField("a");
    const auto a0 = Path::fromField("a")->index(0);
    EXPECT_TRUE(Path::fromField("a")->index(0)->isEqual(*a0));
    EXPECT_FALSE(a->isEqual(*a0));
    // hasPrefix compares only the components that both paths have, so it holds in either
    // direction: .a against .a[0] and .a[0] against .a. The root has no components and therefore
    // matches too, while .b fails at the first one.
    EXPECT_TRUE(a->hasPrefix(*a0));
    EXPECT_TRUE(a0->hasPrefix(*a));
    EXPECT_TRUE(Path::make()->hasPrefix(*a0));
    EXPECT_FALSE(Path::fromField("b")->hasPrefix(*a0));
    EXPECT_FALSE(Path::fromIndex(0)->isEqual(*Path::fromElement(0)));

    struct Case {
        std::shared_ptr<Path> path;
        bool regular, element, entryKey;
    };
    // A path with an Entry or an Element is not regular. An entry key path needs index 0 directly
    // after its first Entry; index 1, a field or nothing at all does not qualify.
    const std::vector<Case> cases = {
        {Path::make(), true, false, false},
        {Path::fromField("m")->key(str("k")), true, false, false},
        {Path::fromField("m")->entry(str("k"))->index(0), false, false, true},
        {Path::fromField("m")->entry(str("k"))->index(1), false, false, false},
        {Path::fromField("m")->entry(str("k")), false, false, false},
        {Path::fromField("m")->entry(str("k"))->field("x"), false, false, false},
        // Only the first Entry counts.
        {Path::fromEntry(str("k"))->index(1)->entry(str("j"))->index(0), false, false, false},
        {Path::fromField("s")->element(1), false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path->representation());
        EXPECT_EQ(c.path->isRegular(), c.regular);
        EXPECT_EQ(c.path->isElementPath(), c.element);
        EXPECT_EQ(c.path->isEntryKeyPath(), c.entryKey);
    }
}

// Ancestors run from the path itself down to the root, so a path of three components gives four,
// and the root gives just itself.
TEST(PathModel, SubPaths) {
    const auto path = Path::fromField("a")->index(1)->unwrap();
    std::vector<std::string> texts;
    for (const auto& ancestor : path->ancestors()) texts.push_back(ancestor->representation());
    EXPECT_EQ(texts, (std::vector<std::string>{".a[1]!", ".a[1]", ".a", "."}));
    ASSERT_EQ(Path::make()->ancestors().size(), 1u);
    EXPECT_TRUE(Path::make()->ancestors()[0]->isRoot());

    EXPECT_EQ(path->parent()->representation(), ".a[1]");
    EXPECT_EQ(path->lastComponent()->representation(), "!");
    // Asking the root for its last component is allowed and gives a root component. Asking for
    // that component's value, or for the parent, throws, as shown below.
    EXPECT_TRUE(Path::make()->lastComponent()->isRoot());
    EXPECT_TRUE(ValueUInt64::cast(Path::fromIndex(7)->lastComponentValue())->value() == 7);
    // fromComponent(n) drops the first n components and toComponent(n) keeps the first n. Their
    // limits differ: with three components toComponent accepts 3 and returns the whole path, but
    // fromComponent(3) throws, and so does fromComponent(0) on the root.
    EXPECT_EQ(path->fromComponent(1)->representation(), "[1]!");
    EXPECT_EQ(path->toComponent(0)->representation(), ".");
    EXPECT_EQ(path->toComponent(3)->representation(), ".a[1]!");

    const auto root = Path::make();
    expectError(raised([&] { root->parent(); }), "Oktra.Path", "PathErrors", 0,
                "unexpected root Path [Oktra::Path::parent].");
    expectError(raised([&] { root->lastComponentValue(); }), "Oktra.Path", "PathErrors", 0,
                "unexpected root Path [Oktra::Path::lastComponentValue].");
    expectError(raised([&] { path->fromComponent(3); }), "Oktra.Path", "PathErrors", 20,
                "invalid index 3 [Oktra::Path::fromComponent].");
    expectError(raised([&] { root->fromComponent(0); }), "Oktra.Path", "PathErrors", 20,
                "invalid index 0 [Oktra::Path::fromComponent].");
    expectError(raised([&] { path->toComponent(4); }), "Oktra.Path", "PathErrors", 20,
                "invalid index 4 [Oktra::Path::toComponent].");

    // An index of -1 from Python arrives as the largest uint64.
    const Error error = raised([&] { path->fromComponent(std::numeric_limits<uint64_t>::max()); });
    EXPECT_EQ(error.component(), "Oktra.Path");
    const std::string tail = ":PathErrors:20:invalid index 18446744073709551615 [Oktra::Path::fromComponent].";
    const std::string whole = error.what();
    // Only the end of the message is compared. This check must stop the test when the message is
    // too short, because the subtraction below would wrap around.
    ASSERT_GE(whole.size(), tail.size());
    EXPECT_EQ(whole.substr(whole.size() - tail.size()), tail);
}

// Regularizing turns an Entry, with the index behind it, into a Key, and an Element into an Index.
// So .m['k'].entry[1].x becomes .m['k'].x. Index 0 and index 1 both end at .m['k'], which means
// the original path cannot be recovered from the result.
TEST(PathModel, Regularized) {
    const std::vector<std::pair<std::shared_ptr<Path>, std::string>> cases = {
        {Path::fromField("m")->entry(str("k"))->index(1)->field("x"), ".m['k'].x"},
        {Path::fromField("m")->entry(str("k"))->index(0), ".m['k']"},
        {Path::fromField("m")->entry(str("k")), ".m['k']"},
        {Path::fromField("s")->element(2), ".s[2]"},
        {Path::fromField("s")->element(2)->field("y")->entry(i32(3))->index(1), ".s[2].y[3]"},
    };
    for (const auto& [path, expected] : cases) {
        const auto regular = path->regularized();
        EXPECT_EQ(regular->representation(), expected);
        EXPECT_TRUE(regular->isRegular());
        // Regularizing a second time must change nothing.
        EXPECT_TRUE(regular->regularized()->isEqual(*regular));
    }
    const auto regular = Path::fromField("a")->index(0);
    // A path that is already regular keeps its component objects instead of getting new ones.
    EXPECT_EQ(regular->regularized()->components()[0], regular->components()[0]);

    // Only an Index may follow an Entry, since an entry consists of a key and a value. The message
    // names the path up to and including the Entry.
    expectError(raised([] { Path::fromField("m")->entry(str("k"))->field("x")->regularized(); }), "Oktra.Path",
                "PathErrors", 2, "expected Index, got Field at subpath .m['k'].entry [Oktra::Path::regularized].");
}

TEST(PathModel, StreamBinaryForms) {
    // The first 8 bytes are the element count, lowest byte first. The root has no components, so
    // the count of 0 is all there is.
    EXPECT_EQ(hex(Path::make()->encode(binary())), "0000000000000000");
    EXPECT_EQ(Path::fromField("a")->encode(binary()), bytesOf("0200000000000000 010204 010f010000000000000061"));
    // An unwrap has no value to store but still takes two elements, so the count is 2 and the
    // pairs stay aligned.
    EXPECT_EQ(Path::fromUnwrap()->encode(binary()), bytesOf("0200000000000000 010200 0100"));
}

// Compares both the components and the text after decoding, under each codec, because a path with
// every kind would expose a kind or key type that one codec loses.
TEST(PathModel, EncodingRoundTripsEveryKindUnderEveryCodec) {
    const auto path = everyKind(UUId::create());
    for (const auto& codec : allCodecs()) {
        SCOPED_TRACE(codec->name());
        // The blob is not const because a stray byte is appended to it further down.
        Blob blob = path->encode(codec);
        const auto back = Path::decode(blob, codec, nullptr);
        EXPECT_TRUE(back->isEqual(*path)) << back->representation();
        EXPECT_EQ(back->representation(), path->representation());
        // Bytes after the path are not examined.
        blob.push_back(0xff);
        EXPECT_TRUE(Path::decode(blob, codec, nullptr)->isEqual(*path));
    }
    EXPECT_TRUE(Path::decode(Path::make()->encode(binary()), binary(), nullptr)->isRoot());
}

// A key of a named structure type can be decoded only when the definitions know that type. The
// other round trips pass null because their keys use built-in types.
TEST(PathModel, DecodingKeysOfNamedTypesUsesTheDefinitions) {
    const auto point = structure("Point", {{"x", int32Type(), nullptr}});
    auto key = ValueStructure::make(point);
    key->set("x", i32(4));
    const auto path = Path::fromField("m")->entry(key)->index(0)->field("x");
    const Blob blob = path->encode(binary());
    EXPECT_TRUE(Path::decode(blob, binary(), SerializationTest::TestDefinitions::make(point))->isEqual(*path));
    // The same bytes with definitions that lack Point must fail, not give a path with a missing
    // key.
    EXPECT_EQ(raised([&] { Path::decode(blob, binary(), SerializationTest::TestDefinitions::make()); }).code(), 85);
}

// The stored form is untrusted: malformed pairs fail with the value layer's errors, pairs of
// unknown kinds are passed over.
TEST(PathModel, DecodingMalformedForms) {
    // Writes the given contents as the stored vector directly, without the path builders, so that
    // wrong kinds, wrong types and odd counts can be produced.
    auto pairsOf = [](const std::vector<ValuePtr>& contents) {
        auto pairs = ValueVector::make(TypeVector::vectorOfAny(), false, nullptr);
        for (const auto& content : contents) pairs->append(ValueAny::make(content));
        return ValueWriter::encode(pairs, binary());
    };
    auto decode = [](const Blob& blob) { return Path::decode(blob, binary(), nullptr); };

    // Kind 9 is unknown, so its pair is skipped as a whole and decoding goes on with the field
    // "a".
    EXPECT_EQ(decode(pairsOf({ValueUInt8::make(9), str("x"), ValueUInt8::make(4), str("a")}))->representation(), ".a");
    // A kind without its content leaves a vector of one element, and reading index 1 fails.
    expectError(raised([&] { decode(pairsOf({ValueUInt8::make(4)})); }), "Oktra.ValueVector", "ContainerErrors", -2,
                "Index 1 is out of range [Oktra::ValueVector::at].");
    // The kind must be a uint8; the same number 4 as a uint16 is refused. The next two checks give
    // the same code for contents whose type does not fit their kind.
    EXPECT_EQ(raised([&] { decode(pairsOf({ValueUInt16::make(4), str("a")})); }).code(), 110);
    EXPECT_EQ(raised([&] { decode(pairsOf({ValueUInt8::make(1), i64(3)})); }).code(), 110);
    EXPECT_EQ(raised([&] { decode(pairsOf({ValueUInt8::make(3), str("a")})); }).code(), 110);

    // Built by hand because pairsOf fills every any. The content of the pair is an any that holds
    // nothing.
    auto withEmptyAny = ValueVector::make(TypeVector::vectorOfAny(), false, nullptr);
    withEmptyAny->append(ValueAny::make(ValueUInt8::make(0)));
    withEmptyAny->append(ValueAny::make());
    EXPECT_EQ(raised([&] { decode(ValueWriter::encode(withEmptyAny, binary())); }).code(), 10);

    // A forged count fails as the stream's end, before anything is sized from it.
    const Error forged = raised([&] { decode(bytesOf("ffffffffffffff7f 010200 0100")); });
    // The count in these bytes is 2^63 - 1, while only two elements follow. The error must come
    // from reading past the end, not from a failed allocation.
    EXPECT_EQ(forged.domain(), "StreamErrors");
    EXPECT_EQ(forged.code(), 2);
    // Nesting inside a key is bounded.
    Blob deep = bytesOf("0200000000000000 010200 01");
    // Adds 300 levels of nesting at two bytes each, so a very small input would cause deep
    // recursion if no limit stopped it.
    for (int i = 0; i < 300; ++i) {
        deep.push_back(25);  // an any holding an any ...
        deep.push_back(1);
    }
    // Ends the chain, so that the expected error comes from the depth and not from data that runs
    // out.
    deep.push_back(0);
    EXPECT_EQ(raised([&] { decode(deep); }).code(), 20);
}
