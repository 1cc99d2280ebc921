/*
 * Makes, writes and reads back opcodes, the recorded changes to a document. Each is built by its
 * class's make, which refuses null pointers, copies the path and the operand it is given and hands
 * the opcode out as const. A list is written as a count and then, for each opcode, a kind byte,
 * the key and the fields of its class. Decoding hands the stream to ValueOpcodeReader; the read
 * methods here start after the key and end in make, so what they read passes the same checks. Each
 * read must take the fields in the order its write puts them.
 */
#include "Oktra_ValueOpcode.h"

#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Path.h"
#include "Oktra_StreamCodecInstancing.h"
#include "Oktra_StreamDecoding.h"
#include "Oktra_StreamEncoding.h"
#include "Oktra_StreamReading.h"
#include "Oktra_StreamWriting.h"
#include "Oktra_Type.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_ValueMap.h"
#include "Oktra_ValueOpcodeReader.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueSet.h"
#include "Oktra_ValueWriter.h"

namespace Oktra {

namespace {
constexpr const char* decodeLocation = "Oktra::ValueOpcode::decode";
constexpr const char* encodeLocation = "Oktra::ValueOpcode::encode";
constexpr const char* makeLocation = "Oktra::ValueOpcode::make";

template <class T>
void refuseNull(const std::shared_ptr<T>& pointer) {
    if (!pointer) throw ContainerErrors::unexpectedNullValue(Components::ValueOpcode, makeLocation);
}

// Each opcode keeps its own copy of its operand: later changes to the caller's objects never
// reach a recorded opcode.
std::shared_ptr<Value> copyOperand(const std::shared_ptr<Value>& value) {
    return Value::copy(value);
}
// The overloads keep the operand's class: Value::copy gives back a plain Value pointer, while a
// set or map copied this way stays a ValueSet or ValueMap that its opcode can hold as such.
std::shared_ptr<ValueSet> copyOperand(const std::shared_ptr<ValueSet>& set) {
    return set->copy();
}
std::shared_ptr<ValueMap> copyOperand(const std::shared_ptr<ValueMap>& map) {
    return map->copy();
}

// The operand read back as the class the kind holds; TypeErrors 110 for another kind of value.
template <class Operand>
std::shared_ptr<Operand> castOperand(const std::shared_ptr<Value>& value);
// DocumentUpdate takes a value of whatever kind, so there is nothing to check here.
template <>
std::shared_ptr<Value> castOperand<Value>(const std::shared_ptr<Value>& value) {
    return value;
}
template <>
std::shared_ptr<ValueSet> castOperand<ValueSet>(const std::shared_ptr<Value>& value) {
    return ValueSet::cast(value);
}
template <>
std::shared_ptr<ValueMap> castOperand<ValueMap>(const std::shared_ptr<Value>& value) {
    return ValueMap::cast(value);
}

// A value travels with its own type, so that the reader needs no knowledge of the document.
void writeTypedValue(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& writing) {
    // The type goes first because ValueReader needs it before it can read the value;
    // readTypedValue takes the two in the same order.
    TypeWriter::write(value->type(), writing);
    ValueWriter::write(value, writing);
}

std::shared_ptr<Value> readTypedValue(const std::shared_ptr<StreamReading>& reading,
                                      const std::shared_ptr<const DefinitionsLookup>& definitions) {
    const auto type = TypeReader::read(reading, definitions);
    return ValueReader::read(type, reading, definitions, false);
}

}  // namespace

// The list form.

void ValueOpcode::write(const List& opcodes, const std::shared_ptr<StreamWriting>& writing) {
    // The count goes ahead even for an empty list, which is written as the number 0 alone.
    writing->writeUInt64(opcodes.size());
    for (const auto& opcode : opcodes) {
        // The kind is written here and not by the opcode's own write, so a reader can learn it
        // before it chooses the class whose read takes the rest.
        writing->writeUInt8(static_cast<uint8_t>(opcode->kind()));
        opcode->write(writing);
    }
}

// An encoder is made for each call and closed by endEncoding once the whole list is written; the
// blob is what that gives back.
Blob ValueOpcode::encode(const List& opcodes, const std::shared_ptr<StreamCodecInstancing>& codec) {
    if (!codec) throw ContainerErrors::unexpectedNullValue(Components::ValueOpcode, encodeLocation);
    const auto encoder = codec->createEncoder();
    write(opcodes, encoder);
    return encoder->endEncoding();
}

ValueOpcode::List ValueOpcode::decode(const Blob& blob, const std::shared_ptr<const DefinitionsLookup>& definitions,
                                      const std::shared_ptr<StreamCodecInstancing>& codec) {
    if (!codec) throw ContainerErrors::unexpectedNullValue(Components::ValueOpcode, decodeLocation);
    return ValueOpcodeReader::read(codec->createDecoder(blob), definitions);
}

// Document_Set.

ValueOpcodeDocumentSet::ValueOpcodeDocumentSet(Private, const ValueOpcodeKey& key, std::shared_ptr<Value> value)
    : ValueOpcode(ValueOpcodeKind::DocumentSet, key), value_(std::move(value)) {}

std::shared_ptr<const ValueOpcodeDocumentSet> ValueOpcodeDocumentSet::make(const ValueOpcodeKey& key,
                                                                           const std::shared_ptr<Value>& value) {
    refuseNull(value);
    return std::make_shared<const ValueOpcodeDocumentSet>(Private{}, key, Value::copy(value));
}

void ValueOpcodeDocumentSet::write(const std::shared_ptr<StreamWriting>& writing) const {
    // The key is written here but not taken by read, which gets it as an argument, already read.
    // The other write methods of the opcode classes start the same way.
    key().write(writing);
    writeTypedValue(value_, writing);
}

std::shared_ptr<const ValueOpcode> ValueOpcodeDocumentSet::read(
    const ValueOpcodeKey& key, const std::shared_ptr<StreamReading>& reading,
    const std::shared_ptr<const DefinitionsLookup>& definitions) {
    return make(key, readTypedValue(reading, definitions));
}

// Kinds 1 to 6.

template <ValueOpcodeKind Kind, class Operand>
std::shared_ptr<const ValueOpcodeAtPath<Kind, Operand>> ValueOpcodeAtPath<Kind, Operand>::make(
    const ValueOpcodeKey& key, const std::shared_ptr<const Path>& path, const std::shared_ptr<Operand>& value) {
    // Both pointers are tested before path->copy() uses one of them.
    refuseNull(path);
    refuseNull(value);
    return std::make_shared<const ValueOpcodeAtPath>(Private{}, key, path->copy(), copyOperand(value));
}

template <ValueOpcodeKind Kind, class Operand>
void ValueOpcodeAtPath<Kind, Operand>::write(const std::shared_ptr<StreamWriting>& writing) const {
    key().write(writing);
    path_->write(writing);
    writeTypedValue(value_, writing);
}

template <ValueOpcodeKind Kind, class Operand>
std::shared_ptr<const ValueOpcode> ValueOpcodeAtPath<Kind, Operand>::read(
    const ValueOpcodeKey& key, const std::shared_ptr<StreamReading>& reading,
    const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // Path and value are read in statements of their own, in the order of write. As arguments of
    // one make call they could be read in either order, since C++ leaves the order of evaluating
    // arguments open.
    const auto path = Path::read(reading, definitions);
    // The type in the stream decides what is read, so it can disagree with the kind: a map under
    // SetUnion is read as a map and then refused by the cast.
    const auto value = castOperand<Operand>(readTypedValue(reading, definitions));
    return make(key, path, value);
}

// The template's methods are defined in this source file, so other files can link only against the
// combinations instantiated here; a new kind of this shape needs its line as well.
template class ValueOpcodeAtPath<ValueOpcodeKind::DocumentUpdate, Value>;
template class ValueOpcodeAtPath<ValueOpcodeKind::SetUnion, ValueSet>;
template class ValueOpcodeAtPath<ValueOpcodeKind::SetSubtract, ValueSet>;
template class ValueOpcodeAtPath<ValueOpcodeKind::MapUnion, ValueMap>;
// Subtracting from a map takes a set, because only keys are named, not their values.
template class ValueOpcodeAtPath<ValueOpcodeKind::MapSubtract, ValueSet>;
template class ValueOpcodeAtPath<ValueOpcodeKind::MapUpdate, ValueMap>;

// XArray_Insert.

ValueOpcodeXArrayInsert::ValueOpcodeXArrayInsert(Private, const ValueOpcodeKey& key, std::shared_ptr<const Path> path,
                                                 const UUId& beforePosition, const UUId& position)
    : ValueOpcode(ValueOpcodeKind::XArrayInsert, key),
      path_(std::move(path)),
      beforePosition_(beforePosition),
      position_(position) {}

std::shared_ptr<const ValueOpcodeXArrayInsert> ValueOpcodeXArrayInsert::make(const ValueOpcodeKey& key,
                                                                             const std::shared_ptr<const Path>& path,
                                                                             const UUId& beforePosition,
                                                                             const UUId& position) {
    // Only the path can be null; the two positions are copied as given, with no check of one
    // against the other or against a document.
    refuseNull(path);
    return std::make_shared<const ValueOpcodeXArrayInsert>(Private{}, key, path->copy(), beforePosition, position);
}

void ValueOpcodeXArrayInsert::write(const std::shared_ptr<StreamWriting>& writing) const {
    key().write(writing);
    path_->write(writing);
    // Both positions have the same type, so a reader could not notice a swap: beforePosition goes
    // first here and is taken first in read.
    writing->writeUUId(beforePosition_);
    writing->writeUUId(position_);
}

std::shared_ptr<const ValueOpcode> ValueOpcodeXArrayInsert::read(
    const ValueOpcodeKey& key, const std::shared_ptr<StreamReading>& reading,
    const std::shared_ptr<const DefinitionsLookup>& definitions) {
    const auto path = Path::read(reading, definitions);
    const UUId beforePosition = reading->readUUId();
    const UUId position = reading->readUUId();
    return make(key, path, beforePosition, position);
}

// XArray_Update.

ValueOpcodeXArrayUpdate::ValueOpcodeXArrayUpdate(Private, const ValueOpcodeKey& key, std::shared_ptr<const Path> path,
                                                 const UUId& position, std::shared_ptr<Value> value)
    : ValueOpcode(ValueOpcodeKind::XArrayUpdate, key),
      path_(std::move(path)),
      position_(position),
      value_(std::move(value)) {}

std::shared_ptr<const ValueOpcodeXArrayUpdate> ValueOpcodeXArrayUpdate::make(const ValueOpcodeKey& key,
                                                                             const std::shared_ptr<const Path>& path,
                                                                             const UUId& position,
                                                                             const std::shared_ptr<Value>& value) {
    refuseNull(path);
    refuseNull(value);
    return std::make_shared<const ValueOpcodeXArrayUpdate>(Private{}, key, path->copy(), position, Value::copy(value));
}

void ValueOpcodeXArrayUpdate::write(const std::shared_ptr<StreamWriting>& writing) const {
    key().write(writing);
    path_->write(writing);
    writing->writeUUId(position_);
    writeTypedValue(value_, writing);
}

std::shared_ptr<const ValueOpcode> ValueOpcodeXArrayUpdate::read(
    const ValueOpcodeKey& key, const std::shared_ptr<StreamReading>& reading,
    const std::shared_ptr<const DefinitionsLookup>& definitions) {
    // Each of these reads moves the stream on, so path, position and value must come off in the
    // order write put them on.
    const auto path = Path::read(reading, definitions);
    const UUId position = reading->readUUId();
    const auto value = readTypedValue(reading, definitions);
    return make(key, path, position, value);
}

// XArray_Remove.

ValueOpcodeXArrayRemove::ValueOpcodeXArrayRemove(Private, const ValueOpcodeKey& key, std::shared_ptr<const Path> path,
                                                 const UUId& position)
    : ValueOpcode(ValueOpcodeKind::XArrayRemove, key), path_(std::move(path)), position_(position) {}

std::shared_ptr<const ValueOpcodeXArrayRemove> ValueOpcodeXArrayRemove::make(const ValueOpcodeKey& key,
                                                                             const std::shared_ptr<const Path>& path,
                                                                             const UUId& position) {
    refuseNull(path);
    return std::make_shared<const ValueOpcodeXArrayRemove>(Private{}, key, path->copy(), position);
}

void ValueOpcodeXArrayRemove::write(const std::shared_ptr<StreamWriting>& writing) const {
    // A removal needs no operand, so the record has no typed value and ends with the position.
    key().write(writing);
    path_->write(writing);
    writing->writeUUId(position_);
}

std::shared_ptr<const ValueOpcode> ValueOpcodeXArrayRemove::read(
    const ValueOpcodeKey& key, const std::shared_ptr<StreamReading>& reading,
    const std::shared_ptr<const DefinitionsLookup>& definitions) {
    const auto path = Path::read(reading, definitions);
    const UUId position = reading->readUUId();
    // In a list, the stream now stands at the next opcode's kind byte or, after the last opcode,
    // at the end of the list.
    return make(key, path, position);
}

}  // namespace Oktra
