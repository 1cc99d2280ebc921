#pragma once
// The opcodes of a mutable state or of one commit, indexed by the document each targets: which
// opcodes target a document (in the order they were added), whether one of them replaces the
// whole document (a Document_Set, so the state below need not be read), and the whole list.
//
// A program only grows; its opcodes are shared with their other holders and never change.
// Lookups use the keys' cached hashes. One holder and one thread at a time.

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "Oktra_UUId.h"
#include "Oktra_ValueOpcode.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class ValueProgram {
    struct Private {
        explicit Private() = default;
    };

public:
    using KeySet = std::unordered_set<ValueOpcodeKey, ValueOpcodeKeyHash>;
    // Per attachment runtime id, the keys that have a Document_Set; no entry without one.
    using DocumentSetKeys = std::unordered_map<UUId, KeySet, UUIdHash>;
    // Per key, its opcodes in the order added; no entry for a key without opcodes.
    using OpcodesByKey = std::unordered_map<ValueOpcodeKey, ValueOpcode::List, ValueOpcodeKeyHash>;

    static std::shared_ptr<ValueProgram> makeEmpty();
    // The opcodes added in list order: allOpcodes equals the list.
    static std::shared_ptr<ValueProgram> make(const ValueOpcode::List& opcodes);

    // ContainerErrors 0 for a null opcode.
    void add(const std::shared_ptr<const ValueOpcode>& opcode);

    bool hasDocumentSet(const ValueOpcodeKey& key) const;
    // The key's opcodes, or null when it has none.
    const ValueOpcode::List* opcodes(const ValueOpcodeKey& key) const;
    // The keys with a Document_Set under the attachment, or null when there is none.
    const KeySet* documentSetKeys(const UUId& attachmentRuntimeId) const;

    const DocumentSetKeys& documentSetKeys() const { return documentSetKeys_; }
    const OpcodesByKey& opcodes() const { return opcodes_; }
    const ValueOpcode::List& allOpcodes() const { return allOpcodes_; }

    explicit ValueProgram(Private) {}
    ValueProgram(const ValueProgram&) = delete;
    ValueProgram& operator=(const ValueProgram&) = delete;

private:
    DocumentSetKeys documentSetKeys_;
    OpcodesByKey opcodes_;
    ValueOpcode::List allOpcodes_;
};

}  // namespace Oktra
