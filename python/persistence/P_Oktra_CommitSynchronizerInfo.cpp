/*
 * Exposes the result of one commit synchronization to Python. Each accessor reads the record held
 * by the Python object and builds its answer from it: a bool, or a transmit object for one
 * direction. The accessors are collected in a method table, the class spec points at that table,
 * and the register function adds the type to a module.
 */
#include "P_Oktra_CommitSynchronizerInfo.h"

#include "P_OktraEncoder.h"
#include "P_Oktra_CommitSynchronizerInfoTransmit.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitSynchronizerInfo;

PyObject* needTransmit(PyObject* self) {
    return P_OktraEncoder::encodeBool(Self::get(self).needTransmit);
}
PyObject* fetch(PyObject* self) {
    return P_Oktra_CommitSynchronizerInfoTransmit::wrap(Self::get(self).fetch);
}
PyObject* push(PyObject* self) {
    return P_Oktra_CommitSynchronizerInfoTransmit::wrap(Self::get(self).push);
}
PyObject* updatedDefinitions(PyObject* self) {
    const CommitSynchronizerInfo& info = Self::get(self);
    // Derived from both directions, not stored: a fetch count of 0 with a push count of 2 gives
    // True, and only 0 on both sides gives False.
    return P_OktraEncoder::encodeBool(info.fetch.extendInfo.count() != 0 || info.push.extendInfo.count() != 0);
}

const auto methods = methodTable(
    method<needTransmit, "need_transmit($self)\n--\n\nReturn True if the synchronization requires exchanging data.">(),
    method<fetch, "fetch($self)\n--\n\nReturn information for fetched resources.">(),
    method<push, "push($self)\n--\n\nReturn information for pushed resources.">(),
    method<updatedDefinitions, "updated_definitions($self)\n--\n\nReturn True if the definitions has updated.">());

}  // namespace

const ClassSpec P_Oktra_CommitSynchronizerInfo::spec = {
    "pyoktra.CommitSynchronizerInfo",
    "A class used to represent data exchanged during the synchronization of two\ndatabases.\n\n"
    "Note: Not directly instantiable.\n",
    methods.data(),
};

bool registerCommitSynchronizerInfo(PyObject* module) {
    return P_Oktra_CommitSynchronizerInfo::registerType(module);
}

}  // namespace Oktra::Python
