#include "Oktra_KTLParseReport.h"

#include <set>
#include <string_view>

namespace Oktra {

namespace {

// std::string compares through char_traits<char>::compare, which is memcmp: bytes as unsigned
// values, a proper prefix first, the locale never consulted.
struct ErrorOrder {
    bool operator()(const std::shared_ptr<const KTLParseError>& a,
                    const std::shared_ptr<const KTLParseError>& b) const {
        if (a == b) return false;  // a repeated entry: one object, and no long message compared
        if (int c = a->message().compare(b->message()); c != 0) return c < 0;
        if (a->pos() != b->pos()) return a->pos() < b->pos();
        if (a->line() != b->line()) return a->line() < b->line();
        return a->source().compare(b->source()) < 0;
    }
};

}  // namespace

std::shared_ptr<KTLParseReport> KTLParseReport::make() {
    return std::make_shared<KTLParseReport>();
}

void KTLParseReport::addError(std::string source, uint64_t line, uint64_t pos, std::string message) {
    errors_.push_back(KTLParseError::make(std::move(source), line, pos, std::move(message)));
}

void KTLParseReport::repeatError(std::shared_ptr<const KTLParseError> error) {
    if (error) errors_.push_back(std::move(error));
}

KTLParseReport::Errors KTLParseReport::errors() const {
    std::set<std::shared_ptr<const KTLParseError>, ErrorOrder> sorted(errors_.begin(), errors_.end());
    return Errors(sorted.begin(), sorted.end());
}

}  // namespace Oktra
