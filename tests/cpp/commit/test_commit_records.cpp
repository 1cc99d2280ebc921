// The commit records: the byte form whose SHA-1 is a commit's id, the recomputation of an id
// from stored fields, the four makers, and the dependency order of CommitData::sort.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Oktra_Commit.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_EnumNames.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueProgram.h"
#include "commit/commit_test_support.h"

using namespace Oktra;
using CommitTest::binary;

namespace {

using CommitTest::named;

// Little-endian pieces of the expected byte forms.
void put(Blob& out, const CommitId& id) {
    // An id goes in as its bytes alone, with no length before it, unlike the string and blob forms
    // below.
    out.insert(out.end(), id.bytes().begin(), id.bytes().end());
}
void put(Blob& out, uint64_t n) {
    // Shifting puts the lowest byte first whatever the machine's own order: 258 gives 2, 1, then
    // six zeros.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
}
void put(Blob& out, double d) {
    uint64_t bits;
    // The bits are copied with memcpy because reading a double through an integer pointer is
    // undefined behaviour; the integer overload then fixes the byte order.
    std::memcpy(&bits, &d, sizeof bits);
    put(out, bits);
}
void put(Blob& out, const std::string& bytes) {
    // The cast picks the integer overload: where size_t and uint64_t are distinct types, the call
    // would be ambiguous between the integer and the double.
    put(out, static_cast<uint64_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}
void put(Blob& out, const Blob& bytes) {
    // An empty blob therefore still adds eight zero bytes.
    put(out, static_cast<uint64_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

TEST(CommitType, Names) {
    // 259 is 0x103, whose low byte is 3, yet it is not named as a merge: the name is looked up
    // from the whole value, while the binary form tested below writes only the low byte.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "Mutations"}, {1, "Disable"}, {2, "Enable"}, {3, "Merge"}, {4, "???"}, {-1, "???"}, {259, "???"},
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(commitTypeName(type), name) << type;
}

TEST(EncodeCommit, BinaryFormIsTheSixFieldsInOrder) {
    // The type is given twice, as the 32-bit value handed in and as the single byte expected in
    // the output, so that 259 can be expected as 3.
    struct Case {
        const char* name;
        CommitId parent;
        double timestamp;
        std::string label;
        int32_t type;
        uint8_t typeByte;
        CommitId target;
        Blob data;
    };
    // The third label is built with an explicit length of 7 because it holds a zero byte, where
    // conversion from a plain literal would stop: two bytes, t, two bytes, the zero, x.
    const Case cases[] = {
        {"first mutations", CommitId(), 1700000000.123, "first", 0, 0, CommitId(), Blob{0, 1, 2, 0xff}},
        // A disable hashes an empty data field: its length is written, 0.
        {"disable", named("p"), 0.5, "", 1, 1, named("t"), Blob{}},
        {"label beyond ASCII as its bytes", named("p"), -2.25, std::string("\xc3\xa9t\xc3\xa9\0x", 7), 3, 3, named("t"),
         Blob{}},
        {"type written as its low byte", named("p"), 1.0, "x", 259, 3, named("t"), Blob{7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blob expected;
        put(expected, c.parent);
        put(expected, c.timestamp);
        put(expected, c.label);
        expected.push_back(c.typeByte);
        put(expected, c.target);
        put(expected, c.data);
        // 65 is what the fixed parts take: 20 for the parent, 8 for the timestamp, 8 for the
        // label's length, 1 for the type, 20 for the target, 8 for the data's length. The first
        // case adds 5 of label and 4 of data, 74 in all.
        EXPECT_EQ(expected.size(), 65 + c.label.size() + c.data.size());
        EXPECT_EQ(encodeCommit(c.parent, c.timestamp, c.label, c.type, c.target, c.data, binary()), expected);
        // The id is hashed from the fields without this form being built: the same bytes all the same.
        const auto data =
            CommitData::make(CommitHeader::make(CommitId(), c.parent, c.timestamp, c.label, c.type, c.target), c.data);
        EXPECT_EQ(CommitData::computeCommitId(*data, binary()), CommitId::fromData(expected));
    }
}

TEST(EncodeCommit, TokenFormPutsATokenBeforeEachField) {
    const Blob data{9, 8};
    Blob expected;
    // The token precedes the length as well as the content: the label is 14, eight bytes holding
    // 2, then l and b. Both ids share the token 12. Six tokens on top of the 65 fixed bytes, 2 of
    // label and 2 of data make 75.
    expected.push_back(12);
    put(expected, named("p"));
    expected.push_back(10);
    put(expected, 3.5);
    expected.push_back(14);
    put(expected, std::string("lb"));
    // Two separate bytes: 1 is the token, 2 is the commit's type.
    expected.push_back(1);
    expected.push_back(2);
    expected.push_back(12);
    put(expected, named("t"));
    expected.push_back(15);
    put(expected, data);
    const auto token = StreamTokenBinaryCodec::instance();
    EXPECT_EQ(encodeCommit(named("p"), 3.5, "lb", 2, named("t"), data, token), expected);
    const auto commitData =
        CommitData::make(CommitHeader::make(CommitId(), named("p"), 3.5, "lb", 2, named("t")), data);
    // The id depends on the codec, so it has to be recomputed with the one that made it.
    EXPECT_EQ(CommitData::computeCommitId(*commitData, token), CommitId::fromData(expected));
    // The same commit has another id in a file of another codec.
    EXPECT_NE(CommitId::fromData(expected),
              CommitId::fromData(encodeCommit(named("p"), 3.5, "lb", 2, named("t"), data, binary())));
}

TEST(CommitData, ComputeCommitIdTakesEveryStoredFieldButTheClaimedId) {
    const auto header = [](const CommitId& id, const CommitId& parent, double timestamp, const std::string& label,
                           int32_t type, const CommitId& target) {
        return CommitHeader::make(id, parent, timestamp, label, type, target);
    };
    const Blob data{1, 2, 3};
    const auto base = CommitData::make(header(named("claimed"), named("p"), 2.0, "l", 1, named("t")), data);
    const CommitId baseId = CommitData::computeCommitId(*base, binary());
    EXPECT_EQ(baseId, CommitId::fromData(encodeCommit(named("p"), 2.0, "l", 1, named("t"), data, binary())));

    // Only the claimed id differs from the base, and the result is the same. This is what lets a
    // stored commit be checked against the id it claims: the claim cannot influence its own check.
    const auto sameFields = CommitData::make(header(named("other claim"), named("p"), 2.0, "l", 1, named("t")), data);
    EXPECT_EQ(CommitData::computeCommitId(*sameFields, binary()), baseId);

    struct Case {
        const char* name;
        CommitDataPtr changed;
    };
    // Each entry departs from the base in the one field it is named after and keeps the same
    // claimed id, so a field dropped from the hash fails under its own name.
    const Case cases[] = {
        {"parent", CommitData::make(header(named("claimed"), named("q"), 2.0, "l", 1, named("t")), data)},
        {"timestamp by a millisecond",
         CommitData::make(header(named("claimed"), named("p"), 2.001, "l", 1, named("t")), data)},
        {"label", CommitData::make(header(named("claimed"), named("p"), 2.0, "L", 1, named("t")), data)},
        {"type", CommitData::make(header(named("claimed"), named("p"), 2.0, "l", 2, named("t")), data)},
        {"target", CommitData::make(header(named("claimed"), named("p"), 2.0, "l", 1, named("u")), data)},
        {"data", CommitData::make(header(named("claimed"), named("p"), 2.0, "l", 1, named("t")), Blob{1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(CommitData::computeCommitId(*c.changed, binary()), baseId);
    }
    EXPECT_NE(CommitData::computeCommitId(*base, StreamTokenBinaryCodec::instance()), baseId);
}

TEST(Commit, MakersStampWholeMillisecondsAndNameTheCommitByItsBytes) {
    const CommitId parent = named("parent");
    const CommitId target = named("target");
    struct Case {
        const char* name;
        // A plain function pointer is enough because these three makers share one signature.
        // Commit::makeMutations also takes a program and a blob to fill, so it has a test of its
        // own.
        std::shared_ptr<const Commit> (*make)(const CommitId&, const std::string&, const CommitId&,
                                              const std::shared_ptr<StreamCodecInstancing>&);
        CommitType type;
    };
    const Case cases[] = {
        {"disable", &Commit::makeDisable, CommitType::Disable},
        {"enable", &Commit::makeEnable, CommitType::Enable},
        {"merge", &Commit::makeMerge, CommitType::Merge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto commit = c.make(parent, "label of " + std::string(c.name), target, binary());
        const CommitHeader& header = *commit->header();
        EXPECT_EQ(header.parentId(), parent);
        EXPECT_EQ(header.targetId(), target);
        EXPECT_EQ(header.type(), static_cast<int32_t>(c.type));
        EXPECT_EQ(header.label(), "label of " + std::string(c.name));
        EXPECT_EQ(commit->program(), nullptr);
        // 1.5e9 seconds after 1970 falls in mid-2017, so a timestamp left at zero fails here.
        EXPECT_GT(header.timestamp(), 1.5e9);
        // The comparison is exact on purpose: rounding to milliseconds gives back the same double
        // only if the stamp was already whole. 1700000000.123 passes, 1700000000.1234 does not.
        EXPECT_EQ(std::round(header.timestamp() * 1000.0) / 1000.0, header.timestamp());
        // These commits hash an empty data field. The finished header can be passed as it is,
        // since the id it already carries is not hashed.
        EXPECT_EQ(header.commitId(),
                  CommitData::computeCommitId(*CommitData::make(commit->header(), Blob{}), binary()));
    }
}

TEST(Commit, MakeMutationsHandsBackTheEncodedOpcodes) {
    // The input doubles as the expected output: it is decoded into a program, and the maker must
    // encode that program back to the same bytes.
    const Blob opcodes = CommitTest::opcodesNaming({CommitTest::blobIdOf({1}), CommitTest::blobIdOf({2})});
    const auto definitions = Definitions::make();
    auto program = ValueProgram::make(ValueOpcode::decode(opcodes, definitions, binary()));
    // Starts with a stray byte so that the comparison below also shows the maker replaces what the
    // blob held instead of appending to it.
    Blob data{0xaa};
    const auto commit = Commit::makeMutations(CommitId(), "first", program, binary(), data);
    EXPECT_EQ(data, opcodes);
    const CommitHeader& header = *commit->header();
    EXPECT_EQ(header.type(), 0);
    EXPECT_FALSE(header.parentId().isValid());
    EXPECT_FALSE(header.targetId().isValid());
    EXPECT_EQ(commit->program(), program);
    // The id covers the bytes handed back, so a caller has to store exactly these for the commit
    // to match its id.
    EXPECT_EQ(header.commitId(), CommitData::computeCommitId(*CommitData::make(commit->header(), data), binary()));

    // An empty program still writes its encoding, that of no opcodes, over the stray byte.
    Blob empty{0xaa};
    Commit::makeMutations(CommitId(), "nothing", ValueProgram::makeEmpty(), binary(), empty);
    EXPECT_EQ(empty, ValueOpcode::encode({}, binary()));
}

namespace {

using CommitTest::sketched;

// Sketched commits carry their name as label, so the labels show the order readably where ids
// would not.
std::vector<std::string> namesOf(const CommitDatas& commits) {
    std::vector<std::string> names;
    for (const auto& commit : commits) names.push_back(commit->header()->label());
    return names;
}

}  // namespace

TEST(CommitDataSort, EachCommitComesAfterItsParentAndTheTargetItFollows) {
    struct Case {
        const char* name;
        std::vector<std::string> input;
        std::vector<std::string> expected;
    };
    // The order is fixed whatever the input order: the walk takes commits by id, and of two
    // children of one commit the one with the greater id comes first.
    const bool bFirst = named("C") < named("B");
    const std::vector<std::string> siblings =
        bFirst ? std::vector<std::string>{"A", "B", "C"} : std::vector<std::string>{"A", "C", "B"};
    // In a sketch the parent follows the <, and nothing there means a first commit. The two
    // sibling cases list the same three commits in different orders and must give one result.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one first commit", {"A<"}, {"A"}},
        {"chain given child first", {"C<B", "B<A", "A<"}, {"A", "B", "C"}},
        {"siblings", {"B<A", "C<A", "A<"}, siblings},
        {"siblings other way", {"C<A", "A<", "B<A"}, siblings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommitDatas input;
        for (const auto& text : c.input) input.push_back(sketched(text));
        EXPECT_EQ(namesOf(CommitData::sort(input)), c.expected);
    }
}

TEST(CommitDataSort, MergeDisableAndEnableComeAfterTheirTargets) {
    // The target follows the +, - or ~. In the second list the target has a parent of its own, so
    // R must precede T and T precede D. In the last, N merges P, which is already the parent of
    // N's parent M, so P is reached by two paths and must still be placed once.
    const std::vector<std::vector<std::string>> inputs = {
        {"M<P+T", "P<", "T<"},
        {"D<P-T", "T<R", "P<", "R<"},
        {"E<P~T", "D<P-T", "P<", "T<"},
        {"M<P+T", "T<", "P<Q", "Q<", "N<M+P"},
    };
    for (const auto& texts : inputs) {
        CommitDatas input;
        for (const auto& text : texts) input.push_back(sketched(text));
        const auto sorted = CommitData::sort(input);
        // Equal sizes, together with each input id being found below, mean that nothing was lost
        // or repeated, as the names within a list are all different.
        ASSERT_EQ(sorted.size(), input.size());
        std::map<CommitId, size_t> position;
        // Positions are compared rather than a fixed list, so the test accepts whichever valid
        // order the walk gives.
        for (size_t i = 0; i < sorted.size(); ++i) position[sorted[i]->header()->commitId()] = i;
        for (const auto& commit : input) {
            const CommitHeader& header = *commit->header();
            SCOPED_TRACE(header.label());
            // Asserted before the lookups below, because operator[] on a map would quietly insert
            // a missing id at position 0.
            ASSERT_EQ(position.count(header.commitId()), 1u);
            // A first commit has no valid parent id, hence nothing it must come after.
            if (header.parentId().isValid()) {
                EXPECT_LT(position[header.parentId()], position[header.commitId()]);
            }
            // Type 0 is a mutations commit, whose target imposes no order; the other types here
            // each name a target from the same list.
            if (header.type() != 0) {
                EXPECT_LT(position[header.targetId()], position[header.commitId()]);
            }
        }
    }
}

TEST(CommitDataSort, AParentOrTargetNotListedThrowsOutOfRange) {
    // Only the last sketch in each list refers to a commit that is not there, once as a parent of
    // an otherwise lone commit, once beside another, then as the target of each kind that has one.
    const std::vector<std::vector<std::string>> inputs = {
        {"B<A?"}, {"A<", "C<B?"}, {"P<", "M<P+T?"}, {"P<", "D<P-T?"}, {"P<", "E<P~T?"},
    };
    for (const auto& texts : inputs) {
        CommitDatas input;
        for (const auto& text : texts) input.push_back(sketched(text));
        // The last sketch is printed on failure because it holds the missing reference.
        EXPECT_THROW(CommitData::sort(input), std::out_of_range) << texts.back();
    }
    // The target of a mutations commit is no edge: it need not be listed.
    const auto stray = CommitData::make(CommitHeader::make(named("X"), CommitId(), 0, "X", 0, named("T?")), Blob{});
    EXPECT_EQ(CommitData::sort({stray}), CommitDatas{stray});
}

TEST(CommitDataSort, CyclesAndRepeatsStillGiveEveryElementOnce) {
    // In turn: two commits that are each other's parent, one that is its own, a cycle beside a
    // sound pair, the same commit listed twice, and a merge whose target is itself.
    const std::vector<std::vector<std::string>> inputs = {
        {"A<B", "B<A"}, {"A<A"}, {"R<", "A<R", "B<C", "C<B"}, {"A<", "A<", "B<A"}, {"M<A+M", "A<"},
    };
    for (const auto& texts : inputs) {
        CommitDatas input;
        for (const auto& text : texts) input.push_back(sketched(text));
        auto sorted = CommitData::sort(input);
        auto expected = input;
        // A cycle has no right order, so both lists are put in pointer order and compared only for
        // their elements. The two A< entries come from separate calls and share an id, so a sort
        // that kept one commit per id would come back short.
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << texts.front();
    }
}

TEST(CommitDataSort, ALongChainGivenChildFirst) {
    // Long enough that a walk calling itself once per parent would nest up to 100000 deep, which
    // can exhaust the call stack.
    constexpr size_t length = 100000;
    CommitDatas chain;
    chain.reserve(length);
    // Left invalid for the first round, which makes commit 0 the chain's first commit.
    CommitId parent;
    for (size_t i = 0; i < length; ++i) {
        chain.push_back(CommitTest::mutations(parent, std::to_string(i)));
        parent = CommitTest::idOf(chain.back());
    }
    const CommitDatas reversed(chain.rbegin(), chain.rend());
    // Each commit follows the one before it, so only one order is valid and the whole list can be
    // compared.
    EXPECT_EQ(CommitData::sort(reversed), chain);
}

TEST(CommitErrors, Builders) {
    const CommitId a = named("a");
    const CommitId b = named("b");
    const BlobId blob = CommitTest::blobIdOf({1});
    const std::string component = "Oktra.CommitDatabase";
    struct Case {
        Error error;
        const char* domain;
        int64_t code;
        std::string message;
    };
    // A code means something only with its domain: 0 is a missing commit in CommitErrors and an
    // incompatible schema in SQLiteCommitErrors. Within CommitErrors, 2 serves both missing data
    // and a merge refused, which only the message tells apart.
    const Case cases[] = {
        {CommitErrors::missingCommit(component, a), "CommitErrors", 0, "Missing commit " + a.encoded() + "."},
        {CommitErrors::missingHeaderForCommit(component, a), "CommitErrors", 1,
         "Missing header for commit " + a.encoded() + "."},
        {CommitErrors::missingDataForCommit(component, a), "CommitErrors", 2,
         "Missing data for commit " + a.encoded() + "."},
        {CommitErrors::notMergeable(component, a, b), "CommitErrors", 2,
         "commit " + a.encoded() + " and " + b.encoded() + " is not mergeable (one is the ancestor of the other)."},
        {CommitErrors::corruptedCommitData(component, a, b), "CommitErrors", 3,
         "Corrupted Commit data, expect " + a.encoded() + ", got " + b.encoded()},
        {CommitErrors::notAHead(component, a), "CommitErrors", 11, a.encoded() + " is not a head."},
        {CommitErrors::missingBlob(component, blob), "CommitErrors", 20, "Missing blob " + blob.representation() + "."},
        {CommitErrors::definitionsMismatch(component), "CommitErrors", 30,
         "The Definitions used by the state is not the Database Definitions."},
        {SQLiteCommitErrors::schemaNotCompatible(component, "Oktra::X::open", "/tmp/f.db"), "SQLiteCommitErrors", 0,
         "The SQL schema of /tmp/f.db is not compatible with commit [Oktra::X::open]."},
        {SQLiteCommitErrors::idMismatch(component, "Oktra::X::y", a, b), "SQLiteCommitErrors", 1,
         "the commit data of " + a.encoded() + " is the data of " + b.encoded() + " [Oktra::X::y]."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The component is whatever the caller passed, handed back unchanged by builders of both
        // domains.
        EXPECT_EQ(c.error.component(), component);
        EXPECT_EQ(c.error.domain(), c.domain);
        EXPECT_EQ(c.error.code(), c.code);
        EXPECT_EQ(c.error.message(), c.message);
    }
}
