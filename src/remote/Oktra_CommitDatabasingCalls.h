#pragma once
// The operations of CommitDatabasing matched, at compile time, with their rows of the packet list
// in "RemoteCommitDatabasing": the side server serves and the side client calls each operation as
// its row says, so neither end writes an operation out by hand. Shared by those two files only.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>
#include <tuple>

#include "Oktra_CommitDatabasing.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RemoteCalls.h"

// Row filters over OKTRA_RPC_PACKETS: OKTRA_CDC_IN_<Protocols>(...) keeps its argument for a row
// of "RemoteCommitDatabasing", OKTRA_CDC_CALL_<Role>(...) for a call.
#define OKTRA_CDC_KEEP_(...) __VA_ARGS__
#define OKTRA_CDC_DROP_(...)
#define OKTRA_CDC_IN_C OKTRA_CDC_KEEP_
#define OKTRA_CDC_IN_CD OKTRA_CDC_KEEP_
#define OKTRA_CDC_IN_CDS OKTRA_CDC_KEEP_
#define OKTRA_CDC_IN_D OKTRA_CDC_DROP_
#define OKTRA_CDC_IN_S OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_Call OKTRA_CDC_KEEP_
#define OKTRA_CDC_CALL_Return OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_ReturnNothing OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_ReturnFields OKTRA_CDC_DROP_
#define OKTRA_CDC_CALL_Throw OKTRA_CDC_DROP_

namespace Oktra::CommitDatabasingCalls {

#define OKTRA_CALLS_INTERFACE CommitDatabasing
#define OKTRA_CALLS_OPERATIONS OKTRA_COMMIT_DATABASING_OPERATIONS
#define OKTRA_CALLS_IN_C OKTRA_CDC_KEEP_
#define OKTRA_CALLS_IN_CD OKTRA_CDC_KEEP_
#define OKTRA_CALLS_IN_CDS OKTRA_CDC_KEEP_
#define OKTRA_CALLS_IN_D OKTRA_CDC_DROP_
#define OKTRA_CALLS_IN_S OKTRA_CDC_DROP_
#include "Oktra_RemoteCallsTable.inc"

using RemoteCalls::expect;

}  // namespace Oktra::CommitDatabasingCalls
