// Encoding and decoding of values through the "StreamBinary" codec against memcpy of the same
// bytes, and the decoding and encoding of a record against libprotobuf's generated message (when the
// build found protobuf). Prints the lines bench/run.py reads:
//   BENCH <tab> group <tab> name <tab> seconds <tab> peer name <tab> peer seconds
// Arguments: --reps N (interleaved repetitions, the median is printed), --tiny (small sizes).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Types.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueWriter.h"
#include "Oktra_Values.h"

#ifdef OKTRA_BENCH_PROTOBUF
#include "bench_record.pb.h"
#endif

using namespace Oktra;

namespace {

// Gives the seconds per call: the clock is read around the whole loop and the total divided by
// inner, so the cost of reading it is spread over the calls. inner must be at least 1, which
// innerFor ensures.
double once(const std::function<void()>& work, int inner) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < inner; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / inner;
}

// Takes its own copy, so sorting leaves the caller's samples in order. An even count gives the
// upper of the two middle samples (index 2 of 4). An empty vector would be read out of bounds:
// main keeps reps at 1 or more.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct Runner {
    int reps = 9;
    bool tiny = false;

    // Sizes a sample to last about 0.05 seconds, judged from one trial call: work of 1 ms is
    // repeated about 50 times, work of 100 ns is held to 100000, and work longer than 0.05 seconds
    // truncates to 0 and is raised to 1.
    int innerFor(const std::function<void()>& work) const {
        if (tiny) return 1;
        // The floor keeps the divisor above zero and the quotient at about 5e7 or less, which fits
        // an int before clamp sees it.
        const double first = std::max(once(work, 1), 1e-9);
        return std::clamp(static_cast<int>(0.05 / first), 1, 100000);
    }

    // Ours and the peer alternate, so that drift hits both alike.
    void line(const char* group, const std::string& name, const std::function<void()>& ours, const char* peerName,
              const std::function<void()>& peer) const {
        // The counts are fixed before the loop, so all samples of one side average over the same
        // number of calls.
        const int oursInner = innerFor(ours);
        const int peerInner = peer ? innerFor(peer) : 0;
        std::vector<double> oursTimes, peerTimes;
        for (int r = 0; r < reps; ++r) {
            oursTimes.push_back(once(ours, oursInner));
            if (peer) peerTimes.push_back(once(peer, peerInner));
        }
        std::printf("BENCH\t%s\t%s\t%.9g\t%s\t%.9g\n", group, name.c_str(), median(oursTimes), peer ? peerName : "-",
                    peer ? median(peerTimes) : 0.0);
        // A piped stdout is buffered in blocks: flushing lets the reader see a result as soon as
        // it is measured.
        std::fflush(stdout);
    }
};

// Writes to a volatile cannot be dropped, so the compiler must produce the results stored here.
volatile uint64_t sink;

void vectorLines(const Runner& run) {
    const size_t n = run.tiny ? 1000 : 1000000;
    const auto& codec = StreamBinaryCodec::instance();
    const auto type = TypeVector::make(TypeDouble::instance());
    std::vector<double> raw(n);
    for (size_t i = 0; i < n; ++i) raw[i] = static_cast<double>(i) * 0.5;
    std::vector<uint8_t> copy(n * sizeof(double) + 8);
    auto memcpyPeer = [&] {
        std::memcpy(copy.data(), raw.data(), n * sizeof(double));
        // Byte n lies inside the 8n bytes just copied, so the value read depends on the memcpy.
        sink = copy[n];
    };
    const std::string size = std::to_string(n);
    for (const bool packed : {false, true}) {
        const char* store = packed ? "packed" : "generic";
        auto vector = ValueVector::make(type, packed, codec);
        vector->reserve(n);
        for (double x : raw) vector->append(ValueDouble::make(x));
        const std::shared_ptr<Value> value = vector;
        run.line(
            "cpp", "vector<double> " + size + " encode (" + store + ")",
            [&] { sink = ValueWriter::encode(value, codec).size(); }, "memcpy", memcpyPeer);
        // Encoded once outside the timed work, so the decode line times decoding alone.
        const Blob blob = ValueWriter::encode(value, codec);
        run.line(
            "cpp", "vector<double> " + size + " decode (" + store + ")",
            [&] { sink = ValueReader::decode(blob, codec, type, nullptr, packed) != nullptr; }, "memcpy", memcpyPeer);
    }
}

void recordLines(const Runner& run) {
    const auto& codec = StreamBinaryCodec::instance();
    const auto strings = TypeVector::make(TypeString::instance());
    const auto table = TypeMap::make(TypeString::instance(), TypeInt32::instance());
    const auto type =
        TypeTuple::make({TypeInt64::instance(), TypeString::instance(), TypeDouble::instance(), strings, table});
    auto names = ValueVector::make(strings, false, codec);
    for (const char* s : {"alpha", "beta", "gamma"}) names->append(ValueString::make(s));
    auto entries = ValueMap::make(table);
    int32_t i = 0;
    for (const char* s : {"x", "y", "z"}) entries->set(ValueString::make(s), ValueInt32::make(++i));
    const std::shared_ptr<Value> record = ValueTuple::make(
        type,
        {ValueInt64::make(123456789), ValueString::make("a record's name"), ValueDouble::make(2.5), names, entries});
    const Blob blob = ValueWriter::encode(record, codec);
    auto decode = [&] { sink = ValueReader::decode(blob, codec, type, nullptr, false) != nullptr; };
    auto encode = [&] { sink = ValueWriter::encode(record, codec).size(); };
#ifdef OKTRA_BENCH_PROTOBUF
    // Each parse fills a new message and each serialization a new string, as each of ours
    // makes a new value and a new blob.
    oktrabench::Record message;
    message.set_a(123456789);
    message.set_b("a record's name");
    message.set_c(2.5);
    for (const char* s : {"alpha", "beta", "gamma"}) message.add_d(s);
    // i stands at 3 after filling the map above; starting again gives x, y and z the same 1, 2 and
    // 3 in the message.
    i = 0;
    for (const char* s : {"x", "y", "z"}) (*message.mutable_e())[s] = ++i;
    const std::string wire = message.SerializeAsString();
    run.line("cpp", "record decode", decode, "protobuf C++ parse", [&] {
        oktrabench::Record parsed;
        sink = parsed.ParseFromString(wire);
    });
    run.line("cpp", "record encode", encode, "protobuf C++ serialize",
             [&] { sink = message.SerializeAsString().size(); });
#else
    // nullptr makes an empty std::function, so line measures no peer and prints "-" with 0
    // seconds.
    run.line("cpp", "record decode", decode, "-", nullptr);
    run.line("cpp", "record encode", encode, "-", nullptr);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Runner run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tiny") run.tiny = true;
        // atoi gives 0 for text that is no number, which is raised to 1; a last --reps without a
        // value is ignored.
        if (arg == "--reps" && i + 1 < argc) run.reps = std::max(1, std::atoi(argv[++i]));
    }
    // Set after the loop, so --tiny means one repetition wherever --reps stands.
    if (run.tiny) run.reps = 1;
    vectorLines(run);
    recordLines(run);
    return 0;
}
