#include "Oktra_CommitEvalActions.h"

namespace Oktra {

CommitEvalActions::CommitEvalActions(Private, std::shared_ptr<const CommitEvalAction> action, Ptr next)
    : action_(std::move(action)), next_(std::move(next)), size_(next_ ? next_->size_ + 1 : 1) {}

CommitEvalActions::~CommitEvalActions() {
    // Unlink the tail node by node while this list is its only owner: the default destructor
    // would recurse once per node.
    Ptr tail = std::move(next_);
    while (tail && tail.use_count() == 1) {
        auto& node = const_cast<CommitEvalActions&>(*tail);
        Ptr after = std::move(node.next_);
        tail = std::move(after);
    }
}

CommitEvalActions::Ptr CommitEvalActions::make(std::shared_ptr<const CommitEvalAction> action, Ptr next) {
    // Made mutable so that the destructor may unlink the nodes it owns alone.
    return std::make_shared<CommitEvalActions>(Private{}, std::move(action), std::move(next));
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
        actions.push_back(node->action_);
    return actions;
}

}  // namespace Oktra
