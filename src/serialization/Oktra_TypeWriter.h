#pragma once
// Writes a type as its sequence of typed fields: the type code as a UInt8, then by kind the
// member types (recursively), the sizes as UInt64s, or, for named types, the runtime id alone.
// The codec under the stream decides the bytes. Runtime ids of structures and attachments
// digest this same sequence, so it is a data format.

#include <memory>
#include <string>
#include <vector>

#include "Oktra_Blob.h"

namespace Oktra {

class StreamCodecInstancing;
class StreamWriting;
class Type;

class TypeWriter {
public:
    TypeWriter() = delete;

    // PanicErrors 0 for a type whose code is above 32; nothing else fails here.
    static void write(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamWriting>& writing);
    // The type written by a new encoder of `codec`, as the encoder hands its blob out.
    static Blob encode(const std::shared_ptr<const Type>& type, const std::shared_ptr<StreamCodecInstancing>& codec);

    // The one walk over the form, shared with the definitions writer: everything but a named
    // type (enumeration, structure, concept, club) is written here; after a named type's code
    // `writeNamed` writes the rest, the runtime id alone unless a writer overrides it.
    class Walk {
    public:
        // `component` and `location` name the raiser of PanicErrors 0; both outlive the walk.
        Walk(StreamWriting& writing, const std::string& component, const char* location)
            : writing_(writing), component_(component), location_(location) {}
        virtual ~Walk() = default;
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        void writeType(const std::shared_ptr<const Type>& type);

    protected:
        virtual void writeNamed(const Type& type);

        StreamWriting& writing_;

    private:
        void writeTypes(const std::vector<std::shared_ptr<const Type>>& types);

        const std::string& component_;
        const char* const location_;
    };
};

}  // namespace Oktra
