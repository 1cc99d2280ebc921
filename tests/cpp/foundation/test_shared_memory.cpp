/*
 * Exercises named shared memory regions within one process and across several. create makes a
 * zero-filled region or joins a live one, open can just join, and both refuse a view larger than
 * the region. The tests write through one view's address and read through another's, so the bytes
 * themselves prove that memory is shared. A region lasts while some handle to it is held; after
 * that the name is free for a new region of any valid size.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_Semaphore.h"
#include "Oktra_SharedMemory.h"
#include "foundation/child_process.h"

using namespace Oktra;
using OktraTest::ChildProcess;
using OktraTest::uniqueName;

namespace {

class SharedMemoryTest : public OktraTest::NamedObjectTest {};

// Runs the action and returns the message of the Error it throws, after checking the parts that
// these failures have in common. An action that does not throw gives "no error", which matches
// none of the expected messages, so a missing refusal fails the caller's comparison. Exceptions of
// other types pass through.
std::string errorMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        EXPECT_EQ(e.component(), "Oktra.SharedMemory");
        EXPECT_EQ(e.domain(), "GeneralErrors");
        EXPECT_EQ(e.code(), 1);
        return e.message();
    }
    return "no error";
}

// Both create and open can fail in two stages, at the named object or at mapping a view of it, and
// the message tells which stage refused.
const char* const CreateFailed =
    "the function CreateFileMapping failed with error Could not create file mapping object "
    "[Oktra::SharedMemory::create].";
const char* const CreateViewFailed =
    "the function MapViewOfFile failed with error Could not map view of file [Oktra::SharedMemory::create].";
const char* const OpenFailed =
    "the function OpenFileMapping failed with error Could not open file mapping object [Oktra::SharedMemory::open].";
const char* const OpenViewFailed =
    "the function MapViewOfFile failed with error Could not map view of file [Oktra::SharedMemory::open].";

bool allZero(const uint8_t* bytes, uint64_t size) {
    return std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
}

}  // namespace

TEST_F(SharedMemoryTest, NewRegionIsZeroFilledAndSharedBetweenViews) {
    const std::string name = uniqueName("views");
    const auto created = SharedMemory::create(name, 4096);
    EXPECT_EQ(created->name(), name);
    EXPECT_EQ(created->size(), 4096u);
    ASSERT_NE(created->address(), nullptr);
    EXPECT_TRUE(allZero(created->address(), 4096));
    EXPECT_TRUE(SharedMemory::exists(name));

    const auto opened = SharedMemory::open(name, 4096);
    const auto smaller = SharedMemory::open(name, 10);
    // The two views lie at different addresses in this process, so equal bytes below show shared
    // memory and not one mapping handed out twice.
    EXPECT_NE(opened->address(), created->address());
    EXPECT_EQ(smaller->size(), 10u);
    // Offset 4090 plus 6 bytes ends exactly at 4096, the end of the region. Offset 3 is used for
    // the view of 10 bytes, which does not reach that far.
    std::memcpy(created->address() + 4090, "abcdef", 6);
    created->address()[3] = 0x5a;
    EXPECT_EQ(std::memcmp(opened->address() + 4090, "abcdef", 6), 0);
    EXPECT_EQ(smaller->address()[3], 0x5a);
}

TEST_F(SharedMemoryTest, OpenOfUnknownNameFails) {
    const std::string name = uniqueName("unknown");
    EXPECT_FALSE(SharedMemory::exists(name));
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, 16); }), OpenFailed);
    // The name is looked up before the size matters: size 0 on an unknown name reports the missing
    // object, while on a live region it is the view that is refused.
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, 0); }), OpenFailed);
    EXPECT_FALSE(SharedMemory::exists(name));
}

TEST_F(SharedMemoryTest, ViewLargerThanTheRegionIsRefused) {
    // Mapping past the region's end would end the process at the first touch; the region keeps
    // its size and stays usable to its last byte.
    const std::string name = uniqueName("larger");
    // The system maps whole pages, so a view of 101 bytes would fit in the same page as these 100.
    // The refusal therefore has to compare with the exact size, not with one rounded up to pages.
    const auto region = SharedMemory::create(name, 100);
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, 101); }), OpenViewFailed);
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, 1 << 20); }), OpenViewFailed);
    // Joining through create does not grow a live region; the object is found, and it is the view
    // that fails.
    EXPECT_EQ(errorMessage([&] { SharedMemory::create(name, 4096); }), CreateViewFailed);
    // The largest value would wrap to a small one if it were rounded up, or turn negative if it
    // were taken as signed, and could then slip past the size check.
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, std::numeric_limits<uint64_t>::max()); }), OpenViewFailed);
    struct stat status {};
    // Looks at the backing file directly to show that the refused calls did not resize it. The
    // path uses the name as it stands, so this works only for names that appear unchanged in the
    // file name.
    ASSERT_EQ(stat(("/dev/shm/oktra.shm." + name).c_str(), &status), 0);
    EXPECT_EQ(status.st_size, 100);
    const auto joined = SharedMemory::create(name, 100);
    // Offset 99 is the last byte of the region, written through the joined view and read through
    // the first.
    joined->address()[99] = 7;
    EXPECT_EQ(region->address()[99], 7);
}

TEST_F(SharedMemoryTest, SizesThatCannotBeMadeAreRefused) {
    const std::string name = uniqueName("sizes");
    EXPECT_EQ(errorMessage([&] { SharedMemory::create(name, 0); }), CreateFailed);
    EXPECT_EQ(errorMessage([&] { SharedMemory::create(name, std::numeric_limits<uint64_t>::max()); }), CreateFailed);
    // 2^63 is one more than a signed 64-bit file size can hold, so it is the smallest value that
    // fails for that reason.
    EXPECT_EQ(errorMessage([&] { SharedMemory::create(name, uint64_t(1) << 63); }), CreateFailed);
    // A refused create must not leave an empty object behind under the name.
    EXPECT_FALSE(SharedMemory::exists(name));
    const auto region = SharedMemory::create(name, 64);
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, 0); }), OpenViewFailed);
}

TEST_F(SharedMemoryTest, NameTooLongForTheSystemIsRefused) {
    const std::string name = uniqueName(std::string(300, 'm'));
    EXPECT_EQ(errorMessage([&] { SharedMemory::create(name, 16); }), CreateFailed);
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, 16); }), OpenFailed);
    EXPECT_FALSE(SharedMemory::exists(name));
    EXPECT_TRUE(SharedMemory::unlink(name));
}

TEST_F(SharedMemoryTest, LivesWhileAnyHandleIsOpen) {
    const std::string name = uniqueName("life");
    auto first = SharedMemory::create(name, 32);
    auto second = SharedMemory::open(name, 32);
    first->address()[0] = 1;
    // The creating handle goes first; the region and its bytes must stay for the second handle.
    first.reset();
    EXPECT_TRUE(SharedMemory::unlink(name));  // a live region stays
    EXPECT_TRUE(SharedMemory::exists(name));
    EXPECT_EQ(second->address()[0], 1);
    second.reset();
    EXPECT_FALSE(SharedMemory::exists(name));
    // A new region of the name is new: its own size, zero-filled.
    const auto again = SharedMemory::create(name, 64);
    // The old region had 32 bytes and a 1 at offset 0, so reusing it would show up as a refused
    // view or as a byte that is not zero.
    EXPECT_TRUE(allZero(again->address(), 64));
}

TEST_F(SharedMemoryTest, SemaphoreAndRegionOfOneNameAreDistinct) {
    const std::string name = uniqueName("both");
    const auto semaphore = Semaphore::create(name);
    // The semaphore of this name is live at this point and must not be taken for a region.
    EXPECT_FALSE(SharedMemory::exists(name));
    const auto region = SharedMemory::create(name, 8);
    EXPECT_TRUE(allZero(region->address(), 8));
    // The post succeeds only from count 0, so creating the region did not disturb the semaphore.
    EXPECT_TRUE(semaphore->post());
}

TEST_F(SharedMemoryTest, BytesWrittenInOneProcessAreReadInAnother) {
    const std::string name = uniqueName("cross");
    const uint64_t size = 1 << 16;
    const auto region = SharedMemory::create(name, size);
    // The pattern is the low byte of i * 7, for example 259 at i = 37, stored as 3. Neighbouring
    // bytes differ, so shifted content would not match.
    for (uint64_t i = 0; i < size; ++i) region->address()[i] = static_cast<uint8_t>(i * 7);

    // The child checks the parent's bytes, then answers with its own in the second half.
    ChildProcess child([&] {
        const auto opened = SharedMemory::open(name, size);
        for (uint64_t i = 0; i < size; ++i)
            if (opened->address()[i] != static_cast<uint8_t>(i * 7)) return 1;
        // Overwrites offsets 32768 to 65535 and leaves the parent's pattern in the first half.
        std::memset(opened->address() + size / 2, 0xc3, size / 2);
        return 0;
    });
    ASSERT_EQ(child.finish(), 0);
    // The last byte before the child's half, offset 32767, must still hold the pattern: the low
    // byte of 32767 * 7 is 249.
    EXPECT_EQ(region->address()[size / 2 - 1], static_cast<uint8_t>((size / 2 - 1) * 7));
    EXPECT_TRUE(
        std::all_of(region->address() + size / 2, region->address() + size, [](uint8_t b) { return b == 0xc3; }));
}

TEST_F(SharedMemoryTest, ChildRefusedALargerViewAndLives) {
    const std::string name = uniqueName("child-larger");
    const auto region = SharedMemory::create(name, 4096);
    ChildProcess child([&] {
        try {
            // The refusal has to reach the child as an exception that it can catch and go on from;
            // getting a view here makes the child return 1.
            SharedMemory::open(name, 8192);
            return 1;
        } catch (const Error&) {
        }
        const auto fitting = SharedMemory::open(name, 4096);
        fitting->address()[4095] = 9;
        return 0;
    });
    ASSERT_EQ(child.finish(), 0);
    EXPECT_EQ(region->address()[4095], 9);
}

TEST_F(SharedMemoryTest, ProcessThatEndedWithoutClosingLeavesNothing) {
    const std::string name = uniqueName("crash");
    ChildProcess child([&] {
        const auto region = SharedMemory::create(name, 64);
        // Fills the region with a value other than zero, so that bytes left over from this process
        // could be told from a new region.
        std::memset(region->address(), 0xab, 64);
        _exit(0);  // as a crash: the handle is never closed
        return 1;
    });
    ASSERT_EQ(child.finish(), 0);
    // Nobody closed the region, so exists has to find out that no live process holds it any more.
    EXPECT_FALSE(SharedMemory::exists(name));
    EXPECT_EQ(errorMessage([&] { SharedMemory::open(name, 64); }), OpenFailed);

    // A second crash under the same name. This time no exists or open call comes before the create
    // below, so create itself meets whatever was left.
    ChildProcess again([&] {
        const auto region = SharedMemory::create(name, 64);
        std::memset(region->address(), 0xab, 64);
        _exit(0);
        return 1;
    });
    ASSERT_EQ(again.finish(), 0);
    // create takes the leftover over as a new region, of its own size and zero-filled.
    const auto fresh = SharedMemory::create(name, 128);
    // The crashed process asked for 64 bytes, so 128 shows that the old size was not kept.
    EXPECT_EQ(fresh->size(), 128u);
    EXPECT_TRUE(allZero(fresh->address(), 128));
}

TEST_F(SharedMemoryTest, JoinersSeeTheHoldersBytesWhileOthersComeAndGo) {
    // The parent holds a region with a mark; children keep joining and leaving it, and race on
    // a second name of their own. No joiner may ever find the held region new.
    const std::string held = uniqueName("held");
    const std::string churn = uniqueName("churn");
    const auto region = SharedMemory::create(held, 256);
    std::memset(region->address(), 0x42, 256);
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (int w = 0; w < 4; ++w) {
        children.push_back(std::make_unique<ChildProcess>([&] {
            for (int i = 0; i < 150; ++i) {
                // Even rounds join through create and odd ones through open; since the parent
                // holds the region, create must join it too and not start a new one.
                const auto joined = (i % 2 == 0) ? SharedMemory::create(held, 256) : SharedMemory::open(held, 256);
                // A region made anew would read 0 here instead of the mark.
                if (joined->address()[255] != 0x42) return 1;
                // Nobody holds this second name for good, so it is made, joined and dropped in a
                // changing order while the workers overlap. Both handles are closed at the end of
                // each turn.
                const auto mine = SharedMemory::create(churn, 64);
                mine->address()[0] = 1;
            }
            return 0;
        }));
    }
    for (auto& child : children) EXPECT_EQ(child->finish(), 0);
    EXPECT_TRUE(std::all_of(region->address(), region->address() + 256, [](uint8_t b) { return b == 0x42; }));
    // Every child has finished by now, so the last handle to the second name is gone and the name
    // with it.
    EXPECT_FALSE(SharedMemory::exists(churn));
}
