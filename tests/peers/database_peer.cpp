// The test database server as a process: serves the databases of a folder on a local socket path
// or a TCP port, each client on its own thread, until it is terminated. Prints one line "ready
// <address>" (the port the system chose for --port 0) once it accepts clients.
//
//   oktra_database_peer --folder DIR (--local PATH | --port PORT [--host HOST])
//                       [--fault NAME] [--log FILE]

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "DatabasePeer.h"
#include "Oktra_Error.h"
#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"
#include "PeerListener.h"

int main(int argc, char** argv) {
    std::string local;
    std::string port;
    std::string host = "127.0.0.1";
    std::string folder;
    std::string fault;
    std::string log;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--local")
            local = value;
        else if (option == "--port")
            port = value;
        else if (option == "--host")
            host = value;
        else if (option == "--folder")
            folder = value;
        else if (option == "--fault")
            fault = value;
        else if (option == "--log")
            log = value;
        else {
            std::cerr << "unknown option " << option << " " << value << "\n";
            return 2;
        }
    }
    if (local.empty() == port.empty() || folder.empty()) {
        std::cerr << "usage: " << argv[0]
                  << " --folder DIR (--local PATH | --port PORT [--host HOST]) [--fault NAME] [--log FILE]\n";
        return 2;
    }
    std::shared_ptr<const DatabasePeer::Peer> peer;
    try {
        peer = std::make_shared<const DatabasePeer::Peer>(folder, DatabasePeer::faultNamed(fault), log);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return PeerListener::listenAndServe(local, host, port,
                                        [peer](const std::shared_ptr<Oktra::SocketLink>& link) { peer->serve(link); });
}
