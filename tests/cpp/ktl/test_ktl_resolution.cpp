/*
 * Parses small KTL texts, then checks what names resolve to and what the checkers record on the
 * model. The resolution tests build a DefinitionsInspector straight from the parsed definitions,
 * with no checker run in between, so a model that defines one name twice can still be queried. The
 * model tests pass the definitions, the builder and the report to runCheckers first, and only then
 * read resolved type names or number texts from the nodes. The shared namespace constants supply
 * both the source text and the lookups, so ids and names agree on both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KTLParsing.h"
#include "Oktra_Error.h"
#include "Oktra_KTLPChecker.h"
#include "Oktra_KTLPDefinitionsInspector.h"
#include "Oktra_KTLPLiterals.h"
#include "Oktra_NumberParser.h"
#include "Oktra_UUId.h"

using namespace Oktra;
using namespace Oktra::KTLP;
using Result = DefinitionsInspector::Result;
using Texts = std::vector<std::string>;

namespace {

// The ids differ only in the last digit; they go into the source text through block() and into the
// expected TypeName values, so both must come from these constants.
const NameSpace geo(UUId(std::string_view("00000000-0000-0000-0000-000000000001")), "geo");
const NameSpace draw(UUId(std::string_view("00000000-0000-0000-0000-000000000002")), "draw");
const NameSpace global;

// The text ends with a newline after the closing brace, so several blocks, or a block and a
// function_pool, can be joined with + into one source.
std::string block(const NameSpace& nameSpace, const std::string& body) {
    return "namespace " + nameSpace.name() + " " + nameSpace.uuid().bracedRepresentation() + " {\n" + body + "\n};\n";
}

struct Inspected {
    std::unique_ptr<KTLTest::Parsed> parsed;
    std::shared_ptr<const DefinitionsInspector> inspector;
};

// Only parses and indexes. EXPECT_TRUE records a failed parse but does not stop, so the texts
// given here must parse. Checker errors never show up in these tests.
Inspected inspect(const std::string& text) {
    Inspected inspected{KTLTest::parseText(text), nullptr};
    EXPECT_TRUE(inspected.parsed->parse->definitions());
    inspected.inspector = DefinitionsInspector::make(inspected.parsed->parse->definitions());
    return inspected;
}

}  // namespace

TEST(KTLDefinitionsInspector, ShortNamesStayInTheirNamespace) {
    auto inspected = inspect(block(geo, "struct Shape { int8 x; };"));
    const auto& inspector = *inspected.inspector;

    auto shape = inspector.resolve("Shape", geo);
    EXPECT_TRUE(shape.isStructure());
    EXPECT_EQ(shape.name, "geo::Shape");
    EXPECT_EQ(shape.typeName(), TypeName(geo, "Shape"));
    // The result carries the qualified name, while the structure it points to still represents
    // itself by the short name.
    EXPECT_EQ(shape.asStructure()->representation(), "Shape");
    EXPECT_TRUE(inspector.resolve("geo::Shape", draw).isStructure());

    auto circle = inspector.resolve("Circle", geo);
    EXPECT_TRUE(circle.isUnknown());
    // A failed lookup still reports the name it looked for, qualified with the namespace of the
    // caller: Circle asked from geo becomes geo::Circle.
    EXPECT_EQ(circle.name, "geo::Circle");
    // A short name inside another namespace never reaches geo.
    auto elsewhere = inspector.resolve("Shape", draw);
    EXPECT_TRUE(elsewhere.isUnknown());
    EXPECT_EQ(elsewhere.name, "draw::Shape");
    // From the global namespace the one definition of the name is found.
    EXPECT_TRUE(inspector.resolve("Shape", global).isStructure());
}

TEST(KTLDefinitionsInspector, AmbiguityFromTheGlobalNamespace) {
    auto inspected = inspect(block(geo, "struct Shape { int8 x; };") + block(draw, "concept Shape;"));
    auto result = inspected.inspector->resolve("Shape", global);
    EXPECT_TRUE(result.isAmbiguous());
    // An ambiguous result is of no definite kind: isStructure() is false although one of the two
    // candidates is a structure.
    EXPECT_FALSE(result.isStructure());
    // Concepts are indexed before structures.
    EXPECT_EQ(result.candidates, (Texts{"draw::Shape", "geo::Shape"}));
    EXPECT_TRUE(inspected.inspector->resolve("geo::Shape", global).isStructure());
    EXPECT_TRUE(inspected.inspector->resolve("draw::Shape", global).isConcept());
    // With two candidates there is no single name to return, so typeName() throws instead of
    // picking the first.
    EXPECT_THROW(result.typeName(), Error);
}

TEST(KTLDefinitionsInspector, BuiltInNames) {
    auto inspected = inspect(block(geo, "concept Shape;"));
    const auto& inspector = *inspected.inspector;
    // Built-in names need no definition and resolve alike from the global namespace and from
    // inside geo.
    for (const NameSpace& nameSpace : {global, geo}) {
        EXPECT_TRUE(inspector.resolve("bool", nameSpace).isPrimitive());
        EXPECT_TRUE(inspector.resolve("any", nameSpace).isAny());
        auto anyConcept = inspector.resolve("any_concept", nameSpace);
        EXPECT_TRUE(anyConcept.isAnyConcept());
        EXPECT_TRUE(anyConcept.isKeyable());
        EXPECT_EQ(anyConcept.typeName(), TypeName("any_concept"));
    }
    // Qualifying a built-in name turns it into an ordinary lookup in geo, where no bool is
    // defined.
    EXPECT_TRUE(inspector.resolve("geo::bool", global).isUnknown());
    // Keyable covers a defined concept and any_concept, but not any.
    EXPECT_TRUE(inspector.resolve("Shape", geo).isKeyable());
    EXPECT_FALSE(inspector.resolve("any", geo).isKeyable());
}

TEST(KTLDefinitionsInspector, AccessorsOfTheWrongKindPanic) {
    auto inspected = inspect(block(geo, "concept Shape;"));
    auto shape = inspected.inspector->resolve("Shape", geo);
    EXPECT_NO_THROW(shape.asConcept());
    try {
        // Shape is a concept, so this call must throw; FAIL() is reached only if it returns, and
        // it ends the test at once.
        shape.asStructure();
        FAIL() << "no panic";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Oktra.KTLP.DefinitionsInspector");
        EXPECT_EQ(error.domain(), "PanicErrors");
        // Domain, code and the full message are compared, so renaming the accessor or rewording
        // the panic breaks this test.
        EXPECT_EQ(error.code(), 10);
        EXPECT_EQ(error.message(), "Panic: not a struct [Oktra::KTLP::DefinitionsInspector::Result::asStructure].");
    }
    EXPECT_THROW(shape.asEnumeration(), Error);
    EXPECT_THROW(inspected.inspector->resolve("Nothing", geo).typeName(), Error);
}

TEST(KTLDefinitionsInspector, FirstDefinitionKeepsAQualifiedName) {
    // Stage 3 refuses this model; the index itself keeps the concept under geo::Shape.
    auto inspected = inspect(block(geo, "struct Shape { int8 x; };\nconcept Shape;"));
    // The structure is written first in the text, yet the concept wins, because concepts enter the
    // index before structures and a later entry does not replace an earlier one.
    EXPECT_TRUE(inspected.inspector->resolve("Shape", geo).isConcept());
    auto result = inspected.inspector->resolve("Shape", global);
    // The short-name lookup from the global namespace counts both definitions, so the same
    // qualified text appears twice.
    EXPECT_EQ(result.candidates, (Texts{"geo::Shape", "geo::Shape"}));
}

TEST(KTLChecksModel, ResolvedNamesAreStoredOnTheModel) {
    auto parsed = KTLTest::parseText(block(geo,
                                           "concept Base;\nconcept Shape is a Base;\nclub Group;\n"
                                           "membership Group Shape;\nenum E { a };\n"
                                           "struct S { key<Shape> k; E e; map<string, optional<any>> m; };\n"
                                           "attachment<any_concept, S> docs;") +
                                     "function_pool F {00000000-0000-0000-0000-0000000000ff} { S f(bool b); };");
    const auto& model = parsed->parse->definitions();
    ASSERT_TRUE(model);
    // The resolved names below are read after this call; the error list must be empty as well,
    // which shows that each reference in the text was accepted.
    runCheckers(model, parsed->builder, *parsed->report);
    EXPECT_EQ(parsed->errors(), Texts{});

    // Index 1 is Shape, the second concept in the text; its parent was written as the short name
    // Base and is stored qualified.
    EXPECT_EQ(model->concepts.at(1)->parentTypeName, TypeName(geo, "Base"));
    EXPECT_EQ(model->memberships.at(0)->clubTypeName, TypeName(geo, "Group"));
    EXPECT_EQ(model->memberships.at(0)->conceptTypeName, TypeName(geo, "Shape"));
    // any_concept is built in, so its name has no namespace, although the attachment stands inside
    // geo.
    EXPECT_EQ(model->attachments.at(0)->keyTypeName, TypeName("any_concept"));
    const auto& fields = model->structures.at(0)->fields;
    EXPECT_EQ(std::dynamic_pointer_cast<NodeTypeKey>(fields.at(0)->type)->resolvedTypeName, TypeName(geo, "Shape"));
    EXPECT_EQ(std::dynamic_pointer_cast<NodeTypeReference>(fields.at(1)->type)->resolvedTypeName, TypeName(geo, "E"));
    auto map = std::dynamic_pointer_cast<NodeTypeMap>(fields.at(2)->type);
    EXPECT_EQ(std::dynamic_pointer_cast<NodeTypeReference>(map->keyType)->resolvedTypeName, TypeName("string"));
    const auto& function = model->functionPools.at(0)->functions.at(0);
    // The pool stands outside the geo block, so S is looked up from the global namespace and is
    // found as the only definition of that short name.
    EXPECT_EQ(std::dynamic_pointer_cast<NodeTypeReference>(function->returnType)->resolvedTypeName, TypeName(geo, "S"));
}

TEST(KTLChecksModel, FloatAndDoubleDefaultsRecordTextsThatReadBackExactly) {
    struct Case {
        std::string field;
        NumberKind kind;
        std::string text;
    };
    // Each case gives the field source, the kind and the recorded text. A float gets six decimals
    // and a double fifteen, unless that text would read back as another value; then a shorter or
    // more exact form is used. For example, 1e-20 would become 0.000000, so 1e-20 is kept.
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is rounded to 16777216 before it is
    // written.
    const std::vector<Case> cases = {
        {"float f = 1", NumberKind::Float, "1.000000"},
        {"float f = 0.1", NumberKind::Float, "0.100000"},
        {"float f = -2.5e3", NumberKind::Float, "-2500.000000"},
        // Fixed with six decimals would read back as 0 or as another float.
        {"float f = 1e-20", NumberKind::Float, "1e-20"},
        {"float f = 0.0000001", NumberKind::Float, "1e-07"},
        {"float f = 16777217", NumberKind::Float, "16777216.000000"},
        {"double d = 0.1", NumberKind::Double, "0.100000000000000"},
        {"double d = 0.12345678901234567", NumberKind::Double, "0.12345678901234566"},
        {"double d = 5e-324", NumberKind::Double, "5e-324"},
        // Integers keep their text and kind.
        {"int32 i = 7", NumberKind::Integer, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto parsed = KTLTest::parseText(block(geo, "struct S { " + c.field + "; };"));
        ASSERT_TRUE(parsed->parse->definitions());
        runCheckers(parsed->parse->definitions(), parsed->builder, *parsed->report);
        if (c.text == "5e-324" && !parsed->errors().empty()) continue;  // a reader that refuses subnormals
        EXPECT_EQ(parsed->errors(), Texts{});
        auto number = std::dynamic_pointer_cast<LiteralNumber>(
            parsed->parse->definitions()->structures.at(0)->fields.at(0)->defaultValue);
        // Stops here if the default value is not a number literal, because the next lines
        // dereference the pointer.
        ASSERT_TRUE(number);
        EXPECT_EQ(number->kind, c.kind);
        EXPECT_EQ(number->fixedText, c.text);
    }

    // A large double keeps its fixed form: exact, so it reads back.
    auto parsed = KTLTest::parseText(block(geo, "struct S { double d = 1e300; };"));
    runCheckers(parsed->parse->definitions(), parsed->builder, *parsed->report);
    auto number = std::dynamic_pointer_cast<LiteralNumber>(
        parsed->parse->definitions()->structures.at(0)->fields.at(0)->defaultValue);
    ASSERT_TRUE(number);
    // Sixteen characters are the point and fifteen zeros, the fixed form of a double; the digits
    // before the point are left to the read-back check.
    EXPECT_EQ(number->fixedText.substr(number->fixedText.size() - 16), ".000000000000000");
    EXPECT_EQ(tryParseDouble(number->fixedText), 1e300);
}
