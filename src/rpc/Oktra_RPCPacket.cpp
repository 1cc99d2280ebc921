/*
 * Gives packets their identity and the text that traces show. A packet stores just its kind; its
 * ID and name are looked up in the row of that kind. The builders format their arguments and pass
 * the result through describe, which puts the name in front and the parentheses around it. Blobs
 * and attachment values appear as byte counts, so their contents stay out of the text.
 */
#include "Oktra_RPCPacket.h"

#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Commit.h"
#include "Oktra_CommitId.h"
#include "Oktra_EnumNames.h"
#include "Oktra_RPCPacketForms.h"

namespace Oktra {

namespace {

// A received layout is taken as it comes; its text must not fail on a data type outside the
// table, which the layout's own text would refuse.
std::string layoutText(const BlobLayout& layout) {
    if (layout.dataType() >= BlobLayout::UChar && layout.dataType() <= BlobLayout::Double)
        return layout.representation();
    // The component count is still worth showing: with 3 components the text is the unknown name
    // followed by "-3".
    return std::string(unknownEnumName) + "-" + std::to_string(layout.components());
}

}  // namespace

const UUId& RPCPacket::packetId() const {
    // The reference points into the table row, not into this packet, so it stays valid after the
    // packet is gone.
    return rpcPacketInfo(kind_).packetId;
}

const std::string& RPCPacket::name() const {
    return rpcPacketInfo(kind_).name;
}

std::string RPCPacket::describe(std::string_view inside) const {
    // A copy, since name() refers to the row shared by all packets of this kind and the appends
    // below must not change it.
    std::string text = name();
    text += '(';
    text += inside;
    text += ')';
    return text;
}

std::string RPCPacket::describeNil() const {
    return describe("nil");
}

std::string RPCPacket::describeUUId(const UUId& id) const {
    return describe(id.bracedRepresentation());
}

std::string RPCPacket::describeBlobId(const BlobId& id) const {
    return describe(id.representation());
}

std::string RPCPacket::describeCommitId(const CommitId& id) const {
    return describe(id.encoded());
}

std::string RPCPacket::describeString(std::string_view text) const {
    return describe(text);
}

std::string RPCPacket::describeCount(uint64_t count) const {
    return describe("count=" + std::to_string(count));
}

std::string RPCPacket::describeSize(uint64_t size) const {
    return describe("size=" + std::to_string(size));
}

std::string RPCPacket::describeLayoutSize(const BlobLayout& layout, uint64_t size) const {
    return describe("blobLayout=" + layoutText(layout) + ", size=" + std::to_string(size));
}

std::string RPCPacket::describeBlobIdLayoutSize(const BlobId& id, const BlobLayout& layout, uint64_t size) const {
    return describe("blobId=" + id.representation() + ", blobLayout=" + layoutText(layout) +
                    ", size=" + std::to_string(size));
}

std::string RPCPacket::describeBlobIdSizeOffset(const BlobId& id, uint64_t size, uint64_t offset) const {
    return describe("blobId=" + id.representation() + ", size=" + std::to_string(size) +
                    ", offset=" + std::to_string(offset));
}

std::string RPCPacket::describeAttachmentMutation(const UUId& attachment, const RPCKey& key, uint64_t pathSize,
                                                  uint64_t typeSize, uint64_t valueSize) const {
    // Sizes of 12, 3 and 40 end the text with "pb=12, tb=3, vb=40".
    return describe(describeKeyed(attachment, key) + ", pb=" + std::to_string(pathSize) +
                    ", tb=" + std::to_string(typeSize) + ", vb=" + std::to_string(valueSize));
}

std::string RPCPacket::describeCommitData(const std::shared_ptr<const CommitData>& commitData) const {
    // The pointer is tested first because header() is called through it; missing commit data and
    // commit data without a header read the same in a trace.
    if (!commitData || !commitData->header()) return describeNil();
    const CommitHeader& header = *commitData->header();
    return describe(header.commitId().encoded() + ", " + header.label() + ",...");
}

// Returns bare fields, without name or parentheses, so that callers can append more before passing
// the whole to describe; wrapping it here would nest the name.
std::string RPCPacket::describeKeyed(const UUId& attachment, const RPCKey& key) {
    return "a.RId=" + attachment.bracedRepresentation() + ", k.Id=" + key.instanceId.bracedRepresentation() +
           ", k.RId=" + key.conceptRuntimeId.bracedRepresentation();
}

// The leading separator lets the result follow describeKeyed directly, and several can be chained:
// "tb" with 16 bytes gives ", tb=16", and an empty blob still shows as 0.
std::string RPCPacket::describeBytes(std::string_view label, const Blob& bytes) {
    std::string text = ", ";
    text += label;
    text += '=';
    text += std::to_string(bytes.size());
    return text;
}

}  // namespace Oktra
