#pragma once
// The builders of "CommitIdErrors", raised when the text form of a commit id does not parse:
// 0 "expected size 40, got 3 for abc.", 1 "the character g at index 7 is not an hexa digit.".

#include "Oktra_Constants.h"
#include "Oktra_DigestIdErrors.h"

namespace Oktra {

using CommitIdErrors = DigestIdDomainErrors<Domains::CommitIdErrors>;

}  // namespace Oktra
