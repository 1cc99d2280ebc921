/*
 * Computes blob ids by hashing a layout header ahead of the bytes, so the same bytes under another
 * layout are named differently.
 */
#include "Oktra_BlobId.h"

#include "Oktra_BlobLayout.h"
#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_HashSHA1.h"

namespace Oktra {

const BlobId& BlobId::invalid() {
    static const BlobId id;
    return id;
}

void BlobId::digestLayout(SHA1Core& sha1, const BlobLayout& layout) {
    uint8_t header[16];
    // For "float-3" the data type is 9: byte 0 holds 9, byte 8 holds 3 and the other fourteen are
    // zero.
    Endian::storeLittle(header, static_cast<uint64_t>(static_cast<int64_t>(layout.dataType())));
    Endian::storeLittle(header + 8, static_cast<uint64_t>(layout.components()));
    sha1.update(header, sizeof header);
}

BlobId BlobId::fromData(const BlobLayout& layout, const void* data, uint64_t size) {
    SHA1Core sha1;
    digestLayout(sha1, layout);
    // An empty blob is named by its header alone, and its data pointer is not used.
    if (size != 0) sha1.update(data, size);
    return BlobId(sha1.digest());
}

BlobId BlobId::parse(std::string_view text) {
    return BlobId(parseBytes(text, Components::BlobId, Domains::BlobIdErrors));
}

}  // namespace Oktra
