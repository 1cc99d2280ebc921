/*
 * Computes how many bytes a value of a fixed-size type takes in a given stream form, from the type
 * alone. `sizeOf` first asks `SizedWalk` whether the type is sized throughout, then lets
 * `SizeWalk` add up the leaves, whose sizes come from the `StreamSizing` passed in. Both walks
 * descend into tuples and structures and remember their answers by type address. Sums too large
 * for 64 bits become the largest uint64 instead of wrapping.
 */
#include "Oktra_TypeSizer.h"

#include <limits>
#include <unordered_map>

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamSizing.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_Types.h"

namespace Oktra {

namespace {

constexpr const char* sizeOfLocation = "Oktra::TypeSizer::sizeOf";
constexpr const char* sizeOfArrayLocation = "Oktra::TypeSizer::`anonymous-namespace'::sizeOfArray";
constexpr uint64_t unbounded = std::numeric_limits<uint64_t>::max();

uint64_t saturatedSum(uint64_t a, uint64_t b) {
    // Subtracting on the right keeps the test itself from overflowing. With a one below the
    // maximum and b = 3 the room left is 1, so the answer is the maximum, where a plain sum would
    // wrap to 1.
    return b > unbounded - a ? unbounded : a + b;
}

// An array is sized in one call, not as count times one element, since a form may put a header
// before bare elements. In the layout listed in Oktra_StreamTokens.h three floats take 1 + 1 + 9 +
// 12 = 23 bytes, while three single floats with their tokens take 15.
uint64_t sizeOfArray(TypeCode elementCode, uint64_t count, const StreamSizing& sizing) {
    switch (elementCode) {
        case TypeCode::UInt8:
            return sizing.sizeOfUInt8s(count);
        case TypeCode::UInt16:
            return sizing.sizeOfUInt16s(count);
        case TypeCode::UInt32:
            return sizing.sizeOfUInt32s(count);
        case TypeCode::UInt64:
            return sizing.sizeOfUInt64s(count);
        case TypeCode::Int8:
            return sizing.sizeOfInt8s(count);
        case TypeCode::Int16:
            return sizing.sizeOfInt16s(count);
        case TypeCode::Int32:
            return sizing.sizeOfInt32s(count);
        case TypeCode::Int64:
            return sizing.sizeOfInt64s(count);
        case TypeCode::Float:
            return sizing.sizeOfFloats(count);
        case TypeCode::Double:
            return sizing.sizeOfDoubles(count);
        default:
            throw PanicErrors::unhandledTypeCode(Components::TypeSizer, sizeOfArrayLocation, elementCode);
    }
}

// Tuples and structures share their members: the tree a type spells out can be exponentially
// larger than its objects (a structure over two fields of one structure, sixty times over), so
// each walk remembers the answer of every composite type it has met and costs the number of
// distinct types. Recursion is bounded by Type::maximumDepth.
class SizeWalk {
public:
    explicit SizeWalk(const StreamSizing& sizing) : sizing_(sizing) {}

    uint64_t sizeOf(const Type& type) {
        const TypeCode code = type.typeCode();
        if (code != TypeCode::Tuple && code != TypeCode::Structure) return sizeOfLeaf(type);
        if (const auto known = sizes_.find(&type); known != sizes_.end()) return known->second;
        // A composite without members keeps this zero. Saturation matters well within the depth
        // bound: a structure with two fields of the one below doubles the size at each level, and
        // 64 doublings of one byte already pass the range.
        uint64_t size = 0;
        if (code == TypeCode::Tuple) {
            for (const auto& member : static_cast<const TypeTuple&>(type).types())
                size = saturatedSum(size, sizeOf(*member));
        } else {
            for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                size = saturatedSum(size, sizeOf(*field->type()));
        }
        sizes_.emplace(&type, size);
        return size;
    }

private:
    uint64_t sizeOfLeaf(const Type& type) const {
        const StreamSizing& sizing = sizing_;
        switch (type.typeCode()) {
            case TypeCode::Bool:
                return sizing.sizeOfBool();
            case TypeCode::UInt8:
                return sizing.sizeOfUInt8();
            case TypeCode::UInt16:
                return sizing.sizeOfUInt16();
            case TypeCode::UInt32:
                return sizing.sizeOfUInt32();
            case TypeCode::UInt64:
                return sizing.sizeOfUInt64();
            case TypeCode::Int8:
                return sizing.sizeOfInt8();
            case TypeCode::Int16:
                return sizing.sizeOfInt16();
            case TypeCode::Int32:
                return sizing.sizeOfInt32();
            case TypeCode::Int64:
                return sizing.sizeOfInt64();
            case TypeCode::Float:
                return sizing.sizeOfFloat();
            case TypeCode::Double:
                return sizing.sizeOfDouble();
            case TypeCode::BlobId:
                return sizing.sizeOfBlobId();
            case TypeCode::CommitId:
                return sizing.sizeOfCommitId();
            case TypeCode::UUId:
                return sizing.sizeOfUUId();
            case TypeCode::Enumeration:
                return sizing.sizeOfUInt8();
            case TypeCode::Vec: {
                const auto& vec = static_cast<const TypeVec&>(type);
                return sizeOfArray(vec.elementType()->typeCode(), vec.size(), sizing);
            }
            case TypeCode::Mat: {
                const auto& mat = static_cast<const TypeMat&>(type);
                const uint64_t columns = mat.columns();
                const uint64_t rows = mat.rows();
                // The product is tested before it is formed. With 2^33 columns the limit is 2^31 -
                // 1 rows, so 2^32 rows give the maximum; multiplied, they would wrap to 0. The
                // zero test keeps the division defined.
                if (columns != 0 && rows > unbounded / columns) return unbounded;
                return sizeOfArray(mat.elementType()->typeCode(), columns * rows, sizing);
            }
            default:  // a member that is not sized; sizeOf checked the whole type before
                throw TypeErrors::notFixedSize(Components::TypeSizer, sizeOfLocation, type);
        }
    }

    const StreamSizing& sizing_;
    std::unordered_map<const Type*, uint64_t> sizes_;
};

// The same memory for the question whether a type is sized.
class SizedWalk {
public:
    bool isSized(const Type& type) {
        const TypeCode code = type.typeCode();
        // Relies on the codes from Bool to UUId all being fixed in size. A code added between them
        // needs a case in `sizeOfLeaf` as well, or `sizeOf` would throw for a type called sized
        // here.
        if (code >= TypeCode::Bool && code <= TypeCode::UUId) return true;
        switch (code) {
            // Answered without a look at the element type; an element that is not numeric would
            // surface later, as the panic in `sizeOfArray`.
            case TypeCode::Vec:
            case TypeCode::Mat:
            case TypeCode::Enumeration:
                return true;
            case TypeCode::Tuple:
            case TypeCode::Structure:
                break;
            default:
                return false;
        }
        if (const auto known = answers_.find(&type); known != answers_.end()) return known->second;
        bool sized = true;
        if (code == TypeCode::Tuple) {
            for (const auto& member : static_cast<const TypeTuple&>(type).types())
                if (!isSized(*member)) {
                    // One unsized member makes each enclosing composite unsized, so the walk
                    // unwinds from here without visiting the rest.
                    sized = false;
                    break;
                }
        } else {
            for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                if (!isSized(*field->type())) {
                    sized = false;
                    break;
                }
        }
        answers_.emplace(&type, sized);
        return sized;
    }

private:
    std::unordered_map<const Type*, bool> answers_;
};

}  // namespace

namespace TypeSizer {

bool isSized(const Type& type) {
    // A new walk for each call: answers kept longer could be found under the address of a type
    // that is gone and be given for another.
    return SizedWalk().isSized(type);
}

bool isSized(const std::shared_ptr<const Type>& type) {
    return isSized(*type);
}

uint64_t sizeOf(const std::shared_ptr<const Type>& type, const StreamSizing& sizing) {
    // Checked first so that the error names the whole type; the throw in `sizeOfLeaf` would name
    // just the inner member.
    if (!isSized(*type)) throw TypeErrors::notFixedSize(Components::TypeSizer, sizeOfLocation, *type);
    return SizeWalk(sizing).sizeOf(*type);
}

}  // namespace TypeSizer
}  // namespace Oktra
