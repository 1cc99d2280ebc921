// The memory the incoming frames of several links share: a large frame holds the bytes that
// arrived (taken a receive at a time) until the next frame begins, the caller releases it or its
// reader goes; a trickling frame of the largest length delays no frame that fits beside it; a
// frame that could not fit beside what the others hold waits with its body unread and goes on
// once room is given back; frames whose lengths together exceed the budget all complete, taking
// turns; small frames take nothing; closing the budget ends a wait. Only the wait for a frame not
// yet begun goes through the socket's plain receive.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "Oktra_Constants.h"
#include "Oktra_RPCFrameBudget.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageReader.h"
#include "rpc_test_support.h"

using namespace Oktra;
using RPCTest::concat;
using RPCTest::lengthHeader;

namespace {

constexpr uint64_t freeBytes = 1000;

// Serves `incoming` in chunks of at most `chunk` bytes, then 0; names `budget`; counts the plain
// receives apart from those inside a frame (atomics: a test thread watches a reader's thread).
class BudgetedSocket final : public RPCSocketing {
public:
    BudgetedSocket(Blob incoming, std::shared_ptr<RPCFrameBudget> budget, uint64_t chunk = UINT64_MAX)
        : incoming_(std::move(incoming)), budget_(std::move(budget)), chunk_(chunk) {}

    uint64_t send(const uint8_t*, uint64_t size) override { return size; }
    uint64_t recv(uint8_t* bytes, uint64_t size) override {
        ++plainReads;
        return serve(bytes, size);
    }
    uint64_t recvInFrame(uint8_t* bytes, uint64_t size) override {
        ++inFrameReads;
        return serve(bytes, size);
    }
    std::shared_ptr<RPCFrameBudget> frameBudget() const override { return budget_; }
    bool isClosed() const override { return false; }
    void close() override {}
    std::string label() const override { return "budgeted"; }

    std::atomic<int> plainReads{0};
    std::atomic<int> inFrameReads{0};

private:
    uint64_t serve(uint8_t* bytes, uint64_t size) {
        const uint64_t count = std::min({size, chunk_, incoming_.size() - offset_});
        std::copy_n(incoming_.begin() + static_cast<ptrdiff_t>(offset_), count, bytes);
        offset_ += count;
        return count;
    }

    Blob incoming_;
    std::shared_ptr<RPCFrameBudget> budget_;
    uint64_t chunk_;
    uint64_t offset_ = 0;
};

Blob frame(uint64_t size, uint8_t fill) {
    return concat({lengthHeader(size), Blob(size, fill)});
}

void readAll(RPCMessageReader& reader) {
    while (reader.step()) {
    }
}

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(RPCFrameBudget, AFrameHoldsTheBytesThatArrivedUntilTheNextFrameBegins) {
    const struct {
        const char* label;
        uint64_t size;
        uint64_t held;
    } cases[] = {
        {"a small frame takes nothing", freeBytes, 0},
        {"a large one its bytes", freeBytes + 1, freeBytes + 1},
        {"a larger one as many", 5000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto budget = RPCFrameBudget::make(rpcMessageSizeLimit, freeBytes);
        auto socket = std::make_shared<BudgetedSocket>(concat({frame(c.size, 1), frame(10, 2)}), budget, 300);
        auto reader = RPCMessageReader::make(socket);
        readAll(*reader);
        ASSERT_EQ(reader->state(), RPCMessageReader::Complete);
        EXPECT_EQ(budget->held(), c.held);
        // The body handed over lives on in the caller until it asks for the next frame, or
        // says it let go of it.
        EXPECT_EQ(reader->take(), Blob(c.size, 1));
        EXPECT_EQ(budget->held(), c.held);
        reader->step();
        EXPECT_EQ(budget->held(), 0u);
        readAll(*reader);
        EXPECT_EQ(reader->take(), Blob(10, 2));
        reader->releaseCharge();
        EXPECT_EQ(budget->held(), 0u);
        // Only the first byte of each frame was waited for without a bound.
        EXPECT_EQ(socket->plainReads, 2);
    }

    // A frame announcing the message limit holds what arrived, until its reader goes; a release
    // in the middle of a frame gives back nothing.
    auto budget = RPCFrameBudget::make(rpcMessageSizeLimit, freeBytes);
    auto reader = RPCMessageReader::make(
        std::make_shared<BudgetedSocket>(concat({lengthHeader(rpcMessageSizeLimit), Blob(1000, 0)}), budget, 100));
    for (int i = 0; i < 5; ++i) reader->step();
    EXPECT_EQ(reader->received(), 400u);
    EXPECT_EQ(budget->held(), 400u);
    reader->releaseCharge();
    reader->step();
    EXPECT_EQ(budget->held(), 500u);
    reader.reset();
    EXPECT_EQ(budget->held(), 0u);
}

// Reads `reader` to its end on a thread of its own; what it threw, if anything.
struct Stepping {
    explicit Stepping(std::shared_ptr<RPCMessageReader> reader) : reader_(std::move(reader)) {
        thread_ = std::thread([this] {
            try {
                readAll(*reader_);
            } catch (const Error& error) {
                failure_ = error;
            }
        });
    }
    std::optional<Error> join() {
        thread_.join();
        return failure_;
    }

private:
    std::shared_ptr<RPCMessageReader> reader_;
    std::optional<Error> failure_;
    std::thread thread_;
};

TEST(RPCFrameBudget, AFrameThatDoesNotFitWaitsUnreadUntilRoomIsGivenBack) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "the budget closed" : "the room given back");
        auto budget = RPCFrameBudget::make(rpcMessageSizeLimit, freeBytes);
        // The first frame announces all the budget and sends a little of it: it holds that little.
        auto first = RPCMessageReader::make(
            std::make_shared<BudgetedSocket>(concat({lengthHeader(rpcMessageSizeLimit), Blob(10, 0)}), budget));
        readAll(*first);
        ASSERT_EQ(budget->held(), 10u);

        // A large frame that fits beside it passes; small frames pass anyway.
        for (const uint64_t size : {freeBytes, freeBytes + 1, uint64_t(1) << 20}) {
            auto passing = RPCMessageReader::make(std::make_shared<BudgetedSocket>(frame(size, 3), budget));
            readAll(*passing);
            EXPECT_EQ(passing->take(), Blob(size, 3));
        }

        // A second frame of the message limit could not fit beside those 10 bytes: were it let in,
        // the two could each hold part and wait for the other. It waits, its body unread.
        auto waitingSocket =
            std::make_shared<BudgetedSocket>(concat({lengthHeader(rpcMessageSizeLimit), Blob(10, 7)}), budget);
        auto waiting = RPCMessageReader::make(waitingSocket);
        Stepping stepping(waiting);
        ASSERT_TRUE(eventually([&] { return waitingSocket->plainReads == 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(waitingSocket->inFrameReads, 0);
        EXPECT_EQ(budget->held(), 10u);

        if (closing) {
            budget->close();
            const auto failure = stepping.join();
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->component(), Components::RPCMessageReader);
            EXPECT_EQ(failure->domain(), Domains::RPCErrors);
            EXPECT_EQ(failure->code(), 2);
            EXPECT_EQ(waitingSocket->inFrameReads, 0);
            EXPECT_FALSE(budget->acquire(1));
        } else {
            first.reset();
            // The socket has no more of the frame: the reader ends there, its 10 bytes read.
            EXPECT_FALSE(stepping.join().has_value());
            EXPECT_EQ(waiting->state(), RPCMessageReader::Closed);
            EXPECT_EQ(waiting->received(), 10u);
            EXPECT_EQ(budget->held(), 10u);
        }
    }
}

// A socket whose frame comes in chunks, each after a pause, as from a busy peer.
class PacedSocket final : public RPCSocketing {
public:
    PacedSocket(Blob incoming, std::shared_ptr<RPCFrameBudget> budget) : inner_(std::move(incoming), budget, 97) {}

    uint64_t send(const uint8_t*, uint64_t size) override { return size; }
    uint64_t recv(uint8_t* bytes, uint64_t size) override { return inner_.recv(bytes, size); }
    uint64_t recvInFrame(uint8_t* bytes, uint64_t size) override {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        return inner_.recvInFrame(bytes, size);
    }
    std::shared_ptr<RPCFrameBudget> frameBudget() const override { return inner_.frameBudget(); }
    bool isClosed() const override { return false; }
    void close() override {}
    std::string label() const override { return "paced"; }

private:
    BudgetedSocket inner_;
};

TEST(RPCFrameBudget, FramesWhoseLengthsExceedTheBudgetTogetherAllComplete) {
    // Each frame fits alone; any two together do not, and partly read they could block each other.
    const uint64_t capacity = 10000;
    const struct {
        const char* label;
        std::vector<uint64_t> sizes;
    } cases[] = {
        {"three of two fifths", {4000, 4000, 4000}},
        {"two of the whole budget", {capacity, capacity}},
        {"one whole and small ones", {capacity, freeBytes + 1, 3000, 6000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A receive takes at most 100 bytes: frames hold part of what they need, and wait for the rest.
        auto budget = RPCFrameBudget::make(capacity, freeBytes, 100);
        std::atomic<uint64_t> peak{0};
        std::atomic<int> completed{0};
        std::vector<std::thread> threads;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            threads.emplace_back([&, size = c.sizes[i], fill = uint8_t(i + 1)] {
                auto reader = RPCMessageReader::make(std::make_shared<PacedSocket>(frame(size, fill), budget));
                while (reader->step()) peak = std::max<uint64_t>(peak, budget->held());
                // Served: the call lets go of its body and gives its bytes back.
                if (reader->take() == Blob(size, fill)) ++completed;
                reader->releaseCharge();
            });
        }
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(completed, static_cast<int>(c.sizes.size()));
        EXPECT_LE(peak, capacity);
        EXPECT_EQ(budget->held(), 0u);
    }
}

}  // namespace
