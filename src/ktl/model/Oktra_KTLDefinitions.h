/*
 * Records refer to one another through shared pointers to const, so a list of fields, cases or
 * functions can be passed on without copying its elements. `make` is the usual way in: it forwards
 * to `std::make_shared` and returns a pointer to a finished record. References between types are
 * held by name as `KTLTypeReference`, not as pointers to the target record, so definitions may
 * arrive in any order and may name one another in a circle. `KTLDefinitions` gathers the finished
 * records and is the one mutable class here.
 */
#pragma once
// The in-memory form of a data model written in KTL: plain, immutable records of concepts,
// clubs, enumerations, structures, attachments and function pools, with their types and
// default literals as the source states them. The model holds and does not judge: it keeps
// no index, resolves no reference and checks nothing. A producer appends finished records to
// the seven sequences; afterwards the model is only read.
//
// A nil runtime id means that none is assigned.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Oktra_KTLLiteral.h"
#include "Oktra_KTLType.h"
#include "Oktra_KTLTypeReference.h"
#include "Oktra_TypeName.h"
#include "Oktra_UUId.h"

namespace Oktra {

// Concept, club, enumeration and structure share one layout; `typeReference` is built by
// `make` from a copy of `typeName` and the kind's domain, and no stored form carries it.
class KTLConcept {
public:
    // `parent` may be an empty pointer. The parent is named by reference only, so its own record
    // need not exist yet.
    static std::shared_ptr<const KTLConcept> make(TypeName typeName, KTLTypeReferencePtr parent,
                                                  std::string documentation, const UUId& runtimeId);
    // Public because `std::make_shared` constructs the object from outside the class; a private
    // constructor would not compile there.
    KTLConcept(TypeName typeName, KTLTypeReferencePtr parent, std::string documentation, const UUId& runtimeId);
    // Deleting the copy operations also leaves the class without implicit moves, so a record stays
    // one object that holders share by pointer.
    KTLConcept(const KTLConcept&) = delete;
    KTLConcept& operator=(const KTLConcept&) = delete;

    std::string representation() const { return typeName.representation(); }

    // Must stay declared above `typeReference`, whose initialiser reads this member. Being const,
    // it can be handed out by reference without a holder changing it.
    const TypeName typeName;
    const KTLTypeReferencePtr parent;  // empty for a root concept
    const std::string documentation;
    // Derived, not an argument of `make`: it lets a holder of the record refer to the type without
    // building the reference again.
    const KTLTypeReferencePtr typeReference;
    const UUId runtimeId;
};

// A named list of type references. The references are stored in the order given, and neither an
// empty list nor a repeated member is turned away.
class KTLClub {
public:
    static std::shared_ptr<const KTLClub> make(TypeName typeName, std::vector<KTLTypeReferencePtr> members,
                                               std::string documentation, const UUId& runtimeId);
    KTLClub(TypeName typeName, std::vector<KTLTypeReferencePtr> members, std::string documentation,
            const UUId& runtimeId);
    KTLClub(const KTLClub&) = delete;
    KTLClub& operator=(const KTLClub&) = delete;

    std::string representation() const { return typeName.representation(); }

    const TypeName typeName;
    // References by name: finding the record behind a member takes a lookup, for instance through
    // `KTLDefinitionsInspector`.
    const std::vector<KTLTypeReferencePtr> members;
    const std::string documentation;
    const KTLTypeReferencePtr typeReference;
    const UUId runtimeId;
};

// One name within an enumeration. It has no `TypeName`, runtime id or link back to its
// enumeration, so a case taken alone does not tell which enumeration it belongs to.
class KTLEnumerationCase {
public:
    static std::shared_ptr<const KTLEnumerationCase> make(std::string name, std::string documentation);
    // Inside the parentheses `name` is the parameter, outside it is the member. Code added to the
    // constructor body would see the parameter, which is moved from by then.
    KTLEnumerationCase(std::string name, std::string documentation)
        : name(std::move(name)), documentation(std::move(documentation)) {}
    KTLEnumerationCase(const KTLEnumerationCase&) = delete;
    KTLEnumerationCase& operator=(const KTLEnumerationCase&) = delete;

    // "." + name, the text of an enumeration case literal.
    std::string representation() const { return "." + name; }

    // Held without the leading dot: red gives .red through `representation()`, while a name stored
    // as .red would give two dots.
    const std::string name;
    const std::string documentation;
};

// Owns its cases jointly with other holders through shared pointers.
class KTLEnumeration {
public:
    static std::shared_ptr<const KTLEnumeration> make(TypeName typeName,
                                                      std::vector<std::shared_ptr<const KTLEnumerationCase>> members,
                                                      std::string documentation, const UUId& runtimeId);
    KTLEnumeration(TypeName typeName, std::vector<std::shared_ptr<const KTLEnumerationCase>> members,
                   std::string documentation, const UUId& runtimeId);
    KTLEnumeration(const KTLEnumeration&) = delete;
    KTLEnumeration& operator=(const KTLEnumeration&) = delete;

    std::string representation() const { return typeName.representation(); }

    const TypeName typeName;
    // In the order given to `make`, which the binary reader fills in stream order.
    const std::vector<std::shared_ptr<const KTLEnumerationCase>> members;
    const std::string documentation;
    const KTLTypeReferencePtr typeReference;
    const UUId runtimeId;
};

// One field of a structure: a bare name, a type of any kind and a default value. Like an
// enumeration case it does not know its owner.
class KTLStructureField {
public:
    static std::shared_ptr<const KTLStructureField> make(std::string name, KTLTypePtr type, KTLLiteralPtr defaultValue,
                                                         std::string documentation);
    KTLStructureField(std::string name, KTLTypePtr type, KTLLiteralPtr defaultValue, std::string documentation)
        : name(std::move(name)),
          type(std::move(type)),
          defaultValue(std::move(defaultValue)),
          documentation(std::move(documentation)) {}
    KTLStructureField(const KTLStructureField&) = delete;
    KTLStructureField& operator=(const KTLStructureField&) = delete;

    std::string representation() const { return name; }

    const std::string name;
    // A full `KTLTypePtr`, so nested types such as an optional of a vector fit here, unlike a
    // concept's parent, which is a plain reference.
    const KTLTypePtr type;
    const KTLLiteralPtr defaultValue;  // may be empty; producers give a None literal instead
    const std::string documentation;
};

// A type name with an ordered list of fields. A field whose type names this same structure makes
// no ownership cycle, because the type holds a name and not this record.
class KTLStructure {
public:
    static std::shared_ptr<const KTLStructure> make(TypeName typeName,
                                                    std::vector<std::shared_ptr<const KTLStructureField>> fields,
                                                    std::string documentation, const UUId& runtimeId);
    KTLStructure(TypeName typeName, std::vector<std::shared_ptr<const KTLStructureField>> fields,
                 std::string documentation, const UUId& runtimeId);
    KTLStructure(const KTLStructure&) = delete;
    KTLStructure& operator=(const KTLStructure&) = delete;

    std::string representation() const { return typeName.representation(); }

    const TypeName typeName;
    const std::vector<std::shared_ptr<const KTLStructureField>> fields;
    const std::string documentation;
    const KTLTypeReferencePtr typeReference;
    const UUId runtimeId;
};

// Not a type, so no `typeReference`.
class KTLAttachment {
public:
    static std::shared_ptr<const KTLAttachment> make(TypeName typeName, KTLTypeReferencePtr keyType,
                                                     KTLTypePtr documentType, std::string documentation,
                                                     const UUId& runtimeId);
    // Defined inline, as nothing has to be derived from the type name. All parameters share their
    // members' names, so each initialiser moves from the parameter into the member.
    KTLAttachment(TypeName typeName, KTLTypeReferencePtr keyType, KTLTypePtr documentType, std::string documentation,
                  const UUId& runtimeId)
        : typeName(std::move(typeName)),
          keyType(std::move(keyType)),
          documentType(std::move(documentType)),
          documentation(std::move(documentation)),
          runtimeId(runtimeId) {}
    KTLAttachment(const KTLAttachment&) = delete;
    KTLAttachment& operator=(const KTLAttachment&) = delete;

    // The key written in full, ".", the bare name: how attachments are told apart.
    std::string identifier() const;
    // "attachment<" key ", " document "> " full name, the types relative to the namespace.
    std::string representation() const;

    // Its namespace is also the base against which `representation()` shortens the key and
    // document types.
    const TypeName typeName;
    // Must not be empty: `identifier()` and `representation()` both dereference it. The inspector
    // calls `identifier()` for each attachment while it is being built.
    const KTLTypeReferencePtr keyType;
    // Must not be empty when `representation()` is called. Any kind of type fits here, while the
    // key is limited to a type reference.
    const KTLTypePtr documentType;
    const std::string documentation;
    const UUId runtimeId;
};

// The signature shared by both kinds of function. Keeping it in a record of its own lets
// `KTLFunction` and `KTLAttachmentFunction` differ only in what they add around it.
class KTLFunctionPrototype {
public:
    using Parameter = std::pair<std::string, KTLTypePtr>;

    static std::shared_ptr<const KTLFunctionPrototype> make(std::string name, std::vector<Parameter> parameters,
                                                            KTLTypePtr returnType);
    KTLFunctionPrototype(std::string name, std::vector<Parameter> parameters, KTLTypePtr returnType)
        : name(std::move(name)), parameters(std::move(parameters)), returnType(std::move(returnType)) {}
    KTLFunctionPrototype(const KTLFunctionPrototype&) = delete;
    KTLFunctionPrototype& operator=(const KTLFunctionPrototype&) = delete;

    const std::string name;
    // Pairs of name and type in call order. The position counts, so this is a vector and not a
    // map, and equal names are not merged.
    const std::vector<Parameter> parameters;
    const KTLTypePtr returnType;  // the void reference when nothing is returned
};

// A prototype with its documentation; the name of the function is found in the prototype.
class KTLFunction {
public:
    static std::shared_ptr<const KTLFunction> make(std::shared_ptr<const KTLFunctionPrototype> prototype,
                                                   std::string documentation);
    KTLFunction(std::shared_ptr<const KTLFunctionPrototype> prototype, std::string documentation)
        : prototype(std::move(prototype)), documentation(std::move(documentation)) {}
    KTLFunction(const KTLFunction&) = delete;
    KTLFunction& operator=(const KTLFunction&) = delete;

    const std::shared_ptr<const KTLFunctionPrototype> prototype;
    const std::string documentation;
};

// Like `KTLFunction` with a mutability flag added. It is a separate class without a common base,
// so `KTLPool` can tell the two kinds apart at compile time.
class KTLAttachmentFunction {
public:
    static std::shared_ptr<const KTLAttachmentFunction> make(bool isMutable,
                                                             std::shared_ptr<const KTLFunctionPrototype> prototype,
                                                             std::string documentation);
    KTLAttachmentFunction(bool isMutable, std::shared_ptr<const KTLFunctionPrototype> prototype,
                          std::string documentation)
        : isMutable(isMutable), prototype(std::move(prototype)), documentation(std::move(documentation)) {}
    KTLAttachmentFunction(const KTLAttachmentFunction&) = delete;
    KTLAttachmentFunction& operator=(const KTLAttachmentFunction&) = delete;

    // Fixed at creation; in the binary form this flag stands ahead of the prototype.
    const bool isMutable;
    const std::shared_ptr<const KTLFunctionPrototype> prototype;
    const std::string documentation;
};

// Function pools and attachment function pools: one layout, told apart by their functions.
template <class Function>
class KTLPool {
public:
    // Inside the template `KTLPool` stands for `KTLPool<Function>`. The body is in the header
    // because a template must be visible wherever it is instantiated.
    static std::shared_ptr<const KTLPool> make(const UUId& uuid, std::string name,
                                               std::vector<std::shared_ptr<const Function>> functions,
                                               std::string documentation) {
        return std::make_shared<const KTLPool>(uuid, std::move(name), std::move(functions), std::move(documentation));
    }
    KTLPool(const UUId& uuid, std::string name, std::vector<std::shared_ptr<const Function>> functions,
            std::string documentation)
        : uuid(uuid), name(std::move(name)), functions(std::move(functions)), documentation(std::move(documentation)) {}
    KTLPool(const KTLPool&) = delete;
    KTLPool& operator=(const KTLPool&) = delete;

    // Passed in, never generated here. It is the key under which the inspector finds the pool; the
    // name plays no part in the lookup.
    const UUId uuid;
    const std::string name;
    // Order is kept, and functions of equal name may stand side by side.
    const std::vector<std::shared_ptr<const Function>> functions;
    const std::string documentation;
};

using KTLFunctionPool = KTLPool<KTLFunction>;
using KTLAttachmentFunctionPool = KTLPool<KTLAttachmentFunction>;

// The seven sequences, in the order of the binary form. Only they change, and only while the
// one producer fills them.
class KTLDefinitions {
public:
    // Returns a pointer to a mutable object, unlike the other `make` methods, so that a producer
    // can append. It converts to `KTLDefinitionsPtr` once the model is to be read only.
    static std::shared_ptr<KTLDefinitions> make() { return std::make_shared<KTLDefinitions>(); }
    // Has to be written out: declaring the copy constructor, even as deleted, suppresses the
    // implicit default constructor that `make` needs.
    KTLDefinitions() = default;
    KTLDefinitions(const KTLDefinitions&) = delete;
    KTLDefinitions& operator=(const KTLDefinitions&) = delete;

    // Order carries meaning when two entries share a key, since the inspector indexes the earlier
    // one. Entries must not be empty pointers, because the inspector dereferences them.
    std::vector<std::shared_ptr<const KTLConcept>> concepts;
    std::vector<std::shared_ptr<const KTLClub>> clubs;
    std::vector<std::shared_ptr<const KTLEnumeration>> enumerations;
    std::vector<std::shared_ptr<const KTLStructure>> structures;
    std::vector<std::shared_ptr<const KTLAttachment>> attachments;
    std::vector<std::shared_ptr<const KTLFunctionPool>> functionPools;
    std::vector<std::shared_ptr<const KTLAttachmentFunctionPool>> attachmentFunctionPools;
};

using KTLDefinitionsPtr = std::shared_ptr<const KTLDefinitions>;

}  // namespace Oktra
