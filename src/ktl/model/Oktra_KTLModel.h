#pragma once
// The KTL definitions model and its services, for callers that need the whole family: records,
// types and literals, the inspector, the dependency orders, the binary, JSON and Bson forms and
// the conversions to and from the runtime registry.

#include "Oktra_DefinitionsToKTLDefinitions.h"
#include "Oktra_JsonKTLDefinitionsDecoder.h"
#include "Oktra_JsonKTLDefinitionsEncoder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsInspector.h"
#include "Oktra_KTLDefinitionsReader.h"
#include "Oktra_KTLDefinitionsToDefinitions.h"
#include "Oktra_KTLDefinitionsWriter.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_KTLLiteral.h"
#include "Oktra_KTLNameSpaceOrder.h"
#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeDependencies.h"
#include "Oktra_KTLTypeReference.h"
