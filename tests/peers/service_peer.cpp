// The test service as a process: serves the peer of ServicePeer.h on a local socket path or a
// TCP port, each client on its own thread, until it is terminated. Prints one line "ready
// <address>" (the port the system chose for --port 0) once it accepts clients.
//
//   oktra_service_peer --local PATH [--handshake void]
//   oktra_service_peer --port PORT [--host HOST] [--handshake void]

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "Oktra_Error.h"
#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"
#include "PeerListener.h"
#include "ServicePeer.h"

int main(int argc, char** argv) {
    std::string local;
    std::string port;
    std::string host = "127.0.0.1";
    auto handshake = ServicePeer::Handshake::Service;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--local") {
            local = value;
        } else if (option == "--port") {
            port = value;
        } else if (option == "--host") {
            host = value;
        } else if (option == "--handshake" && value == "void") {
            handshake = ServicePeer::Handshake::Void;
        } else {
            std::cerr << "unknown option " << option << " " << value << "\n";
            return 2;
        }
    }
    if (local.empty() == port.empty()) {
        std::cerr << "usage: " << argv[0] << " (--local PATH | --port PORT [--host HOST]) [--handshake void]\n";
        return 2;
    }
    std::shared_ptr<const ServicePeer::Peer> peer;
    try {
        peer = std::make_shared<const ServicePeer::Peer>(handshake);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return PeerListener::listenAndServe(local, host, port,
                                        [peer](const std::shared_ptr<Oktra::SocketLink>& link) { peer->serve(link); });
}
