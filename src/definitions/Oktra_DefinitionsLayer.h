#pragma once
// The whole definitions layer, for callers that need the family: the registry and its tools,
// attachments and the store interfaces, functions and their pools, the fuzzer.

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentFunction.h"
#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_AttachmentGetting.h"
#include "Oktra_AttachmentMutating.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsCollector.h"
#include "Oktra_DefinitionsInspector.h"
#include "Oktra_DefinitionsMapper.h"
#include "Oktra_DefinitionsSorting.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionErrors.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_Fuzzer.h"
#include "Oktra_KeyHelper.h"
#include "Oktra_KeyNamer.h"
