/*
 * Builds KTL source in a single string, text_, by appending in the order of the calls; nothing
 * written is changed later. The caller's order is therefore the order of the output:
 * renderNameSpaceBegin leaves a block open that renderNameSpaceEnd has to close, while attachments
 * and pools open and close their own. The types share definitionHead, with blockHead on top of it
 * for those with a body, and both kinds of pool share renderPool. Two settings of the
 * configuration decide whether documentation and runtime ids appear.
 */
#include "Oktra_KTLDefinitionsRendererText.h"

#include <type_traits>

#include "Oktra_KTLLiteral.h"
#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeReference.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {

constexpr const char* indent = "  ";
constexpr const char* tripleQuote = "\"\"\"";

// Whether a field's literal is written: a list (also an empty one) or a value of a domain.
bool hasDefault(const KTLLiteralPtr& literal) {
    // A null literal means that the field has no default. The list test has to come before the
    // cast below, which is unchecked and takes a literal that is not a list to be a
    // KTLLiteralValue.
    if (!literal) return false;
    if (literal->isList()) return true;
    return static_cast<const KTLLiteralValue&>(*literal).domain != KTLLiteralDomain::None;
}

}  // namespace

KTLDefinitionsRenderingPtr KTLDefinitionsRendererText::make(KTLDefinitionsRenderConfigurationPtr configuration) {
    return std::make_shared<KTLDefinitionsRendererText>(std::move(configuration));
}

// Writes neither indent nor line break: callers that indent, as for fields and cases, put the
// indent before the opening quotes and the break after the closing ones.
void KTLDefinitionsRendererText::docString(const std::string& documentation) {
    text_ += tripleQuote;
    text_ += documentation;
    text_ += tripleQuote;
}

void KTLDefinitionsRendererText::documentationLine(const std::string& documentation) {
    // With no text to show, not even the line break is written, so an undocumented definition
    // leaves no gap.
    if (documentation.empty() || !configuration_->showDocumentation) return;
    docString(documentation);
    text_ += '\n';
}

// Starts a comment but does not end its line: the caller must write a line break before any
// further KTL, or that KTL becomes part of the comment.
bool KTLDefinitionsRendererText::runtimeId(const UUId& uuid) {
    if (!configuration_->showRuntimeId) return false;
    text_ += " // Runtime ID ";
    text_ += uuid.bracedRepresentation();
    return true;
}

// Writes the signature without a semicolon, which renderPool adds. A function f returning R with
// parameters x of type A and y of type B gives "R f(A x, B y)"; without parameters it gives "R
// f()".
void KTLDefinitionsRendererText::prototype(const KTLFunctionPrototype& prototype,
                                           const KTLDefinitionsInspectorPtr& inspector) {
    text_ += prototype.returnType->representation();
    text_ += ' ';
    text_ += prototype.name;
    text_ += '(';
    bool first = true;
    for (const auto& [name, type] : prototype.parameters) {
        if (!first) text_ += ", ";
        first = false;
        text_ += type->representationWithInspector(inspector);
        text_ += ' ';
        text_ += name;
    }
    text_ += ')';
}

// Stops right after the name with the line still open, because what follows differs by type: a
// parent clause, a semicolon or an opening brace.
template <class Definition>
void KTLDefinitionsRendererText::definitionHead(const std::string& keyword, const Definition& definition) {
    documentationLine(definition.documentation);
    text_ += keyword;
    text_ += ' ';
    text_ += definition.typeName.name();
}

// The caller writes the closing "};" itself. For an empty E with ids hidden no break is written
// here, so the two pieces join on one line as "E {};".
template <class Definition>
void KTLDefinitionsRendererText::blockHead(const std::string& keyword, const Definition& definition, bool empty) {
    definitionHead(keyword, definition);
    text_ += " {";
    const bool commented = runtimeId(definition.runtimeId);
    // A comment runs to the end of its line: without members the closing brace needs a line of
    // its own, or the comment would swallow it.
    if (!empty || commented) text_ += '\n';
}

template <class Function>
void KTLDefinitionsRendererText::renderPool(const std::string& keyword, const KTLPool<Function>& pool,
                                            const KTLDefinitionsInspectorPtr& inspector) {
    documentationLine(pool.documentation);
    text_ += keyword;
    text_ += ' ';
    text_ += pool.name;
    text_ += ' ';
    // The uuid belongs to the head of the pool and is written even when runtime ids are hidden;
    // showRuntimeId governs only the trailing comments.
    text_ += pool.uuid.bracedRepresentation();
    text_ += " {\n\n";
    for (const auto& function : pool.functions) {
        documentationLine(function->documentation);
        // Decided at compile time: for any other function type the branch is discarded, so that
        // type needs no isMutable member.
        if constexpr (std::is_same_v<Function, KTLAttachmentFunction>) {
            if (function->isMutable) {
                text_ += Keywords::mutable_;
                text_ += ' ';
            }
        }
        prototype(*function->prototype, inspector);
        text_ += ";\n\n";
    }
    text_ += "};\n\n";
}

// The text is written as it comes, so it must bring its own comment marks to be read as a comment
// in KTL.
void KTLDefinitionsRendererText::renderComment(const std::string& text) {
    text_ += text;
    text_ += '\n';
}

void KTLDefinitionsRendererText::renderBlankLine(const std::string& /*text*/) {
    text_ += '\n';
}

void KTLDefinitionsRendererText::renderNameSpaceBegin(const NameSpace& nameSpace) {
    text_ += Keywords::namespace_;
    text_ += ' ';
    text_ += nameSpace.name();
    text_ += ' ';
    text_ += nameSpace.uuid().bracedRepresentation();
    text_ += " {\n\n";
}

void KTLDefinitionsRendererText::renderNameSpaceEnd(const NameSpace& nameSpace) {
    // The name after the brace is only a comment; the line breaks that follow end it.
    text_ += "}; // ns ";
    text_ += nameSpace.name();
    text_ += "\n\n";
}

void KTLDefinitionsRendererText::renderConcept(const std::shared_ptr<const KTLConcept>& concept_,
                                               const NameSpace& nameSpace) {
    definitionHead(Keywords::concept_, *concept_);
    // A concept without a parent gets no such clause, just its name and the semicolon. The
    // parent's name is written relative to the namespace of the open block.
    if (concept_->parent) {
        text_ += ' ';
        text_ += Keywords::isA;
        text_ += ' ';
        text_ += concept_->parent->typeName.representationInNameSpace(nameSpace);
    }
    text_ += ';';
    runtimeId(concept_->runtimeId);
    text_ += "\n\n";
}

// A club is declared first and its members follow as separate statements. With members A and B
// that makes the declaration, two membership lines and a blank line; without members, the
// declaration and the blank line.
void KTLDefinitionsRendererText::renderClub(const std::shared_ptr<const KTLClub>& club, const NameSpace& nameSpace) {
    definitionHead(Keywords::club, *club);
    text_ += ';';
    runtimeId(club->runtimeId);
    text_ += '\n';
    const std::string clubName = club->typeName.representationInNameSpace(nameSpace);
    for (const auto& member : club->members) {
        text_ += Keywords::membership;
        text_ += ' ';
        text_ += clubName;
        text_ += ' ';
        text_ += member->typeName.representationInNameSpace(nameSpace);
        text_ += ";\n";
    }
    text_ += '\n';
}

void KTLDefinitionsRendererText::renderEnumeration(const std::shared_ptr<const KTLEnumeration>& enumeration,
                                                   const NameSpace& /*nameSpace*/) {
    const auto& cases = enumeration->members;
    blockHead(Keywords::enum_, *enumeration, cases.empty());
    for (size_t i = 0; i < cases.size(); ++i) {
        // Case documentation is part of what a case is, so it is written whatever the
        // configuration says.
        if (!cases[i]->documentation.empty()) {
            text_ += indent;
            docString(cases[i]->documentation);
            text_ += '\n';
        }
        text_ += indent;
        text_ += cases[i]->name;
        // Commas separate the cases and do not end the list: of three cases, i = 0 and i = 1 get
        // one, and i = 2 does not since 2 + 1 equals the size.
        if (i + 1 < cases.size()) text_ += ',';
        text_ += '\n';
    }
    text_ += "};\n\n";
}

void KTLDefinitionsRendererText::renderStructure(const std::shared_ptr<const KTLStructure>& structure,
                                                 const NameSpace& nameSpace) {
    blockHead(Keywords::struct_, *structure, structure->fields.empty());
    for (const auto& field : structure->fields) {
        // Unlike the documentation of enumeration cases, that of fields follows the configuration.
        if (!field->documentation.empty() && configuration_->showDocumentation) {
            text_ += indent;
            docString(field->documentation);
            text_ += '\n';
        }
        text_ += indent;
        text_ += field->type->representationInNameSpace(nameSpace);
        text_ += ' ';
        text_ += field->name;
        // A field without a default ends after its name; an empty list still counts as a default
        // and is written.
        if (hasDefault(field->defaultValue)) {
            text_ += " = ";
            text_ += field->defaultValue->representation();
        }
        text_ += ";\n";
    }
    text_ += "};\n\n";
}

// Opens and closes a namespace block itself, so it belongs outside a renderNameSpaceBegin and
// renderNameSpaceEnd pair; inside one the blocks would nest.
void KTLDefinitionsRendererText::renderAttachment(const std::shared_ptr<const KTLAttachment>& attachment,
                                                  const NameSpace& nameSpace) {
    text_ += "// Definition \n";
    text_ += Keywords::namespace_;
    text_ += ' ';
    text_ += nameSpace.name();
    text_ += ' ';
    text_ += attachment->typeName.nameSpace().uuid().bracedRepresentation();
    text_ += " {\n\n";
    documentationLine(attachment->documentation);
    text_ += Keywords::attachment;
    text_ += '<';
    text_ += attachment->keyType->representationInNameSpace(nameSpace);
    text_ += ", ";
    text_ += attachment->documentType->representationInNameSpace(nameSpace);
    text_ += "> ";
    text_ += attachment->typeName.name();
    text_ += ';';
    runtimeId(attachment->runtimeId);
    // The breaks come before the brace because a runtime id comment may still be open on this line
    // and would take the brace in.
    text_ += "\n\n};\n\n";
}

void KTLDefinitionsRendererText::renderFunctionPool(const std::shared_ptr<const KTLFunctionPool>& pool,
                                                    const KTLDefinitionsInspectorPtr& inspector) {
    renderPool(Keywords::functionPool, *pool, inspector);
}

void KTLDefinitionsRendererText::renderAttachmentFunctionPool(
    const std::shared_ptr<const KTLAttachmentFunctionPool>& pool, const KTLDefinitionsInspectorPtr& inspector) {
    renderPool(Keywords::attachmentFunctionPool, *pool, inspector);
}

}  // namespace Oktra
