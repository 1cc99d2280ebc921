/*
 * Compares names within a scope and records an entry for repeats, reserved names and enumerations
 * over their limit. Two templates carry most of it: forEachFunction shows the functions of both
 * pool kinds to one visitor, and forEachRepeat keeps a name table for the single list it receives,
 * so the list a checker passes decides the scope of uniqueness. Attachments use a table of their
 * own, because their identity is more than a name. Entries are placed on the later element, and
 * the tables hold plain pointers into the model, which must outlive the check.
 */
#include "Oktra_KTLPCheckerDefinitions.h"

#include <string>
#include <unordered_map>

#include "Token.h"

#include "Oktra_HashFunctions.h"
#include "Oktra_Identifier.h"
#include "Oktra_KTLPCheckMessages.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_TypeName.h"

namespace Oktra::KTLP {

namespace {

// Calls visit(function) for every function of both kinds of pool, pools in source order,
// function pools first.
template <class Visit>
void forEachFunction(const Definitions& model, const Visit& visit) {
    // The visitor is called from two separate loops, so a generic lambda can serve even if the
    // pool kinds hold different function types.
    for (const auto& pool : model.functionPools) {
        for (const auto& function : pool->functions) visit(*function);
    }
    for (const auto& pool : model.attachmentFunctionPools) {
        for (const auto& function : pool->functions) visit(*function);
    }
}

// The shared "already defined" pattern: the first element of a name stays its reference.
template <class Element, class Elements, class Report>
void forEachRepeat(const Elements& elements, const Report& reportRepeat) {
    // try_emplace leaves an existing entry alone, so the names a, b, a, a give two reports, both
    // against element 0 and not against each other. Element cannot be deduced from the arguments
    // and is named by the caller.
    std::unordered_map<std::string, const Element*> firstByName;
    for (const auto& element : elements) {
        auto [it, inserted] = firstByName.try_emplace(element->identifier->getText(), &*element);
        if (!inserted) reportRepeat(*element, *it->second);
    }
}

}  // namespace

void CheckerEnumerationCaseAlreadyDefined::check(KTLParseReport& report) {
    // Each enumeration gets a fresh table, so two enumerations may share a case name.
    for (const auto& enumeration : definitions().enumerations) {
        forEachRepeat<EnumerationCase>(
            enumeration->cases, [&](const EnumerationCase& current, const EnumerationCase& first) {
                addError(report, current.identifier,
                         CheckMessages::enumerationCaseAlreadyDefined(
                             current.identifier->getText(), enumeration->representation(), location(first.identifier)));
            });
    }
}

void CheckerEnumerationCaseTooMany::check(KTLParseReport& report) {
    for (const auto& enumeration : definitions().enumerations) {
        // Exactly 256 cases pass and 257 give one entry on the enumeration's name. Repeated case
        // names count too.
        if (enumeration->cases.size() > maxEnumerationCases) {
            addError(report, enumeration->identifier,
                     CheckMessages::enumerationTooManyCases(enumeration->representation()));
        }
    }
}

void CheckerAttachmentAlreadyDefined::check(KTLParseReport& report) {
    // attachment<Shape, ...> area and attachment<N::Shape, ...> area in N are one attachment;
    // area keyed by any_concept in two namespaces are two.
    struct Key {
        // The uuid stands for the namespace; stage 2 has already tied each uuid to one name.
        UUId nameSpace;
        TypeName keyType;
        std::string name;
        bool operator==(const Key& other) const {
            return nameSpace == other.nameSpace && keyType == other.keyType && name == other.name;
        }
    };
    struct KeyHash {
        // Hashes the same three members that operator== compares. A member added to one must be
        // added to the other, or equal keys could miss each other.
        size_t operator()(const Key& key) const {
            const uint64_t h = hashFold(UUIdHash()(key.nameSpace), TypeNameHash()(key.keyType));
            return hashFold(h, std::hash<std::string>()(key.name));
        }
    };
    std::unordered_map<Key, const NodeAttachment*, KeyHash> firstByKey;
    for (const auto& attachment : definitions().attachments) {
        // Stage 4 stored every key; none is missing once the checkers run.
        if (!attachment->keyTypeName) continue;
        Key key{attachment->nameSpace.uuid(), *attachment->keyTypeName, attachment->identifier->getText()};
        // `key` is given up here, so the message below takes its texts from the attachment
        // instead.
        auto [it, inserted] = firstByKey.try_emplace(std::move(key), attachment.get());
        if (inserted) continue;
        addError(report, attachment->identifier,
                 CheckMessages::attachmentAlreadyDefined(attachment->identifier->getText(), attachment->keyName(),
                                                         location(it->second->identifier)));
    }
}

void CheckerFunctionAlreadyDefined::check(KTLParseReport& report) {
    const auto inPools = [&](const auto& pools) {
        for (const auto& pool : pools) {
            using Function = typename std::decay_t<decltype(*pool->functions.front())>;
            // The table is per pool, so two pools may each have a function of the same name.
            // Function is taken from an unevaluated decltype, so front() is never run and an empty
            // pool does no harm.
            forEachRepeat<Function>(pool->functions, [&](const Function& current, const Function& first) {
                addError(
                    report, current.identifier,
                    CheckMessages::functionAlreadyDefined(current.identifier->getText(), location(first.identifier)));
            });
        }
    };
    inPools(definitions().functionPools);
    inPools(definitions().attachmentFunctionPools);
}

void CheckerFunctionNameReserved::check(KTLParseReport& report) {
    forEachFunction(definitions(), [&](const auto& function) {
        const std::string name = function.identifier->getText();
        if (isReservedIdentifier(name)) addError(report, function.identifier, CheckMessages::functionReserved(name));
    });
}

void CheckerFunctionParameterAlreadyDefined::check(KTLParseReport& report) {
    forEachFunction(definitions(), [&](const auto& function) {
        forEachRepeat<FunctionParameter>(function.parameters, [&](const FunctionParameter& current,
                                                                  const FunctionParameter& first) {
            addError(report, current.identifier,
                     CheckMessages::parameterAlreadyDefined(current.identifier->getText(), location(first.identifier)));
        });
    });
}

void CheckerFunctionParameterReserved::check(KTLParseReport& report) {
    forEachFunction(definitions(), [&](const auto& function) {
        for (const auto& parameter : function.parameters) {
            const std::string name = parameter->identifier->getText();
            // Narrower than the test for function names: a parameter called class is reported,
            // while lambda, a keyword of Python only, passes.
            if (isCppKeyword(name)) addError(report, parameter->identifier, CheckMessages::parameterReserved(name));
        }
    });
}

void CheckerPoolIdentifierAlreadyDefined::check(KTLParseReport& report) {
    const auto inPools = [&](const auto& pools) {
        using Pool = typename std::decay_t<decltype(*pools.front())>;
        // Here the whole list of pools is the scope, and the kind and name in the text come from
        // the first pool.
        forEachRepeat<Pool>(pools, [&](const Pool& current, const Pool& first) {
            addError(report, current.identifier,
                     CheckMessages::poolIdentifierUsed(current.identifier->getText(), first.kindName(),
                                                       first.representation(), location(first.identifier)));
        });
    };
    // Two calls mean two tables: a function pool and an attachment function pool of the same name
    // are not compared here.
    inPools(definitions().functionPools);
    inPools(definitions().attachmentFunctionPools);
}

}  // namespace Oktra::KTLP
