#pragma once
// pyoktra.ServiceRemoteAttachmentFunctionPool: one attachment function pool of a remote service.

#include "P_Oktra_Object.h"

namespace Oktra {
class ServiceRemoteAttachmentFunctionPool;
}

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteAttachmentFunctionPool
    : SharedClass<P_Oktra_ServiceRemoteAttachmentFunctionPool, const ServiceRemoteAttachmentFunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
