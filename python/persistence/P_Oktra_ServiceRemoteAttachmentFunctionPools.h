#pragma once
// pyoktra.ServiceRemoteAttachmentFunctionPools: the attachment function pools of a service as
// attributes, by name.

#include "P_Oktra_Object.h"

namespace Oktra {
class ServiceRemote;
}

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteAttachmentFunctionPools
    : SharedClass<P_Oktra_ServiceRemoteAttachmentFunctionPools, ServiceRemote> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
