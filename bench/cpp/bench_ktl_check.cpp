// The KTL build of generated models of 1 000, 10 000 and 100 000 lines: parse (lexer, parser,
// parse model), semantic checks, conversion to KTLDefinitions and conversion to runtime
// Definitions, each phase the best of a few runs in milliseconds, one line per size. The
// models chain concepts and structures within and across namespaces, so that name resolution
// and the recursion searches have long paths to walk; a linear cost shows as ten times the
// time for ten times the lines. Arguments: --reps N (runs, the best is printed), --tiny (100 and
// 1 000 lines, one run: only keeps the benchmark working).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Oktra_Definitions.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsToDefinitions.h"
#include "Oktra_KTLPChecker.h"
#include "Oktra_KTLPConverter.h"
#include "Oktra_KTLPParse.h"
#include "Oktra_KTLParseReport.h"

namespace {

constexpr int perNameSpace = 40;  // definitions groups of 12 lines in each namespace block

std::string uuidOf(int n) {
    std::string digits = std::to_string(n);
    return "{3f2504e0-4f89-11d3-9a0c-" + std::string(12 - digits.size(), '0') + digits + "}";
}

// Namespaces refer only to the one before them: dependencies without a cycle.
std::string model(int lineCount) {
    std::string text;
    int lines = 0;
    for (int block = 0; lines + 14 < lineCount; ++block) {
        const std::string ns = "N" + std::to_string(block);
        // Odd namespaces go on from the chains of the one before: chains of 80 concepts and 80
        // structures, within the registry's bound on type nesting, across namespaces.
        const std::string previous = block % 2 == 1 ? "N" + std::to_string(block - 1) + "::" : "";
        text += "namespace " + ns + " " + uuidOf(block + 1) + " {\n";
        ++lines;
        for (int s = 0; s < perNameSpace && lines + 13 < lineCount; ++s) {
            const std::string n = std::to_string(s);
            const std::string before = std::to_string(s - 1);
            // Each concept is a the one before it; the first is a the last of the namespace before.
            std::string parent =
                s > 0 ? "C" + before : (!previous.empty() ? previous + "C" + std::to_string(perNameSpace - 1) : "");
            text +=
                "  \"\"\"Concept " + n + ".\"\"\" concept C" + n + (parent.empty() ? "" : " is a " + parent) + ";\n";
            text += "  enum E" + n + " { red, green, blue };\n";
            text += "  struct S" + n + " {\n";
            text += "    tuple<int32, string> a = {7, \"x\"};\n";
            text += "    map<string, vector<optional<E" + n + ">>> b;\n";
            text += "    tuple<int32, variant<string, float>> c;\n";
            text += "    vec<float, 3> d = {1.5, 2.5, 3.5};\n";
            text += "    set<key<C" + n + ">> f;\n";
            // A field of the structure before: a chain through every structure of the model.
            text += "    optional<" +
                    (s > 0 ? "S" + before
                           : (!previous.empty() ? previous + "S" + std::to_string(perNameSpace - 1) : "E0")) +
                    "> g;\n";
            text += "  };\n";
            text += "  club K" + n + ";\n";
            text += "  membership K" + n + " C" + n + ";\n";
            text += "  attachment<K" + n + ", S" + n + "> doc;\n";
            lines += 13;
        }
        text += "};\n";
        ++lines;
    }
    text += "function_pool Tools " + uuidOf(0) + " {\n  N0::S0 make(int32 a, N0::E0 e);\n};\n";
    lines += 3;
    while (lines < lineCount) {
        text += "// padding\n";
        ++lines;
    }
    return text;
}

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    bool tiny = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tiny") tiny = true;
        if (arg == "--reps" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    }
    if (tiny) runs = 1;
    const std::vector<int> sizes = tiny ? std::vector<int>{100, 1000} : std::vector<int>{1000, 10000, 100000};
    for (const int lineCount : sizes) {
        auto builder = Oktra::KTLBuilder::make();
        builder->append("bench.ktl", model(lineCount));
        double parse = 1e300, check = 1e300, convert = 1e300, runtime = 1e300, whole = 1e300;
        for (int i = 0; i < runs; ++i) {
            auto report = Oktra::KTLParseReport::make();
            auto start = Clock::now();
            auto parsed = Oktra::KTLP::Parse::run(builder, report);
            parse = std::min(parse, millisecondsSince(start));
            if (!parsed->definitions() || report->hasError()) {
                std::fprintf(stderr, "the generated model does not parse cleanly\n");
                return EXIT_FAILURE;
            }
            start = Clock::now();
            Oktra::KTLP::runCheckers(parsed->definitions(), builder, *report);
            check = std::min(check, millisecondsSince(start));
            if (report->hasError()) {
                std::fprintf(stderr, "the generated model fails its checks: %s\n",
                             report->errors().front()->representation().c_str());
                return EXIT_FAILURE;
            }
            start = Clock::now();
            auto ktlDefinitions = Oktra::KTLP::Converter::convert(parsed->definitions());
            convert = std::min(convert, millisecondsSince(start));
            start = Clock::now();
            auto definitions = Oktra::KTLDefinitionsToDefinitions::convert(ktlDefinitions);
            runtime = std::min(runtime, millisecondsSince(start));

            // The whole pipeline as callers run it, runtime ids included.
            auto wholeReport = Oktra::KTLParseReport::make();
            std::shared_ptr<Oktra::KTLDefinitions> ktl;
            std::shared_ptr<Oktra::Definitions> registry;
            start = Clock::now();
            if (!Oktra::KTLBuilder::parse(builder, wholeReport, ktl, registry)) return EXIT_FAILURE;
            whole = std::min(whole, millisecondsSince(start));
        }
        std::printf(
            "ktl build: %d lines, %zu bytes: parse %.1f ms, checks %.1f ms, to KTL %.1f ms, "
            "to Definitions %.1f ms, KTLBuilder::parse %.1f ms\n",
            lineCount, builder->contentView().size(), parse, check, convert, runtime, whole);
        std::fflush(stdout);
    }
    return EXIT_SUCCESS;
}
