#pragma once
// An attachment function pool of a remote service, as the service describes it when it is
// opened: its id, name, documentation and functions in the service's order, found by name.
// Immutable once made.

#include <string>

#include "Oktra_ServiceRemoteAttachmentFunctionPoolFunction.h"
#include "Oktra_ServiceRemotePool.h"

namespace Oktra {

class ServiceRemoteAttachmentFunctionPool final
    : public ServiceRemotePool<ServiceRemoteAttachmentFunctionPool, ServiceRemoteAttachmentFunctionPoolFunction> {
public:
    using ServiceRemotePool::ServiceRemotePool;
    // "Oktra.ServiceRemoteAttachmentFunctionPool".
    static const std::string& component();
};

}  // namespace Oktra
