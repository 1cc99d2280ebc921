#pragma once
// What the eleven classes of a remote service share. The views of functions and the callables
// hold the service beside the pool (and the function): each keeps the service, and with it the
// connection, alive, and a call checks the service is still open. The two kinds of pool (plain
// and attachment) differ only in their classes and lookups, gathered in a kind record, so each
// method is written once for both.

#include <memory>
#include <utility>

#include "Oktra_ServiceRemote.h"
#include "P_Oktra_Object.h"
#include "P_Oktra_ServiceRemote.h"
#include "P_Oktra_ServiceRemoteAttachmentFunction.h"
#include "P_Oktra_ServiceRemoteAttachmentFunctionPool.h"
#include "P_Oktra_ServiceRemoteAttachmentFunctionPoolFunction.h"
#include "P_Oktra_ServiceRemoteAttachmentFunctionPoolFunctions.h"
#include "P_Oktra_ServiceRemoteAttachmentFunctionPools.h"
#include "P_Oktra_ServiceRemoteFunction.h"
#include "P_Oktra_ServiceRemoteFunctionPool.h"
#include "P_Oktra_ServiceRemoteFunctionPoolFunction.h"
#include "P_Oktra_ServiceRemoteFunctionPoolFunctions.h"
#include "P_Oktra_ServiceRemoteFunctionPools.h"

namespace Oktra::Python {

struct ServiceFunctionKind {
    using Pool = const ServiceRemoteFunctionPool;
    using Function = const ServiceRemoteFunctionPoolFunction;
    using PoolClass = P_Oktra_ServiceRemoteFunctionPool;
    using FunctionClass = P_Oktra_ServiceRemoteFunctionPoolFunction;
    using FunctionsClass = P_Oktra_ServiceRemoteFunctionPoolFunctions;
    using CallableClass = P_Oktra_ServiceRemoteFunction;

    static const auto& pools(const ServiceRemote& service) { return service.functionPools(); }
    template <class Key>
    static std::shared_ptr<Pool> query(const ServiceRemote& service, const Key& key) {
        return service.queryFunctionPool(key);
    }
};

struct ServiceAttachmentFunctionKind {
    using Pool = const ServiceRemoteAttachmentFunctionPool;
    using Function = const ServiceRemoteAttachmentFunctionPoolFunction;
    using PoolClass = P_Oktra_ServiceRemoteAttachmentFunctionPool;
    using FunctionClass = P_Oktra_ServiceRemoteAttachmentFunctionPoolFunction;
    using FunctionsClass = P_Oktra_ServiceRemoteAttachmentFunctionPoolFunctions;
    using CallableClass = P_Oktra_ServiceRemoteAttachmentFunction;

    static const auto& pools(const ServiceRemote& service) { return service.attachmentFunctionPools(); }
    template <class Key>
    static std::shared_ptr<Pool> query(const ServiceRemote& service, const Key& key) {
        return service.queryAttachmentFunctionPool(key);
    }
};

// A new view of the functions of `pool`, or None for no pool.
template <class Kind>
PyObject* wrapFunctionsOrNone(const std::shared_ptr<ServiceRemote>& service,
                              std::shared_ptr<typename Kind::Pool> pool) {
    if (!pool) Py_RETURN_NONE;
    return Kind::FunctionsClass::wrap(service, std::move(pool));
}

}  // namespace Oktra::Python
