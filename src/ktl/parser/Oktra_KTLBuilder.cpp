#include "Oktra_KTLBuilder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_KTLBuilderErrors.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsToDefinitions.h"
#include "Oktra_KTLPChecker.h"
#include "Oktra_KTLPConverter.h"
#include "Oktra_KTLPParse.h"
#include "Oktra_KTLParseReport.h"
#include "Oktra_KTLRuntimeIds.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace fs = std::filesystem;

namespace {

const std::string& component() {
    return Components::KTLBuilder;
}
const char* const assembleLocation = "Oktra::KTLBuilder::assemble";

// The whole file, or an error naming it: a source that silently reads as empty would parse as
// a valid, empty model.
std::string readSourceFile(const fs::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        throw KTLBuilderErrors::fileNotReadable(component(), assembleLocation, name,
                                                systemErrorMessage(ec ? ec.value() : ENOENT));
    }
    if (!fs::is_regular_file(status)) throw KTLBuilderErrors::notRegularFile(component(), assembleLocation, name);
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream)
        throw KTLBuilderErrors::fileNotReadable(component(), assembleLocation, name, systemErrorMessage(errno));
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        throw KTLBuilderErrors::fileNotReadable(component(), assembleLocation, name, systemErrorMessage(errno));
    }
    return text;
}

// The extension rule of std::filesystem: ".ktl" alone, "." and ".." have none.
bool isKTLFileName(const fs::path& fileName) {
    return fileName.extension() == ".ktl";
}

}  // namespace

std::shared_ptr<KTLBuilder> KTLBuilder::make() {
    return std::make_shared<KTLBuilder>();
}

void KTLBuilder::append(std::string source, std::string content) {
    // One line more than line feeds: the builder's own line feed closes the last line.
    const uint64_t lines = 1 + static_cast<uint64_t>(std::count(content.begin(), content.end(), '\n'));
    content_.reserve(content_.size() + content.size() + 1);
    content_ += content;
    content_ += '\n';
    parts_.push_back(KTLBuilderPart::make(std::move(source), std::move(content), lineOffset_, lineOffset_ + lines - 1));
    lineOffset_ += lines;
}

std::shared_ptr<const KTLBuilderPart> KTLBuilder::part(uint64_t line) const {
    // Parts follow one another in ascending lines, so the first part that ends at or after the
    // line is the only one that can hold it; every located error asks.
    auto it = std::lower_bound(parts_.begin(), parts_.end(), line,
                               [](const auto& part, uint64_t wanted) { return part->lineEnd() < wanted; });
    if (it != parts_.end() && (*it)->contains(line)) return *it;
    return nullptr;
}

std::shared_ptr<KTLBuilder> KTLBuilder::assemble(const std::string& path) {
    auto builder = make();
    const fs::path root = pathFromUtf8(path);
    if (fs::is_directory(fs::status(root))) {
        // Listing order, one level; the throwing forms raise the standard file-system errors.
        for (fs::directory_iterator it(root), end; it != end; ++it) {
            const fs::path& entry = it->path();
            if (!isKTLFileName(entry.filename())) continue;
            std::error_code ec;
            if (fs::is_directory(fs::status(entry, ec))) continue;  // a folder named x.ktl is no source
            builder->append(entry.string(), readSourceFile(entry));
        }
    } else {
        builder->append(root.filename().string(), readSourceFile(root));
    }
    return builder;
}

bool KTLBuilder::parse(const std::shared_ptr<KTLBuilder>& builder, const std::shared_ptr<KTLParseReport>& report,
                       std::shared_ptr<KTLDefinitions>& ktlDefinitions, std::shared_ptr<Definitions>& definitions) {
    // The parse owns the tokens the model points into: it lives until the model is converted.
    auto parse = KTLP::Parse::run(builder, report);
    if (!parse->definitions()) return false;
    KTLP::runCheckers(parse->definitions(), builder, *report);
    // A lexical error does not stop the parser; it stops the build here with the checks' errors.
    if (report->hasError()) return false;

    ktlDefinitions = KTLP::Converter::convert(parse->definitions());
    definitions = KTLDefinitionsToDefinitions::convert(ktlDefinitions);
    assignKTLRuntimeIds(*ktlDefinitions, definitions);
    return true;
}

}  // namespace Oktra
