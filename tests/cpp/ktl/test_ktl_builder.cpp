/*
 * Exercises how KTL sources are gathered, numbered and parsed, and how the report orders its
 * errors. A builder joins the appended texts into one content with line numbers that start at 1
 * and run on across the parts, and a part translates such a line back into its own source. Sources
 * come from append or, through assemble, from a file or one folder level on disk. Parsing reads
 * the builder without changing it and fills its two result pointers only when the text gets
 * through.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLParseReport.h"

using namespace Oktra;
namespace fs = std::filesystem;

namespace {

// Renders the line map as first line, last line and source, for example [3-4]:b, so one comparison
// covers all parts.
std::vector<std::string> partTexts(const KTLBuilder& builder) {
    std::vector<std::string> texts;
    for (const auto& part : builder.parts()) texts.push_back(part->representation());
    return texts;
}

// Owns a new directory for one test and removes it in the destructor, which also runs when a fatal
// assertion returns early. The process id keeps parallel test processes apart, and the shared
// counter separates several folders within one process.
class TempFolder {
public:
    TempFolder() {
        path_ =
            fs::temp_directory_path() / ("oktra-ktl-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        // Process ids are reused, so a folder left by an earlier run could carry this name; the
        // test must start with an empty one.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        // Binary mode writes the text byte for byte. The temporary stream closes at the end of the
        // statement, so the file is complete before the test reads it.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

}  // namespace

TEST(KTLBuilder, AppendKeepsTheLineMap) {
    auto builder = KTLBuilder::make();
    EXPECT_EQ(builder->content(), "");
    EXPECT_EQ(builder->lineOffset(), 1u);
    EXPECT_EQ(builder->part(1), nullptr);

    builder->append("a", "x\ny");
    builder->append("b", "z\n");
    EXPECT_EQ(partTexts(*builder), (std::vector<std::string>{"[1-2]:a", "[3-4]:b"}));
    EXPECT_EQ(builder->content(), "x\ny\nz\n\n");
    EXPECT_EQ(builder->lineOffset(), 5u);
    ASSERT_NE(builder->part(4), nullptr);
    EXPECT_EQ(builder->part(4)->source(), "b");
    EXPECT_EQ(builder->part(3)->localLine(3), 1u);
    EXPECT_EQ(builder->part(2)->source(), "a");
    EXPECT_EQ(builder->part(0), nullptr);
    EXPECT_EQ(builder->part(5), nullptr);
    EXPECT_EQ(builder->parts()[1]->content(), "z\n");
}

TEST(KTLBuilder, EmptyTextsAndRepeatedSourcesEachOwnALine) {
    auto builder = KTLBuilder::make();
    builder->append("a", "");
    builder->append("a", "\r\n");
    EXPECT_EQ(partTexts(*builder), (std::vector<std::string>{"[1-1]:a", "[2-3]:a"}));
    EXPECT_EQ(builder->content(), "\n\r\n\n");
    EXPECT_EQ(builder->lineOffset(), 4u);
}

TEST(KTLParseReport, ErrorsAreSortedByMessageThenPlaceAndListedOnce) {
    auto report = KTLParseReport::make();
    EXPECT_FALSE(report->hasError());
    EXPECT_TRUE(report->errors().empty());

    report->addError("s", 9, 1, "same");
    report->addError("s", 2, 5, "same");
    report->addError("s", 9, 1, "same");
    report->addError("b", 1, 1, "b message");
    report->addError("a", 7, 7, " blank first");
    report->addError("z", 1, 1, "Upper");
    report->addError("a", 1, 1, "b message");
    std::vector<std::string> texts;
    for (const auto& error : report->errors()) texts.push_back(error->representation());
    // Seven entries go in and six come out, as the second s:9:1 is dropped. Messages compare by
    // character code, so a blank precedes U and U precedes b. Lines need not ascend: 9:1 stands
    // before 2:5.
    EXPECT_EQ(texts, (std::vector<std::string>{"a:7:7:  blank first", "z:1:1: Upper", "a:1:1: b message",
                                               "b:1:1: b message", "s:9:1: same", "s:2:5: same"}));
    EXPECT_TRUE(report->hasError());
}

TEST(KTLBuilder, AssembleTakesTheKtlFilesOfOneFolderLevel) {
    TempFolder folder;
    folder.write("b.ktl", "// b\n");
    folder.write("A.KTL", "x");
    folder.write("notes.txt", "x");
    folder.write(".ktl", "x");
    fs::create_directories(folder.path() / "sub");
    std::ofstream(folder.path() / "sub" / "c.ktl") << "x";
    fs::create_directories(folder.path() / "dir.ktl");  // a folder is no source

    // Only b.ktl counts: the extension is matched by case, a bare .ktl is no source, and neither
    // sub nor dir.ktl is entered.
    auto builder = KTLBuilder::assemble(folder.path().string());
    ASSERT_EQ(builder->parts().size(), 1u);
    EXPECT_EQ(builder->parts()[0]->source(), (folder.path() / "b.ktl").string());
    EXPECT_EQ(builder->content(), "// b\n\n");

    TempFolder empty;
    auto none = KTLBuilder::assemble(empty.path().string());
    EXPECT_TRUE(none->parts().empty());
    EXPECT_EQ(none->lineOffset(), 1u);
}

TEST(KTLBuilder, AssembleReadsOneFileByItsName) {
    TempFolder folder;
    folder.write("model.txt", std::string("a\0b", 3));
    // A file named directly is read whatever its extension, and its source is the bare file name,
    // where a folder gives the full path.
    auto builder = KTLBuilder::assemble((folder.path() / "model.txt").string());
    ASSERT_EQ(builder->parts().size(), 1u);
    EXPECT_EQ(builder->parts()[0]->source(), "model.txt");
    EXPECT_EQ(builder->content(), std::string("a\0b\n", 4));
}

TEST(KTLBuilder, AssembleRefusesWhatItCannotRead) {
    TempFolder folder;
    const std::string missing = (folder.path() / "missing.ktl").string();
    try {
        KTLBuilder::assemble(missing);
        FAIL() << "a missing file read as empty";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "KTLErrors");
        EXPECT_EQ(error.code(), 30);
        EXPECT_NE(error.message().find(missing), std::string::npos) << error.message();
    }

    // A pipe would block the read for ever: only regular files are sources.
    const fs::path pipe = folder.path() / "pipe.ktl";
    // A folder called dir.ktl is skipped silently in the test above, but a pipe with the extension
    // has to raise code 31.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        KTLBuilder::assemble(folder.path().string());
        FAIL() << "a pipe was read";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 31);
        EXPECT_NE(error.message().find(pipe.string()), std::string::npos) << error.message();
    }

    if (::geteuid() != 0) {  // root reads whatever the mode says
        // A second folder is needed because the pipe in the first one already makes assemble
        // throw. Cleaning up still works, since deleting a file needs rights on its folder and not
        // on the file.
        TempFolder locked;
        locked.write("secret.ktl", "x");
        fs::permissions(locked.path() / "secret.ktl", fs::perms::none);
        EXPECT_THROW(KTLBuilder::assemble(locked.path().string()), Error);
    }
}

TEST(KTLBuilder, ParseAnswersWhetherTheTextGotThroughAndCanRepeat) {
    auto builder = KTLBuilder::make();
    builder->append("a.ktl", "namespace G {3f2504e0-4f89-11d3-9a0c-0305e82c3301} {\n  concept A;\n};");
    std::shared_ptr<KTLDefinitions> ktlDefinitions, firstKTLDefinitions;
    std::shared_ptr<Definitions> definitions;
    for (int run = 0; run < 2; ++run) {
        auto report = KTLParseReport::make();
        EXPECT_TRUE(KTLBuilder::parse(builder, report, ktlDefinitions, definitions));
        EXPECT_FALSE(report->hasError());
        ASSERT_TRUE(ktlDefinitions && definitions);
        EXPECT_NE(ktlDefinitions, firstKTLDefinitions);  // every run makes new objects
        // Holding the earlier result keeps its memory in use, so the next run cannot get the same
        // address by chance and fail the comparison.
        firstKTLDefinitions = ktlDefinitions;
    }
    EXPECT_EQ(builder->lineOffset(), 4u);  // parsing changes nothing of the builder

    // A concept outside a namespace block is refused, and the good first part does not save the
    // run. The error carries the source name b.ktl, and both result pointers stay null.
    builder->append("b.ktl", "concept B;");
    auto report = KTLParseReport::make();
    std::shared_ptr<KTLDefinitions> untouchedKTL;
    std::shared_ptr<Definitions> untouched;
    EXPECT_FALSE(KTLBuilder::parse(builder, report, untouchedKTL, untouched));
    ASSERT_TRUE(report->hasError());
    EXPECT_EQ(report->errors()[0]->source(), "b.ktl");
    EXPECT_EQ(untouchedKTL, nullptr);
    EXPECT_EQ(untouched, nullptr);
}
