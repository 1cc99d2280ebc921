#include "Oktra_KTLBuilderPart.h"

namespace Oktra {

std::shared_ptr<const KTLBuilderPart> KTLBuilderPart::make(std::string source, std::string content, uint64_t lineStart,
                                                           uint64_t lineEnd) {
    return std::make_shared<const KTLBuilderPart>(std::move(source), std::move(content), lineStart, lineEnd);
}

std::string KTLBuilderPart::representation() const {
    return "[" + std::to_string(lineStart_) + "-" + std::to_string(lineEnd_) + "]:" + source_;
}

}  // namespace Oktra
