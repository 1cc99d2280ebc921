/*
 * Checks the tree of nodes that is built from a value for display: labels, value texts, paths,
 * ids, type predicates and whether a node may be edited. Most tests call treeOf, which runs the
 * builder on one value from the root path, and then read the nodes or their labels. The last test
 * instead starts from a key and a store and gets one tree for each stored document. A child does
 * not keep its parent alive, so a test that asks for parents has to hold the root.
 */
#include "Oktra_DocumentBuilder.h"
#include "Oktra_DocumentNode.h"
#include "definitions/definitions_test_support.h"
#include "paths/path_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

// Builds the tree with null for the first two arguments, since these values come from no store.
// With false as the last argument, a plain value such as a uint8 comes out editable.
std::shared_ptr<DocumentNode> treeOf(const ValuePtr& document) {
    return DocumentBuilder::buildNode(nullptr, nullptr, document, Path::make(), false);
}

// Reads the direct children only, in their order; deeper levels need another call.
std::vector<std::string> labels(const std::shared_ptr<DocumentNode>& node) {
    std::vector<std::string> texts;
    for (const auto& child : node->children()) texts.push_back(child->stringComponent());
    return texts;
}

}  // namespace

// A node made directly has none of the texts the builder fills in: label and value are "-", and it
// is a read-only container although its kind is Primitive. The type text comes from the value
// itself.
TEST(DocumentNode, MadeNodesAndIds) {
    const auto node = DocumentNode::make(DocumentNodeKind::Primitive, nullptr, nullptr, i32(5), Path::make());
    EXPECT_EQ(node->stringPath(), ".");
    EXPECT_EQ(node->stringComponent(), "-");
    EXPECT_EQ(node->stringValue(), "-");
    EXPECT_EQ(node->stringType(), "int32");
    EXPECT_EQ(node->stringComponentTooltip(), "int32");
    EXPECT_EQ(node->stringValueTooltip(), ".");
    EXPECT_TRUE(node->isContainer());
    EXPECT_TRUE(node->isReadOnly());
    EXPECT_FALSE(node->isEditable());
    EXPECT_FALSE(node->isExpandable());
    EXPECT_EQ(node->parent(), nullptr);

    // The id is the MD5 digest of the path's "StreamBinary" form: 8 zero bytes for the root.
    EXPECT_EQ(node->uuid().representation(), "7dea362b-3fac-8e00-956a-4952a3d4f474");
    // The id depends on the path alone, so the root of a set and the root of an int32 share it. It
    // tells nodes apart within one tree, not between documents.
    EXPECT_EQ(treeOf(stringSet({"a"}))->uuid(), node->uuid());
    // The two paths are separate objects with equal content. Equal ids for them mean that a node
    // can be found again after its tree is rebuilt.
    EXPECT_EQ(DocumentNode::makeUUId(*Path::fromField("a")->index(1)),
              DocumentNode::makeUUId(*Path::fromField("a")->index(1)));
    EXPECT_NE(DocumentNode::makeUUId(*Path::fromField("a")), DocumentNode::makeUUId(*Path::fromField("b")));
}

// One value can satisfy several predicates: a uint8 is a primitive, an integer and numeric at
// once, but not real or boolean.
TEST(DocumentNode, TypePredicatesFollowTheValue) {
    const auto u8 = treeOf(ValueUInt8::make(1));
    EXPECT_TRUE(u8->isPrimitive());
    EXPECT_TRUE(u8->isUInt8());
    EXPECT_TRUE(u8->isInteger());
    EXPECT_TRUE(u8->isNumeric());
    EXPECT_FALSE(u8->isReal());
    EXPECT_FALSE(u8->isBoolean());
    EXPECT_TRUE(u8->isEditable());
    // These types have no predicate in the list below, so a caller that tests only those must
    // expect that none of them matches.
    for (const ValuePtr& value : {ValuePtr(ValueVoid::instance()), ValuePtr(ValueBlob::make(Blob{1, 2})),
                                  ValuePtr(ValueCommitId::make(CommitId()))}) {
        const auto node = treeOf(value);
        SCOPED_TRACE(node->stringType());
        EXPECT_FALSE(node->isBoolean() || node->isNumeric() || node->isInteger() || node->isReal() || node->isUInt8() ||
                     node->isUInt16() || node->isUInt32() || node->isUInt64() || node->isInt8() || node->isInt16() ||
                     node->isInt32() || node->isInt64() || node->isFloat() || node->isDouble() || node->isBlobId() ||
                     node->isUUId() || node->isString());
    }
    EXPECT_TRUE(treeOf(ValueDouble::make(0.5))->isReal());
    EXPECT_TRUE(treeOf(str("s"))->isString());
}

// Being a collection and being expandable are separate. An empty optional is a collection with
// nothing to expand, while a tuple expands into its elements but is no collection.
TEST(DocumentNode, CollectionsAndParents) {
    const auto emptyOptional = treeOf(ValueOptional::make(TypeOptional::make(int32Type())));
    EXPECT_TRUE(emptyOptional->isCollection());
    EXPECT_FALSE(emptyOptional->isExpandable());
    EXPECT_EQ(emptyOptional->stringValue(), "has no value.");
    EXPECT_TRUE(treeOf(ValueAny::make())->isCollection());
    const auto tuple = treeOf(ValueTuple::make({i32(1), str("t")}));
    EXPECT_FALSE(tuple->isCollection());
    EXPECT_TRUE(tuple->isExpandable());

    std::shared_ptr<DocumentNode> child = tuple->children()[1];
    EXPECT_EQ(child->parent(), tuple);
    EXPECT_EQ(child->stringPath(), "[1]");
    std::weak_ptr<DocumentNode> root = tuple;
    {
        // The tree of held ends with this block. The child survives through its own pointer, and
        // its parent() then gives null instead of a dangling node.
        auto held = treeOf(ValueTuple::make({i32(1)}));
        child = held->children()[0];
    }
    EXPECT_EQ(child->parent(), nullptr);
}

// Pairs each kind of value with the text of its node. Vectors and maps show a count, sets show
// "-", a string shows its bare text, and any and variant name the type they hold.
TEST(DocumentBuilder, TextsOfEachKind) {
    // Fills the vector with 0 to n - 1; only its length matters to the tests.
    auto vectorOf = [](int n) {
        auto vector = ValueVector::make(TypeVector::make(int32Type()), false, nullptr);
        for (int i = 0; i < n; ++i) vector->append(i32(i));
        return vector;
    };
    struct Case {
        ValuePtr value;
        std::string text;
    };
    auto anyU8 = ValueAny::make(ValueUInt8::make(3));
    // The plural starts at 2, so 0 keeps the singular: "0 element", "1 element", "2 elements". A
    // string is bare as a node of its own but quoted inside the text of a tuple.
    const std::vector<Case> cases = {
        {vectorOf(0), "0 element"},
        {vectorOf(1), "1 element"},
        {vectorOf(2), "2 elements"},
        {stringIntMap({}), "0 entry"},
        {stringIntMap({{"a", 1}}), "1 entry"},
        {stringIntMap({{"a", 1}, {"b", 2}, {"c", 3}}), "3 entries"},
        {stringSet({"a", "b"}), "-"},
        {str("text"), "text"},
        {ValueTuple::make({str("text")}), "('text')"},
        {anyU8, "value is uint8."},
    };
    for (const auto& c : cases) EXPECT_EQ(treeOf(c.value)->stringValue(), c.text) << c.value->representation();
    EXPECT_TRUE(treeOf(vectorOf(0))->children().empty());
    EXPECT_EQ(labels(treeOf(anyU8)), std::vector<std::string>{"unwrap()"});

    const auto mat = ValueMat::make(TypeMat::make(int32Type(), 2, 3));
    const auto matNode = treeOf(mat);
    // Cells are listed with the second index running fastest and are labelled by both indices,
    // while the path uses one flat index. For the cell [1, 2] that is 1 * 3 + 2 = 5, so its path
    // is "[5]".
    EXPECT_EQ(labels(matNode), (std::vector<std::string>{"[0, 0]", "[0, 1]", "[0, 2]", "[1, 0]", "[1, 1]", "[1, 2]"}));
    EXPECT_EQ(matNode->children()[5]->stringPath(), "[5]");
    EXPECT_EQ(matNode->children()[5]->stringComponentTooltip(), "[uint64, uint64]");
    EXPECT_EQ(matNode->children()[5]->stringValueTooltip(), "int32");

    // With a string field the structure's text is only "-"; with a bool and an int32 the fields
    // are written out in line. The children are there in both cases, so no field is lost from the
    // tree.
    const auto withString = structure("Named", {{"n", stringType(), nullptr}, {"x", int32Type(), nullptr}});
    const auto compact = structure("Compact", {{"b", TypeBool::instance(), nullptr}, {"x", int32Type(), nullptr}});
    EXPECT_EQ(treeOf(ValueStructure::make(withString))->stringValue(), "-");
    EXPECT_EQ(treeOf(ValueStructure::make(compact))->stringValue(), "{b=false, x=0}");
    EXPECT_EQ(labels(treeOf(ValueStructure::make(withString))), (std::vector<std::string>{"n", "x"}));

    const auto map = treeOf(stringIntMap({{"k", 1}}));
    ASSERT_EQ(map->children().size(), 1u);
    // The entry node takes its label from the key and its text from the value, so a collapsed map
    // stays readable. Its path ends in the entry, and its children are index 0 for the key and
    // index 1 for the value.
    const auto entry = map->children()[0];
    EXPECT_EQ(entry->stringComponent(), "['k']");
    EXPECT_EQ(entry->stringValue(), "1");
    EXPECT_EQ(entry->stringPath(), "['k'].entry");
    EXPECT_EQ(labels(entry), (std::vector<std::string>{"key", "value"}));
    EXPECT_EQ(entry->children()[0]->stringValue(), "k");
    EXPECT_EQ(entry->children()[1]->stringPath(), "['k'].entry[1]");

    const auto color = TypeTest::makeEnumeration(testNameSpace(), "Color", {"red", "green"});
    const auto colorNode = treeOf(ValueEnumeration::make(color, 1));
    EXPECT_EQ(colorNode->stringValue(), "green");
    EXPECT_TRUE(colorNode->isEnumeration());
    EXPECT_TRUE(colorNode->isEditable());
    const auto variant = treeOf(ValueVariant::make(TypeVariant::make({int32Type(), stringType()}), i32(2)));
    EXPECT_EQ(variant->stringValue(), "value is int32.");
    EXPECT_EQ(labels(variant), std::vector<std::string>{"unwrap()"});
    EXPECT_FALSE(variant->isCollection());

    auto xarray = ValueXArray::make(TypeXArray::make(int32Type()));
    const UUId position("00112233-4455-6677-8899-aabbccddeeff");
    // Inserting before the end marker appends. The position is passed in so that the expected
    // label is known; the label writes it without the braces that the text of a path puts around
    // it.
    xarray->insert(ValueXArray::endMarker(), i32(4), position);
    const auto xarrayNode = treeOf(xarray);
    EXPECT_EQ(xarrayNode->stringValue(), "1 element");
    EXPECT_EQ(labels(xarrayNode), std::vector<std::string>{"[00112233-4455-6677-8899-aabbccddeeff]"});
}

// A scalar element of a set can be edited as a whole. A composite element or map key is read-only
// together with everything inside it, while the value beside such a key stays editable.
TEST(DocumentBuilder, ReadOnlyRules) {
    const auto ints = treeOf(int32Set({1, 2}));
    EXPECT_TRUE(ints->children()[0]->isEditable());

    // The inner set is itself a collection of scalars, which would be editable on its own. It is
    // read-only here because the restriction passes down from the enclosing tuple.
    auto tuples = ValueSet::make(TypeSet::make(TypeTuple::make({int32Type(), TypeSet::make(int32Type())})));
    tuples->add(ValueTuple::make({i32(1), int32Set({2})}));
    const auto tupleNode = treeOf(tuples)->children()[0];
    EXPECT_TRUE(tupleNode->isReadOnly());
    EXPECT_FALSE(tupleNode->children()[0]->isEditable());
    EXPECT_TRUE(tupleNode->children()[1]->children()[0]->isReadOnly());

    const auto entry = treeOf(stringIntMap({{"k", 1}}))->children()[0];
    EXPECT_TRUE(entry->children()[0]->isEditable());
    EXPECT_TRUE(entry->children()[1]->isEditable());
    auto setKeys = ValueMap::make(TypeMap::make(TypeSet::make(int32Type()), int32Type()));
    // The key is a set, so its element 1 cannot be edited, unlike the plain string key above.
    setKeys->set(int32Set({1}), i32(2));
    const auto setKeyEntry = treeOf(setKeys)->children()[0];
    EXPECT_FALSE(setKeyEntry->children()[0]->children()[0]->isEditable());
    EXPECT_TRUE(setKeyEntry->children()[1]->isEditable());
}

// A key of Car finds documents attached to Car and also those attached to its parent concept
// Vehicle. Attachments without a stored document are left out, so an empty store gives an empty
// list.
TEST(DocumentNode, CreateDocuments) {
    using namespace DefinitionsTest;
    const auto definitions = Definitions::make();
    const auto vehicle = definitions->createConcept(game(), "Vehicle", nullptr, "");
    const auto car = definitions->createConcept(game(), "Car", vehicle, "");
    // The attachment b is created before a on purpose: the roots come back as a, b, z, so their
    // order does not follow creation.
    const auto carB = definitions->createAttachment(game(), "b", car, stringType(), "");
    const auto carA = definitions->createAttachment(game(), "a", car, int32Type(), "");
    const auto carEmpty = definitions->createAttachment(game(), "c", car, int32Type(), "");
    const auto vehicleZ = definitions->createAttachment(game(), "z", vehicle, TypeKey::make(car), "");
    const auto store = std::make_shared<MemoryStore>(definitions);

    const UUId instance = UUId::create();
    const auto key = carA->createKey(instance);
    EXPECT_TRUE(DocumentNode::createDocuments(key, store).empty());

    store->set(carB, key, str("bee"));
    store->set(carA, key, i32(1));
    // The same instance seen as a Vehicle.
    store->set(vehicleZ, key->toParentKey(), key);
    const auto roots = DocumentNode::createDocuments(key, store);
    std::vector<std::string> names;
    for (const auto& root : roots) names.push_back(root->stringComponent());
    EXPECT_EQ(names, (std::vector<std::string>{carA->identifier(), carB->identifier(), vehicleZ->identifier()}));
    EXPECT_EQ(roots[1]->stringValue(), "bee");
    EXPECT_EQ(roots[1]->attachment(), carB);
    // The document stored under z is itself a key. Its node shows the instance id as text, leaves
    // the full type to the tooltip, and is read-only.
    const auto keyNode = roots[2];
    EXPECT_TRUE(keyNode->isKey());
    EXPECT_TRUE(keyNode->isReadOnly());
    EXPECT_EQ(keyNode->stringValue(), instance.representation());
    EXPECT_EQ(keyNode->stringValueTooltip(), key->detailTypeRepresentation());
    EXPECT_FALSE(store->has(carEmpty, key));  // an attachment without a document gives no tree
}
