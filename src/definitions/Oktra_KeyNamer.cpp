/*
 * Picks at most one naming attachment per key type when the namer is made, then finds names by
 * looking up a key's type and reading that attachment's document. name() tries only the type the
 * key has now; smartName() calls it for the instance's own concept and then for each ancestor. The
 * map is filled only in make().
 */
#include "Oktra_KeyNamer.h"

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentGetting.h"
#include "Oktra_Definitions.h"
#include "Oktra_Type.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueString.h"
#include "Oktra_ValueStructure.h"

namespace Oktra {

namespace {

// The name of the attachment and of the structure field that name instances.
const std::string nameText = "name";

// For a string document the attachment itself must be called "name". For a structure the
// attachment's name does not matter: it needs a field "name" of type string.
bool namesInstances(const Attachment& attachment) {
    const auto& document = *attachment.documentType();
    if (document.typeCode() == TypeCode::String) return attachment.typeName().name() == nameText;
    if (document.typeCode() != TypeCode::Structure) return false;
    const auto field = static_cast<const TypeStructure&>(document).query(nameText);
    return field && field->type()->typeCode() == TypeCode::String;
}

}  // namespace

std::shared_ptr<const KeyNamer> KeyNamer::make(const Definitions& definitions) {
    auto namer = std::make_shared<KeyNamer>(Private{});
    // emplace keeps the first attachment met for a key type and ignores later ones, so the order
    // of the registry's entries decides which one wins.
    for (const auto& entry : definitions.attachmentRegistry().entries)
        if (namesInstances(*entry.second))
            namer->namingAttachments_.emplace(entry.second->keyType()->runtimeId(), entry.second);
    return namer;
}

std::optional<std::string> KeyNamer::name(const std::shared_ptr<ValueKey>& key,
                                          AttachmentGetting& attachmentGetting) const {
    // any_concept is a singleton, so the element's id is the process-wide one in every case.
    const auto found = namingAttachments_.find(key->typeKey()->elementType()->runtimeId());
    if (found == namingAttachments_.end()) return std::nullopt;
    const auto document = attachmentGetting.get(found->second, key);
    // A nil document means that nothing is stored for this key, which is different from a stored
    // empty name.
    if (document->isNil()) return std::nullopt;
    const auto& value = document->unwrap();
    // make() admitted only strings and structures with a string field "name", so whatever is not a
    // string here can be read as such a structure.
    if (value->typeCode() == TypeCode::String) return ValueString::cast(value)->value();
    return ValueString::cast(ValueStructure::cast(value)->at(nameText))->value();
}

std::optional<std::string> KeyNamer::smartName(const std::shared_ptr<ValueKey>& key,
                                               AttachmentGetting& attachmentGetting) const {
    // ValueKey::keys lists the root first and the key itself last: walk it backwards.
    const auto views = ValueKey::keys(key->toConceptKey());
    // For a concept C under B under A, the views are A, B, C and are tried as C, B, A. An empty
    // string counts as found and ends the search, because the test is on the optional and not on
    // the text.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (auto found = name(*it, attachmentGetting)) return found;
    return std::nullopt;
}

}  // namespace Oktra
