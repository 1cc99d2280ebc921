#pragma once
// The typed signature of a function of a pool: its name, its parameters in call order and its
// return type (void for none). Calls are checked against it on the way in and out; types must
// be the same, not convertible. Immutable once made.

#include <memory>
#include <string>
#include <vector>

namespace Oktra {

class Type;
class Value;

class FunctionPrototype {
    struct Private {
        explicit Private() = default;
    };

public:
    struct Parameter {
        std::string name;  // may be empty
        std::shared_ptr<const Type> type;
    };

    static std::shared_ptr<const FunctionPrototype> make(std::string name, std::vector<Parameter> parameters,
                                                         std::shared_ptr<const Type> returnType);

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::shared_ptr<const Type>& returnType() const { return returnType_; }

    // FunctionErrors 10 for a wrong count (nothing else is looked at), then TypeErrors 110 at
    // "checkArguments.<name>.<parameter>" for the first argument of another type.
    void checkArguments(const std::vector<std::shared_ptr<Value>>& arguments) const;
    // TypeErrors 110 at "checkResult.<name>" unless the result has the return type.
    const std::shared_ptr<Value>& checkResult(const std::shared_ptr<Value>& result) const;
    // "add(a: int64, b: int64) -> int64"; an unnamed parameter shows its type alone.
    std::string representation() const;

    // Through make() only.
    FunctionPrototype(Private, std::string name, std::vector<Parameter> parameters,
                      std::shared_ptr<const Type> returnType);
    FunctionPrototype(const FunctionPrototype&) = delete;
    FunctionPrototype& operator=(const FunctionPrototype&) = delete;

private:
    const std::string name_;
    const std::vector<Parameter> parameters_;
    const std::shared_ptr<const Type> returnType_;
};

}  // namespace Oktra
