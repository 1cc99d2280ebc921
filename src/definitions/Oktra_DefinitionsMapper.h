#pragma once
// Pairs the named definitions of a source registry with those of a target registry by their
// name texts ("geo::Point"; an attachment by its identifier), and translates through the pairs:
// types built over the source into the target's, source attachments into the target's, and
// values of source types into values of the target types. One name may carry different runtime
// ids in two registries; the translation carries values between registries whose paired
// definitions have the same shape. Immutable after make; it keeps both registries alive.

#include <map>
#include <memory>
#include <unordered_map>

#include "Oktra_UUId.h"

namespace Oktra {

class Attachment;
class Definitions;
class Type;
class Value;

class DefinitionsMapper {
    struct Private {
        explicit Private() = default;
    };

public:
    using IdMap = std::map<UUId, UUId>;

    // std::logic_error ("concept not found geo::Point", "club not found ...", "enumeration not
    // found ...", "structure not found ...", "attachment with <identifier> not found") for the
    // first source definition without a target counterpart of its kind.
    static std::shared_ptr<const DefinitionsMapper> make(std::shared_ptr<const Definitions> source,
                                                         std::shared_ptr<const Definitions> target);

    const std::shared_ptr<const Definitions>& source() const { return source_; }
    const std::shared_ptr<const Definitions>& target() const { return target_; }
    const IdMap& typeIds() const { return typeIds_; }
    const IdMap& attachmentIds() const { return attachmentIds_; }

    // A named type without a pair throws std::out_of_range; primitives, vec, mat, any and
    // any_concept come back as given.
    std::shared_ptr<const Type> type(const std::shared_ptr<const Type>& type) const;
    std::shared_ptr<const Attachment> attachment(const std::shared_ptr<const Attachment>& attachment) const;
    // The value of type(value's type): enumeration cases by position, structure fields in the
    // target's order, key concepts through the pairs (the nil concept staying nil), types held
    // by any translated too. StreamErrors 3 when the target type leaves part of the value
    // unread (a target structure lacking a field the source has).
    std::shared_ptr<Value> value(const std::shared_ptr<Value>& value) const;

    // Through make() only.
    DefinitionsMapper(Private, std::shared_ptr<const Definitions> source, std::shared_ptr<const Definitions> target);
    DefinitionsMapper(const DefinitionsMapper&) = delete;
    DefinitionsMapper& operator=(const DefinitionsMapper&) = delete;

private:
    // Composite types share their members, so the tree a type spells out can be exponentially
    // larger than its objects: one translation remembers each type it has translated.
    using Translated = std::unordered_map<const Type*, std::shared_ptr<const Type>>;
    std::shared_ptr<const Type> translate(const std::shared_ptr<const Type>& type, Translated& translated) const;
    std::shared_ptr<const Type> translateOnce(const std::shared_ptr<const Type>& type, Translated& translated) const;

    const std::shared_ptr<const Definitions> source_;
    const std::shared_ptr<const Definitions> target_;
    IdMap typeIds_;
    IdMap attachmentIds_;
};

}  // namespace Oktra
