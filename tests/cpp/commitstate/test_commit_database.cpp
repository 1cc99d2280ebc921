// The commit database facade: making commits and what it checks first, deletion and reset,
// head reduction, forwarding, ancestry, the definitions it keeps, and its commit cache.

#include "commitstate/commit_state_support.h"

#include <algorithm>

#include "Oktra_BlobInfo.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_BlobStream.h"

using namespace Oktra;
using namespace StateTest;

namespace {

// Raising component and error domain that the refusals below are matched against. The one error
// expected from another domain, the null mutable state, spells its domain out at the call.
const std::string database = "Oktra.CommitDatabase";
const std::string commitErrors = "CommitErrors";

// Text of the code 0 error. It is shared because the same wording is expected from state(),
// commitMutations, disableCommit, enableCommit and mergeCommit when they are given an id that is
// not stored.
std::string missing(const CommitId& id) {
    return "Missing commit " + id.encoded() + ".";
}

// first <- second <- third, and a sibling of second on first.
struct Line {
    // Members are initialized in declaration order, and each initializer uses those above it: db
    // needs model, each commit needs db and its parent. Reordering them would read members not yet
    // constructed. The result has two heads, third with item 1 at 3 and sibling with item 1 at 1
    // and item 2 at 9.
    Model model;
    std::shared_ptr<CommitDatabase> db = memoryDatabase(model);
    CommitId first = commitOn(*db, CommitId(), "first",
                              [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(1)); });
    CommitId second =
        commitOn(*db, first, "second", [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(2)); });
    CommitId third =
        commitOn(*db, second, "third", [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(3)); });
    CommitId sibling =
        commitOn(*db, first, "sibling", [&](CommitMutableState& s) { s.set(model.count, model.itemKey(2), i32(9)); });
};

}  // namespace

// Follows one commit from recording to reading back: header fields, head and first commit, then
// the per-state document cache and its counters.
TEST(CommitDatabase, FirstCommitOfAStateThatSetsOneDocument) {
    Model model;
    auto db = CommitDatabase::createInMemory();
    db->extendDefinitions(model.definitions);
    auto mutable_ = CommitMutableState::make(db->initialState());
    mutable_->set(model.doc, model.itemKey(1), model.docOf(7, {1, 2}, {{"a", 1}}));
    const CommitId id = db->commitMutations("first", mutable_);

    const auto header = db->commitHeader(id);
    // A first commit has the invalid id as its parent, which encodes as forty zeros. The target is
    // invalid too, because a mutations commit points at no other commit.
    EXPECT_EQ(header->parentId().encoded(), std::string(40, '0'));
    EXPECT_EQ(header->label(), "first");
    EXPECT_EQ(header->type(), static_cast<int32_t>(CommitType::Mutations));
    EXPECT_FALSE(header->targetId().isValid());
    EXPECT_EQ(db->firstCommitId(), id);
    EXPECT_EQ(db->headCommitIds(), CommitIdSet{id});

    const auto state = db->state(id);
    EXPECT_EQ(state->commitId(), id);
    // Compares with a freshly built document through its representation, so the value has survived
    // encoding, storing and decoding.
    EXPECT_EQ(documentText(*state, model.doc, model.itemKey(1)), model.docOf(7, {1, 2}, {{"a", 1}})->representation());
    EXPECT_EQ(documentText(*state, model.doc, model.itemKey(1)), documentText(*state, model.doc, model.itemKey(1)));
    // documentText has run three times on this state by now, once in the first comparison and
    // twice in the second. The first call missed and filled the cache, the other two hit it: 3
    // requests, 2 hits. Another read added above this line changes both numbers.
    EXPECT_EQ(state->cacheRequests(), 3u);
    EXPECT_EQ(state->cacheHits(), 2u);

    // A second state of the same commit starts with its own counters at zero. Its hit rate before
    // any request must be 0, not the result of dividing by zero. One miss and one hit then give 1
    // / 2 = 0.5.
    const auto again = db->state(id);
    EXPECT_EQ(again->cacheHitRate(), 0.0f);
    again->get(model.doc, model.itemKey(1));
    again->get(model.doc, model.itemKey(1));
    EXPECT_EQ(again->cacheRequests(), 2u);
    EXPECT_EQ(again->cacheHits(), 1u);
    EXPECT_EQ(again->cacheHitRate(), 0.5f);
}

// The invalid id is a legal argument to state() and stands for the empty state before any commit,
// even when the database holds commits. Any other id that is not stored is an error.
TEST(CommitDatabase, InitialStateAndTheStateOfTheInvalidIdAreEmpty) {
    Line line;
    for (const auto& state : {line.db->initialState(), line.db->state(CommitId())}) {
        EXPECT_FALSE(state->commitId().isValid());
        EXPECT_TRUE(state->evalActions().empty());
        EXPECT_FALSE(state->has(line.model.count, line.model.itemKey(1)));
        EXPECT_EQ(documentText(*state, line.model.count, line.model.itemKey(1)), "none");
        EXPECT_EQ(state->keys(line.model.count)->size(), 0u);
        // An empty state still carries the database's definitions, and the comparison is with the
        // very object that definitions() returns. Mutable states made from it depend on this to be
        // accepted at commit.
        EXPECT_EQ(state->definitions(), line.db->definitions());
    }
    // Builds a valid id that belongs to no commit; 7 is the length of the text. The temporary
    // string lives until the end of the full expression, so the pointer holds during the call.
    const CommitId unknown = CommitId::fromData(std::string("unknown").data(), 7);
    EXPECT_STATE_ERROR(line.db->state(unknown), database, commitErrors, 0, missing(unknown));
}

// Every refusal comes before anything is written: the file holds the same commits afterwards.
TEST(CommitDatabase, RefusedCommitsLeaveTheFileAsItWas) {
    Line line;
    auto& db = *line.db;
    const CommitId unknown = CommitId::fromData(std::string("unknown").data(), 7);
    // The message names the parent of the merge first and its target second, so each case passes
    // its ids in the order of its mergeCommit call.
    const auto notMergeable = [](const CommitId& a, const CommitId& b) {
        return "commit " + a.encoded() + " and " + b.encoded() +
               " is not mergeable (one is the ancestor of the other).";
    };
    // A mutable state over a commit that is deleted before the commit is made.
    const auto doomed = db.state(line.sibling);
    // The state has to be taken while the sibling is still stored, since state() raises an error
    // for a deleted commit. The deletion then comes between recording and committing, so
    // commitMutations must check the parent again by itself.
    auto overDeleted = CommitMutableState::make(doomed);
    overDeleted->set(line.model.count, line.model.itemKey(3), i32(3));
    db.deleteCommit(line.sibling);

    // A blob id is computed from layout and bytes alone, so one can be made for a blob that was
    // never stored. Setting it in a mutable state is accepted; the missing blob is only reported
    // when the state is committed.
    const BlobId absent(BlobLayout(BlobLayout::UChar, 1), Blob{1, 2, 3});
    auto namingABlob = CommitMutableState::make(db.state(line.third));
    namingABlob->set(line.model.photo, line.model.itemKey(1), ValueBlobId::make(absent));

    // The call is kept as a function so that nothing runs while the table is built; each one runs
    // inside the loop, under its own trace.
    struct Case {
        const char* what;
        std::function<void()> call;
        int64_t code;
        std::string message;
    };
    // Two answers are easy to mistake. The invalid id is a fine parent for a first mutations
    // commit but counts as missing for a disable. Deleting an unknown commit is reported as not
    // being a head, code 11, and not as a missing commit, code 0.
    const std::vector<Case> cases = {
        {"disable on the invalid parent", [&] { db.disableCommit("l", CommitId(), line.first); }, 0,
         missing(CommitId())},
        {"disable of an unknown target", [&] { db.disableCommit("l", line.third, unknown); }, 0, missing(unknown)},
        {"enable on an unknown parent", [&] { db.enableCommit("l", unknown, line.first); }, 0, missing(unknown)},
        {"enable of an unknown target", [&] { db.enableCommit("l", line.third, unknown); }, 0, missing(unknown)},
        {"merge on an unknown parent", [&] { db.mergeCommit("l", unknown, line.first); }, 0, missing(unknown)},
        {"merge of an unknown target", [&] { db.mergeCommit("l", line.third, unknown); }, 0, missing(unknown)},
        {"merge with the parent", [&] { db.mergeCommit("l", line.second, line.first); }, 2,
         notMergeable(line.second, line.first)},
        {"merge with a child", [&] { db.mergeCommit("l", line.first, line.third); }, 2,
         notMergeable(line.first, line.third)},
        {"merge with itself", [&] { db.mergeCommit("l", line.third, line.third); }, 2,
         notMergeable(line.third, line.third)},
        {"mutations over a deleted commit", [&] { db.commitMutations("l", overDeleted); }, 0, missing(line.sibling)},
        {"mutations naming a missing blob", [&] { db.commitMutations("l", namingABlob); }, 20,
         "Missing blob " + absent.representation() + "."},
        {"delete of a commit with a child", [&] { db.deleteCommit(line.second); }, 11,
         line.second.encoded() + " is not a head."},
        {"delete of an unknown commit", [&] { db.deleteCommit(unknown); }, 11, unknown.encoded() + " is not a head."},
    };
    // Taken after the sibling was deleted, so it holds first, second and third. It is compared
    // after every case and not just at the end, so that a refusal that did write is reported under
    // its own name.
    const CommitIdSet before = db.commitIds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STATE_ERROR(c.call(), database, commitErrors, c.code, c.message);
        EXPECT_EQ(db.commitIds(), before);
    }
    // Stays out of the table because the loop there expects the commit error domain, while a null
    // argument is reported from the container one.
    EXPECT_STATE_ERROR(db.commitMutations("l", nullptr), database, "ContainerErrors", 0,
                       "Unexpected null value [Oktra::CommitDatabase::commitMutations].");
}

// Two blobs are missing at once, and the error must name a predictable one. After both are stored,
// the same mutable state has to commit.
TEST(CommitDatabase, MissingBlobsAreNamedSmallestFirstAndStoredOnesPass) {
    Model model;
    auto db = memoryDatabase(model);
    const Blob one{1}, two{2, 2};
    const BlobLayout layout(BlobLayout::UChar, 1);
    std::vector<BlobId> ids = {BlobId(layout, one), BlobId(layout, two)};
    std::sort(ids.begin(), ids.end());
    auto mutable_ = CommitMutableState::make(db->initialState());
    // The larger id is recorded first, under item 1, and the smaller one second. A check that
    // reported blobs in the order they were recorded would name ids[1] and fail here.
    mutable_->set(model.photo, model.itemKey(1), ValueBlobId::make(ids[1]));
    mutable_->set(model.photo, model.itemKey(2), ValueBlobId::make(ids[0]));

    EXPECT_STATE_ERROR(db->commitMutations("l", mutable_), database, commitErrors, 20,
                       "Missing blob " + ids[0].representation() + ".");
    // Storing the same bytes under the same layout twice gives the same id and is no error.
    EXPECT_EQ(db->createBlob(layout, one), BlobId(layout, one));
    EXPECT_EQ(db->createBlob(layout, one), BlobId(layout, one));
    EXPECT_EQ(db->createBlob(layout, two), BlobId(layout, two));
    // Neither the refused commit nor the stored blobs left a commit behind.
    EXPECT_TRUE(db->commitIds().empty());
    // The refusal did not use up the mutable state: it commits unchanged once its blobs exist.
    const CommitId id = db->commitMutations("l", mutable_);
    EXPECT_EQ(documentText(*db->state(id), model.photo, model.itemKey(2)), ValueBlobId::make(ids[0])->representation());
}

TEST(CommitDatabase, BlobStreamsStoreWhatCreateBlobStores) {
    Model model;
    auto db = memoryDatabase(model);
    const BlobLayout layout(BlobLayout::UChar, 1);
    const Blob bytes{1, 2, 3, 4, 5};
    // The stream is told its full size up front. Five bytes arrive in pieces of 2 and 3, and the
    // id must equal the one computed over all five at once, so the way the bytes are cut does not
    // matter.
    auto stream = db->blobStreamCreate(layout, bytes.size());
    db->blobStreamAppend(stream, bytes.data(), 2);
    db->blobStreamAppend(stream, bytes.data() + 2, 3);
    const BlobId id = db->blobStreamClose(stream);
    EXPECT_EQ(id, BlobId(layout, bytes));
    EXPECT_EQ(db->blob(id), bytes);

    // A stream closed short is dropped, and its bytes never become a blob.
    auto shortStream = db->blobStreamCreate(layout, 4);
    // Only 2 of the 4 announced bytes are appended, which makes the close below fail.
    db->blobStreamAppend(shortStream, bytes.data(), 2);
    // The error itself is not examined; what counts is the check after it, that the only stored
    // blob is still the first one.
    raised([&] { db->blobStreamClose(shortStream); });
    EXPECT_EQ(db->blobIds(), BlobIdSet{id});
}

TEST(CommitDatabase, DisableAndEnableTakeAnyStoredTarget) {
    Line line;
    // The target need not be an ancestor of the parent, nor a mutations commit.
    const CommitId d = line.db->disableCommit("d", line.third, line.sibling);
    // The parent and the target are the same commit here, and that commit is itself a disable.
    const CommitId e = line.db->enableCommit("e", d, d);
    EXPECT_EQ(line.db->commitHeader(d)->targetId(), line.sibling);
    EXPECT_EQ(line.db->commitHeader(e)->targetId(), d);
    EXPECT_EQ(line.db->commitHeader(e)->type(), static_cast<int32_t>(CommitType::Enable));
    EXPECT_EQ(line.db->commitHeader(d)->label(), "d");
}

// Only parent links and the targets of merges make an ancestor. The target of a disable is a
// reference and gives no descent.
TEST(CommitDatabase, AncestryFollowsParentsAndMergeTargetsOnly) {
    Line line;
    auto& db = *line.db;
    const CommitId merge = db.mergeCommit("m", line.third, line.sibling);
    const CommitId disable = db.disableCommit("d", merge, line.sibling);
    // Its parent is first and its target is third. That separates the two kinds of link: third
    // must not count as an ancestor, although offside names it.
    const CommitId offside = db.disableCommit("o", line.first, line.third);
    struct Case {
        const char* what;
        CommitId ancestor;
        CommitId descendant;
        bool expected;
    };
    // The invalid id behaves as the root of everything: it is an ancestor of every commit and of
    // itself, while no commit is an ancestor of it. The sibling is reached from the disable by
    // going to its parent, the merge, and from there to the merge's target.
    const std::vector<Case> cases = {
        {"itself", line.second, line.second, true},           {"the invalid id itself", CommitId(), CommitId(), true},
        {"the parent", line.second, line.third, true},        {"a grandparent", line.first, line.third, true},
        {"a child", line.third, line.second, false},          {"through a merge target", line.sibling, merge, true},
        {"through a merge parent", line.second, merge, true}, {"past a disable", line.sibling, disable, true},
        {"a target only", line.third, offside, false},        {"a sibling", line.sibling, line.third, false},
        {"of the invalid id", line.first, CommitId(), false}, {"the invalid id of anything", CommitId(), merge, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db.isAncestor(c.ancestor, c.descendant), c.expected);
    }
    // Two commits are mergeable when neither is an ancestor of the other. Being the target of a
    // disable does not stand in the way, but having been merged already does, as the last line
    // shows for sibling.
    EXPECT_TRUE(db.isMergeable(line.third, offside));
    EXPECT_FALSE(db.isMergeable(line.first, line.third));
    EXPECT_FALSE(db.isMergeable(line.third, line.first));
    EXPECT_FALSE(db.isMergeable(merge, line.sibling));
}

// Merges over merges: the paths from the top to the root double at each level, the commits
// only grow by three. Asking about a commit that is no ancestor explores all of them.
TEST(CommitDatabase, AncestryOverALadderOfMergesVisitsEachCommitOnce) {
    Model model;
    auto db = memoryDatabase(model);
    CommitId top =
        commitOn(*db, CommitId(), "root", [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(0)); });
    const CommitId outsider = commitOn(*db, top, "outsider", [](CommitMutableState&) {});
    // Followed, as a head is not: nothing ends the walk early.
    commitOn(*db, outsider, "after the outsider", [](CommitMutableState&) {});
    // With 48 levels there are 2^48 paths from the top to the root but only 1 + 3 * 48 = 145
    // commits on them. A walk that did not remember visited commits would in practice never
    // finish.
    const int levels = 48;
    for (int level = 0; level < levels; ++level) {
        const std::string n = std::to_string(level);
        // The two branches of a level touch different documents, left a field of doc and right the
        // count, so the final count comes from the right branches alone.
        const CommitId left = commitOn(*db, top, "left " + n, [&](CommitMutableState& s) {
            s.update(model.doc, model.itemKey(1), field("n"), i32(level));
        });
        const CommitId right = commitOn(
            *db, top, "right " + n, [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(level)); });
        top = db->mergeCommit("merge " + n, left, right);
    }
    EXPECT_TRUE(db->isMergeable(top, outsider));
    EXPECT_TRUE(db->isAncestor(db->firstCommitId().value(), top));
    // A fresh object reads each commit from the driver once, however many merges reach it.
    auto counting = std::make_shared<CountingDriver>(db->databasing());
    auto fresh = CommitDatabase::make(counting);
    EXPECT_FALSE(fresh->isAncestor(outsider, top));
    // Headers only: three commits a level, down to the outsider's generation (the first level's
    // two branches are no higher), and each commit's generation once, the root's aside.
    EXPECT_EQ(counting->count("commitData"), 0);
    // The ladder has 144 commits above the root. The two branches of the first level are children
    // of the root, just like the outsider, so the walk need not read their headers: 144 - 2 = 142.
    EXPECT_EQ(counting->count("commitHeader"), 3 * levels - 2);
    // The outsider's generation plus that of each of the 144 ladder commits makes 145.
    EXPECT_EQ(counting->count("commitGeneration"), 1 + 3 * levels);
    const auto state = fresh->state(top);
    // The root and the two branches of each level contribute one action each, 1 + 2 * 48 = 97;
    // merges add none of their own. The last right branch sets the count to 47, which is the value
    // read below.
    EXPECT_EQ(state->evalActions().size(), 1u + 2u * levels);
    EXPECT_EQ(documentText(*state, model.count, model.itemKey(1)), std::to_string(levels - 1));
}

TEST(CommitDatabase, DeletingAHeadForgetsIt) {
    Line line;
    auto& db = *line.db;
    // Reading first fills the caches with third and its parents. Without this the errors below
    // would only show that the row is gone, not that the database object forgot it as well.
    db.state(line.third)->get(line.model.count, line.model.itemKey(1));
    db.deleteCommit(line.third);
    // Once its only child is gone, second is a head again.
    EXPECT_EQ(db.headCommitIds(), (CommitIdSet{line.second, line.sibling}));
    // The same deleted commit gives a different code depending on the question: 2 for its data, 1
    // for its header, 0 for its state.
    EXPECT_STATE_ERROR(db.commit(line.third), database, commitErrors, 2,
                       "Missing data for commit " + line.third.encoded() + ".");
    EXPECT_STATE_ERROR(db.commitHeader(line.third), database, commitErrors, 1,
                       "Missing header for commit " + line.third.encoded() + ".");
    EXPECT_STATE_ERROR(db.state(line.third), database, commitErrors, 0, missing(line.third));
    EXPECT_EQ(documentText(*db.state(line.second), line.model.count, line.model.itemKey(1)), "2");
}

TEST(CommitDatabase, ResetKeepsTheFirstCommitAndEmptiesTheCaches) {
    Line line;
    auto& db = *line.db;
    // Loads the whole line into the caches, so the later errors prove that the reset emptied them
    // too.
    db.state(line.third)->get(line.model.count, line.model.itemKey(1));
    db.resetCommits();
    EXPECT_EQ(db.commitIds(), CommitIdSet{line.first});
    EXPECT_STATE_ERROR(db.commit(line.second), database, commitErrors, 2,
                       "Missing data for commit " + line.second.encoded() + ".");
    EXPECT_STATE_ERROR(db.state(line.third), database, commitErrors, 0, missing(line.third));
    // The surviving commit still evaluates to its own value, 1, and not to the 3 that was read
    // from third before the reset.
    EXPECT_EQ(documentText(*db.state(line.first), line.model.count, line.model.itemKey(1)), "1");
}

// Heads written by a peer with chosen times. The merges start from the newest head (ties:
// the smallest id), whatever the newest commit is, and take the other heads in id order.
TEST(CommitDatabase, ReduceHeadsStartsFromTheNewestHead) {
    struct Case {
        const char* what;
        std::vector<double> headTimes;  // the heads, children of one root at time 1
        double newerParentTime;         // > 0: one more head whose parent is newer than every head
    };
    // The creation order, the times and the ids are made to disagree. In the last case the heads
    // have times 20, 30 and 5 while the newest commit, at 90, is the parent of the one at 5; the
    // merges must start from the head at 30.
    const std::vector<Case> cases = {
        {"three heads", {50, 20, 30}, 0},
        {"the newest head made second", {20, 50, 30}, 0},
        {"two heads at the newest time", {50, 50, 10}, 0},
        {"the newest commit is no head", {20, 30}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model model;
        auto db = memoryDatabase(model);
        const auto driver = db->databasing();
        // An encoded program without opcodes, so that these commits differ only in parent, time
        // and label.
        const Blob none = ValueOpcode::encode({}, binary());
        const auto root = commitData(CommitId(), 1, "root", CommitType::Mutations, CommitId(), none);
        // Written through the driver and not through the database, because commitMutations takes
        // no timestamp and the test has to choose them.
        driver->createCommitData(root);
        const CommitId rootId = root->header()->commitId();
        // With a single head there is nothing to merge: no id is returned and no commit is
        // written.
        EXPECT_EQ(db->reduceHeads(), std::nullopt);
        EXPECT_EQ(db->commitIds().size(), 1u);

        std::vector<std::pair<double, CommitId>> heads;
        // The label takes part in the commit id, so the numbering keeps two heads with the same
        // time and parent apart.
        for (size_t i = 0; i < c.headTimes.size(); ++i) {
            const auto head = commitData(rootId, c.headTimes[i], "head " + std::to_string(i), CommitType::Mutations,
                                         CommitId(), none);
            driver->createCommitData(head);
            heads.emplace_back(c.headTimes[i], head->header()->commitId());
        }
        if (c.newerParentTime > 0) {
            const auto parent =
                commitData(rootId, c.newerParentTime, "newest", CommitType::Mutations, CommitId(), none);
            const auto child =
                commitData(parent->header()->commitId(), 5, "older child", CommitType::Mutations, CommitId(), none);
            driver->createCommitData(parent);
            driver->createCommitData(child);
            heads.emplace_back(5, child->header()->commitId());
            // Guards the setup of this case: the newest commit really is the parent, which is no
            // head, so choosing the last commit as the start would be wrong.
            EXPECT_EQ(db->lastCommitId(), parent->header()->commitId());
        }
        // The newest time, then the smallest id: the first after sorting by (-time, id).
        std::sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        const CommitId start = heads.front().second;
        std::vector<CommitId> others;
        for (size_t i = 1; i < heads.size(); ++i) others.push_back(heads[i].second);
        // The first sort leaves the other heads ordered by time. The merges are expected in id
        // order whatever the times are, hence the second sort.
        std::sort(others.begin(), others.end());

        const auto result = db->reduceHeads();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(db->headCommitIds(), CommitIdSet{*result});
        std::vector<CommitHeaderPtr> merges;
        // Walks from the resulting head back along the parents to the expected start. The
        // assertion also bounds the loop: if the merges began at another head, the first commit
        // that is not a merge ends the test. Inserting at the front puts the oldest merge first,
        // to match the order of the other heads.
        for (CommitId at = *result; at != start; at = db->commitHeader(at)->parentId()) {
            ASSERT_EQ(db->commitHeader(at)->type(), static_cast<int32_t>(CommitType::Merge));
            merges.insert(merges.begin(), db->commitHeader(at));
        }
        // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
        // Three heads, for example, give two merges.
        ASSERT_EQ(merges.size(), others.size());
        for (size_t i = 0; i < others.size(); ++i) {
            EXPECT_EQ(merges[i]->targetId(), others[i]);
            EXPECT_EQ(merges[i]->label(), "merge of " + others[i].encoded());
        }
    }
}

TEST(CommitDatabase, ForwardingFollowsTheSmallestChildThenMerges) {
    Line line;
    auto& db = *line.db;
    // Two heads: third and sibling.
    const CommitId smallest = std::min(line.second, line.sibling);
    // Ids are computed from the contents of a commit, timestamp included, so the test works out
    // which child is smaller and does not assume one. If it is second, forwarding goes on to
    // third; if it is sibling, it ends there, since sibling has no child.
    const CommitId expected = smallest == line.second ? line.third : line.sibling;
    EXPECT_EQ(db.fastForward(line.first), expected);
    EXPECT_EQ(db.forward(line.first), expected);
    EXPECT_EQ(db.fastForward(line.third), line.third);

    // Merged into a merge commit, a head forwards to the merge.
    const CommitId merge = db.mergeCommit("m", line.third, line.sibling);
    // The sibling has no child, so the walk moves on through the merge that has it as target. Once
    // a commit follows the merge, the same call takes two steps.
    EXPECT_EQ(db.fastForward(line.sibling), merge);
    const CommitId after = commitOn(db, merge, "after", [](CommitMutableState&) {});
    EXPECT_EQ(db.fastForward(line.sibling), after);
    EXPECT_EQ(db.forward(line.sibling), after);
    // With one head, forward answers it from anywhere.
    EXPECT_EQ(db.forward(CommitId()), after);
}

// Rows no commit database writes, inserted with plain SQL: forwarding over them ends in an
// error instead of a loop.
TEST(CommitDatabase, FastForwardStopsAtACycle) {
    // Full-length ids made of one repeated digit parse as commit ids; the zeros are the invalid
    // id, meaning no target.
    const std::string a(40, 'a'), b(40, 'b'), c(40, 'c'), none(40, '0');
    struct Row {
        std::string commit, parent;
        int type;
        std::string target;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
    };
    // In the last case nothing has a as its parent, so the walk leaves a through b, whose target
    // is a, and then returns because b is the parent of a. The id c has no row and is never
    // needed. In all three cases the walk comes back to its start, so the error names a.
    const std::vector<Case> cases = {
        {"a commit of its own parent", {{a, a, 0, none}}},
        {"two commits of each other", {{a, b, 0, none}, {b, a, 0, none}}},
        {"through a merge target", {{a, b, 0, none}, {b, c, 3, a}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TempDir dir;
        const auto path = dir / "cycle.oktra";
        auto db = CommitDatabase::create(path, "cycles");
        {
            // The block ends the peer before forwarding begins, and the rows it wrote are met by a
            // database object that was already open.
            Peer peer(path);
            for (const auto& row : k.rows)
                peer.exec(
                    "INSERT INTO ox_commit (commit_id, parent_id, timestamp, label, type, target_id, data) "
                    "VALUES ('" +
                    row.commit + "','" + row.parent + "',1.0,'raw'," + std::to_string(row.type) + ",'" + row.target +
                    "',x'')");
        }
        EXPECT_STATE_ERROR(db->fastForward(CommitId::parse(a)), database, commitErrors, 4,
                           "the commit graph has a cycle through " + a + ".");
    }
}

// Two database objects share one file. When one extends the definitions, the other must notice,
// refuse mutable states built on the old ones, and work on with the new.
TEST(CommitDatabase, DefinitionsExtendedElsewhereRetireOlderStates) {
    TempDir dir;
    const auto path = dir / "defs.oktra";
    Model model;
    auto db = CommitDatabase::create(path, "definitions");
    db->extendDefinitions(model.definitions);
    const CommitId first = commitOn(*db, CommitId(), "first",
                                    [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(1)); });
    auto older = CommitMutableState::make(db->state(first));
    older->set(model.count, model.itemKey(1), i32(2));
    // Keeps the old object alive, so the later inequality compares two live objects and cannot be
    // confused by a reused address.
    const auto olderDefinitions = db->definitions();

    auto extra = Definitions::make();
    extra->createConcept(shelf(), "Bin", nullptr, "");
    auto other = CommitDatabase::open(path, false);
    EXPECT_EQ(other->extendDefinitions(extra).count(), 1u);

    // Nobody told db about the change; asking it for its definitions is enough for it to find the
    // extension in the file.
    EXPECT_NE(db->definitions(), olderDefinitions);
    EXPECT_EQ(db->definitionsHexDigest(), other->definitionsHexDigest());
    EXPECT_STATE_ERROR(db->commitMutations("older", older), database, commitErrors, 30,
                       "The Definitions used by the state is not the Database Definitions.");
    EXPECT_EQ(db->commitIds(), CommitIdSet{first});

    // A state made now carries the new definitions and commits.
    const auto state = db->state(first);
    EXPECT_EQ(state->definitions(), db->definitions());
    const CommitId next =
        commitOn(*db, first, "next", [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(3)); });
    // Read through the other object, which shows that the commit made under the new definitions is
    // usable from both sides.
    EXPECT_EQ(documentText(*other->state(next), model.count, model.itemKey(1)), "3");
}

// Differs from the test above in that db is never asked for its definitions between the extension
// and the commit. commitMutations has to notice the change by itself, so a call to definitions()
// added before the last check would defeat the test.
TEST(CommitDatabase, DefinitionsExtendedElsewhereRetireStatesEvenUnasked) {
    TempDir dir;
    const auto path = dir / "defs.oktra";
    Model model;
    auto db = CommitDatabase::create(path, "definitions");
    db->extendDefinitions(model.definitions);
    auto older = CommitMutableState::make(db->initialState());
    older->set(model.count, model.itemKey(1), i32(2));
    auto extra = Definitions::make();
    extra->createConcept(shelf(), "Bin", nullptr, "");
    CommitDatabase::open(path, false)->extendDefinitions(extra);
    EXPECT_STATE_ERROR(db->commitMutations("older", older), database, commitErrors, 30,
                       "The Definitions used by the state is not the Database Definitions.");
}

// Each commit is fetched, verified and decoded once per database object; cached commits and
// headers are answered after close.
TEST(CommitDatabase, CommitsAreReadFromTheDriverOnce) {
    Line line;
    // The counter wraps the driver of an object that made the commits itself. The new database
    // object starts with empty caches, so all it needs from that history goes through the counter.
    auto counting = std::make_shared<CountingDriver>(line.db->databasing());
    auto db = CommitDatabase::make(counting);
    const CommitId disable = db->disableCommit("d", line.third, line.second);
    const auto fetched = [&] { return counting->count("commitData"); };
    db->state(line.third);
    // Third, second and first are fetched, one each. The disable commit just made through this
    // object is not among them.
    EXPECT_EQ(fetched(), 3);
    db->enabledByCommitId(disable);
    db->state(disable)->get(line.model.count, line.model.itemKey(1));
    db->isAncestor(line.sibling, disable);
    // Decisions, a document read and an ancestry question about the disable commit add no fetch:
    // the object already knows the commit it wrote, and ancestry needs no commit data of the
    // sibling.
    EXPECT_EQ(fetched(), 3);
    db->state(line.sibling);
    // Only the sibling itself is new; its parent, first, is already held.
    EXPECT_EQ(fetched(), 4);

    db->close();
    EXPECT_EQ(db->commit(line.second)->header()->label(), "second");
    EXPECT_EQ(db->commitHeader(disable)->targetId(), line.second);
}

TEST(CommitDatabase, AnAlteredRowFailsToLoad) {
    TempDir dir;
    const auto path = dir / "altered.oktra";
    Model model;
    auto db = CommitDatabase::create(path, "altered");
    db->extendDefinitions(model.definitions);
    const CommitId first = commitOn(*db, CommitId(), "first",
                                    [&](CommitMutableState& s) { s.set(model.count, model.itemKey(1), i32(1)); });
    const CommitId second = commitOn(*db, first, "second", [](CommitMutableState&) {});
    // Closed before the row is altered; the object opened afterwards has not seen the commit and
    // must read it from the file.
    db->close();
    Peer(path).exec("UPDATE ox_commit SET label='forged' WHERE commit_id='" + first.encoded() + "'");

    auto reopened = CommitDatabase::open(path, false);
    // The driver hands out the altered row as it stands. Checking the id against the contents is
    // the work of the database above it.
    const auto stored = reopened->databasing()->commitData(first);
    const CommitHeader& h = *stored->header();
    EXPECT_EQ(h.label(), "forged");
    // Repeats the computation behind the id, with the altered label and every other field as
    // stored. The result differs from the id of the row, and the error message gives both.
    const CommitId recomputed = CommitId::fromData(
        encodeCommit(h.parentId(), h.timestamp(), "forged", h.type(), h.targetId(), stored->data(), binary()));
    const std::string message = "Corrupted Commit data, expect " + first.encoded() + ", got " + recomputed.encoded();
    EXPECT_STATE_ERROR(reopened->commit(first), database, commitErrors, 3, message);
    // A walk that meets the row fails the same way.
    EXPECT_STATE_ERROR(reopened->state(second), database, commitErrors, 3, message);
}

// The commit stores what the mutable state held when it was committed; recording more into
// the same mutable state afterwards changes neither the file nor what this object evaluates.
TEST(CommitDatabase, ACommittedProgramIsWhatWasStored) {
    TempDir dir;
    const auto path = dir / "program.oktra";
    Model model;
    auto db = CommitDatabase::create(path, "program");
    db->extendDefinitions(model.definitions);
    auto mutable_ = CommitMutableState::make(db->initialState());
    mutable_->set(model.count, model.itemKey(1), i32(1));
    const CommitId id = db->commitMutations("first", mutable_);
    // These go into the mutable state after its commit: one overwrites a committed document, the
    // other adds a new one, so both kinds of leak would show.
    mutable_->set(model.count, model.itemKey(1), i32(2));
    mutable_->set(model.count, model.itemKey(2), i32(2));

    // Reads from the file alone, while db may answer from what it kept at commit time. If db kept
    // the live program of the mutable state, it would answer 2 for item 1 here and have an item 2.
    auto fresh = CommitDatabase::make(CommitDatabaseSQLite::open(path, false));
    EXPECT_EQ(documentText(*fresh->state(id), model.count, model.itemKey(1)), "1");
    EXPECT_EQ(documentText(*db->state(id), model.count, model.itemKey(1)), "1");
    EXPECT_FALSE(db->state(id)->has(model.count, model.itemKey(2)));
}

namespace {

// Every answer a database object gives about one commit, as text.
std::string answersAbout(CommitDatabase& db, const Model& model, const CommitId& first, const CommitId& id) {
    // The header is used through a reference, so the pointer is held for the whole function. With
    // a budget of zero the cache need not keep it between calls.
    const auto held = db.commitHeader(id);
    const CommitHeader& header = *held;
    std::string text = header.commitId().encoded() + " " + header.parentId().encoded() + " " +
                       std::to_string(header.timestamp()) + " " + header.label() + " " + std::to_string(header.type()) +
                       " " + header.targetId().encoded() + "\n";
    const auto loaded = db.commit(id);
    // Non-fatal checks are needed here: the fatal ones return without a value, which a function
    // returning a string cannot do.
    EXPECT_EQ(loaded->header()->commitId(), id);
    EXPECT_EQ(loaded->header()->label(), header.label());
    if (loaded->program()) {
        const Blob encoded = ValueOpcode::encode(loaded->program()->allOpcodes(), binary());
        text += std::string(encoded.begin(), encoded.end()) + "\n";
    }
    const auto state = db.state(id);
    // The history of the test below sets items 0 to 3 and 5. Item 4 is never set and reads as
    // none, so an absent document is part of the answer as well.
    for (uint32_t item = 0; item < 6; ++item) text += documentText(*state, model.count, model.itemKey(item)) + " ";
    text += db.isAncestor(first, id) ? "\ndescends\n" : "\napart\n";
    // Sorted by encoded id, so the text does not depend on the order in which the decisions are
    // returned.
    std::map<std::string, bool> enabled;
    for (const auto& [commitId, on] : db.enabledByCommitId(id)) enabled.emplace(commitId.encoded(), on);
    for (const auto& [commitId, on] : enabled) text += commitId + (on ? "+" : "-");
    return text;
}

}  // namespace

// The caches forget what goes beyond their budgets; what they forgot is read from the driver
// again and answers the same: headers, programs, states, ancestry and decisions.
TEST(CommitDatabase, BoundedCachesAnswerAsBeforeAfterForgetting) {
    Model model;
    auto source = memoryDatabase(model);
    // A line of 24 commits, a side branch merged back, then one of the line disabled and enabled.
    std::vector<CommitId> ids{commitOn(*source, CommitId(), "c0",
                                       [&](CommitMutableState& s) { s.set(model.count, model.itemKey(0), i32(0)); })};
    // Commit i sets item i % 4 to i, so the items keep being overwritten. At c23 they read 20, 21,
    // 22 and 23.
    for (int32_t i = 1; i < 24; ++i)
        ids.push_back(commitOn(*source, ids.back(), "c" + std::to_string(i), [&](CommitMutableState& s) {
            s.set(model.count, model.itemKey(static_cast<uint32_t>(i % 4)), i32(i));
        }));
    CommitId side = ids[10];
    for (int32_t i = 0; i < 3; ++i)
        side = commitOn(*source, side, "s" + std::to_string(i),
                        [&](CommitMutableState& s) { s.set(model.count, model.itemKey(5), i32(100 + i)); });
    // The list ends up with 28 ids: c0 to c23, the last side commit, the merge, the disable and
    // the enable. The history has 30 commits; the first two of the side branch are reached only by
    // walking. Appending here leaves ids[23] as the end of the line for the merge.
    ids.push_back(side);
    ids.push_back(source->mergeCommit("m", ids[23], side));
    ids.push_back(source->disableCommit("d", ids.back(), ids[5]));
    ids.push_back(source->enableCommit("e", ids.back(), ids[5]));

    // What an object with the default budgets answers: they hold this whole history.
    std::vector<std::string> expected;
    {
        auto counting = std::make_shared<CountingDriver>(source->databasing());
        auto db = CommitDatabase::make(counting);
        for (const CommitId& id : ids) expected.push_back(answersAbout(*db, model, ids[0], id));
        // The second pass must give the same text, and the count after it shows that it fetched
        // nothing.
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(answersAbout(*db, model, ids[0], ids[i]), expected[i]);
        EXPECT_EQ(counting->count("commitData"), 30);  // every commit of the history, once
    }

    // The budgets are costs, not numbers of entries. This is the cost allowed for one header, used
    // below to leave room for only about three headers and three commits out of 30.
    const size_t header = CommitDatabase::headerEntryCost + 3;
    const size_t roomy = size_t{1} << 20;
    struct Case {
        const char* name;
        // The header budget comes first and the commit budget second, as the cases for only one of
        // them show. Each flag says whether its kind is expected to be read again from the driver.
        CommitDatabase::CacheBudgets budgets;
        bool commitsForgotten;
        bool headersForgotten;
    } cases[] = {
        {"nothing kept", {0, 0}, true, true},
        {"a few of each", {3 * header, 3 * (header + CommitDatabase::commitEntryCost + 200)}, true, true},
        {"headers only", {roomy, 0}, true, false},
        {"commits only", {0, roomy}, false, true},
        {"room for all", {roomy, roomy}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter and a new database object for each case, so that neither counts nor cached
        // entries carry over.
        auto counting = std::make_shared<CountingDriver>(source->databasing());
        auto db = CommitDatabase::make(counting, c.budgets);
        // Forward, then backward: each pass finds what the one before left, or forgot.
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(answersAbout(*db, model, ids[0], ids[i]), expected[i]);
        // The test compares before it decrements, so the unsigned index runs from 27 down to 0 in
        // the body without wrapping.
        for (size_t i = ids.size(); i-- > 0;) EXPECT_EQ(answersAbout(*db, model, ids[0], ids[i]), expected[i]);
        // One fetch for each of the 30 commits is the least possible, so any count above that
        // proves that something was forgotten and read again.
        if (c.commitsForgotten)
            EXPECT_GT(counting->count("commitData"), 30);
        else
            EXPECT_EQ(counting->count("commitData"), 30);
        // The headers get an upper bound and not an exact count: when nothing is forgotten, no
        // header is requested twice, but not each one has to be requested from the driver on its
        // own.
        if (c.headersForgotten)
            EXPECT_GT(counting->count("commitHeader"), 30);
        else
            EXPECT_LE(counting->count("commitHeader"), 30);
    }
}
