#pragma once
// The type-name keywords: the names of the 33 kinds of type and the words of KTL definitions.
// One process-wide set of strings read by the types, the values, the errors that quote a kind,
// the KTL model, parser and renderers and the definitions registry, so that every text spells
// a kind exactly one way. Built at load, ahead of the other load-time constants, never changed.
//
// Identifiers follow the keyword's text in lowerCamelCase; the nine keywords that are C++
// keywords take a trailing underscore (`Keywords::struct_`).

#include <string>

namespace Oktra::Keywords {

// Type names, in type-code order.
extern const std::string void_;       // 0
extern const std::string bool_;       // 1
extern const std::string uint8;       // 2
extern const std::string uint16;      // 3
extern const std::string uint32;      // 4
extern const std::string uint64;      // 5
extern const std::string int8;        // 6
extern const std::string int16;       // 7
extern const std::string int32;       // 8
extern const std::string int64;       // 9
extern const std::string float_;      // 10
extern const std::string double_;     // 11
extern const std::string blobId;      // 12 "blob_id"
extern const std::string commitId;    // 13 "commit_id"
extern const std::string uuid;        // 14
extern const std::string string;      // 15
extern const std::string blob;        // 16
extern const std::string vec;         // 17
extern const std::string mat;         // 18
extern const std::string tuple;       // 19
extern const std::string optional;    // 20
extern const std::string vector;      // 21
extern const std::string set;         // 22
extern const std::string map;         // 23
extern const std::string xarray;      // 24
extern const std::string any;         // 25
extern const std::string variant;     // 26
extern const std::string enum_;       // 27
extern const std::string struct_;     // 28
extern const std::string key;         // 29
extern const std::string concept_;    // 30
extern const std::string club;        // 31
extern const std::string anyConcept;  // 32 "any_concept"

// Words of definitions and of the runtime's texts, with no type code.
extern const std::string attachment;
extern const std::string attachmentFunctionPool;  // "attachment_function_pool"
extern const std::string function;
extern const std::string functionPool;  // "function_pool"
extern const std::string isA;           // "is a": two words, one blank
extern const std::string membership;
extern const std::string mutable_;
extern const std::string namespace_;
extern const std::string nil;  // the text of an empty optional value

}  // namespace Oktra::Keywords
