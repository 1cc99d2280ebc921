/*
 * Makes the records of a trace, each allocated together with its reference count, from arguments
 * taken by value and moved on into const members, with no check for null.
 */
#include "Oktra_CommitStateTrace.h"

#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"
#include "Oktra_ValueProcessorTrace.h"

namespace Oktra {

std::shared_ptr<const CommitStateTraceProgram> CommitStateTraceProgram::make(
    CommitHeaderPtr header, std::shared_ptr<ValueProcessorTrace> trace) {
    // The tag can be named here because make is a member; make_shared itself needs the constructor
    // to be public.
    return std::make_shared<const CommitStateTraceProgram>(Private{}, std::move(header), std::move(trace));
}

std::shared_ptr<const CommitStateTrace> CommitStateTrace::make(std::shared_ptr<const Attachment> attachment,
                                                               std::shared_ptr<ValueKey> key,
                                                               std::shared_ptr<ValueOptional> value,
                                                               CommitStateTracePrograms programs) {
    // Moving the vector hands over its storage, so the order the caller gathered the programs in
    // is kept.
    return std::make_shared<const CommitStateTrace>(Private{}, std::move(attachment), std::move(key), std::move(value),
                                                    std::move(programs));
}

}  // namespace Oktra
