// The descriptions of the packets, apart from their other members: a translation unit of their
// own builds beside the other in parallel.

#include "Oktra_BlobId.h"
#include "Oktra_CommitId.h"
#include "Oktra_EnumNames.h"
#include "Oktra_RPCPackets.h"

namespace Oktra {

#define OKTRA_RPC_DEFINE_DESCRIPTION_(Class, Name, PacketId, Protocols, Role, Operation, AnswerClass, Description, \
                                      ...)                                                                         \
    std::string RPCPacket##Class::description() const {                                                            \
        return Description;                                                                                        \
    }

OKTRA_RPC_PACKETS(OKTRA_RPC_DEFINE_DESCRIPTION_)

}  // namespace Oktra
