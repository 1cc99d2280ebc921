#pragma once
// A runtime CommitStoreNotifying that forwards every notification to the `notify_*` method of a
// Python object (looked up at each call, so a method replaced later is the one called);
// dispatchError passes a new pyoktra.Error holding a copy of the runtime error.
//
// A notifier that raises must not leave an exception pending inside the runtime, nor lose it:
// the Python methods of the store run their runtime operation inside a NotificationCapture,
// which keeps the first exception a notifier raised; the bridge makes no further Python call
// while it holds one, and the method raises it once the runtime operation is over. A
// notification outside any capture (a runtime thread of its own) reports the exception as
// unraisable instead.
// Callable from any thread: each call and the release of the object take the interpreter lock.

#include <Python.h>

#include <memory>
#include <utility>

#include "Oktra_CommitStoreNotifying.h"

namespace Oktra::Python {

// The notifier calls of one Python method of the store, on the thread that runs it. Scopes
// nest (a notifier method may use a store in turn); the innermost one of the thread captures.
class NotificationCapture {
public:
    NotificationCapture() noexcept;
    ~NotificationCapture();
    NotificationCapture(const NotificationCapture&) = delete;
    NotificationCapture& operator=(const NotificationCapture&) = delete;

    // The innermost capture of this thread, or null.
    static NotificationCapture* current() noexcept;

    bool failed() const noexcept { return value_ != nullptr; }
    // Takes the pending Python error when none is kept yet; clears it otherwise.
    void keep() noexcept;

    // Runs `body` (a method body returning a new reference or null with an error set); a kept
    // notifier exception replaces whatever the body returned or threw.
    template <class Body>
    PyObject* run(Body&& body) {
        PyObject* result = nullptr;
        try {
            result = body();
        } catch (...) {
            if (!failed()) throw;
        }
        if (!failed()) return result;
        Py_XDECREF(result);
        PyErr_Clear();
        raiseKept();
        return nullptr;
    }

private:
    void raiseKept() noexcept;

    NotificationCapture* outer_;
    PyObject* type_ = nullptr;
    PyObject* value_ = nullptr;
    PyObject* traceback_ = nullptr;
};

// The method body F of the store's classes run inside a capture: an exception a Python notifier
// raised during F is what the method raises.
template <auto F>
struct CapturingNotifications;

template <class... A, PyObject* (*F)(A...)>
struct CapturingNotifications<F> {
    static PyObject* call(A... arguments) {
        NotificationCapture capture;
        return capture.run([&] { return F(std::move(arguments)...); });
    }
};

class P_OktraCommitStoreNotifyingBridge final : public CommitStoreNotifying {
public:
    // Takes a new strong reference to `object`; the lock must be held.
    static std::shared_ptr<P_OktraCommitStoreNotifyingBridge> make(PyObject* object);
    ~P_OktraCommitStoreNotifyingBridge() override;

    void databaseDidOpen() override;
    void databaseDidClose() override;
    void stateDidChange() override;
    void definitionsDidChange() override;
    void dispatchError(const Error& error) override;
    void stopLive() override;
    void resetDatabase() override;
    void databaseWillReset() override;
    void databaseDidReset() override;

    // The cycle collector's view of the held object (the lock is held): visit it, or let it go,
    // after which notifications go nowhere.
    int traverse(visitproc visit, void* arg);
    void clear();

private:
    explicit P_OktraCommitStoreNotifyingBridge(PyObject* object);
    // Calls `method` with `error` (a pyoktra.Error of it) or with no argument.
    void call(const char* method, const Error* error) noexcept;

    PyObject* object_;
};

// The Python methods of a notifier in the slot order of CommitStoreNotifying: what
// `CommitStoreNotifying.create` tests an object for, in that order.
inline constexpr const char* notifierMethodNames[] = {
    "notify_database_did_open",      "notify_database_did_close",  "notify_state_did_change",
    "notify_definitions_did_change", "notify_dispatch_error",      "notify_stop_live",
    "notify_reset_database",         "notify_database_will_reset", "notify_database_did_reset",
};

}  // namespace Oktra::Python
