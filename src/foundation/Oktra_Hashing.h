#pragma once
// A hasher fed with bytes that yields a digest. Taking a digest does not end the message:
// more bytes may follow, and each digest covers everything since the last reset.

#include <cstdint>
#include <string>
#include <vector>

namespace Oktra {

class Hashing {
public:
    virtual ~Hashing() = default;
    virtual void update(const void* data, uint64_t size) = 0;
    virtual void reset() = 0;
    virtual std::string name() const = 0;
    virtual uint64_t digestSize() const = 0;
    virtual uint64_t blockSize() const = 0;
    virtual std::vector<uint8_t> digest() = 0;
    virtual std::string hexdigest() = 0;
};

}  // namespace Oktra
