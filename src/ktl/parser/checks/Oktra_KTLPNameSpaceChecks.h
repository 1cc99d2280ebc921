#pragma once
// Stages 1 to 3 of the checks: names as written, before any is resolved. Stage 1 refuses
// definition names that cannot serve as identifiers (qualified, or a C++ keyword); stage 2
// keeps one name per namespace uuid and one uuid per name, blocks of one namespace may repeat
// in one source or several; stage 3 keeps one concept, club, enumeration or structure per
// name within a namespace, whatever block holds it. Each later duplicate is compared with the
// first of its key and names the first one's place.

#include <memory>

#include "Oktra_KTLPForward.h"

namespace Oktra::KTLP {

// The five checks of the three stages, each recording every fault it finds; the driver runs a
// stage's checks and stops when the report then holds an error.
class NameSpaceStageChecks {
public:
    NameSpaceStageChecks(std::shared_ptr<const Definitions> definitions, std::shared_ptr<const KTLBuilder> builder)
        : definitions(std::move(definitions)), builder(std::move(builder)) {}

    // Stage 1: "a type reference a::b is used as an identifier"; attachment names too.
    void checkTypeReferenceIdentifiers(KTLParseReport& report) const;
    // Stage 1: a C++ keyword as the name of a namespace, a definition or a pool.
    void checkReservedIdentifiers(KTLParseReport& report) const;
    // Stage 2: one name per uuid.
    void checkNameSpaceNames(KTLParseReport& report) const;
    // Stage 2: one uuid per name, and not the nil uuid of the global namespace.
    void checkNameSpaceUUIds(KTLParseReport& report) const;
    // Stage 3: concepts, then clubs, enumerations and structures; a name is taken by the first.
    void checkIdentifiersUsed(KTLParseReport& report) const;

private:
    const std::shared_ptr<const Definitions> definitions;
    const std::shared_ptr<const KTLBuilder> builder;
};

}  // namespace Oktra::KTLP
