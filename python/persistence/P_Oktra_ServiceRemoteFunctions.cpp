// The callables of a service's functions, both kinds. A call is refused at once when the service
// is closed (by its close, or by a broken exchange), then counted and decoded against the
// prototype before anything is sent; keyword arguments are not looked at.

#include <string>

#include "Oktra_FunctionPrototype.h"
#include "Oktra_Value.h"
#include "P_OktraCheckValue.h"
#include "P_OktraDecoder.h"
#include "P_OktraEncoder.h"
#include "P_OktraServiceRemoteKinds.h"
#include "P_Oktra_AttachmentMutating.h"

namespace Oktra::Python {

namespace {

// What the callables of both kinds share: access to the cells, repr, and the two steps before a
// call, admits and then decoded. The cells are the service at 0, the pool at 1 and the function at
// 2; these indexes must follow the order in which the callable classes declare them.
template <class Kind>
struct CallableMethods {
    using Self = typename Kind::CallableClass;

    // The references returned here and by function are borrowed from the cells, so they hold only
    // while self is alive. The service is const here; the call functions below take it non-const
    // from the cell.
    static const ServiceRemote& service(PyObject* self) { return *Self::template cell<0>(self); }
    static const typename Kind::Function& function(PyObject* self) { return *Self::template cell<2>(self); }

    // These three share the cell's object with a new wrapper, so the result may outlive the
    // callable.
    static PyObject* serviceObject(PyObject* self) { return P_Oktra_ServiceRemote::wrap(Self::template cell<0>(self)); }
    static PyObject* poolObject(PyObject* self) { return Kind::PoolClass::wrap(Self::template cell<1>(self)); }
    static PyObject* functionObject(PyObject* self) { return Kind::FunctionClass::wrap(Self::template cell<2>(self)); }

    static PyObject* repr(PyObject* self) {
        std::string text = function(self).representation();
        // The documentation follows on a new line; when it is empty the newline is left out too.
        if (!function(self).documentation().empty()) text += "\n" + function(self).documentation();
        return P_OktraEncoder::encodeString(text);
    }

    // False with the Python error set: the closed service, or `given` arguments where the
    // prototype (and the state, `extra`) take another count.
    static bool admits(PyObject* self, Py_ssize_t given, Py_ssize_t extra) {
        // Tested before the count, so a closed service is reported even when the arguments are
        // wrong as well.
        if (service(self).isClosed()) {
            PyErr_Format(PyExc_Exception, "the connection to the server '%s' is no longer open",
                         service(self).localName().c_str());
            return false;
        }
        const FunctionPrototype& prototype = *function(self).prototype();
        // The size is unsigned; the cast makes it fit the comparison and the %zd format. An
        // attachment function with two parameters expects 2 + 1 = 3, so a call with two arguments
        // is told "takes 3 argument(s) but 2 were given".
        const auto expected = static_cast<Py_ssize_t>(prototype.parameters().size()) + extra;
        if (given == expected) return true;
        PyErr_Format(PyExc_TypeError, "%s() takes %zd argument(s) but %zd were given", prototype.name().c_str(),
                     expected, given);
        return false;
    }

    // Decodes the arguments from index `start` on, one for each parameter; admits must have
    // accepted the count first. The callers use the vector untested, so a decoding error has to
    // leave as an exception.
    static std::vector<std::shared_ptr<Value>> decoded(PyObject* self, PyObject* arguments, Py_ssize_t start) {
        const FunctionPrototype& prototype = *function(self).prototype();
        P_OktraDecoder decoder(prototype.name());
        return decodeArguments(decoder, arguments, start, prototype.parameters());
    }

    // CPython keeps pointers to the method entries, so the table must live as long as the type;
    // each kind has its own static one.
    static inline const auto methods =
        methodTable(method<serviceObject, "service($self)\n--\n\nReturn the service.">(),
                    method<poolObject, "pool($self)\n--\n\nReturn the pool.">(),
                    method<functionObject, "function($self)\n--\n\nReturn the function.">());
};

using Plain = CallableMethods<ServiceFunctionKind>;
using Attached = CallableMethods<ServiceAttachmentFunctionKind>;

// The unnamed last parameter is the keyword dict. Python always passes the arguments as a tuple,
// which the unchecked size macro relies on.
PyObject* callFunction(PyObject* self, PyObject* arguments, PyObject*) {
    if (!Plain::admits(self, PyTuple_GET_SIZE(arguments), 0)) return nullptr;
    // All values are decoded before the service is called, so a bad argument leaves the service
    // untouched.
    const auto values = Plain::decoded(self, arguments, 0);
    const auto& pool = *P_Oktra_ServiceRemoteFunction::cell<1>(self);
    auto& service = *P_Oktra_ServiceRemoteFunction::cell<0>(self);
    // The service is told the pool by its uuid and the function by its name; the value it returns
    // is encoded for Python.
    return encodeValue(service.callFunction(pool.uuid(), Plain::function(self).prototype()->name(), values));
}

// The state first, whatever the function's mutable flag: the service may call back any
// operation of it.
PyObject* callAttachmentFunction(PyObject* self, PyObject* arguments, PyObject*) {
    // The extra 1 counts the state. Once this passes there is at least one argument, which the
    // unchecked read of item 0 below depends on.
    if (!Attached::admits(self, PyTuple_GET_SIZE(arguments), 1)) return nullptr;
    // A borrowed reference: the arguments tuple keeps the state alive during the call.
    PyObject* state = PyTuple_GET_ITEM(arguments, 0);
    if (!P_Oktra_AttachmentMutating::check(state))
        return PyErr_Format(PyExc_TypeError, "%s: arg one must be attachmentMutating",
                            Attached::function(self).representation().c_str());
    // Starts at 1 to step over the state, so argument 1 is matched with the first parameter.
    const auto values = Attached::decoded(self, arguments, 1);
    const auto& pool = *P_Oktra_ServiceRemoteAttachmentFunction::cell<1>(self);
    auto& service = *P_Oktra_ServiceRemoteAttachmentFunction::cell<0>(self);
    // The state goes in as a shared pointer, so the service has a share of it and not just a
    // reference.
    return encodeValue(service.callAttachmentFunction(P_Oktra_AttachmentMutating::shared(state), pool.uuid(),
                                                      Attached::function(self).prototype()->name(), values));
}

// The kinds differ here only in the call slot; Py_tp_call is what makes the objects callable in
// Python.
const auto plainSlots = slotTable(slot<Py_tp_repr, Plain::repr>(), slot<Py_tp_call, callFunction>());
const auto attachedSlots = slotTable(slot<Py_tp_repr, Attached::repr>(), slot<Py_tp_call, callAttachmentFunction>());

}  // namespace

// The tables come from the Plain instance, whose cells are this class's; Attached would read cells
// of other types.
const ClassSpec P_Oktra_ServiceRemoteFunction::spec = {
    "pyoktra.ServiceRemoteFunction",
    "A class used to call a remote function.\n\nNote: Not directly instantiable.\n",
    Plain::methods.data(),
    plainSlots.data(),
};

const ClassSpec P_Oktra_ServiceRemoteAttachmentFunction::spec = {
    "pyoktra.ServiceRemoteAttachmentFunction",
    "A class used to call a remote attachment function.\n\nNote: Not directly instantiable.\n",
    Attached::methods.data(),
    attachedSlots.data(),
};

bool registerServiceRemoteFunction(PyObject* module) {
    return P_Oktra_ServiceRemoteFunction::registerType(module);
}

bool registerServiceRemoteAttachmentFunction(PyObject* module) {
    return P_Oktra_ServiceRemoteAttachmentFunction::registerType(module);
}

}  // namespace Oktra::Python
