#include "Oktra_Type.h"

namespace Oktra {

bool Type::equal(const Type& a, const Type& b) {
    if (&a == &b) return true;
    return a.typeCode_ == b.typeCode_ && a.runtimeId_ == b.runtimeId_;
}

int Type::compare(const Type& a, const Type& b) {
    if (&a == &b) return 1;
    if (a.typeCode_ != b.typeCode_) return a.typeCode_ < b.typeCode_ ? 0 : 2;
    return a.runtimeId_.compare(b.runtimeId_);
}

}  // namespace Oktra
