#pragma once
// pyoktra.ServiceRemoteFunctionPoolFunctions: the functions of one pool of a service, by attribute
// and by subscript. Holds the service, then the pool.

#include "P_OktraServiceRemoteCells.h"

namespace Oktra {
class ServiceRemote;
class ServiceRemoteFunctionPool;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteFunctionPoolFunctions
    : CellsClass<P_Oktra_ServiceRemoteFunctionPoolFunctions, ServiceRemote, const ServiceRemoteFunctionPool> {
    static const ClassSpec spec;
    // The pool, as the functions view of the pool views expects it.
    static const ServiceRemoteFunctionPool& get(PyObject* self) noexcept { return *cell<1>(self); }
};

}  // namespace Oktra::Python
