/*
 * Writes a function's signature as text, adding the state argument its prototype lacks.
 */
#include "Oktra_ServiceRemoteAttachmentFunctionPoolFunction.h"

#include "Oktra_FunctionPrototype.h"
#include "Oktra_Type.h"

namespace Oktra {

std::string ServiceRemoteAttachmentFunctionPoolFunction::representation() const {
    std::string text = prototype_->name() + "(";
    text += isMutable_ ? "attachmentMutating: attachmentMutating" : "attachmentGetting: attachmentGetting";
    // The state already stands first, so each parameter brings its own leading comma; without
    // parameters, only the state is listed.
    for (const FunctionPrototype::Parameter& parameter : prototype_->parameters())
        text += ", " + parameter.name + ": " + parameter.type->representation();
    return text + ") -> " + prototype_->returnType()->representation();
}

}  // namespace Oktra
