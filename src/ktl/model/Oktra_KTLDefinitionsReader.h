#pragma once
// Reads KTL definitions from their binary form. The input is untrusted: counts are held
// against the bytes that remain, type and literal nesting is capped, and any failure throws
// without a partial result. Primitive references come back as the cached references.

#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_KTLDefinitions.h"

namespace Oktra {

class StreamCodecInstancing;
class StreamReading;

namespace KTLDefinitionsReader {
std::shared_ptr<KTLDefinitions> read(const std::shared_ptr<StreamReading>& reading);
// Bytes after the last section are ignored.
std::shared_ptr<KTLDefinitions> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec);
}  // namespace KTLDefinitionsReader

}  // namespace Oktra
