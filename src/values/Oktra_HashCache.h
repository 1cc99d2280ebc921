#pragma once
// A lazily computed hash that values shared between threads can keep: the shared instances
// (empty string, invalid ids, empty blob) are read from any thread, so the first computation
// may race with another. Both may compute; both store the same number, through atomics, so
// neither reads a torn or half-published value.

#include <atomic>
#include <cstdint>

namespace Oktra {

class HashCache {
public:
    HashCache() = default;
    HashCache(const HashCache& other) { copyFrom(other); }
    HashCache& operator=(const HashCache& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }

    // The cached hash, computing it with `compute` on the first call.
    template <class Compute>
    uint64_t get(Compute&& compute) const {
        if (valid_.load(std::memory_order_acquire)) return value_.load(std::memory_order_relaxed);
        const uint64_t hash = compute();
        value_.store(hash, std::memory_order_relaxed);
        valid_.store(true, std::memory_order_release);
        return hash;
    }

    bool isSet() const { return valid_.load(std::memory_order_acquire); }
    // For in-place writers of the hashed bytes: the next get recomputes.
    void reset() { valid_.store(false, std::memory_order_release); }

private:
    void copyFrom(const HashCache& other) {
        const bool valid = other.valid_.load(std::memory_order_acquire);
        value_.store(valid ? other.value_.load(std::memory_order_relaxed) : 0, std::memory_order_relaxed);
        valid_.store(valid, std::memory_order_release);
    }

    mutable std::atomic<uint64_t> value_{0};
    mutable std::atomic<bool> valid_{false};
};

}  // namespace Oktra
