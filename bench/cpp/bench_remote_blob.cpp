// A large blob through the remote commit database against the local SQLite driver: a side
// server on its own thread serves a commit database over a local socket, and the remote driver
// creates and reads a blob of 64 MiB; the peer is a second database of the same kind, used
// directly. Every create stores another blob in both (some 1.3 GB of temporary files at nine
// repetitions). Memory is left as glibc hands it out, as in a process that serves or reads now
// and then: a fresh buffer of 64 MiB faults its pages in, which is what copies cost there.
// Prints the lines bench/run.py reads:
//   BENCH <tab> group <tab> name <tab> seconds <tab> peer name <tab> peer seconds
// Arguments: --reps N (interleaved repetitions, the median is printed), --tiny (64 KiB, one
// repetition), --memory (in-memory databases instead of files in a temporary folder), --only
// TEXT (the lines whose name holds it).

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_CommitDatabaseRemote.h"
#include "Oktra_CommitDatabaseRemoteRPCSideServer.h"
#include "Oktra_CommitDatabaseSQLite.h"
#include "Oktra_Socket.h"

using namespace Oktra;

namespace {

// A task: `prepare` (untimed, may be empty), then `work` (timed).
struct Task {
    std::function<void()> prepare;
    std::function<void()> work;
};

double once(const Task& task, int inner) {
    double seconds = 0;
    for (int i = 0; i < inner; ++i) {
        if (task.prepare) task.prepare();
        const auto start = std::chrono::steady_clock::now();
        task.work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds / inner;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct Runner {
    int reps = 9;
    bool tiny = false;
    uint64_t size = 0;
    std::string only;

    int innerFor(const Task& work) const {
        // Each create stores another blob: as few as the median needs.
        if (tiny || work.prepare) return 1;
        const double first = std::max(once(work, 1), 1e-9);
        return std::clamp(static_cast<int>(0.2 / first), 1, 1000);
    }

    // Ours and the peer alternate, so that drift hits both alike. Besides the line for run.py,
    // the rates in MB/s (10^6 bytes) on stderr.
    void line(const std::string& name, const Task& ours, const Task& peer) const {
        if (name.find(only) == std::string::npos) return;
        const int oursInner = innerFor(ours);
        const int peerInner = innerFor(peer);
        std::vector<double> oursTimes, peerTimes;
        for (int r = 0; r < reps; ++r) {
            oursTimes.push_back(once(ours, oursInner));
            peerTimes.push_back(once(peer, peerInner));
        }
        const double oursTime = median(oursTimes), peerTime = median(peerTimes);
        std::printf("BENCH\tremote\t%s\t%.9g\tlocal SQLite driver\t%.9g\n", name.c_str(), oursTime, peerTime);
        std::fflush(stdout);
        std::fprintf(stderr, "%s: remote %.0f MB/s, local %.0f MB/s, ratio %.2f\n", name.c_str(),
                     static_cast<double>(size) / oursTime / 1e6, static_cast<double>(size) / peerTime / 1e6,
                     peerTime / oursTime);
    }
};

// Bytes that no run of zeros compresses or shortcuts.
Blob payloadOf(uint64_t size) {
    Blob bytes(size);
    uint64_t state = 0x9e3779b97f4a7c15u;
    for (auto& byte : bytes) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        byte = static_cast<uint8_t>(state >> 56);
    }
    return bytes;
}

// A folder of its own under the temporary directory, removed at the end.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "oktra-bench-remote-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A database of the kind asked for, in the folder under `name` unless in memory.
std::shared_ptr<CommitDatabasing> database(const Folder& folder, const std::string& name, bool inMemory) {
    if (inMemory) return CommitDatabaseSQLite::createInMemory();
    return CommitDatabaseSQLite::create(folder.path() / name, "bench");
}

// The served database on a thread of its own, for as long as the remote driver stays connected.
class Served {
public:
    Served(const Folder& folder, std::shared_ptr<CommitDatabasing> served) {
        const auto path = folder.path() / "socket";
        const auto listening = Socket::createPassiveLocal(path);
        listening->listen(1);
        remote = CommitDatabaseRemote::connectLocal(path);
        const auto accepted = listening->acceptNonBlock(10);
        if (!accepted) throw std::runtime_error("the bench client was not accepted");
        server_ = CommitDatabaseRemoteRPCSideServer::make(accepted, std::move(served), nullptr);
        thread_ = std::thread([this] { server_->serve(nullptr); });
    }
    ~Served() {
        remote->close();
        thread_.join();
    }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;

    std::shared_ptr<CommitDatabaseRemote> remote;

private:
    std::shared_ptr<CommitDatabaseRemoteRPCSideServer> server_;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    Runner run;
    bool inMemory = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tiny") run.tiny = true;
        if (arg == "--memory") inMemory = true;
        if (arg == "--reps" && i + 1 < argc) run.reps = std::max(1, std::atoi(argv[++i]));
        if (arg == "--only" && i + 1 < argc) run.only = argv[++i];
    }
    if (run.tiny) run.reps = 1;
    run.size = run.tiny ? uint64_t(1) << 16 : uint64_t(64) << 20;
    const std::string label = run.tiny ? "64 KiB" : "64 MiB";

    const Folder folder;
    const auto local = database(folder, "local.db", inMemory);
    Served served(folder, database(folder, "served.db", inMemory));
    CommitDatabasing& remote = *served.remote;

    const BlobLayout layout(BlobLayout::UChar, 1);
    Blob payload = payloadOf(run.size);
    BlobId id(layout, payload);
    // Every create stores bytes the database lacks, its id computed before the clock starts.
    uint64_t created = 0;
    const auto another = [&] {
        ++created;
        std::memcpy(payload.data(), &created, sizeof created);
        id = BlobId(layout, payload);
    };
    const auto create = [&](CommitDatabasing& database) {
        return Task{another, [&] { database.createBlob(id, layout, payload); }};
    };
    run.line("create_blob " + label, create(remote), create(*local));

    remote.createBlob(id, layout, payload);
    local->createBlob(id, layout, payload);
    Blob destination(run.size);
    const auto read = [&](CommitDatabasing& database) {
        return Task{nullptr, [&] { database.readBlob(id, destination.data(), run.size, 0); }};
    };
    run.line("read_blob " + label, read(remote), read(*local));
    if (destination != payload) {
        std::fprintf(stderr, "read_blob answered other bytes\n");
        return 1;
    }
    return 0;
}
