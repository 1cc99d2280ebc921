/*
 * Keeps functions in a hash map keyed by the prototype's name; check builds on query, and both
 * hand out shared ownership of the stored function.
 */
#include "Oktra_FunctionPool.h"

#include "Oktra_Constants.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionErrors.h"
#include "Oktra_FunctionPrototype.h"

namespace Oktra {

FunctionPool::FunctionPool(Private, const UUId& uuid, std::string name, std::string documentation)
    : uuid_(uuid), name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<FunctionPool> FunctionPool::make(const UUId& uuid, std::string name, std::string documentation) {
    return std::make_shared<FunctionPool>(Private{}, uuid, std::move(name), std::move(documentation));
}

void FunctionPool::add(std::shared_ptr<Function> function) {
    // The function must not be null, since its prototype supplies the key. Assigning through [] is
    // what lets a later function replace an earlier one; emplace would keep the first.
    const std::string name = function->prototype()->name();
    functions_[name] = std::move(function);
}

std::shared_ptr<Function> FunctionPool::query(const std::string& name) const {
    const auto found = functions_.find(name);
    return found == functions_.end() ? nullptr : found->second;
}

std::shared_ptr<Function> FunctionPool::check(const std::string& name) const {
    auto function = query(name);
    // Turns query's null into an exception, so callers of check need no null test.
    if (!function) throw FunctionErrors::unregisteredFunction(Components::FunctionPool, name);
    return function;
}

std::vector<std::shared_ptr<Function>> FunctionPool::functions() const {
    std::vector<std::shared_ptr<Function>> list;
    list.reserve(functions_.size());
    for (const auto& entry : functions_) list.push_back(entry.second);
    return list;
}

}  // namespace Oktra
