/*
 * Gives Python a way to send a store's notifications and a way to receive them. create checks that
 * a Python object has the methods listed in notifierMethodNames and wraps a bridge over it; the
 * notify_ methods call the C++ interface, whichever implementation stands behind it, through
 * CapturingNotifications. The collector hooks at the end reach the Python object only through a
 * bridge that this wrapper alone owns.
 */
#include "P_Oktra_CommitStoreNotifying.h"

#include "Oktra_CommitStoreNotifying.h"
#include "P_OktraCommitStoreNotifyingBridge.h"
#include "P_Oktra_Error.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitStoreNotifying;

// Makes a binding for a notification without argument; dispatchError carries an error and so has
// its own below.
template <void (CommitStoreNotifying::*Operation)()>
PyObject* notify(PyObject* self) {
    (Self::get(self).*Operation)();
    Py_RETURN_NONE;
}

PyObject* notifyDispatchError(PyObject* self, Instance<P_Oktra_Error> error) {
    Self::get(self).dispatchError(error.get());
    Py_RETURN_NONE;
}

// Only presence is tested, in the slot order: whether a method can be called shows when a
// notification comes.
PyObject* create(PyObject* object) {
    for (const char* name : notifierMethodNames) {
        const int has = PyObject_HasAttrString(object, name);
        // The first missing name ends the check, so the error tells of one method even when
        // several are absent. A lookup that raises also gives 0 and is reported as not
        // implemented.
        if (has == 0) {
            PyErr_Format(PyExc_TypeError, "the method %s is not implemented by %s.", name, Py_TYPE(object)->tp_name);
            return nullptr;
        }
    }
    // Reached only when all the listed names were found, so no bridge is made over an object that
    // lacks one.
    return Self::wrap(P_OktraCommitStoreNotifyingBridge::make(object));
}

template <auto F>
constexpr auto captured = &CapturingNotifications<F>::call;

using N = CommitStoreNotifying;

const auto methods = methodTable(
    staticMethod<create,
                 "create(object)\n--\n\nReturn a new CommitStoreStoringBaseNotifying if the Python object\nresponds "
                 "to the interface or raise.">(),
    method<captured<notify<&N::databaseDidOpen>>,
           "notify_database_did_open($self)\n--\n\nSend a notification to inform that the database was opened.">(),
    method<captured<notify<&N::databaseDidClose>>,
           "notify_database_did_close($self)\n--\n\nSend a notification to inform that the database was closed.">(),
    method<captured<notify<&N::stateDidChange>>,
           "notify_state_did_change($self)\n--\n\nSend a notification to inform that the current state has "
           "changed.">(),
    method<captured<notify<&N::definitionsDidChange>>,
           "notify_definitions_did_change($self)\n--\n\nSend a notification to inform that the definitions have "
           "changed.">(),
    method<captured<notifyDispatchError>,
           "notify_dispatch_error($self, error)\n--\n\nSend a notification to inform that an error occurred during "
           "a dispatch.">(),
    method<captured<notify<&N::stopLive>>,
           "notify_stop_live($self)\n--\n\nSend a notification to stop the live "
           "mode.">(),
    method<captured<notify<&N::resetDatabase>>,
           "notify_reset_database($self)\n--\n\nSend a notification to reset the database.">(),
    method<captured<notify<&N::databaseWillReset>>,
           "notify_database_will_reset($self)\n--\n\nSend a notification to inform that the database will be "
           "reset.">(),
    method<captured<notify<&N::databaseDidReset>>,
           "notify_database_did_reset($self)\n--\n\nSend a notification to inform that the database did reset.">());

}  // namespace

const ClassSpec P_Oktra_CommitStoreNotifying::spec = {
    "pyoktra.CommitStoreNotifying",
    "An interface used to represent the notification emitted by a store.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

// Only a bridge holds a Python object, and only while this wrapper is its one owner does the
// reference belong to a cycle the collector may break.
int P_Oktra_CommitStoreNotifying::traversePython(PyObject* self, visitproc visit, void* arg) {
    // soleOwned gives null for a shared notifier and dynamic_cast passes null on, so this one test
    // turns away both a shared notifier and one that is no bridge.
    if (auto* bridge = dynamic_cast<P_OktraCommitStoreNotifyingBridge*>(soleOwned(self)))
        return bridge->traverse(visit, arg);
    return 0;
}

void P_Oktra_CommitStoreNotifying::clearPython(PyObject* self) {
    // Breaks the cycle of a Python object that keeps the wrapper made over it. A bridge that a
    // store still holds is left alone and keeps its object.
    if (auto* bridge = dynamic_cast<P_OktraCommitStoreNotifyingBridge*>(soleOwned(self))) bridge->clear();
}

bool registerCommitStoreNotifying(PyObject* module) {
    return P_Oktra_CommitStoreNotifying::registerType(module);
}

}  // namespace Oktra::Python
