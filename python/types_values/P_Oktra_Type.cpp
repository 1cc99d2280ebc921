/*
 * Offers operations on data model types as static methods of a class that has no instances of its
 * own, with the built-in types attached as class constants. Each operation unwraps its Python
 * arguments to shared runtime objects, calls the matching reader, writer or sizer, and encodes the
 * result back. Types can go through a blob with encode and decode, or through a stream the caller
 * supplies with write and read.
 */
#include "P_Oktra_Type.h"

#include <memory>

#include "Oktra_BlobIdCollector.h"
#include "Oktra_Definitions.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_Hashing.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_TypeReader.h"
#include "Oktra_TypeSizer.h"
#include "Oktra_TypeWriter.h"
#include "Oktra_Types.h"
#include "Oktra_ValueBlob.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapping.h"
#include "P_Oktra_Arguments.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_Hashing.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamSizing.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

// The digest of the runtime id alone. A given hasher is reset first and keeps the state of
// having been fed the 16 bytes; without one, a new SHA-1 hasher.
PyObject* hexdigest(PyObject* typeObject, Instance<P_Oktra_Hashing> hashingObject) {
    const std::shared_ptr<const Type> type = typeFromObjectChecked(typeObject);
    // An omitted hashing argument arrives as an empty Instance, which tests false. The default is
    // a fresh SHA-1 hasher, so calls without one share no state; its digest is 20 bytes, shown as
    // 40 hex characters.
    const std::shared_ptr<Hashing> hashing =
        hashingObject ? hashingObject.shared() : std::shared_ptr<Hashing>(HashSHA1::make());
    const UUId::Bytes bytes = type->runtimeId().bytes();
    // Without the reset, bytes fed to the caller's hasher earlier would enter the digest, and the
    // same type could give different results.
    hashing->reset();
    hashing->update(bytes.data(), bytes.size());
    return P_OktraEncoder::encodeString(hashing->hexdigest());
}

// Shared by encode and decode so that leaving the codec out of both picks the same binary codec. A
// caller who passes one to encode has to pass a matching one to decode.
std::shared_ptr<StreamCodecInstancing> codecOf(Instance<P_Oktra_StreamCodecInstancing> codec) {
    return codec ? codec.shared() : StreamBinaryCodec::instance();
}

PyObject* decode(Instance<P_Oktra_ValueBlob> blob, Instance<P_Oktra_DefinitionsConst> definitions,
                 Instance<P_Oktra_StreamCodecInstancing> codec) {
    // The definitions go to the reader along with the bytes, and no default is supplied for them,
    // unlike the codec. The blob's wrapper yields a shared runtime blob, whose value holds the
    // bytes to decode.
    return wrapType(TypeReader::decode(blob.shared()->value(), codecOf(codec), definitions.shared()));
}

PyObject* encode(PyObject* typeObject, Instance<P_Oktra_StreamCodecInstancing> codec) {
    return P_OktraEncoder::encodeBlob(TypeWriter::encode(typeFromObjectChecked(typeObject), codecOf(codec)));
}

PyObject* read(Instance<P_Oktra_StreamReading> reading, Instance<P_Oktra_DefinitionsConst> definitions) {
    // No codec is chosen here: the reading object passed in is used as it is, and the same holds
    // for write and its writing object.
    return wrapType(TypeReader::read(reading.shared(), definitions.shared()));
}

PyObject* write(PyObject* typeObject, Instance<P_Oktra_StreamWriting> writing) {
    TypeWriter::write(typeFromObjectChecked(typeObject), writing.shared());
    Py_RETURN_NONE;
}

PyObject* isSized(PyObject* typeObject) {
    return PyBool_FromLong(TypeSizer::isSized(typeFromObjectChecked(typeObject)));
}

PyObject* sizeOf(PyObject* typeObject, Instance<P_Oktra_StreamSizing> sizing) {
    // The sizer takes the sizing object by reference. The temporary shared pointer lives until the
    // end of the full expression, so the object stays alive during the call.
    return P_OktraEncoder::encodeUInt64(TypeSizer::sizeOf(typeFromObjectChecked(typeObject), *sizing.shared()));
}

// True when a value of the type can hold a blob_id somewhere.
PyObject* useBlobId(PyObject* typeObject) {
    return P_OktraEncoder::encodeBool(typeMayHoldBlobId(typeFromObjectChecked(typeObject)));
}

// These are static methods because a type reaches them as an ordinary first argument, an object of
// some type wrapper class, and not as self.
const auto methods = methodTable(
    staticMethod<hexdigest, "hexdigest(type, *, hashing=None)\n--\n\nReturn the hexdigest of the type.">(),
    staticMethod<
        decode,
        "decode(blob, definitions, *, stream_codec_instancing=None)\n--\n\nReturn the type decoded from the blob.">(),
    staticMethod<encode, "encode(type, *, stream_codec_instancing=None)\n--\n\nReturn the encoded type as a blob.">(),
    staticMethod<read, "read(stream_reading, definitions)\n--\n\nReturn the type read from the stream.">(),
    staticMethod<write, "write(type, stream_writing)\n--\n\nWrite the type to the stream.">(),
    staticMethod<isSized, "is_sized(type)\n--\n\nReturn True when every value of the type has the same size.">(),
    staticMethod<sizeOf, "size_of(type, stream_sizing)\n--\n\nReturn the encoded size of the type\'s values.">(),
    staticMethod<useBlobId, "use_blob_id(type)\n--\n\nReturn True if the type may contain a blob_id.">());

}  // namespace

const ClassSpec P_Oktra_Type::spec = {
    "pyoktra.Type",
    "A utility class to handle type representation.\n\nNote: Not directly instantiable.",
    methods.data(),
};

// COMMIT_ID is set before BLOB_ID: the attribute order is part of the class as Python lists it.
bool P_Oktra_Type::attachConstants(PyTypeObject* type) {
    // The order of the rows is the order in which the attributes are set, so a new constant should
    // be placed with that in mind.
    const std::pair<const char*, std::shared_ptr<const Type>> constants[] = {
        {"VOID", TypeVoid::instance()},
        {"BOOL", TypeBool::instance()},
        {"UINT8", TypeUInt8::instance()},
        {"UINT16", TypeUInt16::instance()},
        {"UINT32", TypeUInt32::instance()},
        {"UINT64", TypeUInt64::instance()},
        {"INT8", TypeInt8::instance()},
        {"INT16", TypeInt16::instance()},
        {"INT32", TypeInt32::instance()},
        {"INT64", TypeInt64::instance()},
        {"FLOAT", TypeFloat::instance()},
        {"DOUBLE", TypeDouble::instance()},
        {"COMMIT_ID", TypeCommitId::instance()},
        {"BLOB_ID", TypeBlobId::instance()},
        {"UUID", TypeUUId::instance()},
        {"STRING", TypeString::instance()},
        {"BLOB", TypeBlob::instance()},
        {"ANY", TypeAny::instance()},
        {"ANY_CONCEPT", TypeAnyConcept::instance()},
    };
    // Stops at the first constant that cannot be set and reports failure; those set before it are
    // not removed.
    for (const auto& [name, constant] : constants)
        if (!setClassConstant(type, name, wrapType(constant))) return false;
    return true;
}

bool registerType(PyObject* module) {
    // The class qualifier matters: it selects the member inherited by P_Oktra_Type, where the bare
    // name would call this function again without end.
    return P_Oktra_Type::registerType(module);
}

}  // namespace Oktra::Python
