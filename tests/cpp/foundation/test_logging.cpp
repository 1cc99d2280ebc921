/*
 * Drives three loggers through the same logging calls: one collects "TAG:text" strings for later
 * comparison, one prints such lines to standard output, and one drops them. Messages below the
 * minimum level given to make() are left out, and the others carry the tag of their level. The
 * last two tests log from several threads and read the result only after joining them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Oktra_LoggerConsole.h"
#include "Oktra_LoggerNull.h"
#include "Oktra_LoggerReport.h"

using namespace Oktra;
using Lines = std::vector<std::string>;

TEST(Logging, MinimumLevelFiltersAndShorthandsUseTheirLevels) {
    const auto report = LoggerReport::make(Logging::LevelWarning);
    // Calling through the base reference checks that filtering works for code that knows only the
    // interface.
    Logging& logging = *report;
    logging.info("a");
    logging.warning("b");
    logging.critical("c");
    EXPECT_EQ(report->messages(), (Lines{"WNG:b", "CRI:c"}));

    const auto all = LoggerReport::make(Logging::LevelAll);
    all->debug("d");
    all->info("i");
    all->warning("w");
    all->error("e");
    all->critical("c");
    EXPECT_EQ(all->messages(), (Lines{"DBG:d", "INF:i", "WNG:w", "ERR:e", "CRI:c"}));
}

TEST(Logging, LevelTags) {
    struct Case {
        uint8_t level;
        const char* tag;
    };
    // Each tag is tested at the first and last level of its band, such as 20 and 29 for "INF";
    // from 50 up to 255 it stays "CRI".
    const Case cases[] = {{0, "MSG"},  {9, "MSG"},  {10, "DBG"}, {19, "DBG"}, {20, "INF"}, {29, "INF"},
                          {30, "WNG"}, {39, "WNG"}, {40, "ERR"}, {49, "ERR"}, {50, "CRI"}, {255, "CRI"}};
    const auto report = LoggerReport::make(0);
    Lines expected;
    for (const Case& c : cases) {
        EXPECT_STREQ(loggingLevelTag(c.level), c.tag) << int(c.level);
        report->log(c.level, "m");
        expected.push_back(std::string(c.tag) + ":m");
    }
    EXPECT_EQ(report->messages(), expected);
}

TEST(Logging, MinimumLevelBoundaries) {
    // The comparison is unsigned: 255 passes every minimum, a minimum of 255 passes only 255.
    const auto top = LoggerReport::make(255);
    top->log(254, "no");
    top->log(255, "yes");
    EXPECT_EQ(top->messages(), Lines{"CRI:yes"});
    const auto at = LoggerReport::make(40);
    at->log(39, "no");
    at->log(40, "yes");
    EXPECT_EQ(at->messages(), Lines{"ERR:yes"});
}

TEST(Logging, ReportKeepsMessagesUnchanged) {
    const auto report = LoggerReport::make(0);
    report->info("two\nlines");
    // The lengths are given because a plain literal would end at the NUL: 8 bytes here, and 12
    // below with the four of "INF:".
    report->info(std::string("nul\0byte", 8));
    report->info("");
    EXPECT_EQ(report->messages(), (Lines{"INF:two\nlines", std::string("INF:nul\0byte", 12), "INF:"}));
}

TEST(Logging, ConsoleWritesOneLinePerMessage) {
    const auto console = LoggerConsole::make(Logging::LevelCritical);
    testing::internal::CaptureStdout();
    console->error("quiet");
    console->critical("stop");
    // Level 200 falls in the "CRI" band, and the inner line break is written as it is, without a
    // second tag.
    console->log(200, "two\nlines");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CRI:stop\nCRI:two\nlines\n");
}

TEST(Logging, NullProducesNothing) {
    const std::shared_ptr<Logging> null = LoggerNull::make(0);
    testing::internal::CaptureStdout();
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int level = 0; level < 256; ++level) null->log(static_cast<uint8_t>(level), "m");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The commit server's client threads share one logger.
TEST(Logging, ReportFromSeveralThreads) {
    constexpr int threadCount = 8, perThread = 2000;
    const auto report = LoggerReport::make(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&report, t] {
            for (int i = 0; i < perThread; ++i) report->info(std::to_string(t) + "/" + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();

    const Lines lines = report->messages();
    ASSERT_EQ(lines.size(), size_t{threadCount * perThread});
    std::vector<int> next(threadCount, 0);  // each thread's lines arrive in its own order
    for (const std::string& line : lines) {
        // substr(4) skips "INF:" and stoi stops at the slash, so "INF:3/17" gives thread 3.
        const int t = std::stoi(line.substr(4));
        // A lost, repeated or reordered line breaks the count kept for its thread, while lines of
        // different threads may mix freely.
        ASSERT_EQ(line, "INF:" + std::to_string(t) + "/" + std::to_string(next[t])) << line;
        ++next[t];
    }
}

TEST(Logging, ConsoleLinesFromSeveralThreadsStayWhole) {
    constexpr int threadCount = 4, perThread = 500;
    const auto console = LoggerConsole::make(0);
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&console, t] {
            for (int i = 0; i < perThread; ++i) console->warning(std::string(40, static_cast<char>('a' + t)));
        });
    for (auto& thread : threads) thread.join();
    std::istringstream output(testing::internal::GetCapturedStdout());
    int count = 0;
    for (std::string line; std::getline(output, line); ++count) {
        // Four characters of tag plus 40 letters make 44. The size must hold before line[4] is
        // read, and comparing the rest with that letter reveals text mixed in from another thread.
        ASSERT_EQ(line.size(), 44u) << line;
        EXPECT_EQ(line, "WNG:" + std::string(40, line[4])) << line;
    }
    EXPECT_EQ(count, threadCount * perThread);
}
