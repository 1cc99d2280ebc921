/*
 * Applies the name checks to the lists of a shared, read-only model and records each fault in the
 * report without ending the walk. The stage 1 checks judge each name alone, fed by one common walk
 * over the definitions. The later checks go through their lists once with a map of the first node
 * seen per key. Those maps point at nodes the model owns and last for one call, so no check relies
 * on another having run.
 */
#include "Oktra_KTLPNameSpaceChecks.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "Token.h"

#include "Oktra_Identifier.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPCheckMessages.h"
#include "Oktra_KTLPLocations.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_TypeName.h"
#include "Oktra_UUId.h"

namespace Oktra::KTLP {

namespace {

// Stage 1 visits the namespace blocks, the four kinds of definition and the two kinds of pool,
// in this order, each list in source order; memberships and attachments name nothing new.
// `visit` receives the name as written and the token it is placed at.
void forEachDefinitionName(const Definitions& model,
                           const std::function<void(const std::string&, const antlr4::Token*)>& visit) {
    // A namespace block keeps its name in a NameSpace value, while the other kinds are read from
    // the text of their identifier token; hence the separate loop.
    for (const auto& node : model.nameSpaces) visit(node->nameSpace.name(), node->identifier);
    // Generic because each list holds its own node type; a list passed here needs nodes with an
    // `identifier` token.
    const auto byIdentifier = [&visit](const auto& nodes) {
        for (const auto& node : nodes) visit(node->identifier->getText(), node->identifier);
    };
    byIdentifier(model.concepts);
    byIdentifier(model.clubs);
    byIdentifier(model.enumerations);
    byIdentifier(model.structures);
    byIdentifier(model.functionPools);
    byIdentifier(model.attachmentFunctionPools);
}

}  // namespace

void NameSpaceStageChecks::checkTypeReferenceIdentifiers(KTLParseReport& report) const {
    const auto visit = [&](const std::string& name, const antlr4::Token* token) {
        if (!containsScopeSeparator(name)) return;
        addErrorAtToken(report, *builder, token,
                        CheckMessages::typeReferenceAsIdentifier(name, locationText(*builder, token)));
    };
    forEachDefinitionName(*definitions, visit);
    // An attachment is registered under its name too: a qualified one would fail there.
    for (const auto& node : definitions->attachments) visit(node->identifier->getText(), node->identifier);
}

void NameSpaceStageChecks::checkReservedIdentifiers(KTLParseReport& report) const {
    forEachDefinitionName(*definitions, [&](const std::string& name, const antlr4::Token* token) {
        if (isCppKeyword(name)) addErrorAtToken(report, *builder, token, CheckMessages::reservedDefinitionName(name));
    });
}

void NameSpaceStageChecks::checkNameSpaceNames(KTLParseReport& report) const {
    // try_emplace leaves an existing entry alone, so `it` stays on the first block of a uuid. With
    // blocks A, B, A, B all under one uuid, the second and fourth are reported, both against the
    // first, and the third passes.
    std::unordered_map<UUId, const NodeNameSpace*, UUIdHash> firstByUUId;
    for (const auto& node : definitions->nameSpaces) {
        const NameSpace& nameSpace = node->nameSpace;
        auto [it, inserted] = firstByUUId.try_emplace(nameSpace.uuid(), node.get());
        if (inserted || it->second->nameSpace.name() == nameSpace.name()) continue;
        const NodeNameSpace& first = *it->second;
        addErrorAtToken(
            report, *builder, node->start,
            CheckMessages::nameSpaceNameDiffers(nameSpace.name(), nameSpace.uuid().bracedRepresentation(),
                                                first.nameSpace.name(), locationText(*builder, first.start)));
    }
}

void NameSpaceStageChecks::checkNameSpaceUUIds(KTLParseReport& report) const {
    std::unordered_map<std::string, const NodeNameSpace*> firstByName;
    for (const auto& node : definitions->nameSpaces) {
        const NameSpace& nameSpace = node->nameSpace;
        // The nil uuid is the global namespace, where nothing is defined.
        if (nameSpace.isGlobal()) {
            // No `continue` here: the block still takes part in the comparison below. If N has a
            // uuid and a later block gives N the nil one, that block gets two errors, one at its
            // uuid and one at its start.
            addErrorAtToken(report, *builder, node->uuid, CheckMessages::nameSpaceUUIdNil(nameSpace.name()));
        }
        auto [it, inserted] = firstByName.try_emplace(nameSpace.name(), node.get());
        if (inserted || it->second->nameSpace.uuid() == nameSpace.uuid()) continue;
        const NodeNameSpace& first = *it->second;
        addErrorAtToken(report, *builder, node->start,
                        CheckMessages::nameSpaceUUIdDiffers(nameSpace.uuid().bracedRepresentation(), nameSpace.name(),
                                                            first.nameSpace.uuid().bracedRepresentation(),
                                                            locationText(*builder, first.start)));
    }
}

void NameSpaceStageChecks::checkIdentifiersUsed(KTLParseReport& report) const {
    // Keyed by namespace uuid and name: blocks of one namespace share their names.
    std::unordered_map<TypeName, const Node*, TypeNameHash> firstByName;
    // The four calls share one map, so a club clashes with a concept of the same name; the values
    // are base Node pointers because the kinds differ.
    const auto visit = [&](const auto& nodes) {
        for (const auto& node : nodes) {
            auto [it, inserted] = firstByName.try_emplace(node->typeName(), node.get());
            if (inserted) continue;
            const Node& first = *it->second;
            addErrorAtToken(
                report, *builder, node->identifier,
                CheckMessages::identifierUsed(node->identifier->getText(), first.kindName(), first.representation(),
                                              locationText(*builder, first.startToken())));
        }
    };
    // The call order decides which node counts as first, not the place in the source: a structure
    // X written above a concept X is still the one reported. Pools are not entered, so a pool may
    // share a structure's name here.
    visit(definitions->concepts);
    visit(definitions->clubs);
    visit(definitions->enumerations);
    visit(definitions->structures);
}

}  // namespace Oktra::KTLP
