/*
 * Builds the errors of a failed decode, each from a code and a message that names the place in the
 * object. The functions return the Error and throw nothing themselves, so raising it is left to
 * the caller. The path is read from the decoder during the call, which must therefore come while
 * the failing step's PathScope is still open.
 */
#include "P_OktraDecoderErrors.h"

#include "Oktra_Constants.h"
#include "P_OktraDecoder.h"

namespace Oktra::Python::P_OktraDecoderErrors {

namespace {

Error make(int64_t code, std::string message) {
    return Error(Components::P_Oktra, Domains::P_OktraDecoderErrors, code, std::move(message));
}

// Starts with a space and ends with the full stop, so the text before it needs neither. With the
// components checkValue and int16 it gives " while decoding 'checkValue.int16'."
std::string whileDecoding(const P_OktraDecoder& decoder) {
    return " while decoding '" + decoder.path() + "'.";
}

}  // namespace

// The arguments are actual, then expected, the reverse of the message; both are strings, so a
// swapped call still compiles.
Error expectedType(const P_OktraDecoder& decoder, const std::string& actual, const std::string& expected) {
    return make(0, "expected type '" + expected + "', got '" + actual + "'" + whileDecoding(decoder));
}

// An actual size of 2 against an expected 3 reads "expected seq of size 3, got 2".
Error expectedSeqSize(const P_OktraDecoder& decoder, uint64_t actual, uint64_t expected) {
    return make(1, "expected seq of size " + std::to_string(expected) + ", got " + std::to_string(actual) +
                       whileDecoding(decoder));
}

Error pythonAsFailed(const P_OktraDecoder& decoder, const std::string& conversion) {
    return make(10, "Python As " + conversion + " failed" + whileDecoding(decoder));
}

Error notInRange(const P_OktraDecoder& decoder, const std::string& keyword) {
    return make(11, "value is not in the range of '" + keyword + "'" + whileDecoding(decoder));
}

Error malformedEnumerationCase(const P_OktraDecoder& decoder, const std::string& text) {
    return make(20, "malformed enumeration case '" + text + "'" + whileDecoding(decoder));
}

// The text is the system's own, odd as it reads: a plus sign, and no quote before the path.
Error emptyEnumerationCase(const P_OktraDecoder& decoder) {
    return make(21, "empty enumeration case + while decoding " + decoder.path() + "'.");
}

Error expectedEnumerationNamed(const P_OktraDecoder& decoder, const std::string& actual, const std::string& expected) {
    return make(22, "expected enumeration named '" + expected + "', got '" + actual + "'" + whileDecoding(decoder));
}

// The structure is passed first, though the message names the field first.
Error expectedField(const P_OktraDecoder& decoder, const std::string& structure, const std::string& field) {
    return make(23, "expected field '" + field + "' for structure '" + structure + "'" + whileDecoding(decoder));
}

Error unhandledPythonType(const P_OktraDecoder& decoder, const std::string& className) {
    return make(23, "unhandled Python type '" + className + "'" + whileDecoding(decoder));
}

Error unregisterMember(const P_OktraDecoder& decoder, const std::string& container, const std::string& member) {
    return make(24, "unregister member '" + member + "' in " + container + whileDecoding(decoder));
}

// Quotes the path itself, without whileDecoding, because here the path ends the sentence directly.
Error requireContinuousBuffer(const P_OktraDecoder& decoder) {
    return make(40, "require a not empty continuous buffer of unsigned byte '" + decoder.path() + "'.");
}

Error malformedXArray(const P_OktraDecoder& decoder, const std::string& reason) {
    return make(41, "malformed xarray: " + reason + whileDecoding(decoder));
}

}  // namespace Oktra::Python::P_OktraDecoderErrors
