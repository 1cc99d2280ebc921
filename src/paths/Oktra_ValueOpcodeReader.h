#pragma once
// Reads opcode lists back from their stored form (ValueOpcode::write). The bytes are untrusted:
// they come from commit-database files and from peers. A failing read returns nothing.

#include <cstdint>
#include <memory>

#include "Oktra_ValueOpcode.h"

namespace Oktra {

class DefinitionsLookup;
class StreamReading;

namespace ValueOpcodeReader {

// The count, then each opcode by its kind byte. Room is made only for as many opcodes as the
// remaining bytes can hold (a forged count fails as the stream's premature end, StreamErrors 2).
// A kind byte above 9 fails with PanicErrors 2; the errors of the key, path, type and value
// readers pass through, and TypeErrors 110 when a set or map kind carries another kind of value.
ValueOpcode::List read(const std::shared_ptr<StreamReading>& reading,
                       const std::shared_ptr<const DefinitionsLookup>& definitions);
// One opcode whose kind byte has been read.
std::shared_ptr<const ValueOpcode> readOpcode(uint8_t kind, const std::shared_ptr<StreamReading>& reading,
                                              const std::shared_ptr<const DefinitionsLookup>& definitions);

}  // namespace ValueOpcodeReader
}  // namespace Oktra
