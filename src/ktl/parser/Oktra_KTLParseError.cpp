/*
 * Creates shared, immutable fault records and renders them as one line of text.
 */
#include "Oktra_KTLParseError.h"

namespace Oktra {

std::shared_ptr<const KTLParseError> KTLParseError::make(std::string source, uint64_t line, uint64_t pos,
                                                         std::string message) {
    return std::make_shared<const KTLParseError>(std::move(source), line, pos, std::move(message));
}

std::string KTLParseError::representation() const {
    std::string text = source_;
    text += ':';
    text += std::to_string(line_);
    text += ':';
    text += std::to_string(pos_);
    text += ": ";
    text += message_;
    return text;
}

}  // namespace Oktra
