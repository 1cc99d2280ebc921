#pragma once
// One function of a remote service's function pool, as the service describes it: its prototype
// (types resolved against the service's definitions) and its documentation. Immutable once made.

#include <memory>
#include <string>
#include <utility>

namespace Oktra {

class FunctionPrototype;

class ServiceRemoteFunctionPoolFunction {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ServiceRemoteFunctionPoolFunction> make(
        std::shared_ptr<const FunctionPrototype> prototype, std::string documentation) {
        return std::make_shared<const ServiceRemoteFunctionPoolFunction>(Private{}, std::move(prototype),
                                                                         std::move(documentation));
    }

    const std::shared_ptr<const FunctionPrototype>& prototype() const { return prototype_; }
    const std::string& documentation() const { return documentation_; }
    // The prototype's text: "add(a: int32, b: int32) -> int32".
    std::string representation() const;

    // Through make() only.
    ServiceRemoteFunctionPoolFunction(Private, std::shared_ptr<const FunctionPrototype> prototype,
                                      std::string documentation)
        : prototype_(std::move(prototype)), documentation_(std::move(documentation)) {}

private:
    const std::shared_ptr<const FunctionPrototype> prototype_;
    const std::string documentation_;
};

}  // namespace Oktra
