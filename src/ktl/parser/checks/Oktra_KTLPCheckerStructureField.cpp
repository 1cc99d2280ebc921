/*
 * Runs one loop over the model's structures, from which a concrete checker gets each structure
 * with its fields through the virtual checkStructure. The three checks here keep nothing from one
 * structure to the next. A structure without fields is reported at its own name, a reserved or
 * repeated field name at the field that carries it.
 */
#include "Oktra_KTLPCheckerStructureField.h"

#include <string>
#include <unordered_map>

#include "Token.h"

#include "Oktra_Identifier.h"
#include "Oktra_KTLPCheckMessages.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPNodes.h"

namespace Oktra::KTLP {

void CheckerStructureField::check(KTLParseReport& report) {
    for (const auto& structure : definitions().structures) checkStructure(*structure, structure->fields, report);
}

void CheckerStructureFieldEmpty::checkStructure(const NodeStructure& structure, const Fields& fields,
                                                KTLParseReport& report) {
    if (fields.empty())
        addError(report, structure.identifier, CheckMessages::structureEmpty(structure.representation()));
}

void CheckerStructureFieldReserved::checkStructure(const NodeStructure& structure, const Fields& fields,
                                                   KTLParseReport& report) {
    for (const auto& field : fields) {
        const std::string name = field->identifier->getText();
        if (isReservedIdentifier(name)) {
            addError(report, field->identifier, CheckMessages::fieldReserved(name, structure.representation()));
        }
    }
}

void CheckerStructureFieldAlreadyDefined::checkStructure(const NodeStructure& structure, const Fields& fields,
                                                         KTLParseReport& report) {
    // Local to the call, so two structures may use the same field name. The first field of a name
    // stays in the map: for x, y, x, x the third and fourth fields are both reported, each
    // pointing back to the first.
    std::unordered_map<std::string, const StructureField*> firstByName;
    for (const auto& field : fields) {
        auto [it, inserted] = firstByName.try_emplace(field->identifier->getText(), field.get());
        if (inserted) continue;
        addError(report, field->identifier,
                 CheckMessages::fieldAlreadyDefined(it->first, structure.representation(),
                                                    location(it->second->identifier)));
    }
}

}  // namespace Oktra::KTLP
