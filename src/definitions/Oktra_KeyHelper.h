#pragma once
// Browsing a store by instance: the attachments that apply to instances of a type, the keys of
// a key type a store holds across all attachments, and the applicable attachments a store holds
// no document of for one instance. Stateless; documents are read only through AttachmentGetting.

#include <memory>
#include <vector>

namespace Oktra {

class Attachment;
class AttachmentGetting;
class Definitions;
class Type;
class TypeKey;
class ValueKey;
class ValueSet;

class KeyHelper {
public:
    KeyHelper() = delete;

    // The attachments keyed by the type and, for a concept, by each ancestor: the root
    // ancestor's first and the type's own last, each level in descending runtime-id order.
    static std::vector<std::shared_ptr<const Attachment>> attachments(const std::shared_ptr<const Type>& type,
                                                                      const Definitions& definitions);
    // A set<key<K>> of the keys found: key<C> gathers the keys of attachments keyed by C or a
    // descendant (each keeping that attachment's concept), key<club> those of attachments keyed
    // by a member, key<any_concept> those of every attachment keyed by a concept.
    static std::shared_ptr<ValueSet> collectKeys(const std::shared_ptr<const TypeKey>& typeKey,
                                                 AttachmentGetting& attachmentGetting);
    // The applicable attachments of the key's own concept without a document for its instance.
    static std::vector<std::shared_ptr<const Attachment>> missingAttachments(const std::shared_ptr<ValueKey>& key,
                                                                             AttachmentGetting& attachmentGetting);
};

}  // namespace Oktra
