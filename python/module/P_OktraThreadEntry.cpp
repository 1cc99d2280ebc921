#include "P_OktraThreadEntry.h"

#include <pthread.h>

#include <cstddef>
#include <cstdlib>

#include "Oktra_HashSHA3.h"
#include "Oktra_KTLPParse.h"
#include "Oktra_ValueAllocation.h"

namespace Oktra::Python {

namespace {

// Far more than the states take together (the thread-local blocks of the module and of the
// libraries, the converters, a hasher context, the registrations, one exception object).
constexpr size_t room = size_t{64} << 10;

// The mark of a thread that has its states. A key's slot lives in the thread's own control
// block, so reading it allocates nothing, where the first touch of a thread_local of the
// module would allocate the module's whole block for the thread.
pthread_key_t readyKey;
const bool keyMade = pthread_key_create(&readyKey, nullptr) == 0;

thread_local bool prepared = false;

struct Probe {};

[[gnu::noinline]] void throwProbe() {
    throw Probe{};
}

bool prepare() noexcept {
    // Past this test a shortage aborts; the room freed here is what the states then take.
    void* reserve = std::malloc(room);
    if (reserve == nullptr) return false;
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
            return false;
        }
        prepared = true;
    }
    // Without the mark (no key, or no memory for a key's slot) the next entry comes here again
    // and finds the states made.
    if (keyMade) pthread_setspecific(readyKey, &prepared);
    return true;
}

}  // namespace

bool enterThread() noexcept {
    if (keyMade && pthread_getspecific(readyKey) != nullptr) return true;
    return prepare();
}

}  // namespace Oktra::Python
