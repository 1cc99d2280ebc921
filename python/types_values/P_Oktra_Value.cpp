/*
 * Gathers the operations on runtime values as static methods of one Python class: creation,
 * copying, hashing, collecting blob ids, and conversion to and from plain Python data, streams,
 * blobs, JSON and Bson. Most functions follow one path: the Python arguments are checked and
 * unwrapped into runtime objects, the runtime or a decoder does the work, and the result is
 * wrapped or encoded for Python. The decoding functions that are given a type also need
 * definitions, which they pass on as a lookup. No state is kept between calls.
 */
#include "P_Oktra_Value.h"

#include <memory>

#include "Oktra_BlobIdCollector.h"
#include "Oktra_CommitMutableState.h"
#include "Oktra_Definitions.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_Hashing.h"
#include "Oktra_JsonValueDecoder.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_Nexter.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Type.h"
#include "Oktra_TypeConcept.h"
#include "Oktra_TypeKey.h"
#include "Oktra_TypeStructure.h"
#include "Oktra_UUId.h"
#include "Oktra_Value.h"
#include "Oktra_ValueBlob.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueReader.h"
#include "Oktra_ValueStructure.h"
#include "Oktra_ValueWriter.h"
#include "P_OktraCheckValue.h"
#include "P_OktraDecoder.h"
#include "P_OktraDeepDecoder.h"
#include "P_OktraEncoder.h"
#include "P_OktraEncoderDeep.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_CommitMutableState.h"
#include "P_Oktra_CommitState.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_Hashing.h"
#include "P_Oktra_Path.h"
#include "P_Oktra_PathConst.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_TypeStructure.h"
#include "P_Oktra_ValueBlob.h"
#include "P_Oktra_ValueProgram.h"
#include "P_Oktra_ValueStructure.h"

namespace Oktra::Python {

namespace {

// A key names an instance of a concept: neither a club nor any_concept can give one.
PyObject* createKey(const std::shared_ptr<const TypeKey>& typeKey, PyObject* initial) {
    // Tested before either way of making the key, so leaving out the initial value does not get
    // round it. The cast to TypeConcept further down relies on it too.
    if (!typeKey->isConcept()) {
        PyErr_Format(PyExc_TypeError, "%s is not a concept in %s", typeKey->elementType()->representation().c_str(),
                     typeKey->representation().c_str());
        return nullptr;
    }
    // None counts as no initial value, just as in create. Otherwise the initial object must pass
    // checkUUId and becomes the instance the key names.
    if (initial == nullptr || initial == Py_None) return wrapValue(ValueKey::make(typeKey));
    return wrapValue(ValueKey::make(typeKey, TypeConcept::cast(typeKey->elementType()), checkUUId(initial)));
}

// The default value of the type, or the initial value decoded under the path "create".
PyObject* create(PyObject* typeObject, PyObject* initial) {
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    // Keys branch off before the general cases because they need the concept test, and because
    // their initial value is a UUId rather than data to decode against the type.
    if (type->typeCode() == TypeCode::Key) return createKey(TypeKey::cast(type), initial);
    if (initial == nullptr || initial == Py_None) return wrapValue(Value::create(type));
    P_OktraDecoder decoder("create");
    return wrapValue(decoder.decode(initial, type));
}

PyObject* copy(PyObject* valueObject) {
    return wrapValue(Value::copy(valueFromObjectChecked(valueObject)));
}

// A new value of the same type that follows the given one, which stays as it is.
PyObject* succ(PyObject* valueObject) {
    return wrapValue(Nexter::next(valueFromObjectChecked(valueObject)));
}

// The digest of the type's runtime id followed by the value's "StreamBinary" form. A given
// hasher is reset first, so the same value always gives the same digest.
PyObject* hexdigest(PyObject* valueObject, Instance<P_Oktra_Hashing> hashingObject) {
    const std::shared_ptr<Value> value = valueFromObjectChecked(valueObject);
    // A given hasher is shared, not copied: after the call it holds the state of this value, and
    // what it had taken in before is lost. Without one, a new SHA-1 hasher serves this call alone.
    // The explicit conversion gives both arms the same type.
    const std::shared_ptr<Hashing> hashing =
        hashingObject ? hashingObject.shared() : std::shared_ptr<Hashing>(HashSHA1::make());
    ValueWriter::hash(value, hashing);
    return P_OktraEncoder::encodeString(hashing->hexdigest());
}

// Without a Python object of a value class: the kind follows the object's Python class.
PyObject* deduce(PyObject* object) {
    P_OktraDecoder decoder;
    // There is no target type to decode against, hence decodeObject instead of the decode that
    // create calls.
    return wrapValue(decoder.decodeObject(object));
}

// Encoding and decoding share this default, so a blob encoded without a codec can be decoded
// without one. If a codec was named for encode, the same one has to be named for decode.
const std::shared_ptr<StreamCodecInstancing>& codecOf(Instance<P_Oktra_StreamCodecInstancing> codec) {
    return codec ? codec.shared() : StreamBinaryCodec::instance();
}

// Turns the definitions into the lookup interface the decoders take. It has no fallback like that
// of codecOf, since definitions is a required argument of each method that calls it.
std::shared_ptr<const DefinitionsLookup> lookupOf(Instance<P_Oktra_DefinitionsConst> definitions) {
    return definitions.shared();
}

PyObject* loads(PyObject* object, PyObject* typeObject, Instance<P_Oktra_DefinitionsConst> definitions) {
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    // Serves only as the path passed to the deep decoder; its own decode functions are not called.
    P_OktraDecoder path;
    return wrapValue(P_OktraDeepDecoder::decodeValue(path, object, type, lookupOf(definitions)));
}

// The counterpart of loads: the flag goes on to the deep encoder, which chooses the form of the
// plain data.
PyObject* dumps(PyObject* valueObject, bool json) {
    return P_OktraEncoderDeep::encodeValue(valueFromObjectChecked(valueObject), json);
}

PyObject* encode(PyObject* valueObject, Instance<P_Oktra_StreamCodecInstancing> codec) {
    const std::shared_ptr<Value> value = valueFromObjectChecked(valueObject);
    return P_OktraEncoder::encodeBlob(ValueWriter::encode(value, codecOf(codec)));
}

PyObject* decode(Instance<P_Oktra_ValueBlob> blob, PyObject* typeObject, Instance<P_Oktra_DefinitionsConst> definitions,
                 Instance<P_Oktra_StreamCodecInstancing> codec, bool packSized) {
    // A wrong type object is refused here, before the blob is decoded.
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    // This function and jsonDecode finish with encodeOrWrapValue, while loads, read and bsonDecode
    // use wrapValue, so the two groups need not return the same kind of Python object for the same
    // type.
    return P_OktraEncoder::encodeOrWrapValue(
        ValueReader::decode(blob.shared()->value(), codecOf(codec), type, lookupOf(definitions), packSized));
}

// Writes into the caller's stream object, which is shared, so successive calls on one stream go to
// the same destination. read takes its stream in the same way.
PyObject* write(PyObject* valueObject, Instance<P_Oktra_StreamWriting> writing) {
    ValueWriter::write(valueFromObjectChecked(valueObject), writing.shared());
    Py_RETURN_NONE;
}

PyObject* read(PyObject* typeObject, Instance<P_Oktra_StreamReading> reading,
               Instance<P_Oktra_DefinitionsConst> definitions, bool packSized) {
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    return wrapValue(ValueReader::read(type, reading.shared(), lookupOf(definitions), packSized));
}

PyObject* jsonEncode(PyObject* valueObject, int indent) {
    // Filled in by the callback below. If building the string fails, the null is returned as it
    // is, which is how the Python C API signals a raised exception.
    PyObject* text = nullptr;
    // The encoder only lends its text: the callback must build the Python string from the view
    // before it returns and must not keep the view. The flag selects the builder for pure ASCII
    // text, where one byte is one character.
    JsonValueEncoder::encodeLent(
        valueFromObjectChecked(valueObject), indent,
        [&text](std::string_view lent, bool ascii) { text = ascii ? newAsciiText(lent) : newText(lent); });
    return text;
}

PyObject* jsonDecode(std::string_view text, PyObject* typeObject, Instance<P_Oktra_DefinitionsConst> definitions) {
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    return P_OktraEncoder::encodeOrWrapValue(JsonValueDecoder::decode(text, type, lookupOf(definitions)));
}

// The parameter types limit both Bson functions to structures, which suits a format whose top
// level is a document of named elements.
PyObject* bsonEncode(Instance<P_Oktra_ValueStructure> value) {
    return P_OktraEncoder::encodeBlob(JsonValueEncoder::encodeBson(value.shared()));
}

PyObject* bsonDecode(Instance<P_Oktra_ValueBlob> blob, Instance<P_Oktra_TypeStructure> typeStructure,
                     Instance<P_Oktra_DefinitionsConst> definitions) {
    return wrapValue(
        JsonValueDecoder::decodeBson(blob.shared()->value(), typeStructure.shared(), lookupOf(definitions)));
}

// The blob ids inside a value, named by the components of a path, or carried by the opcodes of
// a program, of the programs a commit state evaluated or of a mutable state's pending ones; the
// invalid id is never among them. Anything else is refused as not a value.
PyObject* collectBlobIds(PyObject* object) {
    // The classes are tested one after another, and the value conversion must stay last because it
    // raises for whatever is not a value. Both path classes are converted to a shared const Path
    // so that they reach the same runtime overload, and the Oktra:: prefix names the runtime's
    // functions rather than this one of the same name.
    if (P_Oktra_Path::check(object))
        return P_OktraEncoder::encodeBlobIdSet(
            Oktra::collectBlobIds(std::shared_ptr<const Path>(P_Oktra_Path::shared(object))));
    if (P_Oktra_PathConst::check(object))
        return P_OktraEncoder::encodeBlobIdSet(
            Oktra::collectBlobIds(std::shared_ptr<const Path>(P_Oktra_PathConst::shared(object))));
    if (P_Oktra_ValueProgram::check(object))
        return P_OktraEncoder::encodeBlobIdSet(Oktra::collectBlobIds(P_Oktra_ValueProgram::shared(object)));
    // A commit state has its own collecting function and is passed by reference, unlike the
    // mutable state below, which is reduced to its program first.
    if (P_Oktra_CommitState::check(object))
        return P_OktraEncoder::encodeBlobIdSet(collectStateBlobIds(P_Oktra_CommitState::get(object)));
    if (P_Oktra_CommitMutableState::check(object))
        return P_OktraEncoder::encodeBlobIdSet(Oktra::collectBlobIds(
            std::shared_ptr<const ValueProgram>(P_Oktra_CommitMutableState::get(object).program())));
    return P_OktraEncoder::encodeBlobIdSet(Oktra::collectBlobIds(valueFromObjectChecked(object)));
}

// These are static methods, so no function takes a self and calls are made on the class, as in
// Value.create(type).
const auto methods = methodTable(
    staticMethod<create, "create(type, initial_value=None)\n--\n\nReturn a new value of the type.">(),
    staticMethod<deduce, "deduce(value)\n--\n\nReturn a value deduced from the Python object.">(),
    staticMethod<copy, "copy(value)\n--\n\nReturn a deep copy.">(),
    staticMethod<hexdigest, "hexdigest(value, *, hashing=None)\n--\n\nReturn the hexdigest of the value.">(),
    staticMethod<loads, "loads(object, type, definitions)\n--\n\nReturn a value by decoding the Python object.">(),
    staticMethod<dumps, "dumps(value, *, json=False)\n--\n\nReturn the value as plain Python data.">(),
    staticMethod<encode, "encode(value, *, stream_codec_instancing=None)\n--\n\nReturn the encoded value as a blob.">(),
    staticMethod<decode,
                 "decode(blob, type, definitions, *, stream_codec_instancing=None, pack_sized=False)\n--\n\n"
                 "Return the value decoded from the blob.">(),
    staticMethod<write, "write(value, stream_writing)\n--\n\nWrite the value to the stream.">(),
    staticMethod<
        read,
        "read(type, stream_reading, definitions, *, pack_sized=False)\n--\n\nReturn the value read from the stream.">(),
    staticMethod<jsonEncode, "json_encode(value, indent=-1)\n--\n\nReturn the JSON text of the value.">(),
    staticMethod<jsonDecode, "json_decode(string, type, definitions)\n--\n\nReturn the value of the JSON text.">(),
    staticMethod<bsonEncode, "bson_encode(value)\n--\n\nReturn the Bson document of the structure as a blob.">(),
    staticMethod<bsonDecode,
                 "bson_decode(blob, type_structure, definitions)\n--\n\nReturn the structure of the Bson document.">(),
    staticMethod<succ, "succ(value)\n--\n\nReturn the successor of the value.">(),
    staticMethod<collectBlobIds,
                 "collect_blob_ids(object)\n--\n\nReturn the set of blob_id referenced by the "
                 "object.">());

}  // namespace

// The last member of the other specs, the slot table, is left out here and takes its default, as
// the class offers nothing but static methods.
const ClassSpec P_Oktra_Value::spec = {
    "pyoktra.Value",
    "A utility class to handle value instantiation and representation.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerValue(PyObject* module) {
    return P_Oktra_Value::registerType(module);
}

}  // namespace Oktra::Python
