// The pool and function records of a remote service: lookups by exact name with the first of two
// functions of one name winning, the errors of check with each pool class's component, and the
// text forms of functions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_ServiceRemoteAttachmentFunctionPool.h"
#include "Oktra_ServiceRemoteFunctionPool.h"
#include "Oktra_Types.h"
#include "support/TestFiles.h"

namespace {

using namespace Oktra;

// The result type is fixed to int32, which is why each expected text form below ends in "->
// int32".
std::shared_ptr<const FunctionPrototype> prototype(const std::string& name,
                                                   std::vector<FunctionPrototype::Parameter> parameters) {
    return FunctionPrototype::make(name, std::move(parameters), TypeInt32::instance());
}

// The order matters: `expectLookups` expects the first "add" at index 0 and "Add" at index 2, and
// `TextForms` prints the entry at index 0. The list is built once, on first use, and both pools
// wrap the same prototypes.
const std::vector<std::shared_ptr<const FunctionPrototype>>& prototypes() {
    static const std::vector<std::shared_ptr<const FunctionPrototype>> all{
        prototype("add", {{"a", TypeInt32::instance()}, {"b", TypeInt32::instance()}}),
        prototype("add", {{"text", TypeString::instance()}}),
        prototype("Add", {}),
    };
    return all;
}

std::shared_ptr<const ServiceRemoteFunctionPool> plainPool() {
    ServiceRemoteFunctionPool::Functions functions;
    for (const auto& each : prototypes()) functions.push_back(ServiceRemoteFunctionPoolFunction::make(each, ""));
    return ServiceRemoteFunctionPool::make(UUId("11111111-2222-4333-8444-555555555555"), "math", functions, "");
}

std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> attachmentPool() {
    ServiceRemoteAttachmentFunctionPool::Functions functions;
    // `true` declares each function as mutating; the lookups give the same results as in the plain
    // pool, where there is no such flag.
    for (const auto& each : prototypes())
        functions.push_back(ServiceRemoteAttachmentFunctionPoolFunction::make(true, each, ""));
    return ServiceRemoteAttachmentFunctionPool::make(UUId("11111111-2222-4333-8444-666666666666"), "notes", functions,
                                                     "");
}

// One body serves both pool classes, which share no base here but offer the same `functions`,
// `query` and `check`. The expected component is the one thing that differs between them.
template <class Pool>
void expectLookups(const Pool& pool, const std::string& component) {
    // Fatal, because the lines below index up to 2.
    ASSERT_EQ(pool.functions().size(), 3u);
    // Compares pointers, not names: both functions called "add" would match by name, but only the
    // first is the object at index 0.
    EXPECT_EQ(pool.query("add"), pool.functions()[0]);
    EXPECT_EQ(pool.check("add"), pool.functions()[0]);
    EXPECT_EQ(pool.query("Add"), pool.functions()[2]);
    // A different case or a trailing space is a miss, and `query` answers a miss with null where
    // `check` throws.
    EXPECT_EQ(pool.query("ADD"), nullptr);
    EXPECT_EQ(pool.query("add "), nullptr);
    const Error error = OktraTest::raised([&] { pool.check("nope"); });
    EXPECT_EQ(error.component(), component);
    EXPECT_EQ(error.domain(), "FunctionErrors");
    EXPECT_EQ(error.code(), 1);
    EXPECT_EQ(error.message(), "unregistered function nope.");
}

TEST(ServiceRemoteRecords, FunctionsAreFoundByTheirExactNameAndTheFirstOfOneNameWins) {
    expectLookups(*plainPool(), "Oktra.ServiceRemoteFunctionPool");
    expectLookups(*attachmentPool(), "Oktra.ServiceRemoteAttachmentFunctionPool");
}

TEST(ServiceRemoteRecords, TextForms) {
    const auto rename = prototype("rename", {{"label", TypeString::instance()}});
    const auto reset = prototype("reset", {});
    // `text` is computed while the table is built, so a `representation` that throws ends the test
    // before any row is compared.
    struct Case {
        std::string text;
        std::string expected;
    };
    // An attachment function shows a leading parameter that its prototype does not declare. The
    // flag picks its name, attachmentMutating or attachmentGetting, and it appears even when the
    // prototype has no parameters, as with "reset".
    const Case cases[] = {
        {ServiceRemoteFunctionPoolFunction::make(prototypes()[0], "Adds.")->representation(),
         "add(a: int32, b: int32) -> int32"},
        {ServiceRemoteAttachmentFunctionPoolFunction::make(true, rename, "")->representation(),
         "rename(attachmentMutating: attachmentMutating, label: string) -> int32"},
        {ServiceRemoteAttachmentFunctionPoolFunction::make(false, rename, "")->representation(),
         "rename(attachmentGetting: attachmentGetting, label: string) -> int32"},
        {ServiceRemoteAttachmentFunctionPoolFunction::make(false, reset, "")->representation(),
         "reset(attachmentGetting: attachmentGetting) -> int32"},
        {ServiceRemoteAttachmentFunctionPoolFunction::make(true, reset, "")->representation(),
         "reset(attachmentMutating: attachmentMutating) -> int32"},
    };
    for (const Case& each : cases) EXPECT_EQ(each.text, each.expected);
}

}  // namespace
