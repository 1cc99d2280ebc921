/*
 * Builds HTML for KTL definitions by appending to one string, text_, in the order of the calls.
 * Divisions are nested by leaving them open: what a head helper or renderNameSpaceBegin opens, a
 * later step or call must close, so begin and end calls have to stay paired. Types pass through
 * one recursive function, convert, with a TypeForm that settles how names read, and default values
 * pass through convertLiteral. A definition's full name is the id of its division and the target
 * of the links to it, so both must be made the same way.
 */
#include "Oktra_KTLDefinitionsRendererHtml.h"

#include <type_traits>

#include "Oktra_Constants.h"
#include "Oktra_Html.h"
#include "Oktra_KTLErrors.h"
#include "Oktra_KTLLiteral.h"
#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeReference.h"
#include "Oktra_TypeKeywords.h"

namespace Oktra {

namespace {

// These are handed to the error makers as the place of the failure. They are plain text, so
// renaming a function does not update them.
constexpr const char* convertTypeLocation = "Oktra::`anonymous-namespace'::convertType";
constexpr const char* convertTypeInLocation = "Oktra::`anonymous-namespace'::convertTypeIn";
constexpr const char* convertLiteralLocation = "Oktra::`anonymous-namespace'::convertLiteral";

// The two forms of a type differ in the text of their links and in the map separator.
struct TypeForm {
    // One form is passed by reference down the whole recursion, so a type nested at any depth
    // follows the same naming rule and map separator as the outermost one.
    virtual ~TypeForm() = default;
    virtual std::string linkText(const TypeName& typeName) const = 0;
    virtual std::string_view mapSeparator() const = 0;
    virtual const char* location() const = 0;
};

// Function pools, which lie in no namespace: the shortest unambiguous names.
struct InspectorForm final : TypeForm {
    explicit InspectorForm(const KTLDefinitionsInspector& inspector) : inspector(inspector) {}
    std::string linkText(const TypeName& typeName) const override { return inspector.representation(typeName); }
    std::string_view mapSeparator() const override { return ","; }
    const char* location() const override { return convertTypeLocation; }
    // Borrowed, not owned: the form must not outlive the inspector.
    const KTLDefinitionsInspector& inspector;
};

// Attachments and structure fields: bare names for the types of the definition's namespace.
struct NameSpaceForm final : TypeForm {
    explicit NameSpaceForm(const NameSpace& nameSpace) : nameSpace(nameSpace) {}
    std::string linkText(const TypeName& typeName) const override {
        return typeName.representationInNameSpace(nameSpace);
    }
    std::string_view mapSeparator() const override { return Html::commaNbsp; }
    const char* location() const override { return convertTypeInLocation; }
    // Borrowed like the inspector above, so the namespace must outlive the form.
    const NameSpace& nameSpace;
};

// Declared ahead because the helpers below call convert for the inner types while convert calls
// them for the outer ones.
void convert(std::string& out, const KTLType& type, const TypeForm& form);

// For the kinds with a single inner type. For a vector of optional T, the outer word and bracket
// are written first, then convert writes the whole optional with its own brackets, and only then
// comes the outer closing bracket.
void convertWithElement(std::string& out, const std::string& word, const KTLType& element, const TypeForm& form) {
    Html::appendSpan(out, Html::Classes::oktraType, word);
    Html::appendOperator(out, Html::lessThan);
    convert(out, element, form);
    Html::appendOperator(out, Html::greaterThan);
}

// For the kinds with any number of inner types. The separator goes before each element but the
// first, so three types get two separators, and an empty list leaves just the word with its pair
// of brackets.
void convertList(std::string& out, const std::string& word, const std::vector<KTLTypePtr>& types,
                 const TypeForm& form) {
    Html::appendSpan(out, Html::Classes::oktraType, word);
    Html::appendOperator(out, Html::lessThan);
    bool first = true;
    for (const auto& element : types) {
        if (!first) out += Html::commaNbsp;
        first = false;
        convert(out, *element, form);
    }
    Html::appendOperator(out, Html::greaterThan);
}

void convertReference(std::string& out, const KTLTypeReference& reference, const TypeForm& form) {
    // The link's target is always the full name, whichever form is in use; only the visible text
    // is left to the form. A shortened name therefore still leads to the right division.
    switch (reference.domain) {
        case KTLTypeReferenceDomain::Concept:
        case KTLTypeReferenceDomain::Club:
        case KTLTypeReferenceDomain::Enumeration:
        case KTLTypeReferenceDomain::Structure:
            // The anchor is the id of the definition's own division.
            Html::appendLink(out, reference.typeName.representation(), form.linkText(reference.typeName));
            return;
        default:
            // Primitives, any and any_concept: never qualified, never a link.
            Html::appendSpan(out, Html::Classes::oktraType, reference.typeName.name());
            return;
    }
}

void convert(std::string& out, const KTLType& type, const TypeForm& form) {
    // The kind alone picks the unchecked cast, so kind() must match the real class. Every case
    // returns, and there is no default: a kind without a case falls through to the throw after the
    // switch.
    switch (type.kind()) {
        case KTLTypeKind::Reference:
            convertReference(out, static_cast<const KTLTypeReference&>(type), form);
            return;
        case KTLTypeKind::Vec: {
            const auto& vec = static_cast<const KTLTypeVec&>(type);
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::vec);
            Html::appendOperator(out, Html::lessThan);
            convert(out, *vec.elementType, form);
            out += Html::commaNbsp;
            Html::appendNumber(out, vec.size);
            Html::appendOperator(out, Html::greaterThan);
            return;
        }
        // Columns come before rows: a mat with 4 columns and 3 rows of T reads as mat, then T, 4,
        // 3 between the brackets.
        case KTLTypeKind::Mat: {
            const auto& mat = static_cast<const KTLTypeMat&>(type);
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::mat);
            Html::appendOperator(out, Html::lessThan);
            convert(out, *mat.elementType, form);
            out += Html::commaNbsp;
            Html::appendNumber(out, mat.columns);
            out += Html::commaNbsp;
            Html::appendNumber(out, mat.rows);
            Html::appendOperator(out, Html::greaterThan);
            return;
        }
        case KTLTypeKind::Tuple:
            convertList(out, Keywords::tuple, static_cast<const KTLTypeTuple&>(type).types, form);
            return;
        case KTLTypeKind::Optional:
            convertWithElement(out, Keywords::optional, *static_cast<const KTLTypeOptional&>(type).elementType, form);
            return;
        case KTLTypeKind::Vector:
            convertWithElement(out, Keywords::vector, *static_cast<const KTLTypeVector&>(type).elementType, form);
            return;
        case KTLTypeKind::Set:
            convertWithElement(out, Keywords::set, *static_cast<const KTLTypeSet&>(type).elementType, form);
            return;
        // Only the separator between key and element depends on the form: a bare comma in function
        // pools, Html::commaNbsp in attachments and fields. The other kinds use Html::commaNbsp in
        // both.
        case KTLTypeKind::Map: {
            const auto& map = static_cast<const KTLTypeMap&>(type);
            Html::appendSpan(out, Html::Classes::oktraType, Keywords::map);
            Html::appendOperator(out, Html::lessThan);
            convert(out, *map.keyType, form);
            out += form.mapSeparator();
            convert(out, *map.elementType, form);
            Html::appendOperator(out, Html::greaterThan);
            return;
        }
        case KTLTypeKind::XArray:
            convertWithElement(out, Keywords::xarray, *static_cast<const KTLTypeXArray&>(type).elementType, form);
            return;
        case KTLTypeKind::Variant:
            convertList(out, Keywords::variant, static_cast<const KTLTypeVariant&>(type).types, form);
            return;
        case KTLTypeKind::Key:
            convertWithElement(out, Keywords::key, *static_cast<const KTLTypeKey&>(type).elementType, form);
            return;
    }
    // Outer words and brackets may already be in `out` at this point and are not taken back. The
    // driver lets the exception pass, so the half-written text is not returned.
    throw makeKTLUnhandledTypeError(Components::KTLDefinitionsRendererHtml, form.location(), type.representation());
}

void convertType(std::string& out, const KTLDefinitionsInspector& inspector, const KTLType& type) {
    // The form is a temporary that lives until convert returns, which is long enough because
    // nothing in the recursion keeps it.
    convert(out, type, InspectorForm(inspector));
}

void convertTypeIn(std::string& out, const NameSpace& nameSpace, const KTLType& type) {
    convert(out, type, NameSpaceForm(nameSpace));
}

// Tries the literal as a single value, then as a list. List members come back through this
// function, so lists nest: a list of 1 and a list of 2 and 3 is written {1, {2, 3}}, and an empty
// list is {}.
void convertLiteral(std::string& out, const KTLLiteral& literal) {
    if (const auto* value = dynamic_cast<const KTLLiteralValue*>(&literal)) {
        switch (value->domain) {
            case KTLLiteralDomain::Boolean:
                Html::appendSpan(out, Html::Classes::keyword, value->value);
                return;
            case KTLLiteralDomain::Integer:
            case KTLLiteralDomain::Float:
            case KTLLiteralDomain::Double:
                Html::appendSpan(out, Html::Classes::number, value->value);
                return;
            // Strings and enumeration cases are written from representation(), while the other
            // domains use the stored text as it stands.
            case KTLLiteralDomain::String:
                Html::appendSpan(out, Html::Classes::string, value->representation());
                return;
            case KTLLiteralDomain::UUId:
                Html::appendSpan(out, Html::Classes::uuid, value->value);
                return;
            case KTLLiteralDomain::EnumerationCase:
                Html::appendEscaped(out, value->representation());
                return;
            default:
                return;  // none, and domains no reader makes
        }
    }
    if (const auto* list = dynamic_cast<const KTLLiteralList*>(&literal)) {
        Html::appendOperator(out, "{");
        bool first = true;
        for (const auto& member : list->members) {
            // A plain space follows the comma, so a browser may wrap a long list here.
            if (!first) out += ", ";
            first = false;
            convertLiteral(out, *member);
        }
        Html::appendOperator(out, "}");
        return;
    }
    throw makeKTLUnhandledLiteralError(Components::KTLDefinitionsRendererHtml, convertLiteralLocation,
                                       literal.representation());
}

// Whether a field's default is written: a list (also an empty one) or a value of a domain.
bool isLiteralSet(const KTLLiteralPtr& literal) {
    // A null pointer fails both casts, since dynamic_cast of null gives null. A field with no
    // default object thus answers false, and the caller does not dereference it.
    if (const auto* value = dynamic_cast<const KTLLiteralValue*>(literal.get()))
        return value->domain != KTLLiteralDomain::None;
    return dynamic_cast<const KTLLiteralList*>(literal.get()) != nullptr;
}

void keyword(std::string& out, const std::string& word) {
    Html::appendSpan(out, Html::Classes::keyword, word);
}

}  // namespace

KTLDefinitionsRenderingPtr KTLDefinitionsRendererHtml::make(KTLDefinitionsRenderConfigurationPtr configuration) {
    return std::make_shared<KTLDefinitionsRendererHtml>(std::move(configuration));
}

// Both reasons for writing nothing are tested here, so callers pass the text without looking at it
// or at the configuration.
void KTLDefinitionsRendererHtml::documentation(const std::string& documentation, const char* extraClass) {
    if (documentation.empty() || !configuration_->showDocumentation) return;
    Html::appendDocumentation(text_, documentation, extraClass);
}

// The leading space is written only together with the comment, so with showRuntimeId off the line
// gets no stray space at its end.
void KTLDefinitionsRendererHtml::runtimeIdComment(const UUId& uuid) {
    if (!configuration_->showRuntimeId) return;
    text_ += Html::nbsp;
    Html::appendSpan(text_, Html::Classes::comment, "// Runtime ID " + uuid.bracedRepresentation());
}

// Opens the definition's division and leaves it open: renderConcept and renderClub close it
// themselves, blockEnd does so for enumerations and structures. Documentation is written first and
// so stands outside the division. The id must stay the same text that convertReference uses as its
// target, or the links lead nowhere.
template <class Definition>
void KTLDefinitionsRendererHtml::definitionHead(const std::string& word, const Definition& definition) {
    documentation(definition.documentation, "");
    Html::appendClassIdDiv(text_, Html::Classes::definition, definition.typeName.representation());
    keyword(text_, word);
    text_ += Html::nbsp;
    Html::appendSpan(text_, Html::Classes::userType, definition.typeName.name());
}

// Adds the opening brace to the head, with the runtime id, if shown, on the same line. Each call
// needs a blockEnd after the members, which closes both the brace and the division.
template <class Definition>
void KTLDefinitionsRendererHtml::blockHead(const std::string& word, const Definition& definition) {
    definitionHead(word, definition);
    Html::appendOperator(text_, "{");
    runtimeIdComment(definition.runtimeId);
    text_ += '\n';
}

void KTLDefinitionsRendererHtml::blockEnd() {
    Html::appendOperator(text_, "}");
    text_ += ";\n";
    text_ += Html::divEnd;
    text_ += '\n';
}

void KTLDefinitionsRendererHtml::renderComment(const std::string& text) {
    Html::appendClassDiv(text_, Html::Classes::comment);
    Html::appendEscaped(text_, text);
    text_ += Html::divEnd;
    text_ += '\n';
}

void KTLDefinitionsRendererHtml::renderBlankLine(const std::string& /*text*/) {
    text_ += Html::emptyLine;
}

// The division opened here stays open, so the definitions rendered next become its children until
// renderNameSpaceEnd closes it.
void KTLDefinitionsRendererHtml::renderNameSpaceBegin(const NameSpace& nameSpace) {
    Html::appendClassDiv(text_, Html::Classes::definition);
    keyword(text_, Keywords::namespace_);
    text_ += Html::nbsp;
    Html::appendSpan(text_, Html::Classes::userType, nameSpace.name());
    text_ += Html::nbsp;
    Html::appendBracedUUId(text_, nameSpace.uuid().representation());
    text_ += Html::nbsp;
    Html::appendOperator(text_, "{");
    text_ += '\n';
}

void KTLDefinitionsRendererHtml::renderNameSpaceEnd(const NameSpace& nameSpace) {
    text_ += '\n';
    Html::appendOperator(text_, "}");
    text_ += ';';
    // The text is passed as ready markup because of the &nbsp; entity, so the name has to be
    // escaped by hand first.
    Html::appendSpanHtml(text_, Html::Classes::comment, "&nbsp;// ns " + Html::escape(nameSpace.name()));
    text_ += Html::divEnd;
    text_ += Html::emptyLine;
}

void KTLDefinitionsRendererHtml::renderConcept(const std::shared_ptr<const KTLConcept>& concept_,
                                               const NameSpace& nameSpace) {
    definitionHead(Keywords::concept_, *concept_);
    // The parent is optional; without one the name is followed directly by the semicolon. The link
    // targets the parent's full name but shows it relative to the namespace of the concept being
    // written.
    if (concept_->parent) {
        const TypeName& parent = concept_->parent->typeName;
        text_ += Html::nbsp;
        keyword(text_, Keywords::isA);
        text_ += Html::nbsp;
        Html::appendLink(text_, parent.representation(), parent.representationInNameSpace(nameSpace));
    }
    text_ += ';';
    runtimeIdComment(concept_->runtimeId);
    text_ += Html::divEnd;
    text_ += '\n';
}

// The club's own division is closed before its members are written, so memberships are siblings
// and not children of it. A club with members A and B gives three divisions: the club, then one
// line for A and one for B, each repeating the club's name.
void KTLDefinitionsRendererHtml::renderClub(const std::shared_ptr<const KTLClub>& club, const NameSpace& nameSpace) {
    definitionHead(Keywords::club, *club);
    text_ += Html::nbsp;
    text_ += ';';
    runtimeIdComment(club->runtimeId);
    text_ += Html::divEnd;
    text_ += '\n';
    const std::string clubName = club->typeName.representationInNameSpace(nameSpace);
    for (const auto& member : club->members) {
        text_ += Html::divStart;
        keyword(text_, Keywords::membership);
        text_ += Html::nbsp;
        Html::appendSpan(text_, Html::Classes::userType, clubName);
        text_ += Html::nbsp;
        Html::appendLink(text_, member->typeName.representation(),
                         member->typeName.representationInNameSpace(nameSpace));
        text_ += ';';
        text_ += Html::divEnd;
        text_ += '\n';
    }
    // Sets the membership lines apart from what follows; a club without members has none and gets
    // no empty line.
    if (!club->members.empty()) text_ += Html::emptyLine;
}

void KTLDefinitionsRendererHtml::renderEnumeration(const std::shared_ptr<const KTLEnumeration>& enumeration,
                                                   const NameSpace& /*nameSpace*/) {
    blockHead(Keywords::enum_, *enumeration);
    const auto& cases = enumeration->members;
    for (size_t i = 0; i < cases.size(); ++i) {
        // A case's documentation is shown whatever the configuration says.
        if (!cases[i]->documentation.empty())
            Html::appendDocumentation(text_, cases[i]->documentation, Html::Classes::indented);
        Html::appendClassDiv(text_, Html::Classes::indented);
        text_ += Html::emptySpan;
        Html::appendEscaped(text_, cases[i]->name);
        // Puts a comma after each case but the last: of three cases, i = 0 and i = 1 get one,
        // while for i = 2 the test is 3 < 3 and fails.
        if (i + 1 < cases.size()) text_ += ',';
        text_ += Html::divEnd;
        text_ += '\n';
    }
    blockEnd();
}

void KTLDefinitionsRendererHtml::renderStructure(const std::shared_ptr<const KTLStructure>& structure,
                                                 const NameSpace& nameSpace) {
    blockHead(Keywords::struct_, *structure);
    for (const auto& field : structure->fields) {
        // Unlike the documentation of an enumeration's cases, a field's documentation obeys the
        // configuration.
        documentation(field->documentation, "indented");
        Html::appendClassDiv(text_, Html::Classes::indented);
        convertTypeIn(text_, nameSpace, *field->type);
        text_ += Html::nbsp;
        Html::appendKeyName(text_, field->name);
        // The test has to come before the equals sign: convertLiteral writes nothing for the
        // domain None, which would leave a sign with no value, and the pointer may be null.
        if (isLiteralSet(field->defaultValue)) {
            text_ += Html::nbsp;
            Html::appendOperator(text_, "=");
            text_ += Html::nbsp;
            convertLiteral(text_, *field->defaultValue);
        }
        text_ += ';';
        text_ += Html::divEnd;
        text_ += '\n';
    }
    blockEnd();
}

// Wraps the attachment in a namespace block of its own, without renderNameSpaceBegin. Two
// divisions are open at once: the namespace's and, inside it, the attachment's. The divEnd after
// the runtime id closes the inner one, the last divEnd the outer.
void KTLDefinitionsRendererHtml::renderAttachment(const std::shared_ptr<const KTLAttachment>& attachment,
                                                  const NameSpace& nameSpace) {
    Html::appendClassDiv(text_, Html::Classes::comment);
    text_ += "// Definition ";
    text_ += Html::divEnd;
    text_ += '\n';
    Html::appendClassDiv(text_, Html::Classes::definition);
    keyword(text_, Keywords::namespace_);
    text_ += Html::nbsp;
    Html::appendEscaped(text_, nameSpace.name());
    text_ += Html::nbsp;
    // The id comes from the attachment while the name above comes from the argument. They agree
    // because the driver passes the attachment's own namespace, and any other caller must do the
    // same.
    Html::appendBracedUUId(text_, attachment->typeName.nameSpace().uuid().representation());
    text_ += Html::nbsp;
    Html::appendOperator(text_, "{");
    documentation(attachment->documentation, "");
    // The id is the attachment's identifier, the same text the driver puts in its comment above
    // the types.
    Html::appendClassIdDiv(text_, Html::Classes::definition, attachment->identifier());
    keyword(text_, Keywords::attachment);
    Html::appendOperator(text_, Html::lessThan);
    convertTypeIn(text_, nameSpace, *attachment->keyType);
    text_ += Html::commaNbsp;
    convertTypeIn(text_, nameSpace, *attachment->documentType);
    Html::appendOperator(text_, Html::greaterThan);
    text_ += Html::nbsp;
    Html::appendEscaped(text_, attachment->typeName.name());
    text_ += Html::nbsp;
    text_ += ';';
    runtimeIdComment(attachment->runtimeId);
    text_ += Html::divEnd;
    text_ += "\n\n";
    Html::appendOperator(text_, "}");
    text_ += ';';
    text_ += Html::divEnd;
    text_ += '\n';
}

// Writes return type, name and parameters only; renderPool adds the mutable word before it and the
// semicolon after it. The inspector is dereferenced unchecked and must not be null. A prototype
// without parameters ends in an empty pair of parentheses.
void KTLDefinitionsRendererHtml::renderPrototype(const KTLDefinitionsInspectorPtr& inspector,
                                                 const KTLFunctionPrototype& prototype) {
    convertType(text_, *inspector, *prototype.returnType);
    text_ += Html::nbsp;
    Html::appendEscaped(text_, prototype.name);
    Html::appendOperator(text_, "(");
    bool first = true;
    for (const auto& [name, type] : prototype.parameters) {
        if (!first) text_ += Html::commaNbsp;
        first = false;
        convertType(text_, *inspector, *type);
        text_ += Html::nbsp;
        Html::appendEscaped(text_, name);
    }
    Html::appendOperator(text_, ")");
}

// Both kinds of pool share this body, with Function taken from the pool passed in. The pool's
// division stays open around the functions, each of which opens and closes a division of its own
// within one turn of the loop.
template <class Function>
void KTLDefinitionsRendererHtml::renderPool(const std::string& word, const KTLPool<Function>& pool,
                                            const KTLDefinitionsInspectorPtr& inspector) {
    documentation(pool.documentation, "");
    // The id is made from the pool's uuid and not from its name, unlike that of a type definition.
    Html::appendClassIdDiv(text_, Html::Classes::definition, pool.uuid.representation());
    keyword(text_, word);
    text_ += Html::nbsp;
    Html::appendEscaped(text_, pool.name);
    text_ += Html::nbsp;
    Html::appendBracedUUId(text_, pool.uuid.representation());
    text_ += Html::nbsp;
    Html::appendOperator(text_, "{");
    for (const auto& function : pool.functions) {
        text_ += Html::divStart;
        documentation(function->documentation, "");
        // The branch is dropped at compile time for plain functions, so their class needs no
        // isMutable member; an ordinary if would have to compile for both.
        if constexpr (std::is_same_v<Function, KTLAttachmentFunction>) {
            if (function->isMutable) {
                keyword(text_, Keywords::mutable_);
                text_ += Html::nbsp;
            }
        }
        renderPrototype(inspector, *function->prototype);
        text_ += ';';
        text_ += Html::divEnd;
    }
    Html::appendOperator(text_, "}");
    text_ += ';';
    text_ += Html::divEnd;
    text_ += '\n';
}

void KTLDefinitionsRendererHtml::renderFunctionPool(const std::shared_ptr<const KTLFunctionPool>& pool,
                                                    const KTLDefinitionsInspectorPtr& inspector) {
    renderPool(Keywords::functionPool, *pool, inspector);
}

// Differs from renderFunctionPool in the word and in the function class, and it is the latter that
// switches on the mutable marking in renderPool.
void KTLDefinitionsRendererHtml::renderAttachmentFunctionPool(
    const std::shared_ptr<const KTLAttachmentFunctionPool>& pool, const KTLDefinitionsInspectorPtr& inspector) {
    renderPool(Keywords::attachmentFunctionPool, *pool, inspector);
}

}  // namespace Oktra
