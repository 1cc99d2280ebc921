// Fuzz target: the JSON value decoder over untrusted text. The first byte picks the expected
// type (JsonFuzzing.h), the rest is the JSON text; type objects inside any and variant values
// exercise the type decoding. Only an Oktra::Error or the library's JsonLibraryError may come
// out. A value that decodes is encoded, as the library would write it, and decoded again, and
// both must be equal in the total order; the second decoding may fail only where the text form
// loses a value (a float that overflowed to an infinity is written as null).

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "JsonFuzzing.h"
#include "Oktra_JsonLibraryError.h"
#include "Oktra_JsonValueDecoder.h"
#include "Oktra_JsonValueEncoder.h"
#include "Oktra_Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const auto type = OktraFuzz::jsonTargetType(bytes[0]);
    const std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const auto& definitions = OktraFuzz::FuzzDefinitions::instance();
    std::shared_ptr<Oktra::Value> value;
    try {
        value = Oktra::JsonValueDecoder::decode(text, type, definitions);
    } catch (const Oktra::Error&) {
        return 0;
    } catch (const Oktra::JsonLibraryError&) {
        return 0;
    }
    // What decoded is valid UTF-8 and nested within the bounds: it must encode, compact and
    // indented, to the very text the library writes for the same tree.
    const std::string again = Oktra::JsonValueEncoder::encode(value, -1);
    const auto tree = nlohmann::json::parse(again);
    if (tree.dump() != again || tree.dump(2) != Oktra::JsonValueEncoder::encode(value, 2)) std::abort();
    try {
        const auto back = Oktra::JsonValueDecoder::decode(again, type, definitions);
        if (back->compare(value) != 1) std::abort();
        if (Oktra::JsonValueEncoder::encode(back, -1) != again) std::abort();
    } catch (const Oktra::Error&) {
        if (again.find("null") == std::string::npos) std::abort();
    }
    return 0;
}
