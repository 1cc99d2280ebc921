#include "Oktra_TypeSizer.h"

#include <limits>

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

uint64_t saturatedSum(uint64_t a, uint64_t b) { return b > unbounded - a ? unbounded : a + b; }

uint64_t sizeOfArray(TypeCode elementCode, uint64_t count, const StreamSizing& sizing) {
    switch (elementCode) {
        case TypeCode::UInt8: return sizing.sizeOfUInt8s(count);
        case TypeCode::UInt16: return sizing.sizeOfUInt16s(count);
        case TypeCode::UInt32: return sizing.sizeOfUInt32s(count);
        case TypeCode::UInt64: return sizing.sizeOfUInt64s(count);
        case TypeCode::Int8: return sizing.sizeOfInt8s(count);
        case TypeCode::Int16: return sizing.sizeOfInt16s(count);
        case TypeCode::Int32: return sizing.sizeOfInt32s(count);
        case TypeCode::Int64: return sizing.sizeOfInt64s(count);
        case TypeCode::Float: return sizing.sizeOfFloats(count);
        case TypeCode::Double: return sizing.sizeOfDoubles(count);
        default: throw PanicErrors::unhandledTypeCode(Components::TypeSizer, sizeOfArrayLocation, elementCode);
    }
}

uint64_t sizeOfType(const Type& type, const StreamSizing& sizing) {
    switch (type.typeCode()) {
        case TypeCode::Bool: return sizing.sizeOfBool();
        case TypeCode::UInt8: return sizing.sizeOfUInt8();
        case TypeCode::UInt16: return sizing.sizeOfUInt16();
        case TypeCode::UInt32: return sizing.sizeOfUInt32();
        case TypeCode::UInt64: return sizing.sizeOfUInt64();
        case TypeCode::Int8: return sizing.sizeOfInt8();
        case TypeCode::Int16: return sizing.sizeOfInt16();
        case TypeCode::Int32: return sizing.sizeOfInt32();
        case TypeCode::Int64: return sizing.sizeOfInt64();
        case TypeCode::Float: return sizing.sizeOfFloat();
        case TypeCode::Double: return sizing.sizeOfDouble();
        case TypeCode::BlobId: return sizing.sizeOfBlobId();
        case TypeCode::CommitId: return sizing.sizeOfCommitId();
        case TypeCode::UUId: return sizing.sizeOfUUId();
        case TypeCode::Enumeration: return sizing.sizeOfUInt8();
        case TypeCode::Vec: {
            const auto& vec = static_cast<const TypeVec&>(type);
            return sizeOfArray(vec.elementType()->typeCode(), vec.size(), sizing);
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(type);
            const uint64_t columns = mat.columns();
            const uint64_t rows = mat.rows();
            if (columns != 0 && rows > unbounded / columns) return unbounded;
            return sizeOfArray(mat.elementType()->typeCode(), columns * rows, sizing);
        }
        case TypeCode::Tuple: {
            uint64_t size = 0;
            for (const auto& member : static_cast<const TypeTuple&>(type).types())
                size = saturatedSum(size, sizeOfType(*member, sizing));
            return size;
        }
        case TypeCode::Structure: {
            uint64_t size = 0;
            for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                size = saturatedSum(size, sizeOfType(*field->type(), sizing));
            return size;
        }
        default:  // a member that is not sized; sizeOf checked the whole type before
            throw TypeErrors::notFixedSize(Components::TypeSizer, sizeOfLocation, type);
    }
}

}  // namespace

namespace TypeSizer {

bool isSized(const Type& type) {
    const TypeCode code = type.typeCode();
    if (code >= TypeCode::Bool && code <= TypeCode::UUId) return true;
    switch (code) {
        case TypeCode::Vec:
        case TypeCode::Mat:
        case TypeCode::Enumeration:
            return true;
        case TypeCode::Tuple:
            for (const auto& member : static_cast<const TypeTuple&>(type).types())
                if (!isSized(*member)) return false;
            return true;
        case TypeCode::Structure:
            for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                if (!isSized(*field->type())) return false;
            return true;
        default:
            return false;
    }
}

bool isSized(const std::shared_ptr<const Type>& type) { return isSized(*type); }

uint64_t sizeOf(const std::shared_ptr<const Type>& type, const StreamSizing& sizing) {
    if (!isSized(*type)) throw TypeErrors::notFixedSize(Components::TypeSizer, sizeOfLocation, *type);
    return sizeOfType(*type, sizing);
}

}  // namespace TypeSizer
}  // namespace Oktra
