#pragma once
// A named pool of functions, found by name. The host builds a pool and adds its functions
// before handing it out; a finished pool is only read, from any thread.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_UUId.h"

namespace Oktra {

class Function;

class FunctionPool {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<FunctionPool> make(const UUId& uuid, std::string name, std::string documentation);

    const UUId& uuid() const { return uuid_; }
    const std::string& name() const { return name_; }
    const std::string& documentation() const { return documentation_; }

    // Registers the function under its prototype's name; a later function of the same name
    // replaces the earlier one.
    void add(std::shared_ptr<Function> function);
    // Exactly that name (every byte), or null.
    std::shared_ptr<Function> query(const std::string& name) const;
    // FunctionErrors 1 for an absent name.
    std::shared_ptr<Function> check(const std::string& name) const;
    // A new list, in no particular order.
    std::vector<std::shared_ptr<Function>> functions() const;

    // Through make() only.
    FunctionPool(Private, const UUId& uuid, std::string name, std::string documentation);
    FunctionPool(const FunctionPool&) = delete;
    FunctionPool& operator=(const FunctionPool&) = delete;

private:
    const UUId uuid_;
    const std::string name_;
    const std::string documentation_;
    std::unordered_map<std::string, std::shared_ptr<Function>> functions_;
};

}  // namespace Oktra
