#pragma once
// The blob ids named by paths and by recorded mutations: what a store must already hold before
// it accepts a list of opcodes, and what a synchronizer sends along with the commits it copies.
// The values of the path components (keys and entries can hold ids) are walked as well as the
// values the opcodes carry. Values are walked without the type test at their top; the walk
// still cuts at each container that cannot hold an id. The invalid id is never in a result.

#include <memory>

#include "Oktra_BlobIdCollector.h"
#include "Oktra_ValueOpcode.h"

namespace Oktra {

class Path;
class ValueProgram;

// The ids in the values of the path's components; empty for a null path.
BlobIds collectBlobIds(const std::shared_ptr<const Path>& path);
// The ids in the opcodes: per opcode, its path's component values, then the value or operand
// it carries. Null opcodes add nothing.
BlobIds collectBlobIds(const ValueOpcode::List& opcodes);
// The same over the program's list of all its opcodes; empty for a null program.
BlobIds collectBlobIds(const std::shared_ptr<const ValueProgram>& program);

}  // namespace Oktra
