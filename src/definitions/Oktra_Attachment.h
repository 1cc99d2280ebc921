#pragma once
// An attachment: under a type name, the kind of document (D) that is attached to the instances
// of a key type K (a concept, a club or any_concept). A store keeps at most one document of
// type D per attachment and key. Made by the definitions registry, which computes its runtime
// id; immutable afterwards and shared freely between threads and registries.

#include <memory>
#include <string>

#include "Oktra_TypeName.h"
#include "Oktra_UUId.h"

namespace Oktra {

class Type;
class TypeKey;
class TypeOptional;
class TypeSet;
class Value;
class ValueKey;

class Attachment {
    struct Private {
        explicit Private() = default;
    };

public:
    // KeyErrors 1 unless K is a concept, a club or any_concept; TypeErrors 1 (from the optional
    // type) for a concept-like D. The runtime id is the caller's (runtimeIdOfAttachment).
    static std::shared_ptr<const Attachment> make(TypeName typeName, std::shared_ptr<const Type> keyType,
                                                  std::shared_ptr<const Type> documentType, const UUId& runtimeId,
                                                  std::string documentation);

    const TypeName& typeName() const { return typeName_; }
    const std::shared_ptr<const Type>& keyType() const { return keyType_; }
    const std::shared_ptr<const Type>& documentType() const { return documentType_; }
    // set<key<K>>: what getters answer for the keys of this attachment.
    const std::shared_ptr<const TypeSet>& keysType() const { return keysType_; }
    // optional<D>: what getters answer for one key.
    const std::shared_ptr<const TypeOptional>& optionalDocumentType() const { return optionalDocumentType_; }
    const UUId& runtimeId() const { return runtimeId_; }
    const std::string& documentation() const { return documentation_; }
    // key<K>
    const std::shared_ptr<const TypeKey>& typeKey() const { return typeKey_; }

    // KeyErrors 2 unless K is a concept: an id alone names no instance of a club.
    std::shared_ptr<ValueKey> createKey(const UUId& instanceId) const;
    // The same with a new random instance id.
    std::shared_ptr<ValueKey> createKey() const;
    // The default document.
    std::shared_ptr<Value> createDocument() const;

    // K's representation, ".", the bare name: "Game::User.profile". The attachment's own
    // namespace does not enter, so attachments of two namespaces may share it.
    std::string identifier() const;
    // K's type name (that of the process-wide any_concept for any_concept).
    TypeName keyTypeName() const;

    // "attachment<User, string> Game::profile": K and D inside the attachment's namespace,
    // the attachment's name in full.
    std::string representation() const;
    std::string representationInNameSpace(const NameSpace& nameSpace) const;
    // "attachment<User, string>:Game::profile"
    std::string description() const;
    std::string descriptionInNameSpace(const NameSpace& nameSpace) const;

    // Same type name, same key type and same document type; neither the runtime id nor the
    // documentation is compared.
    bool isEqual(const Attachment& other) const;

    // Through make() only.
    Attachment(Private, TypeName typeName, std::shared_ptr<const Type> keyType,
               std::shared_ptr<const Type> documentType, std::shared_ptr<const TypeSet> keysType,
               std::shared_ptr<const TypeOptional> optionalDocumentType, const UUId& runtimeId,
               std::string documentation);
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

private:
    const TypeName typeName_;
    const std::shared_ptr<const Type> keyType_;
    const std::shared_ptr<const Type> documentType_;
    const std::shared_ptr<const TypeSet> keysType_;
    const std::shared_ptr<const TypeOptional> optionalDocumentType_;
    const UUId runtimeId_;
    const std::string documentation_;
    const std::shared_ptr<const TypeKey> typeKey_;
};

}  // namespace Oktra
