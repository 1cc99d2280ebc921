#pragma once
// pyoktra.ServiceRemoteFunctionPool: one function pool of a remote service, as it announced it.

#include "P_Oktra_Object.h"

namespace Oktra {
class ServiceRemoteFunctionPool;
}

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteFunctionPool
    : SharedClass<P_Oktra_ServiceRemoteFunctionPool, const ServiceRemoteFunctionPool> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
