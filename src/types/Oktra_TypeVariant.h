#pragma once
// The variant type: a value of one of 1 to 256 alternative types. The order of the
// alternatives is part of the type (its id, its texts, the index a value records). The
// alternatives sorted by type code, which the conversion of native objects tries in turn, are
// computed at construction: the type is immutable and shared across threads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oktra_Type.h"

namespace Oktra {

class TypeVariant final : public Type {
    struct Private {
        explicit Private() = default;
    };

public:
    // The most alternatives a variant has: a value records its alternative in one byte.
    static constexpr uint64_t maxTypes = 256;

    // TypeErrors 70 for no alternative, 71 for more than 256, 1 for a concept, a club or
    // any_concept, 72 for an alternative whose description repeats an earlier one's.
    static std::shared_ptr<const TypeVariant> make(std::vector<std::shared_ptr<const Type>> types);
    // TypeErrors 110 unless the type's code is variant's.
    static std::shared_ptr<const TypeVariant> cast(const std::shared_ptr<const Type>& type);

    // The alternatives in the order given to make().
    const std::vector<std::shared_ptr<const Type>>& types() const { return types_; }
    // The position of the first alternative that is the type (Type::equal), or nothing.
    std::optional<uint8_t> index(const Type& type) const;
    bool contains(const Type& type) const { return index(type).has_value(); }
    // The alternatives by ascending type code, alternatives of one code in their given order.
    const std::vector<std::shared_ptr<const Type>>& sortTypesByTypeCode() const { return sortedTypes_; }

    // The alternatives joined with "|": "int32|string".
    std::string representation() const override;
    std::string representationInNameSpace(const NameSpace& nameSpace) const override;
    // "variant<" + the alternatives joined with ", " + ">".
    std::string description() const override;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;

    // Through make() only.
    TypeVariant(Private, const UUId& runtimeId, std::vector<std::shared_ptr<const Type>> types);

private:
    const std::vector<std::shared_ptr<const Type>> types_;
    const std::vector<std::shared_ptr<const Type>> sortedTypes_;
};

}  // namespace Oktra
