#pragma once
// The paths and mutations layer for callers that need the whole family.

#include "Oktra_DocumentBuilder.h"
#include "Oktra_DocumentNode.h"
#include "Oktra_Path.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_PathComponent.h"
#include "Oktra_PathErrors.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueOpcodeKey.h"
#include "Oktra_ValueOpcodeReader.h"
#include "Oktra_ValueProcessor.h"
#include "Oktra_ValueProcessorTrace.h"
#include "Oktra_ValueProcessorTraceOpcode.h"
#include "Oktra_ValueProcessorTraced.h"
#include "Oktra_ValueProgram.h"
