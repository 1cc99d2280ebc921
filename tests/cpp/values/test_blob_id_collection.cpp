/*
 * Checks how blob ids are gathered from a value: whether a type can hold ids at all, and which ids
 * a walk through a nested value gives. Short texts are hashed into ids, wrapped in containers,
 * structures and anys, and the collected set is compared with the expected one. As the result is a
 * set, a repeated id counts once, and invalid ids are left out. The helpers keep ids reproducible,
 * so an expected id can be computed again from its text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Oktra_BlobIdCollector.h"
#include "values/composite_test_support.h"

using namespace Oktra;
using namespace CompositeTest;

namespace {

std::shared_ptr<const Type> blobIdType() {
    return TypeBlobId::instance();
}

// Equal texts give equal ids, because the layout is fixed to uchar-1 and the id depends only on
// layout and bytes. The terminating zero is not part of the blob.
BlobId idOf(const char* text) {
    return BlobId(BlobLayout::parse("uchar-1"), Blob(text, text + std::strlen(text)));
}

ValuePtr idValue(const char* text) {
    return ValueBlobId::make(idOf(text));
}

// Creates the vector from its type alone, then appends the values in the given order, so
// duplicates and invalid ids reach the collector as they are.
std::shared_ptr<ValueVector> vectorOf(const std::shared_ptr<const Type>& elementType,
                                      const std::vector<ValuePtr>& values) {
    auto vector = ValueVector::cast(Value::create(TypeVector::make(elementType)));
    for (const auto& value : values) vector->append(value);
    return vector;
}

// The empty result.
const BlobIds none;

}  // namespace

TEST(BlobIdCollection, TellsFromTheTypeWhetherIdsCanBeInside) {
    const NameSpace ns = TypeTest::nameSpace("2a3b4c5d-6e7f-4a8b-9c0d-1e2f3a4b5c6d", "blobs");
    const auto withId =
        makeStructure(ns, "WithId", {{"label", stringType(), nullptr}, {"data", blobIdType(), nullptr}});
    const auto withoutId = makeStructure(ns, "Plain", {{"label", stringType(), nullptr}});
    struct Case {
        std::shared_ptr<const Type> type;
        bool mayHold;
    };
    // An any gives true because its type does not tell what it will contain. Optionals, containers
    // and structures follow their parts, and one part that may hold an id is enough: the map from
    // string to any gives true, the map from string to int64 false. A blob is plain bytes, not an
    // id, so it gives false.
    const Case cases[] = {
        {blobIdType(), true},
        {anyType(), true},
        {TypeBlob::instance(), false},
        {TypeVector::make(stringType()), false},
        {TypeOptional::make(blobIdType()), true},
        {TypeSet::make(TypeOptional::make(int32Type())), false},
        {TypeXArray::make(TypeVector::make(blobIdType())), true},
        {TypeMap::make(blobIdType(), stringType()), true},
        {TypeMap::make(stringType(), anyType()), true},
        {TypeMap::make(stringType(), int64Type()), false},
        {TypeTuple::make({int32Type(), stringType()}), false},
        {TypeTuple::make({int32Type(), blobIdType()}), true},
        {TypeVariant::make({int32Type(), blobIdType()}), true},
        {TypeVariant::make({int32Type(), stringType()}), false},
        {TypeVec::make(int32Type(), 3), false},
        {withId, true},
        {withoutId, false},
        {TypeVector::make(withId), true},
        {TypeTest::makeEnumeration(ns, "Color", {"Red"}), false},
        {TypeKey::make(TypeTest::makeConcept(ns, "Thing")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type->representation());
        EXPECT_EQ(typeMayHoldBlobId(c.type), c.mayHold);
    }
}

TEST(BlobIdCollection, CollectsEachValidIdOnce) {
    // Four elements but one id: a occurs three times and the invalid id is dropped.
    const auto ids = vectorOf(blobIdType(), {idValue("a"), idValue("a"), ValueBlobId::invalid(), idValue("a")});
    EXPECT_EQ(collectBlobIds(ids), BlobIds{idOf("a")});
    EXPECT_EQ(collectBlobIds(ValueBlobId::invalid()), none);
    EXPECT_EQ(collectBlobIds(vectorOf(stringType(), {ValueString::make("x")})), none);

    // Keys only, values only.
    auto byId = ValueMap::make(TypeMap::make(blobIdType(), stringType()));
    byId->set(idValue("k"), ValueString::make("v"));
    EXPECT_EQ(collectBlobIds(byId), BlobIds{idOf("k")});
    auto byName = ValueMap::make(TypeMap::make(stringType(), blobIdType()));
    byName->set(ValueString::make("k"), idValue("v"));
    EXPECT_EQ(collectBlobIds(byName), BlobIds{idOf("v")});

    // Nil optionals and anys hold nothing; an any holding an id gives it.
    EXPECT_EQ(collectBlobIds(ValueOptional::make(TypeOptional::make(blobIdType()))), none);
    EXPECT_EQ(collectBlobIds(ValueAny::make()), none);
    EXPECT_EQ(collectBlobIds(ValueAny::make(idValue("any"))), BlobIds{idOf("any")});
    // The walk has to pass through an any, a vector and another any before it reaches the id.
    EXPECT_EQ(collectBlobIds(ValueAny::make(vectorOf(anyType(), {ValueAny::make(idValue("deep"))}))),
              BlobIds{idOf("deep")});

    auto set = ValueSet::make(TypeSet::make(blobIdType()));
    set->add(idValue("s1"));
    set->add(idValue("s2"));
    const auto variant = ValueVariant::make(TypeVariant::make({int32Type(), blobIdType()}), idValue("var"));
    // Ids come from two branches of the tuple, the set and the variant, and end up in one result;
    // the int32 adds nothing.
    const auto tuple = ValueTuple::make({set, variant, ValueInt32::make(3)});
    EXPECT_EQ(collectBlobIds(tuple), (BlobIds{idOf("s1"), idOf("s2"), idOf("var")}));
}

TEST(BlobIdCollection, WalksStructureFieldsThatMayHoldIds) {
    const NameSpace ns = TypeTest::nameSpace("2a3b4c5d-6e7f-4a8b-9c0d-1e2f3a4b5c6d", "blobs");
    const auto type = makeStructure(ns, "Asset", {{"label", stringType(), nullptr}, {"data", blobIdType(), nullptr}});
    std::vector<ValuePtr> assets;
    // Three assets give two ids, as the name one is used twice. The label holds the same text as a
    // plain string and adds no id.
    for (const char* name : {"one", "two", "one"}) {
        auto asset = ValueStructure::make(type);
        asset->set("data", idValue(name));
        asset->set("label", ValueString::make(name));
        assets.push_back(asset);
    }
    EXPECT_EQ(collectBlobIds(vectorOf(type, assets)), (BlobIds{idOf("one"), idOf("two")}));
}

TEST(BlobIdCollection, XArrayGivesEveryStoredValue) {
    auto xarray = ValueXArray::make(TypeXArray::make(blobIdType()));
    xarray->append(idValue("kept"));
    // The insertion returns the id of the new position, which is what the removal needs.
    // Afterwards only the other value is found.
    const UUId removed = xarray->insert(ValueXArray::endMarker(), idValue("removed"));
    xarray->remove(removed);
    EXPECT_EQ(collectBlobIds(xarray), BlobIds{idOf("kept")});

    // A value stored at a disabled position (as a stream may deliver it) still names its blob.
    ValueXArray::Storage storage = xarray->storage();
    const UUId hidden = UUId::create();
    // The new position is entered in all three parts of the storage: in the order, among the
    // disabled ones and with its value.
    storage.positions.insert(storage.positions.begin(), hidden);
    storage.disabled.insert(hidden);
    storage.values[hidden] = idValue("hidden");
    // The edits above were made on a copy, so the array changes only here.
    xarray->setStorage(storage);
    EXPECT_EQ(collectBlobIds(xarray), (BlobIds{idOf("kept"), idOf("hidden")}));
}

TEST(BlobIdCollection, AddsToAGivenSetWithoutTheTopTest) {
    // The set is extended, not replaced: the id it held before stays, and an invalid id adds
    // nothing.
    BlobIds ids{idOf("before")};
    collectBlobIdsOfValue(ids, idValue("added"));
    collectBlobIdsOfValue(ids, ValueBlobId::invalid());
    EXPECT_EQ(ids, (BlobIds{idOf("before"), idOf("added")}));

    BlobIdCollector collector;
    // A null value is accepted and adds nothing, just like the invalid id below.
    collector.add(nullptr);
    collector.add(idValue("x"));
    collector.add(ValueBlobId::invalid());
    EXPECT_EQ(collector.ids(), BlobIds{idOf("x")});
}
