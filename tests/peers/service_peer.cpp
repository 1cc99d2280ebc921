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
    try {
        const auto peer = std::make_shared<const ServicePeer::Peer>(handshake);
        std::shared_ptr<Oktra::Socket> listening;
        if (!local.empty()) {
            std::filesystem::remove(local);
            listening = Oktra::Socket::createPassiveLocal(local);
        } else {
            listening = Oktra::Socket::createPassiveInet(host, port);
        }
        listening->listen(16);
        std::cout << "ready " << (local.empty() ? listening->localName() : local) << std::endl;
        for (;;) {
            auto client = listening->acceptNonBlock(1);
            if (!client) continue;
            std::thread([peer, client] {
                try {
                    peer->serve(Oktra::SocketLink::make(client));
                } catch (const std::exception& error) {
                    std::cerr << "client: " << error.what() << "\n";
                }
            }).detach();
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
