#pragma once
// Reads a type back from its sequence of typed fields (the form `TypeWriter` writes) and
// rebuilds it through the type factories, so every check they make applies to what is read.
// Named types are looked up by runtime id and never created here. The input is untrusted:
// counts are held against the bytes that remain, and nesting is bounded.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_Blob.h"

namespace Oktra {

class DefinitionsLookup;
class StreamCodecInstancing;
class StreamReading;
class Type;

namespace TypeReader {

// Types inside types are followed this deep, the bound every type maker holds; one level deeper
// fails with StreamErrors 20.
inline constexpr uint64_t maximumDepth = 256;

// One type form from the stream's position. PanicErrors 1 for a code above 32; TypeErrors 85
// for an unregistered named type (ContainerErrors 0 for a named type without definitions); the factories' errors for a
// malformed composite; StreamErrors for a premature end or nesting beyond `maximumDepth`.
std::shared_ptr<const Type> read(const std::shared_ptr<StreamReading>& reading,
                                 const std::shared_ptr<const DefinitionsLookup>& definitions);
// One type from a decoder of `codec` over `blob`; bytes after the type are not examined.
std::shared_ptr<const Type> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                   const std::shared_ptr<const DefinitionsLookup>& definitions);

// The one walk over the form, shared with the definitions reader: everything but a named type
// (enumeration, structure, concept, club) is read here; after a named type's code `readNamed`
// reads the rest. Every type read counts as one level of nesting, so a body that a hook reads
// through readType counts too.
class Walk {
public:
    // Whose errors the walk raises, and where; all outlive the walk.
    struct Places {
        const std::string& component;
        uint64_t maximumDepth;
        const char* type;     // nesting too deep, an unknown code
        const char* tuple;    // the count of a tuple's types
        const char* variant;  // the count of a variant's types
    };

    Walk(StreamReading& reading, const Places& places) : reading_(reading), places_(places) {}
    virtual ~Walk() = default;
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    std::shared_ptr<const Type> readType();

protected:
    virtual std::shared_ptr<const Type> readNamed(uint8_t code) = 0;

    StreamReading& reading_;

private:
    std::shared_ptr<const Type> readBody(uint8_t code);
    std::vector<std::shared_ptr<const Type>> readTypes(const char* location);

    const Places places_;
    uint64_t depth_ = 0;
};

}  // namespace TypeReader
}  // namespace Oktra
