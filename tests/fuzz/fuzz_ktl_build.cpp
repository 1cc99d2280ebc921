// Fuzz target: the whole KTL build of untrusted text (parse, checks, conversion to KTL
// definitions and to the runtime registry), split into sources at each byte 0x01. A fault of
// the text must end in the report: no exception may leave KTLBuilder::parse, not even an
// Oktra::Error, since every model the checks let through must convert. A build that succeeds
// carries a runtime id on every definition.

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "Oktra_Definitions.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLParseReport.h"
#include "Oktra_KTLRuntimeIds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    auto builder = Oktra::KTLBuilder::make();
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\x01') {
            builder->append("s" + std::to_string(builder->parts().size()), text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    auto report = Oktra::KTLParseReport::make();
    std::shared_ptr<Oktra::KTLDefinitions> ktlDefinitions;
    std::shared_ptr<Oktra::Definitions> definitions;
    try {
        const bool ok = Oktra::KTLBuilder::parse(builder, report, ktlDefinitions, definitions);
        if (ok != !report->hasError()) std::abort();
        if (ok) {
            if (!ktlDefinitions || !definitions) std::abort();
            Oktra::checkKTLRuntimeIds(*ktlDefinitions, "fuzz");
        } else if (ktlDefinitions || definitions) {
            std::abort();
        }
        for (const auto& error : report->errors()) (void)error->representation();
    } catch (const std::bad_alloc&) {
        // A default value may ask for more memory than there is; that is the allocator's answer.
    } catch (...) {
        std::abort();
    }
    return 0;
}
