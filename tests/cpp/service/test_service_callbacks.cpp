// The two-way calls of attachment functions: the service's callbacks served on the caller's
// state, the ones the client must refuse (an attachment or concept nobody announced, values and
// paths that do not fit the caller's definitions, mutations during a function declared as
// reading), a storm of callbacks on a small stack, and a service that goes away or garbles a
// callback in the middle of a call. Each function of the test service answers how the client
// answered each of its callbacks.

#include <gtest/gtest.h>
#include <pthread.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "service_test_support.h"

namespace {

using namespace Oktra;
using ServicePeer::Ids;
using ServiceTest::Client;
using ServiceTest::PeerServer;
using ServiceTest::raised;
using ServiceTest::text;

class ServiceCallbacksTest : public testing::Test {
protected:
    PeerServer server;
    Client client{server};
    std::shared_ptr<ValueKey> key = client.item(UUId("6a1c2e3f-4b5d-4e6f-8a7b-9c0d1e2f3a4b"));
    std::string keyText = "{" + key->representation() + "}";
};

TEST_F(ServiceCallbacksTest, ReadsAndAWriteLandOnTheCallersState) {
    EXPECT_EQ(client.text("touch", {key, text("hello")}),
              "false; ok; Optional({title='hello', tags={}, counts={}, lines=[]}); " + keyText);
    EXPECT_EQ(client.title(key), "hello");
    EXPECT_EQ(client.mutations(), 1u);
}

TEST_F(ServiceCallbacksTest, EveryCallbackOnce) {
    EXPECT_EQ(client.text("everything", {key}),
              "ok; ok; ok; ok; ok; ok; ok; ok; ok; ok; ok; ok; true; "
              "Optional({title='updated', tags={'a', 'b'}, counts={'x': 5}, lines=['uno']}); " +
                  keyText);
}

TEST_F(ServiceCallbacksTest, AFunctionDeclaredAsReadingMayNotMutate) {
    client.text("touch", {key, text("mine")});
    const size_t before = client.mutations();
    EXPECT_EQ(client.text("peek", {key}),
              "true; Optional({title='mine', tags={}, counts={}, lines=[]}); ServiceErrors 4; ServiceErrors 4");
    EXPECT_EQ(client.mutations(), before);
    EXPECT_EQ(client.title(key), "mine");
}

TEST_F(ServiceCallbacksTest, AnUnannouncedAttachmentIsAnsweredWithAnErrorAndTheCallGoesOn) {
    EXPECT_EQ(client.text("stray", {key}), "TypeErrors 85; TypeErrors 85; ok");
    EXPECT_EQ(client.title(key), "after stray");
}

// A document of another type, a field the document lacks, a value of another type at a field,
// a set where a string is, a concept nobody announced, a value that does not decode: each
// answered with its error, none recorded; the last, good write is.
TEST_F(ServiceCallbacksTest, OperandsThatDoNotFitTheCallersDefinitionsChangeNothing) {
    EXPECT_EQ(client.text("faulty", {key}),
              "TypeErrors 110; TypeErrors 41; TypeErrors 110; TypeErrors 110; TypeErrors 85; StreamErrors 11; ok");
    EXPECT_EQ(client.mutations(), 1u);
    EXPECT_EQ(client.title(key), "survived");
}

// The same against a state that checks nothing itself: the client's checks alone keep the
// service's mistakes out.
TEST_F(ServiceCallbacksTest, AStateThatTrustsItsCallerGetsOnlyWhatFits) {
    const auto trusting = std::make_shared<ServiceTest::TrustingState>(client.definitions);
    const auto call = [&](const std::string& name) {
        return ValueString::cast(client.service->callAttachmentFunction(trusting, Ids::notes(), name, {key}))->value();
    };
    EXPECT_EQ(call("faulty"),
              "TypeErrors 110; TypeErrors 41; TypeErrors 110; TypeErrors 110; TypeErrors 85; StreamErrors 11; ok");
    EXPECT_EQ(call("stray"), "TypeErrors 85; TypeErrors 85; ok");
    EXPECT_EQ(call("peek"), "false; nil; ServiceErrors 4; ServiceErrors 4");
    EXPECT_EQ(trusting->recorded, (std::vector<std::string>{"set", "set"}));
}

// A state that fails with an exception of its own: answered as a general error, the call goes on.
TEST_F(ServiceCallbacksTest, AFailingStateIsAnsweredWithAGeneralError) {
    const auto failing = std::make_shared<ServiceTest::TrustingState>(client.definitions);
    failing->failing = true;
    EXPECT_EQ(
        ValueString::cast(client.service->callAttachmentFunction(failing, Ids::notes(), "touch", {key, text("x")}))
            ->value(),
        "GeneralErrors 0; GeneralErrors 0; nil; {}");
    EXPECT_FALSE(client.service->isClosed());
}

TEST(ServiceCallbacks, AStateWhoseDefinitionsLackTheAttachmentIsNotTouched) {
    PeerServer server;
    Client client(server, false);
    const auto key = client.item(UUId("6a1c2e3f-4b5d-4e6f-8a7b-9c0d1e2f3a4b"));
    EXPECT_EQ(client.text("touch", {key, text("x")}), "TypeErrors 85; TypeErrors 85; TypeErrors 85; TypeErrors 85");
    EXPECT_EQ(client.mutations(), 0u);
    // Nor is one that trusts its caller.
    const auto trusting = std::make_shared<ServiceTest::TrustingState>(Definitions::make());
    EXPECT_EQ(
        ValueString::cast(client.service->callAttachmentFunction(trusting, Ids::notes(), "touch", {key, text("x")}))
            ->value(),
        "TypeErrors 85; TypeErrors 85; TypeErrors 85; TypeErrors 85");
    EXPECT_TRUE(trusting->recorded.empty());
}

TEST_F(ServiceCallbacksTest, AnAnswerWithoutCallbacksLeavesTheStateAlone) {
    EXPECT_EQ(client.call("reset", {})->representation(), "0");
    EXPECT_EQ(client.call("rename", {text("label")})->representation(), "'label'");
    EXPECT_EQ(client.mutations(), 0u);
    EXPECT_EQ(raised([&] { client.call("rename", {}); }).code(), 10);
}

// Runs `body` on a thread of `stackBytes` of stack and rethrows what it threw.
void onSmallStack(size_t stackBytes, const std::function<void()>& body) {
    struct Run {
        const std::function<void()>* body;
        std::exception_ptr failure;
    } run{&body, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
    pthread_t thread;
    const auto start = [](void* argument) -> void* {
        auto* running = static_cast<Run*>(argument);
        try {
            (*running->body)();
        } catch (...) {
            running->failure = std::current_exception();
        }
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, start, &run), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    if (run.failure) std::rethrow_exception(run.failure);
}

// Ten thousand callbacks nested as calls would need megabytes of stack; served in a loop they
// fit in one.
TEST_F(ServiceCallbacksTest, AStormOfCallbacksNeedsNoMoreStackThanOne) {
    std::shared_ptr<Value> answered;
    onSmallStack(1 << 20, [&] { answered = client.call("storm", {key, ValueUInt32::make(10000)}); });
    EXPECT_EQ(answered->representation(), "10000");
    EXPECT_EQ(client.title(key), "storm 10000");
}

TEST_F(ServiceCallbacksTest, AServiceThatGoesAwayMidCallClosesTheClient) {
    const Error error = raised([&] { client.call("vanish", {key}); });
    EXPECT_EQ(error.domain(), "RPCErrors");
    EXPECT_EQ(error.code(), 2);
    // The one callback served before is applied once.
    EXPECT_EQ(client.mutations(), 1u);
    EXPECT_EQ(client.title(key), "before vanishing");
    EXPECT_TRUE(client.service->isClosed());
    EXPECT_EQ(raised([&] { client.call("reset", {}); }).code(), 2);
    EXPECT_EQ(client.service->attachmentFunctionPools().size(), 1u);
}

TEST_F(ServiceCallbacksTest, ACallbackThatDoesNotDecodeClosesTheClient) {
    const Error error = raised([&] { client.call("garble", {key}); });
    EXPECT_EQ(error.domain(), "StreamErrors");
    EXPECT_TRUE(client.service->isClosed());
    EXPECT_EQ(client.mutations(), 0u);
    EXPECT_TRUE(server.waitEnded(1));
}

}  // namespace
