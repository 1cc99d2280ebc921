// A page of everything the renderers write, opened by a real browser: headless Chromium takes
// a screenshot, which must show the page (the style sheet's background and more than one
// colour), and its console log must hold no uncaught script error. Skipped when no browser is
// installed. The page and the screenshot stay under the build tree.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Oktra_DocumentBuilder.h"
#include "Oktra_DocumentNode.h"
#include "Oktra_Html.h"
#include "Oktra_HtmlTypeRenderer.h"
#include "Oktra_HtmlValueRenderer.h"
#include "Oktra_HtmlValueRendererPretty.h"
#include "Oktra_Path.h"
#include "ktl_render_support.h"
#include "render_test_support.h"

using namespace Oktra;
namespace fs = std::filesystem;

namespace {

// Asks the shell for each name in turn and returns the first one found on the PATH, as a name and
// not as a full path. An empty result means that none is installed.
std::string findBrowser() {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return name;
    }
    return "";
}

fs::path outputFolder() {
    // Next to the test executable, inside the build tree.
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "render_browser";
    fs::create_directories(folder);
    return folder;
}

// Binary mode keeps the bytes of the PNG as they are. A file that cannot be opened gives an empty
// string, which colourCounts then turns into an empty result.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast to uint8_t comes first because char may be signed: a byte such as 0x89 would otherwise
// spread its sign over the higher bits. The caller must make sure that four bytes exist at this
// position.
uint32_t bigEndian32(const std::string& bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// The pixels of an 8-bit RGB or RGBA PNG as 0xRRGGBB counts; empty when the file is no such PNG.
std::map<uint32_t, uint64_t> colourCounts(const std::string& png, uint32_t& width, uint32_t& height) {
    std::map<uint32_t, uint64_t> counts;
    // 33 bytes are the signature (8) and a complete IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum).
    if (png.size() < 33 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return counts;
    std::string compressed;
    unsigned channels = 0;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndian32(png, at);
        // A chunk takes 12 bytes besides its data. The loop condition guarantees that these are
        // there, so the subtraction cannot wrap below zero.
        if (length > png.size() - at - 12) return counts;
        const std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            width = bigEndian32(png, at + 8);
            height = bigEndian32(png, at + 12);
            const uint8_t depth = uint8_t(png[at + 16]), colourType = uint8_t(png[at + 17]);
            // Colour type 2 is RGB and 6 is RGBA. The last byte tested is the interlace method;
            // interlaced pixels are not stored row after row, as the loop below expects.
            if (depth != 8 || (colourType != 2 && colourType != 6) || png[at + 20] != 0) return counts;
            channels = colourType == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, cut at arbitrary places, so they are
            // joined before decompression.
            compressed += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    if (!channels || !width || !height || width > 10000 || height > 10000) return counts;
    const size_t stride = size_t(width) * channels;
    // Each row has one filter byte in front of its pixels: 1024 RGB pixels take 3072 bytes, stored
    // as 3073.
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) !=
            Z_OK ||
        rawSize != raw.size())
        return counts;
    // PNG filters treat the row above the first one as zeros.
    std::vector<uint8_t> previous(stride, 0), line(stride);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        for (size_t x = 0; x < stride; ++x) {
            // The neighbours are bytes of the same channel: a to the left, b above, c above and to
            // the left, with 0 outside the image.
            const int a = x >= channels ? line[x - channels] : 0, b = previous[x],
                      c = x >= channels ? previous[x - channels] : 0;
            int predictor = 0;
            switch (filter) {
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    predictor = (a + b) / 2;
                    break;
                case 4: {
                    // The Paeth filter picks the neighbour closest to a + b - c, with ties going
                    // to a, then b. For a = 100, b = 110 and c = 105 the estimate is 105, so c is
                    // taken.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    break;
            }
            // The sum wraps at 256, as the format requires: 200 + 100 gives 44.
            line[x] = uint8_t(in[x] + predictor);
        }
        for (size_t x = 0; x < stride; x += channels)
            ++counts[(uint32_t(line[x]) << 16) | (line[x + 1] << 8) | line[x + 2]];
        previous.swap(line);
    }
    return counts;
}

// Everything the renderers write, in one page.
std::string samplePage() {
    const auto built = RenderTest::buildOk(RenderTest::shopModel());
    auto value = RenderTest::everythingValue(built);
    // Had a stored text been written unescaped, this would run and log.
    value->set("title", ValueString::make("<script>console.log('injected-script-ran')</script><b>not bold</b>"));
    std::string fragment = "<h3>Definitions</h3>" + RenderTest::toKtl(built.ktl, true, true, true);
    fragment += "<h3>Types</h3>";
    for (const auto& field : value->typeStructure()->fields())
        fragment += "<div>" + Html::escape(field->name()) + ": " + HtmlTypeRenderer::render(field->type()) + "</div>\n";
    fragment += "<h3>Representation</h3><div>" + HtmlValueRenderer::representation(value) + "</div>";
    fragment += "<h3>Description</h3><div>" + HtmlValueRenderer::description(value) + "</div>";
    fragment += "<h3>Pretty</h3>" + HtmlValueRendererPretty::render(value, true);
    fragment += "<h3>Void</h3>" + HtmlValueRenderer::description(ValueVoid::instance());
    const auto tree = DocumentBuilder::buildNode(nullptr, nullptr, value, Path::make(), false);
    fragment += "<h3>Document</h3>" + Html::documentsDetails({tree}, true);
    // The page's own script: it proves scripts run at all, so that the silence above counts.
    fragment += "<script>console.log('page-script-ran')</script>";
    return Html::document("Oktra <render> & check", Html::style(), Html::body(fragment));
}

}  // namespace

TEST(RenderBrowser, APageOfEveryKindShowsInChromium) {
    const std::string browser = findBrowser();
    if (browser.empty()) GTEST_SKIP() << "no Chromium installed";

    const fs::path folder = outputFolder();
    const fs::path page = folder / "everything.html";
    const fs::path screenshot = folder / "everything.png";
    const fs::path log = folder / "chromium.log";
    // A screenshot left by an earlier run would otherwise satisfy the exists check even if the
    // browser wrote none this time.
    fs::remove(screenshot);
    {
        // The inner block closes the stream, so the whole page is on disk before the browser opens
        // it.
        std::ofstream out(page, std::ios::binary);
        out << samplePage();
    }
    const fs::path profile = folder / "profile";
    // A browser that hangs is ended after 180 seconds, which gives a non-zero status and fails the
    // check below. Console messages go to stderr, and the final 2>&1 brings them into the log that
    // is searched afterwards.
    const std::string command = "timeout 180 " + browser +
                                " --headless --no-sandbox --disable-gpu --no-first-run --hide-scrollbars"
                                " --user-data-dir='" +
                                profile.string() +
                                "' --enable-logging=stderr --v=0"
                                " --window-size=1024,768 --screenshot='" +
                                screenshot.string() + "' 'file://" + page.string() + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string logText = readFile(log);
    ASSERT_EQ(status, 0) << logText;
    ASSERT_TRUE(fs::exists(screenshot)) << logText;

    EXPECT_EQ(logText.find("Uncaught"), std::string::npos) << logText;
    EXPECT_EQ(logText.find("injected-script-ran"), std::string::npos) << logText;
    EXPECT_NE(logText.find("page-script-ran"), std::string::npos) << logText;

    uint32_t width = 0, height = 0;
    const auto counts = colourCounts(readFile(screenshot), width, height);
    ASSERT_FALSE(counts.empty()) << "not an 8-bit RGB(A) PNG";
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 768u);
    uint32_t dominant = 0;
    uint64_t most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count, dominant = colour;
    // The style sheet's background fills most of the page, and text of several colours lies on it.
    EXPECT_EQ(dominant, 0x2B2F34u) << std::hex << dominant;
    EXPECT_GT(counts.size(), 20u);
    // For 1024 by 768 pixels the limit is 770703 of 786432, so about two percent of the page must
    // differ from the background.
    EXPECT_LT(most, uint64_t(width) * height * 98 / 100);
    // Each channel may differ by up to 8, so 0xFF7AB2 also accepts 0xF772AA. The casts to int
    // allow negative differences, which would wrap round in unsigned arithmetic.
    const auto near = [&](uint32_t wanted) {
        for (const auto& [colour, count] : counts) {
            const int dr = int(colour >> 16) - int(wanted >> 16),
                      dg = int((colour >> 8) & 255) - int((wanted >> 8) & 255),
                      db = int(colour & 255) - int(wanted & 255);
            if (std::abs(dr) <= 8 && std::abs(dg) <= 8 && std::abs(db) <= 8) return true;
        }
        return false;
    };
    EXPECT_TRUE(near(0xFF7AB2)) << "no keyword colour";
    EXPECT_TRUE(near(0xC8C8C8)) << "no text colour";
}
