// The pools of a remote service and the records of their functions, both kinds: the methods are
// written once over the kind; an attachment function adds its mutable flag.

#include <array>
#include <string>
#include <utility>

#include "Oktra_FunctionPrototype.h"
#include "P_OktraEncoder.h"
#include "P_OktraServiceRemoteKinds.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_FunctionPrototype.h"

namespace Oktra::Python {

namespace {

// The methods of a pool object, with the kind naming the pool class and the class that wraps its
// functions. The uuid, name and documentation are encoded afresh at each call; functions are
// wrapped so that they share the pool's records.
template <class Kind>
struct PoolMethods {
    using Self = typename Kind::PoolClass;

    // Encoded as a UUID object by the encoder, not as text.
    static PyObject* uuid(PyObject* self) { return P_OktraEncoder::encodeUUId(Self::get(self).uuid()); }
    static PyObject* name(PyObject* self) { return P_OktraEncoder::encodeString(Self::get(self).name()); }
    static PyObject* documentation(PyObject* self) {
        return P_OktraEncoder::encodeString(Self::get(self).documentation());
    }
    // Gives a new list at each call, one wrapper for each record in the order the pool holds them,
    // so changing the list does not change the pool.
    static PyObject* functions(PyObject* self) {
        return wrapList(Self::get(self).functions(),
                        [](const auto& function) { return Kind::FunctionClass::wrap(function); });
    }
    // The lookup for callers that can go on without the function: a missing name is an answer
    // here, not an error.
    static PyObject* query(PyObject* self, std::string functionName) {
        auto function = Self::get(self).query(functionName);
        // Tested before wrapping, so that a null pointer never reaches wrap.
        if (!function) Py_RETURN_NONE;
        // Moving hands over the share already held, without another count.
        return Kind::FunctionClass::wrap(std::move(function));
    }
    // The strict form of query: the result is wrapped with no null test, so the runtime must throw
    // for an unknown name and not return null.
    static PyObject* check(PyObject* self, std::string functionName) {
        return Kind::FunctionClass::wrap(Self::get(self).check(functionName));
    }

    // One table for each kind, with the same Python names, so a script can treat pools of both
    // kinds alike.
    static inline const auto methods = methodTable(
        method<uuid, "uuid($self)\n--\n\nReturn the uuid.">(), method<name, "name($self)\n--\n\nReturn the name.">(),
        method<documentation, "documentation($self)\n--\n\nReturn the documentation.">(),
        method<functions, "functions($self)\n--\n\nReturn the list of functions.">(),
        method<query, "query($self, func_name)\n--\n\nReturn a function or None.">(),
        method<check, "check($self, func_name)\n--\n\nReturn a function or raise.">());
};

// The methods of a function record. It describes the function and cannot be called: it holds
// neither the service nor the pool, which a call needs.
template <class Kind>
struct FunctionMethods {
    using Self = typename Kind::FunctionClass;

    // Only the representation; the callable of the same function adds the documentation below it.
    static PyObject* repr(PyObject* self) { return P_OktraEncoder::encodeString(Self::get(self).representation()); }
    // The prototype is wrapped as an object of its own and can be kept after the record is gone.
    static PyObject* prototype(PyObject* self) { return P_Oktra_FunctionPrototype::wrap(Self::get(self).prototype()); }
    static PyObject* documentation(PyObject* self) {
        return P_OktraEncoder::encodeString(Self::get(self).documentation());
    }
    // Only the attachment table names this method. A member of a class template is compiled only
    // when used, so the function type of the plain kind need not have isMutable.
    static PyObject* isMutable(PyObject* self) { return P_OktraEncoder::encodeBool(Self::get(self).isMutable()); }

    // The rows both kinds have.
    static std::array<PyMethodDef, 2> rows() {
        // Returned as an array so that a kind can put rows of its own beside them in methodTable;
        // the 2 in the return type must follow the number of rows here.
        return {method<prototype, "prototype($self)\n--\n\nReturn the prototype.">(),
                method<documentation, "documentation($self)\n--\n\nReturn the documentation.">()};
    }
    // Gives both kinds the same repr; the specs below take it through their own alias.
    static inline const auto slots = slotTable(slot<Py_tp_repr, repr>());
};

using Pools = PoolMethods<ServiceFunctionKind>;
using AttachmentPools = PoolMethods<ServiceAttachmentFunctionKind>;
using Functions = FunctionMethods<ServiceFunctionKind>;
using AttachmentFunctions = FunctionMethods<ServiceAttachmentFunctionKind>;

// The plain kind has just the two shared rows, prototype and documentation.
const auto functionMethods = methodTable(Functions::rows());
// One row of its own and the two shared ones make three methods. A method meant for both kinds
// belongs in rows(), one for this kind alone goes here.
const auto attachmentFunctionMethods = methodTable(
    method<AttachmentFunctions::isMutable, "is_mutable($self)\n--\n\nReturn True if the function is mutable.">(),
    AttachmentFunctions::rows());

}  // namespace

// Pools take no slots table, so their repr is not set here, unlike that of the function records.
const ClassSpec P_Oktra_ServiceRemoteFunctionPool::spec = {
    "pyoktra.ServiceRemoteFunctionPool",
    "A class used to represent a remote function pool.\n\nNote: Not directly instantiable.\n",
    Pools::methods.data(),
};

const ClassSpec P_Oktra_ServiceRemoteAttachmentFunctionPool::spec = {
    "pyoktra.ServiceRemoteAttachmentFunctionPool",
    "A class used to represent a remote attachment function pool.\n\nNote: Not directly instantiable.\n",
    AttachmentPools::methods.data(),
};

// Methods and slots must come from the same kind: they read self as that kind's function class.
const ClassSpec P_Oktra_ServiceRemoteFunctionPoolFunction::spec = {
    "pyoktra.ServiceRemoteFunctionPoolFunction",
    "A class used to represent a remote function.\n\nNote: Not directly instantiable.\n",
    functionMethods.data(),
    Functions::slots.data(),
};

const ClassSpec P_Oktra_ServiceRemoteAttachmentFunctionPoolFunction::spec = {
    "pyoktra.ServiceRemoteAttachmentFunctionPoolFunction",
    "A class used to represent a remote attachment function.\n\nNote: Not directly instantiable.\n",
    attachmentFunctionMethods.data(),
    AttachmentFunctions::slots.data(),
};

// Each of the four types is registered by its own function, which returns false on failure in the
// manner of the others.
bool registerServiceRemoteFunctionPool(PyObject* module) {
    return P_Oktra_ServiceRemoteFunctionPool::registerType(module);
}

bool registerServiceRemoteAttachmentFunctionPool(PyObject* module) {
    return P_Oktra_ServiceRemoteAttachmentFunctionPool::registerType(module);
}

bool registerServiceRemoteFunctionPoolFunction(PyObject* module) {
    return P_Oktra_ServiceRemoteFunctionPoolFunction::registerType(module);
}

bool registerServiceRemoteAttachmentFunctionPoolFunction(PyObject* module) {
    return P_Oktra_ServiceRemoteAttachmentFunctionPoolFunction::registerType(module);
}

}  // namespace Oktra::Python
