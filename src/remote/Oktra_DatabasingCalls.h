#pragma once
// The operations of Databasing matched, at compile time, with their rows of the packet list in
// "RemoteDatabasing": the side client (and the test tree's server) call and serve each operation
// as its row says.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>
#include <tuple>

#include "Oktra_Databasing.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RemoteCalls.h"

#define OKTRA_DC_KEEP_(...) __VA_ARGS__
#define OKTRA_DC_DROP_(...)

namespace Oktra::DatabasingCalls {

#define OKTRA_CALLS_INTERFACE Databasing
#define OKTRA_CALLS_OPERATIONS OKTRA_DATABASING_OPERATIONS
#define OKTRA_CALLS_IN_C OKTRA_DC_DROP_
#define OKTRA_CALLS_IN_CD OKTRA_DC_KEEP_
#define OKTRA_CALLS_IN_CDS OKTRA_DC_KEEP_
#define OKTRA_CALLS_IN_D OKTRA_DC_KEEP_
#define OKTRA_CALLS_IN_S OKTRA_DC_DROP_
#include "Oktra_RemoteCallsTable.inc"

}  // namespace Oktra::DatabasingCalls
