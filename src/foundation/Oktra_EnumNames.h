#pragma once
// Display names of the runtime's enumerations, for the Python getters, error messages and the
// descriptions of packets and paths. The enumerations belong to their layers; the names are
// looked up by value here. Every function answers "???" for a value without a name and never
// fails: callers that must reject an unknown value raise their own error.

#include <cstdint>
#include <string>

namespace Oktra {

// The word every function answers for a value that has no name.
inline constexpr const char* unknownEnumName = "???";

std::string commitTypeName(int32_t commitType);
std::string literalDomainName(int32_t literalDomain);
std::string typeReferenceDomainName(int32_t typeReferenceDomain);
std::string transactionModeName(int32_t transactionMode);
std::string synchronizerModeName(int32_t synchronizerMode);
std::string pathComponentTypeName(int32_t pathComponentType);
std::string documentNodeTypeName(int32_t documentNodeType);
std::string opcodeTypeName(int32_t opcodeType);

// The type-name keyword of the code: "struct" for 28, "???" from 33 on.
std::string typeCodeName(uint8_t typeCode);
// The keyword of the field kind a "StreamTokenBinary" token announces: token t names the kind
// of type code t + 1 for tokens 0 (bool) to 15 (blob); the array token (16) and above are "???".
std::string tokenName(uint8_t token);

}  // namespace Oktra
