// The binary form of KTL definitions over the three codecs.

#include <gtest/gtest.h>

#include "KTLModelFixtures.h"
#include "Oktra_Codec.h"
#include "Oktra_JsonKTLDefinitionsEncoder.h"
#include "Oktra_KTLDefinitionsReader.h"
#include "Oktra_KTLDefinitionsWriter.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamTokenBinaryCodec.h"

using namespace KTLTest;
using D = KTLTypeReferenceDomain;
using L = KTLLiteralDomain;

namespace {

// These names are looked up with Codec::check, so they must match the registered codec names
// exactly.
const char* const codecNames[] = {"StreamBinary", "StreamRaw", "StreamTokenBinary"};

// A type the binary form does not know.
class StrangeType final : public KTLType {
public:
    // The reader test refuses the same number as a type tag, so 11 must stay outside the known
    // kinds.
    KTLTypeKind kind() const override { return static_cast<KTLTypeKind>(11); }
    // The writer puts this text in its error, which is why the test expects "Unhandled type
    // strange".
    std::string text(const KTLTypeNamer&) const override { return "strange"; }
};

// Bytes of hand-written fields in the "StreamBinary" codec.
class Fields {
public:
    Fields() : encoder_(StreamBinaryCodec::instance()->createEncoder()) {}
    // The comma operator writes the value and then yields this object, so calls chain in the order
    // in which the bytes appear.
    Fields& u8(uint8_t value) { return encoder_->writeUInt8(value), *this; }
    Fields& u64(uint64_t value) { return encoder_->writeUInt64(value), *this; }
    Fields& str(const std::string& value) { return encoder_->writeString(value), *this; }
    Fields& uuid(const UUId& value) { return encoder_->writeUUId(value), *this; }
    Fields& boolean(bool value) { return encoder_->writeBool(value), *this; }
    // A type name is the namespace id, the namespace name and the name itself; here the first two
    // are empty, as for the global namespace.
    Fields& typeName(const std::string& text) { return uuid(UUId()).str("").str(text); }
    // Tag 10 marks a type reference, followed by its type name and one byte for the domain.
    Fields& reference(const std::string& text, uint8_t domain) { return u8(10).typeName(text).u8(domain); }
    // One attachment keyed by any_concept holding `documentType`, as the only definition.
    Blob attachmentWith(const std::function<void(Fields&)>& documentType) {
        // Four zero counts skip concepts, clubs, enumerations and structures; then comes one
        // attachment with its name and its key type, whose domain 4 is any_concept.
        u64(0).u64(0).u64(0).u64(0).u64(1).typeName("Att").reference("any_concept", 4);
        documentType(*this);
        // After the document type come the doc and the id, then zero counts for the two kinds of
        // function pool.
        str("").uuid(UUId()).u64(0).u64(0);
        return encoder_->endEncoding();
    }
    Blob blob() { return encoder_->endEncoding(); }

private:
    // Ended by blob() or attachmentWith(), so one Fields object serves for one blob.
    std::shared_ptr<StreamEncoding> encoder_;
};

std::shared_ptr<KTLDefinitions> decodeBinary(const Blob& blob) {
    return KTLDefinitionsReader::decode(blob, StreamBinaryCodec::instance());
}

}  // namespace

TEST(KTLDefinitionsBinary, EmptyDefinitions) {
    const auto empty = KTLDefinitions::make();
    // Seven sections with nothing in them are seven eight-byte zero counts: 7 * 8 = 56 bytes.
    EXPECT_EQ(KTLDefinitionsWriter::encode(empty, StreamBinaryCodec::instance()), Blob(56, 0));
    Blob tokens;
    // The token codec puts one byte, 0x04, before each of the seven counts, which gives 7 * 9 = 63
    // bytes.
    for (int i = 0; i < 7; ++i) {
        tokens.push_back(0x04);
        tokens.insert(tokens.end(), 8, 0);
    }
    EXPECT_EQ(KTLDefinitionsWriter::encode(empty, StreamTokenBinaryCodec::instance()), tokens);
    const auto back = KTLDefinitionsReader::decode(tokens, StreamTokenBinaryCodec::instance());
    EXPECT_TRUE(back->concepts.empty() && back->attachmentFunctionPools.empty());
}

TEST(KTLDefinitionsBinary, FieldSequence) {
    // A concept Point of namespace A without parent, and a structure field optional<double>
    // without default, field by field.
    auto definitions = KTLDefinitions::make();
    definitions->concepts = {KTLConcept::make(name(nsA(), "Point"), nullptr, "doc", idOf(1))};
    definitions->structures = {
        structure(TypeName("S"), {field("f", KTLTypeOptional::make(KTLTypeReference::typeDouble()))})};
    Fields expected;
    // One concept: its type name, false for "no parent", the doc and the id. No parent fields
    // follow the false.
    expected.u64(1).uuid(nsA().uuid()).str("A").str("Point").boolean(false).str("doc").uuid(idOf(1));
    expected.u64(0).u64(0).u64(1).typeName("S").str("").u64(1);
    // Tag 4 is the optional and tag 10 the reference inside it, to double with domain 1. Then 1
    // marks a single literal, 0 is the domain None with empty text, and the field's doc closes the
    // field.
    expected.str("f").u8(4).u8(10).uuid(UUId()).str("").str("double").u8(1).u8(1).u8(0).str("").str("doc of f");
    // The structure's id comes after its fields, while its doc came before them; the three zero
    // counts are the attachments and both pool kinds.
    expected.uuid(UUId()).u64(0).u64(0).u64(0);
    EXPECT_EQ(KTLDefinitionsWriter::encode(definitions, StreamBinaryCodec::instance()), expected.blob());
}

TEST(KTLDefinitionsBinary, RoundTripsEveryKindInEveryCodec) {
    const auto model = everyKindModel();
    // The JSON text serves as a second view of the model: a writer and reader that made the same
    // mistake could agree on the bytes but not on this text.
    const std::string json = JsonKTLDefinitionsEncoder::jsonEncode(model, -1);
    for (const char* codecName : codecNames) {
        const auto codec = Codec::check(codecName);
        const Blob blob = KTLDefinitionsWriter::encode(model, codec);
        const auto back = KTLDefinitionsReader::decode(blob, codec);
        EXPECT_EQ(KTLDefinitionsWriter::encode(back, codec), blob) << codecName;
        // Every name, text, id, type and literal came back in its place.
        EXPECT_EQ(JsonKTLDefinitionsEncoder::jsonEncode(back, -1), json) << codecName;
        EXPECT_EQ(back->attachmentFunctionPools[0]->functions[0]->isMutable, true);
        EXPECT_EQ(back->attachmentFunctionPools[0]->functions[1]->isMutable, false);
        EXPECT_EQ(back->concepts[0]->parent, nullptr);
    }
}

TEST(KTLDefinitionsBinary, ReferencesComeBackByDomain) {
    const Blob blob = Fields().attachmentWith([](Fields& f) {
        // Tag 3 is a tuple, and the count announces the three references that follow.
        f.u8(3).u64(3);
        f.u8(10).uuid(idOf(9)).str("X").str("int32").u8(1);  // primitive in a namespace
        f.reference("any", 0);
        f.reference("any", 1);  // "any" named as a primitive: the cached any reference
    });
    const auto definitions = decodeBinary(blob);
    const auto& attachment = *definitions->attachments.at(0);
    // A reference with domain any_concept is built anew, so it equals the shared one in domain but
    // not in address.
    EXPECT_NE(attachment.keyType.get(), KTLTypeReference::typeAnyConcept().get());
    EXPECT_EQ(attachment.keyType->domain, D::AnyConcept);
    const auto& types = static_cast<const KTLTypeTuple&>(*attachment.documentType).types;
    // For the primitive domain only the name decides: the namespace X was written with is dropped
    // and the shared int32 reference comes back.
    EXPECT_EQ(types[0].get(), KTLTypeReference::typeInt32().get());
    // Domain 0 builds a new reference even for the name "any"; only the primitive domain leads to
    // the shared one.
    EXPECT_NE(types[1].get(), KTLTypeReference::typeAny().get());
    EXPECT_EQ(types[2].get(), KTLTypeReference::typeAny().get());
}

TEST(KTLDefinitionsBinary, ReaderRefusals) {
    const std::string ktl = "KTLErrors";
    const std::string place = " [Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::";
    // In order: an unknown type tag, a vec whose element is not a plain reference, an unknown
    // domain byte, and an unknown primitive name. The last error is raised by the lookup by name,
    // so its message ends in another place than the others.
    const struct {
        std::function<void(Fields&)> documentType;
        int64_t code;
        std::string message;
    } cases[] = {
        {[](Fields& f) { f.u8(11); }, 0, "Unhandled type KTLType" + place + "readType]."},
        {[](Fields& f) { f.u8(0).u8(5).reference("int32", 1); }, 2,
         "the type is not a TypeReference" + place + "readOneTypeReference]."},
        {[](Fields& f) { f.u8(1).reference("int32", 7).u64(3); }, 1,
         "Unknown value for type Oktra::KTLTypeReferenceDomain" + place + "readReferenceDomain]."},
        {[](Fields& f) { f.reference("integer", 1); }, 3, "Unknown primitive type integer [KTLTypeReference.byName]."},
    };
    for (const auto& c : cases)
        expectError([&] { decodeBinary(Fields().attachmentWith(c.documentType)); }, ktl, c.code, c.message);

    // A structure whose one field has the literal given.
    const auto structureWith = [](const std::function<void(Fields&)>& literal) {
        // Three zero counts lead to the structures; S has an empty doc and one int32 field, and
        // the stream stops just where its default literal is due.
        Fields f;
        f.u64(0).u64(0).u64(0).u64(1).typeName("S").str("").u64(1).str("f").reference("int32", 1);
        literal(f);
        f.str("").uuid(UUId()).u64(0).u64(0).u64(0);
        return f.blob();
    };
    // Literal tags are 0 for a list and 1 for a single value, so 2 is the first one refused.
    expectError([&] { decodeBinary(structureWith([](Fields& f) { f.u8(2); })); }, ktl, 0,
                "Unhandled type Oktra::KTLLiteral" + place + "readLiteral].");
    // A valid tag 1 followed by domain 8, which lies beyond the known literal domains.
    expectError([&] { decodeBinary(structureWith([](Fields& f) { f.u8(1).u8(8).str("x"); })); }, ktl, 0,
                "Unhandled type Oktra::KTLLiteralDomain" + place + "readLiteralDomain].");
    const auto nested = decodeBinary(structureWith([](Fields& f) {
        f.u8(0).u64(1).u8(0).u64(1).u8(0).u64(0);  // {{{}}}
    }));
    EXPECT_EQ(nested->structures[0]->fields[0]->defaultValue->representation(), "{{{}}}");
}

TEST(KTLDefinitionsBinary, UntrustedInputFailsCleanly) {
    // A forged count fails as the end of the stream, before anything is reserved.
    expectError([] { decodeBinary(Fields().u64(uint64_t(1) << 60).blob()); }, "StreamErrors", 2,
                "Prematurely reached the end of the stream [Oktra::KTLDefinitionsReader::`anonymous-namespace'::"
                "Reader::readCount].");
    // Truncated input.
    const Blob whole = KTLDefinitionsWriter::encode(everyKindModel(), StreamBinaryCodec::instance());
    // Nothing at all, one byte short of the first eight-byte count, a cut in the middle, and the
    // last byte missing.
    for (size_t size : {size_t(0), size_t(7), whole.size() / 2, whole.size() - 1}) {
        try {
            decodeBinary(Blob(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
            ADD_FAILURE() << size;
        } catch (const Error& error) {
            // Only the domain is compared, because the place where the input runs out decides the
            // rest of the message.
            EXPECT_EQ(error.domain(), "StreamErrors");
        }
    }
    // Bytes after the last section are ignored.
    Blob longer = whole;
    longer.push_back(0x55);
    // Decoding and writing again must give the blob without the extra byte.
    EXPECT_EQ(KTLDefinitionsWriter::encode(decodeBinary(longer), StreamBinaryCodec::instance()), whole);

    // Nesting beyond the cap is refused; at the cap it reads.
    const auto optionals = [](int depth) {
        return Fields().attachmentWith([depth](Fields& f) {
            // The loop writes depth - 1 optionals and the reference adds the last level, so depth
            // 256 means 255 tags of 4 and one int32.
            for (int i = 1; i < depth; ++i) f.u8(4);
            f.reference("int32", 1);
        });
    };
    const auto nestedLists = [](int depth) {
        Fields f;
        f.u64(0).u64(0).u64(0).u64(1).typeName("S").str("").u64(1).str("f").reference("int32", 1);
        // Counted in the same way: depth - 1 lists of one member each, then an empty list as the
        // innermost level.
        for (int i = 1; i < depth; ++i) f.u8(0).u64(1);
        f.u8(0).u64(0);
        f.str("").uuid(UUId()).u64(0).u64(0).u64(0);
        return f.blob();
    };
    EXPECT_NO_THROW(decodeBinary(nestedLists(256)));
    // Types and literals are each tested one level past the limit, since each has its own reading
    // function and its own place in the message.
    expectError([&] { decodeBinary(nestedLists(257)); }, "StreamErrors", 20,
                "Nesting deeper than 256 levels [Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::"
                "readLiteral].");
    EXPECT_NO_THROW(decodeBinary(optionals(256)));
    expectError([&] { decodeBinary(optionals(257)); }, "StreamErrors", 20,
                "Nesting deeper than 256 levels [Oktra::KTLDefinitionsReader::`anonymous-namespace'::Reader::"
                "readType].");
}

TEST(KTLDefinitionsBinary, WriterRefusals) {
    const std::string place = " [Oktra::KTLDefinitionsWriter::`anonymous-namespace'::Writer::";
    const auto withField = [](KTLTypePtr type, KTLLiteralPtr literal) {
        auto definitions = KTLDefinitions::make();
        definitions->structures = {structure(TypeName("S"), {field("f", std::move(type), std::move(literal))})};
        return definitions;
    };
    // The result is dropped; only the error matters here.
    const auto write = [](const std::shared_ptr<KTLDefinitions>& definitions) {
        KTLDefinitionsWriter::encode(definitions, StreamBinaryCodec::instance());
    };
    expectError([&] { write(withField(std::make_shared<StrangeType>(), none())); }, "KTLErrors", 0,
                "Unhandled type strange" + place + "writeType].");
    // A null default is refused, unlike the None literal, which is written as an ordinary value.
    expectError([&] { write(withField(KTLTypeReference::typeInt32(), nullptr)); }, "KTLErrors", 0,
                "Unhandled type KTLLiteral" + place + "writeLiteralBase].");
    // Writing refuses an unknown domain with code 1, as reading does, so such a value never
    // reaches a blob.
    expectError([&] { write(withField(ref(nsA(), "X", static_cast<D>(7)), none())); }, "KTLErrors", 1,
                "Unknown value for type KTLTypeReferenceDomain" + place + "valueReferenceDomain].");
    // Domain 8 is the value that the reader refuses too, but here the code is 1 and not 0.
    expectError([&] { write(withField(KTLTypeReference::typeInt32(), lit(static_cast<L>(8), "x"))); }, "KTLErrors", 1,
                "Unknown value for type KTLLiteralDomain" + place + "valueLiteralDomain].");
}
