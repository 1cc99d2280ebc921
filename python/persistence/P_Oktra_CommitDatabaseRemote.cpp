/*
 * Lets Python hold the connection to a commit database server directly and measure its latency and
 * speed. A program gets the driver from connect or connect_local, then asks for measures, closes
 * it, or takes its CommitDatabasing face to build a CommitDatabase on. The face is the same driver
 * under another type, so what happens to one is seen through the other.
 */
#include "P_Oktra_CommitDatabaseRemote.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "Oktra_CommitDatabaseRemote.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_CommitDatabasing.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitDatabaseRemote;

// The measures take a size in megabytes within [1, 1000]; any other is brought to the bound.
uint64_t measuredSize(long long size) {
    // Clamping has to come before the cast: -5 becomes 1, whereas casting first would wrap it to a
    // huge number that ends up as 1000. A size of 5000 becomes 1000.
    return static_cast<uint64_t>(std::clamp(size, 1LL, 1000LL));
}

PyObject* connect(std::string host, OptionalText service) {
    return Self::wrap(CommitDatabaseRemote::connect(host, service.value_or(defaultCommitDatabaseService)));
}
PyObject* connectLocal(std::filesystem::path socketPath) {
    return Self::wrap(CommitDatabaseRemote::connectLocal(socketPath));
}
PyObject* ping(PyObject* self) {
    return P_OktraEncoder::encodeDouble(Self::get(self).ping());
}
// The size is signed so that a negative number from Python reaches measuredSize() and is raised to
// 1.
PyObject* uploadSpeed(PyObject* self, long long size) {
    return P_OktraEncoder::encodeDouble(Self::get(self).uploadSpeed(measuredSize(size)));
}
PyObject* downloadSpeed(PyObject* self, long long size) {
    return P_OktraEncoder::encodeDouble(Self::get(self).downloadSpeed(measuredSize(size)));
}
PyObject* isClosed(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).isClosed());
}
PyObject* close(PyObject* self) {
    // Closes the driver itself, not just this wrapper, so a face handed out earlier by
    // commit_databasing() loses its connection too. The Python object stays usable for
    // is_closed().
    Self::get(self).close();
    Py_RETURN_NONE;
}
PyObject* commitDatabasing(PyObject* self) {
    // Shares ownership of the driver, so the face keeps it alive when the wrapper goes away.
    return P_Oktra_CommitDatabasing::wrap(Self::shared(self));
}

const auto methods = methodTable(
    staticMethod<connect, "connect(host, service='54321')\n--\n\nConnect to a remote commit server.">(),
    staticMethod<connectLocal, "connect_local(socket_path)\n--\n\nConnect to the socket located at socket_path.">(),
    method<ping,
           "ping($self)\n--\n\nPing (latency is the technically more correct term) means the time it\ntakes for a "
           "small data set to be transmitted from your device to a\nserver and back to your device again.\nThe ping "
           "time is measured in milliseconds (ms).">(),
    method<uploadSpeed,
           "upload_speed($self, size=1)\n--\n\nReturn the upload speed in MBps (Mega Bytes per second)\nThe size is "
           "expressed in Mega Bytes [1-1000].">(),
    method<downloadSpeed,
           "download_speed($self, size=1)\n--\n\nReturn the download speed in MBps (Mega Bytes per second)\nThe size "
           "is expressed in Mega Bytes [1-1000].">(),
    method<isClosed, "is_closed($self)\n--\n\nReturn True if the server is closed.">(),
    method<close, "close($self)\n--\n\nClose the connection.">(),
    method<commitDatabasing, "commit_databasing($self)\n--\n\nReturn the CommitDatabasing interface.">());

}  // namespace

// The class declares no construct() of its own; its text sends users to the CommitDatabase
// factories, which put the facade on top.
const ClassSpec P_Oktra_CommitDatabaseRemote::spec = {
    "pyoktra.CommitDatabaseRemote",
    "A low-level class used to represent a remote Commit database through the\nCommitDatabasing interface. Use the "
    "high-level static factory method\nCommitDatabase.connect(...) or CommitDatabase.connect_local(...).\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitDatabaseRemote(PyObject* module) {
    return P_Oktra_CommitDatabaseRemote::registerType(module);
}

}  // namespace Oktra::Python
