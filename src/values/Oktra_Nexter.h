#pragma once
// The successor of a value: a value of the same type that follows it in a simple, fixed way
// (the next integer or case, a string with one more character, a container with one more
// element or with its first element advanced, a fresh identifier). Serves Value.succ.
//
// The given value never changes: a container is copied and the successor built in the copy,
// one copy per level along the first element, held value or greatest element.

#include <memory>

namespace Oktra {

class Value;

namespace Nexter {
// Integers wrap to their minimum, float and double add 1.0 (their greatest finite value gives
// its negative), blob_id and commit_id give the invalid id, uuid and key a new random one.
// ContainerErrors 0 for null, 42 for a value nested through any deeper than the stack can follow;
// errors of the copies, setters and constructors pass through.
std::shared_ptr<Value> next(const std::shared_ptr<Value>& value);
}  // namespace Nexter

}  // namespace Oktra
