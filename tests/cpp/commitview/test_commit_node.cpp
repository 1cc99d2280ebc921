// The commit tree of a database (CommitNode::build) and its grid layout
// (CommitNodeGridBuilder::build): placement, order of children, what is left out, and
// histories far deeper than the call stack.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Oktra_CommitNode.h"
#include "Oktra_SQLite.h"
#include "commitstate/commit_state_support.h"

using namespace Oktra;
using namespace StateTest;

// Inside the runtime's namespace, where the operation rows name their types unqualified.
namespace Oktra::StateTestSupport {

// A driver that forwards every operation and lists one commit id more than it holds.
#define VIEW_TEST_FORWARD(name, pythonName, Result, parameters, arguments, tx) \
    Result name parameters override {                                          \
        return forward<Result>(#name, [&] { return inner->name arguments; });  \
    }

class ListingDriver final : public CommitDatabasing {
public:
    ListingDriver(std::shared_ptr<CommitDatabasing> driver, const CommitId& extra)
        : inner(std::move(driver)), extra(extra) {}

    OKTRA_COMMIT_DATABASING_OPERATIONS(VIEW_TEST_FORWARD)

private:
    template <class Result, class Call>
    Result forward(std::string_view name, Call call) {
        if constexpr (std::is_same_v<Result, CommitIdSet>) {
            CommitIdSet ids = call();
            if (name == "commitIds") ids.insert(extra);
            return ids;
        } else {
            return call();
        }
    }

    std::shared_ptr<CommitDatabasing> inner;
    CommitId extra;
};

#undef VIEW_TEST_FORWARD

}  // namespace Oktra::StateTestSupport

namespace {

// A database written through its driver, with the timestamps the test chooses.
struct Graph {
    Model model;
    std::shared_ptr<CommitDatabasing> driver = [&] {
        auto sqlite = CommitDatabaseSQLite::createInMemory();
        sqlite->extendDefinitions(model.definitions);
        return std::shared_ptr<CommitDatabasing>(sqlite);
    }();
    std::map<std::string, CommitId> ids{{"R", CommitId()}};
    std::map<CommitId, std::string> names{{CommitId(), "R"}};

    // `name` on `parent` (a name given before, "R" for none) at `time`.
    CommitId add(const std::string& name, const std::string& parent, double time,
                 CommitType type = CommitType::Mutations, const std::string& target = "R") {
        const auto data = commitData(ids.at(parent), time, name, type, ids.at(target));
        driver->createCommitData(data);
        const CommitId id = data->header()->commitId();
        ids[name] = id;
        names[id] = name;
        return id;
    }
    std::shared_ptr<CommitDatabase> database() const { return CommitDatabase::make(driver); }
};

// The tree as text, depth first: "R(A(B(D) C))".
std::string treeText(const CommitNode& node, const std::map<CommitId, std::string>& names) {
    std::string text;
    struct Step {
        const CommitNode* node;
        bool close;
    };
    std::vector<Step> stack{{&node, false}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        if (step.close) {
            text += ')';
            continue;
        }
        if (!text.empty() && text.back() != '(') text += ' ';
        text += names.at(step.node->header()->commitId());
        if (step.node->children().empty()) continue;
        text += '(';
        stack.push_back({nullptr, true});
        const auto& children = step.node->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({it->get(), false});
    }
    return text;
}

// Every placed node as "name:row,column", in the order of the commit names.
std::string placesText(const CommitNodeGridBuilder& grid, const std::map<CommitId, std::string>& names) {
    std::map<std::string, std::string> places;
    for (const auto& [id, node] : grid.nodes())
        places[names.at(id)] = std::to_string(node->row()) + "," + std::to_string(node->column());
    std::string text;
    for (const auto& [name, place] : places) text += (text.empty() ? "" : " ") + name + ":" + place;
    return text;
}

// The parent of every grid is the grid of its commit's parent, and lists it among its children.
void expectLinkedToParents(const CommitNodeGridBuilder& grid) {
    for (const auto& [id, node] : grid.nodes()) {
        const auto parent = node->parent();
        if (id == CommitId()) {
            EXPECT_EQ(parent, nullptr);
            EXPECT_EQ(node, grid.root());
            continue;
        }
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent, grid.nodes().at(node->header()->parentId()));
        EXPECT_EQ(node->row(), parent->row() + 1);
        const auto& siblings = parent->children();
        EXPECT_NE(std::find(siblings.begin(), siblings.end(), node), siblings.end());
    }
}

}  // namespace

// Children by time whatever their ids; a first child keeps its parent's column, a later one
// opens a column after everything its earlier siblings' subtrees used.
TEST(CommitNode, LaysATreeOutDepthFirst) {
    struct Case {
        const char* what;
        std::vector<std::tuple<std::string, std::string, double>> commits;  // name, parent, time
        std::string tree;
        std::string places;
        uint64_t rowMax;
        uint64_t columnMax;
    };
    const std::vector<Case> cases = {
        {"B before C",
         {{"A", "R", 1}, {"B", "A", 2}, {"C", "A", 3}, {"D", "B", 4}},
         "R(A(B(D) C))",
         "A:1,0 B:2,0 C:2,1 D:3,0 R:0,0",
         3,
         1},
        {"C before B",
         {{"A", "R", 1}, {"B", "A", 3}, {"C", "A", 2}, {"D", "B", 4}},
         "R(A(C B(D)))",
         "A:1,0 B:2,1 C:2,0 D:3,1 R:0,0",
         3,
         1},
        {"a second root child after a forked first",
         {{"A", "R", 1}, {"B", "R", 5}, {"C", "A", 2}, {"D", "A", 3}},
         "R(A(C D) B)",
         "A:1,0 B:1,2 C:2,0 D:2,1 R:0,0",
         2,
         2},
        {"a chain", {{"A", "R", 1}, {"B", "A", 2}, {"C", "B", 3}}, "R(A(B(C)))", "A:1,0 B:2,0 C:3,0 R:0,0", 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Graph graph;
        for (const auto& [name, parent, time] : c.commits) graph.add(name, parent, time);
        const auto root = CommitNode::build(*graph.database());
        EXPECT_EQ(treeText(*root, graph.names), c.tree);
        const auto grid = CommitNodeGridBuilder::build(root);
        EXPECT_EQ(placesText(*grid, graph.names), c.places);
        EXPECT_EQ(grid->rowMax(), c.rowMax);
        EXPECT_EQ(grid->columnMax(), c.columnMax);
        expectLinkedToParents(*grid);
    }
}

TEST(CommitNode, AnEmptyDatabaseGivesTheRootAlone) {
    Graph graph;
    const auto root = CommitNode::build(*graph.database());
    const CommitHeader& header = *root->header();
    EXPECT_EQ(header.commitId(), CommitId());
    EXPECT_EQ(header.parentId(), CommitId());
    EXPECT_EQ(header.targetId(), CommitId());
    EXPECT_EQ(header.timestamp(), 0.0);
    EXPECT_EQ(header.label(), "Root");
    EXPECT_EQ(header.type(), static_cast<int32_t>(CommitType::Mutations));
    EXPECT_TRUE(root->children().empty());
    const auto grid = CommitNodeGridBuilder::build(root);
    EXPECT_EQ(grid->nodes().size(), 1u);
    EXPECT_EQ(grid->root()->header(), root->header());
    EXPECT_EQ(grid->root()->parent(), nullptr);
    EXPECT_EQ(placesText(*grid, graph.names), "R:0,0");
    EXPECT_EQ((std::pair{grid->rowMax(), grid->columnMax()}), (std::pair<uint64_t, uint64_t>{0, 0}));
}

TEST(CommitNode, ChildrenOfEqualTimesComeInAscendingId) {
    Graph graph;
    graph.add("A", "R", 1);
    std::vector<CommitId> children;
    for (const char* name : {"x", "y", "z", "w"}) children.push_back(graph.add(name, "A", 7));
    graph.add("early", "A", 6);
    std::sort(children.begin(), children.end());
    const auto root = CommitNode::build(*graph.database());
    std::vector<CommitId> built;
    for (const auto& child : root->children().front()->children()) built.push_back(child->header()->commitId());
    ASSERT_EQ(built.size(), 5u);
    EXPECT_EQ(built.front(), graph.ids.at("early"));
    EXPECT_EQ(std::vector<CommitId>(built.begin() + 1, built.end()), children);
}

// The rows stored in descending id order: the order among equal times is the ids', not the file's.
TEST(CommitNode, EqualTimesTakeTheIdOrderWhateverTheRowOrder) {
    Graph graph;
    const CommitId a = graph.add("A", "R", 1);
    std::vector<CommitDataPtr> children;
    for (int i = 0; i < 12; ++i) children.push_back(commitData(a, 7, "c" + std::to_string(i), CommitType::Mutations));
    std::sort(children.begin(), children.end(),
              [](const auto& x, const auto& y) { return y->header()->commitId() < x->header()->commitId(); });
    for (const auto& child : children) graph.driver->createCommitData(child);
    const auto root = CommitNode::build(*graph.database());
    std::vector<CommitId> built;
    for (const auto& child : root->children().front()->children()) built.push_back(child->header()->commitId());
    std::vector<CommitId> expected;
    for (auto it = children.rbegin(); it != children.rend(); ++it) expected.push_back((*it)->header()->commitId());
    EXPECT_EQ(built, expected);
}

// A crafted table without its key: an id listed twice keeps the node of its first row, and a row
// under the root's id leaves the root as it is.
TEST(CommitNode, AnIdListedTwiceKeepsItsFirstNode) {
    Graph graph;
    const std::string a = CommitId::fromData(std::string("a").data(), 1).encoded();
    const std::string zero(40, '0');
    const auto row = [&](const std::string& id, const std::string& parent, const std::string& label) {
        return "('" + id + "', '" + parent + "', 1.0, '" + label + "', 0, '" + zero + "', x'')";
    };
    std::dynamic_pointer_cast<CommitDatabaseSQLite>(graph.driver)
        ->sqlite()
        ->exec(
            "DROP TABLE ox_commit; CREATE TABLE ox_commit (commit_id TEXT, parent_id TEXT, timestamp REAL, label TEXT, "
            "type INTEGER, target_id TEXT, data BLOB); INSERT INTO ox_commit VALUES " +
            row(a, zero, "first") + ", " + row(a, zero, "second") + ", " + row(zero, a, "zero"));
    const auto root = CommitNode::build(*graph.database());
    EXPECT_EQ(root->header()->label(), "Root");
    ASSERT_EQ(root->children().size(), 1u);
    EXPECT_EQ(root->children().front()->header()->label(), "first");
    EXPECT_TRUE(root->children().front()->children().empty());
    EXPECT_EQ(CommitNodeGridBuilder::build(root)->nodes().size(), 2u);
}

// Merges, disables and enables are commits like the others: each has one place, under its
// parent; a merge target's subtree stays where its own parent puts it. A commit whose parent is
// missing is left out with everything above it.
TEST(CommitNode, EveryCommitOnceUnderItsParent) {
    Graph graph;
    graph.add("A", "R", 1);
    graph.add("B", "A", 2);
    graph.add("T", "A", 3);
    graph.add("off", "B", 4, CommitType::Disable, "B");
    graph.add("on", "off", 5, CommitType::Enable, "B");
    graph.add("M", "on", 6, CommitType::Merge, "T");
    graph.add("N", "M", 7);
    const auto missing =
        commitData(CommitId::fromData(std::string("nowhere").data(), 7), 8, "lost", CommitType::Mutations);
    graph.driver->createCommitData(missing);
    const auto aboveMissing = commitData(missing->header()->commitId(), 9, "above", CommitType::Mutations);
    graph.driver->createCommitData(aboveMissing);

    const auto db = graph.database();
    const auto root = CommitNode::build(*db);
    EXPECT_EQ(treeText(*root, graph.names), "R(A(B(off(on(M(N)))) T))");
    const auto grid = CommitNodeGridBuilder::build(root);
    EXPECT_EQ(placesText(*grid, graph.names), "A:1,0 B:2,0 M:5,0 N:6,0 R:0,0 T:2,1 off:3,0 on:4,0");
    EXPECT_EQ(grid->nodes().size(), db->commitIds().size() - 2 + 1);
    expectLinkedToParents(*grid);
}

TEST(CommitNode, AnUnreadableHeaderFailsTheBuild) {
    Graph graph;
    graph.add("A", "R", 1);
    const CommitId unknown = CommitId::fromData(std::string("nowhere").data(), 7);
    const auto db = CommitDatabase::make(std::make_shared<StateTestSupport::ListingDriver>(graph.driver, unknown));
    const Error expected = raised([&] { db->commitHeader(unknown); });
    const Error error = raised([&] { CommitNode::build(*db); });
    EXPECT_EQ(error.component(), expected.component());
    EXPECT_EQ(error.code(), expected.code());
    EXPECT_EQ(error.message(), expected.message());
}

// A history far longer than the call stack builds, lays out and is released node by node, also
// while a caller still holds a node in the middle.
TEST(CommitNode, AHundredThousandCommitsInOneColumn) {
    const uint64_t total = 100000;
    Graph graph;
    graph.driver->beginTransaction(0);
    CommitId parent;
    CommitId middle;
    for (uint64_t i = 0; i < total; ++i) {
        const auto data = commitData(parent, 1000.0 + static_cast<double>(i), "c", CommitType::Mutations);
        graph.driver->createCommitData(data);
        parent = data->header()->commitId();
        if (i == total / 2) middle = parent;
    }
    graph.driver->commit();
    const CommitId last = parent;

    auto root = CommitNode::build(*graph.database());
    auto grid = CommitNodeGridBuilder::build(root);
    EXPECT_EQ(grid->rowMax(), total);
    EXPECT_EQ(grid->columnMax(), 0u);
    EXPECT_EQ(grid->nodes().size(), total + 1);
    EXPECT_EQ(grid->nodes().at(last)->row(), total);
    EXPECT_EQ(grid->nodes().at(last)->parent()->children().front(), grid->nodes().at(last));

    // The tree goes first, then the grid while a caller still holds a node in the middle.
    std::shared_ptr<CommitNodeGrid> held = grid->nodes().at(middle);
    root.reset();
    grid.reset();
    EXPECT_EQ(held->parent(), nullptr);  // released with the builder
    EXPECT_EQ(held->row(), total / 2 + 1);
    uint64_t below = 0;
    for (const CommitNodeGrid* node = held.get(); !node->children().empty(); node = node->children().front().get())
        ++below;
    EXPECT_EQ(below, total - held->row());
    held.reset();
}
