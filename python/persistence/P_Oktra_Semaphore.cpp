/*
 * Gives Python a named semaphore. The static functions work from a name: two return a wrapped
 * semaphore, two only answer with a bool. The methods work on the semaphore self shares, and the
 * waits and the post answer with the bool the runtime gives. Of them, only wait gives up the
 * interpreter lock during its call.
 */
#include "P_Oktra_Semaphore.h"

#include <memory>
#include <string>

#include "Oktra_Semaphore.h"
#include "P_OktraEncoder.h"
#include "P_OktraInterpreterLock.h"

namespace Oktra::Python {

namespace {

// The runtime's result is wrapped as it comes, untested, here and in open; the Python object then
// shares the semaphore.
PyObject* create(std::string name) {
    return P_Oktra_Semaphore::wrap(Semaphore::create(name));
}

PyObject* open(std::string name) {
    return P_Oktra_Semaphore::wrap(Semaphore::open(name));
}

PyObject* exists(std::string name) {
    return P_OktraEncoder::encodeBool(Semaphore::exists(name));
}

// Works on the name alone: no wrapper is looked up or changed, and the answer is the runtime's
// bool.
PyObject* unlink(std::string name) {
    return P_OktraEncoder::encodeBool(Semaphore::unlink(name));
}

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_Semaphore::get(self).name());
}

// Keeps the interpreter lock throughout, unlike wait, as it is the form meant not to block.
PyObject* tryWait(PyObject* self) {
    return P_OktraEncoder::encodeBool(P_Oktra_Semaphore::get(self).tryWait());
}

// The wait lets other threads run: the post may come from a Python thread of this process.
// The runtime semaphore is safe from any thread, and the copy keeps it alive meanwhile.
PyObject* wait(PyObject* self) {
    const std::shared_ptr<Semaphore> semaphore = P_Oktra_Semaphore::shared(self);
    // The lambda may touch only the C++ semaphore: no Python object can be used until the lock is
    // held again, which is why the bool is encoded after it.
    const bool taken = withoutInterpreterLock([&]() noexcept { return semaphore->wait(); });
    return P_OktraEncoder::encodeBool(taken);
}

// No copy of the pointer is needed as in wait: the lock stays held, and the caller's reference
// keeps self alive.
PyObject* post(PyObject* self) {
    return P_OktraEncoder::encodeBool(P_Oktra_Semaphore::get(self).post());
}

const auto methods = methodTable(staticMethod<create, "create(name)\n--\n\nCreate a semaphore.">(),
                                 staticMethod<open, "open(name)\n--\n\nOpen an existing semaphore.">(),
                                 staticMethod<exists, "exists(name)\n--\n\nReturn True is the name exist.">(),
                                 staticMethod<unlink, "unlink(name)\n--\n\nUnlink the semaphore.">(),
                                 method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<tryWait, "try_wait($self)\n--\n\nThe semaphore is locked.">(),
                                 method<wait, "wait($self)\n--\n\nThe semaphore is locked.">(),
                                 method<post, "post($self)\n--\n\nThe semaphore is unlocked.">());

}  // namespace

const ClassSpec P_Oktra_Semaphore::spec = {
    "pyoktra.Semaphore",
    "A class used to represent a semaphore. Use the static factory method create(...)\nor open(...).\n\n"
    "Note: Not directly instantiable.",
    methods.data(),
};

bool registerSemaphore(PyObject* module) {
    return P_Oktra_Semaphore::registerType(module);
}

}  // namespace Oktra::Python
