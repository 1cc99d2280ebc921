#include "P_OktraThreadEntry.h"

#include <pthread.h>

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "Oktra_HashSHA3.h"
#include "Oktra_KTLPParse.h"
#include "Oktra_ValueAllocation.h"
#include "P_OktraCallLocks.h"

namespace Oktra::Python {

namespace {

// Far more than the states take together (the thread-local blocks of the module and of the
// libraries, the converters, a hasher context, the registrations, one exception object, the
// record of the call locks).
constexpr size_t room = size_t{64} << 10;

// The mark of a thread that has its states: its record of the call locks, dropped when the
// thread ends. A key's slot lives in the thread's own control block, so reading it allocates
// nothing, where the first touch of a thread_local of the module would allocate the module's
// whole block for the thread.
// The module's thread-local block stays small (tests/python/test_module.py): the record lives
// on the heap.
thread_local bool prepared = false;
thread_local ThreadCalls* calls = nullptr;

// At the thread's end; a later entry of the same thread makes a new record.
void dropCalls(void* record) {
    delete static_cast<ThreadCalls*>(record);
    calls = nullptr;
}

pthread_key_t readyKey;
const bool keyMade = pthread_key_create(&readyKey, dropCalls) == 0;

struct Probe {};

[[gnu::noinline]] void throwProbe() {
    throw Probe{};
}

ThreadCalls* prepare() noexcept {
    // Past this test a shortage aborts; the room freed here is what the states then take.
    void* reserve = std::malloc(room);
    if (reserve == nullptr) return nullptr;
    std::free(reserve);
    if (!prepared) {
        try {
            throwProbe();
        } catch (const Probe&) {
        }
        ValueAllocation::enterThread();
        try {
            SHA3Core::prepareThread();
            KTLP::Parse::prepareThread();
        } catch (...) {
            return nullptr;
        }
        prepared = true;
    }
    if (calls == nullptr) {
        try {
            auto made = std::make_unique<ThreadCalls>();
            made->taken.reserve(16);
            calls = made.release();
        } catch (...) {
            return nullptr;
        }
    }
    // Without the mark (no key, or no memory for a key's slot) the next entry comes here again
    // and finds the states made; the record then outlives the thread.
    if (keyMade) pthread_setspecific(readyKey, calls);
    return calls;
}

}  // namespace

ThreadCalls* enterThread() noexcept {
    if (keyMade)
        if (void* calls = pthread_getspecific(readyKey)) return static_cast<ThreadCalls*>(calls);
    return prepare();
}

}  // namespace Oktra::Python
