#include "Oktra_KTLPConverter.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Token.h"

#include "Oktra_Constants.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPLiterals.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Text.h"

namespace Oktra::KTLP::Converter {

namespace {

const std::string& component() {
    return Components::KTLP_Converter;
}
const char* const convertTypeLocation = "Oktra::KTLP::Converter::`anonymous-namespace'::Converter::convertType";
const char* const convertTypeNameLocation = "Oktra::KTLP::Converter::`anonymous-namespace'::Converter::convertTypeName";
const char* const convertLocation = "Oktra::KTLP::Converter::convert";

std::string documentationOf(const antlr4::Token* token) {
    if (!token) return std::string();
    return stripEnds(token->getText(), 3);  // the enclosing triple quotes, nothing else
}

std::string textOf(const antlr4::Token* token) {
    return token->getText();
}

const TypeName& resolved(const std::optional<TypeName>& typeName, const char* what) {
    if (!typeName) throw PanicErrors::panic(component(), convertLocation, std::string("unresolved ") + what);
    return *typeName;
}

class Converter {
public:
    explicit Converter(const std::shared_ptr<Definitions>& definitions)
        : model_(*definitions), inspector_(DefinitionsInspector::make(definitions)) {}

    std::shared_ptr<KTLDefinitions> convert() {
        auto result = KTLDefinitions::make();
        const UUId nil;

        for (const auto& node : model_.concepts) {
            KTLTypeReferencePtr parent;
            if (node->parent)
                parent = reference(resolved(node->parentTypeName, "concept parent"), KTLTypeReferenceDomain::Concept);
            result->concepts.push_back(
                KTLConcept::make(node->typeName(), std::move(parent), documentationOf(node->documentation), nil));
        }

        // Members by club, in membership order: one pass over the memberships.
        std::unordered_map<TypeName, std::vector<KTLTypeReferencePtr>, TypeNameHash> members;
        for (const auto& node : model_.memberships) {
            members[resolved(node->clubTypeName, "membership club")].push_back(
                reference(resolved(node->conceptTypeName, "membership concept"), KTLTypeReferenceDomain::Concept));
        }
        for (const auto& node : model_.clubs) {
            const TypeName typeName = node->typeName();
            auto it = members.find(typeName);
            std::vector<KTLTypeReferencePtr> clubMembers;
            if (it != members.end()) clubMembers = it->second;
            result->clubs.push_back(
                KTLClub::make(typeName, std::move(clubMembers), documentationOf(node->documentation), nil));
        }

        for (const auto& node : model_.enumerations) {
            std::vector<std::shared_ptr<const KTLEnumerationCase>> cases;
            cases.reserve(node->cases.size());
            for (const auto& enumerationCase : node->cases) {
                cases.push_back(KTLEnumerationCase::make(textOf(enumerationCase->identifier),
                                                         documentationOf(enumerationCase->documentation)));
            }
            result->enumerations.push_back(
                KTLEnumeration::make(node->typeName(), std::move(cases), documentationOf(node->documentation), nil));
        }

        for (const auto& node : model_.structures) {
            std::vector<std::shared_ptr<const KTLStructureField>> fields;
            fields.reserve(node->fields.size());
            for (const auto& field : node->fields) {
                fields.push_back(KTLStructureField::make(textOf(field->identifier), convertType(*field->type),
                                                         convertLiteral(field->defaultValue.get()),
                                                         documentationOf(field->documentation)));
            }
            result->structures.push_back(
                KTLStructure::make(node->typeName(), std::move(fields), documentationOf(node->documentation), nil));
        }

        for (const auto& node : model_.attachments) {
            result->attachments.push_back(
                KTLAttachment::make(node->typeName(), convertTypeName(resolved(node->keyTypeName, "attachment key")),
                                    convertType(*node->documentType), documentationOf(node->documentation), nil));
        }

        for (const auto& pool : model_.functionPools) {
            std::vector<std::shared_ptr<const KTLFunction>> functions;
            for (const auto& function : pool->functions) {
                functions.push_back(KTLFunction::make(prototype(*function), documentationOf(function->documentation)));
            }
            result->functionPools.push_back(KTLFunctionPool::make(pool->uuidValue(), textOf(pool->identifier),
                                                                  std::move(functions),
                                                                  documentationOf(pool->documentation)));
        }
        for (const auto& pool : model_.attachmentFunctionPools) {
            std::vector<std::shared_ptr<const KTLAttachmentFunction>> functions;
            for (const auto& function : pool->functions) {
                functions.push_back(KTLAttachmentFunction::make(function->isMutable, prototype(*function),
                                                                documentationOf(function->documentation)));
            }
            result->attachmentFunctionPools.push_back(
                KTLAttachmentFunctionPool::make(pool->uuidValue(), textOf(pool->identifier), std::move(functions),
                                                documentationOf(pool->documentation)));
        }
        return result;
    }

private:
    static KTLTypeReferencePtr reference(const TypeName& typeName, KTLTypeReferenceDomain domain) {
        return KTLTypeReference::make(typeName, domain);
    }

    template <class Function>
    std::shared_ptr<const KTLFunctionPrototype> prototype(const Function& function) {
        std::vector<KTLFunctionPrototype::Parameter> parameters;
        parameters.reserve(function.parameters.size());
        for (const auto& parameter : function.parameters) {
            parameters.emplace_back(textOf(parameter->identifier), convertType(*parameter->type));
        }
        return KTLFunctionPrototype::make(textOf(function.identifier), std::move(parameters),
                                          convertType(*function.returnType));
    }

    std::vector<KTLTypePtr> convertTypes(const std::vector<NodePtr>& nodes) {
        std::vector<KTLTypePtr> types;
        types.reserve(nodes.size());
        for (const NodePtr& node : nodes) types.push_back(convertType(*node));
        return types;
    }

    KTLTypePtr convertType(const Node& node) {
        if (const auto* key = dynamic_cast<const NodeTypeKey*>(&node)) {
            return KTLTypeKey::make(convertTypeName(resolved(key->resolvedTypeName, "key type")));
        }
        if (const auto* vec = dynamic_cast<const NodeTypeVec*>(&node)) {
            return KTLTypeVec::make(KTLTypeReference::byName(vec->elementTypeName), static_cast<uint64_t>(vec->size));
        }
        if (const auto* mat = dynamic_cast<const NodeTypeMat*>(&node)) {
            return KTLTypeMat::make(KTLTypeReference::byName(mat->elementTypeName), static_cast<uint64_t>(mat->columns),
                                    static_cast<uint64_t>(mat->rows));
        }
        if (const auto* tuple = dynamic_cast<const NodeTypeTuple*>(&node))
            return KTLTypeTuple::make(convertTypes(tuple->types));
        if (const auto* optional = dynamic_cast<const NodeTypeOptional*>(&node)) {
            return KTLTypeOptional::make(convertType(*optional->elementType));
        }
        if (const auto* vector = dynamic_cast<const NodeTypeVector*>(&node)) {
            return KTLTypeVector::make(convertType(*vector->elementType));
        }
        if (const auto* set = dynamic_cast<const NodeTypeSet*>(&node))
            return KTLTypeSet::make(convertType(*set->elementType));
        if (const auto* map = dynamic_cast<const NodeTypeMap*>(&node)) {
            return KTLTypeMap::make(convertType(*map->keyType), convertType(*map->valueType));
        }
        if (const auto* variant = dynamic_cast<const NodeTypeVariant*>(&node)) {
            return KTLTypeVariant::make(convertTypes(variant->types));
        }
        if (const auto* xarray = dynamic_cast<const NodeTypeXArray*>(&node)) {
            return KTLTypeXArray::make(convertType(*xarray->elementType));
        }
        if (const auto* named = dynamic_cast<const NodeTypeReference*>(&node)) {
            return convertTypeName(resolved(named->resolvedTypeName, "type reference"));
        }
        throw KTLConverterErrors::unsupportedType(component(), convertTypeLocation, node.representation());
    }

    // A definition's qualified name is found as such from the global namespace; a built-in name
    // lies in the global namespace and is found as the built-in.
    KTLTypeReferencePtr convertTypeName(const TypeName& typeName) {
        const auto result = inspector_->resolve(typeName.representation(), NameSpace());
        if (result.isAny()) return KTLTypeReference::typeAny();
        if (result.isAnyConcept()) return KTLTypeReference::typeAnyConcept();
        if (result.isPrimitive()) return KTLTypeReference::byName(typeName.name());
        if (result.isConcept()) return reference(typeName, KTLTypeReferenceDomain::Concept);
        if (result.isClub()) return reference(typeName, KTLTypeReferenceDomain::Club);
        if (result.isEnumeration()) return reference(typeName, KTLTypeReferenceDomain::Enumeration);
        if (result.isStructure()) return reference(typeName, KTLTypeReferenceDomain::Structure);
        throw KTLConverterErrors::typeNameNotResolved(component(), convertTypeNameLocation, typeName.representation());
    }

    static KTLLiteralPtr convertLiteral(const Literal* literal) {
        using D = KTLLiteralDomain;
        if (!literal) return KTLLiteralValue::make(D::None, std::string());
        if (dynamic_cast<const LiteralBoolTrue*>(literal)) return KTLLiteralValue::make(D::Boolean, "true");
        if (dynamic_cast<const LiteralBoolFalse*>(literal)) return KTLLiteralValue::make(D::Boolean, "false");
        if (const auto* number = dynamic_cast<const LiteralNumber*>(literal)) {
            switch (number->kind) {
                case NumberKind::Float:
                    return KTLLiteralValue::make(D::Float, number->fixedText);
                case NumberKind::Double:
                    return KTLLiteralValue::make(D::Double, number->fixedText);
                case NumberKind::Integer:
                    break;
            }
            return KTLLiteralValue::make(D::Integer, number->value);
        }
        if (const auto* string = dynamic_cast<const LiteralString*>(literal)) {
            return KTLLiteralValue::make(D::String, string->value);
        }
        if (const auto* uuid = dynamic_cast<const LiteralUUId*>(literal))
            return KTLLiteralValue::make(D::UUId, uuid->value);
        if (const auto* value = dynamic_cast<const LiteralEnumerationCase*>(literal)) {
            return KTLLiteralValue::make(D::EnumerationCase, value->value);
        }
        if (const auto* list = dynamic_cast<const LiteralList*>(literal)) {
            std::vector<KTLLiteralPtr> members;
            members.reserve(list->members.size());
            for (const auto& member : list->members) members.push_back(convertLiteral(member.get()));
            return KTLLiteralList::make(std::move(members));
        }
        throw makeKTLUnhandledLiteralError(component(), convertLocation, literal->representation());
    }

    const Definitions& model_;
    const std::shared_ptr<const DefinitionsInspector> inspector_;
};

}  // namespace

std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<Definitions>& definitions) {
    return Converter(definitions).convert();
}

}  // namespace Oktra::KTLP::Converter
