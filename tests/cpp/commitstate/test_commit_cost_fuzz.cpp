// The cost of every kind of step, found by a seeded search rather than by shapes written one by
// one: from a seed, a user's pattern (documents and their kinds, the edits, undo and redo runs,
// decisions on old commits, writers on one database or on files kept in step by sync, merges,
// branches, and the readers) is drawn and its history built to N commits and on to 4N, the same
// pattern continued. Each step's work is counted in units no machine changes: the driver's calls
// and SQLite's virtual-machine steps, commits loaded, headers read, programs and opcodes applied
// to documents, documents and bytes copied. A kind of step that costs more at 4N than 1.5 times
// what it cost at N (plus a small slack), or one step past the ceiling, fails with the seed, the
// pattern and the step. Budgets are scaled down so that every cache forgets at small N, and every
// load reaches the counting driver.
//
// Run alone, the test tries its list of seeds; with arguments, the binary replays one seed, its
// pattern changed by "name=value" pairs (to cut a failing pattern down), or draws new seeds for as
// long as asked:
//   oktra_test_commitstate --gtest_filter='CommitCostFuzz.*' --seconds 1800
//   oktra_test_commitstate --gtest_filter='CommitCostFuzz.*' --seed 12 --pattern 'writers=1 docs=3'

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "Oktra_Clock.h"
#include "Oktra_CommitEvaluationCache.h"
#include "Oktra_CommitStore.h"
#include "Oktra_CommitSynchronizer.h"
#include "Oktra_CommitWork.h"
#include "Oktra_SQLite.h"
#include "commitstate/commit_state_support.h"
#include "remote/remote_test_support.h"

using namespace Oktra;
using namespace StateTest;

namespace CostFuzz {

// The units, each with the slack a kind may add at 4N beyond 1.5 times its cost at N.
#define COST_FUZZ_UNITS(X)               \
    X(calls, "driver calls", 8)          \
    X(steps, "sqlite steps", 400)        \
    X(loads, "commits loaded", 8)        \
    X(loadedBytes, "bytes loaded", 4096) \
    X(headers, "headers read", 8)        \
    X(programs, "programs applied", 8)   \
    X(opcodes, "opcodes applied", 32)    \
    X(copies, "documents copied", 3)     \
    X(copiedBytes, "bytes copied", 16384)
enum Unit {
#define COST_FUZZ_UNIT(name, text, slack) name,
    COST_FUZZ_UNITS(COST_FUZZ_UNIT)
#undef COST_FUZZ_UNIT
        unitCount
};
struct UnitRow {
    const char* text;
    double slack;
};
constexpr UnitRow units[] = {
#define COST_FUZZ_UNIT(name, text, slack) {text, slack},
    COST_FUZZ_UNITS(COST_FUZZ_UNIT)
#undef COST_FUZZ_UNIT
};
using Work = std::array<double, unitCount>;

constexpr double growth = 1.5;
constexpr double entrySpacing = double(CommitEvaluationCache::checkpointSpacing);
// One step loads and reads at most this many commits and headers, plus perDocumentCeiling for
// each document it reads: four times the walk a painted walk or an anchor allows.
constexpr double stepCeiling = 4.0 * CommitDatabase::paintedWalkBudget;
constexpr double perDocumentCeiling = 64;
// How deep a decision on an old commit reaches, shared by the documents an edit changes: the
// reads after it replay each of them from below it, on top of a spacing of the checkpoints kept
// there, so that a redraw of them all stays within the ceiling.
constexpr uint64_t decisionReachTogether = CommitDatabase::paintedWalkBudget;
constexpr uint64_t decisionReachLeast = 64;
// A pattern stops past this many commits and headers loaded and read a commit of 4N, beside
// perDocumentCeiling a document read.
constexpr double workMost = 300;
constexpr size_t checkpointsPerDocument = size_t{64} << 10;
// Kinds whose cost is what lies between the tip and a commit of its line as far back at 4N as at
// N, near or deep: a writer that went back keeps a short line, whose commit that far back may be
// one of the first, with most of the history between. Judged against the growth of what lies
// between.
const char* const nearKinds[] = {"ancestry of a commit near the head", "opened: ancestry of a commit near the head",
                                 "connected: ancestry of a commit near the head"};
const char* const deepKinds[] = {"opened: merge of a branch from an old commit",
                                 "opened: reduction of the heads, a merge"};

// What the drivers of one pattern did, all of them counted together.
// Atomic, as a served database counts on its serving thread.
struct Meter {
    std::atomic<uint64_t> calls = 0;
    std::atomic<uint64_t> steps = 0;
    std::atomic<uint64_t> loads = 0;
    std::atomic<uint64_t> loadedBytes = 0;
    std::atomic<uint64_t> headers = 0;
    Work now() const {
        const CommitWork& work = CommitWork::here();
        return {double(calls),        double(steps),       double(loads),
                double(loadedBytes),  double(headers),     double(work.programs),
                double(work.opcodes), double(work.copies), double(work.copiedBytes)};
    }
    void loaded(const CommitDataPtr& data) {
        ++loads;
        loadedBytes += data ? data->data().size() : 0;
    }
};

}  // namespace CostFuzz

namespace Oktra::StateTestSupport {

// Forwards to a driver and counts into a meter: every call, the commits and headers it returns,
// and the virtual-machine steps of every statement its SQLite connection finishes.
class MeteredDriver final : public TestSupport::CommitDatabasingRelay {
public:
    MeteredDriver(std::shared_ptr<CommitDatabasing> driver, std::shared_ptr<CostFuzz::Meter> meter)
        : CommitDatabasingRelay(std::move(driver)), meter_(std::move(meter)) {
        if (auto* file = CommitDatabaseSQLite::of(*inner)) {
            // Writes that wait for no disk: what is counted is the same, and a pattern on files
            // runs as fast as one in memory.
            sqlite3_exec(file->sqlite()->handle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
            sqlite3_trace_v2(file->sqlite()->handle(), SQLITE_TRACE_PROFILE, &profiled, meter_.get());
        }
    }
    ~MeteredDriver() override {
        if (auto* file = CommitDatabaseSQLite::of(*inner))
            if (file->sqlite()->handle() != nullptr)
                sqlite3_trace_v2(file->sqlite()->handle(), SQLITE_TRACE_PROFILE, nullptr, nullptr);
    }
    CommitHeaderPtr commitHeader(const CommitId& commitId) override {
        ++meter_->headers;
        return CommitDatabasingRelay::commitHeader(commitId);
    }
    CommitDataPtr commitData(const CommitId& commitId) override {
        auto data = CommitDatabasingRelay::commitData(commitId);
        meter_->loaded(data);
        return data;
    }
    CommitDatas commitDatas(const CommitIdSet& commitIds) override {
        auto datas = CommitDatabasingRelay::commitDatas(commitIds);
        for (const auto& data : datas) meter_->loaded(data);
        return datas;
    }
    CommitDatas commitDataAll() override {
        auto datas = CommitDatabasingRelay::commitDataAll();
        for (const auto& data : datas) meter_->loaded(data);
        return datas;
    }

private:
    void enter(const char*) override { ++meter_->calls; }
    static int profiled(unsigned, void* context, void* statement, void*) {
        static_cast<CostFuzz::Meter*>(context)->steps +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }
    std::shared_ptr<CostFuzz::Meter> meter_;
};

}  // namespace Oktra::StateTestSupport

namespace CostFuzz {

using Oktra::StateTestSupport::MeteredDriver;

// A user's pattern: every family a parameter, printed and read back as "name=value" pairs.
#define COST_FUZZ_PATTERN(X)                                                                  \
    X(n, "commits of the first history; the second has four times as many")                   \
    X(docs, "documents")                                                                      \
    X(together, "documents set by each of the first commits")                                 \
    X(imports, "large documents, each imported by a commit of its own")                       \
    X(importEntries, "entries of each import's map")                                          \
    X(cap, "elements a collection keeps about")                                               \
    X(hotDocs, "documents most edits go to")                                                  \
    X(hotPct, "percent of edits that go to them")                                             \
    X(wField, "weight of field sets")                                                         \
    X(wCount, "weight of sets of a second attachment")                                        \
    X(wMapPut, "weight of map unions")                                                        \
    X(wMapRemove, "weight of map removes")                                                    \
    X(wSetAdd, "weight of set adds")                                                          \
    X(wSetRemove, "weight of set removes")                                                    \
    X(wInsertAt, "weight of xarray inserts at a listed position")                             \
    X(wInsertEnd, "weight of xarray inserts at the end")                                      \
    X(wRemove, "weight of xarray removes")                                                    \
    X(wUpdate, "weight of xarray updates")                                                    \
    X(perCommit, "documents an edit commit changes")                                          \
    X(undoRate, "per mille of steps that start an undo run")                                  \
    X(undoRun, "mean length of an undo run")                                                  \
    X(redoPct, "percent of an undo run redone")                                               \
    X(oldDecisionRate, "per mille of steps that disable or enable an old commit")             \
    X(metaDecisionRate, "per mille of steps that disable or enable a decision")               \
    X(writers, "stores")                                                                      \
    X(files, "files kept in step by sync (0: one database)")                                  \
    X(onFile, "whether the one database is a file")                                           \
    X(mergeEvery, "steps between two merges of writers (0: none)")                            \
    X(crissPct, "percent of merges made both ways")                                           \
    X(branchRate, "per mille of steps where a writer goes back to an old commit of its line") \
    X(branchAnyPct, "percent of those that go to an old commit of another writer's line")     \
    X(oldMergeRate, "per mille of steps that merge an old commit in")                         \
    X(opened, "whether the history is opened afresh at N and 4N, and asked there")            \
    X(readEditedPct, "percent of steps after which the edited documents are read")            \
    X(redraw, "documents an editor's redraw reads around the edited one (0: none)")           \
    X(readAllEvery, "steps between two reads of every document (0: none)")                    \
    X(oldRandomPct, "percent of steps after which an old state at random is read")            \
    X(oldRotationPct, "percent of steps after which an old state in rotation is read")

struct Pattern {
#define COST_FUZZ_FIELD(name, text) int name = 0;
    COST_FUZZ_PATTERN(COST_FUZZ_FIELD)
#undef COST_FUZZ_FIELD
    uint64_t seed = 0;

    std::string text() const {
        std::ostringstream out;
#define COST_FUZZ_FIELD(name, text) out << (&name == &n ? "" : " ") << #name "=" << name;
        COST_FUZZ_PATTERN(COST_FUZZ_FIELD)
#undef COST_FUZZ_FIELD
        return out.str();
    }
    int value(const std::string& name) const {
#define COST_FUZZ_FIELD(field, text) \
    if (name == #field) return field;
        COST_FUZZ_PATTERN(COST_FUZZ_FIELD)
#undef COST_FUZZ_FIELD
        return 0;
    }
    // "name=value" pairs change the fields they name; false for a name no field has.
    bool change(const std::string& pairs) {
        std::istringstream in(pairs);
        std::string pair;
        while (in >> pair) {
            const auto equal = pair.find('=');
            if (equal == std::string::npos) return false;
            const std::string name = pair.substr(0, equal);
            const int value = std::stoi(pair.substr(equal + 1));
            bool found = false;
#define COST_FUZZ_FIELD(field, text) \
    if (name == #field) {            \
        field = value;               \
        found = true;                \
    }
            COST_FUZZ_PATTERN(COST_FUZZ_FIELD)
#undef COST_FUZZ_FIELD
            if (!found) return false;
        }
        // What the other fields allow.
        docs = std::max(docs, 1);
        together = std::clamp(together, 1, docs);
        hotDocs = std::min(hotDocs, docs);
        writers = std::max(writers, 1);
        if (writers < 2) files = 0;
        files = std::min(files, writers);
        n = std::max(n, 64);
        if (branchRate > 0 && mergeEvery == 0) mergeEvery = 100;
        return true;
    }
};

constexpr const char* patternNames[] = {
#define COST_FUZZ_FIELD(name, text) #name,
    COST_FUZZ_PATTERN(COST_FUZZ_FIELD)
#undef COST_FUZZ_FIELD
};

// Simpler values of a field, the simplest first: what a failing pattern is cut down to.
std::vector<int> simpler(const std::string& name, int value) {
    if (name == "n") return {2048};
    if (name == "docs" || name == "hotDocs" || name == "together") return {1, value / 4};
    if (name == "writers") return {1, 2};
    if (name == "perCommit" || name == "undoRun") return {1};
    if (name == "cap") return {4};
    return {0};
}

// The pattern of a seed: each family on or off, and its parameters, drawn freely.
Pattern draw(uint64_t seed) {
    std::mt19937_64 rng(seed);
    const auto pick = [&](int low, int high) { return low + static_cast<int>(rng() % uint64_t(high - low + 1)); };
    // Log-uniform, for counts whose small values matter as much as the large.
    const auto spread = [&](int low, int high) {
        const double l = std::log(double(low));
        const double h = std::log(double(high) + 1);
        return std::min(high, static_cast<int>(std::exp(l + (h - l) * double(rng() % 10000) / 10000.0)));
    };
    const auto on = [&](int percent) { return pick(1, 100) <= percent; };
    Pattern p;
    p.seed = seed;
    p.n = std::array<int, 3>{2048, 3072, 4096}[rng() % 3];
    p.docs = spread(1, 20000);
    // The first commits take at most a quarter of the first history.
    p.together = std::max(spread(1, p.docs), (p.docs + p.n / 4 - 1) / (p.n / 4));
    p.imports = on(25) ? pick(1, 3) : 0;
    p.importEntries = p.imports != 0 ? spread(2000, 40000) : 0;
    p.cap = spread(4, 200);
    p.hotDocs = std::min(p.docs, spread(1, 64));
    p.hotPct = pick(0, 100);
    for (int* weight : {&p.wField, &p.wCount, &p.wMapPut, &p.wMapRemove, &p.wSetAdd, &p.wSetRemove, &p.wInsertAt,
                        &p.wInsertEnd, &p.wRemove, &p.wUpdate})
        *weight = on(60) ? pick(1, 10) : 0;
    if (p.wField + p.wCount + p.wMapPut + p.wSetAdd + p.wInsertAt + p.wInsertEnd == 0) p.wField = 1;
    p.perCommit = on(70) ? 1 : spread(2, 16);
    p.undoRate = on(50) ? spread(1, 200) : 0;
    p.undoRun = spread(1, 400);
    p.redoPct = pick(0, 100);
    p.oldDecisionRate = on(30) ? spread(1, 300) : 0;
    p.metaDecisionRate = on(25) ? spread(1, 100) : 0;
    p.writers = on(40) ? 1 : pick(2, 6);
    p.files = p.writers > 1 && on(30) ? pick(2, std::min(3, p.writers)) : 0;
    p.onFile = p.files == 0 && on(30) ? 1 : 0;
    p.branchRate = on(30) ? spread(1, 20) : 0;
    // The tips left by a branch are merged back, so that the heads stay as many.
    p.mergeEvery = p.writers > 1 || p.branchRate > 0 ? spread(1, 500) : 0;
    p.crissPct = on(50) ? pick(0, 50) : 0;
    p.oldMergeRate = on(25) ? spread(1, 30) : 0;
    p.opened = on(60) ? 1 : 0;
    p.readEditedPct = on(70) ? pick(10, 100) : 0;
    p.redraw = on(40) ? spread(2, 60) : 0;
    p.readAllEvery = on(30) ? std::max(spread(1, 500), p.docs / 16) : 0;
    p.oldRandomPct = on(30) ? pick(1, 20) : 0;
    p.oldRotationPct = on(30) ? pick(1, 20) : 0;
    // Drawn last, so that the seeds drawn before it keep their patterns.
    p.branchAnyPct = p.branchRate > 0 && p.writers > 1 && on(40) ? pick(10, 100) : 0;
    return p;
}

// The work of one kind of step within each of the two windows: the last half of the commits up
// to N, the last quarter up to 4N.
struct Tally {
    std::array<Work, 2> sum{};
    std::array<int, 2> count{};
    std::array<double, 2> documents{};
    // The costliest step of each window by commits loaded and headers read, and its number.
    std::array<double, 2> most{};
    std::array<int64_t, 2> mostStep{};
};

struct Finding {
    std::string kind;
    std::string what;
};

class PatternRun {
public:
    explicit PatternRun(const Pattern& pattern) : pattern_(pattern), rng_(pattern.seed * 7919 + 1) {}
    // A long run gives each pattern at most this many seconds, so that one heavy pattern does not
    // take the whole run; a pattern cut short is reported and not judged. 0: no limit.
    double abandonAfter = 0;
    bool abandoned = false;

    std::vector<Finding> run();

private:
    struct Place {
        std::filesystem::path path;
        std::shared_ptr<MeteredDriver> driver;
        std::shared_ptr<CommitDatabase> db;
    };
    struct Writer {
        size_t place = 0;
        std::shared_ptr<CommitStore> store;
        // The commits of its line it made, oldest first: each an ancestor of its tip; its edits
        // and decisions by their place on it.
        std::vector<CommitId> line;
        std::vector<size_t> edits;
        std::vector<size_t> decisions;
        // Old commits it disabled, by their place on its line, in the order it disabled them.
        std::vector<size_t> disabledOld;
        int undoLeft = 0;
        int redoLeft = 0;
        const CommitId& tip() const { return store->state()->commitId(); }
    };

    uint32_t index(size_t size) { return static_cast<uint32_t>(rng_() % size); }
    int percent() { return static_cast<int>(rng_() % 100); }
    bool perMille(int rate) { return static_cast<int>(rng_() % 1000) < rate; }
    // A place of `places` (the writer's, ascending) at most decisionReach() commits below its tip,
    // counted in commits its walk meets above it, other writers' merged in included. Turning over
    // a commit d commits back costs the d steps of its documents above it, which no cache spares
    // an exact answer: drawn over the whole line, the decisions at 4N would reach four times as
    // deep as at N, a different step under the same name; drawn by the line's own steps, those of
    // writers that merge one another would reach several times deeper; drawn n deep, the read
    // after one would pass the ceiling by itself.
    bool reaches(const Writer& writer, size_t place) const {
        const auto evaluation = writer.store->state()->evaluation();
        return evaluation->walkedCount() - evaluation->rankOf(writer.line[place]) <= decisionReach();
    }
    uint64_t decisionReach() const {
        const uint64_t edited = uint64_t(std::max(1, std::min(pattern_.perCommit, pattern_.docs)));
        return std::max(decisionReachLeast, decisionReachTogether / edited);
    }
    // Whether the decision at `place` turns over only commits within decisionReach(): turning it
    // over turns over its target, and through a decision its target's, down to a commit that
    // is none. An undo of an edit long ago, turned over again and again by decisions on
    // decisions each made on the last, would be a decision on an old commit drawn over the
    // whole line.
    bool decidesWithin(const Writer& writer, size_t place) const {
        const auto evaluation = writer.store->state()->evaluation();
        uint64_t rank = evaluation->rankOf(writer.line[place]);
        for (int hops = 0; rank != 0; ++hops) {
            if (evaluation->walkedCount() - rank > decisionReach() || hops > 64) return false;
            const CommitId& target = evaluation->targetAt(rank);
            rank = target.isValid() ? evaluation->rankOf(target) : 0;
        }
        return true;
    }
    size_t recent(const Writer& writer, const std::vector<size_t>& places) {
        const auto first =
            std::partition_point(places.begin(), places.end(), [&](size_t place) { return !reaches(writer, place); });
        const size_t from = first == places.end() ? places.size() - 1 : size_t(first - places.begin());
        return places[from + index(places.size() - from)];
    }
    UUId position() {
        UUId::Bytes bytes{};
        const uint64_t a = rng_();
        const uint64_t b = rng_();
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<uint8_t>(a >> (8 * i));
            bytes[8 + i] = static_cast<uint8_t>(b >> (8 * i));
        }
        return UUId::fromBytes(bytes);
    }

    std::shared_ptr<MeteredDriver> metered(std::shared_ptr<CommitDatabasing> driver) {
        return std::make_shared<MeteredDriver>(std::move(driver), meter_);
    }
    // A database that has evaluated nothing over the place's history: the file opened again, or
    // a new database over the connection in memory.
    std::shared_ptr<CommitDatabase> fresh(const Place& place) {
        if (place.path.empty()) return CommitDatabase::make(place.driver, budgets());
        return CommitDatabase::make(metered(CommitDatabaseSQLite::open(place.path, false)), budgets());
    }

    // The small budgets, with room for the checkpoints of each document: every other cache
    // forgets at small N. With as small a room for them, a read replays up to an anchor's spacing
    // from the deeper checkpoints, which at N may still be the whole list: a bound that 4N does
    // not pass, but that the comparison would take for growth. An xarray's document grows with
    // the positions it removed, and with it what its checkpoints take.
    CommitDatabase::CacheBudgets budgets() const {
        CommitDatabase::CacheBudgets scaled = smallBudgets();
        scaled.checkpoints += size_t(pattern_.docs) * checkpointsPerDocument;
        return scaled;
    }

    // A copy of the place's history in a file of its own, by SQLite's backup.
    Place copied(const Place& place) {
        Place copy;
        copy.path = dir_.path() / ("copy" + std::to_string(copies_++) + ".okc");
        sqlite3* into = nullptr;
        EXPECT_EQ(sqlite3_open(copy.path.string().c_str(), &into), SQLITE_OK);
        sqlite3* from = CommitDatabaseSQLite::of(*place.driver->inner)->sqlite()->handle();
        sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
        EXPECT_NE(backup, nullptr);
        EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
        sqlite3_backup_finish(backup);
        sqlite3_close(into);
        copy.driver = metered(CommitDatabaseSQLite::open(copy.path, false));
        copy.db = CommitDatabase::make(copy.driver, budgets());
        return copy;
    }

    // The window a step that starts at `made` commits counts in, -1 for none.
    int window() const {
        if (made_ > pattern_.n / 2 && made_ <= pattern_.n) return 0;
        if (made_ > 3 * pattern_.n && made_ <= 4 * pattern_.n) return 1;
        return -1;
    }
    // The figures a probe or a weighing fills: those at N (0) or at 4N (1).
    size_t probedAt() const { return made_ >= 4 * pattern_.n ? 1 : 0; }
    // `kind` is read once the body is done, which may name the step it turned out to be.
    template <typename Body>
    void measure(const std::string& kind, size_t documentsRead, Body body) {
        const Work before = meter_->now();
        documentsRead_ += documentsRead;
        const int at = window();
        const int64_t step = made_;
        body();
        const Work after = meter_->now();
        Work spent{};
        for (int u = 0; u < unitCount; ++u) spent[u] = after[u] - before[u];
        const double walked = spent[loads] + spent[headers];
        const double ceiling = stepCeiling + perDocumentCeiling * double(documentsRead);
        if (walked > ceiling && ceilings_ < 3) {
            ++ceilings_;
            findings_.push_back({kind, "step at commit " + std::to_string(step) + " loaded " +
                                           std::to_string(int64_t(spent[loads])) + " commits and read " +
                                           std::to_string(int64_t(spent[headers])) + " headers (ceiling " +
                                           std::to_string(int64_t(ceiling)) + " together)"});
        }
        if (at < 0) return;
        Tally& tally = tallies_[kind];
        for (int u = 0; u < unitCount; ++u) tally.sum[at][u] += spent[u];
        ++tally.count[at];
        tally.documents[at] += double(documentsRead);
        if (walked >= tally.most[at]) {
            tally.most[at] = walked;
            tally.mostStep[at] = step;
        }
    }
    template <typename Body>
    void probe(const std::string& kind, Body body) {
        const Work before = meter_->now();
        body();
        const Work after = meter_->now();
        Work& spent = probes_[kind][probedAt()];
        for (int u = 0; u < unitCount; ++u) spent[u] = after[u] - before[u];
    }
    // The state's walk, as the cost of a kind linear in it.
    void walked(const std::string& kind, const CommitState& state) { walked(kind, state.evaluation()->walkedCount()); }
    void walked(const std::string& kind, uint64_t count) {
        double& most = probeWalks_[kind][probedAt()];
        most = std::max(most, double(count));
    }

    void setUp();
    void step();
    void edit(Writer& writer);
    void mergeRound();
    void merge(Writer& writer, const CommitId& target, const std::string& kind);
    void sync(size_t a, size_t b);
    void read(Writer& writer);
    void probes();
    double walkGrowth(const std::string& kind) const;
    // Into the figures at N (0) or at 4N (1).
    void weigh(size_t at);
    void decide(Writer& writer, const std::string& kind, const std::function<void()>& decision);
    void bring(size_t from, size_t to);
    uint32_t document() {
        const uint32_t hot = static_cast<uint32_t>(std::max(1, pattern_.hotDocs));
        return 1 + (percent() < pattern_.hotPct ? index(hot) : index(static_cast<size_t>(pattern_.docs)));
    }
    std::string readDocument(const CommitState& state, uint32_t d) {
        return documentText(state, model_.doc, model_.itemKey(d));
    }
    void compare();
    // The most a document's bytes grew from N to 4N.
    double documentGrowth() const;
    std::string walkRates() const;

    const Pattern pattern_;
    std::mt19937_64 rng_;
    Model model_;
    TempDir dir_;
    std::shared_ptr<Meter> meter_ = std::make_shared<Meter>();
    std::vector<Place> places_;
    std::vector<Writer> writers_;
    std::map<std::pair<size_t, size_t>, std::shared_ptr<CommitSynchronizer>> synchronizers_;
    std::vector<std::vector<UUId>> positions_;
    // Tips a writer left when it went back to an old commit, for a merge to bring in.
    std::vector<std::pair<size_t, CommitId>> left_;
    std::vector<uint32_t> lastEdited_{1};
    // How far back the probes' questions go, fixed at N.
    size_t nearBack_ = 0;
    size_t deepBack_ = 0;
    int64_t made_ = 0;
    int64_t steps_ = 0;
    size_t current_ = 0;
    size_t rotation_ = 0;
    int ceilings_ = 0;
    int copies_ = 0;
    size_t documentsRead_ = 0;
    // The commits made and the commits and headers loaded and read after each step.
    std::vector<std::pair<int64_t, double>> walks_;
    std::map<std::string, Tally> tallies_;
    std::map<std::string, std::array<Work, 2>> probes_;
    // Of the kinds linear in a walk, the most commits a state they made walks, at N and at 4N.
    std::map<std::string, std::array<double, 2>> probeWalks_;
    std::array<std::vector<double>, 2> documentBytes_;
    std::vector<Finding> findings_;
};

void PatternRun::setUp() {
    const size_t placeCount = pattern_.files != 0 ? size_t(pattern_.files) : 1;
    for (size_t p = 0; p < placeCount; ++p) {
        Place place;
        if (pattern_.files != 0 || pattern_.onFile != 0) {
            place.path = dir_.path() / ("place" + std::to_string(p) + ".okc");
            place.driver = metered(CommitDatabaseSQLite::create(place.path, ""));
        } else {
            place.driver = metered(CommitDatabaseSQLite::createInMemory());
        }
        place.db = CommitDatabase::make(place.driver, budgets());
        place.db->extendDefinitions(model_.definitions);
        places_.push_back(std::move(place));
    }
    positions_.resize(size_t(pattern_.docs) + 1);
    // The documents, then the imports, through the first place.
    CommitDatabase& first = *places_[0].db;
    CommitId head;
    for (int d = 1; d <= pattern_.docs; d += pattern_.together) {
        head = commitOn(first, head, "documents " + std::to_string(d), [&](CommitMutableState& s) {
            for (int e = d; e < d + pattern_.together && e <= pattern_.docs; ++e)
                s.set(model_.doc, model_.itemKey(uint32_t(e)), model_.docOf(0));
        });
        ++made_;
    }
    for (int i = 1; i <= pattern_.imports; ++i) {
        std::map<std::string, int32_t> entries;
        for (int32_t e = 0; e < pattern_.importEntries; ++e) entries["entry " + std::to_string(e)] = e;
        const auto document = model_.docOf(0, {}, entries);
        head = commitOn(first, head, "import " + std::to_string(i), [&](CommitMutableState& s) {
            s.set(model_.doc, model_.itemKey(uint32_t(std::min(i, pattern_.docs))), document);
        });
        ++made_;
    }
    for (size_t p = 1; p < places_.size(); ++p) sync(0, p);
    for (int w = 0; w < pattern_.writers; ++w) {
        Writer writer;
        writer.place = size_t(w) % places_.size();
        writer.store = CommitStore::make();
        writer.store->use(places_[writer.place].db);
        writer.store->useCommit(head);
        writer.store->resetUndoRedo();
        writer.line.push_back(head);
        writers_.push_back(std::move(writer));
    }
}

void PatternRun::sync(size_t a, size_t b) {
    auto& synchronizer = synchronizers_[{a, b}];
    if (!synchronizer)
        synchronizer = CommitSynchronizer::make(places_[a].driver, places_[b].driver, CommitSynchronizerMode::Sync,
                                                CommitSynchronizer::defaultSizeOfPackedBlobs);
    measure("sync", 0, [&] { synchronizer->sync(nullptr); });
}

void PatternRun::edit(Writer& writer) {
    const auto mutable_ = writer.store->mutableState();
    const int cap = std::max(1, pattern_.cap);
    const int weights[] = {pattern_.wField,  pattern_.wCount,     pattern_.wMapPut,   pattern_.wMapRemove,
                           pattern_.wSetAdd, pattern_.wSetRemove, pattern_.wInsertAt, pattern_.wInsertEnd,
                           pattern_.wRemove, pattern_.wUpdate};
    int total = 0;
    for (const int weight : weights) total += weight;
    const int fieldOnly[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int* const drawnFrom = total != 0 ? weights : fieldOnly;
    total = std::max(total, 1);
    std::vector<uint32_t> edited;
    for (int i = 0; i < pattern_.perCommit; ++i) {
        const uint32_t d = document();
        edited.push_back(d);
        const auto key = model_.itemKey(d);
        std::vector<UUId>& listed = positions_[d];
        int drawn = static_cast<int>(rng_() % uint64_t(total));
        int kind = 0;
        while (drawn >= drawnFrom[kind]) drawn -= drawnFrom[kind++];
        // The xarray keeps about `cap` elements: past it an insert removes, and a remove or an
        // update of an empty one inserts.
        if ((kind == 6 || kind == 7) && listed.size() >= size_t(cap)) kind = 8;
        if ((kind == 8 || kind == 9) && listed.empty()) kind = 7;
        const int32_t value = static_cast<int32_t>(steps_);
        const int32_t element = static_cast<int32_t>(index(size_t(cap)));
        switch (kind) {
            case 0:
                mutable_->update(model_.doc, key, field("n"), i32(value));
                break;
            case 1:
                mutable_->set(model_.count, key, i32(value));
                break;
            case 2:
                mutable_->unionInMap(model_.doc, key, field("m"),
                                     model_.intMap({{"k" + std::to_string(element), value}}));
                break;
            case 3:
                mutable_->subtractInMap(model_.doc, key, field("m"), model_.stringSet({"k" + std::to_string(element)}));
                break;
            case 4:
                mutable_->unionInSet(model_.doc, key, field("s"), model_.intSet({element}));
                break;
            case 5:
                mutable_->subtractInSet(model_.doc, key, field("s"), model_.intSet({element}));
                break;
            case 6:
            case 7: {
                const UUId before =
                    kind == 6 && !listed.empty() ? listed[index(listed.size())] : ValueXArray::endMarker();
                const UUId made = position();
                mutable_->insertInXArray(model_.doc, key, field("x"), before, made, i32(value));
                listed.push_back(made);
                break;
            }
            case 8: {
                const size_t at = index(listed.size());
                mutable_->removeInXArray(model_.doc, key, field("x"), listed[at]);
                listed[at] = listed.back();
                listed.pop_back();
                break;
            }
            default:
                mutable_->updateInXArray(model_.doc, key, field("x"), listed[index(listed.size())], i32(value));
                break;
        }
    }
    measure("edit", 0, [&] { writer.store->commitMutations("edit " + std::to_string(steps_), mutable_); });
    ++made_;
    writer.edits.push_back(writer.line.size());
    writer.line.push_back(writer.tip());
    lastEdited_ = std::move(edited);
}

void PatternRun::decide(Writer& writer, const std::string& kind, const std::function<void()>& decision) {
    measure(kind, 0, decision);
    ++made_;
    writer.decisions.push_back(writer.line.size());
    writer.line.push_back(writer.tip());
}

// The commits of one place brought into another, through the first place when neither is it.
void PatternRun::bring(size_t from, size_t to) {
    if (from == to) return;
    if (from != 0) sync(0, from);
    if (to != 0) sync(0, to);
}

void PatternRun::merge(Writer& writer, const CommitId& target, const std::string& kind) {
    CommitDatabase& db = *places_[writer.place].db;
    bool merged = false;
    // A tip that is an ancestor of the target moves to it: a fast-forward, which on a database
    // that never evaluated the target's line opens that line. Its step, the checks included, is
    // tallied apart from the merges: the name is read once the step is done.
    std::string named = kind;
    measure(named, 0, [&] {
        if (db.isMergeable(writer.tip(), target)) {
            writer.store->mergeCommit(target);
            merged = true;
        } else if (db.isAncestor(writer.tip(), target)) {
            writer.store->useCommit(target);
            named += ", a fast-forward";
        }
    });
    if (writer.line.back() == writer.tip()) return;
    made_ += merged ? 1 : 0;
    writer.line.push_back(writer.tip());
}

void PatternRun::mergeRound() {
    if (!left_.empty() && (writers_.size() == 1 || percent() < 50)) {
        const auto [from, tip] = left_.back();
        left_.pop_back();
        Writer& writer = writers_[index(writers_.size())];
        bring(from, writer.place);
        merge(writer, tip, "merge of a tip left behind");
        return;
    }
    if (writers_.size() < 2) return;
    const size_t a = index(writers_.size());
    const size_t b = (a + 1 + index(writers_.size() - 1)) % writers_.size();
    Writer& into = writers_[a];
    Writer& other = writers_[b];
    const CommitId theirs = other.tip();
    const CommitId mine = into.tip();
    bring(other.place, into.place);
    merge(into, theirs, "merge");
    if (percent() < pattern_.crissPct) {
        bring(into.place, other.place);
        merge(other, mine, "merge the other way");
    }
}

void PatternRun::step() {
    ++steps_;
    if (writers_.size() > 1 && percent() < 30) current_ = index(writers_.size());
    Writer& writer = writers_[current_];
    CommitStore& store = *writer.store;
    // A round that merged nothing (one writer, no tip left, or tips already merged) gives way to
    // the step otherwise drawn: with a round due at every step, the history would never grow.
    bool merged = false;
    size_t chosen = 0;
    if (pattern_.mergeEvery > 0 && steps_ % pattern_.mergeEvery == 0) {
        const int64_t before = made_;
        mergeRound();
        merged = made_ > before;
    }
    if (merged) {
        // The round was the step.
    } else if (writer.undoLeft > 0 && store.canUndo()) {
        --writer.undoLeft;
        decide(writer, "undo", [&] { store.undo(); });
    } else if (writer.redoLeft > 0 && store.canRedo()) {
        --writer.redoLeft;
        decide(writer, "redo", [&] { store.redo(); });
    } else if (pattern_.undoRate > 0 && perMille(pattern_.undoRate) && store.canUndo()) {
        writer.undoLeft = static_cast<int>(index(size_t(2 * pattern_.undoRun)));
        writer.redoLeft = (writer.undoLeft + 1) * pattern_.redoPct / 100;
        decide(writer, "undo", [&] { store.undo(); });
    } else if (perMille(pattern_.oldDecisionRate) && !writer.edits.empty()) {
        // Those disabled deeper than the reach of `recent` stay so.
        const auto deep = [&](size_t place) { return !reaches(writer, place); };
        writer.disabledOld.erase(std::remove_if(writer.disabledOld.begin(), writer.disabledOld.end(), deep),
                                 writer.disabledOld.end());
        if (!writer.disabledOld.empty() && percent() < 50) {
            const auto chosen = writer.disabledOld.begin() + index(writer.disabledOld.size());
            const CommitId target = writer.line[*chosen];
            writer.disabledOld.erase(chosen);
            decide(writer, "enable of an old commit", [&] { store.enableCommit(target); });
        } else {
            const size_t place = recent(writer, writer.edits);
            const CommitId target = writer.line[place];
            writer.disabledOld.push_back(place);
            decide(writer, "disable of an old commit", [&] { store.disableCommit(target); });
        }
    } else if (perMille(pattern_.metaDecisionRate) && !writer.decisions.empty() &&
               decidesWithin(writer, chosen = recent(writer, writer.decisions))) {
        const CommitId target = writer.line[chosen];
        const bool enable = percent() < 50;
        decide(writer, "decision on a decision", [&] {
            if (enable)
                store.enableCommit(target);
            else
                store.disableCommit(target);
        });
    } else if (perMille(pattern_.branchRate) && writer.line.size() > 2) {
        // Back to an old commit of its own line, or (a device back from a long time away) of
        // another writer's line, whose tips it then merges as they come.
        const bool any = pattern_.branchAnyPct > 0 && writers_.size() > 1 && percent() < pattern_.branchAnyPct;
        const Writer& from = any ? writers_[(current_ + 1 + index(writers_.size() - 1)) % writers_.size()] : writer;
        const size_t at = any ? index(from.line.size()) : index(writer.line.size() - 1);
        if (any) bring(from.place, writer.place);
        left_.emplace_back(writer.place, writer.tip());
        measure(any ? "branch from another's old commit" : "branch from an old commit", 0, [&] {
            store.useCommit(from.line[at]);
            store.resetUndoRedo();
        });
        if (any) {
            writer.line.assign(from.line.begin(), from.line.begin() + static_cast<std::ptrdiff_t>(at + 1));
            writer.edits = from.edits;
            writer.decisions = from.decisions;
        } else {
            writer.line.resize(at + 1);
        }
        const auto past = [&](size_t i) { return i > at; };
        writer.edits.erase(std::remove_if(writer.edits.begin(), writer.edits.end(), past), writer.edits.end());
        writer.decisions.erase(std::remove_if(writer.decisions.begin(), writer.decisions.end(), past),
                               writer.decisions.end());
        writer.disabledOld.clear();
        writer.undoLeft = writer.redoLeft = 0;
    } else if (perMille(pattern_.oldMergeRate) && writers_.size() > 1) {
        const size_t o = (current_ + 1 + index(writers_.size() - 1)) % writers_.size();
        const Writer& other = writers_[o];
        const CommitId old = other.line[index(other.line.size())];
        bring(other.place, writer.place);
        merge(writer, old, "merge of an old commit");
    } else {
        edit(writer);
    }
    read(writer);
}

void PatternRun::read(Writer& writer) {
    CommitDatabase& db = *places_[writer.place].db;
    if (percent() < pattern_.readEditedPct) {
        measure("read of the edited documents", lastEdited_.size(), [&] {
            const auto state = writer.store->state();
            for (const uint32_t d : lastEdited_) readDocument(*state, d);
        });
    }
    if (pattern_.redraw > 0) {
        const int first = std::max(1, int(lastEdited_[0]) - pattern_.redraw / 2);
        const int last = std::min(pattern_.docs, first + pattern_.redraw - 1);
        measure("redraw", size_t(last - first + 1), [&] {
            const auto state = writer.store->state();
            for (int d = first; d <= last; ++d) readDocument(*state, uint32_t(d));
        });
    }
    if (pattern_.readAllEvery > 0 && steps_ % pattern_.readAllEvery == 0) {
        measure("read of every document", size_t(pattern_.docs), [&] {
            const auto state = writer.store->state();
            for (int d = 1; d <= pattern_.docs; ++d) readDocument(*state, uint32_t(d));
        });
    }
    const auto old = [&](const std::string& kind, const CommitId& at) {
        const uint32_t d = document();
        measure(kind, 2, [&] {
            const auto state = db.state(at);
            readDocument(*state, 1);
            readDocument(*state, d);
        });
    };
    if (percent() < pattern_.oldRandomPct) old("old state at random", writer.line[index(writer.line.size())]);
    if (percent() < pattern_.oldRotationPct)
        old("old state in rotation", writer.line[(1 + rotation_++ % 6) * (writer.line.size() - 1) / 7]);
}

// Questions asked once at N and once at 4N, most of them by a database that has evaluated
// nothing: the file opened again, or a new database over the connection in memory.
void PatternRun::probes() {
    Writer& writer = writers_[0];
    const Place& place = places_[writer.place];
    const size_t length = writer.line.size();
    if (nearBack_ == 0) {
        nearBack_ = std::min<size_t>(600, length / 3);
        deepBack_ = std::max<size_t>(1, length / 2);
    }
    const CommitId tip = writer.tip();
    const CommitId near = writer.line[length - 1 - std::min(nearBack_, length - 1)];
    const CommitId deep = writer.line[length - 1 - std::min(deepBack_, length - 1)];
    {
        // Counted apart from the meter, by a database of its own.
        const auto plain = CommitDatabase::make(place.driver->inner);
        const uint64_t walk = plain->evaluation(tip)->walkedCount();
        const uint64_t nearBetween = walk - plain->evaluation(near)->walkedCount();
        const uint64_t deepBetween = walk - plain->evaluation(deep)->walkedCount();
        for (const char* kind : nearKinds) walked(kind, nearBetween);
        for (const char* kind : deepKinds) walked(kind, deepBetween);
    }
    probe("ancestry of a commit near the head", [&] {
        EXPECT_TRUE(place.db->isAncestor(near, tip));
        EXPECT_FALSE(place.db->isAncestor(tip, near));
    });
    weigh(probedAt());
    if (pattern_.opened == 0) return;
    {
        const auto db = fresh(place);
        const auto store = CommitStore::make();
        probe("opened: use", [&] { store->use(db); });
        walked("opened: use", *store->state());
        probe("opened: first read of every document", [&] {
            const auto state = store->state();
            for (int d = 1; d <= pattern_.docs; ++d) readDocument(*state, uint32_t(d));
        });
    }
    probe("opened: ancestry of a commit near the head", [&] {
        const auto db = fresh(place);
        EXPECT_TRUE(db->isAncestor(near, tip));
        EXPECT_FALSE(db->isAncestor(tip, near));
    });
    probe("opened: heads", [&] { fresh(place)->headCommitIds(); });
    {
        // A client just connected to a server of the history, which reads it through a connection
        // of its own (in memory, the one connection, idle meanwhile).
        const auto served = std::make_unique<RemoteTest::Served>(
            place.path.empty() ? place.driver->inner : metered(CommitDatabaseSQLite::open(place.path, false)));
        const auto client = metered(served->remote);
        probe("connected: ancestry of a commit near the head", [&] {
            const auto db = CommitDatabase::make(client, budgets());
            EXPECT_TRUE(db->isAncestor(near, tip));
            EXPECT_FALSE(db->isAncestor(tip, near));
        });
        probe("connected: heads", [&] { CommitDatabase::make(client, budgets())->headCommitIds(); });
        const auto store = CommitStore::make();
        probe("connected: use", [&] { store->use(CommitDatabase::make(client, budgets())); });
        walked("connected: use", *store->state());
        probe("connected: first read of every document", [&] {
            const auto state = store->state();
            for (int d = 1; d <= pattern_.docs; ++d) readDocument(*state, uint32_t(d));
        });
    }
    probe("opened: old states in rotation", [&] {
        const auto db = fresh(place);
        for (size_t k = 1; k <= 6; ++k) {
            const auto state = db->state(writer.line[k * (length - 1) / 7]);
            readDocument(*state, 1);
            walked("opened: old states in rotation", *state);
        }
    });
    // The probes that write, on a copy of the history: the writers go on as if they had not been.
    {
        const Place copy = copied(place);
        const auto made = CommitDatabase::make(copy.driver);
        const CommitId branch = commitOn(*made, deep, "probe branch", [&](CommitMutableState& s) {
            s.set(model_.count, model_.itemKey(1), i32(-1));
        });
        probe("opened: merge of a branch from an old commit", [&] {
            const auto db = fresh(copy);
            if (db->isMergeable(tip, branch)) db->mergeCommit("probe merge", tip, branch);
        });
    }
    {
        // Two more heads, on commits as far back at 4N as at N: each merge of the reduction costs
        // what lies between the heads, counted a merge.
        const Place copy = copied(place);
        const auto made = CommitDatabase::make(copy.driver);
        for (const CommitId& at : {near, deep})
            commitOn(*made, at, "probe head",
                     [&](CommitMutableState& s) { s.set(model_.count, model_.itemKey(1), i32(-2)); });
        size_t heads = 0;
        probe(deepKinds[1], [&] {
            const auto db = fresh(copy);
            heads = db->headCommitIds().size();
            db->reduceHeads();
        });
        for (double& spent : probes_[deepKinds[1]][probedAt()]) spent /= double(std::max<size_t>(1, heads - 1));
    }
}

// What the documents weigh: a copy of a document that grew (an xarray keeps the positions it
// removed) costs more for that alone.
void PatternRun::weigh(size_t at) {
    const auto state = writers_[0].store->state();
    auto& bytes = documentBytes_[at];
    bytes.assign(size_t(pattern_.docs) + 1, 1.0);
    for (int d = 1; d <= pattern_.docs; ++d)
        if (const auto document = state->get(model_.doc, model_.itemKey(uint32_t(d)))->unwrap())
            bytes[size_t(d)] = double(CommitEvaluationCache::documentBytes(document.get()));
}

double PatternRun::documentGrowth() const {
    double most = 1;
    for (size_t d = 1; d < documentBytes_[0].size() && d < documentBytes_[1].size(); ++d)
        most = std::max(most, documentBytes_[1][d] / documentBytes_[0][d]);
    return most;
}

// Kinds whose cost is the history's by their nature: a database that has evaluated nothing
// evaluates the first state it is asked from the first commit, and an opening replays the line
// (CommitLineReplay). Their walks may grow with the history, or faster where the tip's walk at N
// held little of it (writers that had merged little yet): judged against the walk of the states
// they made. Their replays are not compared.
bool linear(const std::string& kind) {
    return kind == "opened: use" || kind == "connected: use" || kind == "opened: old states in rotation";
}
bool joining(const std::string& kind) {
    const auto named = [&](const auto& kinds) {
        return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
    };
    return named(nearKinds) || named(deepKinds);
}
bool replayUnit(int unit) {
    return unit == programs || unit == opcodes || unit == copies || unit == copiedBytes;
}
// Kinds whose step walks from an anchor, which stand anchorSpacing commits apart (or twice or four
// times that when thinned), whatever the history; at N the walk may still be shorter.
bool fromAnAnchor(const std::string& kind) {
    return kind == "old state at random" || kind == "old state in rotation" || kind == "branch from an old commit" ||
           kind == "branch from another's old commit" || kind == "ancestry of a commit near the head";
}

// The commits and headers loaded and read a commit made, over the window at N and over the last
// steps: how a pattern stopped early went.
std::string PatternRun::walkRates() const {
    const auto rate = [&](int64_t from, int64_t to) {
        const auto at = [&](int64_t made) {
            return *std::lower_bound(walks_.begin(), walks_.end(), std::make_pair(made, 0.0),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
        };
        const auto first = at(from);
        const auto last = at(to);
        return last.first > first.first ? (last.second - first.second) / double(last.first - first.first) : 0.0;
    };
    std::ostringstream out;
    out << "commits and headers loaded and read a commit: ";
    if (made_ > pattern_.n) out << rate(pattern_.n / 2, pattern_.n) << " up to N, ";
    out << rate(std::max<int64_t>(0, made_ - pattern_.n / 4), made_) << " over the last " << pattern_.n / 4;
    return out.str();
}

double PatternRun::walkGrowth(const std::string& kind) const {
    const auto found = probeWalks_.find(kind);
    if (found == probeWalks_.end() || found->second[0] < 1) return 4;
    return std::max(4.0, found->second[1] / found->second[0]);
}

void PatternRun::compare() {
    // A read replays up to a checkpoint's spacing of its document's list: where the lists are
    // shorter at N, that much a document read may come at 4N.
    const double shortLists =
        double(pattern_.n) * pattern_.perCommit < 2.0 * double(pattern_.docs) * entrySpacing ? entrySpacing / 8.0 : 0;
    const auto check = [&](const std::string& kind, const Work& first, const Work& second, const std::string& counts,
                           const std::string& worst, double documents) {
        for (int u = 0; u < unitCount; ++u) {
            if (linear(kind) && replayUnit(u)) continue;
            const double grown = (u == copiedBytes ? documentGrowth() : 1.0) *
                                 (linear(kind) || joining(kind) ? walkGrowth(kind) : 1.0) * growth;
            const double slack = units[u].slack *
                                 (fromAnAnchor(kind) ? double(CommitEvaluationCache::anchorSpacing) / 8 : 1.0) *
                                 (1 + shortLists * documents);
            if (second[u] <= grown * first[u] + slack) continue;
            std::ostringstream what;
            what << units[u].text << ": " << first[u] << " at N, " << second[u] << " at 4N" << counts << worst;
            findings_.push_back({kind, what.str()});
        }
    };
    for (const auto& [kind, tally] : tallies_) {
        if (tally.count[0] < 3 || tally.count[1] < 3) continue;
        Work first{};
        Work second{};
        for (int u = 0; u < unitCount; ++u) {
            first[u] = tally.sum[0][u] / tally.count[0];
            second[u] = tally.sum[1][u] / tally.count[1];
        }
        const double documents = tally.documents[1] / tally.count[1];
        check(kind, first, second,
              " (means of " + std::to_string(tally.count[0]) + " and " + std::to_string(tally.count[1]) + " steps)",
              "; costliest step at 4N: commit " + std::to_string(tally.mostStep[1]) + ", " +
                  std::to_string(int64_t(tally.most[1])) + " loads and headers",
              documents);
    }
    for (const auto& [kind, spent] : probes_) check(kind, spent[0], spent[1], "", "", 0);
    if (!findings_.empty() && documentGrowth() > growth) {
        std::ostringstream what;
        what << "a document grew " << documentGrowth() << " times from N to 4N";
        findings_.push_back({"documents", what.str()});
    }
}

// The commits' clock while a pattern runs: a millisecond a commit from a fixed instant, so that
// their ids, and the order of every table keyed by them, are the seed's alone.
struct RepeatableClock {
    static inline std::atomic<int64_t> ticks{0};
    static int64_t next() { return ticks.fetch_add(10'000, std::memory_order_relaxed); }
    RepeatableClock() {
        ticks = int64_t{17'000'000'000} * 10'000'000;
        setTicksSource(&next);
    }
    ~RepeatableClock() { setTicksSource(nullptr); }
};

std::vector<Finding> PatternRun::run() {
    const RepeatableClock clock;
    CommitWork::here().reset();
    CommitWork::here().measuresBytes = true;
    const auto started = std::chrono::steady_clock::now();
    setUp();
    bool probedAtN = false;
    while (made_ < 4 * int64_t(pattern_.n)) {
        step();
        // A pattern whose steps walk the history at every turn has shown it: stopped, so that a
        // long run goes on to others.
        const Work spent = meter_->now();
        const double walked = spent[loads] + spent[headers];
        walks_.emplace_back(made_, walked);
        if (ceilings_ >= 3 ||
            walked > workMost * 4 * double(pattern_.n) + perDocumentCeiling * double(documentsRead_)) {
            findings_.push_back({"pattern", "stopped at commit " + std::to_string(made_) + " of " +
                                                std::to_string(4 * pattern_.n) + ", " + walkRates()});
            // Documents that grew make each of their copies and replays dearer: said so here too,
            // where the pattern does not reach 4N.
            if (probedAtN) {
                weigh(1);
                if (documentGrowth() > growth) {
                    std::ostringstream what;
                    what << "a document grew " << documentGrowth() << " times from N to commit " << made_;
                    findings_.push_back({"documents", what.str()});
                }
            }
            CommitWork::here().measuresBytes = false;
            return findings_;
        }
        if (abandonAfter > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > abandonAfter) {
            std::printf("  abandoned after %.0f s at commit %lld of %lld: too slow to finish, not judged\n",
                        abandonAfter, static_cast<long long>(made_), static_cast<long long>(4 * pattern_.n));
            CommitWork::here().measuresBytes = false;
            abandoned = true;
            return {};
        }
        if (!probedAtN && made_ >= pattern_.n) {
            probes();
            probedAtN = true;
        }
    }
    probes();
    compare();
    CommitWork::here().measuresBytes = false;
    return findings_;
}

std::string report(const Pattern& pattern, const std::vector<Finding>& findings) {
    std::ostringstream out;
    out << "seed " << pattern.seed << ", pattern: " << pattern.text() << "\n";
    for (const Finding& finding : findings) out << "  " << finding.kind << ": " << finding.what << "\n";
    out << "  replay: --seed " << pattern.seed << " --pattern '" << pattern.text() << "'\n";
    return out.str();
}

// The value after `name` among the binary's arguments ("" for the last one).
std::optional<std::string> argument(const std::string& name) {
    const auto arguments = testing::internal::GetArgvs();
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i] == name) return i + 1 < arguments.size() ? arguments[i + 1] : "";
    return std::nullopt;
}

// A failing pattern cut down, field by field, to the simplest one whose findings still name the
// kind of step of its first finding.
Pattern minimized(Pattern pattern, const std::string& kind) {
    for (const char* name : patternNames) {
        for (const int value : simpler(name, pattern.value(name))) {
            if (value >= pattern.value(name)) continue;
            Pattern cut = pattern;
            cut.change(std::string(name) + "=" + std::to_string(value));
            const auto findings = PatternRun(cut).run();
            const bool kept = std::any_of(findings.begin(), findings.end(),
                                          [&](const Finding& finding) { return finding.kind == kind; });
            std::printf("  %s=%d: %s\n", name, value, kept ? "still fails" : "passes");
            std::fflush(stdout);
            if (kept) {
                pattern = cut;
                break;
            }
        }
    }
    return pattern;
}

}  // namespace CostFuzz

// Patterns of the seeds below (each its pattern's cost at 4N within its bound), or with
// arguments, one seed replayed or new seeds for as long as asked.
TEST(CommitCostFuzz, EveryKindOfStepCostsTheSameAtFourTimesTheHistory) {
    using namespace CostFuzz;
    const auto seconds = argument("--seconds");
    const auto seed = argument("--seed");
    const auto changes = argument("--pattern");
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    // Each a seed and the changes of its pattern: the families that stay within their bounds.
    struct Tried {
        uint64_t seed;
        std::string changes;
    };
    const std::string alone =
        "imports=0 writers=1 files=0 onFile=0 mergeEvery=0 branchRate=0 oldMergeRate=0 undoRate=0 oldDecisionRate=0 "
        "metaDecisionRate=0 opened=0 n=1024 ";
    std::vector<Tried> list;
    // Started no later than this many seconds after the first: a sanitized build runs few.
    double limit = 15;
    if (seed) {
        list.push_back({std::stoull(*seed), changes.value_or("")});
    } else if (seconds) {
        limit = std::stod(*seconds);
        std::random_device device;
        const uint64_t first = (uint64_t(device()) << 20) ^ device();
        for (uint64_t i = 0; i < 1000000; ++i) list.push_back({first + i, changes.value_or("")});
    } else {
        list = {
            // Edits, a few undos and decisions on old commits, on a file, as drawn.
            {8, ""},
            // Undo and redo runs over field and map changes.
            {11, alone + "docs=10 together=10 wInsertAt=0 wInsertEnd=0 wRemove=0 wUpdate=0 wField=5 wMapPut=3 "
                         "undoRate=50 undoRun=20 redoPct=50 readEditedPct=100"},
            // An editor: edits of every kind, its documents read after each step, old states.
            {7,
             alone + "docs=20 together=20 readEditedPct=50 redraw=5 readAllEvery=100 oldRandomPct=5 oldRotationPct=5"},
            // Undo and redo runs of hundreds over an xarray's inserts and removes, on a file.
            {1, alone + "docs=11 together=11 cap=6 hotDocs=11 hotPct=31 wField=0 wCount=5 wMapPut=0 wSetRemove=1 "
                        "wInsertAt=10 wInsertEnd=4 wRemove=4 wUpdate=0 perCommit=16 undoRate=29 undoRun=342 redoPct=56 "
                        "oldDecisionRate=3 metaDecisionRate=6 onFile=1 readEditedPct=12 readAllEvery=22 redraw=0 "
                        "oldRandomPct=0 oldRotationPct=0"},
        };
    }
    int tried = 0;
    int failed = 0;
    int abandoned = 0;
    for (const Tried& one : list) {
        if (tried > 0 && elapsed() > limit) break;
        const uint64_t s = one.seed;
        Pattern pattern = draw(s);
        ASSERT_TRUE(pattern.change(one.changes)) << one.changes;
        const double before = elapsed();
        if (seconds || seed) {
            std::printf("pattern %d: seed %llu: %s\n", tried + 1, static_cast<unsigned long long>(s),
                        pattern.text().c_str());
            std::fflush(stdout);
        }
        PatternRun patternRun(pattern);
        if (seconds) patternRun.abandonAfter = std::max(600.0, limit / 6);
        const auto findings = patternRun.run();
        ++tried;
        abandoned += patternRun.abandoned;
        std::printf("pattern %d, %.1f s: %s", tried, elapsed() - before,
                    patternRun.abandoned ? ("seed " + std::to_string(s) + " abandoned\n").c_str()
                    : findings.empty()   ? ("seed " + std::to_string(s) + " within bounds\n").c_str()
                                         : report(pattern, findings).c_str());
        std::fflush(stdout);
        if (!findings.empty()) {
            ++failed;
            ADD_FAILURE() << report(pattern, findings);
            if (const auto kind = argument("--minimize")) {
                // The kind named after the flag, else the first finding's.
                const bool named = !kind->empty() && kind->rfind("--", 0) != 0;
                const Pattern cut = minimized(pattern, named ? *kind : findings[0].kind);
                std::printf("minimized: %s", report(cut, PatternRun(cut).run()).c_str());
            }
        }
    }
    std::printf("%d patterns tried, %d over their bounds, %d abandoned\n", tried, failed, abandoned);
}
