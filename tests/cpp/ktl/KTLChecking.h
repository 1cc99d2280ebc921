#pragma once
// Builds KTL texts through KTLBuilder::parse for the tests of the checks and the pipeline, and
// answers the text forms of the report's sorted entries.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLParseReport.h"

namespace KTLTest {

// The namespace uuid of the examples.
constexpr const char* U = "{0a1b2c3d-0000-4000-8000-00000000abcd}";

struct Built {
    std::shared_ptr<Oktra::KTLParseReport> report = Oktra::KTLParseReport::make();
    std::shared_ptr<Oktra::KTLDefinitions> ktlDefinitions;
    std::shared_ptr<Oktra::Definitions> definitions;
    bool ok = false;

    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (const auto& error : report->errors()) texts.push_back(error->representation());
        return texts;
    }
};

inline Built buildSources(const std::vector<std::pair<std::string, std::string>>& sources) {
    auto builder = Oktra::KTLBuilder::make();
    for (const auto& [source, text] : sources) builder->append(source, text);
    Built built;
    built.ok = Oktra::KTLBuilder::parse(builder, built.report, built.ktlDefinitions, built.definitions);
    return built;
}

inline std::vector<std::string> errorsOf(const std::string& text, const std::string& source = "t.ktl") {
    return buildSources({{source, text}}).errors();
}

// A namespace block NS around `body`, the body starting on line 2.
inline std::string inNS(const std::string& body, const std::string& name = "NS", const std::string& uuid = U) {
    return "namespace " + name + " " + uuid + " {\n" + body + "\n};\n";
}

// The messages alone, without their places.
inline std::vector<std::string> messagesOf(const std::string& text) {
    std::vector<std::string> messages;
    for (const auto& error : buildSources({{"t.ktl", text}}).report->errors()) messages.push_back(error->message());
    return messages;
}

}  // namespace KTLTest
