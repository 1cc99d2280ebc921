#pragma once
// Values nested through `any` without bound. Types cannot hold themselves and are capped at
// Type::maximumDepth levels, so between two any levels a value nests at most that deep; only the
// any boundary repeats without bound (an any holding a vector of any holding ...). Every walk
// that follows a value's contents recursively (texts, hashes, equality, order, copies, successors,
// blob id collection) asks `enterAny` where it crosses an any, and the any releases what it
// holds through `releaseHeld`, so neither a walk nor a destruction can exhaust the thread's stack.

#include <memory>
#include <string>

namespace Oktra {

class Value;

namespace ValueNesting {

// ContainerErrors 42 at `where` when the calling thread has too little stack left to walk one
// more any level: `held`, the any's value, and the container levels under it (as many as its
// type is deep) down to the next any.
void enterAny(const std::string& component, const char* where, const Value& held);

// Drops `held` (an any's value) without recursing into it: when an outer release is already
// running on this thread the value is queued and that release frees it after its own, so a
// chain of any of any length is freed by a loop rather than by one destructor per level.
void releaseHeld(std::shared_ptr<Value>&& held) noexcept;

}  // namespace ValueNesting
}  // namespace Oktra
