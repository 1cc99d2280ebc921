#pragma once
// pyoktra.ServiceRemote: a connection to a remote service: connect, close, the service's
// definitions, its pools listed and found, and attribute namespaces over them (pools,
// attachment_pools) that lead to callable functions.

#include "P_Oktra_Object.h"

namespace Oktra {
class ServiceRemote;
}

namespace Oktra::Python {

struct P_Oktra_ServiceRemote : SharedClass<P_Oktra_ServiceRemote, ServiceRemote> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
