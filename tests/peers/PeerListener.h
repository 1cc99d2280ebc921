#pragma once
// The accept loop both test peers share: listen on a local path (an old socket file there is
// removed) or on host:port, print "ready <address>" for the test that started the peer, and serve
// each client on a thread of its own until the process is killed.

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"

namespace PeerListener {

// `serve(link)` answers one client; what it throws is written to the error stream.
template <class Serve>
int listenAndServe(const std::string& local, const std::string& host, const std::string& port, Serve serve) {
    // The tests stop a peer with SIGTERM: its default action, whatever the runner left to it.
    std::signal(SIGTERM, SIG_DFL);
    try {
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
            std::thread([serve, client] {
                try {
                    serve(Oktra::SocketLink::make(client));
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

}  // namespace PeerListener
