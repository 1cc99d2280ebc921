#pragma once
// The abstract value: one piece of typed data of one of the 30 kinds (type codes 0 to 29).
// Values are made by factories and handled as std::shared_ptr<Value>; nothing owns a value
// through a raw pointer.
//
// Rules every kind follows (the helpers below implement the shared steps):
// - equal/compare refuse a null other with ContainerErrors 0 naming "Oktra::<Class>::equal"
//   or "::compare"; the same object is equal (1); values of different kinds are unequal and
//   ordered by type code, the lower code first.
// - compare answers 0 (less), 1 (equal) or 2 (greater). On float and double it is a total
//   order (NaN after every number, NaN equal to NaN), so ordered containers stay consistent;
//   equal on floats stays IEEE.
// - hash: FNV-1a over the little-endian bytes for booleans, numbers and strings; a byte fold
//   for blobs and 20-byte ids; containers fold their elements' hashes with hashCombine.
//
// Thread safety: values take no locks. Immutable kinds (void to blob, enumeration, key) may be
// read from any thread, and their hash caches are race-free. Containers are used by one thread
// at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Oktra_HashFunctions.h"
#include "Oktra_TypeCodes.h"

namespace Oktra {

class NameSpace;
class Type;

// The three answers of every compare in the value layer.
inline constexpr int orderLess = 0;
inline constexpr int orderEqual = 1;
inline constexpr int orderGreater = 2;

class Value {
public:
    virtual ~Value() = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // Slot order is fixed: the Python layer and the serializers rely on this interface only.
    virtual TypeCode typeCode() const = 0;
    virtual std::shared_ptr<const Type> type() const = 0;
    // TypeErrors 110 (component and where are the caller's) unless the value has `expected`.
    virtual void checkType(const std::string& component, const std::string& where, const Type& expected) const = 0;
    virtual std::string representation() const = 0;
    // representation + ":" + the type's representation (void, variants and some containers differ).
    virtual std::string description() const = 0;
    virtual std::string descriptionInNameSpace(const NameSpace& nameSpace) const = 0;
    virtual uint64_t hash() const = 0;
    virtual bool equal(const std::shared_ptr<Value>& other) const = 0;
    virtual int compare(const std::shared_ptr<Value>& other) const = 0;

    // The default value of a type: the shared instance for codes 0 to 16, a new object for the
    // others. TypeErrors 1 for concept, club and any_concept; PanicErrors 0 above 32.
    static std::shared_ptr<Value> create(const std::shared_ptr<const Type>& type);
    // A value equal to `value` that later changes to either do not reach: the same object for
    // the kinds that never change (codes 0 to 16, 27, 29), a deep copy for containers.
    static std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value);

    // Common helpers of the kinds' equal/compare: 0 or 2 by the two type codes.
    static int compareTypeCodes(TypeCode code, TypeCode otherCode) {
        return code < otherCode ? orderLess : (code > otherCode ? orderGreater : orderEqual);
    }

protected:
    Value() = default;

    // The steps every equal starts with: a null other raises ContainerErrors 0 with the given
    // component and location; the same object answers true; another kind answers false.
    // Nothing is returned when both are of this kind and the kind's own rule must decide.
    std::optional<bool> equalPrelude(const std::shared_ptr<Value>& other, const std::string& component,
                                     const char* location) const;
    // The same for compare: null raises, the same object is 1, another kind is ordered by code.
    std::optional<int> comparePrelude(const std::shared_ptr<Value>& other, const std::string& component,
                                      const char* location) const;
    // checkType of the kinds whose type is process-wide (void to blob, any): only the code counts.
    void checkTypeCode(const std::string& component, const std::string& where, const Type& expected) const;
    // checkType of the kinds made with their type: same code and same runtime id.
    void checkTypeIdentity(const std::string& component, const std::string& where, const Type& expected) const;
};

// Hash helpers shared by every kind: the hashes of Oktra_HashFunctions.h under the names the
// kinds use (the numbers are part of what hashes are compared against).
namespace ValueHash {

// 64-bit FNV-1a over `size` bytes.
inline uint64_t fnv1a(const uint8_t* bytes, size_t size) {
    return fnv1a64(bytes, size);
}

// FNV-1a over the `width` low bytes of `bits`, low byte first (the little-endian form).
inline uint64_t fnv1aLittleEndian(uint64_t bits, unsigned width) {
    return fnv1a64LittleEndian(bits, width);
}

// Folds one element hash into a container hash; containers start from 0.
constexpr uint64_t combine(uint64_t hash, uint64_t elementHash) {
    return hashFold(hash, elementHash);
}

// The byte fold of blobs, blob ids and commit ids: from 0, each byte as an element hash.
inline uint64_t foldBytes(const uint8_t* bytes, size_t size) {
    return hashFoldBytes(bytes, size);
}

}  // namespace ValueHash

}  // namespace Oktra
