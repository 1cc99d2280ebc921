#pragma once
// A lazily computed hash that values shared between threads can keep: the shared instances
// (empty string, invalid ids, empty blob) are read from any thread, so the first computation
// may race with another. Both may compute; both store the same number, through an atomic, so
// neither reads a torn value; the number is the whole of what is published.

#include <atomic>
#include <cstdint>

namespace Oktra {

class HashCache {
public:
    HashCache() = default;
    HashCache(const HashCache& other) : value_(other.value_.load(std::memory_order_relaxed)) {}
    HashCache& operator=(const HashCache& other) {
        value_.store(other.value_.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }

    // The cached hash, computing it with `compute` on the first call. One word per value: zero
    // stands for "not computed", so a hash of zero (one in 2^64) is computed on every call.
    template <class Compute>
    uint64_t get(Compute&& compute) const {
        if (const uint64_t known = value_.load(std::memory_order_relaxed)) return known;
        const uint64_t hash = compute();
        value_.store(hash, std::memory_order_relaxed);
        return hash;
    }

    // For in-place writers of the hashed bytes: the next get recomputes.
    void reset() { value_.store(0, std::memory_order_relaxed); }

private:
    mutable std::atomic<uint64_t> value_{0};
};

}  // namespace Oktra
