#include "Oktra_DefinitionsCollector.h"

#include "Oktra_Attachment.h"
#include "Oktra_Constants.h"
#include "Oktra_Definitions.h"
#include "Oktra_Function.h"
#include "Oktra_FunctionPrototype.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_TypeClub.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeEnumeration.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeMap.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_TypeStructureDescriptor.h"
#include "Oktra_TypeStructureField.h"
#include "Oktra_TypeTuple.h"
#include "Oktra_TypeVariant.h"
#include "Oktra_TypeWithElement.h"

namespace Oktra {

namespace {

constexpr const char* collectTypeLocation = "Oktra::DefinitionsCollector::collectType";

// One step of the walk: a type to visit, or the mark that the references of a structure or a
// club (`walked`) have all been visited.
struct Step {
    const Type* type = nullptr;
    std::set<UUId>* walked = nullptr;
    UUId id;
};

}  // namespace

DefinitionsCollector::DefinitionsCollector(Private, std::shared_ptr<const Definitions> definitions)
    : definitions_(std::move(definitions)) {}

std::shared_ptr<DefinitionsCollector> DefinitionsCollector::make(std::shared_ptr<const Definitions> definitions) {
    return std::make_shared<DefinitionsCollector>(Private{}, std::move(definitions));
}

// Pre-order and iterative: each type's own action comes before the types it holds, which are
// visited in their order, exactly as a recursive walk would; the depth of a type is bounded by
// memory, not by the stack.
void DefinitionsCollector::collectType(const std::string& where, const std::shared_ptr<const Type>& root) {
    std::vector<Step> stack;
    stack.push_back(Step{root.get(), nullptr, UUId()});
    // Pushes members last first, so that they come off the stack in their order.
    const auto pushAll = [&stack](const std::vector<std::shared_ptr<const Type>>& types) {
        for (auto it = types.rbegin(); it != types.rend(); ++it) stack.push_back(Step{it->get(), nullptr, UUId()});
    };
    const auto pushMembers = [&](const Type& type) {
        switch (type.typeCode()) {
            case TypeCode::Tuple:
                return pushAll(static_cast<const TypeTuple&>(type).types());
            case TypeCode::Variant:
                return pushAll(static_cast<const TypeVariant&>(type).types());
            case TypeCode::Map: {
                const auto& map = static_cast<const TypeMap&>(type);
                stack.push_back(Step{map.elementType().get(), nullptr, UUId()});
                stack.push_back(Step{map.keyType().get(), nullptr, UUId()});
                return;
            }
            default:
                stack.push_back(Step{static_cast<const TypeWithElement&>(type).elementType().get(), nullptr, UUId()});
                return;
        }
    };
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        if (step.walked != nullptr) {
            step.walked->insert(step.id);
            continue;
        }
        const Type& type = *step.type;
        switch (type.typeCode()) {
            case TypeCode::Tuple:
            case TypeCode::Variant:
            case TypeCode::Optional:
            case TypeCode::Vector:
            case TypeCode::Set:
            case TypeCode::XArray:
            case TypeCode::Key:
            case TypeCode::Map:
                // Composite types share their members: a tree written out in full may be
                // exponentially larger than the objects, so each is walked once.
                if (walkedComposites_.count(type.runtimeId()) != 0) break;
                stack.push_back(Step{nullptr, &walkedComposites_, type.runtimeId()});
                pushMembers(type);
                break;
            case TypeCode::Any:
                collectAll();
                break;
            case TypeCode::Enumeration:
                if (!definitions_->queryEnumeration(type.runtimeId()))
                    throw TypeErrors::unregistered(Components::DefinitionsCollector, where, type.runtimeId(), "enum");
                enumerationRuntimeIds_.insert(type.runtimeId());
                break;
            case TypeCode::Structure: {
                const auto registered = definitions_->queryStructure(type.runtimeId());
                if (!registered)
                    throw TypeErrors::unregistered(Components::DefinitionsCollector, where, type.runtimeId(), "struct");
                structureRuntimeIds_.insert(type.runtimeId());
                if (trustRegistered_ || walkedStructures_.count(type.runtimeId()) != 0) break;
                stack.push_back(Step{nullptr, &walkedStructures_, type.runtimeId()});
                const auto& fields = static_cast<const TypeStructure&>(type).fields();
                for (auto it = fields.rbegin(); it != fields.rend(); ++it)
                    stack.push_back(Step{(*it)->type().get(), nullptr, UUId()});
                break;
            }
            case TypeCode::Concept:
                collectConcept(where, type.runtimeId());
                break;
            case TypeCode::Club: {
                const auto registered = definitions_->queryClub(type.runtimeId());
                if (!registered)
                    throw TypeErrors::unregistered(Components::DefinitionsCollector, where, type.runtimeId(), "club");
                clubRuntimeIds_.insert(type.runtimeId());
                if (trustRegistered_ || walkedClubs_.count(type.runtimeId()) != 0) break;
                // The members of the club object met; a club's id does not depend on them.
                stack.push_back(Step{nullptr, &walkedClubs_, type.runtimeId()});
                const auto members = static_cast<const TypeClub&>(type).members();
                for (auto it = members.rbegin(); it != members.rend(); ++it)
                    stack.push_back(Step{it->get(), nullptr, UUId()});
                break;
            }
            case TypeCode::AnyConcept:
                if (!hasAnyConcept_) {
                    collectAllConcepts(where);
                    hasAnyConcept_ = true;
                }
                break;
            default:
                if (!isTypeCode(type.typeCode()))
                    // A non-owning handle: the type is held by `root` for the whole walk.
                    throw PanicErrors::unhandledType(Components::DefinitionsCollector, collectTypeLocation,
                                                     std::shared_ptr<const Type>(std::shared_ptr<const Type>(), &type));
                // Primitives, vec and mat refer to nothing.
                break;
        }
    }
}

// The concept and each ancestor up to the root, each looked up here. The invalid concept (nil
// id) is found by every registry but registered in none, like any_concept: recording it would
// hand extract an id it cannot find.
void DefinitionsCollector::collectConcept(const std::string& where, const UUId& runtimeId) {
    if (!runtimeId.isValid() || walkedConcepts_.count(runtimeId) != 0) return;
    auto current = definitions_->queryConcept(runtimeId);
    const UUId first = runtimeId;
    UUId id = runtimeId;
    while (true) {
        if (!current) throw TypeErrors::unregistered(Components::DefinitionsCollector, where, id, "concept");
        conceptRuntimeIds_.insert(id);
        if (trustRegistered_ || !current->parent()) break;
        id = current->parent()->runtimeId();
        if (walkedConcepts_.count(id) != 0) break;
        current = definitions_->queryConcept(id);
    }
    walkedConcepts_.insert(first);
}

void DefinitionsCollector::collectAll() {
    if (hasAny_) return;
    for (const auto& entry : definitions_->conceptRegistry().entries) conceptRuntimeIds_.insert(entry.first);
    for (const auto& entry : definitions_->clubRegistry().entries) clubRuntimeIds_.insert(entry.first);
    for (const auto& entry : definitions_->enumerationRegistry().entries) enumerationRuntimeIds_.insert(entry.first);
    for (const auto& entry : definitions_->structureRegistry().entries) structureRuntimeIds_.insert(entry.first);
    hasAny_ = true;
}

void DefinitionsCollector::collectAllConcepts(const std::string& where) {
    for (const auto& entry : definitions_->conceptRegistry().entries) collectConcept(where, entry.first);
}

void DefinitionsCollector::collectStructureDescriptor(const std::string& where,
                                                      const TypeStructureDescriptor& descriptor) {
    for (const auto& field : descriptor.fields()) collectType(where, field->type());
}

void DefinitionsCollector::collectAttachment(const std::string& where,
                                             const std::shared_ptr<const Attachment>& attachment) {
    collectType(where, attachment->keyType());
    collectType(where, attachment->documentType());
    attachmentRuntimeIds_.insert(attachment->runtimeId());
}

void DefinitionsCollector::collectPrototype(const std::string& where,
                                            const std::shared_ptr<const FunctionPrototype>& prototype) {
    for (const auto& parameter : prototype->parameters()) collectType(where, parameter.type);
    collectType(where, prototype->returnType());
}

void DefinitionsCollector::collectPrototypes(const std::string& where,
                                             const std::vector<std::shared_ptr<const FunctionPrototype>>& prototypes) {
    for (const auto& prototype : prototypes) collectPrototype(where, prototype);
}

void DefinitionsCollector::collectFunctions(const std::string& where,
                                            const std::vector<std::shared_ptr<Function>>& functions) {
    for (const auto& function : functions) collectPrototype(where, function->prototype());
}

}  // namespace Oktra
