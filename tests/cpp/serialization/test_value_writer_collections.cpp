/*
 * Builds sets, maps and xarrays in an order other than the written one and compares their forms
 * with bytes joined from small helpers. The helpers produce each part by shifts, independently of
 * the writer. A last test takes the same three kinds through Value::create and Value::copy and
 * compares values, not bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Oktra_Types.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"
#include "serialization/value_test_support.h"

using namespace Oktra;
using Bytes = std::vector<uint8_t>;
using ValueTest::written;

namespace {

Bytes u64(uint64_t n) {
    Bytes bytes;
    // Taking the low byte first gives 3 as 03 and seven zeros, whatever the byte order of the
    // host.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return bytes;
}

Bytes i32(int32_t n) {
    Bytes bytes;
    // The cast to unsigned comes before the shift, so -1 is 0xffffffff and yields ff four times
    // without shifting a negative number.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * i)));
    return bytes;
}

Bytes uuid(const UUId& id) {
    const auto b = id.bytes();
    return Bytes(b.begin(), b.end());
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

TEST(ValueWriterCollections, SetAndMapInAscendingOrder) {
    auto set = ValueSet::make(TypeSet::make(TypeInt32::instance()));
    // The order is by signed value: -1 comes first although its bytes, ff ff ff ff, are the
    // largest.
    for (int32_t n : {3, -1, 2}) set->add(ValueInt32::make(n));
    EXPECT_EQ(written(set), join({u64(3), i32(-1), i32(2), i32(3)}));
    EXPECT_EQ(written(ValueSet::make(TypeSet::make(TypeInt32::instance()))), u64(0));

    auto map = ValueMap::make(TypeMap::make(TypeInt32::instance(), TypeString::instance()));
    map->set(ValueInt32::make(2), ValueString::make("b"));
    map->set(ValueInt32::make(1), ValueString::make("a"));
    // Each key is followed directly by its value, and a string by itself is an 8-byte length and
    // its characters.
    EXPECT_EQ(written(map), join({u64(2), i32(1), u64(1), {'a'}, i32(2), u64(1), {'b'}}));
}

TEST(ValueWriterCollections, XArrayWritesItsThreeParts) {
    const UUId p("00000000-0000-4000-8000-000000000001");
    const UUId q("00000000-0000-4000-8000-000000000002");
    auto xarray = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    xarray->insert(ValueXArray::endMarker(), ValueInt32::make(7), p);
    // One position holding 7, nothing disabled; the end marker is listed too.
    EXPECT_EQ(written(xarray), join({u64(2), uuid(p), uuid(UUId::invalid()), u64(0), u64(1), uuid(p), i32(7)}));

    // q goes in front of p and is then disabled. It stays among the three positions and is listed
    // as disabled, but its 8 is not written, so the last part counts one element.
    xarray->insert(p, ValueInt32::make(8), q);
    xarray->disablePosition(q);
    EXPECT_EQ(written(xarray),
              join({u64(3), uuid(q), uuid(p), uuid(UUId::invalid()), u64(1), uuid(q), u64(1), uuid(p), i32(7)}));
}

TEST(ValueWriterCollections, CreateAndCopyCoverTheCollections) {
    const std::vector<std::shared_ptr<const Type>> types = {
        TypeSet::make(TypeInt32::instance()),
        TypeMap::make(TypeInt32::instance(), TypeInt32::instance()),
        TypeXArray::make(TypeInt32::instance()),
    };
    for (const auto& type : types) {
        const auto value = Value::create(type);
        EXPECT_EQ(value->typeCode(), type->typeCode());
        EXPECT_EQ(value->type()->runtimeId(), type->runtimeId());
        const auto copied = Value::copy(value);
        // The copy has to be another object that is still equal.
        EXPECT_NE(copied.get(), value.get());
        EXPECT_TRUE(copied->equal(value));
    }
}
