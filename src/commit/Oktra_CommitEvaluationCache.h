#pragma once
// What a commit database remembers of its evaluations between states, each part bounded in
// estimated bytes (least recently used forgotten first, save the parts kept at every
// anchorSpacing-th place of a line, thinned out evenly; a miss only costs work again):
// - the evaluation of each commit evaluated lately, charged what its step added to its parent's
//   (versions share their nodes), or all of it when it was made from nothing; and, by a reference
//   that does not keep it, every evaluation a state still holds, so that the next step of each of
//   several writers starts from its own whatever the others' steps pushed out;
// - the documents read lately (those of returnedKeepBytes or more) and those a replay passed
//   near its top, each as it stands at the top of its list of touching commits, named by its
//   key, the entries up to it counted and their print (CommitEvaluation), so a document that a
//   step left alone is found again by every later state, whatever ranks the list has there (a
//   merge onto an old commit), and undos in a row find theirs;
// - checkpoints: documents at every checkpointSpacing-th entry of their lists, so that a read after
//   a step replays at most that many commits on top of one; those at every anchorSpacing-th entry
//   kept apart and thinned out evenly, so that reads along a long run of undos do not push them out
//   and a read of an old state replays a bounded number of commits whatever the length of the list;
//   of each entry, the last two versions only (a decision on an old commit makes new ones of all
//   above it). Those of large documents are budgeted apart from the others, which one of them would
//   push out at once. One larger than their budget is kept alone until the next comes, and each
//   document of the last two passes keeps, pinned, the one its last read started from or put last
//   (for a list too short to have any, the document as its Document_Set left it), and a large one
//   the document as its Document_Set left it too, whatever their budget; a document read in turn on
//   several lines (writers) keeps the last of each line pinned, of linesPinned lines at most; a
//   document that leaves the passes puts the one its next read looks for among the checkpoints
//   again, the newest: several large documents read in turn do not push each other's out, so that
//   no read of a large document loads its Document_Set again or replays its history;
// - the documents the reads returned since the database last made a state (or the opening of a
//   history replayed for them), and those of the pass before, whatever their size (a state made
//   while nothing was read since the last starts no pass): the states that read them hold them
//   anyway, and an editor that reads every document after each step finds those the step left
//   alone, however many or large. So memory is bounded by the budgets plus two passes of reads and
//   the pinned checkpoints of their documents (linesPinned + 1 at most each).
// Shared by the database and the states it made; one thread at a time, like them: a state takes
// the lock of its database's connection (`callLock`), since a call of the database that waits on
// the network may be half-way through this cache.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Oktra_CommitEvaluation.h"
#include "Oktra_EvenlyThinned.h"
#include "Oktra_LruCache.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class CallLock;
class Value;
class ValueOpcode;

class CommitEvaluationCache {
public:
    // The bounds, in estimated bytes, and the spacing of checkpoints along a document's list.
    struct Budgets {
        size_t evaluations = size_t{2} << 20;
        size_t anchors = size_t{32} << 20;
        // And at least this a commit of the longest walk anchored, plus `anchorsPerDecision` a
        // leaf of older statuses its decisions reached (CommitEvaluation::reachedOnLine): a revert
        // or a toggle of an old change holds a path of its own in each anchor above it.
        size_t anchorsPerCommit = 768;
        size_t anchorsPerDecision = 4096;
        size_t documents = size_t{32} << 20;
        // Each of the kinds of checkpoints (the large ones apart from the others); those at
        // every anchorSpacing-th entry, at least `checkpointsPerCommit` a commit of the longest
        // walk anchored.
        size_t checkpoints = size_t{64} << 20;
        size_t checkpointsPerCommit = 256;
    };
    static constexpr uint64_t checkpointSpacing = 32;
    // Evaluations of the commits whose walk reached a multiple of anchorSpacing that their
    // parent's had not (CommitEvaluation::anchorPlace) are kept apart: the state of any old commit
    // is made from the anchor below it, at most that many commits walked away, merges' branches
    // included (four writers that merge each other walk about four commits a step). Each is
    // charged what it holds that the anchor below it on its line does not (CommitEvaluation::Span),
    // the entries of the commits its span walked included: a line left behind holds them alone.
    // They are never forgotten oldest first, which would bring back the walk from the first commit
    // to every state below the ones kept: the budget is the larger of `anchors` and
    // `anchorsPerCommit` bytes a commit of the longest walk anchored, and past it the anchors are
    // thinned out evenly, every other one let go and its span charged to the one above, so that a
    // state is at most anchorSpacing << level commits walked from its anchor, whatever the length
    // of the history; only those of many lines at the same places (writers that go back to one old
    // commit again and again), which no thinning parts, go oldest first past the budget
    // (EvenlyThinned). Decisions on old commits are budgeted apart (anchorsPerDecision), as each
    // makes what an anchor alone holds larger: within the budget in proportion to both, the level
    // stays where the commits alone would keep it.
    static constexpr uint64_t anchorSpacing = CommitEvaluation::spanLength;
    // A step keeps the checkpoints of the documents it touches up to this size: the copy of a
    // larger one would cost a small edit what the read that needs the checkpoint pays anyway.
    static constexpr size_t stepCheckpointBytes = size_t{1} << 20;
    // What one read keeps, beside its own, of the documents it passes while it replays.
    static constexpr size_t replayKeepBytes = size_t{1} << 20;
    // A document a read returns is kept among the documents from this size up; a smaller one
    // only for two passes: rebuilt from a checkpoint or from the document read before a step
    // at the price of a few small commits, it is not worth a copy of every version read.
    static constexpr size_t returnedKeepBytes = size_t{16} << 10;

    // A document at one entry of its list: the entries up to it counted, and their print.
    struct DocumentKey {
        ValueOpcodeKey key;
        uint64_t count;
        uint64_t print0;
        uint64_t print1;
        // The hash of the entry's commit, which the print holds already: not part of the name,
        // it tells the versions of one entry apart from another line's entry at the same count.
        uint64_t topHash = 0;
        bool operator==(const DocumentKey& other) const {
            return count == other.count && print0 == other.print0 && print1 == other.print1 && key == other.key;
        }
    };

    CommitEvaluationCache() : CommitEvaluationCache(nullptr, Budgets{}) {}
    CommitEvaluationCache(std::shared_ptr<CallLock> callLock, const Budgets& budgets)
        : callLock_(std::move(callLock)),
          evaluations_(budgets.evaluations),
          anchors_(anchorSpacing),
          anchorsBudget_(budgets.anchors),
          anchorsPerCommit_(budgets.anchorsPerCommit),
          anchorsPerDecision_(budgets.anchorsPerDecision),
          documents_(budgets.documents),
          checkpoints_(budgets.checkpoints, true),
          largeCheckpoints_(budgets.checkpoints, true),
          deepCheckpoints_(anchorSpacing),
          deepCheckpointsBudget_(budgets.checkpoints),
          checkpointsPerCommit_(budgets.checkpointsPerCommit) {}
    const std::shared_ptr<CallLock>& callLock() const { return callLock_; }

    // The evaluation of the commit kept, else one that a state or a store still holds (put again,
    // as used lately); null when neither.
    const CommitEvaluation::Ptr* evaluation(const CommitId& commitId);
    // The same, the caches left as they are: a look that does not count as a use (the target
    // of a merge, whose branch its evaluation gives).
    CommitEvaluation::Ptr known(const CommitId& commitId) const;
    // Among the newest evaluations of the lines evaluated (those kept or held), the one whose own
    // line holds the commit with the fewest commits walked above it, at most `most`; null when
    // none. An old commit a writer goes back to is on the line of its writer's state, or of a
    // line left lately: its evaluation is that one's taken back (CommitEvaluation::onLineBelow),
    // at the cost of the commits between. Without `everyLine`, only the lines a state or a store
    // holds beside the caches are asked.
    CommitEvaluation::Ptr aboveOnLine(const CommitId& commitId, uint64_t most, bool everyLine);
    // `cost`: what the steps made for it added to the evaluation they started from. A long
    // history evaluated from nothing costs more than the budget, yet the state that asked for it
    // holds it anyway and the next step starts from it: it is charged a quarter of the budget at
    // most, so that it is kept.
    void putEvaluation(const CommitEvaluation::Ptr& evaluation, size_t cost);

    void eraseEvaluation(const CommitId& commitId) {
        evaluations_.erase(commitId);
        held_.erase(commitId);
        anchors_.erase(commitId);
    }
    const CommitEvaluation::Ptr* anchor(const CommitId& commitId) {
        const auto* found = anchors_.find(commitId);
        return found != nullptr ? &found->mapped.evaluation : nullptr;
    }
    // Kept when its place is an anchor's at the present spacing.
    void putAnchor(const CommitEvaluation::Ptr& evaluation);
    // The spacing of the anchors kept: anchorSpacing << anchorLevel().
    unsigned anchorLevel() const { return anchors_.level(); }

    // A document kept, never changed (callers copy before replaying on it), and whether an xarray
    // insert of its replay failed (ValueProcessor::replay): then a commit's positions may be
    // another's, and no turn-over is made from it.
    struct Kept {
        std::shared_ptr<Value> document;
        bool contested = false;
        // Its estimated bytes (documentBytes), and how much of them was added by the commits
        // replayed since a walk measured them (CommitState grows the estimate of a document by
        // what each step carries, rather than walk the whole document after a small edit).
        size_t bytes = 0;
        size_t unmeasured = 0;
    };
    // `read`: whether a reader asks; one found among the documents of the passes is then kept
    // for this pass too. A step keeping a checkpoint looks without: it reads nothing.
    const Kept* document(const DocumentKey& key, bool read = true);
    void putDocument(const DocumentKey& key, std::shared_ptr<Value> document, bool contested = false);
    void putDocument(const DocumentKey& key, Kept kept);
    // The document a read of this pass or the last returned from the same evaluation, or from
    // its parent when the step left the document alone: found without a search of the index.
    const Kept* returned(const ValueOpcodeKey& key, const CommitEvaluation& evaluation);
    // The same for the same list of commits, found by the list's identity without a search of it
    // (CommitEvaluation::Touches::sameAs); `evaluation` is the one read.
    const Kept* returned(const ValueOpcodeKey& key, const CommitEvaluation::Touches& touches,
                         const CommitEvaluation& evaluation);
    // The same by the document's key, among all the documents kept; kept for this pass too.
    const Kept* returned(const DocumentKey& key, const CommitEvaluation::Touches& touches,
                         const CommitEvaluation& evaluation);
    // The document a read returns, kept for this pass, and among the documents from
    // returnedKeepBytes up.
    void putReturned(const DocumentKey& key, const CommitEvaluation::Touches& touches, Kept kept,
                     const CommitEvaluation& evaluation);
    // A document the opening replayed to the top of its list (CommitLineReplay): kept for this
    // pass as if a read had returned it, whatever its size, for the first reads that follow.
    void putFollowed(const DocumentKey& key, const CommitEvaluation::Touches& touches, Kept kept,
                     const CommitEvaluation& evaluation) {
        keepReturned(key, touches, kept, evaluation.serial());
    }
    void eraseDocument(const DocumentKey& key);
    // While a reader that hands out a document of its own reads (catchReplaced), the document
    // its read put in place of the one the pass held for the same key; that one is taken back
    // when nothing else holds it (and the catch ends either way): rather than let it go and copy
    // the new one for the reader, the reader brings it to the new one by the small step between.
    struct Replaced {
        DocumentKey at;
        Kept kept;
    };
    void catchReplaced() {
        catching_ = true;
        replaced_.reset();
    }
    std::optional<Replaced> takeReplaced(const ValueOpcodeKey& key);
    // A new pass of reads: the documents of the pass before last are let go.
    void beginPass();
    // The checkpoint of a document at `count` entries of its list (a multiple of checkpointSpacing).
    const Kept* checkpoint(const DocumentKey& key, uint64_t count);
    void putCheckpoint(const DocumentKey& key, uint64_t count, std::shared_ptr<Value> document, bool contested = false);
    void putCheckpoint(const DocumentKey& key, uint64_t count, Kept kept);
    // Whether a replay that puts checkpoints up to `last` entries keeps the one at `count`, for a
    // document of `bytes`: only the last ones of each kind fit in their budget.
    bool keepsCheckpoint(uint64_t count, uint64_t last, size_t bytes) const;
    // The checkpoint a read of the document started from or made last, nearest its top: kept,
    // whatever the budget, for as long as the document is among those of the last two passes,
    // then put among the checkpoints again, the newest. Several large documents read in turn
    // would otherwise push each other's checkpoints out, and each read after a step of theirs
    // replay its whole list. A large one is held apart from their budget, a small one among
    // them too. `made`: one the read made, not put among them yet; `documentSet`: the document
    // as its Document_Set left it, pinned beside the other, of a large document (an import)
    // whose load and decode cost more than a replay of its small commits, so that a run of undos
    // that passes below the checkpoints kept starts again from it.
    // `touches`: the list read. A document read in turn on several lines (by writers, each on a
    // line of its own) keeps the last of each, up to linesPinned lines: those of lines the list
    // does not hold stay pinned beside it, so that each writer's next read starts from its own.
    // Past them, the least lately read line's goes among the checkpoints, as does the last but
    // one of a line whose decisions turned commits below its pin over (undos, redos).
    static constexpr size_t linesPinned = 8;
    enum class Pinning { found, made, documentSet };
    void pinCheckpoint(const DocumentKey& key, uint64_t count, Kept kept, Pinning pinning,
                       const CommitEvaluation::Touches& touches);
    // A checkpoint a read started from and replayed past, to a newer one it pins: let go by their
    // budget when large, as the newer is what the next read of the document looks for.
    void passCheckpoint(const DocumentKey& key, uint64_t count);

    // Estimated bytes held by each part, at most its budget.
    size_t evaluationCost() const { return evaluations_.cost(); }
    size_t anchorsCost() const { return anchors_.cost(); }
    size_t anchorsKept() const { return anchors_.size(); }
    // What the anchors may cost now, and the checkpoints at every anchorSpacing-th entry.
    size_t anchorsBudget() const;
    size_t deepCheckpointsBudget() const;
    // The spacing of those checkpoints kept: anchorSpacing << deepCheckpointLevel().
    unsigned deepCheckpointLevel() const { return deepCheckpoints_.level(); }
    size_t documentCost() const {
        return documents_.cost() + checkpoints_.cost() + largeCheckpoints_.cost() + deepCheckpoints_.cost();
    }
    // What the documents kept by their key may cost, and what one of `bytes` is charged there.
    size_t documentsBudget() const { return documents_.budget(); }
    // What the checkpoints off the anchors' spacing may cost.
    size_t checkpointsBudget() const { return checkpoints_.budget(); }
    static size_t documentCharge(size_t bytes) { return bytes + sizeof(DocumentKey); }
    // Estimated bytes of the documents of the last two passes (many shared with the others).
    size_t passCost() const { return passBytes_[0] + passBytes_[1]; }

    // An estimate of the bytes a document takes (its values, their texts and elements).
    static size_t documentBytes(const Value* document);
    // What the opcodes add to that estimate at most: the values they carry, a position each
    // insert; only the positions when replayed disabled. The keys and elements a subtract
    // carries count too: what it removes goes unseen, and that much more is counted unmeasured.
    static size_t opcodesBytes(const std::vector<std::shared_ptr<const ValueOpcode>>& opcodes, bool enabled = true);
    // documentBytes, and Value::copy of a document of `bytes`, counted: the work of the reads in
    // bytes of documents walked and copied, which a small step keeps to what it changed.
    size_t measure(const Value* document) {
        const size_t bytes = documentBytes(document);
        work_.measured += bytes;
        return bytes;
    }
    std::shared_ptr<Value> copy(const std::shared_ptr<Value>& document, size_t bytes);
    struct Work {
        uint64_t measured = 0;
        uint64_t copied = 0;
    };
    const Work& work() const { return work_; }

    void clear();

private:
    struct DocumentKeyHash {
        size_t operator()(const DocumentKey& k) const {
            return static_cast<size_t>(k.key.hash() ^ k.print0 ^ (k.count * 0x9e3779b97f4a7c15ULL));
        }
    };
    struct CommitIdHasher {
        size_t operator()(const CommitId& id) const { return static_cast<size_t>(id.hash()); }
    };

    const std::shared_ptr<CallLock> callLock_;
    LruCache<CommitId, CommitEvaluation::Ptr, CommitIdHasher> evaluations_;
    // Every evaluation put, by a reference that does not keep it: the states of several writers
    // hold theirs while the steps of the others, a merge of a long branch among them, push them
    // out of the budget, and the next step of each starts from its own at no cost of memory
    // rather than from an older one far below. Those let go are swept out whenever the map has
    // doubled since the last sweep.
    std::unordered_map<CommitId, std::weak_ptr<const CommitEvaluation>, CommitIdHasher> held_;
    size_t heldSwept_ = 0;
    // Of those, the newest of each line by its serial (one put takes its parent's place), of the
    // tipsKept lines evaluated last.
    static constexpr size_t tipsKept = 32;
    std::unordered_map<uint64_t, std::weak_ptr<const CommitEvaluation>> tips_;
    struct Anchor {
        CommitEvaluation::Ptr evaluation;
        // Its span and the anchor below it, as charged: a thinning adds the span of the one let go.
        CommitEvaluation::Span span;
        CommitId below;
    };
    EvenlyThinned<CommitId, Anchor, CommitIdHasher> anchors_;
    const size_t anchorsBudget_;
    const size_t anchorsPerCommit_;
    const size_t anchorsPerDecision_;
    // The most commits an evaluation offered as an anchor walked, and the most leaves of older
    // statuses reached on the line of one: the length and the decisions the budgets in
    // proportion follow (an anchor is charged the commits its span walked; a writer that goes
    // back and merges the tips it left has a short line whose walk and lists hold the history).
    uint64_t anchoredReached_ = 0;
    uint64_t anchoredWalked_ = 0;
    LruCache<DocumentKey, Kept, DocumentKeyHash> documents_;
    LruCache<DocumentKey, Kept, DocumentKeyHash> checkpoints_;
    // Those larger than stepCheckpointBytes, within a budget as large of their own: one of them
    // put among the others would push out the checkpoints of every small document at once (a
    // large one is put there whenever its document leaves the passes), and each of their next
    // reads replay its list from the Document_Set. Large ones read in turn compete among
    // themselves, as before.
    LruCache<DocumentKey, Kept, DocumentKeyHash> largeCheckpoints_;
    // The checkpoints at every anchorSpacing-th entry, thinned out evenly like the anchors, for
    // the same reason: a read with none below it replays its list from the Document_Set.
    EvenlyThinned<DocumentKey, Kept, DocumentKeyHash> deepCheckpoints_;
    // The prints of those put at each entry of a document's list (its key, count and commit,
    // prints 0), oldest first. A decision on an old commit changes the print of every entry above
    // it, so reads after each put new versions at the entries of the old, which no state reads
    // again or rarely: kept all, they would thin out the spacing as if the history were that much
    // longer. Only the last deepVersionsKept of each entry stay (a decision undone and its redo,
    // or a pin put back beside the newest); other lines' entries at the same count have their
    // own. Swept of those let go when it holds twice the entries kept.
    static constexpr size_t deepVersionsKept = 2;
    std::unordered_map<DocumentKey, std::vector<std::pair<uint64_t, uint64_t>>, DocumentKeyHash> deepVersions_;
    void putDeepCheckpoint(const DocumentKey& key, uint64_t count, Kept kept, size_t cost);
    // Whether the one at `count` entries goes among those: the others at an anchor's count, once
    // the thinned spacing has passed them by, go among the checkpoints off it. Dropped, the
    // newest of a document read in turn with others, whose pin is put back when it leaves the
    // passes, would leave its next read to replay from the deep one below, anchorSpacing << level
    // entries away.
    bool keptDeep(uint64_t count) const { return count % anchorSpacing == 0 && deepCheckpoints_.takes(count); }
    const size_t deepCheckpointsBudget_;
    const size_t checkpointsPerCommit_;
    struct Returned {
        CommitEvaluation::Touches touches;
        DocumentKey at;
        Kept kept;
        // The pass that returned it last, and the serial of the evaluation read.
        uint64_t pass;
        uint64_t evaluation;
    };
    // The entry of the document in this pass, taken into it from the last; null when neither has
    // it. One table for both passes: a document found again is restamped, not moved.
    Returned* inPasses(const ValueOpcodeKey& key);
    void keepReturned(const DocumentKey& key, const CommitEvaluation::Touches& touches, const Kept& kept,
                      uint64_t evaluation);
    size_t& passBytes(uint64_t pass) { return passBytes_[pass & 1]; }
    std::unordered_map<ValueOpcodeKey, Returned, ValueOpcodeKeyHash> returned_;
    struct Pin {
        DocumentKey at;
        uint64_t count;
        // Of the commit of its last entry: a list that holds another there is another line's.
        uint64_t idHash;
        Kept kept;
    };
    struct Pinned {
        std::optional<Pin> last;
        // The last of the line read before, when the list read last does not hold it.
        std::optional<Pin> otherLine;
        // The last of the lines read before that, the least lately read first: linesPinned - 2 at
        // most.
        std::vector<Pin> lines;
        std::optional<Pin> documentSet;
    };
    std::unordered_map<ValueOpcodeKey, Pinned, ValueOpcodeKeyHash> pinned_;
    uint64_t pass_ = 0;
    // Whether a read of this pass returned or found a document.
    bool passRead_ = false;
    bool catching_ = false;
    std::optional<Replaced> replaced_;
    // The bytes of this pass and of the last, by the pass's parity.
    size_t passBytes_[2] = {0, 0};
    Work work_;
};

}  // namespace Oktra
