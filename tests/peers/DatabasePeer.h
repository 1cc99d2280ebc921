#pragma once
// A server of the "RemoteDatabasing" protocol for the tests of the remote database, made of the
// runtime's own packet classes over DatabaseSQLite: each "<name>.db" file of a folder is a
// database. Each client selects one by name; documents arrive and leave encoded with the
// database's codec. It can misbehave on purpose (Fault) and note the name of every call packet it
// receives, one a line, in a file that the tests read.
//
// One Peer serves any number of clients at once, each on its own thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace Oktra {
class RPCSocketing;
}

namespace DatabasePeer {

enum class Fault {
    None,
    WrongReturn,    // CallUUId is answered by ReturnBool
    ShortBlob,      // a blob read is answered one byte short
    OtherBlobId,    // CallCreateBlob is answered with another blob's id
    DuplicateKey,   // every key of CallKeysInAttachment is answered twice
    CloseMidAnswer  // CallDocumentation is answered by half a message, then the link closes
};

// "wrong-return", "short-blob", "other-blob-id", "duplicate-key", "close-mid-answer"; None for
// anything else.
Fault faultNamed(const std::string& name);

class Peer {
public:
    Peer(std::filesystem::path folder, Fault fault, std::filesystem::path callLog);

    // Serves one client until it closes or the link fails.
    void serve(const std::shared_ptr<Oktra::RPCSocketing>& link) const;

    const std::filesystem::path& folder() const { return folder_; }
    Fault fault() const { return fault_; }
    void note(const std::string& packetName) const;

private:
    const std::filesystem::path folder_;
    const Fault fault_;
    const std::filesystem::path callLog_;
    mutable std::mutex logMutex_;
};

}  // namespace DatabasePeer
