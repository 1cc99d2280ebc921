#pragma once
// The RPC layer, for callers that need all of it: the message format, reader and writer, the
// packets and their forms, the protocols, the connection and the return expectations.

#include "Oktra_RPCConnection.h"
#include "Oktra_RPCErrors.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageErrors.h"
#include "Oktra_RPCMessageReader.h"
#include "Oktra_RPCMessageWriter.h"
#include "Oktra_RPCPacket.h"
#include "Oktra_RPCPacketForms.h"
#include "Oktra_RPCPackets.h"
#include "Oktra_RPCProtocol.h"
#include "Oktra_RPCReturnExpectations.h"
#include "Oktra_RPCSocketing.h"
#include "Oktra_ServiceRemoteAttachmentFunctionPool.h"
#include "Oktra_ServiceRemoteFunctionPool.h"
