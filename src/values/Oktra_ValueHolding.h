#pragma once
// The interface of the values that hold other values by reference (tuple, optional, any,
// structure and the other containers), and the refusal of a value that would hold itself.
//
// Containers share the values they are given. Storing into a container a value from which the
// container is reachable would close a cycle: its texts, hashes, comparisons and copies would
// never end, and the reference counts would never free it. Every container that stores a value
// given by its caller asks refuseCycle first.
//
// Types cannot contain themselves, so such a cycle always runs through an any; the walk only
// enters values whose type can hold an any, and a value of any other type costs one look at its
// type.

#include <string>
#include <vector>

namespace Oktra {

class Type;
class Value;

class ValueHolding {
public:
    // Appends the values held directly (not the values inside them), in the holder's order.
    virtual void appendHeldValues(std::vector<const Value*>& held) const = 0;

    // True when `target` is `value` or is held, at any depth, by `value`.
    static bool reaches(const Value& value, const Value& target);
    // ContainerErrors 40 at `where` when storing `value` into `container` would make the
    // container hold itself.
    // value.checkType(component, where, expected), without the location text being built when
    // a value of a kind without parameters (whose code is its whole type) has the expected code.
    static void checkHeldType(const Value& value, const std::string& component, const char* where,
                              const Type& expected);
    static void refuseCycle(const std::string& component, const char* where, const Value& container,
                            const Value& value);

protected:
    ValueHolding() = default;
    ~ValueHolding() = default;
};

}  // namespace Oktra
