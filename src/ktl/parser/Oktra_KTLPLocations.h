#pragma once
// Recording a fault at a place of the assembled text. Inside a part the entry carries the
// part's source, the line inside it and the column from 1; without a part (the end of input,
// or a place no part holds) it takes the empty-source form: the raw line and the column from 0.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_KTLPForward.h"

namespace Oktra::KTLP {

void addErrorAt(KTLParseReport& report, const std::shared_ptr<const KTLBuilderPart>& part, const antlr4::Token* token,
                std::string message);
void addErrorAtLine(KTLParseReport& report, const std::shared_ptr<const KTLBuilderPart>& part, uint64_t line,
                    uint64_t column, std::string message);

// Looks the part up by the token's own line first.
void addErrorAtToken(KTLParseReport& report, const KTLBuilder& builder, const antlr4::Token* token,
                     std::string message);

// Appends " at " source ":" line ":" pos "." of a token, in the terms of addErrorAt: how a
// message points back at an earlier definition.
std::string& appendLocation(std::string& message, const std::shared_ptr<const KTLBuilderPart>& part,
                            const antlr4::Token* token);
// The same text, the part looked up by the token's line.
std::string locationText(const KTLBuilder& builder, const antlr4::Token* token);

}  // namespace Oktra::KTLP
