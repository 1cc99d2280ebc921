#pragma once
// What a type name written at one place of the parse model denotes: a built-in name (any,
// any_concept, a primitive keyword), one concept, club, enumeration or structure of the
// sources, nothing, or several definitions at once. A short name inside a namespace is looked
// up in that namespace only; in the global namespace (function pools) a short name finds the
// one definition of any namespace that bears it. Unknown and ambiguous names are results: the
// caller words and places the error. Built once over a model; later additions are not seen.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Oktra_KTLPNodes.h"
#include "Oktra_NameSpace.h"
#include "Oktra_TypeName.h"

namespace Oktra::KTLP {

class DefinitionsInspector {
    struct Private {
        explicit Private() = default;
    };

public:
    struct Result {
        enum class Status : int32_t { Found = 0, Unknown = 1, Ambiguous = 2 };
        enum class Type : int32_t {
            None = 0,
            Any = 1,
            AnyConcept = 2,
            Primitive = 3,
            Concept = 4,
            Club = 5,
            Enumeration = 6,
            Structure = 7,
        };

        Status status = Status::Unknown;
        Type type = Type::None;
        std::string name;                     // as looked up: qualified when resolved in a namespace
        std::vector<std::string> candidates;  // Ambiguous: the qualified names, in indexing order
        NodePtr node;                         // Concept to Structure: the definition found

        bool isUnknown() const { return status == Status::Unknown; }
        bool isAmbiguous() const { return status == Status::Ambiguous; }
        bool isAny() const { return type == Type::Any; }
        bool isAnyConcept() const { return type == Type::AnyConcept; }
        bool isPrimitive() const { return isFound(Type::Primitive); }
        bool isConcept() const { return isFound(Type::Concept); }
        bool isClub() const { return isFound(Type::Club); }
        bool isEnumeration() const { return isFound(Type::Enumeration); }
        bool isStructure() const { return isFound(Type::Structure); }
        // What a key<...> or an attachment key accepts.
        bool isKeyable() const;

        // Panics (PanicErrors 10) when the result is not of that kind.
        std::shared_ptr<NodeConcept> asConcept() const;
        std::shared_ptr<NodeEnumeration> asEnumeration() const;
        std::shared_ptr<NodeStructure> asStructure() const;
        // The definition's type name, or the built-in name in the global namespace; panics for
        // an unknown or ambiguous result.
        TypeName typeName() const;

    private:
        bool isFound(Type wanted) const { return status == Status::Found && type == wanted; }
    };

    static std::shared_ptr<const DefinitionsInspector> make(std::shared_ptr<Definitions> definitions);

    // `nameSpace` is the one in force where the name was written: the global one in pools.
    Result resolve(const std::string& name, const NameSpace& nameSpace) const;

    const std::shared_ptr<Definitions>& definitions() const { return definitions_; }

    DefinitionsInspector(Private, std::shared_ptr<Definitions> definitions);
    DefinitionsInspector(const DefinitionsInspector&) = delete;
    DefinitionsInspector& operator=(const DefinitionsInspector&) = delete;

private:
    struct Entry {
        NodePtr node;
        Result::Type type;
        std::string qualifiedName;
    };

    void index(const NodePtr& node, const TypeName& typeName, Result::Type type);
    Result found(const Entry& entry, std::string name) const;
    Result lookUpQualified(std::string key) const;

    const std::shared_ptr<Definitions> definitions_;
    // Look-ups only, never walked: the order of keys shows nowhere.
    std::unordered_map<std::string, Entry> byQualifiedName_;      // the first definition of a key
    std::unordered_map<std::string, std::vector<Entry>> byName_;  // every definition, indexing order
};

}  // namespace Oktra::KTLP
