#pragma once
// Parses KTL texts for the tests: one builder, one report, one parse that keeps the tokens of
// the model alive.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_KTLPParse.h"
#include "Oktra_KTLParseReport.h"

namespace KTLTest {

struct Parsed {
    std::shared_ptr<Oktra::KTLBuilder> builder = Oktra::KTLBuilder::make();
    std::shared_ptr<Oktra::KTLParseReport> report = Oktra::KTLParseReport::make();
    std::unique_ptr<Oktra::KTLP::Parse> parse;

    const Oktra::KTLP::Definitions& model() const { return *parse->definitions(); }
    // The text forms of the report's sorted entries.
    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (const auto& error : report->errors()) texts.push_back(error->representation());
        return texts;
    }
};

inline std::unique_ptr<Parsed> parseSources(const std::vector<std::pair<std::string, std::string>>& sources) {
    auto parsed = std::make_unique<Parsed>();
    for (const auto& [source, text] : sources) parsed->builder->append(source, text);
    parsed->parse = Oktra::KTLP::Parse::run(parsed->builder, parsed->report);
    return parsed;
}

inline std::unique_ptr<Parsed> parseText(const std::string& text, const std::string& source = "t.ktl") {
    return parseSources({{source, text}});
}

constexpr const char* uuid = "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}";

// A namespace block around `body`.
inline std::string inNameSpace(const std::string& body, const std::string& name = "Geo") {
    return "namespace " + name + " " + uuid + " {\n" + body + "\n};\n";
}

}  // namespace KTLTest
