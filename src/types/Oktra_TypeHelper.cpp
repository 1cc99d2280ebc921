#include "Oktra_TypeHelper.h"

#include <unordered_map>
#include <vector>

#include "Oktra_Type.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeXArray.h"

namespace Oktra {

namespace {

// Tuples, variants and structures share their members: the tree a type spells out can be
// exponentially larger than its objects, so the walk remembers each composite type's answer
// and costs the number of distinct types. Recursion is bounded by Type::maximumDepth.
class SetOrMapWalk {
public:
    bool contains(const Type& type) {
        switch (type.typeCode()) {
            case TypeCode::Set:
            case TypeCode::Map:
                return true;
            case TypeCode::XArray:
            case TypeCode::Tuple:
            case TypeCode::Variant:
            case TypeCode::Structure:
                break;
            default:  // optional and vector elements are not looked into
                return false;
        }
        if (const auto known = answers_.find(&type); known != answers_.end()) return known->second;
        bool answer = false;
        switch (type.typeCode()) {
            case TypeCode::XArray:
                answer = contains(*static_cast<const TypeXArray&>(type).elementType());
                break;
            case TypeCode::Tuple:
                answer = containsAny(static_cast<const TypeTuple&>(type).types());
                break;
            case TypeCode::Variant:
                answer = containsAny(static_cast<const TypeVariant&>(type).types());
                break;
            default:
                for (const auto& field : static_cast<const TypeStructure&>(type).fields())
                    if (contains(*field->type())) {
                        answer = true;
                        break;
                    }
                break;
        }
        answers_.emplace(&type, answer);
        return answer;
    }

private:
    bool containsAny(const std::vector<std::shared_ptr<const Type>>& types) {
        for (const auto& type : types)
            if (contains(*type)) return true;
        return false;
    }

    std::unordered_map<const Type*, bool> answers_;
};

}  // namespace

bool containsSetOrMap(const std::shared_ptr<const Type>& type) {
    return SetOrMapWalk().contains(*type);
}

}  // namespace Oktra
