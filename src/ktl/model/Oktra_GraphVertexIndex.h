#pragma once
// Numbers names (type names, namespaces) as the vertices of a Graph, for the dependency orders
// of KTL definitions. `add` gives every call the next number; a name added twice keeps its
// first number while the number-to-name map holds it under both.

#include <cstdint>
#include <map>
#include <stdexcept>

namespace Oktra {

// The standard-library text a missing key has always produced here; stored orders and callers
// compare it, so it is thrown as this literal.
inline constexpr const char* invalidMapKeyText = "invalid map<K, T> key";

template <class Name>
class GraphVertexIndex {
public:
    void add(const Name& name) {
        numbers_.emplace(name, counter_);
        names_.emplace(counter_, name);
        ++counter_;
    }

    uint64_t count() const { return counter_; }

    // std::out_of_range "invalid map<K, T> key" for a name never added.
    uint64_t numberOf(const Name& name) const {
        const auto found = numbers_.find(name);
        if (found == numbers_.end()) throw std::out_of_range(invalidMapKeyText);
        return found->second;
    }

    const Name& nameOf(uint64_t number) const {
        const auto found = names_.find(number);
        if (found == names_.end()) throw std::out_of_range(invalidMapKeyText);
        return found->second;
    }

    const std::map<Name, uint64_t>& numbers() const { return numbers_; }

private:
    uint64_t counter_ = 0;
    std::map<uint64_t, Name> names_;
    std::map<Name, uint64_t> numbers_;
};

}  // namespace Oktra
