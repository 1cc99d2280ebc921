#pragma once
// A native function that works on a store: it receives, besides its arguments, the
// AttachmentGetting it reads (AttachmentGettingFunction) or the AttachmentMutating it may
// change (AttachmentMutatingFunction). A function is mutable exactly when it is of the second
// class; callers tell the two apart by their dynamic class.

#include <memory>
#include <string>
#include <vector>

namespace Oktra {

class AttachmentGetting;
class FunctionPrototype;
class Value;

class AttachmentFunction {
public:
    virtual ~AttachmentFunction() = default;
    AttachmentFunction(const AttachmentFunction&) = delete;
    AttachmentFunction& operator=(const AttachmentFunction&) = delete;

    const std::shared_ptr<const FunctionPrototype>& prototype() const { return prototype_; }
    const std::string& documentation() const { return documentation_; }

    virtual std::string representation() const = 0;

    // Checks the arguments, runs execute on the store, checks and returns the result. The
    // store is passed through untouched; a result check failure comes after whatever the
    // implementation did to a mutable store.
    std::shared_ptr<Value> call(const std::shared_ptr<AttachmentGetting>& store,
                                const std::vector<std::shared_ptr<Value>>& arguments);

protected:
    AttachmentFunction(std::shared_ptr<const FunctionPrototype> prototype, std::string documentation)
        : prototype_(std::move(prototype)), documentation_(std::move(documentation)) {}

    // The store is an AttachmentMutating for an AttachmentMutatingFunction.
    virtual std::shared_ptr<Value> execute(const std::shared_ptr<AttachmentGetting>& store,
                                           const std::vector<std::shared_ptr<Value>>& arguments) = 0;

private:
    const std::shared_ptr<const FunctionPrototype> prototype_;
    const std::string documentation_;
};

class AttachmentGettingFunction : public AttachmentFunction {
protected:
    using AttachmentFunction::AttachmentFunction;
};

class AttachmentMutatingFunction : public AttachmentFunction {
protected:
    using AttachmentFunction::AttachmentFunction;
};

}  // namespace Oktra
