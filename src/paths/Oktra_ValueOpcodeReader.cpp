#include "Oktra_ValueOpcodeReader.h"

#include "Oktra_Constants.h"
#include "Oktra_PanicErrors.h"
#include "Oktra_StreamBounds.h"
#include "Oktra_StreamReading.h"

namespace Oktra::ValueOpcodeReader {

namespace {
constexpr const char* readLocation = "Oktra::ValueOpcodeReader::read";
constexpr const char* readOpcodeLocation = "Oktra::ValueOpcodeReader::`anonymous-namespace'::readOpcode";
// Every opcode takes at least its kind byte. (Its key takes 48 more, but a list cut short after a
// kind byte must still fail on that byte: an unknown kind is told as such.)
constexpr uint64_t minimumOpcodeSize = 1;
}  // namespace

ValueOpcode::List read(const std::shared_ptr<StreamReading>& reading,
                       const std::shared_ptr<const DefinitionsLookup>& definitions) {
    const uint64_t count = reading->readUInt64();
    StreamBounds::checkCount(*reading, count, minimumOpcodeSize, Components::ValueOpcodeReader, readLocation);
    ValueOpcode::List opcodes;
    // Over a stream that does not know what remains, the list grows as opcodes arrive.
    if (StreamBounds::remaining(*reading)) opcodes.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t kind = reading->readUInt8();
        opcodes.push_back(readOpcode(kind, reading, definitions));
    }
    return opcodes;
}

std::shared_ptr<const ValueOpcode> readOpcode(uint8_t kind, const std::shared_ptr<StreamReading>& reading,
                                              const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // Refused before anything else is read: an unknown kind has no known form.
    if (kind >= valueOpcodeKindCount)
        throw PanicErrors::unhandledOpcodeType(Components::ValueOpcodeReader, readOpcodeLocation, kind);
    const ValueOpcodeKey key = ValueOpcodeKey::read(reading);
    switch (static_cast<ValueOpcodeKind>(kind)) {
#define OKTRA_VALUE_OPCODE_READ(number, name, className) \
    case ValueOpcodeKind::name:                          \
        return className::read(key, reading, definitions);
        OKTRA_VALUE_OPCODE_KINDS(OKTRA_VALUE_OPCODE_READ)
#undef OKTRA_VALUE_OPCODE_READ
    }
    throw PanicErrors::unhandledOpcodeType(Components::ValueOpcodeReader, readOpcodeLocation, kind);
}

}  // namespace Oktra::ValueOpcodeReader
