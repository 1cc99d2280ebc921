#pragma once
// The base of the values that hold other values by reference (tuple, optional, any, structure
// and the other containers), and the refusal of a value that would hold itself. It has no
// virtual table of its own: a holder's class follows from its type code (each code has one
// final class), so a holder carries no second table pointer and is found without a cross-cast.
//
// Containers share the values they are given. Storing into a container a value from which the
// container is reachable would close a cycle: its texts, hashes, comparisons and copies would
// never end, and the reference counts would never free it. Every container that stores a value
// given by its caller asks refuseCycle first.
//
// The walk that answers is skipped wherever it cannot find anything, so that building stays
// linear: types cannot contain themselves, so a cycle always runs through an any, and only a
// value whose type can hold an any (known per type) is entered; and a container that no other
// value has ever held is reachable from none, so storing into it needs no walk at all. Every
// place that stores a value into a holder records that with `hold`.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Oktra {

class Type;
class Value;

class ValueHolding {
public:
    // Appends the values `value` holds directly (not the values inside them), in the holder's
    // order (each holder's appendHeldValues); nothing for a value that holds none.
    static void appendHeld(const Value& value, std::vector<const Value*>& held);

    // True when `target` is `value` or is held, at any depth, by `value`.
    static bool reaches(const Value& value, const Value& target);
    // value.checkType(component, where, expected), without the location text being built when
    // a value of a kind without parameters (whose code is its whole type) has the expected code,
    // or when the value's type is the expected type object itself.
    static void checkHeldType(const Value& value, const std::string& component, const char* where,
                              const Type& expected);
    // ContainerErrors 40 at `where` when storing `value` into `container` would make the
    // container hold itself; otherwise records that `value` is held.
    static void refuseCycle(const std::string& component, const char* where, const Value& container,
                            const Value& value);

    // Records that a holder now holds `value` (a no-op for values that hold nothing). Marks are
    // never removed: a value once held is walked for as long as it lives.
    static void hold(const Value& value);
    static void hold(const std::shared_ptr<Value>& value) {
        if (value) hold(*value);
    }

protected:
    ValueHolding() = default;
    ~ValueHolding() = default;

private:
    // Atomic only because a holder shared by threads may be marked again by concurrent copies.
    mutable std::atomic<bool> held_{false};
};

}  // namespace Oktra
