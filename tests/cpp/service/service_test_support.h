#pragma once
// Shared by the remote-service tests: the test service of tests/peers served in process on a
// local socket (each client on a thread of its own, counted when it ends), a client connected to
// it with the caller's definitions, and a mutable commit state for the service to call back.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_CommitDatabase.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_Path.h"
#include "Oktra_ServiceRemote.h"
#include "Oktra_Socket.h"
#include "Oktra_SocketLink.h"
#include "Oktra_Types.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_Values.h"
#include "ServicePeer.h"
#include "support/TestFiles.h"

namespace ServiceTest {

using OktraTest::raised;

// The test service on a fresh local socket path until destroyed. Clients must be closed first:
// the destructor waits for the threads that serve them.
class PeerServer {
public:
    explicit PeerServer(ServicePeer::Handshake handshake = ServicePeer::Handshake::Service)
        : peer_(handshake), folder_("oktra-service"), path_(folder_ / "peer.sock") {
        listening_ = Oktra::Socket::createPassiveLocal(path_);
        listening_->listen(16);
        acceptor_ = std::thread([this] { accept(); });
    }
    ~PeerServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        listening_->shutdown();
        acceptor_.join();
        for (auto& client : clients_) client.join();
    }
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const ServicePeer::Peer& peer() const { return peer_; }

    // Waits until `count` clients have been served to their end; false after 30 s (hang
    // protection only).
    bool waitEnded(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return ended_changed_.wait_for(lock, std::chrono::seconds(30), [&] { return ended_ >= count; });
    }

private:
    void accept() {
        for (;;) {
            std::shared_ptr<Oktra::Socket> client;
            try {
                client = listening_->acceptNonBlock(1);
            } catch (const Oktra::Error&) {
                return;  // shut down
            }
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            if (!client) continue;
            clients_.emplace_back([this, client] {
                peer_.serve(Oktra::SocketLink::make(client));
                std::lock_guard<std::mutex> ended(mutex_);
                ++ended_;
                ended_changed_.notify_all();
            });
        }
    }

    const ServicePeer::Peer peer_;
    OktraTest::TempDir folder_;
    std::filesystem::path path_;
    std::shared_ptr<Oktra::Socket> listening_;
    std::thread acceptor_;
    std::vector<std::thread> clients_;
    std::mutex mutex_;
    std::condition_variable ended_changed_;
    bool stopping_ = false;
    int ended_ = 0;
};

// A client of the server, its own definitions extended with the service's, and a mutable state
// over a commit database that holds `stateDefinitions` (the caller's extended ones by default).
struct Client {
    std::shared_ptr<Oktra::Definitions> definitions = Oktra::Definitions::make();
    std::shared_ptr<Oktra::ServiceRemote> service;
    std::shared_ptr<Oktra::CommitDatabase> database = Oktra::CommitDatabase::createInMemory();
    std::shared_ptr<Oktra::CommitMutableState> state;

    explicit Client(const PeerServer& server, bool stateKnowsService = true) {
        service = Oktra::ServiceRemote::connectLocal(server.path(), definitions);
        if (stateKnowsService) database->extendDefinitions(definitions);
        state = Oktra::CommitMutableState::make(database->initialState());
    }

    // The caller's own key of the service's item concept.
    std::shared_ptr<Oktra::ValueKey> item(const Oktra::UUId& instance) const { return note()->createKey(instance); }
    std::shared_ptr<const Oktra::Attachment> note() const { return service->definitions()->attachments().front(); }

    std::shared_ptr<Oktra::Value> call(const std::string& name, const Oktra::ServiceRemote::Values& arguments) {
        return service->callAttachmentFunction(state, ServicePeer::Ids::notes(), name, arguments);
    }
    std::string text(const std::string& name, const Oktra::ServiceRemote::Values& arguments) {
        return Oktra::ValueString::cast(call(name, arguments))->value();
    }
    size_t mutations() const { return state->program()->allOpcodes().size(); }
    // The note's title in the state, "none" without a note.
    std::string title(const std::shared_ptr<Oktra::ValueKey>& key) const {
        const auto note = state->get(this->note(), key);
        if (note->isNil()) return "none";
        return Oktra::ValueString::cast(Oktra::ValueStructure::cast(note->unwrap())->at("title"))->value();
    }
};

// A state that trusts its caller: it records the name of every mutation and checks nothing, as
// a store of another kind may. Whatever reaches it has passed the client's checks alone.
class TrustingState final : public Oktra::AttachmentMutating {
public:
    explicit TrustingState(std::shared_ptr<const Oktra::Definitions> definitions)
        : definitions_(std::move(definitions)) {}

    std::shared_ptr<const Oktra::Definitions> definitions() const override { return definitions_; }
    std::shared_ptr<Oktra::ValueSet> keys(const std::shared_ptr<const Oktra::Attachment>& attachment) const override {
        return Oktra::ValueSet::make(attachment->keysType());
    }
    bool has(const std::shared_ptr<const Oktra::Attachment>&, const std::shared_ptr<Oktra::ValueKey>&) const override {
        if (failing) throw std::runtime_error("the store failed");
        return false;
    }
    std::shared_ptr<Oktra::ValueOptional> get(const std::shared_ptr<const Oktra::Attachment>& attachment,
                                              const std::shared_ptr<Oktra::ValueKey>&) const override {
        return Oktra::ValueOptional::make(attachment->optionalDocumentType());
    }

#define SERVICE_TEST_RECORDED(name, ...)                           \
    void name(__VA_ARGS__) override {                              \
        if (failing) throw std::runtime_error("the store failed"); \
        recorded.push_back(#name);                                 \
    }
    using Attachment = std::shared_ptr<const Oktra::Attachment>;
    using Key = std::shared_ptr<Oktra::ValueKey>;
    using PathOf = std::shared_ptr<const Oktra::Path>;
    using ValueOf = std::shared_ptr<Oktra::Value>;
    SERVICE_TEST_RECORDED(set, const Attachment&, const Key&, const ValueOf&)
    SERVICE_TEST_RECORDED(diff, const Attachment&, const Key&, const ValueOf&, bool)
    SERVICE_TEST_RECORDED(update, const Attachment&, const Key&, const PathOf&, const ValueOf&)
    SERVICE_TEST_RECORDED(unionInSet, const Attachment&, const Key&, const PathOf&, const ValueOf&)
    SERVICE_TEST_RECORDED(subtractInSet, const Attachment&, const Key&, const PathOf&, const ValueOf&)
    SERVICE_TEST_RECORDED(unionInMap, const Attachment&, const Key&, const PathOf&, const ValueOf&)
    SERVICE_TEST_RECORDED(subtractInMap, const Attachment&, const Key&, const PathOf&, const ValueOf&)
    SERVICE_TEST_RECORDED(updateInMap, const Attachment&, const Key&, const PathOf&, const ValueOf&)
    SERVICE_TEST_RECORDED(insertInXArray, const Attachment&, const Key&, const PathOf&, const Oktra::UUId&,
                          const Oktra::UUId&, const ValueOf&)
    SERVICE_TEST_RECORDED(updateInXArray, const Attachment&, const Key&, const PathOf&, const Oktra::UUId&,
                          const ValueOf&)
    SERVICE_TEST_RECORDED(removeInXArray, const Attachment&, const Key&, const PathOf&, const Oktra::UUId&)
#undef SERVICE_TEST_RECORDED

    std::vector<std::string> recorded;
    // Then `has` and every mutation fail with an exception that is no Error.
    bool failing = false;

private:
    const std::shared_ptr<const Oktra::Definitions> definitions_;
};

inline std::shared_ptr<Oktra::Value> i32(int32_t n) {
    return Oktra::ValueInt32::make(n);
}
inline std::shared_ptr<Oktra::Value> text(const std::string& s) {
    return Oktra::ValueString::make(s);
}

}  // namespace ServiceTest
