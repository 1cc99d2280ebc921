#pragma once
// The byte format of a blob pack, a stored format: a 16-byte header, one 64-byte entry per
// region, then the regions, each starting at a multiple of 8. All integers little-endian.
//
//   header   0  4  magic "BLPK"            entry   0 32  name, NUL-terminated, zero-filled
//            4  4  zero                            32  4  int32 data type
//            8  8  uint64 entry count              36  1  uint8 component count
//                                                  37  3  zero
//                                                  40  8  uint64 element count
//                                                  48  8  uint64 offset of the region
//                                                  56  8  uint64 byte count of the region

#include <cstdint>

namespace Oktra::BlobPackFormat {

inline constexpr uint8_t magic[4] = {'B', 'L', 'P', 'K'};
inline constexpr uint64_t headerSize = 16;
inline constexpr uint64_t entryCountOffset = 8;

inline constexpr uint64_t entrySize = 64;
inline constexpr uint64_t nameSize = 32;  // at most 31 characters and the NUL
inline constexpr uint64_t dataTypeOffset = 32;
inline constexpr uint64_t componentsOffset = 36;
inline constexpr uint64_t countOffset = 40;
inline constexpr uint64_t regionOffsetOffset = 48;
inline constexpr uint64_t byteCountOffset = 56;

inline constexpr uint64_t regionAlignment = 8;

}  // namespace Oktra::BlobPackFormat
