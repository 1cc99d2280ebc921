/*
 * Runs execute between the prototype's two checks, so an implementation starts only once its
 * arguments have passed.
 */
#include "Oktra_AttachmentFunction.h"

#include "Oktra_FunctionPrototype.h"

namespace Oktra {

std::shared_ptr<Value> AttachmentFunction::call(const std::shared_ptr<AttachmentGetting>& store,
                                                const std::vector<std::shared_ptr<Value>>& arguments) {
    prototype_->checkArguments(arguments);
    return prototype_->checkResult(execute(store, arguments));
}

}  // namespace Oktra
