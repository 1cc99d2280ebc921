/*
 * Makes, casts, prints and compares identifier values in one way for each kind. Both make forms
 * and invalid() end in the same allocation, while the names, type object and text come from the
 * kind's traits. Equality and order are left to the id itself, once a prelude has had its chance
 * to decide.
 */
#pragma once
// Member definitions of ValueIdentifier. Included only by the three kinds' .cpp files, each of
// which specialises ValueIdentifierTraits for its class and instantiates the template once.

#include <string>

#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeErrors.h"
#include "Oktra_ValueAllocation.h"
#include "Oktra_ValueIdentifier.h"

namespace Oktra {

template <class Derived, class Id, TypeCode Code>
std::shared_ptr<Derived> ValueIdentifier<Derived, Id, Code>::make(const Id& id) {
    return makeValue<Derived>(Private{}, id);
}

template <class Derived, class Id, TypeCode Code>
std::shared_ptr<Derived> ValueIdentifier<Derived, Id, Code>::make() {
    return make(Id());
}

template <class Derived, class Id, TypeCode Code>
const std::shared_ptr<Derived>& ValueIdentifier<Derived, Id, Code>::invalid() {
    // Built on the first call, which the language makes safe between threads; each kind's
    // instantiation has its own instance.
    static const std::shared_ptr<Derived> instance = make(Id::invalid());
    return instance;
}

template <class Derived, class Id, TypeCode Code>
std::shared_ptr<Derived> ValueIdentifier<Derived, Id, Code>::cast(const std::shared_ptr<Value>& value) {
    using Traits = ValueIdentifierTraits<Derived>;
    // The value must not be null, as its code is read at once.
    if (value->typeCode() != Code)
        throw TypeErrors::castMismatch(Traits::component(), Traits::castLocation, *value->type(), Traits::keyword());
    // The code check above is what makes this unchecked cast valid; the result shares ownership
    // with the argument.
    return std::static_pointer_cast<Derived>(value);
}

template <class Derived, class Id, TypeCode Code>
std::shared_ptr<const Type> ValueIdentifier<Derived, Id, Code>::type() const {
    return ValueIdentifierTraits<Derived>::type();
}

template <class Derived, class Id, TypeCode Code>
void ValueIdentifier<Derived, Id, Code>::checkType(const std::string& component, const std::string& where,
                                                   const Type& expected) const {
    checkTypeCode(component, where, expected);
}

template <class Derived, class Id, TypeCode Code>
std::string ValueIdentifier<Derived, Id, Code>::representation() const {
    return ValueIdentifierTraits<Derived>::text(id_);
}

template <class Derived, class Id, TypeCode Code>
std::string ValueIdentifier<Derived, Id, Code>::description() const {
    return makeDescription(representation(), ValueIdentifierTraits<Derived>::keyword());
}

template <class Derived, class Id, TypeCode Code>
std::string ValueIdentifier<Derived, Id, Code>::descriptionInNameSpace(const NameSpace&) const {
    // The name space changes nothing, since the text is made only from the id and the kind's
    // keyword.
    return description();
}

template <class Derived, class Id, TypeCode Code>
bool ValueIdentifier<Derived, Id, Code>::equal(const std::shared_ptr<Value>& other) const {
    using Traits = ValueIdentifierTraits<Derived>;
    // Tests whether there is an answer, not what it is: a decided false is returned too. It must
    // come before the static cast, which is valid only for a value of this kind.
    if (auto decided = equalPrelude(other, Traits::component(), Traits::equalLocation)) return *decided;
    return id_ == static_cast<const ValueIdentifier&>(*other).id_;
}

template <class Derived, class Id, TypeCode Code>
int ValueIdentifier<Derived, Id, Code>::compare(const std::shared_ptr<Value>& other) const {
    using Traits = ValueIdentifierTraits<Derived>;
    // As in equal, a decided 0 counts as an answer and is returned; only an undecided pair goes on
    // to the order of the ids.
    if (auto decided = comparePrelude(other, Traits::component(), Traits::compareLocation)) return *decided;
    return id_.compare(static_cast<const ValueIdentifier&>(*other).id_);
}

}  // namespace Oktra
