#pragma once
// Gathers the runtime ids of everything some types, structure descriptors, attachments,
// prototypes or functions refer to, transitively: concepts with all their ancestors, clubs with
// their members, enumerations, structures with what their fields need, and the attachments
// themselves. Every reference is looked up in the registry it was made over; an unregistered
// one fails at once (TypeErrors 85, the ids gathered before stay). It accumulates over any
// number of calls. A structure, concept, club or composite type is walked once per collector
// (by runtime id): meeting it again adds nothing new, so shared references cost nothing however
// often they repeat.
//
// Used by one thread at a time; it only reads its registry.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Oktra_UUId.h"

namespace Oktra {

class Attachment;
class Definitions;
class Function;
class FunctionPrototype;
class Type;
class TypeStructureDescriptor;

class DefinitionsCollector {
    struct Private {
        explicit Private() = default;
    };

public:
    using IdSet = std::set<UUId>;

    static std::shared_ptr<DefinitionsCollector> make(std::shared_ptr<const Definitions> definitions);

    // `where` ends the messages of the errors raised.
    void collectType(const std::string& where, const std::shared_ptr<const Type>& type);
    // The field types; the described structure itself is not recorded.
    void collectStructureDescriptor(const std::string& where, const TypeStructureDescriptor& descriptor);
    // K, D, then the attachment's own id.
    void collectAttachment(const std::string& where, const std::shared_ptr<const Attachment>& attachment);
    // The parameter types in order, then the return type.
    void collectPrototype(const std::string& where, const std::shared_ptr<const FunctionPrototype>& prototype);
    void collectPrototypes(const std::string& where,
                           const std::vector<std::shared_ptr<const FunctionPrototype>>& prototypes);
    void collectFunctions(const std::string& where, const std::vector<std::shared_ptr<Function>>& functions);

    const std::shared_ptr<const Definitions>& definitions() const { return definitions_; }
    bool hasAny() const { return hasAny_; }
    bool hasAnyConcept() const { return hasAnyConcept_; }
    const IdSet& conceptRuntimeIds() const { return conceptRuntimeIds_; }
    const IdSet& clubRuntimeIds() const { return clubRuntimeIds_; }
    const IdSet& enumerationRuntimeIds() const { return enumerationRuntimeIds_; }
    const IdSet& structureRuntimeIds() const { return structureRuntimeIds_; }
    const IdSet& attachmentRuntimeIds() const { return attachmentRuntimeIds_; }

    // Through make() only.
    DefinitionsCollector(Private, std::shared_ptr<const Definitions> definitions);
    DefinitionsCollector(const DefinitionsCollector&) = delete;
    DefinitionsCollector& operator=(const DefinitionsCollector&) = delete;

private:
    friend class Definitions;

    void collectConcept(const std::string& where, const UUId& runtimeId);
    void collectAll();
    void collectAllConcepts(const std::string& where);

    const std::shared_ptr<const Definitions> definitions_;
    bool hasAny_ = false;
    bool hasAnyConcept_ = false;
    IdSet conceptRuntimeIds_;
    IdSet clubRuntimeIds_;
    IdSet enumerationRuntimeIds_;
    IdSet structureRuntimeIds_;
    IdSet attachmentRuntimeIds_;
    // Definitions whose references were walked to the end: met again, they add nothing.
    IdSet walkedConcepts_;
    IdSet walkedClubs_;
    IdSet walkedStructures_;
    IdSet walkedComposites_;
    // Set by the registry's own create operations: a definition registered there had its
    // references checked when it was created, so its walk stops at the definition itself.
    bool trustRegistered_ = false;
};

}  // namespace Oktra
