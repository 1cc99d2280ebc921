#pragma once
// Writes a whole definitions registry as a sequence of typed fields: the named types (concepts,
// clubs, enumerations, structures, in the registry's dependency order) then the attachments.
// Every named type carries its body the first time its runtime id occurs in the stream and is
// written by id alone afterwards, so the form is self-contained: `DefinitionsReader` needs
// nothing but the stream. The codec under the stream decides the bytes; the form is stored in
// database metadata and sent in remote calls.

#include <memory>

#include "Oktra_Blob.h"

namespace Oktra {

class Definitions;
class StreamCodecInstancing;
class StreamWriting;

class DefinitionsWriter {
public:
    DefinitionsWriter() = delete;

    // PanicErrors 0 for a type whose code is above 32; the value writer's errors for a field
    // default; the stream's own errors pass through.
    static void write(const std::shared_ptr<const Definitions>& definitions,
                      const std::shared_ptr<StreamWriting>& writing);
    // The definitions written by a new encoder of `codec`, as the encoder hands its blob out.
    // Callers given no codec pass "StreamTokenBinary".
    static Blob encode(const std::shared_ptr<const Definitions>& definitions,
                       const std::shared_ptr<StreamCodecInstancing>& codec);
};

}  // namespace Oktra
