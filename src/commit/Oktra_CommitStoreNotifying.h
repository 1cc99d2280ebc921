#pragma once
// The observer of a commit store, told synchronously, on the store's thread, of every change.

#include "Oktra_Error.h"

namespace Oktra {

// X(name): the notifications without argument, in their order.
#define OKTRA_COMMIT_STORE_NOTIFICATIONS(X) \
    X(databaseDidOpen)                      \
    X(databaseDidClose)                     \
    X(stateDidChange)                       \
    X(definitionsDidChange)                 \
    X(stopLive)                             \
    X(resetDatabase)                        \
    X(databaseWillReset)                    \
    X(databaseDidReset)

class CommitStoreNotifying {
public:
    virtual ~CommitStoreNotifying() = default;

    virtual void databaseDidOpen() = 0;
    virtual void databaseDidClose() = 0;
    virtual void stateDidChange() = 0;
    virtual void definitionsDidChange() = 0;
    virtual void dispatchError(const Error& error) = 0;
    virtual void stopLive() = 0;
    virtual void resetDatabase() = 0;
    virtual void databaseWillReset() = 0;
    virtual void databaseDidReset() = 0;

protected:
    CommitStoreNotifying() = default;
    CommitStoreNotifying(const CommitStoreNotifying&) = default;
    CommitStoreNotifying& operator=(const CommitStoreNotifying&) = default;
};

}  // namespace Oktra
