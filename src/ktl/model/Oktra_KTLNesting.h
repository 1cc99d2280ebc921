#pragma once
// One level of a KTL definitions decoder's recursion (a type inside a type, a literal list
// inside a list) for as long as it lives. The binary reader and the JSON decoder bound both
// nestings, so that a forged model fails with StreamErrors "too deep" before it exhausts the
// stack.

#include <cstdint>
#include <string>

#include "Oktra_StreamErrors.h"

namespace Oktra {

class KTLNesting {
public:
    // Throws StreamErrors::tooDeep(component, limit, location) when `depth` already stands at
    // `limit`; the level is counted otherwise, and given back by the destructor.
    KTLNesting(uint64_t& depth, uint64_t limit, const std::string& component, const char* location) : depth_(depth) {
        if (depth_ == limit) throw StreamErrors::tooDeep(component, limit, location);
        ++depth_;
    }
    ~KTLNesting() { --depth_; }
    KTLNesting(const KTLNesting&) = delete;
    KTLNesting& operator=(const KTLNesting&) = delete;

private:
    uint64_t& depth_;
};

}  // namespace Oktra
