// Every packet as it goes on the wire, compared with tests/data/golden_rpc_packets.txt, which an
// earlier build wrote: for each class its packet ID, name, the protocols that accept it, its
// description and the whole frame of its sample (length header and body). A change that is meant
// to keep the packets (a new way of writing the classes, their list or their dispatch) must
// leave the file as it is.
//
// To write the file anew (only when a packet is meant to change), run scripts/write-golden, which
// runs this test with OKTRA_GOLDEN_WRITE=1 in the environment. The file is the one of the tree this
// test was built from (OKTRA_GOLDEN_FOLDER): OKTRA_TEST_DATA that leads elsewhere is refused, so
// that no golden file is written outside the tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Oktra_RPCMessage.h"
#include "Oktra_RPCProtocol.h"
#include "rpc_packet_samples.h"

using namespace Oktra;

namespace {

// The golden file that a test data folder (tests/cpp/data, as CTest gives OKTRA_TEST_DATA) leads
// to; empty for none, or for one that leads out of the tree's tests/data.
std::filesystem::path goldenPathFrom(const char* data) {
    if (data == nullptr) return {};
    auto path = std::filesystem::path(data).parent_path().parent_path() / "data" / "golden_rpc_packets.txt";
    if (std::filesystem::weakly_canonical(path.parent_path()) != std::filesystem::weakly_canonical(OKTRA_GOLDEN_FOLDER))
        return {};
    return path;
}

// The frame as the message writer sends it, its pieces joined.
Blob sentFrame(const RPCPacket& packet) {
    const RPCOutgoingMessage message(packet);
    Blob frame;
    message.forEachPiece([&](const uint8_t* bytes, uint64_t size) { frame.insert(frame.end(), bytes, bytes + size); });
    return frame;
}

// One line per packet class, in the order of their names, tab-separated: ID, name, protocols
// (C, D, S: the commit database, database and service protocols that accept it), description,
// frame in hex.
std::string dump() {
    const std::vector<std::pair<char, std::shared_ptr<RPCProtocol>>> protocols = {
        {'C', makeRemoteCommitDatabasingProtocol()},
        {'D', makeRemoteDatabasingProtocol()},
        {'S', makeRemoteServiceProtocol()}};
    std::vector<std::string> lines;
    for (const auto& packet : RPCTest::samplePackets()) {
        std::string accepted;
        for (const auto& [letter, protocol] : protocols)
            if (protocol->has(packet->packetId())) accepted += letter;
        lines.push_back(packet->packetId().representation() + "\t" + packet->name() + "\t" + accepted + "\t" +
                        packet->description() + "\t" + RPCTest::hex(sentFrame(*packet)) + "\n");
    }
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return a.substr(a.find('\t')) < b.substr(b.find('\t'));
    });
    std::string text;
    for (const auto& line : lines) text += line;
    return text;
}

const char* const fieldNames[] = {"packet ID", "name", "protocols", "description", "frame"};

// The lines of a dump by packet name, each split at its tabs.
std::map<std::string, std::vector<std::string>> byName(const std::string& text) {
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        fields.resize(std::size(fieldNames));
        lines[fields[1]] = fields;
    }
    return lines;
}

TEST(RPCPacketGolden, AFolderOutsideTheTreeIsRefused) {
    const std::filesystem::path tree = std::filesystem::path(OKTRA_GOLDEN_FOLDER).parent_path().parent_path();
    const std::filesystem::path data = tree / "tests" / "cpp" / "data";
    const struct {
        std::string data;
        std::filesystem::path expected;
    } cases[] = {
        {data.string(), tree / "tests" / "data" / "golden_rpc_packets.txt"},
        {(data / "sub").string(), {}},
        {(data / ".." / ".." / ".." / "elsewhere" / "tests" / "cpp" / "data").string(), {}},
        {(std::filesystem::temp_directory_path() / "tests" / "cpp" / "data").string(), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(goldenPathFrom(c.data.c_str()), c.expected) << c.data;
    EXPECT_EQ(goldenPathFrom(nullptr), std::filesystem::path());
}

TEST(RPCPacketGolden, EveryPacketIsAsBefore) {
    const char* data = std::getenv("OKTRA_TEST_DATA");
    ASSERT_NE(data, nullptr) << "OKTRA_TEST_DATA is not set";
    const auto path = goldenPathFrom(data);
    ASSERT_FALSE(path.empty()) << "OKTRA_TEST_DATA=" << data << " leads out of " << OKTRA_GOLDEN_FOLDER
                               << ", the tree's golden files";
    const std::string made = dump();
    if (std::getenv("OKTRA_GOLDEN_WRITE") != nullptr) {
        std::ofstream(path, std::ios::binary) << made;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "no golden file " << path;
    std::stringstream expected;
    expected << file.rdbuf();

    // Packet by packet and field by field, so that a failure names the packet and what changed
    // rather than printing every frame.
    const auto madePackets = byName(made), expectedPackets = byName(expected.str());
    for (const auto& [name, fields] : expectedPackets) {
        const auto found = madePackets.find(name);
        if (found == madePackets.end()) {
            ADD_FAILURE() << name << " is no longer made";
            continue;
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string& a = found->second[i];
            const std::string& e = fields[i];
            if (a == e) continue;
            const auto at = std::mismatch(a.begin(), a.end(), e.begin(), e.end()).first - a.begin();
            ADD_FAILURE() << name << ": the " << fieldNames[i] << " differs from character " << at << ": made \""
                          << a.substr(at, 60) << "\", expected \"" << e.substr(at, 60) << "\"";
        }
    }
    for (const auto& [name, fields] : madePackets)
        EXPECT_TRUE(expectedPackets.count(name)) << name << " is new: " << fields[0];
    EXPECT_TRUE(made == expected.str()) << "the file differs otherwise (line ends, order)";
}

}  // namespace
