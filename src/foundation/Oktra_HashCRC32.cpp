#include "Oktra_HashCRC32.h"

#include <zlib.h>

#include "Oktra_Endian.h"

namespace Oktra {

// zlib's CRC-32 is this one; it takes and returns the finished value, as value_ is kept. A
// null buffer asks zlib for the initial value, so nothing to add is not passed on.
void CRC32Core::update(const void* data, uint64_t size) {
    if (size == 0) return;
    value_ = static_cast<uint32_t>(crc32_z(value_, static_cast<const Bytef*>(data), size));
}

void CRC32Core::digest(uint8_t* out) const { Endian::storeBig(out, value_); }

}  // namespace Oktra
