#include "Oktra_HashCRC32.h"

#include <array>

#include "Oktra_Endian.h"

namespace Oktra {

namespace {

// Slicing-by-8: table 0 advances the register by one byte; table k+1 by one more zero byte
// after table k, so eight lookups advance it by eight bytes at once.
using Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Tables makeTables() {
    Tables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        tables[0][i] = c;
    }
    for (size_t k = 1; k < 8; ++k)
        for (size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xff];
    return tables;
}

constexpr Tables tables = makeTables();

}  // namespace

void CRC32Core::update(const void* data, uint64_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t crc = ~value_;
    for (; size >= 8; size -= 8, bytes += 8) {
        const uint32_t one = Endian::loadLittle<uint32_t>(bytes) ^ crc;
        const uint32_t two = Endian::loadLittle<uint32_t>(bytes + 4);
        crc = tables[7][one & 0xff] ^ tables[6][(one >> 8) & 0xff] ^ tables[5][(one >> 16) & 0xff] ^
              tables[4][one >> 24] ^ tables[3][two & 0xff] ^ tables[2][(two >> 8) & 0xff] ^
              tables[1][(two >> 16) & 0xff] ^ tables[0][two >> 24];
    }
    for (; size > 0; --size, ++bytes) crc = (crc >> 8) ^ tables[0][(crc ^ *bytes) & 0xff];
    value_ = ~crc;
}

void CRC32Core::digest(uint8_t* out) const { Endian::storeBig(out, value_); }

}  // namespace Oktra
