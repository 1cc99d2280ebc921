#pragma once
// A read-only index over one KTLDefinitions, built in one pass: lookups by type name,
// attachment identifier and pool uuid (the first of duplicates wins), listings of the keys and
// of the namespaces, checks that throw on a missing key, and the shortest unambiguous text of
// a type name for the renderers. Never changes after `make`; any number of readers may share it.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Oktra_KTLDefinitions.h"

namespace Oktra {

class KTLDefinitionsInspector {
public:
    static std::shared_ptr<const KTLDefinitionsInspector> make(KTLDefinitionsPtr definitions);
    explicit KTLDefinitionsInspector(KTLDefinitionsPtr definitions);
    KTLDefinitionsInspector(const KTLDefinitionsInspector&) = delete;
    KTLDefinitionsInspector& operator=(const KTLDefinitionsInspector&) = delete;

    std::set<TypeName> conceptTypeNames() const;
    std::shared_ptr<const KTLConcept> queryConcept(const TypeName& typeName) const;
    std::shared_ptr<const KTLConcept> checkConcept(const TypeName& typeName) const;

    std::set<TypeName> clubTypeNames() const;
    std::shared_ptr<const KTLClub> queryClub(const TypeName& typeName) const;
    std::shared_ptr<const KTLClub> checkClub(const TypeName& typeName) const;

    std::set<TypeName> enumerationTypeNames() const;
    std::shared_ptr<const KTLEnumeration> queryEnumeration(const TypeName& typeName) const;
    std::shared_ptr<const KTLEnumeration> checkEnumeration(const TypeName& typeName) const;

    std::set<TypeName> structureTypeNames() const;
    std::shared_ptr<const KTLStructure> queryStructure(const TypeName& typeName) const;
    std::shared_ptr<const KTLStructure> checkStructure(const TypeName& typeName) const;

    std::set<std::string> attachmentIdentifiers() const;
    std::shared_ptr<const KTLAttachment> queryAttachment(const std::string& identifier) const;
    std::shared_ptr<const KTLAttachment> checkAttachment(const std::string& identifier) const;

    std::set<UUId> functionPoolIds() const;
    std::shared_ptr<const KTLFunctionPool> queryFunctionPool(const UUId& uuid) const;
    std::shared_ptr<const KTLFunctionPool> checkFunctionPool(const UUId& uuid) const;

    std::set<UUId> attachmentFunctionPoolIds() const;
    std::shared_ptr<const KTLAttachmentFunctionPool> queryAttachmentFunctionPool(const UUId& uuid) const;
    std::shared_ptr<const KTLAttachmentFunctionPool> checkAttachmentFunctionPool(const UUId& uuid) const;

    // The bare name when exactly one distinct type name of the named definitions bears it,
    // else the full text. Only the bare name decides.
    std::string representation(const TypeName& typeName) const;

    const std::set<NameSpace>& nameSpaces() const { return nameSpaces_; }
    const KTLDefinitionsPtr& definitions() const { return definitions_; }

private:
    void registerTypeName(const TypeName& typeName);

    KTLDefinitionsPtr definitions_;
    std::map<TypeName, std::shared_ptr<const KTLConcept>> concepts_;
    std::map<TypeName, std::shared_ptr<const KTLClub>> clubs_;
    std::map<TypeName, std::shared_ptr<const KTLEnumeration>> enumerations_;
    std::map<TypeName, std::shared_ptr<const KTLStructure>> structures_;
    std::map<std::string, std::shared_ptr<const KTLAttachment>> attachments_;
    std::map<UUId, std::shared_ptr<const KTLFunctionPool>> functionPools_;
    std::map<UUId, std::shared_ptr<const KTLAttachmentFunctionPool>> attachmentFunctionPools_;
    std::set<NameSpace> nameSpaces_;
    std::map<std::string, std::set<TypeName>> typeNamesByName_;
};

using KTLDefinitionsInspectorPtr = std::shared_ptr<const KTLDefinitionsInspector>;

}  // namespace Oktra
