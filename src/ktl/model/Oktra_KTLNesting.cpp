/*
 * Raises the "too deep" error from a component name, a limit and a location.
 */
#include "Oktra_KTLNesting.h"

#include "Oktra_StreamErrors.h"

namespace Oktra {

void KTLNesting::tooDeep(const std::string& component, uint64_t limit, const char* location) {
    throw StreamErrors::tooDeep(component, limit, location);
}

}  // namespace Oktra
