#pragma once
// An attachment function pool of a remote service, as the service describes it when it is opened: its id, name,
// documentation and functions in the service's order. Immutable once made.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_ServiceRemoteAttachmentFunctionPoolFunction.h"
#include "Oktra_UUId.h"

namespace Oktra {

class ServiceRemoteAttachmentFunctionPool {
    struct Private {
        explicit Private() = default;
    };

public:
    using Functions = std::vector<std::shared_ptr<const ServiceRemoteAttachmentFunctionPoolFunction>>;

    static std::shared_ptr<const ServiceRemoteAttachmentFunctionPool> make(const UUId& uuid, std::string name,
                                                                           Functions functions,
                                                                           std::string documentation) {
        return std::make_shared<const ServiceRemoteAttachmentFunctionPool>(
            Private{}, uuid, std::move(name), std::move(functions), std::move(documentation));
    }

    const UUId& uuid() const { return uuid_; }
    const std::string& name() const { return name_; }
    const Functions& functions() const { return functions_; }
    const std::string& documentation() const { return documentation_; }

    // Through make() only.
    ServiceRemoteAttachmentFunctionPool(Private, const UUId& uuid, std::string name, Functions functions,
                                        std::string documentation)
        : uuid_(uuid),
          name_(std::move(name)),
          functions_(std::move(functions)),
          documentation_(std::move(documentation)) {}

private:
    const UUId uuid_;
    const std::string name_;
    const Functions functions_;
    const std::string documentation_;
};

}  // namespace Oktra
