/*
 * Exercises a named semaphore whose count is 0 or 1, first through several handles in one process
 * and then between processes. A handle from create can post and wait, one from open can wait but
 * has its posts refused, and the name lasts as long as some handle to it is held. Child processes
 * get their own handles by name and report through their return value, which the parent reads with
 * finish; a nonzero value tells which step failed.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_Semaphore.h"
#include "foundation/child_process.h"

using namespace Oktra;
using OktraTest::ChildProcess;
using OktraTest::eventually;
using OktraTest::uniqueName;

namespace {

class SemaphoreTest : public OktraTest::NamedObjectTest {};

// Failures of open and create share component, domain and code, so the message is what tells them
// apart.
void expectFunctionFailed(const Error& e, const char* message) {
    EXPECT_EQ(e.component(), "Oktra.Semaphore");
    EXPECT_EQ(e.domain(), "GeneralErrors");
    EXPECT_EQ(e.code(), 1);
    EXPECT_EQ(e.message(), message);
}

const char* const OpenFailed =
    "the function OpenSemaphore failed with error Failed to open the semaphore [Oktra::Semaphore::open].";
const char* const CreateFailed =
    "the function CreateSemaphore failed with error Failed to create the semaphore [Oktra::Semaphore::create].";

}  // namespace

TEST_F(SemaphoreTest, CountIsBinary) {
    const std::string name = uniqueName("binary");
    const auto s = Semaphore::create(name);
    EXPECT_EQ(s->name(), name);
    // A new semaphore starts at 0, so there is nothing to take yet.
    EXPECT_FALSE(s->tryWait());
    EXPECT_TRUE(s->post());
    // A post at count 1 returns false and leaves the count at 1. The wait below takes that one,
    // and the tryWait after it would succeed if the second post had been added up.
    EXPECT_FALSE(s->post());
    EXPECT_TRUE(s->wait());  // at once: the count is 1
    EXPECT_FALSE(s->tryWait());
    EXPECT_TRUE(s->post());
    EXPECT_TRUE(s->tryWait());
    EXPECT_FALSE(s->tryWait());
}

TEST_F(SemaphoreTest, OpenOfUnknownNameFails) {
    const std::string name = uniqueName("unknown");
    EXPECT_FALSE(Semaphore::exists(name));
    try {
        Semaphore::open(name);
        FAIL() << "open succeeded";
    } catch (const Error& e) {
        expectFunctionFailed(e, OpenFailed);
    }
    // The failed open must not have brought the name into being.
    EXPECT_FALSE(Semaphore::exists(name));
}

TEST_F(SemaphoreTest, OpenedHandleWaitsButDoesNotPost) {
    const std::string name = uniqueName("opened");
    const auto created = Semaphore::create(name);
    const auto opened = Semaphore::open(name);
    EXPECT_FALSE(opened->post());
    EXPECT_FALSE(created->tryWait());  // the refused post left the count alone
    EXPECT_TRUE(created->post());
    // Both handles work on one count: what the creator posted is taken here, and the creator then
    // finds 0.
    EXPECT_TRUE(opened->tryWait());
    EXPECT_FALSE(created->tryWait());
    EXPECT_TRUE(created->post());
    EXPECT_TRUE(opened->wait());
}

TEST_F(SemaphoreTest, CreateJoinsWithCountUnchanged) {
    const std::string name = uniqueName("join");
    const auto first = Semaphore::create(name);
    EXPECT_TRUE(first->post());
    // On a live name create joins the semaphore instead of resetting it, so the count of 1 posted
    // through the first handle is still there to take.
    const auto second = Semaphore::create(name);
    EXPECT_FALSE(second->post());  // still 1
    EXPECT_TRUE(second->tryWait());
    EXPECT_FALSE(first->tryWait());
}

TEST_F(SemaphoreTest, LivesWhileAnyHandleIsOpen) {
    const std::string name = uniqueName("life");
    auto first = Semaphore::create(name);
    auto second = Semaphore::open(name);
    EXPECT_TRUE(first->post());
    // Closing the creating handle ends neither the name nor the count, since the opened handle
    // still holds the semaphore; its tryWait below takes the 1 posted before the close.
    first.reset();
    EXPECT_TRUE(Semaphore::exists(name));
    EXPECT_TRUE(Semaphore::unlink(name));  // a live semaphore stays
    EXPECT_TRUE(Semaphore::exists(name));
    EXPECT_TRUE(second->tryWait());
    second.reset();
    EXPECT_FALSE(Semaphore::exists(name));
    // Closing the last handle has to clean up in the system as well, not just make exists return
    // false.
    EXPECT_EQ(OktraTest::leftoverEntries(), std::vector<std::string>{});
    // A new semaphore of the same name starts again at 0.
    const auto again = Semaphore::create(name);
    EXPECT_FALSE(again->tryWait());
    // Unlinking a name that does not exist counts as success.
    EXPECT_TRUE(Semaphore::unlink(uniqueName("never-made")));
}

TEST_F(SemaphoreTest, NamesAreKeptApartByteForByte) {
    // Characters the system refuses in names, and names that would collide if escaping were
    // not one-to-one, all name distinct semaphores.
    const std::string base = uniqueName("n");
    // If "/" were escaped as %2F but "%" left alone, "/a" and "%2Fa" would both end up as "%2Fa";
    // the %252F entry checks the same one level deeper. The explicit length 2 keeps the NUL in its
    // name.
    const std::vector<std::string> names = {
        base + "/a", base + "%2Fa",     base + "%252Fa", base + " a", base + std::string("\0a", 2),
        base + "a",  base + "\xC3\xA9", base + ".."};
    // All handles are held at once, so two names that collided would join one semaphore and share
    // its count.
    std::vector<std::shared_ptr<Semaphore>> semaphores;
    for (const std::string& name : names) semaphores.push_back(Semaphore::create(name));
    for (size_t i = 0; i < names.size(); ++i) {
        // At the start of a round every count is 0. This post raises one of them, the inner loop
        // proves that the others did not move, and the tryWait after it brings the count back to 0
        // for the next round.
        ASSERT_TRUE(semaphores[i]->post());
        for (size_t j = 0; j < names.size(); ++j) {
            if (j == i) continue;
            EXPECT_FALSE(semaphores[j]->tryWait()) << i << " posted, " << j << " taken";
        }
        EXPECT_TRUE(semaphores[i]->tryWait());
        EXPECT_EQ(semaphores[i]->name(), names[i]);
    }
}

TEST_F(SemaphoreTest, NameTooLongForTheSystemIsRefused) {
    // 100 slashes take 300 bytes once escaped; 200 letters fit.
    const std::string fits = uniqueName(std::string(200, 'a'));
    EXPECT_TRUE(Semaphore::create(fits)->post());
    for (const std::string& name : {uniqueName(std::string(300, 'a')), uniqueName(std::string(100, '/'))}) {
        try {
            Semaphore::create(name);
            FAIL() << "create succeeded";
        } catch (const Error& e) {
            expectFunctionFailed(e, CreateFailed);
        }
        EXPECT_THROW(Semaphore::open(name), Error);
        // For a name that cannot exist, exists and unlink give plain answers, false and true,
        // while create and open throw.
        EXPECT_FALSE(Semaphore::exists(name));
        EXPECT_TRUE(Semaphore::unlink(name));
    }
}

TEST_F(SemaphoreTest, PostInOneProcessWakesWaitInAnother) {
    const std::string name = uniqueName("wake");
    const auto s = Semaphore::create(name);
    // The parent creates this one before the child starts and keeps it, so the child's signal is
    // not lost when the child closes its own handle.
    const auto ready = Semaphore::create(name + "-ready");
    ChildProcess child([&] {
        const auto opened = Semaphore::open(name);
        // The child has to use create here, as a handle from open could not post.
        const auto signal = Semaphore::create(name + "-ready");
        if (!signal->post()) return 1;
        return opened->wait() ? 0 : 2;  // blocks until the parent posts
    });
    ASSERT_TRUE(child.started());
    // Polling with tryWait instead of blocking in wait lets the test fail here if the child ended
    // before it signalled.
    ASSERT_TRUE(eventually([&] { return ready->tryWait(); }));
    // The pause makes it likely, not certain, that the child is already blocked. The outcome does
    // not depend on it: a post that comes first leaves the count at 1 for the child's wait to
    // take.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the child go to sleep
    EXPECT_TRUE(s->post());
    EXPECT_EQ(child.finish(), 0);
    EXPECT_FALSE(s->tryWait());  // the child took the count
}

TEST_F(SemaphoreTest, PostFromAnotherProcess) {
    const std::string name = uniqueName("from-child");
    const auto s = Semaphore::create(name);
    // The child's handle is gone as soon as the expression ends; the posted count survives because
    // the parent still holds the semaphore.
    ChildProcess child([&] { return Semaphore::create(name)->post() ? 0 : 1; });
    ASSERT_EQ(child.finish(), 0);
    // The child's success was asserted first, so the count is known to be 1 and this wait cannot
    // block.
    EXPECT_TRUE(s->wait());
    EXPECT_FALSE(s->tryWait());
}

TEST_F(SemaphoreTest, PingPongBetweenProcesses) {
    // Every round hands the count over and back: a lost wake-up or a doubled count shows.
    const int rounds = 300;
    const std::string ping = uniqueName("ping");
    const std::string pong = uniqueName("pong");
    // Both names must exist before the child starts, because the child opens ping and would fail
    // on an unknown name.
    const auto pinger = Semaphore::create(ping);
    const auto ponger = Semaphore::create(pong);
    ChildProcess child([&] {
        const auto in = Semaphore::open(ping);
        const auto out = Semaphore::create(pong);
        for (int i = 0; i < rounds; ++i) {
            if (!in->wait()) return 1;
            if (!out->post()) return 2;
        }
        return 0;
    });
    for (int i = 0; i < rounds; ++i) {
        // One round moves ping 0 to 1, the child takes it back to 0 and raises pong to 1, and the
        // parent takes that. The child takes ping before it posts pong, so a refused post here
        // would mean that a round was not fully consumed.
        ASSERT_TRUE(pinger->post()) << i;
        ASSERT_TRUE(eventually([&] { return ponger->tryWait(); })) << i;
    }
    EXPECT_EQ(child.finish(), 0);
    EXPECT_FALSE(pinger->tryWait());
    EXPECT_FALSE(ponger->tryWait());
}

TEST_F(SemaphoreTest, ProcessThatEndedWithoutClosingLeavesNothing) {
    const std::string name = uniqueName("crash");
    ChildProcess child([&] {
        const auto s = Semaphore::create(name);
        s->post();
        // _exit runs no destructors, so the handle in s is not closed by this code. The return
        // after it is not reached and just gives the lambda its int result.
        _exit(0);  // as a crash: the handle is never closed
        return 1;
    });
    ASSERT_EQ(child.finish(), 0);
    EXPECT_FALSE(Semaphore::exists(name));
    EXPECT_THROW(Semaphore::open(name), Error);
    const auto fresh = Semaphore::create(name);
    EXPECT_FALSE(fresh->tryWait());  // not the dead process's count
}

TEST_F(SemaphoreTest, ConcurrentCreateAndCloseAcrossProcesses) {
    // Processes race to bring one name into being and to close it; the name must always be
    // a working semaphore while held, and be gone when all are done.
    const std::string name = uniqueName("race");
    const int workers = 4;
    const int rounds = 150;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (int w = 0; w < workers; ++w) {
        children.push_back(std::make_unique<ChildProcess>([&] {
            for (int i = 0; i < rounds; ++i) {
                // The handle is closed at the end of each turn, so the name disappears and comes
                // back whenever no other worker happens to hold it.
                const auto s = Semaphore::create(name);
                if (!Semaphore::exists(name)) return 1;
                // The results are ignored on purpose: the workers share one count, so another may
                // have posted or taken in between and either call may return false.
                s->post();
                s->tryWait();
                if (i % 3 == 0) {
                    try {
                        const auto opened = Semaphore::open(name);
                        // A handle from open is refused at any count, so a successful post is an
                        // error whatever the other workers do.
                        if (opened->post()) return 2;
                    } catch (const Error&) {
                        return 3;  // our own handle keeps it alive
                    }
                }
            }
            return 0;
        }));
    }
    for (auto& child : children) EXPECT_EQ(child->finish(), 0);
    EXPECT_FALSE(Semaphore::exists(name));
}
