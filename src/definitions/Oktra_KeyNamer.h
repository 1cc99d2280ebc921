#pragma once
// Human-readable names of instances, read from the naming attachments of a data model: an
// attachment named "name" holding strings, or one holding a structure with a string field
// "name". One naming attachment per key type, the smallest runtime id winning. Immutable after
// make, so any thread may use it.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Oktra_UUId.h"

namespace Oktra {

class Attachment;
class AttachmentGetting;
class Definitions;
class ValueKey;

class KeyNamer {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const KeyNamer> make(const Definitions& definitions);

    // The name the naming attachment of the key's key type holds for the key, if any.
    std::optional<std::string> name(const std::shared_ptr<ValueKey>& key, AttachmentGetting& attachmentGetting) const;
    // The name of the instance through its own concept, then through each ancestor, parent
    // first: the first found.
    std::optional<std::string> smartName(const std::shared_ptr<ValueKey>& key,
                                         AttachmentGetting& attachmentGetting) const;

    // Through make() only.
    explicit KeyNamer(Private) {}

private:
    std::unordered_map<UUId, std::shared_ptr<const Attachment>, UUIdHash> namingAttachments_;
};

}  // namespace Oktra
