#pragma once
// pyoktra.ServiceRemoteFunctionPools: the function pools of a service as attributes, by name.

#include "P_Oktra_Object.h"

namespace Oktra {
class ServiceRemote;
}

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteFunctionPools : SharedClass<P_Oktra_ServiceRemoteFunctionPools, ServiceRemote> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
