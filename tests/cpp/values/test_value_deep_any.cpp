#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_BlobIdCollector.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_Nexter.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_ValueWriter.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;
using TypeTest::raised;

// Values nest through any without bound (an any holding a vector of any holding ...), while
// every walk of them recurses. Each walk must refuse a chain deeper than the stack can follow
// with an Error, and dropping the chain must free it without one destructor call per level.

namespace {

constexpr size_t deep = 100'000;

// A chain `depth` levels deep: each level wraps the previous one in `kind` (around an any where
// the kind is a container of any), ending in an int32.
ValuePtr chain(const std::string& kind, size_t depth) {
    ValuePtr value = ValueInt32::make(7);
    const auto vectorOfAny = TypeVector::make(anyType());
    const auto optionalOfAny = TypeOptional::make(anyType());
    const auto tupleOfAny = TypeTuple::make({int32Type(), anyType()});
    const auto mapOfAny = TypeMap::make(stringType(), anyType());
    for (size_t i = 0; i < depth; ++i) {
        auto any = ValueAny::make(std::move(value));
        if (kind == "any") {
            value = std::move(any);
        } else if (kind == "vector<any>") {
            auto vector = ValueVector::cast(Value::create(vectorOfAny));
            vector->append(std::move(any));
            value = std::move(vector);
        } else if (kind == "optional<any>") {
            value = ValueOptional::make(optionalOfAny, std::move(any));
        } else if (kind == "tuple<int32, any>") {
            value = ValueTuple::make(tupleOfAny, {ValueInt32::make(1), std::move(any)});
        } else if (kind == "map<string, any>") {
            auto map = ValueMap::cast(Value::create(mapOfAny));
            map->set(ValueString::make("next"), std::move(any));
            value = std::move(map);
        } else {
            ADD_FAILURE() << "unknown kind " << kind;
        }
    }
    return value;
}

const std::vector<std::string> kinds = {"any", "vector<any>", "optional<any>", "tuple<int32, any>", "map<string, any>"};

const NameSpace deepSpace = TypeTest::nameSpace("3f0c9d2e-7a41-4b8e-9c15-2d6e8a0b4f71", "Deep");

// `anys` levels of any, each holding `kind` nested as deep as a type may go (with an any at the
// bottom): the most stack one any level can take, which the walks' reserve must cover.
ValuePtr deepestChain(const std::string& kind, size_t anys) {
    // The structure types of one level, shared by every level and chain: their ids are arbitrary.
    static std::vector<std::shared_ptr<const TypeStructure>> structures;
    ValuePtr value = ValueInt32::make(7);
    const uint64_t levels = kind == "map" ? 2 : 1;  // a map's item tuple is a level of its own
    for (size_t i = 0; i < anys; ++i) {
        value = ValueAny::make(std::move(value));
        for (size_t wrapped = 0; value->type()->depth() + levels <= Type::maximumDepth; ++wrapped) {
            const auto held = value->type();
            if (kind == "vector") {
                auto vector = ValueVector::cast(Value::create(TypeVector::make(held)));
                vector->append(std::move(value));
                value = std::move(vector);
            } else if (kind == "optional") {
                value = ValueOptional::make(TypeOptional::make(held), std::move(value));
            } else if (kind == "tuple") {
                value = ValueTuple::make(TypeTuple::make({int32Type(), held}), {ValueInt32::make(1), std::move(value)});
            } else if (kind == "map") {
                auto map = ValueMap::cast(Value::create(TypeMap::make(stringType(), held)));
                map->set(ValueString::make("next"), std::move(value));
                value = std::move(map);
            } else {
                if (wrapped == structures.size())
                    structures.push_back(
                        makeStructure(deepSpace, "S" + std::to_string(wrapped), {{"inner", held, nullptr}}));
                auto structure = ValueStructure::make(structures[wrapped]);
                structure->set("inner", std::move(value));
                value = std::move(structure);
            }
        }
    }
    return ValueAny::make(std::move(value));
}

std::string tooDeep(const std::string& where) {
    return "the value nesting through any is too deep to follow [" + where + "].";
}

void expectTooDeep(const std::function<void()>& walk, const std::string& component, const std::string& where) {
    expectError(raised(walk), component, "ContainerErrors", 42, tooDeep(where));
}

// A walk whose recursion the compiler turned into a loop (an any holding an any, hashed) takes
// no stack per level and may finish: then `check` tells whether its answer is right. Otherwise
// it raises the error.
void expectTooDeepOrRight(const std::function<bool()>& walk, const std::string& where) {
    try {
        EXPECT_TRUE(walk());
    } catch (const Error& error) {
        expectError(error, "Oktra.ValueAny", "ContainerErrors", 42, tooDeep(where));
    }
}

// Runs `body` on a new thread whose stack is `stackBytes`, as a foreign thread may have.
void onSmallStack(size_t stackBytes, const std::function<void()>& body) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
    struct Call {
        const std::function<void()>* body;
    } call{&body};
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      (*static_cast<Call*>(argument)->body)();
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Every walk of `value` refuses it, `other` holding the same content in other objects. A
// description is refused in the anys' descriptions, or, with `describedByRepresentation`, in
// either walk (some containers describe their elements by their representations).
void expectEveryWalkRaises(const ValuePtr& value, const ValuePtr& other, bool describedByRepresentation = false) {
    const std::string any = "Oktra::ValueAny::";
    expectTooDeep([&] { value->representation(); }, "Oktra.ValueAny", any + "representation");
    for (const auto& describe : std::vector<std::function<void()>>{
             [&] { value->description(); }, [&] { value->descriptionInNameSpace(NameSpace()); }}) {
        const Error described = raised(describe);
        EXPECT_EQ(described.code(), 42);
        EXPECT_TRUE(described.message() == tooDeep(any + "description") ||
                    (describedByRepresentation && described.message() == tooDeep(any + "representation")))
            << described.message();
    }
    expectTooDeepOrRight([&] { return value->hash() == other->hash(); }, any + "hash");
    expectTooDeepOrRight([&] { return value->equal(other); }, any + "equal");
    expectTooDeepOrRight([&] { return value->compare(other) == orderEqual; }, any + "compare");
    expectTooDeepOrRight([&] { return collectBlobIds(value).empty(); }, "Oktra::BlobIdCollector::add");
    expectTooDeep([&] { Value::copy(value); }, "Oktra.ValueAny", any + "copy");
    // The successor copies containers before it steps into them: either walk may refuse.
    const Error next = raised([&] { Nexter::next(value); });
    EXPECT_EQ(next.code(), 42);
    EXPECT_TRUE(next.message() == tooDeep("Oktra::Nexter::next") || next.message() == tooDeep(any + "copy"))
        << next.message();
}

}  // namespace

TEST(ValueDeepAny, EveryWalkOfADeepChainRaises) {
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        const ValuePtr value = chain(kind, deep);
        expectEveryWalkRaises(value, chain(kind, deep));

        // The forms that are read back refuse what their readers refuse.
        const Error binary = raised([&] { ValueWriter::encode(value, StreamBinaryCodec::instance()); });
        EXPECT_EQ(binary.domain(), "StreamErrors");
        EXPECT_EQ(binary.code(), 20);
        EXPECT_EQ(binary.message(),
                  "Nesting deeper than 256 levels [Oktra::ValueWriter::`anonymous-namespace'::Writer::writeValue].");
        EXPECT_EQ(raised([&] { JsonValueEncoder::encode(value); }).code(), 20);
        EXPECT_EQ(raised([&] { JsonValueEncoder::encodeBson(value); }).code(), 20);

        // A failed walk leaves the value as it was, and a shallow part of it still walks.
        EXPECT_EQ(chain(kind, 3)->representation(), chain(kind, 3)->representation());
        EXPECT_TRUE(chain(kind, 50)->equal(chain(kind, 50)));
    }
}

TEST(ValueDeepAny, OrdinaryNestingIsUnchanged) {
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        const ValuePtr value = chain(kind, 200);
        const ValuePtr copy = Value::copy(value);
        EXPECT_NE(copy.get(), value.get());
        EXPECT_TRUE(copy->equal(value));
        EXPECT_EQ(copy->compare(value), orderEqual);
        EXPECT_EQ(copy->hash(), value->hash());
        EXPECT_EQ(copy->representation(), value->representation());
        EXPECT_EQ(copy->description(), value->description());
        EXPECT_FALSE(Nexter::next(value)->equal(value));
        EXPECT_TRUE(collectBlobIds(value).empty());
    }
    EXPECT_EQ(chain("any", 2)->representation(), "Any(Any(7))");
    EXPECT_EQ(chain("vector<any>", 2)->description(), "[[7:int32:any]:vector<any>:any]:vector<any>");
}

// Destruction is iterative at the any boundary: a million levels are freed even on a thread
// with a small stack, whichever kind of container lies between the anys.
TEST(ValueDeepAny, DroppingADeepChainReturns) {
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        ValuePtr value = chain(kind, kind == "any" ? 1'000'000 : deep);
        onSmallStack(256 * 1024, [&] { value.reset(); });
        EXPECT_FALSE(value);
    }
    // A chain released while another is: the inner release joins the outer one.
    auto outer = TypeVector::make(anyType());
    auto both = ValueVector::cast(Value::create(outer));
    both->append(ValueAny::make(chain("vector<any>", deep)));
    both->append(ValueAny::make(chain("any", deep)));
    ValuePtr held = both;
    both.reset();
    onSmallStack(256 * 1024, [&] { held.reset(); });
    // Clearing and rewrapping an any drop what it held the same way.
    auto any = ValueAny::make(chain("optional<any>", deep));
    onSmallStack(256 * 1024, [&] {
        any->wrap(chain("any", 1));
        any->clear();
    });
    EXPECT_TRUE(any->isNil());
}

// Between two anys a value nests as deep as its type, in any kind of container, and one such
// level takes up to a hundred kilobytes of stack (three times that at -O0): each walk refuses
// the next any while the stack left could not hold it. On 2 MiB an optimized walk goes a few
// levels deep first; on 256 KiB none fits, and the quarter of the stack kept for the throw is
// less than one level takes.
TEST(ValueDeepAny, AnysOverTheDeepestTypesRaiseToo) {
    for (const std::string kind : {"vector", "optional", "tuple", "map", "structure"}) {
        SCOPED_TRACE(kind);
        const ValuePtr value = deepestChain(kind, 64);
        const ValuePtr other = deepestChain(kind, 64);
        for (const size_t stackBytes : {size_t{2} << 20, size_t{256} << 10}) {
            SCOPED_TRACE(stackBytes);
            onSmallStack(stackBytes, [&] { expectEveryWalkRaises(value, other, true); });
        }
    }
}

// On a small stack the walks refuse sooner, still with the error.
TEST(ValueDeepAny, SmallStacksRaiseToo) {
    const ValuePtr value = chain("vector<any>", deep);
    onSmallStack(512 * 1024, [&] {
        expectTooDeep([&] { value->representation(); }, "Oktra.ValueAny", "Oktra::ValueAny::representation");
        EXPECT_EQ(chain("vector<any>", 5)->representation(), "[Any([Any([Any([Any([Any(7)])])])])]");
    });
    ValuePtr dropped = value;
}
