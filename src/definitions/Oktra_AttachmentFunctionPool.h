#pragma once
// A named pool of attachment functions, found by name and listed in the pool's own order. The
// host builds a pool and adds its functions before handing it out; a finished pool is only
// read, from any thread.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_UUId.h"

namespace Oktra {

class AttachmentFunction;

class AttachmentFunctionPool {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<AttachmentFunctionPool> make(const UUId& uuid, std::string name, std::string documentation);

    const UUId& uuid() const { return uuid_; }
    const std::string& name() const { return name_; }
    const std::string& documentation() const { return documentation_; }

    // Appends the function to the list and registers it under its prototype's name; a later
    // function of the same name replaces the earlier one in both.
    void add(std::shared_ptr<AttachmentFunction> function);
    // Exactly that name (every byte), or null.
    std::shared_ptr<AttachmentFunction> query(const std::string& name) const;
    // AttachmentFunctionErrors 1 for an absent name.
    std::shared_ptr<AttachmentFunction> check(const std::string& name) const;
    const std::vector<std::shared_ptr<AttachmentFunction>>& functions() const { return functions_; }

    // Through make() only.
    AttachmentFunctionPool(Private, const UUId& uuid, std::string name, std::string documentation);
    AttachmentFunctionPool(const AttachmentFunctionPool&) = delete;
    AttachmentFunctionPool& operator=(const AttachmentFunctionPool&) = delete;

private:
    const UUId uuid_;
    const std::string name_;
    const std::string documentation_;
    std::vector<std::shared_ptr<AttachmentFunction>> functions_;
    std::unordered_map<std::string, std::shared_ptr<AttachmentFunction>> functionsByName_;
};

}  // namespace Oktra
