/*
 * Tests the stored form of opcode lists and what opcodes and keys guarantee. The binary layout is
 * checked byte by byte: a 64-bit count, then per opcode a kind byte, the key and what that kind
 * holds. everyKind() supplies one list that is written and read under each codec, with contentOf()
 * turning both sides into comparable text. Other tests feed the reader malformed streams, change
 * operands after make, and recompute the key hash by hand.
 */
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_ValueWriter.h"
#include "paths/path_test_support.h"

using namespace Oktra;
using namespace PathTest;

namespace {

Blob bytesOf(const UUId& id) {
    const auto bytes = id.bytes();
    return Blob(bytes.begin(), bytes.end());
}

void append(Blob& to, const Blob& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// One opcode of every kind, for two keys.
ValueOpcode::List everyKind(const UUId& before, const UUId& position) {
    const auto k1 = key(1, 2, 3);
    const auto k2 = key(4, 5, 6);
    // Nothing is executed on these opcodes, so the paths need no document that has such fields;
    // they only have to survive writing and reading.
    const auto at = Path::fromField("s")->index(1);
    auto keys = stringSet({"a", "z"});
    return {
        ValueOpcodeDocumentSet::make(k1, stringIntMap({{"a", 1}})),
        ValueOpcodeDocumentUpdate::make(k2, Path::fromField("x"), str("text")),
        ValueOpcodeSetUnion::make(k1, at, int32Set({2, 3})),
        ValueOpcodeSetSubtract::make(k1, at, int32Set({2})),
        ValueOpcodeMapUnion::make(k2, Path::fromKey(str("k")), stringIntMap({{"a", 9}, {"c", 3}})),
        ValueOpcodeMapSubtract::make(k2, Path::make(), keys),
        ValueOpcodeMapUpdate::make(k2, Path::make(), stringIntMap({{"b", 2}})),
        ValueOpcodeXArrayInsert::make(k1, Path::fromField("x"), before, position),
        ValueOpcodeXArrayUpdate::make(k1, Path::fromField("x"), position, ValueAny::make(i64(7))),
        ValueOpcodeXArrayRemove::make(k1, Path::fromField("x"), position),
    };
}

// What each kind holds, as one text: path, positions and value.
std::string contentOf(const ValueOpcode& opcode) {
    switch (static_cast<ValueOpcodeKind>(opcode.kind())) {
        case ValueOpcodeKind::DocumentSet:
            return static_cast<const ValueOpcodeDocumentSet&>(opcode).value()->description();
        case ValueOpcodeKind::DocumentUpdate: {
            const auto& o = static_cast<const ValueOpcodeDocumentUpdate&>(opcode);
            return o.path()->representation() + " " + o.value()->description();
        }
        case ValueOpcodeKind::SetUnion: {
            const auto& o = static_cast<const ValueOpcodeSetUnion&>(opcode);
            return o.path()->representation() + " " + o.value()->description();
        }
        case ValueOpcodeKind::SetSubtract: {
            const auto& o = static_cast<const ValueOpcodeSetSubtract&>(opcode);
            return o.path()->representation() + " " + o.value()->description();
        }
        case ValueOpcodeKind::MapUnion: {
            const auto& o = static_cast<const ValueOpcodeMapUnion&>(opcode);
            return o.path()->representation() + " " + o.value()->description();
        }
        case ValueOpcodeKind::MapSubtract: {
            const auto& o = static_cast<const ValueOpcodeMapSubtract&>(opcode);
            return o.path()->representation() + " " + o.value()->description();
        }
        case ValueOpcodeKind::MapUpdate: {
            const auto& o = static_cast<const ValueOpcodeMapUpdate&>(opcode);
            return o.path()->representation() + " " + o.value()->description();
        }
        case ValueOpcodeKind::XArrayInsert: {
            const auto& o = static_cast<const ValueOpcodeXArrayInsert&>(opcode);
            return o.path()->representation() + " " + o.beforePosition().representation() + " " +
                   o.position().representation();
        }
        case ValueOpcodeKind::XArrayUpdate: {
            const auto& o = static_cast<const ValueOpcodeXArrayUpdate&>(opcode);
            return o.path()->representation() + " " + o.position().representation() + " " + o.value()->description();
        }
        case ValueOpcodeKind::XArrayRemove: {
            const auto& o = static_cast<const ValueOpcodeXArrayRemove&>(opcode);
            return o.path()->representation() + " " + o.position().representation();
        }
    }
    // Reached by a kind without a case above. Two such opcodes would compare equal whatever they
    // hold, so a new kind needs its own case.
    return "???";
}

}  // namespace

TEST(ValueOpcodes, EmptyListAndXArrayRemoveBytes) {
    EXPECT_EQ(hex(ValueOpcode::encode({}, binary())), "0000000000000000");
    EXPECT_TRUE(ValueOpcode::decode(Blob(8, 0), nullptr, binary()).empty());

    const auto k = key(1, 2, 3);
    const UUId position = UUId::create();
    const auto path = Path::fromField("x");
    // Count 1 with the low byte first, then kind 9. The three ids of the key follow in the order
    // attachment, instance, concept, then the path and the position; a removal has no value, so
    // nothing comes after.
    Blob expected = bytesOf("01 00 00 00 00 00 00 00 09");
    append(expected, bytesOf(k.attachmentRuntimeId()));
    append(expected, bytesOf(k.instanceId()));
    append(expected, bytesOf(k.conceptRuntimeId()));
    append(expected, path->encode(binary()));
    append(expected, bytesOf(position));
    EXPECT_EQ(hex(ValueOpcode::encode({ValueOpcodeXArrayRemove::make(k, path, position)}, binary())), hex(expected));
}

TEST(ValueOpcodes, ListsReadBackUnderEveryCodec) {
    const auto opcodes = everyKind(ValueXArray::endMarker(), UUId::create());
    for (const auto& codec : allCodecs()) {
        SCOPED_TRACE(codec->name());
        Blob blob = ValueOpcode::encode(opcodes, codec);
        blob.insert(blob.end(), {0x09, 0xff, 0x00});  // bytes after the list are not examined
        const auto back = ValueOpcode::decode(blob, nullptr, codec);
        // Fatal, because the loop indexes back by the size of opcodes.
        ASSERT_EQ(back.size(), opcodes.size());
        for (size_t i = 0; i < opcodes.size(); ++i) {
            EXPECT_EQ(back[i]->kind(), opcodes[i]->kind());
            EXPECT_EQ(back[i]->key(), opcodes[i]->key());
            EXPECT_EQ(back[i]->key().hash(), opcodes[i]->key().hash());
            EXPECT_EQ(contentOf(*back[i]), contentOf(*opcodes[i]));
        }
        // Writing the decoded list again must give the same bytes, which catches losses that kind,
        // key and text would not show.
        EXPECT_EQ(ValueOpcode::encode(back, codec), ValueOpcode::encode(opcodes, codec));
    }
}

TEST(ValueOpcodes, KindByteOfEachOpcodeFollowsThePreviousOne) {
    const auto k = key(1, 2, 3);
    const auto first = ValueOpcodeXArrayRemove::make(k, Path::make(), UUId::create());
    const auto second = ValueOpcodeDocumentSet::make(k, i32(5));
    const Blob blob = ValueOpcode::encode({first, second}, binary());
    // count, kind 9, key, root path (8 bytes), position; then kind 0.
    ASSERT_GT(blob.size(), 8u + 1 + 48 + 8 + 16);
    EXPECT_EQ(blob[8], 9);
    // Offset 81: 8 for the count, 1 for the kind, 48 for the key's three ids of 16 bytes, 8 for
    // the root path, 16 for the position. The next kind byte sits there directly, with no padding
    // or length between opcodes.
    EXPECT_EQ(blob[8 + 1 + 48 + 8 + 16], 0);
}

TEST(ValueOpcodes, ReaderRefusals) {
    for (const int kind : {10, 255}) {
        Blob blob = bytesOf("01 00 00 00 00 00 00 00");
        // The stream ends with the kind byte, so the panic shows that the kind is judged before
        // the key is read; otherwise a stream error would come up.
        blob.push_back(static_cast<uint8_t>(kind));
        expectError(raised([&] { ValueOpcode::decode(blob, nullptr, binary()); }), "Oktra.ValueOpcodeReader",
                    "PanicErrors", 2,
                    "Panic: unhandled opcode type " + std::to_string(kind) +
                        " [Oktra::ValueOpcodeReader::`anonymous-namespace'::readOpcode].");
    }

    // A Set_Union whose value is a map.
    const auto encoder = binary()->createEncoder();
    // Built in stream order: count 1, kind 2, key, root path, then the value preceded by its type.
    // Each part is well formed; only the map type clashes with the kind.
    encoder->writeUInt64(1);
    encoder->writeUInt8(2);
    key(1, 2, 3).write(encoder);
    Path::make()->write(encoder);
    const auto map = stringIntMap({{"a", 1}});
    TypeWriter::write(map->type(), encoder);
    ValueWriter::write(map, encoder);
    const Blob wrongKind = encoder->endEncoding();
    const Error error = raised([&] { ValueOpcode::decode(wrongKind, nullptr, binary()); });
    EXPECT_EQ(error.domain(), "TypeErrors");
    EXPECT_EQ(error.code(), 110);

    // A forged count is refused as the stream's end before room is made for it.
    for (const auto& codec : allCodecs()) {
        auto forged = codec->createEncoder();
        // 2^60 entries are announced, and a single kind byte follows. Reserving memory for that
        // count up front would fail with an allocation or length error instead of the expected
        // StreamErrors code 2.
        forged->writeUInt64(uint64_t(1) << 60);
        forged->writeUInt8(0);
        const Blob blob = forged->endEncoding();
        const Error end = raised([&] { ValueOpcode::decode(blob, nullptr, codec); });
        EXPECT_EQ(end.domain(), "StreamErrors") << codec->name();
        EXPECT_EQ(end.code(), 2) << codec->name();
    }
    // A list cut short fails as a whole.
    Blob cut = ValueOpcode::encode(everyKind(ValueXArray::endMarker(), UUId::create()), binary());
    // The list ends with the 16-byte position of the XArrayRemove opcode, so three bytes less
    // leave 13 of them. Nine complete opcodes come before it, yet decode returns none of them and
    // raises.
    cut.resize(cut.size() - 3);
    EXPECT_EQ(raised([&] { ValueOpcode::decode(cut, nullptr, binary()); }).domain(), "StreamErrors");
}

TEST(ValueOpcodes, MakeKeepsItsOwnCopies) {
    auto set = int32Set({1});
    auto path = Path::fromField("s");
    auto value = ValueTuple::make({i32(1)});
    // set and value are changed after both opcodes are made, so the texts show whether make copied
    // its operands or kept the pointers.
    const auto union_ = ValueOpcodeSetUnion::make(key(1, 2, 3), path, set);
    const auto update = ValueOpcodeDocumentUpdate::make(key(1, 2, 3), path, value);
    set->add(i32(2));
    path->field("more");
    value->set(0, i32(2));
    EXPECT_EQ(union_->value()->representation(), "{1}");
    EXPECT_EQ(union_->path()->representation(), ".s");
    EXPECT_EQ(update->value()->representation(), "(1)");
    // A null value is refused by make itself, so no such opcode gets as far as an encoder or a
    // processor.
    EXPECT_EQ(raised([] { ValueOpcodeDocumentSet::make(key(1, 2, 3), nullptr); }).code(), 0);
}

TEST(ValueOpcodes, KeyEqualityAndHash) {
    const auto k = key(1, 2, 3);
    const auto same = key(1, 2, 3);
    const auto swapped = key(1, 3, 2);
    EXPECT_EQ(k, same);
    EXPECT_EQ(k.hash(), same.hash());
    EXPECT_NE(k, swapped);
    EXPECT_NE(k.hash(), swapped.hash());

    uint64_t h = k.attachmentRuntimeId().hash();
    // Each step mixes shifts of the running h into the next id's hash, so the order of the ids
    // counts. The h on the right is the value from before the assignment, and unsigned overflow
    // wraps around.
    h ^= k.instanceId().hash() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= k.conceptRuntimeId().hash() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    EXPECT_EQ(k.hash(), h);

    // Keys read back carry the same hash.
    const auto encoder = binary()->createEncoder();
    k.write(encoder);
    const Blob blob = encoder->endEncoding();
    // Three ids of 16 bytes and nothing more: the hash is not stored, so read() has to arrive at
    // it from the ids.
    EXPECT_EQ(blob.size(), 48u);
    EXPECT_EQ(ValueOpcodeKey::read(binary()->createDecoder(blob)).hash(), h);
}
