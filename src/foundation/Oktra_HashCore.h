#pragma once
// What every fixed-size hash core offers beside its own reset, update and digest(uint8_t*):
// its sizes, the digest as an array and as hex text, and the one-shot hash. A core derives
// from HashCore<itself, digest bytes, block bytes> and says `using HashCore::digest;` so that
// both forms of digest stay visible.

#include <array>
#include <cstdint>
#include <string>

#include "Oktra_Text.h"

namespace Oktra {

template <class Core, uint64_t DigestSize, uint64_t BlockSize>
class HashCore {
public:
    static constexpr uint64_t digestSize = DigestSize;
    static constexpr uint64_t blockSize = BlockSize;
    using Digest = std::array<uint8_t, digestSize>;

    Digest digest() const {
        Digest out;
        core().digest(out.data());
        return out;
    }

    std::string hexdigest() const {
        const Digest bytes = digest();
        return hexText(bytes.data(), bytes.size());
    }

    // reset, update, hexdigest.
    std::string hash(const void* data, uint64_t size) {
        Core& self = static_cast<Core&>(*this);
        self.reset();
        self.update(data, size);
        return hexdigest();
    }

private:
    const Core& core() const { return static_cast<const Core&>(*this); }
};

}  // namespace Oktra
