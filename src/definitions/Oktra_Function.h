#pragma once
// A native function of a function pool, called through its prototype: the arguments are
// checked before the implementation runs and the result after. Concrete functions are written
// by the host that registers them; this layer only calls them.

#include <memory>
#include <string>
#include <vector>

namespace Oktra {

class FunctionPrototype;
class Value;

class Function {
public:
    virtual ~Function() = default;
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

    const std::shared_ptr<const FunctionPrototype>& prototype() const { return prototype_; }
    const std::string& documentation() const { return documentation_; }

    // Checks the arguments, runs execute, checks and returns the result. Errors of the
    // implementation pass through unchanged.
    std::shared_ptr<Value> call(const std::vector<std::shared_ptr<Value>>& arguments);
    // The prototype's representation.
    std::string representation() const;

protected:
    Function(std::shared_ptr<const FunctionPrototype> prototype, std::string documentation)
        : prototype_(std::move(prototype)), documentation_(std::move(documentation)) {}

    // The implementation; receives arguments of the prototype's types.
    virtual std::shared_ptr<Value> execute(const std::vector<std::shared_ptr<Value>>& arguments) = 0;

private:
    const std::shared_ptr<const FunctionPrototype> prototype_;
    const std::string documentation_;
};

}  // namespace Oktra
