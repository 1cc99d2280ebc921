// Fuzz target: the KTL parse of untrusted text, split into sources at each byte 0x01 (so that
// the line map of several parts is exercised). Any fault of the text must end in the report;
// the only exception allowed out is an Oktra::Error. A model that was built is read whole.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Oktra_Error.h"
#include "Oktra_KTLBuilder.h"
#include "Oktra_KTLPNodes.h"
#include "Oktra_KTLPParse.h"
#include "Oktra_KTLParseReport.h"

namespace {

void readType(const Oktra::KTLP::NodePtr& type) {
    if (!type) std::abort();  // every type slot is filled once the walk is over
    (void)type->representation();
    (void)type->kindName();
    if (!type->startToken()) std::abort();
}

void readModel(const Oktra::KTLP::Definitions& model) {
    for (const auto& structure : model.structures) {
        (void)structure->typeName();
        for (const auto& field : structure->fields) {
            readType(field->type);
            if (field->defaultValue) (void)field->defaultValue->representation();
        }
    }
    for (const auto& attachment : model.attachments) readType(attachment->documentType);
    for (const auto& pool : model.functionPools) {
        (void)pool->uuidValue();
        for (const auto& function : pool->functions) {
            readType(function->returnType);
            for (const auto& parameter : function->parameters) readType(parameter->type);
        }
    }
    for (const auto& pool : model.attachmentFunctionPools) {
        (void)pool->uuidValue();
        for (const auto& function : pool->functions) readType(function->returnType);
    }
    for (const auto& membership : model.memberships) (void)membership->representation();
    for (const auto& node : model.concepts) (void)node->parentName();
}

}  // namespace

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
    try {
        auto parse = Oktra::KTLP::Parse::run(builder, report);
        if (parse->definitions())
            readModel(*parse->definitions());
        else if (!report->hasError())
            std::abort();  // stopped without saying why
        for (const auto& error : report->errors()) (void)error->representation();
    } catch (const Oktra::Error&) {
        // The expected way to refuse what the walk cannot take.
    }
    return 0;
}
