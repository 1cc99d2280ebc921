#pragma once
// Builders of "P_OktraDecoderErrors": the failures of converting a Python object into a value.
// Each takes the decoder for its path and composes a message ending with the path; the caller
// throws what it returns. Every error has the component "P_Oktra".

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra::Python {

class P_OktraDecoder;

namespace P_OktraDecoderErrors {

Error expectedType(const P_OktraDecoder& decoder, const std::string& actual, const std::string& expected);  // 0
Error expectedSeqSize(const P_OktraDecoder& decoder, uint64_t actual, uint64_t expected);                   // 1
Error pythonAsFailed(const P_OktraDecoder& decoder, const std::string& conversion);                         // 10
Error notInRange(const P_OktraDecoder& decoder, const std::string& keyword);                                // 11
Error malformedEnumerationCase(const P_OktraDecoder& decoder, const std::string& text);                     // 20
Error emptyEnumerationCase(const P_OktraDecoder& decoder);                                                  // 21
Error expectedEnumerationNamed(const P_OktraDecoder& decoder, const std::string& actual,
                               const std::string& expected);                                                     // 22
Error expectedField(const P_OktraDecoder& decoder, const std::string& structure, const std::string& field);      // 23
Error unhandledPythonType(const P_OktraDecoder& decoder, const std::string& className);                          // 23
Error unregisterMember(const P_OktraDecoder& decoder, const std::string& container, const std::string& member);  // 24
Error requireContinuousBuffer(const P_OktraDecoder& decoder);                                                    // 40
// The three parts of an xarray that do not fit together.
Error malformedXArray(const P_OktraDecoder& decoder, const std::string& reason);  // 41

}  // namespace P_OktraDecoderErrors

}  // namespace Oktra::Python
