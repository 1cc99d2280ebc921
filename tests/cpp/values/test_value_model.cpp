/*
 * Checks the two general entry points, Value::create and Value::copy, over many kinds of type and
 * value. Both choose what to do by the kind they are given: primitive kinds yield shared objects,
 * some types have no value of their own and are refused with a type error, and a kind that neither
 * knows ends in a panic. The tests compare raw pointers where identity matters, because equal
 * content would not show whether an object is shared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "types/type_test_support.h"
#include "values/strange_value.h"

using namespace Oktra;
using TypeTest::raised;

TEST(ValueModel, DefaultsOfThePrimitiveKindsAreTheSharedInstances) {
    struct Case {
        std::shared_ptr<const Type> type;
        std::shared_ptr<Value> expected;
        std::string description;
    };
    // Each row pairs a type with the one object that serves as its default and with that object's
    // text. Void is the only row whose description has no value part before a colon.
    const Case cases[] = {
        {TypeVoid::instance(), ValueVoid::instance(), "void"},
        {TypeBool::instance(), ValueBool::falseValue(), "false:bool"},
        {TypeUInt8::instance(), ValueUInt8::zero(), "0:uint8"},
        {TypeUInt16::instance(), ValueUInt16::zero(), "0:uint16"},
        {TypeUInt32::instance(), ValueUInt32::zero(), "0:uint32"},
        {TypeUInt64::instance(), ValueUInt64::zero(), "0:uint64"},
        {TypeInt8::instance(), ValueInt8::zero(), "0:int8"},
        {TypeInt16::instance(), ValueInt16::zero(), "0:int16"},
        {TypeInt32::instance(), ValueInt32::zero(), "0:int32"},
        {TypeInt64::instance(), ValueInt64::zero(), "0:int64"},
        {TypeFloat::instance(), ValueFloat::zero(), "0.0:float"},
        {TypeDouble::instance(), ValueDouble::zero(), "0.0:double"},
        {TypeBlobId::instance(), ValueBlobId::invalid(), std::string(40, '0') + ":blob_id"},
        {TypeCommitId::instance(), ValueCommitId::invalid(), std::string(40, '0') + ":commit_id"},
        {TypeUUId::instance(), ValueUUId::invalid(), "00000000-0000-0000-0000-000000000000:uuid"},
        {TypeString::instance(), ValueString::emptyValue(), "'':string"},
        {TypeBlob::instance(), ValueBlob::emptyValue(), "blob(0):blob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const auto value = Value::create(c.type);
        // Identity, not equality: create must hand out the shared object itself, and a second call
        // must hand out the same one again.
        EXPECT_EQ(value.get(), c.expected.get());
        EXPECT_EQ(Value::create(c.type).get(), value.get());
        EXPECT_EQ(value->description(), c.description);
        EXPECT_EQ(value->typeCode(), c.type->typeCode());
    }
}

TEST(ValueModel, CreateRefusesConceptClubAndAnyConcept) {
    const NameSpace ns(UUId("5b1c2d3e-4f50-4a1b-8c2d-3e4f5a6b7c8d"), "zoo");
    // These describe which keys are acceptable rather than a kind of content, so there is no
    // default to build from them.
    const std::shared_ptr<const Type> types[] = {TypeTest::makeConcept(ns, "Animal"), TypeTest::makeClub(ns, "Pets"),
                                                 TypeAnyConcept::instance()};
    for (const auto& type : types) {
        const Error error = raised([&] { Value::create(type); });
        EXPECT_EQ(error.component(), "Oktra.Value");
        EXPECT_EQ(error.domain(), "TypeErrors");
        EXPECT_EQ(error.code(), 1);
        const std::string text = type->representation();
        // The message asks for a key over the refused type. For the concept in this namespace, the
        // same text stands both inside key<...> and after "got".
        EXPECT_EQ(error.message(), "expected key<" + text + ">, got " + text + " [Oktra::Value::create].");
    }
}

// A blob with bytes can be written in place, so only the empty one is among them.
TEST(ValueModel, CopiesOfImmutableKindsAreTheSameObject) {
    // Some of these are shared instances and others, such as the int32 7 or the new uuid, are made
    // here. Copy returns the same pointer for both sorts, so sharing does not depend on a value
    // being a default.
    const std::shared_ptr<Value> values[] = {ValueVoid::instance(),  ValueBool::trueValue(), ValueInt32::make(7),
                                             ValueDouble::make(0.5), ValueString::make("x"), ValueBlob::emptyValue(),
                                             ValueUUId::create(),    ValueBlobId::make(),    ValueCommitId::make()};
    for (const auto& value : values) EXPECT_EQ(Value::copy(value).get(), value.get());
}

TEST(ValueModel, KindsBeyondTheTablePanic) {
    // A type that create has no case for must stop with an error that names it, instead of giving
    // a null or some other default. A new kind therefore has to be added to both create and copy.
    const Error create = raised([] { Value::create(std::make_shared<ValueTest::StrangeType>()); });
    EXPECT_EQ(create.component(), "Oktra.Value");
    EXPECT_EQ(create.domain(), "PanicErrors");
    EXPECT_EQ(create.code(), 0);
    EXPECT_EQ(create.message(), "Panic: unhandled type strange [Oktra::Value::create].");
    const Error copy = raised([] { Value::copy(std::make_shared<ValueTest::StrangeValue>()); });
    EXPECT_EQ(copy.component(), "Oktra.Value");
    EXPECT_EQ(copy.message(), "Panic: unhandled type strange [Oktra::Value::copy].");
}
