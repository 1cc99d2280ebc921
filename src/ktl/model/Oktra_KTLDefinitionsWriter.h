#pragma once
// Writes KTL definitions in their binary form: the seven sections in model order, each a
// UInt64 count and its records, over any stream codec. Stateless; one walk per call.

#include <memory>

#include "Oktra_Blob.h"
#include "Oktra_KTLDefinitions.h"

namespace Oktra {

class StreamCodecInstancing;
class StreamWriting;

namespace KTLDefinitionsWriter {
void write(const KTLDefinitionsPtr& definitions, const std::shared_ptr<StreamWriting>& writing);
// A new encoder of the codec, the definitions, then the encoder's blob.
Blob encode(const KTLDefinitionsPtr& definitions, const std::shared_ptr<StreamCodecInstancing>& codec);
}  // namespace KTLDefinitionsWriter

}  // namespace Oktra
