#pragma once
// Builders of "StreamErrors": the failures of encoders, decoders, byte sources and sinks and the
// readers and writers over them. `where` is the raising operation, "Oktra::<Class>::<operation>".

#include <cstdint>
#include <string>

#include "Oktra_Error.h"

namespace Oktra::StreamErrors {

// Code 0: "fail to open a stream for " + name + ".".
Error failToOpen(const std::string& component, const std::string& name);
// Code 1: a write, or a second end, on an encoder that was ended.
Error streamIsEnded(const std::string& component, const std::string& where);
// Code 2: a read that needs more bytes than remain (or a write beyond a bounded sink).
Error prematureEnd(const std::string& component, const std::string& where);
// Code 3: "<count> byte(s) left after the value [where].": a reading that must take the whole
// encoding stopped before its end.
Error bytesLeftOver(const std::string& component, uint64_t count, const std::string& where);
// Code 10: a "StreamTokenBinary" token byte that names no field; the byte in decimal.
Error unknownToken(const std::string& component, uint8_t token, const std::string& where);
// Code 11: "Expected token " + expectedName + ", got " + actualName + " [where].".
Error expectedToken(const std::string& component, const std::string& actualName, const std::string& expectedName,
                    const std::string& where);
// Code 20: "Nesting deeper than " + limit + " levels [where].": a type or value form nested
// beyond what a reader follows (types inside types, values inside any), refused before the
// reader's recursion could exhaust the stack.
Error tooDeep(const std::string& component, uint64_t limit, const std::string& where);
// Code 21: "More than " + limit + " values that take no byte [where].": a value form that makes
// more values out of no input (void, tuples, structures) than the decode allows, refused before
// a few bytes could build gigabytes.
Error tooManyEmptyValues(const std::string& component, uint64_t limit, const std::string& where);

}  // namespace Oktra::StreamErrors
