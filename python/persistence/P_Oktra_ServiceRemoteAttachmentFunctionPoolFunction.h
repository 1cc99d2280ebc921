#pragma once
// pyoktra.ServiceRemoteAttachmentFunctionPoolFunction: the record of one function of a remote
// attachment pool, with its mutable flag.

#include "P_Oktra_Object.h"

namespace Oktra {
class ServiceRemoteAttachmentFunctionPoolFunction;
}

namespace Oktra::Python {

struct P_Oktra_ServiceRemoteAttachmentFunctionPoolFunction
    : SharedClass<P_Oktra_ServiceRemoteAttachmentFunctionPoolFunction,
                  const ServiceRemoteAttachmentFunctionPoolFunction> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
