/*
 * Moves both texts into a new shared case; testing for repeated names is the descriptor's work.
 */
#include "Oktra_TypeEnumerationCase.h"

namespace Oktra {

std::shared_ptr<const TypeEnumerationCase> TypeEnumerationCase::make(std::string name, std::string documentation) {
    return std::make_shared<const TypeEnumerationCase>(Private{}, std::move(name), std::move(documentation));
}

}  // namespace Oktra
