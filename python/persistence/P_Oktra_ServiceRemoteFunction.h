#pragma once
// pyoktra.ServiceRemoteFunction: one function of a service, callable: the call goes to the
// service. Holds the service, the pool and the function.

#include "P_OktraServiceRemoteCells.h"

namespace Oktra {
class ServiceRemote;
class ServiceRemoteFunctionPool;
class ServiceRemoteFunctionPoolFunction;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteFunction
    : CellsClass<P_Oktra_ServiceRemoteFunction, ServiceRemote, const ServiceRemoteFunctionPool,
                 const ServiceRemoteFunctionPoolFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
