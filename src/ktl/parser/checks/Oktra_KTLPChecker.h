#pragma once
// The semantic checks of a parse model, and the driver that runs them in stages. Stages 1 to 4
// (names of definitions, namespaces, names within a namespace, type references) each stop the
// run when the report holds an error, because later stages rely on what they guarantee; stage
// 5 runs all seventeen checkers whatever they find. Every fault of the sources is one located
// entry of the report; nothing about the sources is thrown.
//
// A checker reads the model through its inspector and uses the builder only to locate tokens.
// It keeps no state between calls: its working tables live for one `check`.

#include <memory>
#include <string>

#include "Oktra_KTLPForward.h"

namespace Oktra::KTLP {

class Checker {
public:
    Checker(std::shared_ptr<const DefinitionsInspector> inspector, std::shared_ptr<const KTLBuilder> builder);
    virtual ~Checker();
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    // Records every violation it finds; never stops at the first.
    virtual void check(KTLParseReport& report) = 0;

protected:
    const Definitions& definitions() const;
    void addError(KTLParseReport& report, const antlr4::Token* token, std::string message) const;
    // " at source:line:pos." of an earlier definition's token.
    std::string location(const antlr4::Token* token) const;

    const std::shared_ptr<const DefinitionsInspector> inspector;
    const std::shared_ptr<const KTLBuilder> builder;
};

// Declares a checker that adds nothing to Checker but its own check(), defined in its .cpp.
#define OKTRA_KTLP_CHECKER(Class)                    \
    class Class : public Checker {                   \
    public:                                          \
        using Checker::Checker;                      \
        void check(KTLParseReport& report) override; \
    };

// Runs the stages over the model; stage 4 stores the resolved type names in it and the
// default-value checker the kind of number literals. Resource exhaustion propagates.
void runCheckers(const std::shared_ptr<Definitions>& definitions, const std::shared_ptr<const KTLBuilder>& builder,
                 KTLParseReport& report);

}  // namespace Oktra::KTLP
