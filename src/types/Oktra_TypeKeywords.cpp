#include "Oktra_TypeKeywords.h"

// Other load-time constants (rendering tables, JSON names) may be built from these, and the
// order of initialisation between files is otherwise unspecified: a lower priority constructs
// them before every default-priority initialiser of the library.
#define OKTRA_KEYWORD(identifier, text) const std::string identifier __attribute__((init_priority(1000))) = text

namespace Oktra::Keywords {

OKTRA_KEYWORD(void_, "void");
OKTRA_KEYWORD(bool_, "bool");
OKTRA_KEYWORD(uint8, "uint8");
OKTRA_KEYWORD(uint16, "uint16");
OKTRA_KEYWORD(uint32, "uint32");
OKTRA_KEYWORD(uint64, "uint64");
OKTRA_KEYWORD(int8, "int8");
OKTRA_KEYWORD(int16, "int16");
OKTRA_KEYWORD(int32, "int32");
OKTRA_KEYWORD(int64, "int64");
OKTRA_KEYWORD(float_, "float");
OKTRA_KEYWORD(double_, "double");
OKTRA_KEYWORD(blobId, "blob_id");
OKTRA_KEYWORD(commitId, "commit_id");
OKTRA_KEYWORD(uuid, "uuid");
OKTRA_KEYWORD(string, "string");
OKTRA_KEYWORD(blob, "blob");
OKTRA_KEYWORD(vec, "vec");
OKTRA_KEYWORD(mat, "mat");
OKTRA_KEYWORD(tuple, "tuple");
OKTRA_KEYWORD(optional, "optional");
OKTRA_KEYWORD(vector, "vector");
OKTRA_KEYWORD(set, "set");
OKTRA_KEYWORD(map, "map");
OKTRA_KEYWORD(xarray, "xarray");
OKTRA_KEYWORD(any, "any");
OKTRA_KEYWORD(variant, "variant");
OKTRA_KEYWORD(enum_, "enum");
OKTRA_KEYWORD(struct_, "struct");
OKTRA_KEYWORD(key, "key");
OKTRA_KEYWORD(concept_, "concept");
OKTRA_KEYWORD(club, "club");
OKTRA_KEYWORD(anyConcept, "any_concept");

OKTRA_KEYWORD(attachment, "attachment");
OKTRA_KEYWORD(attachmentFunctionPool, "attachment_function_pool");
OKTRA_KEYWORD(function, "function");
OKTRA_KEYWORD(functionPool, "function_pool");
OKTRA_KEYWORD(isA, "is a");
OKTRA_KEYWORD(membership, "membership");
OKTRA_KEYWORD(mutable_, "mutable");
OKTRA_KEYWORD(namespace_, "namespace");
OKTRA_KEYWORD(nil, "nil");

}  // namespace Oktra::Keywords
