/*
 * Describes a function's name, parameters and return type, and compares actual values with them
 * through Type::equal. Function::call runs checkArguments before the implementation and
 * checkResult after it.
 */
#include "Oktra_FunctionPrototype.h"

#include "Oktra_Constants.h"
#include "Oktra_FunctionErrors.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_Value.h"

namespace Oktra {

FunctionPrototype::FunctionPrototype(Private, std::string name, std::vector<Parameter> parameters,
                                     std::shared_ptr<const Type> returnType)
    : name_(std::move(name)), parameters_(std::move(parameters)), returnType_(std::move(returnType)) {}

std::shared_ptr<const FunctionPrototype> FunctionPrototype::make(std::string name, std::vector<Parameter> parameters,
                                                                 std::shared_ptr<const Type> returnType) {
    return std::make_shared<const FunctionPrototype>(Private{}, std::move(name), std::move(parameters),
                                                     std::move(returnType));
}

void FunctionPrototype::checkArguments(const std::vector<std::shared_ptr<Value>>& arguments) const {
    // The count is compared first because the loop indexes arguments by parameter position.
    // Arguments must not be null, as each is asked for its type; the first mismatch throws, with a
    // location such as "checkArguments.area.width".
    if (arguments.size() != parameters_.size())
        throw FunctionErrors::argumentCount(Components::FunctionPrototype, name_, parameters_.size(), arguments.size());
    for (size_t i = 0; i < parameters_.size(); ++i) {
        const auto argumentType = arguments[i]->type();
        if (!Type::equal(*argumentType, *parameters_[i].type))
            throw TypeErrors::valueTypeMismatch(Components::FunctionPrototype,
                                                "checkArguments." + name_ + "." + parameters_[i].name, *argumentType,
                                                *parameters_[i].type);
    }
}

// Returns the very reference it was given. In Function::call that refers to the temporary returned
// by execute, which lives until the return statement has copied the pointer.
const std::shared_ptr<Value>& FunctionPrototype::checkResult(const std::shared_ptr<Value>& result) const {
    const auto resultType = result->type();
    if (!Type::equal(*resultType, *returnType_))
        throw TypeErrors::valueTypeMismatch(Components::FunctionPrototype, "checkResult." + name_, *resultType,
                                            *returnType_);
    return result;
}

// An unnamed parameter shows its type alone: parameters x of type T1 and an unnamed T2, returning
// T3, give "scale(x: T1, T2) -> T3" for the name "scale".
std::string FunctionPrototype::representation() const {
    std::string text = name_ + "(";
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (i != 0) text += ", ";
        if (!parameters_[i].name.empty()) text += parameters_[i].name + ": ";
        text += parameters_[i].type->representation();
    }
    return text + ") -> " + returnType_->representation();
}

}  // namespace Oktra
