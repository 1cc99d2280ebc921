/*
 * Wraps execute in the prototype's checks, so mismatched arguments do not reach the implementation
 * nor a mismatched result the caller.
 */
#include "Oktra_Function.h"

#include "Oktra_FunctionPrototype.h"

namespace Oktra {

std::shared_ptr<Value> Function::call(const std::vector<std::shared_ptr<Value>>& arguments) {
    prototype_->checkArguments(arguments);
    return prototype_->checkResult(execute(arguments));
}

std::string Function::representation() const {
    return prototype_->representation();
}

}  // namespace Oktra
