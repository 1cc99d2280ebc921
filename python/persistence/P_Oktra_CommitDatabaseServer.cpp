#include "P_Oktra_CommitDatabaseServer.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "Oktra_CommitDatabaseServer.h"
#include "P_OktraEncoder.h"
#include "P_OktraInterpreterLock.h"
#include "P_Oktra_Cancelation.h"
#include "P_Oktra_Logging.h"
#include "P_Oktra_Socket.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitDatabaseServer;

// What the wrapper holds: the server, let go without the interpreter lock, since its destructor
// joins client threads that may be waiting for that lock to log.
struct ServerHolder {
    std::shared_ptr<CommitDatabaseServer> server;
    ~ServerHolder() {
        if (holdsInterpreterLock()) withoutInterpreterLock([this]() noexcept { server.reset(); });
    }
};

std::shared_ptr<CommitDatabaseServer> held(std::shared_ptr<CommitDatabaseServer> server) {
    auto holder = std::make_shared<ServerHolder>();
    holder->server = std::move(server);
    CommitDatabaseServer* pointer = holder->server.get();
    return std::shared_ptr<CommitDatabaseServer>(std::move(holder), pointer);
}

PyObject* start(PyObject* self) {
    Self::get(self).start();
    Py_RETURN_NONE;
}

// `call(server)` without the interpreter lock; the copy keeps the server alive should another
// thread drop the wrapper meanwhile, and goes after the lock is back.
template <class Call>
auto unlocked(PyObject* self, Call call) {
    const std::shared_ptr<CommitDatabaseServer> server = Self::shared(self);
    return withoutInterpreterLock([&] { return call(*server); });
}

PyObject* step(PyObject* self, int timeoutSeconds) {
    return P_OktraEncoder::encodeBool(
        unlocked(self, [timeoutSeconds](CommitDatabaseServer& server) { return server.step(timeoutSeconds); }));
}

PyObject* finish(PyObject* self) {
    unlocked(self, [](CommitDatabaseServer& server) { server.finish(); });
    Py_RETURN_NONE;
}

// The methods' published lines read "$module"; they are instance methods all the same.
const auto methods =
    methodTable(method<start, "start($self)\n--\n\nOpen a database.">(),
                method<step, "step($self, timeout_in_sec=1)\n--\n\naccept new connection in a non blocking way.">(),
                method<finish, "finish($self)\n--\n\nblock until all client thread handle the cancelation request.">());

constexpr MethodText classDoc =
    "CommitDatabaseServer(database_path, socket, logging, cancelation)\n--\n\nA CommitDatabaseServer provide network "
    "access to a CommitDatabase.";
// The published line names the path database_path; the keyword taken is database.
constexpr MethodText constructorLine = "CommitDatabaseServer(database, socket, logging, cancelation)\n--\n\n";

}  // namespace

const ClassSpec P_Oktra_CommitDatabaseServer::spec = {"pyoktra.CommitDatabaseServer", classDoc.text, methods.data()};

PyObject* P_Oktra_CommitDatabaseServer::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<constructorLine, std::filesystem::path, Instance<P_Oktra_Socket>,
                                     Instance<P_Oktra_Logging>, Instance<P_Oktra_Cancelation>>(
        args, kwargs,
        [](std::filesystem::path database, Instance<P_Oktra_Socket> socket, Instance<P_Oktra_Logging> logging,
           Instance<P_Oktra_Cancelation> cancelation) {
            return wrap(
                held(CommitDatabaseServer::make(database, socket.shared(), logging.shared(), cancelation.shared())));
        });
}

bool registerCommitDatabaseServer(PyObject* module) {
    return P_Oktra_CommitDatabaseServer::registerType(module);
}

}  // namespace Oktra::Python
