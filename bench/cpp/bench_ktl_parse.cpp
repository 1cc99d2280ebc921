// Parses a generated KTL model of 10 000 lines (lexer, parser and the walk that builds the parse
// model) and prints the best of a few runs in milliseconds, on one line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPParse.h"
#include "Oktra_KTLParseReport.h"

namespace {

constexpr int lineCount = 10000;
constexpr int runs = 5;

// Ten-line structures with every kind of field, in namespaces of 50 structures each.
std::string model() {
    std::string text;
    int lines = 0;
    // Each group below adds 12 lines, so a full block has 602 with its opening and closing lines.
    // Sixteen blocks reach 9632, the next stops after 30 groups at 9994, and three empty blocks of
    // two lines bring the text to 10000.
    for (int block = 0; lines < lineCount; ++block) {
        // Adding the block number to 10000000 keeps it at eight digits, so the last UUID group
        // always has its twelve: block 3 ends in 030510000003.
        text += "namespace N" + std::to_string(block) + " {3f2504e0-4f89-11d3-9a0c-0305" +
                std::to_string(10000000 + block) + "} {\n";
        ++lines;
        for (int s = 0; s < 50 && lines + 12 <= lineCount; ++s) {
            const std::string n = std::to_string(s);
            text += "  \"\"\"Structure " + n + ".\"\"\"\n";
            text += "  struct S" + n + " {\n";
            text += "    int32 a = 7;\n";
            text += "    map<string, vector<optional<int32>>> b;\n";
            text += "    tuple<int32, variant<string, float>> c = {1, \"x\"};\n";
            text += "    vec<float, 3> d = {1.5, 2.5, 3.5};\n";
            text += "    mat<double, 4, 3> e;\n";
            text += "    set<key<C" + n + ">> f;\n";
            text += "    vector<vector<int64>> g = {{1, 2}, {3}};\n";
            text += "  };\n";
            // Nothing in this text declares Base: main only parses the model and does not run the
            // semantic checkers on it.
            text += "  concept C" + n + " is a Base;\n";
            text += "  enum E" + n + " { red, green, blue };\n";
            lines += 12;
        }
        text += "};\n";
        ++lines;
    }
    while (lines < lineCount) {
        text += "// padding\n";
        ++lines;
    }
    return text;
}

}  // namespace

int main() {
    auto builder = Oktra::KTLBuilder::make();
    builder->append("bench.ktl", model());
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        // A fresh report for each run, so the test below sees the errors of this run alone; the
        // builder and its text are shared by all runs.
        auto report = Oktra::KTLParseReport::make();
        const auto start = std::chrono::steady_clock::now();
        auto parse = Oktra::KTLP::Parse::run(builder, report);
        const auto stop = std::chrono::steady_clock::now();
        // Tested once the clock has stopped, so the check costs the figure nothing.
        if (!parse->definitions() || report->hasError()) {
            std::fprintf(stderr, "the generated model does not parse cleanly\n");
            return EXIT_FAILURE;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::printf("ktl parse: %d lines, %zu bytes, %.1f ms\n", lineCount, builder->contentView().size(), best);
    return EXIT_SUCCESS;
}
