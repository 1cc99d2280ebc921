#pragma once
// pyoktra.ValueKey: a key value (code 29): a concept instance's id seen through a key type, immutable.

#include "P_OktraWrapping.h"

namespace Oktra {
class ValueKey;
}

namespace Oktra::Python {

struct P_Oktra_ValueKey : SharedValueClass<P_Oktra_ValueKey, ValueKey> {
    static constexpr TypeCode code = TypeCode::Key;
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
