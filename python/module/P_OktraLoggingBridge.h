#pragma once
// A runtime Logging that forwards every message, whatever its level, to the method `log` of a
// Python object, as log(level: int, message: str). Errors raised there stay in Python, except
// KeyboardInterrupt and SystemExit, which reach the program (see PythonCallScope). A message that
// `log` itself logs through the same bridge is dropped.
// Callable from any thread: each call and the release of the object take the interpreter lock.
// The object can hold the Logging's wrapper in turn (`l.me = Logging.create(l)`): the wrapper
// class takes part in the cycle collector through traverse and clear.

#include <Python.h>

#include <memory>

#include "Oktra_Logging.h"

namespace Oktra::Python {

class P_OktraLoggingBridge final : public Logging {
public:
    // Takes a new strong reference to `object`; the lock must be held.
    static std::shared_ptr<P_OktraLoggingBridge> make(PyObject* object);
    ~P_OktraLoggingBridge() override;

    void log(uint8_t level, const std::string& message) override;

    // The cycle collector's view of the held object (the lock is held): visit it, or let it go,
    // after which messages go nowhere.
    int traverse(visitproc visit, void* arg);
    void clear();

private:
    explicit P_OktraLoggingBridge(PyObject* object);
    PyObject* object_;
};

}  // namespace Oktra::Python
