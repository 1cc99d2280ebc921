/*
 * Keeps functions both in a list, in the order their names were first added, and in a map by name.
 * add updates the two together, and query and check read the map.
 */
#include "Oktra_AttachmentFunctionPool.h"

#include <algorithm>

#include "Oktra_AttachmentFunction.h"
#include "Oktra_Constants.h"
#include "Oktra_FunctionErrors.h"
#include "Oktra_FunctionPrototype.h"

namespace Oktra {

AttachmentFunctionPool::AttachmentFunctionPool(Private, const UUId& uuid, std::string name, std::string documentation)
    : uuid_(uuid), name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<AttachmentFunctionPool> AttachmentFunctionPool::make(const UUId& uuid, std::string name,
                                                                     std::string documentation) {
    return std::make_shared<AttachmentFunctionPool>(Private{}, uuid, std::move(name), std::move(documentation));
}

void AttachmentFunctionPool::add(std::shared_ptr<AttachmentFunction> function) {
    const std::string name = function->prototype()->name();
    const auto found = functionsByName_.find(name);
    // A second function of the same name takes the first one's place: adding a, b and then a new a
    // leaves the list as new a, b. The map still holds the old pointer here, which is how the
    // entry is found.
    if (found != functionsByName_.end())
        std::replace(functions_.begin(), functions_.end(), found->second, function);
    else
        functions_.push_back(function);
    // Last, because it overwrites that old pointer and moves function away.
    functionsByName_[name] = std::move(function);
}

std::shared_ptr<AttachmentFunction> AttachmentFunctionPool::query(const std::string& name) const {
    const auto found = functionsByName_.find(name);
    return found == functionsByName_.end() ? nullptr : found->second;
}

std::shared_ptr<AttachmentFunction> AttachmentFunctionPool::check(const std::string& name) const {
    auto function = query(name);
    if (!function) throw AttachmentFunctionErrors::unregisteredFunction(Components::AttachmentFunctionPool, name);
    return function;
}

}  // namespace Oktra
