/*
 * Exposes the documents of one commit to Python, with their history and cache counters. Document
 * reads go through the attachment interface, which shares the state itself; the state adds two
 * bulk walks over attachments and keys, one that gathers the traced opcodes and one that fills the
 * cache and times it. A state can also be constructed from definitions alone. The last helper
 * serves C++ callers and gathers blob ids from the evaluated actions.
 */
#include "P_Oktra_CommitState.h"

#include <algorithm>
#include <chrono>

#include "Oktra_Attachment.h"
#include "Oktra_CommitState.h"
#include "Oktra_Definitions.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_TypeKey.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueProcessorTrace.h"
#include "Oktra_ValueProgram.h"
#include "Oktra_ValueSet.h"
#include "P_OktraEncoder.h"
#include "P_OktraWrapList.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_CommitEvalAction.h"
#include "P_Oktra_CommitStateTracing.h"
#include "P_Oktra_DefinitionsConst.h"
#include "P_Oktra_ValueOpcodes.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitState;

PyObject* commitId(PyObject* self) {
    return P_OktraEncoder::encodeCommitId(Self::get(self).commitId());
}
// The view class reads only: the registry is the state's, handed out as it is.
PyObject* definitions(PyObject* self) {
    // The cast changes just the pointer's type to the one the view class wraps. Ownership is
    // shared, so the definitions stay alive even if Python drops the state first.
    return P_Oktra_DefinitionsConst::wrap(std::const_pointer_cast<Definitions>(Self::get(self).definitions()));
}
PyObject* evalActions(PyObject* self) {
    return wrapList(Self::get(self).evalActions(), [](const std::shared_ptr<const CommitEvalAction>& action) {
        return P_Oktra_CommitEvalAction::wrap(action);
    });
}
// The interface wrapper holds the state itself, not a copy, so reads through it use the same
// document cache that the counters below report on.
PyObject* attachmentGetting(PyObject* self) {
    return P_Oktra_AttachmentGetting::wrap(std::static_pointer_cast<AttachmentGetting>(Self::shared(self)));
}
PyObject* commitStateTracing(PyObject* self) {
    return P_Oktra_CommitStateTracing::wrap(std::static_pointer_cast<const CommitStateTracing>(Self::shared(self)));
}

// Every opcode that the traces of every document recorded: attachments by the runtime id of
// their key type, the keys in the set's order, the programs oldest first.
PyObject* tracedOpcodes(PyObject* self) {
    const CommitState& state = Self::get(self);
    // Declared with plain auto, this is a copy of the list; sorting it leaves the order of the
    // definitions untouched.
    auto attachments = state.definitions()->attachments();
    // The sort has to be stable because several attachments may share a key type and so compare
    // equal; those keep their definitions' order. With key type ids A 7, B 3 and C 7, the walk
    // goes B, A, C.
    std::stable_sort(attachments.begin(), attachments.end(),
                     [](const std::shared_ptr<const Attachment>& a, const std::shared_ptr<const Attachment>& b) {
                         return a->typeKey()->runtimeId() < b->typeKey()->runtimeId();
                     });
    ValueOpcode::List opcodes;
    for (const std::shared_ptr<const Attachment>& attachment : attachments) {
        // Held in a named pointer so that the key set outlives the loop over its values.
        const std::shared_ptr<ValueSet> keys = state.keys(attachment);
        for (const std::shared_ptr<Value>& element : keys->values()) {
            // The set stores its elements as plain values, so each is cast to a key before the
            // lookup. The trace is used without a null test: a key listed by the state is expected
            // to have one.
            const auto trace = state.trace(attachment, ValueKey::cast(element));
            for (const auto& program : trace->programs())
                for (const auto& entry : program->trace()->opcodes()) opcodes.push_back(entry->opcode());
        }
    }
    // One flat list with no marks between documents or programs: if a first document has programs
    // of 2 and 1 opcodes and the next has one of 3, six opcodes come out in that order. Without
    // any key the list is empty.
    return wrapOpcodes(opcodes);
}
PyObject* cacheRequests(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).cacheRequests());
}
PyObject* cacheHits(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).cacheHits());
}
// The single-precision quotient: 1/3 reads 0.3333333432674408.
PyObject* cacheHitRate(PyObject* self) {
    return P_OktraEncoder::encodeDouble(static_cast<double>(Self::get(self).cacheHitRate()));
}

// Every document of every attachment read once through the cache, in the definitions' order;
// the seconds it took, in whole microseconds.
PyObject* cachePreload(PyObject* self) {
    const CommitState& state = Self::get(self);
    // A steady clock never runs backwards, so an adjustment of the system time during the walk
    // cannot distort the result or make it negative.
    const auto start = std::chrono::steady_clock::now();
    for (const std::shared_ptr<const Attachment>& attachment : state.definitions()->attachments()) {
        const std::shared_ptr<ValueSet> keys = state.keys(attachment);
        // The value returned is dropped on purpose: the read is made for its effect on the cache.
        // The time measured therefore includes listing the keys as well as reading the documents,
        // and documents already cached make a later call a poor measure of a cold start.
        for (const std::shared_ptr<Value>& element : keys->values()) state.get(attachment, ValueKey::cast(element));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The cast cuts the fraction off and does not round: 2345678900 nanoseconds become 2345678
    // microseconds and are returned as 2.345678. A walk shorter than one microsecond reads 0.0.
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    return P_OktraEncoder::encodeDouble(static_cast<double>(microseconds) / 1000000.0);
}

const auto methods = methodTable(
    method<commitId, "commit_id($self)\n--\n\nReturn the identifier of the commit.">(),
    method<definitions, "definitions($self)\n--\n\nReturn the definitions.">(),
    method<evalActions, "eval_actions($self)\n--\n\nReturn a list of CommitEvalAction.">(),
    method<attachmentGetting, "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface.">(),
    method<commitStateTracing, "commit_state_tracing($self)\n--\n\nReturn the AttachmentGetting interface.">(),
    method<tracedOpcodes, "traced_opcodes($self)\n--\n\nReturn the list of opcodes from the commit trace.">(),
    method<cacheRequests, "cache_requests($self)\n--\n\nReturn the count of value requested.">(),
    method<cacheHits, "cache_hits($self)\n--\n\nReturn the count of value return from the cache.">(),
    method<cacheHitRate, "cache_hit_rate($self)\n--\n\nReturn the cache hit rate.">(),
    method<cachePreload, "cache_preload($self)\n--\n\nReturn the tuple time to get all documents.">());

// The class text carries no signature line: the published one says the class is not made
// directly, though it is callable with definitions.
constexpr MethodText constructorLine = "CommitState(definitions)\n--\n\n";

}  // namespace

const ClassSpec P_Oktra_CommitState::spec = {
    "pyoktra.CommitState",
    "A class used to represent data at a specific commit. Use the attachmentGetting\ninterface to retrieve value by "
    "key from attachments.\n\nNote: Not directly instantiable.\n",
    methods.data(),
};

// Accepts one argument, a definitions view, and unpacks it before the lambda runs. The lambda then
// makes the initial state from the same definitions pointer, now typed as const.
PyObject* P_Oktra_CommitState::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<constructorLine, Instance<P_Oktra_DefinitionsConst>>(
        args, kwargs, [](Instance<P_Oktra_DefinitionsConst> definitions) {
            return wrap(CommitState::makeInitial(std::shared_ptr<const Definitions>(definitions.shared())));
        });
}

std::set<BlobId> collectStateBlobIds(const CommitState& state) {
    std::set<BlobId> ids;
    // merge moves the set nodes over instead of copying the ids, and an id already present stays
    // behind in the temporary and goes with it: {1, 2} merged with {2, 3} gives {1, 2, 3}. The
    // enabled flag is not consulted, so the blobs of disabled commits are included. A state
    // without actions gives an empty set.
    for (const auto& action : state.evalActions()) ids.merge(collectBlobIds(action->program()));
    return ids;
}

bool registerCommitState(PyObject* module) {
    return P_Oktra_CommitState::registerType(module);
}

}  // namespace Oktra::Python
