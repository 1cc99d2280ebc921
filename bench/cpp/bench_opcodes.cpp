// Timings of the opcode paths that scale with document size: replaying many map updates into one
// large map, diffing two large maps, and the stored form of a long opcode list. One line per
// figure, "<what>: <milliseconds> ms".

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Oktra_Codec.h"
#include "Oktra_Paths.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

using namespace Oktra;

namespace {

constexpr int64_t entryCount = 100000;
constexpr int64_t opcodeCount = 100000;

double milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void report(const char* what, double ms) {
    std::printf("%s: %.1f ms\n", what, ms);
}

}  // namespace

int main() {
    const auto mapType = TypeMap::make(TypeInt64::instance(), TypeString::instance());
    const ValueOpcodeKey key(UUId::create(), UUId::create(), UUId::create());
    const auto root = Path::make();

    auto big = ValueMap::make(mapType);
    for (int64_t i = 0; i < entryCount; ++i) big->set(ValueInt64::make(i), ValueString::make("v" + std::to_string(i)));

    // One Map_Update per opcode, each replacing the value of one present key.
    ValueOpcode::List updates;
    updates.reserve(opcodeCount);
    for (int64_t i = 0; i < opcodeCount; ++i) {
        auto operand = ValueMap::make(mapType);
        operand->set(ValueInt64::make((i * 7919) % entryCount), ValueString::make("u" + std::to_string(i)));
        updates.push_back(ValueOpcodeMapUpdate::make(key, root, operand));
    }
    std::shared_ptr<Value> document = big->copy();
    report("apply 100000 Map_Update opcodes to a map of 100000 entries",
           milliseconds([&] { ValueProcessor::execute(false, true, updates, document); }));

    // The next version: a tenth of the values changed, a twentieth of the keys gone, as many new.
    auto next = big->copy();
    for (int64_t i = 0; i < entryCount; i += 10) next->set(ValueInt64::make(i), ValueString::make("changed"));
    for (int64_t i = 3; i < entryCount; i += 20) next->discard(ValueInt64::make(i));
    for (int64_t i = 0; i < entryCount / 20; ++i) next->set(ValueInt64::make(entryCount + i), ValueString::make("new"));
    ValueOpcode::List diff;
    report("diff two maps of 100000 entries", milliseconds([&] { diff = ValueOpcode::diff(key, big, next, false); }));
    std::shared_ptr<Value> replayed = big->copy();
    report("apply that diff", milliseconds([&] { ValueProcessor::execute(false, true, diff, replayed); }));
    if (!replayed->equal(next)) std::printf("the diff did not lead to the next version\n");

    const auto codec = Codec::check("StreamBinary");
    Blob encoded;
    report("encode 100000 Map_Update opcodes", milliseconds([&] { encoded = ValueOpcode::encode(updates, codec); }));
    ValueOpcode::List decoded;
    report("decode 100000 Map_Update opcodes",
           milliseconds([&] { decoded = ValueOpcode::decode(encoded, nullptr, codec); }));
    std::shared_ptr<ValueProgram> program;
    report("make a program of 100000 opcodes", milliseconds([&] { program = ValueProgram::make(decoded); }));
    return 0;
}
