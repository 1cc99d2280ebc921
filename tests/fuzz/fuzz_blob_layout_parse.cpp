// Fuzz target: a blob layout parsed from untrusted text (Python's BlobLayout.parse, the layout
// column of a store). A text that parses gives a layout of a known data type and 1 to 255
// components whose text form parses back to the same layout; any other text is refused with an
// Error, never by a crash or another exception.

#include <cstdlib>
#include <string>

#include "Oktra_BlobLayout.h"
#include "Oktra_Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    try {
        const Oktra::BlobLayout layout = Oktra::BlobLayout::parse(text);
        if (layout.dataType() < Oktra::BlobLayout::UChar || layout.dataType() > Oktra::BlobLayout::Double) std::abort();
        if (layout.components() == 0) std::abort();
        if (layout.byteCount() != layout.components() * layout.dataTypeByteCount()) std::abort();
        if (Oktra::BlobLayout::parse(layout.representation()) != layout) std::abort();
    } catch (const Oktra::Error&) {
        // The expected way to refuse a text.
    }
    return 0;
}
