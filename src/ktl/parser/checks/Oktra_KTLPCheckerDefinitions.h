#pragma once
// Checks of single definitions: repeated enumeration cases, too many cases, repeated
// attachments, and the function rules (repeated or reserved function and parameter names,
// repeated pool names). A repeat always names the place of the first element of its name.
// The function rules hold for the functions of attachment function pools as for those of
// function pools: both become C++ functions called from Python.

#include "Oktra_KTLPChecker.h"

namespace Oktra::KTLP {

// Case names are unique within one enumeration.
OKTRA_KTLP_CHECKER(CheckerEnumerationCaseAlreadyDefined)
// At most maxEnumerationCases cases.
OKTRA_KTLP_CHECKER(CheckerEnumerationCaseTooMany)
// One attachment per namespace, resolved key type and name: the identity under which the
// runtime registers it, however the key is written.
OKTRA_KTLP_CHECKER(CheckerAttachmentAlreadyDefined)
// Function names are unique within one pool.
OKTRA_KTLP_CHECKER(CheckerFunctionAlreadyDefined)
// No function named with a keyword of C++ or Python or a member name of structure values.
OKTRA_KTLP_CHECKER(CheckerFunctionNameReserved)
// Parameter names are unique within one function.
OKTRA_KTLP_CHECKER(CheckerFunctionParameterAlreadyDefined)
// No parameter named with a C++ keyword.
OKTRA_KTLP_CHECKER(CheckerFunctionParameterReserved)
// Pool names are unique among the pools of one kind.
OKTRA_KTLP_CHECKER(CheckerPoolIdentifierAlreadyDefined)

}  // namespace Oktra::KTLP
