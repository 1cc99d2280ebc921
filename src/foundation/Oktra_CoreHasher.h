#pragma once
// The Hashing of a fixed-size core (CRC32Core, MD5Core, SHA1Core, SHA256Core). A hasher class
// derives from CoreHasher<itself, its core> and names its algorithm in `algorithm`, so that
// make hands out the hasher's own class.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Hashing.h"

namespace Oktra {

template <class Hasher, class Core>
class CoreHasher : public Hashing {
public:
    static std::shared_ptr<Hasher> make() { return std::make_shared<Hasher>(); }
    // The hex digest of one buffer.
    static std::string hash(const void* data, uint64_t size) { return Core().hash(data, size); }

    void update(const void* data, uint64_t size) override { core_.update(data, size); }
    void reset() override { core_.reset(); }
    std::string name() const override { return Hasher::algorithm; }
    uint64_t digestSize() const override { return Core::digestSize; }
    uint64_t blockSize() const override { return Core::blockSize; }
    std::vector<uint8_t> digest() override {
        std::vector<uint8_t> out(Core::digestSize);
        core_.digest(out.data());
        return out;
    }
    std::string hexdigest() override { return core_.hexdigest(); }

private:
    Core core_;
};

}  // namespace Oktra
