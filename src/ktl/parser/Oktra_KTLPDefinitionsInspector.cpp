#include "Oktra_KTLPDefinitionsInspector.h"

#include "Oktra_Constants.h"
#include "Oktra_Identifier.h"
#include "Oktra_PanicErrors.h"

namespace Oktra::KTLP {

namespace {

const std::string& component() {
    return Components::KTLP_DefinitionsInspector;
}

template <class NodeClass>
std::shared_ptr<NodeClass> nodeAs(const NodePtr& node, const char* location, const char* text) {
    auto typed = std::dynamic_pointer_cast<NodeClass>(node);
    if (!typed) throw PanicErrors::panic(component(), location, text);
    return typed;
}

}  // namespace

bool DefinitionsInspector::Result::isKeyable() const {
    if (status == Status::Found && (type == Type::Concept || type == Type::Club)) return true;
    return isAnyConceptTypeName(name);
}

std::shared_ptr<NodeConcept> DefinitionsInspector::Result::asConcept() const {
    const char* location = "Oktra::KTLP::DefinitionsInspector::Result::asConcept";
    if (type != Type::Concept) throw PanicErrors::panic(component(), location, "not a concept");
    return nodeAs<NodeConcept>(node, location, "not a concept");
}

std::shared_ptr<NodeEnumeration> DefinitionsInspector::Result::asEnumeration() const {
    const char* location = "Oktra::KTLP::DefinitionsInspector::Result::asEnumeration";
    if (type != Type::Enumeration) throw PanicErrors::panic(component(), location, "not a enum");
    return nodeAs<NodeEnumeration>(node, location, "not a enum");
}

std::shared_ptr<NodeStructure> DefinitionsInspector::Result::asStructure() const {
    const char* location = "Oktra::KTLP::DefinitionsInspector::Result::asStructure";
    if (type != Type::Structure) throw PanicErrors::panic(component(), location, "not a struct");
    return nodeAs<NodeStructure>(node, location, "not a struct");
}

TypeName DefinitionsInspector::Result::typeName() const {
    const char* location = "Oktra::KTLP::DefinitionsInspector::Result::typeName";
    const char* text = "Result::Type is not handled";
    if (status == Status::Found) {
        switch (type) {
            case Type::Any:
            case Type::AnyConcept:
            case Type::Primitive:
                return TypeName(name);
            case Type::Concept:
                return nodeAs<NodeConcept>(node, location, text)->typeName();
            case Type::Club:
                return nodeAs<NodeClub>(node, location, text)->typeName();
            case Type::Enumeration:
                return nodeAs<NodeEnumeration>(node, location, text)->typeName();
            case Type::Structure:
                return nodeAs<NodeStructure>(node, location, text)->typeName();
            case Type::None:
                break;
        }
    }
    throw PanicErrors::panic(component(), location, text);
}

std::shared_ptr<const DefinitionsInspector> DefinitionsInspector::make(std::shared_ptr<Definitions> definitions) {
    return std::make_shared<const DefinitionsInspector>(Private(), std::move(definitions));
}

DefinitionsInspector::DefinitionsInspector(Private, std::shared_ptr<Definitions> definitions)
    : definitions_(std::move(definitions)) {
    const Definitions& model = *definitions_;
    for (const auto& node : model.concepts) index(node, node->typeName(), Result::Type::Concept);
    for (const auto& node : model.clubs) index(node, node->typeName(), Result::Type::Club);
    for (const auto& node : model.enumerations) index(node, node->typeName(), Result::Type::Enumeration);
    for (const auto& node : model.structures) index(node, node->typeName(), Result::Type::Structure);
}

void DefinitionsInspector::index(const NodePtr& node, const TypeName& typeName, Result::Type type) {
    Entry entry{node, type, typeName.representation()};
    byQualifiedName_.try_emplace(entry.qualifiedName, entry);
    byName_[typeName.name()].push_back(std::move(entry));
}

DefinitionsInspector::Result DefinitionsInspector::found(const Entry& entry, std::string name) const {
    Result result;
    result.status = Result::Status::Found;
    result.type = entry.type;
    result.name = std::move(name);
    result.node = entry.node;
    return result;
}

DefinitionsInspector::Result DefinitionsInspector::lookUpQualified(std::string key) const {
    auto it = byQualifiedName_.find(key);
    if (it != byQualifiedName_.end()) return found(it->second, std::move(key));
    Result result;
    result.name = std::move(key);
    return result;
}

DefinitionsInspector::Result DefinitionsInspector::resolve(const std::string& name, const NameSpace& nameSpace) const {
    // Qualified names are never built-ins: geo::bool is looked up as a definition.
    if (containsScopeSeparator(name)) return lookUpQualified(name);

    Result builtIn;
    builtIn.status = Result::Status::Found;
    builtIn.name = name;
    if (isAnyTypeName(name)) {
        builtIn.type = Result::Type::Any;
        return builtIn;
    }
    if (isAnyConceptTypeName(name)) {
        builtIn.type = Result::Type::AnyConcept;
        return builtIn;
    }
    if (isPrimitiveTypeName(name)) {
        builtIn.type = Result::Type::Primitive;
        return builtIn;
    }

    if (!nameSpace.isGlobal()) return lookUpQualified(nameSpace.qualifiedName(name));

    Result result;
    result.name = name;
    auto it = byName_.find(name);
    if (it == byName_.end()) return result;
    const std::vector<Entry>& entries = it->second;
    if (entries.size() == 1) return found(entries.front(), name);
    result.status = Result::Status::Ambiguous;
    for (const Entry& entry : entries) result.candidates.push_back(entry.qualifiedName);
    return result;
}

}  // namespace Oktra::KTLP
