#pragma once
// The key value (code 29): the identity of one instance of a concept, seen through a key type
// (a key of the concept itself, of an ancestor, of a club of which the concept or an ancestor
// is a member, or of any_concept). Texts, hash, equality and order follow the instance (its
// concept and id), not the view; the conversions change only the view. Never changes after it
// was made, so Value::copy shares it and any thread may read it.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_UUId.h"
#include "Oktra_Value.h"

namespace Oktra {

class TypeClub;
class TypeConcept;
class TypeKey;

class ValueKey final : public Value {
    struct Private {
        explicit Private() = default;
    };

public:
    // The default key of a key type: the invalid concept and the nil id.
    static std::shared_ptr<ValueKey> make(std::shared_ptr<const TypeKey> typeKey);
    // The key of an instance of the key type's concept. KeyErrors 2 for a key of a club or of
    // any_concept, which an id alone cannot name.
    static std::shared_ptr<ValueKey> make(std::shared_ptr<const TypeKey> typeKey, const UUId& instanceId);
    // The triple as given, without check: for readers and decoders that hold a consistent one.
    static std::shared_ptr<ValueKey> make(std::shared_ptr<const TypeKey> typeKey,
                                          std::shared_ptr<const TypeConcept> typeConcept, const UUId& instanceId);
    // TypeErrors 110 unless the value is a key.
    static std::shared_ptr<ValueKey> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<const TypeKey>& typeKey() const { return typeKey_; }
    const std::shared_ptr<const TypeConcept>& typeConcept() const { return typeConcept_; }
    const UUId& instanceId() const { return instanceId_; }

    // The key type is of a concept and that concept (not the key's own) has a parent.
    bool hasParentKey() const;
    // The target is the key's concept or one of its ancestors.
    bool isMember(const TypeConcept& target) const;
    // "key<Car>" when the view is the instance's own concept, else "key<Vehicle>(Car)".
    std::string detailTypeRepresentation() const;
    std::string detailTypeRepresentationInNameSpace(const NameSpace& nameSpace) const;

    // New keys of the same instance through another view; this key is unchanged.
    std::shared_ptr<ValueKey> toConceptKey() const;
    std::shared_ptr<ValueKey> toAnyConceptKey() const;
    // TypeErrors 10, naming the key's concept, without a parent key.
    std::shared_ptr<ValueKey> toParentKey() const;
    // TypeErrors 11 unless the target is the key's concept or an ancestor.
    std::shared_ptr<ValueKey> toMemberKey(std::shared_ptr<const TypeConcept> target) const;
    // TypeErrors 20 unless the key's concept or an ancestor is a member of the club.
    std::shared_ptr<ValueKey> toClubKey(std::shared_ptr<const TypeClub> club) const;
    // The view of the given key type, with the check of its kind of element.
    std::shared_ptr<ValueKey> toKey(const std::shared_ptr<const TypeKey>& typeKey) const;
    // The key's views from the root ancestor of its key type's concept down to the key itself.
    static std::vector<std::shared_ptr<ValueKey>> keys(const std::shared_ptr<ValueKey>& key);

    TypeCode typeCode() const override { return TypeCode::Key; }
    std::shared_ptr<const Type> type() const override;
    // The key type itself: a key does not pass as a key of an ancestor or a club.
    void checkType(const std::string& component, const std::string& where, const Type& expected) const override;
    // The instance id's text.
    std::string representation() const override;
    // The instance id's text + ":" + the detailed type text.
    std::string description() const override;
    // The detailed type text within the namespace alone, without the id.
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const override;
    // Of the instance id and the concept's runtime id; the view does not enter.
    uint64_t hash() const override;
    // Same instance id and same concept runtime id, whatever the views.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By instance id, then by concept runtime id.
    int compare(const std::shared_ptr<Value>& other) const override;

    // Through make() and the conversions only.
    ValueKey(Private, std::shared_ptr<const TypeKey> typeKey, std::shared_ptr<const TypeConcept> typeConcept,
             const UUId& instanceId);

private:
    std::shared_ptr<ValueKey> withTypeKey(std::shared_ptr<const TypeKey> typeKey) const;
    std::string detailText(const NameSpace& nameSpace) const;

    const std::shared_ptr<const TypeKey> typeKey_;
    const std::shared_ptr<const TypeConcept> typeConcept_;
    const UUId instanceId_;
};

}  // namespace Oktra
