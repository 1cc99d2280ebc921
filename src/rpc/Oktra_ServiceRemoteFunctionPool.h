#pragma once
// A function pool of a remote service, as the service describes it when it is opened: its id,
// name, documentation and functions in the service's order, found by name. Immutable once made.

#include <string>

#include "Oktra_ServiceRemoteFunctionPoolFunction.h"
#include "Oktra_ServiceRemotePool.h"

namespace Oktra {

class ServiceRemoteFunctionPool final
    : public ServiceRemotePool<ServiceRemoteFunctionPool, ServiceRemoteFunctionPoolFunction> {
public:
    using ServiceRemotePool::ServiceRemotePool;
    // "Oktra.ServiceRemoteFunctionPool".
    static const std::string& component();
};

}  // namespace Oktra
