#pragma once
// The registry of one data model: the primitive types, concepts, clubs with their members,
// enumerations, structures and attachments, each under its runtime id. Every definition is
// created here, and creation is where the model's rules hold: a definition lives in a named,
// non-global namespace; names are identifiers; no two types share a type name; no two
// definitions share a runtime id; everything a definition refers to is registered already.
// A create operation runs all its checks before it adds anything, and `extend` checks
// everything before it changes anything.
//
// Registered objects are shared between registries (copy, extract and extend share them),
// except clubs, the one mutable definition: a club entering another registry is copied, so
// memberships added in one registry never show in another.
//
// Thread safety: none of its own. Creation and merging change the registry and its clubs and
// must not run while another thread reads the same registry. A read-only view is a
// `std::shared_ptr<const Definitions>`.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Oktra_DefinitionsLookup.h"
#include "Oktra_NameSpace.h"
#include "Oktra_TypeName.h"
#include "Oktra_UUId.h"

namespace Oktra {

class Attachment;
class DefinitionsCollector;
class Type;
class TypeClub;
class TypeConcept;
class TypeEnumeration;
class TypeEnumerationDescriptor;
class TypeStructure;
class TypeStructureDescriptor;

// One table of the registry: entries by runtime id, iterated in ascending id order, and the
// kind named by its "unregistered" errors. Entries are only added, never replaced or removed.
template <class T>
struct DefinitionsRegistry {
    std::map<UUId, std::shared_ptr<T>> entries;
    std::string kind;
};

class Definitions final : public std::enable_shared_from_this<Definitions>, public DefinitionsLookup {
    struct Private {
        explicit Private() = default;
    };

public:
    using IdSet = std::set<UUId>;

    // What `extend` added.
    struct ExtendInfo {
        IdSet conceptRuntimeIds;
        IdSet clubRuntimeIds;
        // For each club registered before, the concepts that became its members.
        std::map<UUId, IdSet> memberships;
        IdSet enumerationRuntimeIds;
        IdSet structureRuntimeIds;
        IdSet attachmentRuntimeIds;

        void addMembership(const UUId& clubId, const UUId& conceptId) { memberships[clubId].insert(conceptId); }
        // The sizes summed, `memberships` counting clubs; 0 when the merge changed nothing.
        uint64_t count() const;
    };

    // A registry holding the 17 primitive types.
    static std::shared_ptr<Definitions> make();

    // Creation; each returns the object registered. TypeErrors 80 to 85 and 32 (see the
    // builders); a failure leaves the registry unchanged.
    std::shared_ptr<const TypeConcept> createConcept(const NameSpace& nameSpace, const std::string& name,
                                                     const std::shared_ptr<const TypeConcept>& parent,
                                                     const std::string& documentation);
    std::shared_ptr<const TypeClub> createClub(const NameSpace& nameSpace, const std::string& name,
                                               const std::string& documentation);
    // The concept joins the club registered here under the given club's runtime id (never the
    // object passed in, which may belong to another registry); joining twice is no error.
    void createMembership(const std::shared_ptr<const TypeClub>& club,
                          const std::shared_ptr<const TypeConcept>& conceptType);
    std::shared_ptr<const TypeEnumeration> createEnumeration(const NameSpace& nameSpace,
                                                             const TypeEnumerationDescriptor& descriptor);
    std::shared_ptr<const TypeStructure> createStructure(const NameSpace& nameSpace,
                                                         const TypeStructureDescriptor& descriptor);
    std::shared_ptr<const Attachment> createAttachment(const NameSpace& nameSpace, const std::string& name,
                                                       const std::shared_ptr<const Type>& keyType,
                                                       const std::shared_ptr<const Type>& documentType,
                                                       const std::string& documentation);

    // Lookups by runtime id: the query forms answer null, the check forms TypeErrors 85.
    // The nil id answers the invalid concept for concepts.
    std::shared_ptr<const TypeConcept> queryConcept(const UUId& runtimeId) const;
    std::shared_ptr<const TypeConcept> checkConcept(const UUId& runtimeId) const override;
    std::shared_ptr<const TypeClub> queryClub(const UUId& runtimeId) const;
    std::shared_ptr<const TypeClub> checkClub(const UUId& runtimeId) const override;
    std::shared_ptr<const TypeEnumeration> queryEnumeration(const UUId& runtimeId) const;
    std::shared_ptr<const TypeEnumeration> checkEnumeration(const UUId& runtimeId) const override;
    std::shared_ptr<const TypeStructure> queryStructure(const UUId& runtimeId) const;
    std::shared_ptr<const TypeStructure> checkStructure(const UUId& runtimeId) const override;
    std::shared_ptr<const Attachment> queryAttachment(const UUId& runtimeId) const;
    std::shared_ptr<const Attachment> checkAttachment(const UUId& runtimeId) const;
    std::shared_ptr<const Type> checkPrimitive(const UUId& runtimeId) const;
    // Concepts, any_concept, the invalid concept, clubs, enumerations, structures, primitives,
    // any: the first match, in that order. Never an attachment.
    std::shared_ptr<const Type> queryType(const UUId& runtimeId) const;
    std::shared_ptr<const Type> checkType(const UUId& runtimeId) const;
    // What stores check before they read or write a document: TypeErrors 85 with the
    // caller's component and location and the kind "attachment".
    void checkAttachmentRegistered(const std::string& component, const std::string& location,
                                   const UUId& runtimeId) const;

    // Lists. Concepts parents first, structures after the structures they name; the others
    // in ascending runtime-id order. `types` is concepts, clubs, enumerations, structures.
    std::vector<std::shared_ptr<const TypeConcept>> concepts() const;
    std::vector<std::shared_ptr<const TypeClub>> clubs() const;
    std::vector<std::shared_ptr<const TypeEnumeration>> enumerations() const;
    std::vector<std::shared_ptr<const TypeStructure>> structures() const;
    std::vector<std::shared_ptr<const Attachment>> attachments() const;
    std::vector<std::shared_ptr<const Type>> types() const;

    // Concepts, clubs, enumerations and structures (no primitives, no attachments).
    IdSet runtimeIds() const;
    IdSet conceptRuntimeIds() const;
    IdSet clubRuntimeIds() const;
    IdSet enumerationRuntimeIds() const;
    IdSet structureRuntimeIds() const;
    IdSet attachmentRuntimeIds() const;

    // The registered concepts that are the given one or descend from it, ascending id.
    std::vector<std::shared_ptr<const TypeConcept>> conceptMembers(const TypeConcept& conceptType) const;
    // Every type whose bare name is `name`: primitives, concepts, clubs, enumerations,
    // structures, then any, any_concept and the invalid concept.
    std::vector<std::shared_ptr<const Type>> queryTypes(const std::string& name) const;

    // Every definition id of `other` (primitives aside) is registered here.
    bool contains(const Definitions& other) const;
    // The digests agree.
    bool isEqual(const Definitions& other) const;
    // SHA-1 of the ascending definition ids (primitives aside): the set of definitions, not
    // their memberships, documentation or order of registration.
    std::string hexDigest() const;

    // A registry sharing every definition but the clubs, which are copied.
    std::shared_ptr<Definitions> copy() const;
    std::shared_ptr<DefinitionsCollector> collector() const;
    // The definitions the collector gathered, closed under parents and memberships. TypeErrors 88
    // for a collector made over another registry.
    std::shared_ptr<Definitions> extract(const std::shared_ptr<DefinitionsCollector>& collector) const;

    // Merges `other` in: TypeErrors 86 when one runtime id names different definitions in the
    // two (then nothing changed); else adds what is missing and grows the clubs both hold.
    ExtendInfo extend(const Definitions& other);
    // The same check, then only the missing concepts are added; their ids are returned.
    IdSet extendConcepts(const Definitions& other);

    // The tables, for the sorts and the tools of this layer.
    const DefinitionsRegistry<const Type>& primitiveRegistry() const { return primitives_; }
    const DefinitionsRegistry<const TypeConcept>& conceptRegistry() const { return conceptRegistry_; }
    const DefinitionsRegistry<TypeClub>& clubRegistry() const { return clubRegistry_; }
    const DefinitionsRegistry<const TypeEnumeration>& enumerationRegistry() const { return enumerationRegistry_; }
    const DefinitionsRegistry<const TypeStructure>& structureRegistry() const { return structureRegistry_; }
    const DefinitionsRegistry<const Attachment>& attachmentRegistry() const { return attachmentRegistry_; }

    // Through make() only.
    explicit Definitions(Private);
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;

private:
    void checkNameSpace(const char* location, const NameSpace& nameSpace) const;
    void checkTypeNameUnused(const char* location, const TypeName& typeName) const;
    void checkRuntimeIdUnused(const char* location, const UUId& runtimeId) const;
    void checkExtend(const char* location, const Definitions& other) const;
    // Adds a type name to the index of names in use, keeping the kind checked first.
    void indexTypeName(const TypeName& typeName, uint8_t kindRank);
    void addConcept(const std::shared_ptr<const TypeConcept>& conceptType);
    void addClub(const std::shared_ptr<TypeClub>& club);
    void addEnumeration(const std::shared_ptr<const TypeEnumeration>& enumeration);
    void addStructure(const std::shared_ptr<const TypeStructure>& structure);

    DefinitionsRegistry<const Type> primitives_;
    DefinitionsRegistry<const TypeConcept> conceptRegistry_;
    DefinitionsRegistry<TypeClub> clubRegistry_;
    DefinitionsRegistry<const TypeEnumeration> enumerationRegistry_;
    DefinitionsRegistry<const TypeStructure> structureRegistry_;
    DefinitionsRegistry<const Attachment> attachmentRegistry_;
    // The type names in use and the first of the kinds (concept, club, enum, struct) that
    // holds each: answers the uniqueness check without walking every table. A merge may bring
    // one name under two ids; the kind checked first is the one reported.
    std::map<TypeName, uint8_t> typeNameKinds_;
};

}  // namespace Oktra
