/*
 * Checks which blob ids are collected from a path, a list of opcodes or a program. The collector
 * walks the keys and entries in paths and the values carried by opcodes, and returns an ordered
 * set without duplicates or the invalid id. Inputs are built with id and expectations with idOf
 * from the same short texts, so a test can match them by letter.
 */
#include <cstring>
#include <string>
#include <vector>

#include "Oktra_PathBlobIds.h"
#include "paths/path_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

std::shared_ptr<const Type> blobIdType() {
    return TypeBlobId::instance();
}

// The id is made from the layout and the bytes of the text, without the terminating zero. The
// tests rely on the same text giving an equal id on each call.
BlobId idOf(const char* text) {
    return BlobId(BlobLayout::parse("uchar-1"), Blob(text, text + std::strlen(text)));
}

// Wraps the same id as a value, for use as a key, an element or a document.
ValuePtr id(const char* text) {
    return ValueBlobId::make(idOf(text));
}

std::shared_ptr<ValueSet> idSet(const std::vector<ValuePtr>& ids) {
    auto set = ValueSet::make(TypeSet::make(blobIdType()));
    for (const auto& element : ids) set->add(element);
    return set;
}

// Both types are given by the caller, so ids can be placed in the keys, in the values or in both.
std::shared_ptr<ValueMap> mapOf(const std::shared_ptr<const Type>& keyType, const std::shared_ptr<const Type>& type,
                                const std::vector<std::pair<ValuePtr, ValuePtr>>& entries) {
    auto map = ValueMap::make(TypeMap::make(keyType, type));
    for (const auto& [k, v] : entries) map->set(k, v);
    return map;
}

// The path of the document's entry under a blob id in a map<blob_id, ...> field.
std::shared_ptr<Path> assetPath(const char* text) {
    return Path::fromField("assets")->key(id(text));
}

const BlobIds none;

}  // namespace

// Among the components used here, only Key and Entry hold values that can contain a blob id.
// Fields, indices, positions, unwraps and elements add nothing, even though a position is a UUID.
TEST(PathBlobIds, KeysAndEntriesOfAPathNameTheirIds) {
    const UUId position("6f6b7472-6170-6174-6800-0000000000aa");
    struct Case {
        const char* name;
        std::shared_ptr<const Path> path;
        BlobIds expected;
    };
    // Ids are also found inside composite keys, such as a tuple or an any. In the case with a
    // repeated id, "dup" occurs twice and the invalid id once, so four components with keys give
    // only two ids.
    const Case cases[] = {
        {"root", Path::make(), none},
        {"no key", Path::fromField("a")->index(2)->position(position)->unwrap()->element(1), none},
        {"string key", Path::fromKey(str("k")), none},
        {"map<blob_id, T> key", assetPath("k")->field("label"), BlobIds{idOf("k")}},
        {"tuple key", Path::fromKey(ValueTuple::make({i32(1), id("t")})), BlobIds{idOf("t")}},
        {"entry key", Path::fromEntry(id("e"))->index(0), BlobIds{idOf("e")}},
        {"any key", Path::fromKey(ValueAny::make(id("any"))), BlobIds{idOf("any")}},
        {"one id twice, the invalid id",
         assetPath("dup")->key(id("dup"))->key(ValueBlobId::invalid())->entry(id("other")),
         BlobIds{idOf("dup"), idOf("other")}},
        {"null", nullptr, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The null case has the field's pointer type here, so it reaches the overload for paths
        // and must give an empty set.
        EXPECT_EQ(collectBlobIds(c.path), c.expected);
    }
}

// Runs each kind of opcode alone, so a kind whose path or value was skipped shows up under its own
// name. Different texts in the path and the value tell which of the two was missed.
TEST(PathBlobIds, EachOpcodeKindGivesItsPathAndItsValues) {
    const auto k = key(1, 2, 3);
    const UUId position("6f6b7472-6170-6174-6800-0000000000bb");
    const auto withId = structure(
        "Asset", {{"label", stringType(), nullptr}, {"data", blobIdType(), nullptr}, {"n", int32Type(), nullptr}});
    auto asset = ValueStructure::make(withId);
    asset->set("data", id("field"));
    // The text is there to show that a string is not taken for an id; only the data field counts.
    asset->set("label", str("not an id"));

    struct Case {
        const char* name;
        std::shared_ptr<const ValueOpcode> opcode;
        BlobIds expected;
    };
    // An opcode gives the ids of its path together with those of its value. Map_Union looks at
    // both keys and values: k1 and k2 both map to v1, which is counted once, giving three ids.
    // Map_Subtract carries a set of keys instead of a map. XArray_Insert and XArray_Remove carry
    // only positions besides the path, so the path is their sole source of ids.
    const Case cases[] = {
        {"Document_Set of a structure", ValueOpcodeDocumentSet::make(k, asset), BlobIds{idOf("field")}},
        {"Document_Set without ids", ValueOpcodeDocumentSet::make(k, stringIntMap({{"a", 1}})), none},
        {"Document_Update", ValueOpcodeDocumentUpdate::make(k, assetPath("path"), id("value")),
         BlobIds{idOf("path"), idOf("value")}},
        {"Set_Union", ValueOpcodeSetUnion::make(k, Path::fromField("ids"), idSet({id("a"), id("b")})),
         BlobIds{idOf("a"), idOf("b")}},
        {"Set_Subtract", ValueOpcodeSetSubtract::make(k, assetPath("p"), idSet({id("gone")})),
         BlobIds{idOf("p"), idOf("gone")}},
        {"Map_Union with blob_id keys and values",
         ValueOpcodeMapUnion::make(k, Path::fromField("refs"),
                                   mapOf(blobIdType(), blobIdType(), {{id("k1"), id("v1")}, {id("k2"), id("v1")}})),
         BlobIds{idOf("k1"), idOf("k2"), idOf("v1")}},
        {"Map_Union keys only",
         ValueOpcodeMapUnion::make(k, Path::make(), mapOf(blobIdType(), stringType(), {{id("key"), str("x")}})),
         BlobIds{idOf("key")}},
        {"Map_Subtract", ValueOpcodeMapSubtract::make(k, Path::make(), idSet({id("old")})), BlobIds{idOf("old")}},
        {"Map_Update values only",
         ValueOpcodeMapUpdate::make(k, Path::make(), mapOf(stringType(), blobIdType(), {{str("s"), id("val")}})),
         BlobIds{idOf("val")}},
        {"XArray_Insert", ValueOpcodeXArrayInsert::make(k, assetPath("xi")->field("list"), UUId(), position),
         BlobIds{idOf("xi")}},
        {"XArray_Update", ValueOpcodeXArrayUpdate::make(k, assetPath("xu")->field("list"), position, id("at")),
         BlobIds{idOf("xu"), idOf("at")}},
        {"XArray_Remove", ValueOpcodeXArrayRemove::make(k, assetPath("xr")->field("list"), position),
         BlobIds{idOf("xr")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(collectBlobIds(ValueOpcode::List{c.opcode}), c.expected);
    }
}

// Ids from all opcodes go into one set, whichever document key they belong to, and a program must
// give the same result as the list it was made from.
TEST(PathBlobIds, AListAndItsProgramGiveOneOrderedSet) {
    const auto k = key(1, 2, 3);
    const auto other = key(1, 4, 3);
    // The first opcode gives b and a, the second gives a again through its path, the third gives c
    // from inside an any, and the map repeats b and c. The two invalid ids and the final insert
    // add nothing, so a, b and c remain.
    const ValueOpcode::List list = {
        ValueOpcodeSetUnion::make(k, Path::fromField("ids"), idSet({id("b"), id("a"), ValueBlobId::invalid()})),
        ValueOpcodeDocumentUpdate::make(other, assetPath("a"), ValueBlobId::invalid()),
        ValueOpcodeDocumentSet::make(other, ValueAny::make(id("c"))),
        ValueOpcodeMapUnion::make(k, Path::fromField("refs"), mapOf(blobIdType(), blobIdType(), {{id("b"), id("c")}})),
        ValueOpcodeXArrayInsert::make(k, Path::fromField("list"), UUId(), UUId::create()),
    };
    const BlobIds expected{idOf("a"), idOf("b"), idOf("c")};
    const BlobIds ids = collectBlobIds(list);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(ids.count(BlobId::invalid()), 0u);
    EXPECT_EQ(collectBlobIds(std::shared_ptr<const ValueProgram>(ValueProgram::make(list))), expected);

    EXPECT_EQ(collectBlobIds(ValueOpcode::List{}), none);
    EXPECT_EQ(collectBlobIds(std::shared_ptr<const ValueProgram>(ValueProgram::makeEmpty())), none);
    // The null pointer is written with its type because a bare nullptr would fit the overload for
    // paths as well.
    EXPECT_EQ(collectBlobIds(std::shared_ptr<const ValueProgram>()), none);
}

// Static types decide where the walk can stop: a vector of strings cannot contain an id, but an
// any does not reveal its content and must be opened.
TEST(PathBlobIds, TheTypeStillCutsInsideOpcodeValues) {
    // A vector<string> value gives nothing; a vector<any> is walked to the id in its any.
    auto strings = ValueVector::cast(Value::create(TypeVector::make(stringType())));
    strings->append(str("x"));
    auto anys = ValueVector::cast(Value::create(TypeVector::make(TypeAny::instance())));
    anys->append(ValueAny::make(id("deep")));
    const auto k = key(1, 2, 3);
    // Both vectors are in one list, so the single expected id also shows that the strings add
    // nothing.
    EXPECT_EQ(collectBlobIds(ValueOpcode::List{ValueOpcodeDocumentSet::make(k, strings),
                                               ValueOpcodeDocumentUpdate::make(k, Path::fromField("v"), anys)}),
              BlobIds{idOf("deep")});
}
