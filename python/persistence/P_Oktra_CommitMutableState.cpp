/*
 * Lets Python record mutations over a commit state and read them back. The object itself offers
 * just the base state and the recorded program; writing, reading and tracing go through three
 * interface wrappers that share ownership of the same mutable state, so a change made through one
 * is made on the object the others look at. The constructor takes the commit state to build on.
 */
#include "P_Oktra_CommitMutableState.h"

#include "Oktra_CommitMutableState.h"
#include "Oktra_CommitState.h"
#include "Oktra_ValueProgram.h"
#include "P_Oktra_AttachmentGetting.h"
#include "P_Oktra_AttachmentMutating.h"
#include "P_Oktra_CommitState.h"
#include "P_Oktra_CommitStateTracing.h"
#include "P_Oktra_ValueProgram.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitMutableState;

PyObject* commitState(PyObject* self) {
    return P_Oktra_CommitState::wrap(Self::get(self).state());
}
PyObject* mutations(PyObject* self) {
    return P_Oktra_ValueProgram::wrap(Self::get(self).program());
}
// The cast yields a pointer to the same object under its interface type and shares its ownership,
// so the interface stays usable after the Python object it came from is gone.
PyObject* attachmentMutating(PyObject* self) {
    return P_Oktra_AttachmentMutating::wrap(std::static_pointer_cast<AttachmentMutating>(Self::shared(self)));
}
PyObject* attachmentGetting(PyObject* self) {
    return P_Oktra_AttachmentGetting::wrap(std::static_pointer_cast<AttachmentGetting>(Self::shared(self)));
}
PyObject* commitStateTracing(PyObject* self) {
    return P_Oktra_CommitStateTracing::wrap(std::static_pointer_cast<const CommitStateTracing>(Self::shared(self)));
}

const auto methods = methodTable(
    method<commitState, "commit_state($self)\n--\n\nReturn the CommitState.">(),
    method<mutations, "mutations($self)\n--\n\nReturn the program for the current mutations.">(),
    method<attachmentMutating, "attachment_mutating($self)\n--\n\nReturn the attachmentMutating interface.">(),
    method<attachmentGetting, "attachment_getting($self)\n--\n\nReturn the AttachmentGetting interface.">(),
    method<commitStateTracing, "commit_state_tracing($self)\n--\n\nReturn the AttachmentGetting interface.">());

// One text serves twice, as the documentation in the spec and as the template argument of the
// constructor, so the signature line must keep matching the argument that construct takes.
constexpr MethodText classDoc =
    "CommitMutableState(commit_state)\n--\n\nA class used to register the mutations of a value executed through "
    "the\nattachmentMutating interface.";

}  // namespace

const ClassSpec P_Oktra_CommitMutableState::spec = {"pyoktra.CommitMutableState", classDoc.text, methods.data()};

PyObject* P_Oktra_CommitMutableState::construct(PyObject* args, PyObject* kwargs) {
    return constructMade<classDoc, P_Oktra_CommitState>(args, kwargs);
}

bool registerCommitMutableState(PyObject* module) {
    return P_Oktra_CommitMutableState::registerType(module);
}

}  // namespace Oktra::Python
