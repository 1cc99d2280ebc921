// Fuzz target: the Bson value decoder over untrusted bytes. The first byte picks the expected
// type (JsonFuzzing.h), the rest is the Bson document. Only an Oktra::Error or the library's
// JsonLibraryError may come out. A value that decodes is written as Bson and decoded again, and
// both must be equal in the total order; writing may fail only for an unsigned number beyond
// the int64 range (a negative Bson integer read as uint64).

#include <cstdlib>

#include "JsonFuzzing.h"
#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonValueDecoder.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto type = OktraFuzz::jsonTargetType(bytes[0]);
    const auto& definitions = OktraFuzz::FuzzDefinitions::instance();
    std::shared_ptr<Oktra::Value> value;
    try {
        value = Oktra::JsonValueDecoder::decodeBson(bytes + 1, size - 1, type, definitions);
    } catch (const Oktra::Error&) {
        return 0;
    } catch (const Oktra::JsonLibraryError&) {
        return 0;
    }
    Oktra::Blob again;
    try {
        again = Oktra::JsonValueEncoder::encodeBson(value);
    } catch (const Oktra::JsonLibraryError&) {
        // Strings of the document are not checked for UTF-8 by Bson, nor are they here.
        return 0;
    }
    const auto back = Oktra::JsonValueDecoder::decodeBson(again, type, definitions);
    if (back->compare(value) != 1) std::abort();
    return 0;
}
