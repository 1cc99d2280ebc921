/*
 * Lets Python connect to a remote service and explore what it offers. The two static connect
 * functions take a Definitions object and return a wrapper that shares the new connection. From
 * there the pools can be listed, looked up by id or name, or reached as attributes through two
 * getters. Lookups and getters pass on the shared service itself, so what they return keeps the
 * connection object alive after self is gone. The code for both kinds of pool is one pair of
 * templates, with the kind as the parameter.
 */
#include "P_Oktra_ServiceRemote.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Oktra_Definitions.h"
#include "Oktra_ServiceRemote.h"
#include "Oktra_ServiceRemoteKTLDefinitions.h"
#include "Oktra_ValueUUId.h"
#include "P_OktraEncoder.h"
#include "P_OktraNameArgument.h"
#include "P_OktraServiceRemoteKinds.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_Definitions.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_KTLDefinitions.h"
#include "P_Oktra_ValueUUId.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_ServiceRemote;

PyObject* peerName(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).peerName());
}
PyObject* localName(PyObject* self) {
    return P_OktraEncoder::encodeString(Self::get(self).localName());
}
// Instance requires a Definitions object as the argument; shared() gives the service its own
// share, so Python may drop the object after the call.
PyObject* connect(std::string host, std::string service, Instance<P_Oktra_Definitions> definitions) {
    return Self::wrap(ServiceRemote::connect(host, service, definitions.shared()));
}
PyObject* connectLocal(std::filesystem::path socketPath, Instance<P_Oktra_Definitions> definitions) {
    return Self::wrap(ServiceRemote::connectLocal(socketPath, definitions.shared()));
}
// Acts on the connection shared by everything taken from self: function objects obtained earlier
// test isClosed at each call and refuse from then on.
PyObject* close(PyObject* self) {
    Self::get(self).close();
    Py_RETURN_NONE;
}
PyObject* isClosed(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).isClosed());
}
// The service gives its definitions as const; the cast only fits them to the pointer type that
// this wrapper takes.
PyObject* definitions(PyObject* self) {
    return P_Oktra_DefinitionsConst::wrap(std::const_pointer_cast<Definitions>(Self::get(self).definitions()));
}

// The kind supplies both the list and the class that wraps each pool, so the two cannot be
// mismatched.
template <class Kind>
PyObject* pools(PyObject* self) {
    return wrapList(Kind::pools(Self::get(self)), [](const auto& pool) { return Kind::PoolClass::wrap(pool); });
}

// By the id of a ValueUUId, else by the name of a str.
template <class Kind>
PyObject* poolFunctions(PyObject* self, PyObject* poolIdOrName) {
    const ServiceRemote& service = Self::get(self);
    // The result gets a share of the service, not the bare reference above, as it may outlive
    // self. A pool that is not found gives None.
    if (P_Oktra_ValueUUId::check(poolIdOrName))
        return wrapFunctionsOrNone<Kind>(Self::shared(self),
                                         Kind::query(service, P_Oktra_ValueUUId::get(poolIdOrName).value()));
    // Subclasses of str pass this test too.
    if (PyUnicode_Check(poolIdOrName))
        return wrapFunctionsOrNone<Kind>(Self::shared(self),
                                         Kind::query(service, nameArgument(poolIdOrName, "pool_id_or_name")));
    // PyErr_Format returns null, so the error is set and reported in one statement. An argument of
    // 3 gives "pool_id_or_name must be str or uuid, not int".
    return PyErr_Format(PyExc_TypeError, "pool_id_or_name must be str or uuid, not %s", Py_TYPE(poolIdOrName)->tp_name);
}

// The converter takes the service itself, through a shared pointer, and the result is wrapped as a
// KTLDefinitions object.
PyObject* toKTLDefinitions(PyObject* self) {
    return P_Oktra_KTLDefinitions::wrap(DefinitionsToKTLDefinitions::convert(Self::shared(self)));
}

// Python calls a getter by its plain function pointer, without the method<> wrapper of the table,
// so the body is put in guard here. The unused second parameter is the closure that the getter
// signature demands.
PyObject* functionPoolViews(PyObject* self, void*) {
    return guard([&] { return P_Oktra_ServiceRemoteFunctionPools::wrap(Self::shared(self)); });
}
PyObject* attachmentPoolViews(PyObject* self, void*) {
    return guard([&] { return P_Oktra_ServiceRemoteAttachmentFunctionPools::wrap(Self::shared(self)); });
}

const auto methods = methodTable(
    method<peerName, "peername($self)\n--\n\nReturn the peername.">(),
    method<localName, "sockname($self)\n--\n\nReturn the sockname.">(),
    staticMethod<connect, "connect(host, service, definitions)\n--\n\nConnect to a remote service.">(),
    staticMethod<connectLocal,
                 "connect_local(socket_path, definitions)\n--\n\nConnect to a service located at socket_path.">(),
    method<close, "close($self)\n--\n\nClose the service.">(),
    method<isClosed, "is_closed($self)\n--\n\nReturn True if the service is closed.">(),
    method<definitions, "definitions($self)\n--\n\nReturn the definitions.">(),
    method<pools<ServiceFunctionKind>, "function_pools($self)\n--\n\nReturn a list of pools.">(),
    method<poolFunctions<ServiceFunctionKind>,
           "function_pool_funcs($self, pool_id_or_name)\n--\n\nReturn functions or None.">(),
    method<pools<ServiceAttachmentFunctionKind>, "attachment_function_pools($self)\n--\n\nReturn a list of pools.">(),
    method<poolFunctions<ServiceAttachmentFunctionKind>,
           "attachment_function_pool_funcs($self, pool_id_or_name)\n--\n\nReturn functions or None.">(),
    method<toKTLDefinitions, "to_ktl_definitions($self)\n--\n\nReturn the KTLDefinitions of the service.">());
// The null setter makes both attributes read-only, and the all-null row ends the table. The array
// is not const because the slot holds a plain void pointer.
PyGetSetDef getters[] = {
    {"pools", &functionPoolViews, nullptr, "all function pools.", nullptr},
    {"attachment_pools", &attachmentPoolViews, nullptr, "all attachment function pools.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
// A getter table has no place of its own in ClassSpec, so it goes in as a type slot.
const auto slots = slotTable(PyType_Slot{Py_tp_getset, getters});

}  // namespace

const ClassSpec P_Oktra_ServiceRemote::spec = {
    "pyoktra.ServiceRemote",
    "A class used to connect to a remote service. Use the static factory method\nconnect(...) or "
    "connect_local(...).\n\nNote: Not directly instantiable.\n",
    methods.data(),
    slots.data(),
};

bool registerServiceRemote(PyObject* module) {
    return P_Oktra_ServiceRemote::registerType(module);
}

}  // namespace Oktra::Python
