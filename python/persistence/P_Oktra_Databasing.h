#pragma once
// pyoktra.Databasing: the driver of a key/value database (a SQLite file, an in-memory database
// or a remote one), each method one driver operation with no facade between. Shares the driver
// with the object that handed it out; closing through either closes the one driver.

#include "P_Oktra_Object.h"

namespace Oktra {
class Databasing;
}

namespace Oktra::Python {

struct P_Oktra_Databasing : SharedClass<P_Oktra_Databasing, Databasing> {
    static const ClassSpec spec;
    // TRANSACTION_DEFERRED, TRANSACTION_IMMEDIATE, TRANSACTION_EXCLUSIVE: the accepted modes.
    static bool attachConstants(PyTypeObject* type);
};

}  // namespace Oktra::Python
