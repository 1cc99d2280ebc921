#pragma once
// pyoktra.ServiceRemoteFunctionPoolFunction: the record of one function of a remote pool.

#include "P_Oktra_Object.h"

namespace Oktra {
class ServiceRemoteFunctionPoolFunction;
}

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteFunctionPoolFunction
    : SharedClass<P_Oktra_ServiceRemoteFunctionPoolFunction, const ServiceRemoteFunctionPoolFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
