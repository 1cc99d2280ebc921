#pragma once
// Shared by the RPC tests: the Error a call raises, hex texts of bytes, a socket that serves
// scripted bytes in chosen chunks, the two ends of a local socketpair behind RPCSocketing, and a
// small registry to carry in packets.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_Blob.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_RPCSocketing.h"
#include "Oktra_Types.h"

namespace RPCTest {

// Runs `raise` and returns the Error it throws; fails the test when it throws none.
inline Oktra::Error raised(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const Oktra::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no Error raised";
    return Oktra::Error("none", "none", -1, "none");
}

inline std::string hex(const Oktra::Blob& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

inline Oktra::Blob fromHex(const std::string& text) {
    Oktra::Blob bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline Oktra::Blob concat(std::initializer_list<Oktra::Blob> parts) {
    Oktra::Blob all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The 8-byte big-endian length header of a frame.
inline Oktra::Blob lengthHeader(uint64_t size) {
    Oktra::Blob header(8);
    for (int i = 7; i >= 0; --i, size >>= 8) header[i] = static_cast<uint8_t>(size);
    return header;
}

// Serves `incoming` to receives, at most `chunk` bytes each (what is asked otherwise), then 0 as
// a closed peer does; keeps what is sent and how much each receive asked for.
class ScriptedSocket final : public Oktra::RPCSocketing {
public:
    explicit ScriptedSocket(Oktra::Blob incoming, uint64_t chunk = UINT64_MAX)
        : incoming_(std::move(incoming)), chunk_(chunk) {}

    uint64_t send(const uint8_t* bytes, uint64_t size) override {
        sent.insert(sent.end(), bytes, bytes + size);
        ++sends;
        return size;
    }
    uint64_t recv(uint8_t* bytes, uint64_t size) override {
        asked.push_back(size);
        const uint64_t count = std::min({size, chunk_, incoming_.size() - offset_});
        std::copy_n(incoming_.begin() + static_cast<ptrdiff_t>(offset_), count, bytes);
        offset_ += count;
        return count;
    }
    bool isClosed() const override { return closed_; }
    void close() override { closed_ = true; }
    std::string label() const override { return "scripted"; }

    uint64_t unread() const { return incoming_.size() - offset_; }

    Oktra::Blob sent;
    int sends = 0;
    std::vector<uint64_t> asked;

private:
    Oktra::Blob incoming_;
    uint64_t chunk_;
    uint64_t offset_ = 0;
    bool closed_ = false;
};

// One end of a local stream socket: every send sends all its bytes (MSG_NOSIGNAL: a peer that
// went away is an error, not a signal), interrupted calls are retried.
class DescriptorSocket final : public Oktra::RPCSocketing {
public:
    explicit DescriptorSocket(int descriptor) : descriptor_(descriptor) {}
    ~DescriptorSocket() override { close(); }

    uint64_t send(const uint8_t* bytes, uint64_t size) override {
        uint64_t done = 0;
        while (done < size) {
            const ssize_t count = ::send(descriptor_, bytes + done, size - done, MSG_NOSIGNAL);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) throw failure("send");
            done += static_cast<uint64_t>(count);
        }
        return done;
    }
    uint64_t recv(uint8_t* bytes, uint64_t size) override {
        for (;;) {
            const ssize_t count = ::recv(descriptor_, bytes, size, 0);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) throw failure("recv");
            return static_cast<uint64_t>(count);
        }
    }
    bool isClosed() const override { return descriptor_ < 0; }
    void close() override {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
    }
    std::string label() const override { return "local"; }

private:
    Oktra::Error failure(const std::string& function) const {
        return Oktra::GeneralErrors::functionFailed(Oktra::Components::Socket, label(), function,
                                                    Oktra::systemErrorMessage(errno));
    }

    int descriptor_;
};

// The two ends of a socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC).
inline std::pair<std::shared_ptr<DescriptorSocket>, std::shared_ptr<DescriptorSocket>> socketPair() {
    int descriptors[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, descriptors) != 0) throw std::runtime_error("socketpair");
    return {std::make_shared<DescriptorSocket>(descriptors[0]), std::make_shared<DescriptorSocket>(descriptors[1])};
}

// A registry with a concept, a club with the concept as member, and an attachment keyed by the
// concept: enough for named types inside the packets' definitions and prototypes.
struct Sample {
    std::shared_ptr<Oktra::Definitions> definitions = Oktra::Definitions::make();
    std::shared_ptr<const Oktra::TypeConcept> user;
    std::shared_ptr<const Oktra::TypeClub> people;
    std::shared_ptr<const Oktra::Attachment> profile;

    Sample() {
        const Oktra::NameSpace game(Oktra::UUId("7b0c2a52-1d2e-4f3a-9b4c-5d6e7f809a1b"), "Game");
        user = definitions->createConcept(game, "User", nullptr, "A player.");
        people = definitions->createClub(game, "People", "");
        definitions->createMembership(people, user);
        profile = definitions->createAttachment(game, "profile", user, Oktra::TypeString::instance(), "");
    }

    static const Sample& instance() {
        static const Sample sample;
        return sample;
    }
};

}  // namespace RPCTest
