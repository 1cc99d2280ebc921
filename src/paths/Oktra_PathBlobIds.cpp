/*
 * Collects blob ids by feeding the values held in paths and opcodes to a BlobIdCollector and
 * returning what it gathered. Each public function creates its own collector, so calls share no
 * state. An opcode list goes through a switch on the kind to the addOpcode overload for that
 * class, which adds path values before the carried value where it has both.
 */
#include "Oktra_PathBlobIds.h"

#include "Oktra_Path.h"
#include "Oktra_PathComponent.h"
#include "Oktra_Value.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_ValueSet.h"

namespace Oktra {

namespace {

// Index, position and field-name values hold no id and cost one switch each; keys and entries
// are walked in full.
void addPath(BlobIdCollector& collector, const std::shared_ptr<const Path>& path) {
    // Accepting null here lets the opcode overloads pass on path() without a test of their own.
    if (!path) return;
    for (const auto& component : path->components()) collector.add(component->value());
}

void addOpcode(BlobIdCollector& collector, const ValueOpcodeDocumentSet& opcode) {
    collector.add(opcode.value());
}

// Kind and Operand are deduced from the opcode's class, so this one body serves the kinds built on
// ValueOpcodeAtPath.
template <ValueOpcodeKind Kind, class Operand>
void addOpcode(BlobIdCollector& collector, const ValueOpcodeAtPath<Kind, Operand>& opcode) {
    addPath(collector, opcode.path());
    collector.add(opcode.value());
}

// The inserted position has no value yet: its value comes with a later XArray_Update.
void addOpcode(BlobIdCollector& collector, const ValueOpcodeXArrayInsert& opcode) {
    addPath(collector, opcode.path());
}

void addOpcode(BlobIdCollector& collector, const ValueOpcodeXArrayUpdate& opcode) {
    addPath(collector, opcode.path());
    collector.add(opcode.value());
}

void addOpcode(BlobIdCollector& collector, const ValueOpcodeXArrayRemove& opcode) {
    addPath(collector, opcode.path());
}

void addOpcodes(BlobIdCollector& collector, const ValueOpcode::List& opcodes) {
    for (const auto& opcode : opcodes) {
        if (!opcode) continue;
        // The macro makes one case per entry of the kinds list. The static_cast is unchecked, so
        // it relies on kind() matching the object's real class. An entry without a fitting
        // addOpcode overload stops the build instead of losing its ids silently.
        switch (static_cast<ValueOpcodeKind>(opcode->kind())) {
#define OKTRA_VALUE_OPCODE_BLOB_IDS(number, name, className)          \
    case ValueOpcodeKind::name:                                       \
        addOpcode(collector, static_cast<const className&>(*opcode)); \
        break;
            OKTRA_VALUE_OPCODE_KINDS(OKTRA_VALUE_OPCODE_BLOB_IDS)
#undef OKTRA_VALUE_OPCODE_BLOB_IDS
        }
    }
}

}  // namespace

BlobIds collectBlobIds(const std::shared_ptr<const Path>& path) {
    BlobIdCollector collector;
    addPath(collector, path);
    return collector.ids();
}

BlobIds collectBlobIds(const ValueOpcode::List& opcodes) {
    BlobIdCollector collector;
    addOpcodes(collector, opcodes);
    return collector.ids();
}

BlobIds collectBlobIds(const std::shared_ptr<const ValueProgram>& program) {
    BlobIdCollector collector;
    if (program) addOpcodes(collector, program->allOpcodes());
    return collector.ids();
}

}  // namespace Oktra
