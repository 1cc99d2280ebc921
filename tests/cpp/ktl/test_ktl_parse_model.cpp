/*
 * Follows KTL text into the model that parsing builds from it and checks the nodes in detail. Most
 * tests wrap a few fields in a structure with parseFields, or parse a whole source, then read the
 * lists of parsed->model() and cast the shared base pointers to the node class they expect. Tokens
 * kept in the nodes show which piece of text locates them. The last test skips parsing and hands
 * broken type sequences straight to the listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Token.h"

#include "KTLParsing.h"
#include "Oktra_Error.h"
#include "Oktra_KTLPListener.h"

using namespace Oktra;
using namespace Oktra::KTLP;
using KTLTest::parseText;
using Texts = std::vector<std::string>;

namespace {

const std::string uuid = KTLTest::uuid;

// The parse of one structure with the given fields in namespace Geo.
std::unique_ptr<KTLTest::Parsed> parseFields(const std::string& fields) {
    auto parsed = parseText(KTLTest::inNameSpace("struct S {\n" + fields + "\n};"));
    // An ASSERT cannot stand here because it returns void from a function that returns a value.
    // The caller therefore gets the parse even when it failed and has to look at definitions()
    // before it uses the model.
    EXPECT_TRUE(parsed->parse->definitions()) << parsed->report->errors().size();
    return parsed;
}

std::string text(const antlr4::Token* token) {
    return token ? token->getText() : "<null>";
}

}  // namespace

TEST(KTLParseModel, TypesKeepTheirShapeWithNormalisedSeparators) {
    struct Case {
        std::string written;
        std::string representation;
        std::string kind;
        std::string token;  // what locates the type
    };
    // Containers are located by their opening token, such as map<, whose < belongs to the token.
    // mat and key are located by the name inside: double for mat<double, 4, 3>, Shape for
    // key<Shape>.
    const std::vector<Case> cases = {
        {"map<string, vector<optional<int32>>>", "map<string, vector<optional<int32>>>", "map", "map<"},
        {"map<string,vector<int32>>", "map<string, vector<int32>>", "map", "map<"},
        {"tuple<int32,string>", "tuple<int32, string>", "tuple", "tuple<"},
        {"tuple<int32, variant<string, float>>", "tuple<int32, variant<string, float>>", "tuple", "tuple<"},
        {"set<key<Geo::Shape>>", "set<key<Geo::Shape>>", "set", "set<"},
        {"xarray<vec<float, 3>>", "xarray<vec<float, 3>>", "xarray", "xarray<"},
        {"mat<double, 4, 3>", "mat<double, 4, 3>", "mat", "double"},
        {"key<Shape>", "key<Shape>", "key", "Shape"},
        {"Other::Name", "Other::Name", "reference", "Other::Name"},
    };
    for (const auto& c : cases) {
        auto parsed = parseFields(c.written + " f;");
        // parseFields has already recorded the failure; going on would read a model that does not
        // exist.
        if (!parsed->parse->definitions()) continue;
        const auto& field = parsed->model().structures.at(0)->fields.at(0);
        EXPECT_EQ(field->type->representation(), c.representation);
        EXPECT_EQ(field->type->kindName(), c.kind);
        EXPECT_EQ(text(field->type->startToken()), c.token);
    }

    auto parsed = parseFields("mat<double, 4, 3> m; tuple<int32, variant<string, float>> t;");
    const auto& fields = parsed->model().structures.at(0)->fields;
    auto mat = std::dynamic_pointer_cast<NodeTypeMat>(fields.at(0)->type);
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->columns, 4);
    EXPECT_EQ(mat->rows, 3);
    EXPECT_EQ(mat->elementTypeName, "double");
    EXPECT_EQ(text(mat->token), "double");
    auto tuple = std::dynamic_pointer_cast<NodeTypeTuple>(fields.at(1)->type);
    ASSERT_TRUE(tuple);
    // Two members, not three: string and float belong to the nested variant, which counts as one
    // member of the tuple.
    ASSERT_EQ(tuple->types.size(), 2u);
    EXPECT_EQ(text(tuple->token), "tuple<");
    auto variant = std::dynamic_pointer_cast<NodeTypeVariant>(tuple->types[1]);
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->types.size(), 2u);
}

TEST(KTLParseModel, DefinitionsListKindByKindInSourceOrder) {
    const std::string source = "namespace Geo " + uuid +
                               " {\n"
                               "  \"\"\"A shape.\"\"\" concept Shape;\n"
                               "  concept Circle is a Shape;\n"
                               "  club Staff;\n"
                               "  membership Staff Person;\n"
                               "  enum Colour { red, \"\"\"doc\"\"\" green };\n"
                               "  struct Point { float x = 1.5; \"\"\"y\"\"\" float y; };\n"
                               "  attachment<User, Profile> profiles;\n"
                               "  attachment<User, map<string, key<Shape>>> index;\n"
                               "};\n"
                               "function_pool Tools " +
                               uuid +
                               " { key<Shape> find(string name, vector<int32> ids); int32 none(); };\n"
                               "attachment_function_pool Hooks " +
                               uuid +
                               " { mutable optional<key<T>> touch(int32 a); int32 look(); };\n"
                               "namespace Geo " +
                               uuid + " { concept Later; };\n";
    auto parsed = parseText(source);
    ASSERT_TRUE(parsed->parse->definitions()) << (parsed->errors().empty() ? "" : parsed->errors()[0]);
    const KTLP::Definitions& model = parsed->model();

    // A namespace opened twice under the same name and UUID stays two entries, while the concepts
    // of both blocks share one list: Shape, Circle, then Later.
    ASSERT_EQ(model.nameSpaces.size(), 2u);
    EXPECT_EQ(model.nameSpaces[0]->representation(), "Geo");
    EXPECT_EQ(model.nameSpaces[0]->kindName(), "namespace");
    EXPECT_EQ(model.nameSpaces[0]->nameSpace.uuid().representation(), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");

    ASSERT_EQ(model.concepts.size(), 3u);
    const auto& shape = *model.concepts[0];
    EXPECT_EQ(shape.representation(), "Shape");
    EXPECT_EQ(shape.kindName(), "concept");
    // A docstring in front of a definition is its first token, quotes included. Without one the
    // definition starts at its keyword, as Circle does below.
    EXPECT_EQ(text(shape.startToken()), "\"\"\"A shape.\"\"\"");
    EXPECT_EQ(shape.parent, nullptr);
    // With no parent the node is null, yet parentName() can still be called and gives an empty
    // string.
    EXPECT_EQ(shape.parentName(), "");
    EXPECT_EQ(shape.typeName().representation(), "Geo::Shape");
    EXPECT_EQ(model.concepts[1]->parentName(), "Shape");
    EXPECT_EQ(text(model.concepts[1]->startToken()), "concept");
    EXPECT_EQ(model.concepts[2]->representation(), "Later");

    ASSERT_EQ(model.memberships.size(), 1u);
    EXPECT_EQ(model.memberships[0]->representation(), "membership<Staff, Person>");
    EXPECT_EQ(model.memberships[0]->clubName(), "Staff");
    EXPECT_EQ(model.memberships[0]->conceptName(), "Person");

    ASSERT_EQ(model.enumerations.size(), 1u);
    const auto& cases = model.enumerations[0]->cases;
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(text(cases[0]->identifier), "red");
    EXPECT_EQ(cases[0]->documentation, nullptr);
    EXPECT_EQ(text(cases[1]->documentation), "\"\"\"doc\"\"\"");

    const auto& point = *model.structures.at(0);
    ASSERT_EQ(point.fields.size(), 2u);
    EXPECT_EQ(point.fields[0]->defaultValue->representation(), "1.5");
    EXPECT_EQ(point.fields[1]->defaultValue, nullptr);
    EXPECT_EQ(text(point.fields[1]->start), "\"\"\"y\"\"\"");

    ASSERT_EQ(model.attachments.size(), 2u);
    const auto& profiles = *model.attachments[0];
    EXPECT_EQ(profiles.representation(), "profiles");
    EXPECT_EQ(profiles.keyName(), "User");
    // Profile is declared nowhere in this source. Parsing still makes a reference, with the
    // written name and the namespace around it, so a reference in the model does not prove that
    // its type exists.
    auto document = std::dynamic_pointer_cast<NodeTypeReference>(profiles.documentType);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->name, "Profile");
    EXPECT_EQ(document->nameSpace.name(), "Geo");
    EXPECT_EQ(model.attachments[1]->documentType->representation(), "map<string, key<Shape>>");

    ASSERT_EQ(model.functionPools.size(), 1u);
    const auto& tools = *model.functionPools[0];
    EXPECT_EQ(tools.uuidValue().representation(), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    ASSERT_EQ(tools.functions.size(), 2u);
    const auto& find = *tools.functions[0];
    EXPECT_EQ(find.returnType->representation(), "key<Shape>");
    // Outside a namespace block types carry the global namespace.
    EXPECT_TRUE(std::dynamic_pointer_cast<NodeTypeKey>(find.returnType)->nameSpace.isGlobal());
    ASSERT_EQ(find.parameters.size(), 2u);
    EXPECT_EQ(text(find.parameters[1]->identifier), "ids");
    EXPECT_EQ(find.parameters[1]->type->representation(), "vector<int32>");
    EXPECT_TRUE(tools.functions[1]->parameters.empty());

    const auto& hooks = *model.attachmentFunctionPools.at(0);
    ASSERT_EQ(hooks.functions.size(), 2u);
    // mutable is optional and comes first, so it is also the start token of the function that has
    // it.
    EXPECT_TRUE(hooks.functions[0]->isMutable);
    EXPECT_EQ(text(hooks.functions[0]->startToken()), "mutable");
    EXPECT_EQ(hooks.functions[0]->returnType->representation(), "optional<key<T>>");
    EXPECT_FALSE(hooks.functions[1]->isMutable);
    EXPECT_EQ(hooks.functions[1]->kindName(), "function");
}

// Literals keep the text as written apart from list separators. A value leaves out the delimiters
// that representation() puts back: the braces of a UUID, the point of a case, the quotes of a
// string.
TEST(KTLParseModel, DefaultValuesKeepTheirWrittenText) {
    auto parsed = parseFields(
        "vector<vector<int32>> a = {{1,2},{3}};\n"
        "string b = \"a\\\"b\";\n"
        "uuid c = {3F2504E0-4F89-11D3-9A0C-0305E82C3301};\n"
        "Colour d = .Red;\n"
        "bool e = true; bool f = false; double g = -0.5e-3;\n"
        "int32 h;");
    const auto& fields = parsed->model().structures.at(0)->fields;
    ASSERT_EQ(fields.size(), 8u);

    auto list = std::dynamic_pointer_cast<LiteralList>(fields[0]->defaultValue);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->members.size(), 2u);
    // text() gives the members without the outermost braces; the inner lists keep theirs, and
    // {1,2} comes out as {1, 2}.
    EXPECT_EQ(list->text(), "{1, 2}, {3}");
    EXPECT_EQ(list->representation(), "{{1, 2}, {3}}");
    EXPECT_EQ(text(list->start), "{");

    auto string = std::dynamic_pointer_cast<LiteralString>(fields[1]->defaultValue);
    ASSERT_TRUE(string);
    // The escape is not decoded: the value still holds a, backslash, quote and b, four characters.
    EXPECT_EQ(string->value, "a\\\"b");
    EXPECT_EQ(string->representation(), "\"a\\\"b\"");

    auto uuidLiteral = std::dynamic_pointer_cast<LiteralUUId>(fields[2]->defaultValue);
    ASSERT_TRUE(uuidLiteral);
    EXPECT_EQ(uuidLiteral->value, "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    EXPECT_EQ(uuidLiteral->representation(), "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");

    auto kase = std::dynamic_pointer_cast<LiteralEnumerationCase>(fields[3]->defaultValue);
    ASSERT_TRUE(kase);
    EXPECT_EQ(kase->value, "Red");
    EXPECT_EQ(kase->representation(), ".Red");

    EXPECT_TRUE(std::dynamic_pointer_cast<LiteralBoolTrue>(fields[4]->defaultValue));
    EXPECT_EQ(fields[4]->defaultValue->text(), "true");
    EXPECT_TRUE(std::dynamic_pointer_cast<LiteralBoolFalse>(fields[5]->defaultValue));
    auto number = std::dynamic_pointer_cast<LiteralNumber>(fields[6]->defaultValue);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->value, "-0.5e-3");
    EXPECT_EQ(number->kind, NumberKind::Integer);
    EXPECT_EQ(fields[7]->defaultValue, nullptr);
}

// The grammar takes any number as a size, so the range is checked while the model is built. A bad
// size is reported, and the type still enters the model with the whole number read from the front
// of the text: 2.5 gives 2, 1e3 gives 1, -2 stays -2, and a number past 64 bits gives 0. Code that
// uses sizes must look at the report first.
TEST(KTLParseModel, VecAndMatSizesMustBePlainPositiveIntegers) {
    struct Case {
        std::string type;
        int64_t first;
        int64_t second;
        Texts errors;
    };
    // 2147483647 is the largest signed 32-bit value. The nodes can hold more than that, since
    // 2147483648 is expected back unchanged.
    const std::string tail = " must be an integer from 1 to 2147483647.";
    const std::vector<Case> cases = {
        {"vec<float, 3>", 3, 0, {}},
        {"vec<float, 2147483647>", 2147483647, 0, {}},
        {"mat<float, 1, 2147483647>", 1, 2147483647, {}},
        {"vec<float, 2.5>", 2, 0, {"t.ktl:3:12: The size 2.5 in vec<T, size>" + tail}},
        {"vec<float, 1e3>", 1, 0, {"t.ktl:3:12: The size 1e3 in vec<T, size>" + tail}},
        {"vec<float, -3>", -3, 0, {"t.ktl:3:12: The size -3 in vec<T, size>" + tail}},
        {"vec<float, 0>", 0, 0, {"t.ktl:3:12: The size 0 in vec<T, size>" + tail}},
        {"vec<float, 2147483648>", 2147483648, 0, {"t.ktl:3:12: The size 2147483648 in vec<T, size>" + tail}},
        // Past the 64-bit range: reported, never an exception out of the walk.
        {"vec<float, 99999999999999999999>",
         0,
         0,
         {"t.ktl:3:12: The size 99999999999999999999 in vec<T, size>" + tail}},
        {"mat<float, -2, 3>", -2, 3, {"t.ktl:3:12: The columns -2 in mat<T, columns, rows>" + tail}},
        {"mat<float, 2, 0.5>", 2, 0, {"t.ktl:3:15: The rows 0.5 in mat<T, columns, rows>" + tail}},
    };
    for (const auto& c : cases) {
        auto parsed = parseFields(c.type + " f;");
        if (!parsed->parse->definitions()) continue;
        // In vec<float, 2.5> the size begins at column 12, after eleven characters; the rows of
        // mat<float, 2, 0.5> begin at column 15, so the position tells the two sizes of a mat
        // apart.
        EXPECT_EQ(parsed->errors(), c.errors) << c.type;
        const auto& type = parsed->model().structures.at(0)->fields.at(0)->type;
        if (auto vec = std::dynamic_pointer_cast<NodeTypeVec>(type)) {
            EXPECT_EQ(vec->size, c.first) << c.type;
        } else if (auto mat = std::dynamic_pointer_cast<NodeTypeMat>(type)) {
            EXPECT_EQ(mat->columns, c.first) << c.type;
            EXPECT_EQ(mat->rows, c.second) << c.type;
        } else {
            // Neither cast matched; without this branch a wrong node class would pass unnoticed.
            ADD_FAILURE() << c.type;
        }
    }
    auto vec = parseFields("vec<float, -3> f;");
    EXPECT_EQ(vec->model().structures.at(0)->fields.at(0)->type->representation(), "vec<float, -3>");
}

// Calls _buildType_ directly with sequences made by hand and expects an Error for each of them,
// not a node or a read past the end.
TEST(KTLParseModel, BuildTypeRefusesBrokenSequences) {
    Listener listener;
    std::deque<TypeStack> empty;
    // Caught by hand because EXPECT_THROW checks only the type of the exception, and here domain,
    // code and message matter too.
    try {
        listener._buildType_(empty);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "PanicErrors");
        EXPECT_EQ(error.code(), 10);
        EXPECT_EQ(error.message(), "Panic: empty types [Oktra::KTLP::Listener::_buildType_].");
    }
    // An end entry with no begin before it has no tuple to close and must not be taken for a type.
    std::deque<TypeStack> end{{nullptr, TypeStack::TupleEnd, {}}};
    EXPECT_THROW(listener._buildType_(end), Error);
    // A tuple whose end entry is missing runs dry instead of reading past the sequence.
    std::deque<TypeStack> open{{nullptr, TypeStack::TupleBegin, {}}, {nullptr, TypeStack::Reference, "int32"}};
    EXPECT_THROW(listener._buildType_(open), Error);
}
