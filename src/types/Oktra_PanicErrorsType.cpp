// PanicErrors::unhandledType lives with the types: its message is the type's representation.
#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Type.h"

namespace Oktra::PanicErrors {

Error unhandledType(const std::string& component, const std::string& location,
                    const std::shared_ptr<const Type>& type) {
    return Error(component, Domains::PanicErrors, 0,
                 "Panic: unhandled type " + type->representation() + " [" + location + "].");
}

}  // namespace Oktra::PanicErrors
