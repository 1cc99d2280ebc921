#pragma once
// Reads the form `DefinitionsWriter` writes into a new definitions registry. Each named type's
// body is registered through the registry's own create operations, at the place the body occurs,
// so every check of the registry and of the type factories applies to what is read, and later
// occurrences of its runtime id find it registered. The registry recomputes every runtime id
// from the body; an id that differs from the one in the stream fails (TypeErrors 86), so a body
// cannot be altered without its id.
//
// The input is untrusted: counts are held against the bytes that remain before anything is
// done with them, and the nesting of types and of bodies inside bodies is bounded.

#include <cstdint>
#include <memory>
#include <span>

#include "Oktra_Blob.h"

namespace Oktra {

class Definitions;
class StreamCodecInstancing;
class StreamReading;

class DefinitionsReader {
public:
    DefinitionsReader() = delete;

    // Types inside types, and bodies carried inside other bodies, are followed this deep in all;
    // one level deeper fails with StreamErrors 20. The writer nests a body inside another only
    // for a definition that its own order did not place before (never for a registry it wrote),
    // and a single type is bounded by Type::maximumDepth, so room for four such types on top of
    // one another is far beyond any written stream.
    static constexpr uint64_t maximumDepth = 1024;

    // A new registry holding the primitive types and what the stream describes. Fails with the
    // stream's errors, the registry's and the factories' errors, TypeErrors 86 for a runtime id
    // that does not match its body, PanicErrors 1 for a type code above 32, the value reader's
    // errors for a field default, StreamErrors 2 for a count beyond the remaining bytes and 20
    // for nesting beyond `maximumDepth`. A failure leaves no registry; the stream stays where
    // it failed.
    static std::shared_ptr<Definitions> read(const std::shared_ptr<StreamReading>& reading);
    // From a decoder of `codec` over the bytes; bytes after the last attachment are not examined.
    // Callers given no codec pass "StreamTokenBinary".
    static std::shared_ptr<Definitions> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec);
    static std::shared_ptr<Definitions> decode(std::span<const uint8_t> bytes,
                                               const std::shared_ptr<StreamCodecInstancing>& codec);

private:
    // The walker of one read; its operations name the locations of the reader's errors.
    class Reader;
};

}  // namespace Oktra
