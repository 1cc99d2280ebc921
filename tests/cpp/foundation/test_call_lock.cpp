// The lock of a connection's calls: taken again at once by its holder, refused to another thread
// until the holder gave back every level, and given back only by the holder.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "Oktra_CallLock.h"

using Oktra::CallLock;

namespace {

constexpr std::chrono::milliseconds shortWait{20};
// A hang guard only: the lock comes back long before.
constexpr std::chrono::milliseconds longWait{30000};

// What another thread sees of the lock: whether tryLock takes it (and then gives it back).
bool takenElsewhere(CallLock& lock) {
    return std::async(std::launch::async,
                      [&] {
                          const bool taken = lock.tryLock();
                          if (taken) lock.unlock();
                          return taken;
                      })
        .get();
}

TEST(CallLock, TheHolderTakesItAgainAndOthersWaitForTheLastLevel) {
    CallLock lock;
    EXPECT_FALSE(lock.heldByThisThread());
    ASSERT_TRUE(lock.tryLock());
    ASSERT_TRUE(lock.tryLock());
    ASSERT_TRUE(lock.tryLockFor(shortWait));
    EXPECT_TRUE(lock.heldByThisThread());
    for (int level = 0; level < 3; ++level) {
        EXPECT_FALSE(takenElsewhere(lock)) << "free after " << level << " of 3 levels";
        lock.unlock();
    }
    EXPECT_FALSE(lock.heldByThisThread());
    EXPECT_TRUE(takenElsewhere(lock));
}

TEST(CallLock, AnotherThreadWaitsUntilTheHolderGivesItBack) {
    CallLock lock;
    std::promise<void> holding, release;
    std::thread holder([&] {
        lock.tryLock();
        holding.set_value();
        release.get_future().wait();
        lock.unlock();
    });
    holding.get_future().wait();
    EXPECT_FALSE(lock.heldByThisThread());
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.tryLockFor(shortWait));
    // A give-back by a thread that does not hold it changes nothing.
    lock.unlock();
    EXPECT_FALSE(lock.tryLock());
    release.set_value();
    EXPECT_TRUE(lock.tryLockFor(longWait));
    EXPECT_TRUE(lock.heldByThisThread());
    holder.join();
    lock.unlock();
    EXPECT_TRUE(takenElsewhere(lock));
}

}  // namespace
