/*
 * Turns the enter and exit callbacks of a parse-tree walk into the nodes collected in
 * definitions_. An enter callback opens a node in its current* slot, callbacks for nested rules
 * fill it, and the exit callback hands it to definitions_ or to the node that encloses it, then
 * empties the slot. Types are gathered flat in typeStack_ and folded into a tree by buildOwnedType
 * when their owner exits: a field, parameter, return type or attachment. Literals go to the
 * innermost open list in literalStack_. Both stacks are shared by successive owners, so one
 * owner's entries must be gone before the next one starts.
 */
#include "Oktra_KTLPListener.h"

#include <charconv>

#include "Oktra_Constants.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPLocations.h"
#include "Oktra_KTLPMessages.h"
#include "Oktra_KTLParseReport.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_Text.h"

namespace Oktra::KTLP {

namespace {

const char* const buildTypeLocation = "Oktra::KTLP::Listener::_buildType_";

// Turns an absent optional token, such as a missing DOCSTR, into a null token that the nodes store
// as it is.
antlr4::Token* symbolOf(antlr4::tree::TerminalNode* node) {
    return node ? node->getSymbol() : nullptr;
}

// The token text less `front` characters at the front and `back` at the back.
std::string trimmed(antlr4::Token* token, size_t front, size_t back) {
    std::string text = token->getText();
    // The sizes are unsigned, so a token shorter than its delimiters would wrap the length below.
    // A lone quote with front 1 and back 1 gives an empty string; a quoted ab has size 4 and gives
    // substr(1, 2).
    if (text.size() < front + back) return std::string();
    return text.substr(front, text.size() - front - back);
}

// The leading base-10 integer (optional minus, digits); what follows is ignored. A value out of
// the 64-bit range reads as 0: the size check reports it.
int64_t leadingInteger(std::string_view text) {
    int64_t value = 0;
    // Reading stops at the first character that cannot continue the integer: "2.5" gives 2 and
    // "-3" gives -3. Text that starts with no integer, such as "+4", sets ec and so also gives 0.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    (void)end;
    return ec == std::errc() ? value : 0;
}

bool isPlainExtent(std::string_view text) {
    // Ten characters is the length of maxExtent, so the conversion below cannot overflow 64 bits.
    // Refusing a leading 0 rules out both "0" and "007".
    if (text.empty() || text.size() > 10 || text[0] == '0') return false;
    for (char c : text) {
        if (!isAsciiDigit(static_cast<unsigned char>(c))) return false;
    }
    // Ten digits can still be too many: "2147483648" passes the digit test and fails only here.
    return leadingInteger(text) <= maxExtent;
}

}  // namespace

// Both constructors create definitions_, so definitions() can be read even before a walk. builder_
// and report_ stay null here, which readSize tests for.
Listener::Listener() : definitions_(std::make_shared<Definitions>()) {}

Listener::Listener(std::shared_ptr<KTLBuilder> builder, std::shared_ptr<KTLParseReport> report)
    : builder_(std::move(builder)), report_(std::move(report)), definitions_(std::make_shared<Definitions>()) {}

// --- Definitions -------------------------------------------------------------------------------

void Listener::enterNamespace(KTLParser::NamespaceContext* ctx) {
    antlr4::Token* uuid = symbolOf(ctx->UUID());
    antlr4::Token* identifier = symbolOf(ctx->IDENTIFIER());
    // Must be set before the nested definitions are entered, since their nodes are built with
    // nameSpace_. Both tokens are dereferenced, so the context has to hold a UUID and an
    // IDENTIFIER; the UUID loses one delimiter at each end.
    nameSpace_ = NameSpace(UUId(trimmed(uuid, 1, 1)), identifier->getText());
    definitions_->nameSpaces.push_back(std::make_shared<NodeNameSpace>(nameSpace_, identifier, uuid, ctx->getStart()));
}

void Listener::exitNamespace(KTLParser::NamespaceContext*) {
    // Without this reset, definitions that follow the block would be built with the namespace just
    // closed.
    nameSpace_ = NameSpace();
}

void Listener::enterConcept(KTLParser::ConceptContext* ctx) {
    // The null argument is the parent token; it stays null unless enterIsa fills it in while the
    // concept is open.
    currentConcept_ = std::make_shared<NodeConcept>(nameSpace_, symbolOf(ctx->IDENTIFIER()), nullptr,
                                                    symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitConcept(KTLParser::ConceptContext*) {
    // Added on exit rather than on entry, so a concept enters the list with its parent already
    // set.
    definitions_->concepts.push_back(std::move(currentConcept_));
    currentConcept_ = nullptr;
}

void Listener::enterIsa(KTLParser::IsaContext* ctx) {
    if (currentConcept_) currentConcept_->parent = symbolOf(ctx->IDENTIFIER());
}

void Listener::enterClub(KTLParser::ClubContext* ctx) {
    currentClub_ =
        std::make_shared<NodeClub>(nameSpace_, symbolOf(ctx->IDENTIFIER()), symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitClub(KTLParser::ClubContext*) {
    definitions_->clubs.push_back(std::move(currentClub_));
    currentClub_ = nullptr;
}

void Listener::enterMembership(KTLParser::MembershipContext* ctx) {
    // The index is the position among the rule's identifiers, so 0 and 1 follow the order in the
    // source.
    currentMembership_ = std::make_shared<NodeMembership>(nameSpace_, symbolOf(ctx->IDENTIFIER(0)),
                                                          symbolOf(ctx->IDENTIFIER(1)), ctx->getStart());
}

void Listener::exitMembership(KTLParser::MembershipContext*) {
    definitions_->memberships.push_back(std::move(currentMembership_));
    currentMembership_ = nullptr;
}

void Listener::enterEnumeration(KTLParser::EnumerationContext* ctx) {
    currentEnumeration_ = std::make_shared<NodeEnumeration>(nameSpace_, symbolOf(ctx->IDENTIFIER()),
                                                            symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitEnumeration(KTLParser::EnumerationContext*) {
    definitions_->enumerations.push_back(std::move(currentEnumeration_));
    currentEnumeration_ = nullptr;
}

void Listener::enterEnumerationCase(KTLParser::EnumerationCaseContext* ctx) {
    currentEnumerationCase_ =
        std::make_shared<EnumerationCase>(ctx->getStart(), symbolOf(ctx->IDENTIFIER()), symbolOf(ctx->DOCSTR()));
}

void Listener::exitEnumerationCase(KTLParser::EnumerationCaseContext*) {
    // The case joins the enumeration that is still open around it; with none open it is dropped.
    if (currentEnumeration_) currentEnumeration_->cases.push_back(std::move(currentEnumerationCase_));
    currentEnumerationCase_ = nullptr;
}

void Listener::enterStructure(KTLParser::StructureContext* ctx) {
    currentStructure_ = std::make_shared<NodeStructure>(nameSpace_, symbolOf(ctx->IDENTIFIER()),
                                                        symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitStructure(KTLParser::StructureContext*) {
    definitions_->structures.push_back(std::move(currentStructure_));
    currentStructure_ = nullptr;
}

void Listener::enterStructureField(KTLParser::StructureFieldContext* ctx) {
    currentStructureField_ =
        std::make_shared<StructureField>(ctx->getStart(), symbolOf(ctx->IDENTIFIER()), symbolOf(ctx->DOCSTR()));
    // Entries left by an earlier owner would otherwise be taken for this field's type or default.
    // An empty literal stack at exit also tells that the field has no default value.
    typeStack_.clear();
    literalStack_.clear();
}

void Listener::exitStructureField(KTLParser::StructureFieldContext*) {
    // Copied, not moved: the structure and the slot share one object, so the type and default
    // value set below reach the stored field too.
    if (currentStructure_) currentStructure_->fields.push_back(currentStructureField_);
    currentStructureField_->type = buildOwnedType();
    // The back of the stack is the root list opened by enterDefaultValue, and its first member is
    // the whole value. For {1, 2} the root holds one LiteralList with two members, and that inner
    // list becomes the default. With no default in the source the stack is empty and defaultValue
    // is left alone.
    if (!literalStack_.empty() && !literalStack_.back()->members.empty()) {
        currentStructureField_->defaultValue = literalStack_.back()->members.front();
    }
    literalStack_.clear();
    currentStructureField_ = nullptr;
}

void Listener::enterAttachment(KTLParser::AttachmentContext* ctx) {
    currentAttachment_ =
        std::make_shared<NodeAttachment>(nameSpace_, symbolOf(ctx->IDENTIFIER(1)), symbolOf(ctx->IDENTIFIER(0)),
                                         symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitAttachment(KTLParser::AttachmentContext*) {
    // enterAttachment does not clear typeStack_, so this relies on the previous owner having
    // emptied it through buildOwnedType.
    currentAttachment_->documentType = buildOwnedType();
    definitions_->attachments.push_back(std::move(currentAttachment_));
    currentAttachment_ = nullptr;
}

void Listener::enterFunctionPool(KTLParser::FunctionPoolContext* ctx) {
    // Unlike the other top-level definitions, pools are built without nameSpace_ and bring a UUID
    // token of their own, passed with its delimiters still on.
    currentFunctionPool_ = std::make_shared<NodeFunctionPool>(symbolOf(ctx->IDENTIFIER()), symbolOf(ctx->UUID()),
                                                              symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitFunctionPool(KTLParser::FunctionPoolContext*) {
    definitions_->functionPools.push_back(std::move(currentFunctionPool_));
    currentFunctionPool_ = nullptr;
}

void Listener::enterFunction(KTLParser::FunctionContext* ctx) {
    currentFunction_ =
        std::make_shared<NodeFunction>(symbolOf(ctx->IDENTIFIER()), symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitFunction(KTLParser::FunctionContext*) {
    // Functions reach definitions_ only through their pool, so the pool must still be open here.
    if (currentFunctionPool_) currentFunctionPool_->functions.push_back(std::move(currentFunction_));
    currentFunction_ = nullptr;
}

void Listener::enterAttachmentFunctionPool(KTLParser::AttachmentFunctionPoolContext* ctx) {
    currentAttachmentFunctionPool_ = std::make_shared<NodeAttachmentFunctionPool>(
        symbolOf(ctx->IDENTIFIER()), symbolOf(ctx->UUID()), symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitAttachmentFunctionPool(KTLParser::AttachmentFunctionPoolContext*) {
    definitions_->attachmentFunctionPools.push_back(std::move(currentAttachmentFunctionPool_));
    currentAttachmentFunctionPool_ = nullptr;
}

void Listener::enterAttachmentFunction(KTLParser::AttachmentFunctionContext* ctx) {
    currentAttachmentFunction_ =
        std::make_shared<NodeAttachmentFunction>(symbolOf(ctx->IDENTIFIER()), symbolOf(ctx->DOCSTR()), ctx->getStart());
}

void Listener::exitAttachmentFunction(KTLParser::AttachmentFunctionContext*) {
    if (currentAttachmentFunctionPool_) {
        currentAttachmentFunctionPool_->functions.push_back(std::move(currentAttachmentFunction_));
    }
    currentAttachmentFunction_ = nullptr;
}

void Listener::exitAttachmentMutable(KTLParser::AttachmentMutableContext*) {
    // Runs while the function is still open, before exitAttachmentFunction moves it into its pool
    // and empties the slot.
    if (currentAttachmentFunction_) currentAttachmentFunction_->isMutable = true;
}

void Listener::enterFunctionReturnType(KTLParser::FunctionReturnTypeContext*) {
    typeStack_.clear();
}

void Listener::exitFunctionReturnType(KTLParser::FunctionReturnTypeContext*) {
    // Built before the slots are tested, so the type entries are consumed whichever kind of
    // function is open. The exit callbacks null their slots, which keeps a finished function from
    // receiving this type.
    NodePtr type = buildOwnedType();
    if (currentFunction_) currentFunction_->returnType = type;
    if (currentAttachmentFunction_) currentAttachmentFunction_->returnType = type;
}

void Listener::enterFunctionParameter(KTLParser::FunctionParameterContext* ctx) {
    currentFunctionParameter_ = std::make_shared<FunctionParameter>(ctx->getStart(), symbolOf(ctx->IDENTIFIER()));
    typeStack_.clear();
}

void Listener::exitFunctionParameter(KTLParser::FunctionParameterContext*) {
    // Panics with "empty types" if no type callback ran since enterFunctionParameter cleared the
    // stack.
    currentFunctionParameter_->type = buildOwnedType();
    if (currentFunction_) currentFunction_->parameters.push_back(currentFunctionParameter_);
    if (currentAttachmentFunction_) currentAttachmentFunction_->parameters.push_back(currentFunctionParameter_);
    currentFunctionParameter_ = nullptr;
}

// --- Types ------------------------------------------------------------------------------------

void Listener::enterTypeKey(KTLParser::TypeKeyContext* ctx) {
    antlr4::Token* identifier = symbolOf(ctx->IDENTIFIER());
    typeStack_.push_back({identifier, TypeStack::Key, identifier->getText()});
}

void Listener::enterTypeVec(KTLParser::TypeVecContext* ctx) {
    antlr4::Token* identifier = symbolOf(ctx->IDENTIFIER());
    // The entry is pushed even when readSize reports the size, so the type tree stays complete and
    // the walk goes on.
    typeStack_.push_back(
        {identifier, TypeStack::Vec, identifier->getText(), readSize(symbolOf(ctx->NUMBER()), Messages::vecSize)});
}

void Listener::enterTypeMat(KTLParser::TypeMatContext* ctx) {
    antlr4::Token* identifier = symbolOf(ctx->IDENTIFIER());
    // Separate statements keep the reports in source order, columns before rows.
    const int64_t columns = readSize(symbolOf(ctx->NUMBER(0)), Messages::matColumns);
    const int64_t rows = readSize(symbolOf(ctx->NUMBER(1)), Messages::matRows);
    typeStack_.push_back({identifier, TypeStack::Mat, identifier->getText(), columns, rows});
}

void Listener::enterTypeVariant(KTLParser::TypeVariantContext* ctx) {
    // Variants and tuples hold a varying number of types, so they need an end entry to mark where
    // their members stop.
    typeStack_.push_back({ctx->getStart(), TypeStack::VariantBegin, {}});
}

void Listener::exitTypeVariant(KTLParser::TypeVariantContext* ctx) {
    typeStack_.push_back({ctx->getStart(), TypeStack::VariantEnd, {}});
}

void Listener::enterTypeOptional(KTLParser::TypeOptionalContext* ctx) {
    // No end entry is needed: _buildType_ knows from the kind that Optional, Vector, Set and
    // XArray take one type and Map takes two.
    typeStack_.push_back({ctx->getStart(), TypeStack::Optional, {}});
}

void Listener::enterTypeTuple(KTLParser::TypeTupleContext* ctx) {
    typeStack_.push_back({ctx->getStart(), TypeStack::TupleBegin, {}});
}

void Listener::exitTypeTuple(KTLParser::TypeTupleContext* ctx) {
    typeStack_.push_back({ctx->getStart(), TypeStack::TupleEnd, {}});
}

void Listener::enterTypeVector(KTLParser::TypeVectorContext* ctx) {
    typeStack_.push_back({ctx->getStart(), TypeStack::Vector, {}});
}

void Listener::enterTypeSet(KTLParser::TypeSetContext* ctx) {
    typeStack_.push_back({ctx->getStart(), TypeStack::Set, {}});
}

void Listener::enterTypeMap(KTLParser::TypeMapContext* ctx) {
    typeStack_.push_back({ctx->getStart(), TypeStack::Map, {}});
}

void Listener::enterTypeXArray(KTLParser::TypeXArrayContext* ctx) {
    typeStack_.push_back({ctx->getStart(), TypeStack::XArray, {}});
}

void Listener::enterTypeReference(KTLParser::TypeReferenceContext* ctx) {
    antlr4::Token* identifier = symbolOf(ctx->IDENTIFIER());
    typeStack_.push_back({identifier, TypeStack::Reference, identifier->getText()});
}

int64_t Listener::readSize(antlr4::Token* number, std::string (*message)(std::string_view)) {
    const std::string text = number->getText();
    // Reporting does not change the result: "4.5" is reported and still gives 4, while a number
    // beyond 64 bits is reported and gives 0.
    if (!isPlainExtent(text) && builder_ && report_) addErrorAtToken(*report_, *builder_, number, message(text));
    return leadingInteger(text);
}

NodePtr Listener::buildOwnedType() {
    std::deque<TypeStack> sequence(typeStack_.begin(), typeStack_.end());
    // Cleared before building, so the stack is empty for the next owner even if _buildType_
    // panics. Entries beyond the first complete type are discarded with the local copy.
    typeStack_.clear();
    return _buildType_(sequence);
}

// Recursive descent over the prefix order: each call takes one entry, then calls itself for that
// entry's inner types. For Map, Reference a, Vector, Reference b, the Map call builds a as its
// key, and its second call takes Vector, which takes b. The shared reference is what lets a
// sibling start where the previous one stopped.
NodePtr Listener::_buildType_(std::deque<TypeStack>& sequence) const {
    if (sequence.empty()) throw PanicErrors::panic(Components::KTLP_Listener, buildTypeLocation, "empty types");
    TypeStack entry = std::move(sequence.front());
    // Popped before recursing, because the nested calls expect their own entry at the front.
    sequence.pop_front();
    switch (entry.kind) {
        case TypeStack::Key:
            return std::make_shared<NodeTypeKey>(nameSpace_, std::move(entry.text), entry.token);
        case TypeStack::Vec:
            return std::make_shared<NodeTypeVec>(std::move(entry.text), entry.firstNumber, entry.token);
        case TypeStack::Mat:
            return std::make_shared<NodeTypeMat>(std::move(entry.text), entry.firstNumber, entry.secondNumber,
                                                 entry.token);
        case TypeStack::TupleBegin:
        case TypeStack::VariantBegin: {
            const int32_t end = entry.kind == TypeStack::TupleBegin ? TypeStack::TupleEnd : TypeStack::VariantEnd;
            std::vector<NodePtr> types;
            // A missing end entry runs the sequence dry and raises "empty types".
            while (sequence.empty() || sequence.front().kind != end) types.push_back(_buildType_(sequence));
            // Drops the end entry, so that a following sibling finds its own entry at the front.
            sequence.pop_front();
            if (entry.kind == TypeStack::TupleBegin)
                return std::make_shared<NodeTypeTuple>(std::move(types), entry.token);
            return std::make_shared<NodeTypeVariant>(std::move(types), entry.token);
        }
        case TypeStack::Optional:
            return std::make_shared<NodeTypeOptional>(_buildType_(sequence), entry.token);
        case TypeStack::Vector:
            return std::make_shared<NodeTypeVector>(_buildType_(sequence), entry.token);
        case TypeStack::Set:
            return std::make_shared<NodeTypeSet>(_buildType_(sequence), entry.token);
        case TypeStack::XArray:
            return std::make_shared<NodeTypeXArray>(_buildType_(sequence), entry.token);
        case TypeStack::Map: {
            // Key and value are built in separate statements because the order in which call
            // arguments are evaluated is unspecified; nested in the call below, they could be
            // swapped.
            NodePtr key = _buildType_(sequence);
            NodePtr value = _buildType_(sequence);
            return std::make_shared<NodeTypeMap>(std::move(key), std::move(value), entry.token);
        }
        case TypeStack::Reference:
            return std::make_shared<NodeTypeReference>(nameSpace_, entry.token, std::move(entry.text));
        default:
            // Also reached by an end entry with no matching begin, such as a VariantEnd directly
            // inside a tuple.
            throw PanicErrors::panic(Components::KTLP_Listener, buildTypeLocation, "unhandled TypeStack");
    }
}

// --- Default values ---------------------------------------------------------------------------

void Listener::enterDefaultValue(KTLParser::DefaultValueContext* ctx) {
    literalStack_.clear();
    // The root list gives a bare literal and a braced list the same path: either one ends up as
    // its member, where exitStructureField picks it up.
    literalStack_.push_back(std::make_shared<LiteralList>(ctx->getStart()));
}

void Listener::enterLiteralList(KTLParser::LiteralListContext* ctx) {
    literalStack_.push_back(std::make_shared<LiteralList>(ctx->getStart()));
}

void Listener::exitLiteralList(KTLParser::LiteralListContext*) {
    // Taken off the stack before appending, so that the back is the enclosing list; otherwise the
    // list would become a member of itself.
    std::shared_ptr<LiteralList> list = std::move(literalStack_.back());
    literalStack_.pop_back();
    appendLiteral(std::move(list));
}

void Listener::appendLiteral(std::shared_ptr<Literal> literal) {
    // A literal met while no list is open is dropped.
    if (!literalStack_.empty()) literalStack_.back()->members.push_back(std::move(literal));
}

void Listener::exitLiteralCase(KTLParser::LiteralCaseContext* ctx) {
    // Only the leading dot is removed, so .red is kept as "red".
    appendLiteral(std::make_shared<LiteralEnumerationCase>(ctx->getStart(), trimmed(ctx->getStart(), 1, 0)));
}

void Listener::exitLiteralString(KTLParser::LiteralStringContext* ctx) {
    // Only the quotes are removed; escape sequences inside stay as written.
    appendLiteral(std::make_shared<LiteralString>(ctx->getStart(), trimmed(ctx->getStart(), 1, 1)));
}

void Listener::exitLiteralNumber(KTLParser::LiteralNumberContext* ctx) {
    // Kept as text, so the spelling survives: 1.50 does not become 1.5.
    appendLiteral(std::make_shared<LiteralNumber>(ctx->getStart(), ctx->getStart()->getText()));
}

void Listener::exitLiteralUUID(KTLParser::LiteralUUIDContext* ctx) {
    appendLiteral(std::make_shared<LiteralUUId>(ctx->getStart(), trimmed(ctx->getStart(), 1, 1)));
}

void Listener::exitLiteralTrue(KTLParser::LiteralTrueContext* ctx) {
    appendLiteral(std::make_shared<LiteralBoolTrue>(ctx->getStart()));
}

void Listener::exitLiteralFalse(KTLParser::LiteralFalseContext* ctx) {
    appendLiteral(std::make_shared<LiteralBoolFalse>(ctx->getStart()));
}

}  // namespace Oktra::KTLP
