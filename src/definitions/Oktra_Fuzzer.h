#pragma once
// Generates random values of any type a registry can describe, for tests and demonstrations.
// It keeps a pool of types drawn from the registry when it is made (the primitives, the
// enumerations, structures and key types of concepts and clubs, key<any_concept>), from which
// `any` values take their content, and the sizes of the containers, strings and blobs it makes.
//
// One Mersenne twister per fuzzer, seeded once from the platform's random device: no state is
// shared between fuzzers. A fuzzer is used by one thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "Oktra_BlobId.h"

namespace Oktra {

class Definitions;
class Type;
class TypeKey;
class Value;

class Fuzzer {
    struct Private {
        explicit Private() = default;
    };

public:
    // The largest size a setter accepts: sizes multiply through nested containers, and larger
    // ones are a caller's mistake rather than a test.
    static constexpr int64_t maximumSize = 1 << 20;

    static std::shared_ptr<Fuzzer> make(std::shared_ptr<const Definitions> definitions);

    // A value of exactly that type; PanicErrors 0 for a concept, a club or any_concept.
    std::shared_ptr<Value> fuzzType(const std::shared_ptr<const Type>& type);
    const std::vector<std::shared_ptr<const Type>>& types() const { return types_; }

    // Every generated blob_id holds this id when set, the invalid id otherwise.
    const std::optional<BlobId>& blobId() const { return blobId_; }
    void setBlobId(std::optional<BlobId> blobId) { blobId_ = std::move(blobId); }

    uint64_t vectorSize() const { return vectorSize_; }
    uint64_t setSize() const { return setSize_; }
    uint64_t mapSize() const { return mapSize_; }
    uint64_t xarraySize() const { return xarraySize_; }
    uint64_t stringSize() const { return stringSize_; }
    uint64_t blobSize() const { return blobSize_; }
    // GeneralErrors for a size below 0 or above maximumSize; the size is then unchanged.
    void setVectorSize(int64_t size);
    void setSetSize(int64_t size);
    void setMapSize(int64_t size);
    void setXArraySize(int64_t size);
    void setStringSize(int64_t size);
    void setBlobSize(int64_t size);

    // Through make() only.
    Fuzzer(Private, std::shared_ptr<const Definitions> definitions);
    Fuzzer(const Fuzzer&) = delete;
    Fuzzer& operator=(const Fuzzer&) = delete;

private:
    std::shared_ptr<Value> fuzzKey(const std::shared_ptr<const TypeKey>& typeKey);
    std::shared_ptr<Value> randomString();
    std::shared_ptr<Value> randomBlob();
    // Uniform in [low, high].
    uint64_t uniform(uint64_t low, uint64_t high);
    int64_t uniformSigned(int64_t low, int64_t high);

    const std::shared_ptr<const Definitions> definitions_;
    std::optional<BlobId> blobId_;
    uint64_t vectorSize_ = 3;
    uint64_t setSize_ = 3;
    uint64_t mapSize_ = 3;
    uint64_t xarraySize_ = 3;
    uint64_t stringSize_ = 3;
    uint64_t blobSize_ = 3;
    std::vector<std::shared_ptr<const Type>> types_;
    std::mt19937 engine_;
};

}  // namespace Oktra
