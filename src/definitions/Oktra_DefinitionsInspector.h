#pragma once
// Indexes a registry by name: concepts, clubs, enumerations and structures by type name,
// attachments by identifier, the namespaces in use, and for every bare name the type names that
// carry it. Built once; it does not follow later registrations. Immutable, so any thread may
// read it.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Oktra_NameSpace.h"
#include "Oktra_TypeName.h"

namespace Oktra {

class Attachment;
class Definitions;
class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeStructure;

class DefinitionsInspector {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const DefinitionsInspector> make(std::shared_ptr<const Definitions> definitions);

    const std::shared_ptr<const Definitions>& definitions() const { return definitions_; }

    // Null for an unknown type name.
    std::shared_ptr<const TypeConcept> queryConcept(const TypeName& typeName) const;
    std::shared_ptr<const TypeClub> queryClub(const TypeName& typeName) const;
    std::shared_ptr<const TypeEnumeration> queryEnumeration(const TypeName& typeName) const;
    std::shared_ptr<const TypeStructure> queryStructure(const TypeName& typeName) const;
    // TypeErrors 90 for an unknown type name.
    std::shared_ptr<const TypeConcept> checkConcept(const TypeName& typeName) const;
    std::shared_ptr<const TypeClub> checkClub(const TypeName& typeName) const;
    std::shared_ptr<const TypeEnumeration> checkEnumeration(const TypeName& typeName) const;
    std::shared_ptr<const TypeStructure> checkStructure(const TypeName& typeName) const;
    // By identifier ("Game::User.profile"); the first attachment listed keeps an identifier.
    std::shared_ptr<const Attachment> queryAttachment(const std::string& identifier) const;
    // TypeErrors 91 for an unknown identifier.
    std::shared_ptr<const Attachment> checkAttachment(const std::string& identifier) const;

    std::set<TypeName> conceptTypeNames() const;
    std::set<TypeName> clubTypeNames() const;
    std::set<TypeName> enumerationTypeNames() const;
    std::set<TypeName> structureTypeNames() const;
    std::set<std::string> attachmentIdentifiers() const;
    const std::set<NameSpace>& nameSpaces() const { return nameSpaces_; }

    // The bare name when exactly one indexed type name carries it, else the full text.
    std::string representation(const TypeName& typeName) const;

    // Another attachment of `definitions` shares the namespace, the name and the bare name of
    // the key type with `attachment`.
    static bool hasAmbiguousAttachment(const Definitions& definitions, const Attachment& attachment);

    // Through make() only.
    DefinitionsInspector(Private, std::shared_ptr<const Definitions> definitions);
    DefinitionsInspector(const DefinitionsInspector&) = delete;
    DefinitionsInspector& operator=(const DefinitionsInspector&) = delete;

private:
    void index(const TypeName& typeName);

    const std::shared_ptr<const Definitions> definitions_;
    std::map<TypeName, std::shared_ptr<const TypeConcept>> conceptsByTypeName_;
    std::map<TypeName, std::shared_ptr<const TypeClub>> clubsByTypeName_;
    std::map<TypeName, std::shared_ptr<const TypeEnumeration>> enumerationsByTypeName_;
    std::map<TypeName, std::shared_ptr<const TypeStructure>> structuresByTypeName_;
    std::map<std::string, std::shared_ptr<const Attachment>> attachmentsByIdentifier_;
    std::set<NameSpace> nameSpaces_;
    std::map<std::string, std::set<TypeName>> typeNamesByName_;
};

}  // namespace Oktra
