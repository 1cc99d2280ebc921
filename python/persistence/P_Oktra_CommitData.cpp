/*
 * Gives Python the stored form of a commit: its header, its encoded bytes, and the opcodes or blob
 * ids decoded from those bytes on demand. Decoding needs a codec and the definitions, both passed
 * by the caller, and the result is not kept here, so a second call decodes again. Lists of records
 * come in through sort and go out through wrapCommitDatas.
 */
#include "P_Oktra_CommitData.h"

#include "Oktra_Commit.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_ValueOpcode.h"
#include "P_OktraCommitDatabasingMethods.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_CommitHeader.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_StreamCodecInstancing.h"
#include "P_Oktra_ValueOpcodes.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitData;

// Only a mutations commit carries opcodes: the data of the other types is empty and is not
// decoded.
bool carriesOpcodes(const CommitData& commitData) {
    // The header gives the type as a plain integer, so the enumerator is cast for the comparison.
    return commitData.header()->type() == static_cast<int32_t>(CommitType::Mutations);
}

// Callers test carriesOpcodes() first, so the empty data of other commit types does not reach the
// decoder.
ValueOpcode::List opcodesOf(const CommitData& commitData, const Instance<P_Oktra_StreamCodecInstancing>& codec,
                            const Instance<P_Oktra_DefinitionsConst>& definitions) {
    return ValueOpcode::decode(commitData.data(), definitions.shared(), codec.shared());
}

// A copy: the blob value handed out may be written in place, the record never is.
PyObject* data(PyObject* self) {
    return P_OktraEncoder::encodeBlob(Self::get(self).data());
}

PyObject* opcodes(PyObject* self, Instance<P_Oktra_StreamCodecInstancing> codec,
                  Instance<P_Oktra_DefinitionsConst> definitions) {
    const CommitData& commitData = Self::get(self);
    // An empty list instead of None lets a caller loop over the opcodes of a commit without
    // looking at its type.
    if (!carriesOpcodes(commitData)) return PyList_New(0);
    return wrapOpcodes(opcodesOf(commitData, codec, definitions));
}

PyObject* blobIds(PyObject* self, Instance<P_Oktra_StreamCodecInstancing> codec,
                  Instance<P_Oktra_DefinitionsConst> definitions) {
    const CommitData& commitData = Self::get(self);
    if (!carriesOpcodes(commitData)) return PySet_New(nullptr);
    // The ids are gathered from the decoded opcodes, so a blob named by two opcodes appears once
    // in the set.
    return P_OktraEncoder::encodeBlobIdSet(collectBlobIds(opcodesOf(commitData, codec, definitions)));
}

PyObject* sort(PyObject* commitDatas) {
    // A list or a tuple passes this check; a set or a generator does not, and gets a TypeError
    // that names its type.
    if (!PySequence_Check(commitDatas)) {
        PyErr_Format(PyExc_TypeError, "commit_datas must be a sequence, not %s", Py_TYPE(commitDatas)->tp_name);
        return nullptr;
    }
    // The wrappers are reduced to shared pointers, sorted, and wrapped again, so the answer is a
    // new list and the sequence given keeps its order.
    return wrapCommitDatas(CommitData::sort(sharedOfSequence<Self>(commitDatas, "CommitData")));
}

const auto methods = methodTable(
    method<commitHeaderOf<Self>, "header($self)\n--\n\nReturn the header.">(),
    method<data, "data($self)\n--\n\nReturn the blob of the encoded opcodes.">(),
    method<opcodes, "opcodes($self, stream_codec_instancing, definitions)\n--\n\nReturn the list of opcodes.">(),
    method<blobIds,
           "blob_ids($self, stream_codec_instancing, definitions)\n--\n\nReturn the set of blob_id referenced by "
           "the opcodes.">(),
    staticMethod<sort, "sort(commit_datas)\n--\n\nReturn the list of CommitDatas topologically sorted.">());

}  // namespace

PyObject* wrapCommitDatas(const std::vector<std::shared_ptr<const CommitData>>& commitDatas) {
    return wrapList(commitDatas, [](const std::shared_ptr<const CommitData>& commitData) {
        return P_Oktra_CommitData::wrap(commitData);
    });
}

const ClassSpec P_Oktra_CommitData::spec = {
    "pyoktra.CommitData",
    "A class used to represent data associated with a commit during the\nsynchronization of two databases.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitData(PyObject* module) {
    return P_Oktra_CommitData::registerType(module);
}

}  // namespace Oktra::Python
