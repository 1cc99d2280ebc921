/*
 * Gives the signature text just as the prototype renders it.
 */
#include "Oktra_ServiceRemoteFunctionPoolFunction.h"

#include "Oktra_FunctionPrototype.h"

namespace Oktra {

std::string ServiceRemoteFunctionPoolFunction::representation() const {
    return prototype_->representation();
}

}  // namespace Oktra
