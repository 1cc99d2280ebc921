#include "Oktra_CommitEvalActions.h"

namespace Oktra {

CommitEvalActions::CommitEvalActions(Private, std::shared_ptr<const CommitEvalAction> action, Ptr next,
                                     const CommitId& tailCommitId, bool wholeTail, uint64_t size)
    : action_(std::move(action)),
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

CommitEvalActions::Ptr CommitEvalActions::make(std::shared_ptr<const CommitEvalAction> action, Ptr next) {
    return make(std::move(action), std::move(next), CommitId::invalid());
}

CommitEvalActions::Ptr CommitEvalActions::make(std::shared_ptr<const CommitEvalAction> action, Ptr next,
                                               const CommitId& tailCommitId) {
    const uint64_t size = next ? next->size_ + 1 : 1;
    return std::make_shared<CommitEvalActions>(Private{}, std::move(action), std::move(next), tailCommitId, false,
                                               size);
}

CommitEvalActions::Ptr CommitEvalActions::makeWhole(const CommitId& commitId, uint64_t size) {
    return std::make_shared<CommitEvalActions>(Private{}, nullptr, nullptr, commitId, true, size);
}

void CommitEvalActions::releaseTailAt(const CommitEvalActions* head, uint64_t depth) {
    const CommitEvalActions* node = head;
    for (uint64_t i = 0; i < depth && node != nullptr; ++i) node = node->next_.get();
    if (node == nullptr || !node->tailCommitId_.isValid()) return;
    node->next_.reset();
}

CommitEvalActions::Ptr CommitEvalActions::fromVector(
    const std::vector<std::shared_ptr<const CommitEvalAction>>& actions) {
    Ptr head;
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) head = make(*it, std::move(head));
    return head;
}

std::vector<std::shared_ptr<const CommitEvalAction>> CommitEvalActions::toVector(const CommitEvalActions* head) {
    std::vector<std::shared_ptr<const CommitEvalAction>> actions;
    if (head != nullptr) actions.reserve(head->size());
    for (const CommitEvalActions* node = head; node != nullptr; node = node->next_.get())
        if (node->action_) actions.push_back(node->action_);
    return actions;
}

}  // namespace Oktra
