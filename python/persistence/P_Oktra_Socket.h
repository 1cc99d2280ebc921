#pragma once
// pyoktra.Socket: a bound, not yet listening stream socket (TCP or local), made by the static
// create_passive_inet(...) and create_passive_local(...) for a CommitDatabaseServer, which
// listens and accepts on it.

#include "P_Oktra_Object.h"

namespace Oktra {
class Socket;
}

namespace Oktra::Python {

struct P_Oktra_Socket : SharedClass<P_Oktra_Socket, Socket> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
