#pragma once
// pyoktra.ServiceRemoteAttachmentFunctionPoolFunctions: the functions of one attachment pool of a
// service, by attribute and by subscript. Holds the service, then the pool.

#include "P_OktraServiceRemoteCells.h"

namespace Oktra {
class ServiceRemote;
class ServiceRemoteAttachmentFunctionPool;
}  // namespace Oktra

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteAttachmentFunctionPoolFunctions
    : CellsClass<P_Oktra_ServiceRemoteAttachmentFunctionPoolFunctions, ServiceRemote,
                 const ServiceRemoteAttachmentFunctionPool> {
    static const ClassSpec spec;
    // The pool, as the functions view of the pool views expects it.
    static const ServiceRemoteAttachmentFunctionPool& get(PyObject* self) noexcept { return *cell<1>(self); }
};

}  // namespace Oktra::Python
