/*
 * Checks function calls that are guarded by a prototype, and the pools that find functions by
 * name. A call first matches the arguments against the prototype, then runs the protected execute,
 * then matches the result against the declared return type. Two small functions defined here drive
 * the tests: one adds integers, the other counts keys in an attachment store that is passed in
 * with each call.
 */
#include <gtest/gtest.h>

#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_Constants.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "definitions_test_support.h"

using namespace Oktra;
using DefinitionsTest::raised;

namespace {

// Adds its two int64 arguments; `lie` makes it answer an int32 instead.
class Add final : public Function {
public:
    explicit Add(bool lie = false)
        : Function(FunctionPrototype::make("add", {{"a", TypeInt64::instance()}, {"b", TypeInt64::instance()}},
                                           TypeInt64::instance()),
                   "adds"),
          lie_(lie) {}
    // Counts how often execute was entered, which shows whether a refused call was stopped before
    // or after it.
    int calls = 0;

protected:
    std::shared_ptr<Value> execute(const std::vector<std::shared_ptr<Value>>& arguments) override {
        ++calls;
        // Indexing and casting need no checks here, because call has already matched the number
        // and types of the arguments against the prototype.
        const int64_t sum = ValueInt64::cast(arguments[0])->value() + ValueInt64::cast(arguments[1])->value();
        // The prototype still promises an int64, so this answer must fail the result check.
        if (lie_) return ValueInt32::make(static_cast<int32_t>(sum));
        return ValueInt64::make(sum);
    }

private:
    bool lie_;
};

// Keeps only the attachment it counts. The store arrives with each call, so one instance can serve
// several stores.
class CountKeys final : public AttachmentGettingFunction {
public:
    explicit CountKeys(std::shared_ptr<const Attachment> attachment)
        : AttachmentGettingFunction(FunctionPrototype::make("count", {}, TypeUInt64::instance()), ""),
          attachment_(std::move(attachment)) {}
    std::string representation() const override { return "count"; }

protected:
    std::shared_ptr<Value> execute(const std::shared_ptr<AttachmentGetting>& store,
                                   const std::vector<std::shared_ptr<Value>>&) override {
        return ValueUInt64::make(store->keys(attachment_)->size());
    }

private:
    std::shared_ptr<const Attachment> attachment_;
};

}  // namespace

TEST(FunctionPrototype, RepresentationAndChecks) {
    Add add;
    EXPECT_EQ(add.prototype()->representation(), "add(a: int64, b: int64) -> int64");
    EXPECT_EQ(add.representation(), "add(a: int64, b: int64) -> int64");
    // A parameter with an empty name is written as its type alone, without the colon.
    EXPECT_EQ(FunctionPrototype::make("g", {{"", TypeString::instance()}}, TypeVoid::instance())->representation(),
              "g(string) -> void");
    EXPECT_EQ(ValueInt64::cast(add.call({ValueInt64::make(2), ValueInt64::make(3)}))->value(), 5);

    const auto f = FunctionPrototype::make("f", {}, TypeVoid::instance());
    EXPECT_NO_THROW(f->checkArguments({}));
    const Error count = raised([&] { f->checkArguments({ValueInt8::make(1)}); });
    EXPECT_EQ(count.domain(), Domains::FunctionErrors);
    EXPECT_EQ(count.component(), Components::FunctionPrototype);
    EXPECT_EQ(count.code(), 10);
    EXPECT_EQ(count.message(), "call of f, expects 0 argument(s), got 1.");

    // The second argument has the wrong type. The path in the message names the step, the function
    // and the parameter: checkArguments, add, b.
    const Error type = raised([&] { add.call({ValueInt64::make(1), ValueInt32::make(2)}); });
    EXPECT_EQ(type.code(), 110);
    EXPECT_EQ(type.message(), "expected int64, got int32 [checkArguments.add.b].");
    // Still one, from the earlier call with 2 and 3: the bad arguments were refused before execute
    // ran.
    EXPECT_EQ(add.calls, 1);

    Add liar(true);
    const Error result = raised([&] { liar.call({ValueInt64::make(1), ValueInt64::make(2)}); });
    EXPECT_EQ(result.message(), "expected int64, got int32 [checkResult.add].");
    // Here execute did run, and its int32 was refused afterwards. Side effects of a function
    // therefore remain even when its result is rejected.
    EXPECT_EQ(liar.calls, 1);
}

TEST(FunctionPool, QueryAndCheckByExactName) {
    const auto pool = FunctionPool::make(UUId::create(), "math", "");
    pool->add(std::make_shared<Add>());
    EXPECT_NE(pool->query("add"), nullptr);
    // Names are case sensitive. A miss gives null from query, whereas check raises an error.
    EXPECT_EQ(pool->query("Add"), nullptr);
    EXPECT_EQ(pool->functions().size(), 1u);
    const Error error = raised([&] { pool->check("nope"); });
    EXPECT_EQ(error.domain(), Domains::FunctionErrors);
    EXPECT_EQ(error.component(), Components::FunctionPool);
    EXPECT_EQ(error.code(), 1);
    EXPECT_EQ(error.message(), "unregistered function nope.");
}

TEST(AttachmentFunctionPool, CallsRunAgainstTheStore) {
    auto definitions = Definitions::make();
    const auto user = definitions->createConcept(DefinitionsTest::game(), "User", nullptr, "");
    const auto name = definitions->createAttachment(DefinitionsTest::game(), "name", user, TypeString::instance(), "");
    auto store = std::make_shared<DefinitionsTest::MemoryStore>(definitions);
    // One key in the store gives the count of 1 expected below.
    store->set(name, name->createKey(), ValueString::make("x"));

    const auto pool = AttachmentFunctionPool::make(UUId::create(), "tools", "");
    pool->add(std::make_shared<CountKeys>(name));
    ASSERT_EQ(pool->functions().size(), 1u);
    const auto count = pool->check("count");
    // The pool hands back a common base type, and the dynamic cast tells functions that read the
    // store from those that change it.
    EXPECT_NE(std::dynamic_pointer_cast<AttachmentGettingFunction>(count), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AttachmentMutatingFunction>(count), nullptr);
    EXPECT_EQ(ValueUInt64::cast(count->call(store, {}))->value(), 1u);
    const Error error = raised([&] { pool->check("nope"); });
    EXPECT_EQ(error.domain(), Domains::AttachmentFunctionErrors);
    EXPECT_EQ(error.component(), Components::AttachmentFunctionPool);
    EXPECT_EQ(error.message(), "unregistered function nope.");
}
