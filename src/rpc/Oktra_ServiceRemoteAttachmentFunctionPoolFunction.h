#pragma once
// One function of a remote service's attachment function pool: whether it mutates the caller's
// documents (only then may its callbacks mutate them), its prototype without the caller's state
// and its documentation. Immutable once made.

#include <memory>
#include <string>
#include <utility>

namespace Oktra {

class FunctionPrototype;

class ServiceRemoteAttachmentFunctionPoolFunction {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ServiceRemoteAttachmentFunctionPoolFunction> make(
        bool isMutable, std::shared_ptr<const FunctionPrototype> prototype, std::string documentation) {
        return std::make_shared<const ServiceRemoteAttachmentFunctionPoolFunction>(
            Private{}, isMutable, std::move(prototype), std::move(documentation));
    }

    bool isMutable() const { return isMutable_; }
    const std::shared_ptr<const FunctionPrototype>& prototype() const { return prototype_; }
    const std::string& documentation() const { return documentation_; }
    // The prototype's text with the state first: "rename(attachmentMutating: attachmentMutating,
    // label: string) -> int32", "attachmentGetting: attachmentGetting" when not mutable.
    std::string representation() const;

    // Through make() only.
    ServiceRemoteAttachmentFunctionPoolFunction(Private, bool isMutable,
                                                std::shared_ptr<const FunctionPrototype> prototype,
                                                std::string documentation)
        : isMutable_(isMutable), prototype_(std::move(prototype)), documentation_(std::move(documentation)) {}

private:
    const bool isMutable_;
    const std::shared_ptr<const FunctionPrototype> prototype_;
    const std::string documentation_;
};

}  // namespace Oktra
