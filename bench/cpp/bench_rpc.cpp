// The encoding of an RPC packet into a message body and the decoding of the body back into a
// packet, against memcpy of the body's bytes: a document sent to a database (CallSetInAttachment
// of 1 KiB) and a blob answered (ReturnBlob of 1 MiB). A field's bytes are copied once into the
// body and once out of it. Prints the lines bench/run.py reads:
//   BENCH <tab> group <tab> name <tab> seconds <tab> peer name <tab> peer seconds
// Arguments: --reps N (interleaved repetitions, the median is printed), --tiny (small sizes).

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_RPC.h"

using namespace Oktra;

namespace {

double once(const std::function<void()>& work, int inner) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < inner; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / inner;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct Runner {
    int reps = 9;
    bool tiny = false;

    int innerFor(const std::function<void()>& work) const {
        if (tiny) return 1;
        const double first = std::max(once(work, 1), 1e-9);
        return std::clamp(static_cast<int>(0.05 / first), 1, 100000);
    }

    // Ours and the peer alternate, so that drift hits both alike.
    void line(const std::string& name, const std::function<void()>& ours, const std::function<void()>& peer) const {
        const int oursInner = innerFor(ours);
        const int peerInner = innerFor(peer);
        std::vector<double> oursTimes, peerTimes;
        for (int r = 0; r < reps; ++r) {
            oursTimes.push_back(once(ours, oursInner));
            peerTimes.push_back(once(peer, peerInner));
        }
        std::printf("BENCH\trpc\t%s\t%.9g\tmemcpy\t%.9g\n", name.c_str(), median(oursTimes), median(peerTimes));
        std::fflush(stdout);
    }
};

volatile uint64_t sink;

// Encode and decode one packet, against memcpy of its body.
void packetLine(const Runner& run, const std::string& name, const RPCProtocol& protocol, const RPCPacket& packet,
                const std::function<uint64_t(const std::shared_ptr<RPCPacket>&)>& take) {
    const Blob body = encodeRPCMessage(packet);
    Blob copy(body.size());
    run.line(
        name,
        [&] {
            const auto decoded = decodeRPCMessage(protocol, "Oktra.Bench", encodeRPCMessage(packet));
            sink = take(decoded);
        },
        [&] {
            std::memcpy(copy.data(), body.data(), body.size());
            sink = copy[body.size() / 2];
        });
}

}  // namespace

int main(int argc, char** argv) {
    Runner run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tiny") run.tiny = true;
        if (arg == "--reps" && i + 1 < argc) run.reps = std::max(1, std::atoi(argv[++i]));
    }
    if (run.tiny) run.reps = 1;
    // glibc gives a freed block of a megabyte back to the system at once (its mmap and trim
    // thresholds), so every round would fault fresh pages in and time the kernel rather than the
    // copies. Held, as in a process that keeps answering blobs.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);

    const auto databasing = makeRemoteDatabasingProtocol();
    const UUId attachment("65d59112-2473-43d2-869e-4425d55bfed8");
    const RPCKey key{UUId("00112233-4455-6677-8899-aabbccddeeff"), UUId("ffeeddcc-bbaa-9988-7766-554433221100")};
    const auto document = RPCPacketCallSetInAttachment::make(attachment, key, Blob(1024, 0x5a));
    packetLine(run, "CallSetInAttachment 1 KiB encode+decode", *databasing, *document,
               [](const std::shared_ptr<RPCPacket>& packet) {
                   return packet->as<RPCPacketCallSetInAttachment>()->document().size();
               });

    const size_t blobSize = run.tiny ? 4096 : size_t(1) << 20;
    const auto answer = RPCPacketReturnBlob::make(Blob(blobSize, 0xa5));
    packetLine(run, "ReturnBlob " + std::string(run.tiny ? "4 KiB" : "1 MiB") + " encode+decode", *databasing, *answer,
               [](const std::shared_ptr<RPCPacket>& packet) { return expectReturnBlob(packet).size(); });
    return 0;
}
