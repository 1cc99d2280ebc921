#include "Oktra_ValueCommitId.h"

#include "Oktra_Constants.h"
#include "Oktra_Text.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKeywords.h"
#include "Oktra_TypePrimitive.h"

namespace Oktra {

namespace {
constexpr const char* castLocation = "Oktra::ValueCommitId::cast";
constexpr const char* equalLocation = "Oktra::ValueCommitId::equal";
constexpr const char* compareLocation = "Oktra::ValueCommitId::compare";
}  // namespace

std::shared_ptr<ValueCommitId> ValueCommitId::make(const CommitId& id) {
    return std::make_shared<ValueCommitId>(Private{}, id);
}

std::shared_ptr<ValueCommitId> ValueCommitId::make() {
    return make(CommitId());
}

const std::shared_ptr<ValueCommitId>& ValueCommitId::invalid() {
    static const std::shared_ptr<ValueCommitId> instance = make(CommitId::invalid());
    return instance;
}

std::shared_ptr<ValueCommitId> ValueCommitId::cast(const std::shared_ptr<Value>& value) {
    if (value->typeCode() != TypeCode::CommitId)
        throw TypeErrors::castMismatch(Components::ValueCommitId, castLocation, *value->type(), Keywords::commitId);
    return std::static_pointer_cast<ValueCommitId>(value);
}

std::shared_ptr<const Type> ValueCommitId::type() const {
    // The commit_id type's accessor builds a new (equal) type at each call; one is enough here.
    static const std::shared_ptr<const Type> type = TypeCommitId::instance();
    return type;
}

void ValueCommitId::checkType(const std::string& component, const std::string& where, const Type& expected) const {
    checkTypeCode(component, where, expected);
}

std::string ValueCommitId::representation() const {
    return id_.encoded();
}

std::string ValueCommitId::description() const {
    return makeDescription(representation(), Keywords::commitId);
}

std::string ValueCommitId::descriptionInNameSpace(const NameSpace&) const {
    return description();
}

bool ValueCommitId::equal(const std::shared_ptr<Value>& other) const {
    if (auto decided = equalPrelude(other, Components::ValueCommitId, equalLocation)) return *decided;
    return id_ == static_cast<const ValueCommitId&>(*other).id_;
}

int ValueCommitId::compare(const std::shared_ptr<Value>& other) const {
    if (auto decided = comparePrelude(other, Components::ValueCommitId, compareLocation)) return *decided;
    return id_.compare(static_cast<const ValueCommitId&>(*other).id_);
}

}  // namespace Oktra
