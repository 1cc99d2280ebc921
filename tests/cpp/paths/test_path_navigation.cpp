/*
 * Checks how a Path walks a document to read, write, patch or type a portion of it. Each
 * navigation test builds a new Fixture, whose default document has one field for each container
 * kind, and then drives paths built step by step against it. Errors are compared by domain, code
 * and often the whole message. Two ways of writing run through the tests: set serves regular
 * paths, and patch serves paths that go through an Element or Entry step, where set contents or
 * map keys change. The refusal tests compare the target with a copy taken beforehand, so a failed
 * call must leave no trace.
 */
#include <random>

#include "paths/path_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

// struct Doc { v: vec<int32, 3>, a: int32, m: map<string, int32>, s: set<string>,
//              o: optional<int32>, t: tuple<int32, string>, x: xarray<int32>, n: any,
//              q: map<Key, int32> } with struct Key { name: string, rank: int32 }.
struct Fixture {
    // The order of the members matters, because initializers run in declaration order: docType
    // reads keyType for the field q, and doc reads docType.
    std::shared_ptr<const TypeStructure> keyType =
        structure("Key", {{"name", stringType(), nullptr}, {"rank", int32Type(), nullptr}});
    std::shared_ptr<const TypeStructure> docType =
        structure("Doc", {{"v", TypeVec::make(int32Type(), 3), nullptr},
                          {"a", int32Type(), nullptr},
                          {"m", TypeMap::make(stringType(), int32Type()), nullptr},
                          {"s", TypeSet::make(stringType()), nullptr},
                          {"o", TypeOptional::make(int32Type()), nullptr},
                          {"t", TypeTuple::make({int32Type(), stringType()}), nullptr},
                          {"x", TypeXArray::make(int32Type()), nullptr},
                          {"n", TypeAny::instance(), nullptr},
                          {"q", TypeMap::make(keyType, int32Type()), nullptr}});
    // The tests lean on the defaults made here: numbers are 0, so v starts as (0, 0, 0), while m
    // and q have no entries and o is nil.
    std::shared_ptr<ValueStructure> doc = ValueStructure::make(docType);

    // Each call builds a new structure, so a lookup with keyOf("c", 1) finds an entry by the
    // content of its key, not by identity.
    std::shared_ptr<ValueStructure> keyOf(const std::string& name, int32_t rank) const {
        auto key = ValueStructure::make(keyType);
        key->set("name", str(name));
        key->set("rank", i32(rank));
        return key;
    }
};

}  // namespace

TEST(PathNavigation, AtReturnsThePortionInsideTheTarget) {
    Fixture f;
    f.doc->set("m", stringIntMap({{"k", 1}}));
    f.doc->set("s", stringSet({"a", "b"}));
    // These first comparisons are between handles, not contents: `at` gives back the very object
    // the document holds, and the root path gives the document itself.
    EXPECT_EQ(Path::make()->at(f.doc), f.doc);
    EXPECT_EQ(Path::fromField("m")->at(f.doc), f.doc->at("m"));
    EXPECT_EQ(Path::fromField("m")->key(str("k"))->at(f.doc), ValueMap::cast(f.doc->at("m"))->at(str("k")));
    // An Entry stands for the pair (key, value), so Index 0 after it is the key and Index 1 the
    // value.
    EXPECT_EQ(Path::fromField("m")->entry(str("k"))->at(f.doc)->representation(), "('k', 1)");
    EXPECT_EQ(Path::fromField("m")->entry(str("k"))->index(0)->at(f.doc)->representation(), "'k'");
    EXPECT_EQ(Path::fromField("s")->index(1)->at(f.doc)->representation(), "'b'");
    // Index and Element both read a set by ordinal in its sorted order, so in {'a', 'b'} ordinal 1
    // is 'b' and 0 is 'a'. They differ only when something is written through them.
    EXPECT_EQ(Path::fromField("s")->element(0)->at(f.doc)->representation(), "'a'");
    EXPECT_EQ(Path::fromField("v")->index(2)->at(f.doc)->representation(), "0");

    // A set element is a copy: changing it leaves the set as it was.
    auto sets = ValueSet::make(TypeSet::make(TypeSet::make(int32Type())));
    sets->add(int32Set({1}));
    ValueSet::cast(Path::fromIndex(0)->at(sets))->add(i32(2));
    EXPECT_EQ(sets->representation(), "{{1}}");
}

TEST(PathNavigation, WalkErrors) {
    Fixture f;
    auto x = ValueXArray::cast(f.doc->at("x"));
    // This position is inserted without a value, so it is known to the xarray but has no element.
    // That is a different error (32) from a position the xarray has never seen (30), tested at the
    // end.
    const UUId empty = UUId::create();
    x->insertPosition(ValueXArray::endMarker(), empty);
    struct Case {
        std::shared_ptr<Path> path;
        std::string domain;
        int64_t code;
        std::string message;
    };
    // The subpath in a message is the part already walked before the failing step: .o for a Field
    // step taken on o. When the first step fails that part is empty, which leaves two spaces
    // before the bracket. The last two cases carry the name of the container's own `at` and a
    // negative code, since there the kind of step was right and the lookup itself failed.
    const std::vector<Case> cases = {
        {Path::fromField("a")->index(0), "PathErrors", 1, "unsupported type int32 [Oktra::Path::at]."},
        {Path::fromField("o")->field("x"), "PathErrors", 2,
         "expected Unwrap, got Field at subpath .o [Oktra::Path::at]."},
        {Path::fromIndex(0), "PathErrors", 2, "expected Field, got Index at subpath  [Oktra::Path::at]."},
        {Path::fromField("m")->index(0), "PathErrors", 2, "expected Key, got Index at subpath .m [Oktra::Path::at]."},
        {Path::fromField("s")->key(str("a")), "PathErrors", 2,
         "expected Index, got Key at subpath .s [Oktra::Path::at]."},
        {Path::fromField("x")->position(empty), "ContainerErrors", 32,
         "no element at position " + empty.bracedRepresentation() + " [Oktra::Path::at]."},
        {Path::fromField("m")->key(str("k")), "ContainerErrors", -1, "Key 'k' not found [Oktra::ValueMap::at]."},
        {Path::fromField("v")->index(3), "ContainerErrors", -2, "Index 3 is out of range [Oktra::ValueVec::at]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path->representation());
        const Error error = raised([&] { c.path->at(f.doc); });
        EXPECT_EQ(error.domain(), c.domain);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
    }
    // A newly created UUId was never inserted, hence 30 and not the 32 of the empty position
    // above.
    EXPECT_EQ(raised([&] { Path::fromField("x")->position(UUId::create())->at(f.doc); }).code(), 30);
}

TEST(PathNavigation, SetReplacesInPlace) {
    Fixture f;
    // The last step of a path names the place to write, so it need not hold anything yet: Key adds
    // the entry 'k' to an empty map, and Unwrap fills a nil optional and an empty any.
    Path::fromField("v")->index(1)->set(f.doc, i32(5));
    Path::fromField("m")->key(str("k"))->set(f.doc, i32(1));
    Path::fromField("o")->unwrap()->set(f.doc, i32(3));
    Path::fromField("t")->index(1)->set(f.doc, str("u"));
    Path::fromField("n")->unwrap()->set(f.doc, str("any"));
    Path::fromField("a")->set(f.doc, i32(9));
    EXPECT_EQ(f.doc->at("v")->representation(), "(0, 5, 0)");
    EXPECT_EQ(f.doc->at("m")->representation(), "{'k': 1}");
    EXPECT_EQ(f.doc->at("o")->representation(), "Optional(3)");
    EXPECT_EQ(f.doc->at("t")->representation(), "(0, 'u')");
    EXPECT_EQ(ValueAny::cast(f.doc->at("n"))->unwrap()->representation(), "'any'");
    EXPECT_EQ(f.doc->at("a")->representation(), "9");

    const UUId position = UUId::create();
    // Inserting at the end marker puts the position last, still without an element; the set that
    // follows gives it the value 4.
    ValueXArray::cast(f.doc->at("x"))->insertPosition(ValueXArray::endMarker(), position);
    Path::fromField("x")->position(position)->set(f.doc, i32(4));
    EXPECT_EQ(f.doc->at("x")->representation(), "[4]");
}

TEST(PathNavigation, SetRefusals) {
    Fixture f;
    f.doc->set("s", stringSet({"a"}));
    auto sets = ValueSet::make(TypeSet::make(TypeTuple::make({int32Type()})));
    sets->add(ValueTuple::make({i32(1)}));
    // Two of the checks below turn on this copy: the set must equal it after all refused calls,
    // including the one aimed below a set element.
    const auto before = Value::copy(sets);
    struct Case {
        std::shared_ptr<Path> path;
        ValuePtr target;
        int64_t code;
        std::string message;
    };
    // Code 0 is a root path, which has no container to write into; 20 is a path with an Entry,
    // which belongs to patch; 1 is a type that cannot be written through by that step; 2 is the
    // wrong kind of step for the type.
    const std::vector<Case> cases = {
        {Path::make(), f.doc, 0, "unexpected root Path [Oktra::Path::set]."},
        {Path::fromField("m")->entry(str("k"))->index(1), f.doc, 20,
         "the path .m['k'].entry[1] is not regular [Oktra::Path::set]."},
        {Path::fromField("s")->index(0), f.doc, 1, "unsupported type set<string> [Oktra::Path::set]."},
        // Writing below a set element would write into a copy and report success.
        {Path::fromIndex(0)->index(0), sets, 1, "unsupported type set<tuple<int32>> [Oktra::Path::set]."},
        {Path::fromField("t")->field("y"), f.doc, 2, "expected Index, got Field at subpath .t [Oktra::Path::set]."},
        {Path::fromField("m")->index(0), f.doc, 2, "expected Key, got Index at subpath .m [Oktra::Path::set]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path->representation());
        // The value is the same int32 even where the path leads to a string, as in s. The expected
        // error is about the path, so it must win over the mismatch of the value.
        expectError(raised([&] { c.path->set(c.target, i32(2)); }), "Oktra.Path", "PathErrors", c.code, c.message);
    }
    EXPECT_TRUE(sets->equal(before));
    // The way that works: patch through the element.
    Path::fromElement(0)->index(0)->patch(sets, i32(2));
    // The element (1) had its item 0 replaced by 2, which the same two steps could not do when the
    // first was an Index.
    EXPECT_EQ(sets->representation(), "{(2)}");

    // Nor does patch reach a set it would change through an Index into a set (a copy).
    auto nested = ValueSet::make(TypeSet::make(TypeSet::make(int32Type())));
    nested->add(int32Set({1}));
    // The path ends in an Element and so is not regular, yet it is refused because the Index
    // before it would hand out a copy of {1}.
    expectError(raised([&] { Path::fromIndex(0)->element(0)->patch(nested, i32(2)); }), "Oktra.Path", "PathErrors", 1,
                "unsupported type set<set<int32>> [Oktra::Path::patch].");
    EXPECT_EQ(nested->representation(), "{{1}}");
    // With Element at both levels, the change to the inner set is carried back into the outer one.
    Path::fromElement(0)->element(0)->patch(nested, i32(2));
    EXPECT_EQ(nested->representation(), "{{2}}");
}

TEST(PathNavigation, Types) {
    Fixture f;
    f.doc->set("m", stringIntMap({{"k", 1}}));
    f.doc->set("s", stringSet({"a"}));
    ValueAny::cast(f.doc->at("n"))->wrap(str("x"));
    // The result is the declared type and not what is stored: n holds a string but unwraps to any.
    // Nor must the place exist, so v[7] in a vec of 3 and an absent key still have a type. An
    // Entry that ends the path has the type of the value, while Index 0 after it has the type of
    // the key.
    const std::vector<std::pair<std::shared_ptr<Path>, std::string>> cases = {
        {Path::fromField("v")->index(7), "int32"},
        {Path::fromField("t")->index(1), "string"},
        {Path::fromField("o")->unwrap(), "int32"},
        {Path::fromField("s")->element(0), "string"},
        {Path::fromField("m")->key(str("absent")), "int32"},
        {Path::fromField("m")->entry(str("k")), "int32"},
        {Path::fromField("m")->entry(str("k"))->index(0), "string"},
        {Path::fromField("n")->unwrap(), "any"},
        {Path::fromField("q"), "map<paths::Key, int32>"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(path->type(f.doc)->representation(), expected);

    expectError(raised([&] { Path::make()->type(f.doc); }), "Oktra.Path", "PathErrors", 0,
                "unexpected root Path [Oktra::Path::type].");
    // A tuple index is checked, unlike that of a vec, because each item has its own type. The
    // number in the message is the index asked for, not the size: t has two items, so 2 is the
    // first bad index and gives Tuple2.
    expectError(raised([&] { Path::fromField("t")->index(2)->type(f.doc); }), "Oktra.Path", "PathErrors", 10,
                "Tuple2 is out of range at subpath .t [Oktra::Path::type].");
    EXPECT_EQ(raised([&] { Path::fromField("zz")->type(f.doc); }).code(), 41);
}

TEST(PathNavigation, CheckType) {
    Fixture f;
    const std::shared_ptr<const Type> root = f.docType;
    // Only a type is walked here, with no value at hand. The root path returns the given type
    // itself, where `type` raises code 0. The first argument is the name that ends up in the
    // brackets of the messages.
    EXPECT_EQ(Path::make()->checkType("check_type", root), root);
    EXPECT_EQ(Path::fromField("v")->index(2)->checkType("check_type", root)->representation(), "int32");
    // An entry is the pair (key, value), as `at` and `type` walk it.
    EXPECT_EQ(Path::fromField("m")->entry(str("k"))->index(0)->checkType("check_type", root)->representation(),
              "string");
    EXPECT_EQ(Path::fromField("m")->entry(str("k"))->index(1)->checkType("check_type", root)->representation(),
              "int32");
    EXPECT_EQ(Path::fromField("m")->entry(str("k"))->checkType("check_type", root)->representation(), "int32");
    // The content of a key is not compared with the map's key type: q is keyed by structures, yet
    // a string key passes. The walk goes on into the key type that the map declares, which is how
    // it finds rank.
    EXPECT_EQ(
        Path::fromField("q")->entry(str("k"))->index(0)->field("rank")->checkType("check_type", root)->representation(),
        "int32");
    EXPECT_EQ(Path::fromField("q")->key(str("wrong key kind"))->checkType("check_type", root)->representation(),
              "int32");
    // What an any holds cannot be known from the type, so the result is null and later steps are
    // accepted unchecked. Callers have to expect a null result without an error.
    EXPECT_EQ(Path::fromField("n")->unwrap()->field("anything")->checkType("check_type", root), nullptr);

    struct Case {
        std::shared_ptr<Path> path;
        int64_t code;
        std::string message;
    };
    // Bounds that are part of the type are enforced, so v[3] fails here although `type` accepts
    // v[7]. An Entry behaves as a tuple of two items: Index 2 is out of range and a Field is the
    // wrong kind of step.
    const std::vector<Case> cases = {
        {Path::fromField("v")->index(3), 10, "Vec3 is out of range at subpath .v [check_type]."},
        {Path::fromField("t")->index(3), 10, "Tuple3 is out of range at subpath .t [check_type]."},
        {Path::fromField("o")->index(0), 2, "expected Unwrap, got Index at subpath .o [check_type]."},
        {Path::fromField("s")->key(str("a")), 2, "expected Index, got Key at subpath .s [check_type]."},
        {Path::fromField("a")->index(0), 1, "unsupported type int32 [check_type]."},
        {Path::fromField("m")->entry(str("k"))->index(2), 10,
         "Tuple2 is out of range at subpath .m['k'].entry [check_type]."},
        {Path::fromField("m")->entry(str("k"))->field("x"), 2,
         "expected Index, got Field at subpath .m['k'].entry [check_type]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path->representation());
        expectError(raised([&] { c.path->checkType("check_type", root); }), "Oktra.Path", "PathErrors", c.code,
                    c.message);
    }
    // A matrix takes one flat index: 2 by 3 gives six items, so 5 is the last valid index and 6
    // fails.
    const auto mat = TypeMat::make(int32Type(), 2, 3);
    EXPECT_EQ(Path::fromIndex(5)->checkType("check_type", mat)->representation(), "int32");
    EXPECT_EQ(raised([&] { Path::fromIndex(6)->checkType("check_type", mat); }).message(),
              "Mat6 is out of range at subpath  [check_type].");
    EXPECT_EQ(raised([&] { Path::fromField("zz")->checkType("check_type", root); }).code(), 41);
}

TEST(PathNavigation, IsApplicable) {
    Fixture f;
    f.doc->set("m", stringIntMap({{"k", 1}}));
    f.doc->set("s", stringSet({"a"}));
    // A map with int32 keys shows that a key of the wrong type gives false, like a missing key,
    // and does not raise.
    const auto intKeys = ValueMap::make(TypeMap::make(int32Type(), int32Type()));
    intKeys->set(i32(1), i32(2));
    // The answer depends on the values present, not just on the types: o is nil and n is empty, so
    // neither can be unwrapped. It is also stricter than `at`: Index 0 of s can be read, yet the
    // answer is false, while an Entry followed by Index 0 is accepted.
    const std::vector<std::tuple<std::shared_ptr<Path>, ValuePtr, bool>> cases = {
        {Path::make(), f.doc, true},
        {Path::fromField("v")->index(2), f.doc, true},
        {Path::fromField("v")->index(3), f.doc, false},
        {Path::fromField("s")->index(0), f.doc, false},
        {Path::fromField("o")->unwrap(), f.doc, false},
        {Path::fromField("n")->unwrap(), f.doc, false},
        {Path::fromField("m")->key(str("k")), f.doc, true},
        {Path::fromField("m")->entry(str("k"))->index(0), f.doc, true},
        {Path::fromField("m")->key(str("j")), f.doc, false},
        {Path::fromField("m")->index(0), f.doc, false},
        {Path::fromField("zz"), f.doc, false},
        {Path::fromField("a")->index(0), f.doc, false},
        {Path::fromKey(str("x")), intKeys, false},
        {Path::fromKey(i32(1)), intKeys, true},
        {Path::fromField("x")->position(UUId::create()), f.doc, false},
    };
    for (const auto& [path, target, expected] : cases)
        EXPECT_EQ(path->isApplicable(target), expected) << path->representation();
}

TEST(PathNavigation, PatchChangesSetElementsAndMapKeys) {
    Fixture f;
    f.doc->set("m", stringIntMap({{"k", 1}}));
    // Changing the key keeps the value: 1 moves from 'k' to 'z', and no entry 'k' stays behind.
    Path::fromField("m")->entry(str("k"))->index(0)->patch(f.doc, str("z"));
    EXPECT_EQ(f.doc->at("m")->representation(), "{'z': 1}");

    f.doc->set("s", stringSet({"a", "c"}));
    // Ordinals follow the sorted order at the time of the call. Replacing 'a' by 'd' gives {'c',
    // 'd'}, so ordinal 1 in the next patch means 'd', not the element that was at 1 before.
    Path::fromField("s")->element(0)->patch(f.doc, str("d"));
    EXPECT_EQ(f.doc->at("s")->representation(), "{'c', 'd'}");
    // A new element equal to another one leaves one.
    Path::fromField("s")->element(1)->patch(f.doc, str("c"));
    EXPECT_EQ(f.doc->at("s")->representation(), "{'c'}");

    // A field of a structure key: the entry is taken out, changed and sorted in again.
    auto q = ValueMap::cast(f.doc->at("q"));
    q->set(f.keyOf("b", 1), i32(10));
    q->set(f.keyOf("c", 1), i32(20));
    // The new name 'a' sorts before 'b', so the entry with 20 moves from last to first place.
    Path::fromField("q")->entry(f.keyOf("c", 1))->index(0)->field("name")->patch(f.doc, str("a"));
    EXPECT_EQ(q->representation(), "{{name='a', rank=1}: 20, {name='b', rank=1}: 10}");

    // Index 1 after an Entry is the entry's value: the value changes, the key stays.
    Path::fromField("m")->entry(str("z"))->index(1)->patch(f.doc, i32(7));
    EXPECT_EQ(f.doc->at("m")->representation(), "{'z': 7}");

    // Nested: an element of a set inside an element of a set.
    auto nested = ValueSet::make(TypeSet::make(TypeSet::make(int32Type())));
    nested->add(int32Set({1, 2}));
    nested->add(int32Set({5}));
    // Sets order by size first: {5} comes before {1, 2}.
    Path::fromElement(1)->element(1)->patch(nested, i32(3));
    EXPECT_EQ(nested->representation(), "{{5}, {1, 3}}");

    // The counterpart of code 20 from set: a path without Element or Entry belongs to set, and
    // patch refuses it even though the value would fit.
    expectError(raised([&] { Path::fromField("a")->patch(f.doc, i32(1)); }), "Oktra.Path", "PathErrors", 21,
                "the path .a is regular [Oktra::Path::patch].");
}

// Each case fails after the element or entry would have been taken out: the target stays whole.
TEST(PathNavigation, FailedPatchLeavesTheTargetUnchanged) {
    Fixture f;
    f.doc->set("m", stringIntMap({{"k", 1}, {"l", 2}}));
    f.doc->set("s", stringSet({"a", "b"}));
    ValueMap::cast(f.doc->at("q"))->set(f.keyOf("b", 1), i32(10));
    // One copy serves all cases, since each must leave the document as it was. It is compared
    // after every case, so the trace names the path that did damage.
    const auto before = Value::copy(f.doc);
    struct Case {
        std::shared_ptr<Path> path;
        ValuePtr value;
        int64_t code;
    };
    // The two uncommented cases on q fail deepest, inside the structure that is the key: one names
    // a field it lacks, the other gives its int32 field a string. Codes -1 and -2 are the
    // container lookup errors also seen when reading.
    const std::vector<Case> cases = {
        {Path::fromField("m")->entry(str("k")), str("z"), 20},            // an Entry that ends the path
        {Path::fromField("m")->entry(str("k"))->index(0), i32(3), 110},   // a key of the wrong type
        {Path::fromField("m")->entry(str("x"))->index(0), str("z"), -1},  // no such entry
        {Path::fromField("s")->element(0), i32(3), 110},                  // an element of the wrong type
        {Path::fromField("s")->element(5), str("z"), -2},                 // no such element
        {Path::fromField("s")->element(0)->field("x"), str("z"), 1},      // a string has no field
        {Path::fromField("q")->entry(f.keyOf("b", 1))->index(0)->field("zz"), str("z"), 41},
        {Path::fromField("q")->entry(f.keyOf("b", 1))->index(0)->field("rank"), str("z"), 110},
        {Path::fromField("m")->entry(str("k"))->index(1), str("z"), 110},  // a value of the wrong type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path->representation());
        EXPECT_EQ(raised([&] { c.path->patch(f.doc, c.value); }).code(), c.code);
        EXPECT_TRUE(f.doc->equal(before)) << f.doc->representation();
    }
}

TEST(PathNavigation, ElementAndEntryKeyInfo) {
    // The path is cut at its Element step, and the step itself goes into neither half: .a.s leads
    // to the set, 2 is the ordinal, and .x continues inside the element.
    const auto element = Path::fromField("a")->field("s")->element(2)->field("x")->elementInfo();
    EXPECT_EQ(element.setPath->representation(), ".a.s");
    EXPECT_EQ(element.index, 2u);
    EXPECT_EQ(element.elementPath->representation(), ".x");
    // An irregular path that has only an Entry is no error here: the whole path comes back as
    // setPath and the rest is the root. A caller must not take setPath as proof that there was an
    // Element.
    const auto entriesOnly = Path::fromField("m")->entry(str("k"))->elementInfo();
    EXPECT_EQ(entriesOnly.setPath->representation(), ".m['k'].entry");
    EXPECT_TRUE(entriesOnly.elementPath->isRoot());

    // The Index 0 that selects the key is dropped along with the Entry, so keyPath starts inside
    // the key: .m, 'k' and .name.
    const auto entry = Path::fromField("m")->entry(str("k"))->index(0)->field("name")->entryKeyInfo();
    EXPECT_EQ(entry.mapPath->representation(), ".m");
    EXPECT_EQ(entry.key->representation(), "'k'");
    EXPECT_EQ(entry.keyPath->representation(), ".name");
    const auto last = Path::fromField("m")->entry(str("k"))->entryKeyInfo();
    EXPECT_TRUE(last.keyPath->isRoot());
    // Without an Entry the whole path is returned as mapPath, and the null key is what tells this
    // case apart.
    const auto elementsOnly = Path::fromField("s")->element(0)->entryKeyInfo();
    EXPECT_EQ(elementsOnly.mapPath->representation(), ".s.element[0]");
    EXPECT_EQ(elementsOnly.key, nullptr);

    // Index 1 leads to the entry's value, so there is no key path to give. Any step other than an
    // Index after the Entry is the wrong kind, code 2, and a regular path is refused with 21.
    expectError(raised([] { Path::fromField("m")->entry(str("k"))->index(1)->entryKeyInfo(); }), "Oktra.Path",
                "PathErrors", 20,
                "the subpath .m['k'].entry is not an path for a key of an entry [Oktra::Path::entryKeyInfo].");
    expectError(raised([] { Path::fromField("m")->entry(str("k"))->field("x")->entryKeyInfo(); }), "Oktra.Path",
                "PathErrors", 2, "expected Index, got Field at subpath .m['k'].entry [Oktra::Path::entryKeyInfo].");
    expectError(raised([] { Path::fromField("m")->elementInfo(); }), "Oktra.Path", "PathErrors", 21,
                "the path .m is regular [Oktra::Path::elementInfo].");
    expectError(raised([] { Path::fromField("m")->entryKeyInfo(); }), "Oktra.Path", "PathErrors", 21,
                "the path .m is regular [Oktra::Path::entryKeyInfo].");
}
