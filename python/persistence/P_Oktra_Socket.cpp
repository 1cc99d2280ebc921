/*
 * Gives Python two static factories for a passive socket, one bound to a local path and one to a
 * host and service, each wrapping the new Socket as a pyoktra.Socket. The method table holds no
 * instance methods.
 */
#include "P_Oktra_Socket.h"

#include <filesystem>
#include <string>

#include "Oktra_Socket.h"

namespace Oktra::Python {

namespace {

PyObject* createPassiveLocal(std::filesystem::path socketPath) {
    return P_Oktra_Socket::wrap(Socket::createPassiveLocal(socketPath));
}

PyObject* createPassiveInet(std::string host, std::string service) {
    return P_Oktra_Socket::wrap(Socket::createPassiveInet(host, service));
}

const auto methods = methodTable(
    staticMethod<createPassiveLocal, "create_passive_local(socket_path)\n--\n\nCreate a local passive socket.">(),
    staticMethod<createPassiveInet, "create_passive_inet(host, service)\n--\n\nCreate an inet passive socket.">());

}  // namespace

// Defined after methods because it stores methods.data(), a pointer into that table.
const ClassSpec P_Oktra_Socket::spec = {
    "pyoktra.Socket",
    "A class used to represent a passive socket for a CommitDatabaseServer. Use the\nstatic factory method "
    "create_passive_inet(...) or create_passive_local(...).\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerSocket(PyObject* module) {
    return P_Oktra_Socket::registerType(module);
}

}  // namespace Oktra::Python
