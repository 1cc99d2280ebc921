#pragma once
// A service of the "RemoteService" protocol for the tests of the remote-service client, made of
// the runtime's own packet classes. It publishes a small model (items with a structured note),
// a function pool "math" (add, zero, fail), a second pool also named "math", a pool "text",
// and an attachment pool "notes" whose functions run scripted callbacks on the
// caller's state before they answer: reads, every mutation, callbacks the caller must refuse,
// a storm of callbacks, and a service that goes away or garbles its packets in the middle of a
// call. Most attachment functions answer a text that says how the caller answered each
// callback ("ok", "true", "TypeErrors 85", ...), so that a test sees what the client answered.
//
// One ServicePeer serves any number of clients at once, each on its own thread; it is not
// changed after it is made.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_Definitions.h"
#include "Oktra_UUId.h"

namespace Oktra {
class Attachment;
class FunctionPrototype;
class RPCConnection;
class RPCPacket;
class RPCSocketing;
class TypeConcept;
class Type;
class TypeStructure;
class Value;
}  // namespace Oktra

namespace ServicePeer {

// The fixed identities a test names.
struct Ids {
    static Oktra::UUId math();         // "math": add(a: int32, b: int32) -> int32, add(a: string), zero, fail
    static Oktra::UUId mathAgain();    // a second pool named "math": sub
    static Oktra::UUId text();         // "text": upper, liar (answers a string for an int32)
    static Oktra::UUId notes();        // the attachment pool "notes"
    static Oktra::UUId unannounced();  // an attachment and concept id the service never announces
};

// How the peer answers the handshake.
enum class Handshake { Service, Void };

class Peer {
public:
    explicit Peer(Handshake handshake = Handshake::Service);

    // Serves one client until it closes (or a scripted function ends the link). Failures of the
    // transport end the client quietly.
    void serve(const std::shared_ptr<Oktra::RPCSocketing>& link) const;

    const std::shared_ptr<Oktra::Definitions>& definitions() const { return definitions_; }
    const std::shared_ptr<const Oktra::TypeConcept>& item() const { return item_; }
    const std::shared_ptr<const Oktra::TypeStructure>& noteType() const { return noteType_; }
    const std::shared_ptr<const Oktra::Attachment>& note() const { return note_; }

    // The answer of a handshake: the definitions and every pool.
    std::shared_ptr<Oktra::RPCPacket> serviceAnswer() const;

    // A Note value: { title, tags: set<string>, counts: map<string, int32>, lines: xarray<string> }.
    std::shared_ptr<Oktra::Value> makeNote(const std::string& title) const;

    // One call being run: the arguments decoded, the link for its callbacks.
    struct Call {
        const Peer& peer;
        Oktra::RPCConnection& connection;
        std::vector<std::shared_ptr<Oktra::Value>> arguments;
        bool ended = false;  // the function closed the link: nothing is answered

        // Sends a callback and says how the caller answered: "ok" (ReturnVoid), "true" or
        // "false" (ReturnBool), the value's representation (ReturnValue, decoded as `type` when
        // given, else as its size), or "<domain> <code>" (ThrowError).
        std::string callback(const Oktra::RPCPacket& packet, const std::shared_ptr<const Oktra::Type>& type = nullptr);
    };
    struct Function {
        std::shared_ptr<const Oktra::FunctionPrototype> prototype;
        std::string documentation;
        bool isMutable = false;
        std::function<std::shared_ptr<Oktra::Value>(Call&)> run;
    };
    struct Pool {
        Oktra::UUId uuid;
        std::string name;
        std::string documentation;
        std::vector<Function> functions;
    };

private:
    // The answer of one call of the client; null when a scripted function ended the link.
    std::shared_ptr<Oktra::RPCPacket> answer(Oktra::RPCConnection& connection, const Oktra::RPCPacket& call) const;
    std::shared_ptr<Oktra::RPCPacket> run(Oktra::RPCConnection& connection, const std::vector<Pool>& pools,
                                          const Oktra::UUId& poolId, const std::string& functionName,
                                          const Oktra::Blob& arguments) const;

    Handshake handshake_;
    std::shared_ptr<Oktra::Definitions> definitions_;
    std::shared_ptr<const Oktra::TypeConcept> item_;
    std::shared_ptr<const Oktra::TypeStructure> noteType_;
    std::shared_ptr<const Oktra::Attachment> note_;
    std::vector<Pool> functionPools_;
    std::vector<Pool> attachmentPools_;
};

}  // namespace ServicePeer
