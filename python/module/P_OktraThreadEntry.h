#pragma once
// The thread-local states of the module and of the libraries under it are made on a thread's
// first use: the C++ exception globals at its first throw, the value cache's end-of-thread
// registration at its first value free, the hasher's and the parser library's converters at
// their first use. Each allocates, and a failed allocation there aborts the process rather
// than throwing. A thread therefore makes them all when it first enters the module (the import
// for the importing thread), while memory is still there, not in the middle of a large
// allocation that may leave none.

namespace Oktra::Python {

struct ThreadCalls;

// The calling thread's record of its call locks (P_OktraCallLocks.h), once the thread has its
// states, making them on its first call. Null, with nothing made and no Python error set, when
// memory is already too short to make them: the caller raises MemoryError, or goes on where it
// cannot fail (a deallocation). Cheap after the first call: one lookup of a thread-specific
// key, which allocates nothing.
ThreadCalls* enterThread() noexcept;

}  // namespace Oktra::Python
