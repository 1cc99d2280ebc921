/*
 * Builds, shares and frees the linked lists of evaluated actions, and converts them from and to
 * plain vectors. The make functions put one node in front of an existing list and work out its
 * size from the tail's, so no list is walked to be extended. Runs are a second kind of chain
 * hanging from a node and are linked the other way, oldest cell first, which is why conversions
 * reverse them. Both destructors and releaseTailAt change a link of a const object, through its
 * mutable member.
 */
#include "Oktra_CommitEvalActions.h"

#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProgram.h"

namespace Oktra {

namespace {

// One inserting opcode is enough. The action's program is dereferenced unchecked, so it must not
// be null.
bool insertsPositions(const CommitEvalAction& action) {
    for (const auto& opcode : action.program()->allOpcodes())
        if (opcode->is(ValueOpcodeKind::XArrayInsert)) return true;
    return false;
}

}  // namespace

// The parameters are moved from first, so size_ and inert_ read the members instead; this relies
// on action_ and newer_ being declared before them. Three cells made in turn have sizes 1, 2 and
// 3, and one inserting action makes its own cell and every older one not inert.
CommitEvalActions::Run::Run(Private, Action action, const Decisions& decisions, Ptr newer)
    : action_(std::move(action)),
      decisions_(decisions),
      newer_(std::move(newer)),
      size_(newer_ ? newer_->size_ + 1 : 1),
      inert_((!newer_ || newer_->inert_) && !insertsPositions(*action_)) {}

CommitEvalActions::Run::~Run() {
    // As a list does (below): a long run is unlinked cell by cell.
    Ptr newer = std::move(newer_);
    // A count above 1 means another list still uses the cell, so unlinking stops there and the
    // remaining owner keeps the rest.
    while (newer && newer.use_count() == 1) {
        // The link is taken out before the cell is dropped, so the cell's own destructor finds
        // nothing left to unlink.
        Ptr after = std::move(newer->newer_);
        newer = std::move(after);
    }
}

CommitEvalActions::Run::Ptr CommitEvalActions::Run::make(Action action, const Decisions& decisions, Ptr newer) {
    return std::make_shared<const Run>(Private{}, std::move(action), decisions, std::move(newer));
}

CommitEvalActions::CommitEvalActions(Private, Action action, const Decisions& decisions, Run::Ptr run, Ptr next,
                                     const CommitId& tailCommitId, bool wholeTail, uint64_t size)
    : action_(std::move(action)),
      decisions_(decisions),
      run_(std::move(run)),
      next_(std::move(next)),
      tailCommitId_(tailCommitId),
      wholeTail_(wholeTail),
      size_(size) {}

CommitEvalActions::~CommitEvalActions() {
    // Unlink the tail node by node while this list is its only owner: the default destructor
    // would recurse once per node.
    Ptr tail = std::move(next_);
    while (tail && tail.use_count() == 1) {
        Ptr after = std::move(tail->next_);
        tail = std::move(after);
    }
}

// With an invalid tail id, releaseTailAt will leave this node's tail in place.
CommitEvalActions::Ptr CommitEvalActions::make(Action action, Ptr next) {
    return make(std::move(action), std::move(next), CommitId::invalid());
}

CommitEvalActions::Ptr CommitEvalActions::make(Action action, Ptr next, const CommitId& tailCommitId) {
    return make(std::move(action), Decisions{}, std::move(next), tailCommitId);
}

CommitEvalActions::Ptr CommitEvalActions::make(Action action, const Decisions& decisions, Ptr next,
                                               const CommitId& tailCommitId) {
    // Read before `next` is moved into the call below.
    const uint64_t size = next ? next->size_ + 1 : 1;
    return std::make_shared<CommitEvalActions>(Private{}, std::move(action), decisions, nullptr, std::move(next),
                                               tailCommitId, false, size);
}

// Null action and run are what make isWhole() true. The size comes from the caller, as no actions
// are held to count.
CommitEvalActions::Ptr CommitEvalActions::makeWhole(const CommitId& commitId, uint64_t size) {
    return std::make_shared<CommitEvalActions>(Private{}, nullptr, Decisions{}, nullptr, nullptr, commitId, true, size);
}

// `run` must not be null. A run of 3 in front of a list of 5 gives size 8.
CommitEvalActions::Ptr CommitEvalActions::makeRun(Run::Ptr run, Ptr next, const CommitId& tailCommitId) {
    const uint64_t size = run->size() + (next ? next->size_ : 0);
    return std::make_shared<CommitEvalActions>(Private{}, nullptr, Decisions{}, std::move(run), std::move(next),
                                               tailCommitId, false, size);
}

// Depth 0 is the head itself; a list shorter than `depth` is left alone. Without a valid id the
// tail could not be evaluated again, so it stays. size_ keeps counting the released actions.
void CommitEvalActions::releaseTailAt(const CommitEvalActions* head, uint64_t depth) {
    const CommitEvalActions* node = head;
    for (uint64_t i = 0; i < depth && node != nullptr; ++i) node = node->next_.get();
    if (node == nullptr || !node->tailCommitId_.isValid()) return;
    node->next_.reset();
}

CommitEvalActions::Ptr CommitEvalActions::fromVector(const std::vector<Action>& actions) {
    Ptr head;
    // Built from the back, since each make adds in front: actions[0] ends up as the head, and an
    // empty vector gives null.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) head = make(*it, std::move(head));
    return head;
}

CommitEvalActions::Ptr CommitEvalActions::fromVector(const std::vector<Action>& actions,
                                                     const std::vector<Decisions>& decisions) {
    // Oldest first; two or more disabled actions in a row make a run, as undo and redo would
    // have left them, so that the steps after a walk find their actions past them at once.
    Ptr head;
    // `decisions` is indexed in parallel and needs an entry per action. With E enabled and D
    // disabled, E D D E D is consumed from the end as node D, node E, run D D, node E.
    for (size_t end = actions.size(); end > 0;) {
        size_t begin = end;
        while (begin > 0 && !actions[begin - 1]->enabled()) --begin;
        if (end - begin < 2) {
            --end;
            head = make(actions[end], decisions[end], std::move(head), CommitId::invalid());
            continue;
        }
        Run::Ptr run;
        // Goes from the newest to the oldest of the group, so the last cell made, which the run
        // node holds, is the oldest.
        for (size_t i = begin; i < end; ++i) run = Run::make(actions[i], decisions[i], std::move(run));
        head = makeRun(std::move(run), std::move(head), CommitId::invalid());
        end = begin;
    }
    return head;
}

std::vector<CommitEvalActions::Action> CommitEvalActions::toVector(const CommitEvalActions* head) {
    std::vector<Action> actions;
    // size() also counts released actions and those of a whole node, so this may reserve more than
    // is returned.
    if (head != nullptr) actions.reserve(head->size());
    std::vector<const Run*> cells;
    for (const CommitEvalActions* node = head; node != nullptr; node = node->next_.get()) {
        if (node->action_) actions.push_back(node->action_);
        if (!node->run_) continue;
        cells.clear();
        // Cells link from oldest to newest, while the result is newest first: they are gathered
        // here and appended backwards.
        for (const Run* cell = node->run_.get(); cell != nullptr; cell = cell->newer().get()) cells.push_back(cell);
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) actions.push_back((*it)->action());
    }
    return actions;
}

}  // namespace Oktra
