/*
 * Keeps each JSON word in one place by listing it as an identifier and text pair in a macro that
 * applies a caller-supplied macro X to every pair. The lists are expanded twice: here into extern
 * declarations, and in Oktra_JsonNames.cpp into the strings themselves, so the two cannot drift
 * apart. The list macros stay defined after this header because that second expansion needs them,
 * while the declaring helper is dropped at the end.
 */
#pragma once
// The member names, class names and domain words of the JSON forms: of values and the types
// inside them (JsonValueEncoder, JsonValueDecoder) and of KTL definitions. Stored and exchanged
// JSON uses these texts, so they never change. Several texts exist in both groups as separate
// constants, one per role.

#include <string>

namespace Oktra {

// Identifier and text are both spelled out because neither follows from the other by a fixed rule:
// UUId stands for "uuid", but RuntimeId for "runtime_id". The decoder looks members up by exact
// bytes, so changing one letter of a text makes a required member count as missing. An identifier
// may appear once per list, as each becomes a variable; every line but the last needs its trailing
// backslash.
#define OKTRA_JSON_NAMES(X)                                 \
    X(Any, "any")                                           \
    X(AnyConcept, "any_concept")                            \
    X(AttachmentFunctionPools, "attachment_function_pools") \
    X(Attachments, "attachments")                           \
    X(Boolean, "boolean")                                   \
    X(ClassName, "class_name")                              \
    X(Club, "club")                                         \
    X(Clubs, "clubs")                                       \
    X(Columns, "columns")                                   \
    X(Concept, "concept")                                   \
    X(Concepts, "concepts")                                 \
    X(DefaultValue, "default_value")                        \
    X(DocumentType, "document_type")                        \
    X(Documentation, "documentation")                       \
    X(Domain, "domain")                                     \
    X(Double, "double")                                     \
    X(ElementType, "element_type")                          \
    X(Enumeration, "enumeration")                           \
    X(EnumerationCase, "enumeration_case")                  \
    X(Enumerations, "enumerations")                         \
    X(Fields, "fields")                                     \
    X(Float, "float")                                       \
    X(FunctionPools, "function_pools")                      \
    X(Functions, "functions")                               \
    X(Integer, "integer")                                   \
    X(IsMutable, "is_mutable")                              \
    X(KeyType, "key_type")                                  \
    X(LiteralList, "literal_list")                          \
    X(LiteralValue, "literal_value")                        \
    X(Members, "members")                                   \
    X(Name, "name")                                         \
    X(NameSpaceName, "namespace_name")                      \
    X(NameSpaceUUId, "namespace_uuid")                      \
    X(None, "none")                                         \
    X(Parameters, "parameters")                             \
    X(Parent, "parent")                                     \
    X(Primitive, "primitive")                               \
    X(Prototype, "prototype")                               \
    X(ReturnType, "return_type")                            \
    X(Rows, "rows")                                         \
    X(RuntimeId, "runtime_id")                              \
    X(Size, "size")                                         \
    X(String, "string")                                     \
    X(Structure, "structure")                               \
    X(Structures, "structures")                             \
    X(Type, "type")                                         \
    X(Types, "types")                                       \
    X(UUId, "uuid")                                         \
    X(Value, "value")

// The decoder's decodeTypeBody compares the value of "class_name" with these texts one after
// another, and a text that matches no branch there raises an error. An entry added here is
// therefore not decoded until it has a branch of its own.
#define OKTRA_JSON_CLASS_NAMES(X) \
    X(Any, "any")                 \
    X(AnyConcept, "any_concept")  \
    X(Club, "club")               \
    X(Concept, "concept")         \
    X(Enumeration, "enumeration") \
    X(Key, "key")                 \
    X(Map, "map")                 \
    X(Mat, "mat")                 \
    X(Optional, "optional")       \
    X(Primitive, "primitive")     \
    X(Reference, "reference")     \
    X(Set, "set")                 \
    X(Structure, "structure")     \
    X(Tuple, "tuple")             \
    X(Variant, "variant")         \
    X(Vec, "vec")                 \
    X(Vector, "vector")           \
    X(Xarray, "xarray")

// Without extern, a namespace-scope const would be a separate empty string in each including file.
// The definitions carry no extern themselves and get their external linkage from this earlier
// declaration, so their file must include this header.
#define OKTRA_JSON_DECLARE_NAME(identifier, text) extern const std::string identifier;

namespace JsonNames {
// Full strings rather than character pointers: the decoder's member lookups take a const
// std::string&, so passing a name builds no temporary.
OKTRA_JSON_NAMES(OKTRA_JSON_DECLARE_NAME)
}  // namespace JsonNames

namespace JsonClassNames {
OKTRA_JSON_CLASS_NAMES(OKTRA_JSON_DECLARE_NAME)
}  // namespace JsonClassNames

#undef OKTRA_JSON_DECLARE_NAME

}  // namespace Oktra
