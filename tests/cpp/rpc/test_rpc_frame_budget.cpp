// The memory the incoming frames of several links share: a large frame takes its announced
// length once its header is in and gives it back when the next frame begins or its reader goes;
// a frame that does not fit waits with its body unread and goes on once room is given back; small
// frames take nothing; closing the budget ends a wait. Only the wait for a frame not yet begun
// goes through the socket's plain receive.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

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

TEST(RPCFrameBudget, AFrameHoldsItsLengthUntilTheNextFrameBegins) {
    const struct {
        const char* label;
        uint64_t size;
        uint64_t held;
    } cases[] = {
        {"a small frame takes nothing", freeBytes, 0},
        {"a large one its announced length", freeBytes + 1, freeBytes + 1},
        {"a larger one as much", 5000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto budget = RPCFrameBudget::make(rpcMessageSizeLimit, freeBytes);
        auto socket = std::make_shared<BudgetedSocket>(concat({frame(c.size, 1), frame(10, 2)}), budget, 300);
        auto reader = RPCMessageReader::make(socket);
        readAll(*reader);
        ASSERT_EQ(reader->state(), RPCMessageReader::Complete);
        EXPECT_EQ(budget->held(), c.held);
        // The body handed over lives on in the caller until it asks for the next frame.
        EXPECT_EQ(reader->take(), Blob(c.size, 1));
        EXPECT_EQ(budget->held(), c.held);
        readAll(*reader);
        EXPECT_EQ(reader->take(), Blob(10, 2));
        EXPECT_EQ(budget->held(), 0u);
        // Only the first byte of each frame was waited for without a bound.
        EXPECT_EQ(socket->plainReads, 2);
    }

    // A reader that goes in the middle of a frame gives its length back.
    auto budget = RPCFrameBudget::make(rpcMessageSizeLimit, freeBytes);
    auto reader = RPCMessageReader::make(std::make_shared<BudgetedSocket>(frame(rpcMessageSizeLimit, 0), budget, 100));
    for (int i = 0; i < 5; ++i) reader->step();
    EXPECT_EQ(budget->held(), rpcMessageSizeLimit);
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
        // The first frame announces all the budget and sends a little of it.
        auto first = RPCMessageReader::make(
            std::make_shared<BudgetedSocket>(concat({lengthHeader(rpcMessageSizeLimit), Blob(10, 0)}), budget));
        readAll(*first);
        ASSERT_EQ(budget->held(), rpcMessageSizeLimit);

        auto waitingSocket = std::make_shared<BudgetedSocket>(frame(freeBytes + 1, 7), budget);
        auto waiting = RPCMessageReader::make(waitingSocket);
        Stepping stepping(waiting);
        // A small frame of a third link passes meanwhile.
        auto small = RPCMessageReader::make(std::make_shared<BudgetedSocket>(frame(freeBytes, 3), budget));
        readAll(*small);
        EXPECT_EQ(small->take(), Blob(freeBytes, 3));
        ASSERT_TRUE(eventually([&] { return waitingSocket->plainReads == 1; }));
        EXPECT_EQ(waitingSocket->inFrameReads, 0);
        EXPECT_EQ(budget->held(), rpcMessageSizeLimit);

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
            EXPECT_FALSE(stepping.join().has_value());
            EXPECT_EQ(waiting->state(), RPCMessageReader::Complete);
            EXPECT_EQ(waiting->take(), Blob(freeBytes + 1, 7));
            EXPECT_EQ(budget->held(), freeBytes + 1);
        }
    }
}

}  // namespace
