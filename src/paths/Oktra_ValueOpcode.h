#pragma once
// A value opcode: one recorded mutation of one stored document (set it whole, set the portion
// at a path, add to or remove from the set or map at a path, insert, update or remove at a
// position of the xarray at a path). Stores never change documents directly: a mutable commit
// state records opcodes, a Mutations commit stores the list of one dispatch, and documents are
// rebuilt by replaying opcodes (ValueProcessor). The list form below is therefore part of the
// commit-database file format and of every commit id.
//
// Opcodes are made by the make functions only, which keep their own copies of the path and of
// the values, and never change afterwards: one opcode is shared freely by lists, programs,
// traces and wrappers, and may be read from several threads.
//
// The make functions check only for null arguments (ContainerErrors 0): whether the path fits
// the document type and the value has the right type is the callers' business (the mutable
// state, the diff).

#include <cstdint>
#include <memory>
#include <vector>

#include "Oktra_Blob.h"
#include "Oktra_UUId.h"
#include "Oktra_ValueOpcodeKey.h"

namespace Oktra {

class DefinitionsLookup;
class Path;
class StreamCodecInstancing;
class StreamReading;
class StreamWriting;
class Value;
class ValueMap;
class ValueSet;
class ValueStructure;

// The ten kinds: number (written as one byte), enumerator, class. The numbers never change.
#define OKTRA_VALUE_OPCODE_KINDS(X)                 \
    X(0, DocumentSet, ValueOpcodeDocumentSet)       \
    X(1, DocumentUpdate, ValueOpcodeDocumentUpdate) \
    X(2, SetUnion, ValueOpcodeSetUnion)             \
    X(3, SetSubtract, ValueOpcodeSetSubtract)       \
    X(4, MapUnion, ValueOpcodeMapUnion)             \
    X(5, MapSubtract, ValueOpcodeMapSubtract)       \
    X(6, MapUpdate, ValueOpcodeMapUpdate)           \
    X(7, XArrayInsert, ValueOpcodeXArrayInsert)     \
    X(8, XArrayUpdate, ValueOpcodeXArrayUpdate)     \
    X(9, XArrayRemove, ValueOpcodeXArrayRemove)

enum class ValueOpcodeKind : int32_t {
#define OKTRA_VALUE_OPCODE_ENUMERATOR(number, name, className) name = number,
    OKTRA_VALUE_OPCODE_KINDS(OKTRA_VALUE_OPCODE_ENUMERATOR)
#undef OKTRA_VALUE_OPCODE_ENUMERATOR
};

inline constexpr int32_t valueOpcodeKindCount = 10;

class ValueOpcode {
public:
    using List = std::vector<std::shared_ptr<const ValueOpcode>>;

    virtual ~ValueOpcode() = default;
    ValueOpcode(const ValueOpcode&) = delete;
    ValueOpcode& operator=(const ValueOpcode&) = delete;

    int32_t kind() const { return static_cast<int32_t>(kind_); }
    bool is(ValueOpcodeKind kind) const { return kind_ == kind; }
    const ValueOpcodeKey& key() const { return key_; }

    // The key and the body of the opcode; the kind byte is the list's.
    virtual void write(const std::shared_ptr<StreamWriting>& writing) const = 0;

    // The list form: the count as a UInt64, then per opcode its kind as a UInt8 and its own
    // form. Nothing else: no magic, version, length or terminator.
    static void write(const List& opcodes, const std::shared_ptr<StreamWriting>& writing);
    static Blob encode(const List& opcodes, const std::shared_ptr<StreamCodecInstancing>& codec);
    // ValueOpcodeReader::read over a decoder of the blob; bytes after the list are not examined.
    static List decode(const Blob& blob, const std::shared_ptr<const DefinitionsLookup>& definitions,
                       const std::shared_ptr<StreamCodecInstancing>& codec);

    // The opcodes that turn `current` into `next`, two documents of one type; empty when they
    // are equal. Sets and maps (at the top and in structure fields) are diffed element by
    // element, structures field by field (inner structures only when `recursive`); anything
    // else is replaced whole. Neither value is changed.
    static List diff(const ValueOpcodeKey& key, const std::shared_ptr<Value>& current,
                     const std::shared_ptr<Value>& next, bool recursive);
    // Set_Subtract of what went, then Set_Union of what came, each only when not empty.
    static void diffSet(const ValueOpcodeKey& key, const std::shared_ptr<const Path>& path,
                        const std::shared_ptr<ValueSet>& current, const std::shared_ptr<ValueSet>& next, List& list);
    // Map_Subtract of the keys that went, then one Map_Union of the added and changed entries
    // (also when it ends up empty, as long as a key was added or kept).
    static void diffMap(const ValueOpcodeKey& key, const std::shared_ptr<const Path>& path,
                        const std::shared_ptr<ValueMap>& current, const std::shared_ptr<ValueMap>& next, List& list);
    static void diffStructure(const ValueOpcodeKey& key, const std::shared_ptr<const Path>& path,
                              const std::shared_ptr<ValueStructure>& current,
                              const std::shared_ptr<ValueStructure>& next, List& list, bool recursive);

protected:
    ValueOpcode(ValueOpcodeKind kind, const ValueOpcodeKey& key) : kind_(kind), key_(key) {}

private:
    const ValueOpcodeKind kind_;
    const ValueOpcodeKey key_;
};

// Kind 0: the document becomes a copy of the value.
class ValueOpcodeDocumentSet final : public ValueOpcode {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ValueOpcodeDocumentSet> make(const ValueOpcodeKey& key,
                                                              const std::shared_ptr<Value>& value);
    const std::shared_ptr<Value>& value() const { return value_; }

    void write(const std::shared_ptr<StreamWriting>& writing) const override;
    // The body after the key.
    static std::shared_ptr<const ValueOpcode> read(const ValueOpcodeKey& key,
                                                   const std::shared_ptr<StreamReading>& reading,
                                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

    ValueOpcodeDocumentSet(Private, const ValueOpcodeKey& key, std::shared_ptr<Value> value);

private:
    const std::shared_ptr<Value> value_;
};

// Kinds 1 to 6: a path and an operand: a whole value (Document_Update), a set (Set_Union,
// Set_Subtract, and the keys of Map_Subtract) or a map (Map_Union, Map_Update).
template <ValueOpcodeKind Kind, class Operand>
class ValueOpcodeAtPath final : public ValueOpcode {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ValueOpcodeAtPath> make(const ValueOpcodeKey& key,
                                                         const std::shared_ptr<const Path>& path,
                                                         const std::shared_ptr<Operand>& value);
    const std::shared_ptr<const Path>& path() const { return path_; }
    const std::shared_ptr<Operand>& value() const { return value_; }

    void write(const std::shared_ptr<StreamWriting>& writing) const override;
    static std::shared_ptr<const ValueOpcode> read(const ValueOpcodeKey& key,
                                                   const std::shared_ptr<StreamReading>& reading,
                                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

    ValueOpcodeAtPath(Private, const ValueOpcodeKey& key, std::shared_ptr<const Path> path,
                      std::shared_ptr<Operand> value)
        : ValueOpcode(Kind, key), path_(std::move(path)), value_(std::move(value)) {}

private:
    const std::shared_ptr<const Path> path_;
    const std::shared_ptr<Operand> value_;
};

using ValueOpcodeDocumentUpdate = ValueOpcodeAtPath<ValueOpcodeKind::DocumentUpdate, Value>;
using ValueOpcodeSetUnion = ValueOpcodeAtPath<ValueOpcodeKind::SetUnion, ValueSet>;
using ValueOpcodeSetSubtract = ValueOpcodeAtPath<ValueOpcodeKind::SetSubtract, ValueSet>;
using ValueOpcodeMapUnion = ValueOpcodeAtPath<ValueOpcodeKind::MapUnion, ValueMap>;
using ValueOpcodeMapSubtract = ValueOpcodeAtPath<ValueOpcodeKind::MapSubtract, ValueSet>;
using ValueOpcodeMapUpdate = ValueOpcodeAtPath<ValueOpcodeKind::MapUpdate, ValueMap>;

extern template class ValueOpcodeAtPath<ValueOpcodeKind::DocumentUpdate, Value>;
extern template class ValueOpcodeAtPath<ValueOpcodeKind::SetUnion, ValueSet>;
extern template class ValueOpcodeAtPath<ValueOpcodeKind::SetSubtract, ValueSet>;
extern template class ValueOpcodeAtPath<ValueOpcodeKind::MapUnion, ValueMap>;
extern template class ValueOpcodeAtPath<ValueOpcodeKind::MapSubtract, ValueSet>;
extern template class ValueOpcodeAtPath<ValueOpcodeKind::MapUpdate, ValueMap>;

// Kind 7: `position` is inserted, without a value, before `beforePosition` (the nil UUId, the
// end of every xarray, appends).
class ValueOpcodeXArrayInsert final : public ValueOpcode {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ValueOpcodeXArrayInsert> make(const ValueOpcodeKey& key,
                                                               const std::shared_ptr<const Path>& path,
                                                               const UUId& beforePosition, const UUId& position);
    const std::shared_ptr<const Path>& path() const { return path_; }
    const UUId& beforePosition() const { return beforePosition_; }
    const UUId& position() const { return position_; }

    void write(const std::shared_ptr<StreamWriting>& writing) const override;
    static std::shared_ptr<const ValueOpcode> read(const ValueOpcodeKey& key,
                                                   const std::shared_ptr<StreamReading>& reading,
                                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

    ValueOpcodeXArrayInsert(Private, const ValueOpcodeKey& key, std::shared_ptr<const Path> path,
                            const UUId& beforePosition, const UUId& position);

private:
    const std::shared_ptr<const Path> path_;
    const UUId beforePosition_;
    const UUId position_;
};

// Kind 8: the value at the position becomes a copy of `value`, unless the position is disabled.
class ValueOpcodeXArrayUpdate final : public ValueOpcode {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ValueOpcodeXArrayUpdate> make(const ValueOpcodeKey& key,
                                                               const std::shared_ptr<const Path>& path,
                                                               const UUId& position,
                                                               const std::shared_ptr<Value>& value);
    const std::shared_ptr<const Path>& path() const { return path_; }
    const UUId& position() const { return position_; }
    const std::shared_ptr<Value>& value() const { return value_; }

    void write(const std::shared_ptr<StreamWriting>& writing) const override;
    static std::shared_ptr<const ValueOpcode> read(const ValueOpcodeKey& key,
                                                   const std::shared_ptr<StreamReading>& reading,
                                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

    ValueOpcodeXArrayUpdate(Private, const ValueOpcodeKey& key, std::shared_ptr<const Path> path, const UUId& position,
                            std::shared_ptr<Value> value);

private:
    const std::shared_ptr<const Path> path_;
    const UUId position_;
    const std::shared_ptr<Value> value_;
};

// Kind 9: the value at the position is removed; the position stays, enabled.
class ValueOpcodeXArrayRemove final : public ValueOpcode {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<const ValueOpcodeXArrayRemove> make(const ValueOpcodeKey& key,
                                                               const std::shared_ptr<const Path>& path,
                                                               const UUId& position);
    const std::shared_ptr<const Path>& path() const { return path_; }
    const UUId& position() const { return position_; }

    void write(const std::shared_ptr<StreamWriting>& writing) const override;
    static std::shared_ptr<const ValueOpcode> read(const ValueOpcodeKey& key,
                                                   const std::shared_ptr<StreamReading>& reading,
                                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

    ValueOpcodeXArrayRemove(Private, const ValueOpcodeKey& key, std::shared_ptr<const Path> path, const UUId& position);

private:
    const std::shared_ptr<const Path> path_;
    const UUId position_;
};

}  // namespace Oktra
