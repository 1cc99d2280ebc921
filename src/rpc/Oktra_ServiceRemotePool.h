#pragma once
// What the two kinds of pool of a remote service share: the id, name and documentation the
// service announced, its functions in the service's order, and their index by name. A name the
// service announced twice is indexed at its first function; the list keeps both. Immutable once
// made, so a pool may be read from several threads. `Self` is the pool class (its `component()`
// names the errors of `check`), `Function` the class of its functions.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_UUId.h"

namespace Oktra {

template <class Self, class Function>
class ServiceRemotePool {
    struct Private {
        explicit Private() = default;
    };

public:
    using Functions = std::vector<std::shared_ptr<const Function>>;

    static std::shared_ptr<const Self> make(const UUId& uuid, std::string name, Functions functions,
                                            std::string documentation);

    const UUId& uuid() const { return uuid_; }
    const std::string& name() const { return name_; }
    const Functions& functions() const { return functions_; }
    const std::string& documentation() const { return documentation_; }

    // The function of exactly that name (byte for byte), or null.
    std::shared_ptr<const Function> query(const std::string& name) const;
    // The same; FunctionErrors 1 with the pool class's component for a name the pool lacks.
    std::shared_ptr<const Function> check(const std::string& name) const;

    // Through make() only.
    ServiceRemotePool(Private, const UUId& uuid, std::string name, Functions functions, std::string documentation);
    ServiceRemotePool(const ServiceRemotePool&) = delete;
    ServiceRemotePool& operator=(const ServiceRemotePool&) = delete;

protected:
    ~ServiceRemotePool() = default;

private:
    const UUId uuid_;
    const std::string name_;
    const Functions functions_;
    const std::string documentation_;
    std::map<std::string, std::shared_ptr<const Function>> functionsByName_;
};

class ServiceRemoteFunctionPool;
class ServiceRemoteFunctionPoolFunction;
class ServiceRemoteAttachmentFunctionPool;
class ServiceRemoteAttachmentFunctionPoolFunction;
extern template class ServiceRemotePool<ServiceRemoteFunctionPool, ServiceRemoteFunctionPoolFunction>;
extern template class ServiceRemotePool<ServiceRemoteAttachmentFunctionPool,
                                        ServiceRemoteAttachmentFunctionPoolFunction>;

}  // namespace Oktra
