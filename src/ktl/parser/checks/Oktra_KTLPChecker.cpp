#include "Oktra_KTLPChecker.h"

#include <vector>

#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPCheckerDefinitions.h"
#include "Oktra_KTLPCheckerRecursive.h"
#include "Oktra_KTLPCheckerStructureField.h"
#include "Oktra_KTLPCheckerStructureFieldDefaultValue.h"
#include "Oktra_KTLPCheckerType.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPLocations.h"
#include "Oktra_KTLPNameSpaceChecks.h"
#include "Oktra_KTLPReferenceResolver.h"
#include "Oktra_KTLParseReport.h"

namespace Oktra::KTLP {

Checker::Checker(std::shared_ptr<const DefinitionsInspector> inspector, std::shared_ptr<const KTLBuilder> builder)
    : inspector(std::move(inspector)), builder(std::move(builder)) {}

Checker::~Checker() = default;

const Definitions& Checker::definitions() const {
    return *inspector->definitions();
}

void Checker::addError(KTLParseReport& report, const antlr4::Token* token, std::string message) const {
    addErrorAtToken(report, *builder, token, std::move(message));
}

std::string Checker::location(const antlr4::Token* token) const {
    return locationText(*builder, token);
}

namespace {

template <class... Checkers>
std::vector<std::unique_ptr<Checker>> makeCheckers(const std::shared_ptr<const DefinitionsInspector>& inspector,
                                                   const std::shared_ptr<const KTLBuilder>& builder) {
    std::vector<std::unique_ptr<Checker>> checkers;
    (checkers.push_back(std::make_unique<Checkers>(inspector, builder)), ...);
    return checkers;
}

}  // namespace

void runCheckers(const std::shared_ptr<Definitions>& definitions, const std::shared_ptr<const KTLBuilder>& builder,
                 KTLParseReport& report) {
    const NameSpaceStageChecks names(definitions, builder);
    // Stage 1: names of definitions are plain identifiers and no C++ keyword.
    names.checkTypeReferenceIdentifiers(report);
    names.checkReservedIdentifiers(report);
    if (report.hasError()) return;

    // Stage 2: one name per namespace uuid and one uuid per namespace name.
    names.checkNameSpaceNames(report);
    names.checkNameSpaceUUIds(report);
    if (report.hasError()) return;

    // Stage 3: one definition per name within a namespace.
    names.checkIdentifiersUsed(report);
    if (report.hasError()) return;

    // Stage 4: every written type name resolves to a definition of the kind its place needs.
    auto inspector = DefinitionsInspector::make(definitions);
    ReferenceResolver(inspector, builder).check(report);
    if (report.hasError()) return;

    // Stage 5: all of them, in this order, whatever the earlier ones found.
    auto checkers =
        makeCheckers<CheckerNameSpaceRecursive, CheckerConceptRecursive, CheckerTypeVariantDuplicated,
                     CheckerTypeVariantTooMany, CheckerEnumerationCaseAlreadyDefined, CheckerEnumerationCaseTooMany,
                     CheckerStructureFieldEmpty, CheckerStructureFieldReserved, CheckerStructureFieldAlreadyDefined,
                     CheckerStructureFieldDefaultValue, CheckerTypeStructureRecursive, CheckerAttachmentAlreadyDefined,
                     CheckerFunctionAlreadyDefined, CheckerFunctionNameReserved, CheckerFunctionParameterAlreadyDefined,
                     CheckerFunctionParameterReserved, CheckerPoolIdentifierAlreadyDefined>(inspector, builder);
    for (const auto& checker : checkers) checker->check(report);
    // The registry's bound on type nesting, which no text of the seventeen states.
    CheckerTypeNesting(inspector, builder).check(report);
}

}  // namespace Oktra::KTLP
