#pragma once
// One step of a path: a kind and the value the step needs (an index, a key, a position, a field
// name). A component never changes after it is made, so paths, their copies and sub-paths
// share component objects freely, across threads too.

#include <cstdint>
#include <memory>
#include <string>

namespace Oktra {

class Value;

// The kinds of steps. The numbers are written as one byte into the stored form of paths (and
// so into opcodes, packets and document node ids): they never change.
enum class PathComponentKind : int32_t {
    Unwrap = 0,    // the void value; "!"
    Index = 1,     // uint64; "[" index "]"
    Key = 2,       // a map key of any kind; "[" key "]"
    Position = 3,  // uuid; "[" braced position "]"
    Field = 4,     // string; "." name
    Entry = 5,     // a map key of any kind; "[" key "].entry"
    Element = 6,   // uint64, the ordinal in the set's order; ".element[" ordinal "]"
};

inline constexpr int32_t pathComponentKindCount = 7;

class PathComponent {
    struct Private {
        explicit Private() = default;
    };

public:
    // Stores a deep copy of `value`, so later changes to the caller's value never reach the
    // path. ContainerErrors 0 for a null value. The kind is not checked against the value:
    // the walks check what they use.
    static std::shared_ptr<const PathComponent> make(int32_t kind, const std::shared_ptr<Value>& value);
    static std::shared_ptr<const PathComponent> make(PathComponentKind kind, const std::shared_ptr<Value>& value) {
        return make(static_cast<int32_t>(kind), value);
    }

    int32_t kind() const { return kind_; }
    bool is(PathComponentKind kind) const { return kind_ == static_cast<int32_t>(kind); }
    // The component's own object, never null.
    const std::shared_ptr<Value>& value() const { return value_; }

    // The step as it appears in a path's text.
    std::string text() const;
    // "{type: Index, value: 2:uint64}".
    std::string representation() const;
    // Same kind and equal values.
    bool isEqual(const PathComponent& other) const;

    PathComponent(Private, int32_t kind, std::shared_ptr<Value> value);
    PathComponent(const PathComponent&) = delete;
    PathComponent& operator=(const PathComponent&) = delete;

private:
    const int32_t kind_;
    const std::shared_ptr<Value> value_;
};

}  // namespace Oktra
