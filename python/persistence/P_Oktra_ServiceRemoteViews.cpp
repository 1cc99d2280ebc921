// The attribute namespaces of a service: its pools by name, and the functions of one pool by
// name, both kinds. A pool or function hides a method of the same name.

#include <string>
#include <utility>

#include "Oktra_FunctionPrototype.h"
#include "P_OktraEncoder.h"
#include "P_OktraNameArgument.h"
#include "P_OktraPoolView.h"
#include "P_OktraServiceRemoteKinds.h"

namespace Oktra::Python {

namespace {

// The pools of a service as attributes. Self, the Python class, is a parameter beside the kind;
// the aliases below pair the two, and self holds just the service.
template <class Kind, class Self>
struct PoolsView {
    // Python calls this for each attribute read, methods included, so the service's pools are
    // searched before the normal lookup.
    static PyObject* getAttribute(PyObject* self, PyObject* name) {
        // The view of the pool's functions gets its own share of the service and takes over the
        // pool pointer, so it stays usable without self.
        if (auto pool = Kind::query(Self::get(self), nameArgument(name, "attrib")))
            return Kind::FunctionsClass::wrap(Self::shared(self), std::move(pool));
        // Reached when no pool has the name: it finds the methods of the type, or sets
        // AttributeError.
        return PyObject_GenericGetAttr(self, name);
    }

    // The pool names, sorted; a name two pools share is listed twice.
    static PyObject* dir(PyObject* self) {
        // Starts empty and grows by appending, so a failure midway leaves no unfilled places in
        // the list that is dropped.
        OwnedObject list(PyList_New(0));
        if (!list) return nullptr;
        for (const auto& pool : Kind::pools(Self::get(self))) {
            OwnedObject name(P_OktraEncoder::encodeString(pool->name()));
            // PyList_Append takes its own reference, so the owner still releases the name.
            if (!name || PyList_Append(list.get(), name.get()) != 0) return nullptr;
        }
        // Sorts in place by Python's str order, where capitals come first: "Zeta" stands before
        // "alpha".
        if (PyList_Sort(list.get()) != 0) return nullptr;
        return list.release();
    }

    // The built-in dir() looks for __dir__ on the type, not through getAttribute, so a pool of
    // that name does not disturb it.
    static inline const auto methods =
        methodTable(method<dir, "__dir__($self)\n--\n\nReturn the list of pool's names.">());
    static inline const auto slots = slotTable(slot<Py_tp_getattro, getAttribute>());
};

// The callable of one function, over the view's service and pool.
template <class Kind>
PyObject* wrapCallable(PyObject* view, const std::shared_ptr<typename Kind::Function>& function) {
    using View = typename Kind::FunctionsClass;
    // Service, pool, function: the order of the callable's cells, which its methods read by
    // number.
    return Kind::CallableClass::wrap(View::template cell<0>(view), View::template cell<1>(view), function);
}

// The functions of one pool. PoolViewOf supplies the lookups and is given wrapCallable to turn a
// found function into a callable; a plain record would lack the service.
template <class Kind>
struct FunctionsView {
    using View = PoolViewOf<typename Kind::FunctionsClass, wrapCallable<Kind>>;
    static inline const auto methods = methodTable(View::dirMethod());
    // Two ways to the same functions: view["name"] through the subscript slot and view.name
    // through the attribute slot. The subscript also serves names that are not Python identifiers.
    static inline const auto slots =
        slotTable(slot<Py_mp_subscript, View::subscript>(), slot<Py_tp_getattro, View::getAttribute>());
};

using Pools = PoolsView<ServiceFunctionKind, P_Oktra_ServiceRemoteFunctionPools>;
using AttachmentPools = PoolsView<ServiceAttachmentFunctionKind, P_Oktra_ServiceRemoteAttachmentFunctionPools>;
using Functions = FunctionsView<ServiceFunctionKind>;
using AttachmentFunctions = FunctionsView<ServiceAttachmentFunctionKind>;

}  // namespace

// Pools and AttachmentPools each fit one class only, since their methods read self as the class
// given in the alias.
const ClassSpec P_Oktra_ServiceRemoteFunctionPools::spec = {
    "pyoktra.ServiceRemoteFunctionPools",
    "A class used to represent the remote function pools.\n\nNote: Not directly instantiable.\n",
    Pools::methods.data(),
    Pools::slots.data(),
};

const ClassSpec P_Oktra_ServiceRemoteAttachmentFunctionPools::spec = {
    "pyoktra.ServiceRemoteAttachmentFunctionPools",
    "A class used to represent the remote attachment pools.\n\nNote: Not directly instantiable.\n",
    AttachmentPools::methods.data(),
    AttachmentPools::slots.data(),
};

// Has a subscript slot, which the pools classes above lack: they are read by attribute alone.
const ClassSpec P_Oktra_ServiceRemoteFunctionPoolFunctions::spec = {
    "pyoktra.ServiceRemoteFunctionPoolFunctions",
    "A class used to represent the functions of a pool.\n\nNote: Not directly instantiable.\n",
    Functions::methods.data(),
    Functions::slots.data(),
};

const ClassSpec P_Oktra_ServiceRemoteAttachmentFunctionPoolFunctions::spec = {
    "pyoktra.ServiceRemoteAttachmentFunctionPoolFunctions",
    "A class used to represent the remote attachment functions.\n\nNote: Not directly instantiable.\n",
    AttachmentFunctions::methods.data(),
    AttachmentFunctions::slots.data(),
};

bool registerServiceRemoteFunctionPools(PyObject* module) {
    return P_Oktra_ServiceRemoteFunctionPools::registerType(module);
}

bool registerServiceRemoteAttachmentFunctionPools(PyObject* module) {
    return P_Oktra_ServiceRemoteAttachmentFunctionPools::registerType(module);
}

bool registerServiceRemoteFunctionPoolFunctions(PyObject* module) {
    return P_Oktra_ServiceRemoteFunctionPoolFunctions::registerType(module);
}

bool registerServiceRemoteAttachmentFunctionPoolFunctions(PyObject* module) {
    return P_Oktra_ServiceRemoteAttachmentFunctionPoolFunctions::registerType(module);
}

}  // namespace Oktra::Python
