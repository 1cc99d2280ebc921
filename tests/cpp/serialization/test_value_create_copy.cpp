// Value::create and Value::copy over one sample of every value kind, type codes 0 to 29.

#include <gtest/gtest.h>

#include <set>

#include "Oktra_Serialization.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueWriter.h"
#include "serialization/value_reader_samples.h"

using namespace Oktra;

namespace {

Blob encoded(const std::shared_ptr<Value>& value) {
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    ValueWriter::write(value, encoder);
    return encoder->endEncoding();
}

// The kinds that never change once made: their copy is the value itself. A blob's bytes can be
// written through arrays and views, so its copy is a new value sharing them until a write (the
// empty blob has nothing to write and stays its own copy).
bool isImmutable(const std::shared_ptr<Value>& sample) {
    const uint8_t code = static_cast<uint8_t>(sample->typeCode());
    if (code == TypeCode::Blob) return std::static_pointer_cast<ValueBlob>(sample)->size() == 0;
    return code < 16 || code == 27 || code == 29;
}

}  // namespace

TEST(ValueCreateCopy, EveryKind) {
    std::set<int> codes;
    for (const auto& sample : ValueReaderSamples::allSamples()) {
        SCOPED_TRACE(sample->description());
        const uint8_t code = static_cast<uint8_t>(sample->typeCode());
        codes.insert(code);

        const auto created = Value::create(sample->type());
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(static_cast<uint8_t>(created->typeCode()), code);
        // any makes a nil any, whose type is any itself; every other kind keeps the type it was given.
        EXPECT_TRUE(Type::equal(created->type(), sample->type()));

        const auto copied = Value::copy(sample);
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->compare(sample), orderEqual);
        EXPECT_TRUE(Type::equal(copied->type(), sample->type()));
        EXPECT_EQ(encoded(copied), encoded(sample));
        if (isImmutable(sample))
            EXPECT_EQ(copied.get(), sample.get());
        else
            EXPECT_NE(copied.get(), sample.get());
    }
    std::set<int> everyCode;
    for (int code = 0; code <= 29; ++code) everyCode.insert(code);
    EXPECT_EQ(codes, everyCode);
}

// A container copy owns its own storage: changing the source leaves the copy as it was.
TEST(ValueCreateCopy, ContainerCopiesAreIndependent) {
    for (const auto& sample : ValueReaderSamples::allSamples()) {
        SCOPED_TRACE(sample->description());
        const auto copied = Value::copy(sample);
        const Blob before = encoded(copied);
        // Each kind is changed by a call that changes it whatever it holds.
        switch (sample->typeCode()) {
            case TypeCode::Vector: {
                const auto vector = ValueVector::cast(sample);
                vector->append(Value::create(vector->elementType()));
                break;
            }
            case TypeCode::Set: {
                const auto set = ValueSet::cast(sample);
                if (set->empty()) continue;
                set->clear();
                break;
            }
            case TypeCode::Map: {
                const auto map = ValueMap::cast(sample);
                if (map->empty()) continue;
                map->clear();
                break;
            }
            case TypeCode::XArray: {
                const auto xarray = ValueXArray::cast(sample);
                xarray->append(Value::create(xarray->typeXArray()->elementsType()->elementType()));
                break;
            }
            default:
                continue;
        }
        EXPECT_EQ(encoded(copied), before);
        EXPECT_NE(encoded(sample), before);
    }
}
