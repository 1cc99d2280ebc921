/*
 * Hands out the stop flag already shared, initially not requested.
 */
#include "Oktra_Cancelation.h"

namespace Oktra {

std::shared_ptr<Cancelation> Cancelation::make() {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Cancelation>(new Cancelation);
}

}  // namespace Oktra
