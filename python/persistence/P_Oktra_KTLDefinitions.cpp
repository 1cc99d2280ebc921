/*
 * Gives Python a KTL definitions model together with its ways in and out: runtime definitions, a
 * binary blob, a stream, JSON, Bson and rendered KTL text. Static methods build a new model and
 * pass it through wrapDefinitions, and instance methods read the model held by self and encode
 * what they find. Codec arguments go through codecOf, which supplies the default. Nothing here
 * alters a model once it is wrapped, so wrappers can share it and its elements.
 */
#include "P_Oktra_KTLDefinitions.h"

#include "Oktra_AttachmentFunctionPool.h"
#include "Oktra_Definitions.h"
#include "Oktra_DefinitionsToKTLDefinitions.h"
#include "Oktra_FunctionPool.h"
#include "Oktra_JsonKTLDefinitionsDecoder.h"
#include "Oktra_JsonKTLDefinitionsEncoder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsReader.h"
#include "Oktra_KTLDefinitionsRenderConfiguration.h"
#include "Oktra_KTLDefinitionsRenderer.h"
#include "Oktra_KTLDefinitionsRendererHtml.h"
#include "Oktra_KTLDefinitionsRendererText.h"
#include "Oktra_KTLDefinitionsToDefinitions.h"
#include "Oktra_KTLDefinitionsWriter.h"
#include "Oktra_KTLRuntimeIds.h"
#include "Oktra_StreamTokenBinaryCodec.h"
#include "Oktra_ValueBlob.h"
#include "P_Oktra_AttachmentFunctionPool.h"
#include "P_Oktra_Definitions.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_FunctionPool.h"
#include "P_Oktra_KTLAttachment.h"
#include "P_Oktra_KTLAttachmentFunctionPool.h"
#include "P_Oktra_KTLClub.h"
#include "P_Oktra_KTLConcept.h"
#include "P_Oktra_KTLElementMethods.h"
#include "P_Oktra_KTLEnumeration.h"
#include "P_Oktra_KTLFunctionPool.h"
#include "P_Oktra_KTLStructure.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_StreamReading.h"
#include "P_Oktra_StreamWriting.h"
#include "P_Oktra_ValueBlob.h"

namespace Oktra::Python {

namespace {

// The reference points into the model that self holds, so use it only while self is alive; code
// that hands the model on takes shared(self) instead.
const KTLDefinitions& get(PyObject* self) {
    return P_Oktra_KTLDefinitions::get(self);
}

// The factories hand over a model that is still mutable. Moving it into the wrapper, whose runtime
// type is const KTLDefinitions, makes it read-only from here on.
PyObject* wrapDefinitions(std::shared_ptr<KTLDefinitions> definitions) {
    return P_Oktra_KTLDefinitions::wrap(std::move(definitions));
}

using CodecArgument = Instance<P_Oktra_StreamCodecInstancing>;

// The given codec, or the one of the binary form when none is given.
std::shared_ptr<StreamCodecInstancing> codecOf(CodecArgument codec) {
    // encode() and decode() both come through here, so a blob written without naming a codec is
    // read back with the same one when none is named there either. A blob written with another
    // codec needs that codec passed to decode() as well.
    return codec ? codec.shared() : StreamTokenBinaryCodec::instance();
}

// This accessor and the six below build a new list on each call. A caller that sorts or extends
// the list leaves the model as it was, though the elements inside are the model's own.
PyObject* concepts(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLConcept>(get(self).concepts);
}
PyObject* clubs(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLClub>(get(self).clubs);
}
PyObject* enumerations(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLEnumeration>(get(self).enumerations);
}
PyObject* structures(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLStructure>(get(self).structures);
}
PyObject* attachments(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLAttachment>(get(self).attachments);
}
PyObject* functionPools(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLFunctionPool>(get(self).functionPools);
}
PyObject* attachmentFunctionPools(PyObject* self) {
    return wrapKTLElements<P_Oktra_KTLAttachmentFunctionPool>(get(self).attachmentFunctionPools);
}

using DefinitionsArgument = Instance<P_Oktra_DefinitionsConst>;

// The overload of convert is picked by the arguments: definitions alone here, a pool followed by
// definitions in the two functions below.
PyObject* fromDefinitions(DefinitionsArgument definitions) {
    return wrapDefinitions(DefinitionsToKTLDefinitions::convert(definitions.shared()));
}
PyObject* fromFunctionPool(Instance<P_Oktra_FunctionPool> pool, DefinitionsArgument definitions) {
    return wrapDefinitions(DefinitionsToKTLDefinitions::convert(pool.shared(), definitions.shared()));
}
PyObject* fromAttachmentFunctionPool(Instance<P_Oktra_AttachmentFunctionPool> pool, DefinitionsArgument definitions) {
    return wrapDefinitions(DefinitionsToKTLDefinitions::convert(pool.shared(), definitions.shared()));
}
// The way back yields the P_Oktra_Definitions class, whereas the from_* functions accept
// P_Oktra_DefinitionsConst.
PyObject* toDefinitions(PyObject* self) {
    return P_Oktra_Definitions::wrap(KTLDefinitionsToDefinitions::convert(P_Oktra_KTLDefinitions::shared(self)));
}

PyObject* encode(PyObject* self, CodecArgument codec) {
    // The result of the check below is not used, so it can stop the encoding only by throwing. It
    // has to stay ahead of the writer, or a blob would be built before the ids are looked at.
    const auto& definitions = P_Oktra_KTLDefinitions::shared(self);
    // A stored model without its ids could not be matched with the registry it came from.
    checkKTLRuntimeIds(*definitions, "encode");
    return P_OktraEncoder::encodeBlob(KTLDefinitionsWriter::encode(definitions, codecOf(codec)));
}
PyObject* decode(Instance<P_Oktra_ValueBlob> blob, CodecArgument codec) {
    return wrapDefinitions(KTLDefinitionsReader::decode(blob.get().value(), codecOf(codec)));
}
// The caller's stream chose its codec; no runtime id is checked.
PyObject* writeDefinitions(PyObject* self, Instance<P_Oktra_StreamWriting> writing) {
    // The stream carries the output, so there is nothing to return but None.
    KTLDefinitionsWriter::write(P_Oktra_KTLDefinitions::shared(self), writing.shared());
    Py_RETURN_NONE;
}
PyObject* readDefinitions(Instance<P_Oktra_StreamReading> reading) {
    return wrapDefinitions(KTLDefinitionsReader::read(reading.shared()));
}

// The attachments asked for, each checked before anything is rendered; false with a TypeError.
bool collectAttachments(PyObject* sequence, std::vector<std::shared_ptr<const KTLAttachment>>& out) {
    // This test looks only at the sequence protocol. A str passes it and is refused further down
    // at its first character, while a set or a dict is refused here.
    if (!PySequence_Check(sequence)) {
        PyErr_Format(PyExc_TypeError, "attachments must be a sequence, not %s", Py_TYPE(sequence)->tp_name);
        return false;
    }
    // The length is read once. If a sequence shrinks while it is being walked, the item call below
    // fails with its own Python error and the function returns false.
    const Py_ssize_t size = PySequence_Size(sequence);
    // A negative size means that the length call itself failed and has already set the Python
    // error, so none is set here.
    if (size < 0) return false;
    out.reserve(static_cast<size_t>(size));
    for (Py_ssize_t index = 0; index < size; ++index) {
        // PySequence_GetItem returns a new reference, which OwnedObject releases at the end of
        // each turn, on the early returns too.
        OwnedObject item(PySequence_GetItem(sequence, index));
        if (!item) return false;
        // The position in the message counts from 0: for [attachment, 3] the first turn passes and
        // the second reports index 1 and the type int.
        if (!P_Oktra_KTLAttachment::check(item.get())) {
            PyErr_Format(PyExc_TypeError, "element at index %zd must be a KTLAttachment, not %s", index,
                         Py_TYPE(item.get())->tp_name);
            return false;
        }
        // The shared pointer keeps the attachment alive after the item's reference is dropped.
        // Order and duplicates are kept as the caller gave them.
        out.push_back(P_Oktra_KTLAttachment::shared(item.get()));
    }
    return true;
}

// Attachments are collected before the configuration and the renderer are made, so a bad argument
// returns null with the error set and no rendering work done.
PyObject* toKtl(PyObject* self, bool showDocumentation, bool showRuntimeId, bool html, PyObject* attachmentList) {
    std::vector<std::shared_ptr<const KTLAttachment>> selected;
    // A null pointer skips the collection and an empty sequence adds nothing to it. Both leave
    // `selected` empty, which the renderer takes as a request for all attachments.
    if (attachmentList != nullptr && !collectAttachments(attachmentList, selected)) return nullptr;
    const auto configuration = KTLDefinitionsRenderConfiguration::make(showDocumentation, showRuntimeId);
    // The same configuration goes to the rendering and to renderKTLDefinitions below, so both work
    // from the same two display flags. The html flag decides only which rendering is made.
    const auto rendering =
        html ? KTLDefinitionsRendererHtml::make(configuration) : KTLDefinitionsRendererText::make(configuration);
    return P_OktraEncoder::encodeString(
        renderKTLDefinitions(P_Oktra_KTLDefinitions::shared(self), configuration, rendering, selected));
}

PyObject* jsonEncode(PyObject* self, int indent) {
    return P_OktraEncoder::encodeString(
        JsonKTLDefinitionsEncoder::jsonEncode(P_Oktra_KTLDefinitions::shared(self), indent));
}
PyObject* jsonDecode(std::string text) {
    return wrapDefinitions(JsonKTLDefinitionsDecoder::jsonDecode(text));
}
// Bson is binary, so it travels as a blob in both directions, where the JSON pair uses a string.
PyObject* bsonEncode(PyObject* self) {
    return P_OktraEncoder::encodeBlob(JsonKTLDefinitionsEncoder::bsonEncode(P_Oktra_KTLDefinitions::shared(self)));
}
PyObject* bsonDecode(Instance<P_Oktra_ValueBlob> blob) {
    return wrapDefinitions(JsonKTLDefinitionsDecoder::bsonDecode(blob.get().value()));
}

// Each text names the Python arguments, and they can meet the C++ parameters only by position,
// since C++ parameter names are not visible to a template. Keep both in the same order: exchanging
// show_documentation and show_runtime_id in one place would still compile, as both are bool, and
// would swap their effect.
const auto methods = methodTable(
    method<concepts, "concepts($self)\n--\n\nReturn the list of concepts.">(),
    method<clubs, "clubs($self)\n--\n\nReturn the list of clubs.">(),
    method<enumerations, "enumerations($self)\n--\n\nReturn the list of enumerations.">(),
    method<structures, "structures($self)\n--\n\nReturn the list of structures.">(),
    method<attachments, "attachments($self)\n--\n\nReturn the list of attachments.">(),
    method<functionPools, "function_pools($self)\n--\n\nReturn the list of function pools.">(),
    method<attachmentFunctionPools,
           "attachment_function_pools($self)\n--\n\nReturn the list of attachment function pools.">(),
    staticMethod<fromDefinitions, "from_definitions(definitions)\n--\n\nConvert to KTL Definitions.">(),
    staticMethod<fromFunctionPool,
                 "from_function_pool(function_pool, definitions)\n--\n\nConvert to KTL Definitions.">(),
    staticMethod<fromAttachmentFunctionPool,
                 "from_attachment_function_pool(attachment_function_pool, definitions)\n--\n\nConvert to KTL "
                 "Definitions.">(),
    method<toDefinitions, "to_definitions($self)\n--\n\nReturn a Definitions by converting all KTL definitions.">(),
    // Every argument is keyword-only although the documented line shows no "*".
    method<toKtl,
           "to_ktl($self,  show_documentation=True, show_runtime_id=False, html=False, attachments=None)\n--\n\n"
           "Return the definitions in the KTL language (DSL) sorted by attachment dependencies.\nAll attachments are "
           "used, if the parameter attachments is not specified or empty.",
           "to_ktl($self, *, show_documentation=True, show_runtime_id=False, html=False, attachments=None)\n--\n\n">(),
    method<encode,
           "encode($self, *, stream_codec_instancing=None)\n--\n\nReturn the blob that encodes the definitions with "
           "a\nStreamTokenBinaryCodec if not specified.">(),
    staticMethod<decode,
                 "decode(blob, *, stream_codec_instancing=None)\n--\n\nReturn the decoded KTLDefinitions "
                 "with a StreamTokenBinaryCodec\nif not specified.">(),
    // indent is an int: None is refused, and omitted it is -1, the compact form.
    method<writeDefinitions,
           "write($self, stream_writing)\n--\n\nWrite the definitions with the StreamWriting interface.">(),
    staticMethod<readDefinitions, "read(stream_reading)\n--\n\nReturn a KTLDefinitions.">(),
    method<jsonEncode,
           "json_encode($self, indent=None)\n--\n\nEncode and return the definitions in a JSON encoded string.\nIf "
           "indent is specified, the string is pretty printed.",
           "json_encode($self, indent=-1)\n--\n\n">(),
    staticMethod<jsonDecode, "json_decode(json_string)\n--\n\nReturn a KTLDefinitions from a JSON encoded string.">(),
    method<bsonEncode, "bson_encode($self)\n--\n\nReturn the definitions in bson.">(),
    staticMethod<bsonDecode, "bson_decode(blob)\n--\n\nReturn a KTLDefinitions from a bson encoded blob.">());

}  // namespace

// The null last field means that this class supplies no slots of its own, so unlike the clubs and
// concepts it has no KTL text as its repr(). The methods field is a bare pointer, so the table
// must remain a static object.
const ClassSpec P_Oktra_KTLDefinitions::spec = {
    "pyoktra.KTLDefinitions",
    "A class used to represent KTL definitions. Available representations are\nplain-text, HTML, JSON, Bson, "
    "binary. Use the static factory method to get the\ndefinitions from various representation.\n\nNote: Not "
    "directly instantiable.",
    methods.data(),
    nullptr,
};

bool registerKTLDefinitions(PyObject* module) {
    return P_Oktra_KTLDefinitions::registerType(module);
}

}  // namespace Oktra::Python
