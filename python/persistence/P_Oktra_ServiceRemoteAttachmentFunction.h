#pragma once
// pyoktra.ServiceRemoteAttachmentFunction: one attachment function of a service, callable with
// the caller's AttachmentMutating first: the service reads and changes it during the call.
// Holds the service, the pool and the function.

#include "P_OktraServiceRemoteCells.h"

namespace Oktra {
class ServiceRemote;
class ServiceRemoteAttachmentFunctionPool;
class ServiceRemoteAttachmentFunctionPoolFunction;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteAttachmentFunction
    : CellsClass<P_Oktra_ServiceRemoteAttachmentFunction, ServiceRemote, const ServiceRemoteAttachmentFunctionPool,
                 const ServiceRemoteAttachmentFunctionPoolFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
