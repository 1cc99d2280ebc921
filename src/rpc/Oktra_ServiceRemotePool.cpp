/*
 * Implements the lookup by name that both kinds of remote pool share. The constructor takes over
 * the function list and indexes it by prototype name; query and check then read that index. Each
 * pool passes itself as Self, which tells make what to build and check which component its error
 * names.
 */
#include "Oktra_ServiceRemotePool.h"

#include <utility>

#include "Oktra_Constants.h"
#include "Oktra_FunctionErrors.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_ServiceRemoteAttachmentFunctionPool.h"
#include "Oktra_ServiceRemoteFunctionPool.h"

namespace Oktra {

template <class Self, class Function>
std::shared_ptr<const Self> ServiceRemotePool<Self, Function>::make(const UUId& uuid, std::string name,
                                                                    Functions functions, std::string documentation) {
    return std::make_shared<const Self>(Private{}, uuid, std::move(name), std::move(functions),
                                        std::move(documentation));
}

// The loop reads the member because the parameter has been moved from. A null function, or one
// without a prototype, stays in the list but cannot be found by name.
template <class Self, class Function>
ServiceRemotePool<Self, Function>::ServiceRemotePool(Private, const UUId& uuid, std::string name, Functions functions,
                                                     std::string documentation)
    : uuid_(uuid), name_(std::move(name)), functions_(std::move(functions)), documentation_(std::move(documentation)) {
    // emplace keeps what is there: the first of two functions of one name wins.
    for (const auto& function : functions_)
        if (function && function->prototype()) functionsByName_.emplace(function->prototype()->name(), function);
}

template <class Self, class Function>
std::shared_ptr<const Function> ServiceRemotePool<Self, Function>::query(const std::string& name) const {
    const auto found = functionsByName_.find(name);
    return found == functionsByName_.end() ? nullptr : found->second;
}

// Turns query's null for an unknown name into an exception, so the result is never null.
template <class Self, class Function>
std::shared_ptr<const Function> ServiceRemotePool<Self, Function>::check(const std::string& name) const {
    auto function = query(name);
    if (!function) throw FunctionErrors::unregisteredFunction(Self::component(), name);
    return function;
}

// The template's bodies live in this source file, so another pool type needs its own instantiation
// here to link.
template class ServiceRemotePool<ServiceRemoteFunctionPool, ServiceRemoteFunctionPoolFunction>;
template class ServiceRemotePool<ServiceRemoteAttachmentFunctionPool, ServiceRemoteAttachmentFunctionPoolFunction>;

const std::string& ServiceRemoteFunctionPool::component() {
    return Components::ServiceRemoteFunctionPool;
}

const std::string& ServiceRemoteAttachmentFunctionPool::component() {
    return Components::ServiceRemoteAttachmentFunctionPool;
}

}  // namespace Oktra
