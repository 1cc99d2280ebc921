#pragma once
// pyoktra.Database: the transactional key/value database of attachment documents and blobs
// that Python programs use, over one driver (a SQLite file, an in-memory database, later a
// remote one). Made by the static factories; hands out the driver and its read faces, each
// sharing the facade or its driver.

#include "P_Oktra_Object.h"

namespace Oktra {
class Database;
}

namespace Oktra::Python {

struct P_Oktra_Database : SharedClass<P_Oktra_Database, Database> {
    static const ClassSpec spec;
};

}  // namespace Oktra::Python
