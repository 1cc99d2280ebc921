"""The C++ of the store and attachment operations (codegen/operations.py): the interfaces
(DatabasingHead with DatabasingOperation and needsOpenTransaction, Databasing,
CommitDatabasing, BlobGetting, AttachmentGetting, AttachmentMutating), the forwarders of the
two facades, the declarations of the shared operations over one SQLite file (SQLiteDriverHead)
and the test relay."""

import operations as ops

# The interfaces whose operations are const.
CONST_INTERFACES = {"AttachmentGetting"}


def signature(op, const=False):
    parameters = ", ".join(f"{kind} {name}" for kind, name in op.parameters)
    return f"{op.result} {op.name}({parameters}){' const' if const else ''}"


def arguments(op):
    return ", ".join(name for _, name in op.parameters)


def pure(op, interface):
    return f"    virtual {signature(op, interface in CONST_INTERFACES)} = 0;\n"


def of(family, interface):
    return [op for op in family if interface in op.interfaces]


def interface_rows(family, interface):
    return "".join(pure(op, interface) for op in of(family, interface))


DATABASING_HEAD = """#pragma once
// What the drivers of the two stores share: the key/value database's (Databasing) and the
// commit database's (CommitDatabasing), over one SQLite file or over a connection to a server.
// Their operations are described once, in their fixed order, in codegen/operations.py, with
// what their Python methods, forwarders and remote packets need.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Oktra_AttachmentGetting.h"
#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Definitions.h"
#include "Oktra_UUId.h"

namespace Oktra {{

class Attachment;
class BlobInfo;
class CallLock;
class BlobStatistics;
class Value;
class ValueKey;
class ValueOptional;
class ValueSet;

using BlobIdSet = std::set<BlobId>;
using BlobInfos = std::vector<std::shared_ptr<const BlobInfo>>;

// Transaction modes of beginTransaction.
enum class TransactionMode : int32_t {{ Deferred = 0, Immediate = 1, Exclusive = 2 }};

// Every operation of Databasing, in its order.
enum class DatabasingOperation : uint8_t {{
{enumerators}}};

// The operation's C++ name, as the locations of its errors give it.
constexpr std::string_view databasingOperationName(DatabasingOperation operation) {{
    constexpr std::string_view names[] = {{
{names}    }};
    return names[static_cast<size_t>(operation)];
}}

// Whether the key/value database's driver requires an open transaction for the operation; the
// commit database's driver requires none.
constexpr bool needsOpenTransaction(DatabasingOperation operation) {{
    switch (operation) {{
{transaction_cases}            return true;
        default:
            return false;
    }}
}}

class DatabasingHead {{
public:
    virtual ~DatabasingHead() = default;

{rows}
    // The lock of the connection the driver talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const {{ return nullptr; }}

protected:
    DatabasingHead() = default;
    DatabasingHead(const DatabasingHead&) = delete;
    DatabasingHead& operator=(const DatabasingHead&) = delete;
}};

}}  // namespace Oktra
"""

DATABASING = """#pragma once
// The driver of a key/value database of attachment documents and blobs: over one SQLite file
// (DatabaseSQLite) or over a connection to a server. The shared head, then its own operations:
// createBlob (the driver names the created blob), delBlob and the documents.

#include "Oktra_DatabasingHead.h"

namespace Oktra {{

class Databasing : public DatabasingHead {{
public:
{rows}}};

}}  // namespace Oktra
"""

COMMIT_DATABASING = """#pragma once
// The driver of a commit database: over one SQLite file (CommitDatabaseSQLite) or over a
// connection to a server. The shared head, then its own operations: createBlob, which stores
// bytes under the id the caller gives, and the transfer of blobs and commits.

#include "Oktra_Commit.h"
#include "Oktra_CommitId.h"
#include "Oktra_DatabasingHead.h"

namespace Oktra {{

class BlobData;
using BlobDatas = std::vector<std::shared_ptr<const BlobData>>;

class CommitDatabasing : public DatabasingHead {{
public:
{rows}
    // What a writer that has gone left unfinished, dropped in one transaction: its open streams,
    // and the reservations it made that were never frozen (a blob frozen meanwhile stays). Not
    // an operation of the protocol: a server calls it on its own connection when a client's link
    // ends. A driver that cannot tell a reservation from a blob drops the streams only.
    virtual void discardUnfinished(const std::vector<UUId>& streamIds, const BlobIdSet& reservations) {{
        static_cast<void>(reservations);
        for (const UUId& streamId : streamIds) blobStreamDelete(streamId);
    }}
    // The bytes the rows of these commits hold (every commit's when `commitIds` is null), found
    // without reading them: a server takes room for an answer of commit data before it makes it.
    // Not an operation of the protocol; 0 from a driver that cannot tell.
    virtual uint64_t storedCommitBytes(const CommitIdSet* commitIds) {{
        static_cast<void>(commitIds);
        return 0;
    }}
}};

}}  // namespace Oktra
"""

BLOB_GETTING = """#pragma once
// Reads the blobs of a store: a database or a commit database, local or remote.

#include <cstdint>
#include <memory>
#include <optional>

#include "Oktra_DatabasingHead.h"

namespace Oktra {{

class BlobGetting {{
public:
    virtual ~BlobGetting() = default;

    // blobInfo answers null when the store holds no complete, frozen blob of that id; blobRead
    // reads the whole row `rowId` (as BlobInfo reports it), `size` bytes.
{rows}
    // The lock of the connection the store talks over (Oktra_CallLock.h); none for a file.
    virtual std::shared_ptr<CallLock> callLock() const {{ return nullptr; }}

protected:
    BlobGetting() = default;
    BlobGetting(const BlobGetting&) = default;
    BlobGetting& operator=(const BlobGetting&) = default;
}};

}}  // namespace Oktra
"""

ATTACHMENT_GETTING = """#pragma once
// Reads the documents of a store by attachment and key: a database, the state of a commit or a
// mutable commit state. Implementations raise their own errors (a closed store, an attachment
// their definitions do not hold) and decide their own thread-safety. keys answers a set of the
// attachment's keys type; get an optional of its optional document type, nil without a document.

#include <memory>

namespace Oktra {{

class Attachment;
class CallLock;
class Definitions;
class ValueKey;
class ValueOptional;
class ValueSet;

using AttachmentPtr = std::shared_ptr<const Attachment>;
using ValueKeyPtr = std::shared_ptr<ValueKey>;

class AttachmentGetting {{
public:
    virtual ~AttachmentGetting() = default;

{rows}
    // The lock of the connection the store, or the database a state comes from, talks over
    // (Oktra_CallLock.h); none for a local one.
    virtual std::shared_ptr<CallLock> callLock() const {{ return nullptr; }}

    // The keys of one attachment compared between two stores, each set of the attachment's
    // keys type.
    struct KeysDifference {{
        std::shared_ptr<ValueSet> added;      // only in other
        std::shared_ptr<ValueSet> removed;    // only in current
        std::shared_ptr<ValueSet> different;  // in both, the documents differ
        std::shared_ptr<ValueSet> same;       // in both, equal documents
    }};
    static KeysDifference diffKeys(const std::shared_ptr<AttachmentGetting>& current,
                                   const std::shared_ptr<AttachmentGetting>& other,
                                   const std::shared_ptr<const Attachment>& attachment);

protected:
    AttachmentGetting() = default;
    AttachmentGetting(const AttachmentGetting&) = default;
    AttachmentGetting& operator=(const AttachmentGetting&) = default;
}};

}}  // namespace Oktra
"""

ATTACHMENT_MUTATING = """#pragma once
// Records fine-grained mutations of the documents of a store, on top of reading them: the
// mutable state of a commit database. Paths address a portion inside a document; positions
// are those of xarrays. Every operation checks its attachment, key, path and operand against
// the store's definitions before anything changes; diff records the changes that turn the
// current document into `value` instead of one set.

#include <memory>

#include "Oktra_AttachmentGetting.h"

namespace Oktra {{

class Path;
class UUId;
class Value;

class AttachmentMutating : public AttachmentGetting {{
public:
{rows}}};

}}  // namespace Oktra
"""

FACADE = """#pragma once
// The operations the {facade} facade forwards to its driver as they are, with the driver
// itself: the base of {facade}.

#include <memory>
#include <utility>

{includes}
namespace Oktra {{

class {name} : {bases} {{
public:
{rows}
    // The driver's, for {faces}.
    std::shared_ptr<CallLock> callLock() const override {{ return databasing_->callLock(); }}

    const std::shared_ptr<{driver}>& databasing() const {{ return databasing_; }}

protected:
    explicit {name}(std::shared_ptr<{driver}> databasing) : databasing_(std::move(databasing)) {{}}

    std::shared_ptr<{driver}> databasing_;
}};

}}  // namespace Oktra
"""

# facade: (base class name, driver interface, family, the interfaces it derives from, includes)
FACADES = {
    "Database": ("DatabaseForwarders", "Databasing", ops.DATABASING, ("AttachmentGetting", "BlobGetting"),
                 ("Oktra_AttachmentGetting.h", "Oktra_BlobGetting.h", "Oktra_Databasing.h"), "both faces",
                 "src/database/Oktra_DatabaseForwarders.h"),
    "CommitDatabase": ("CommitDatabaseForwarders", "CommitDatabasing", ops.COMMIT_DATABASING, ("BlobGetting",),
                       ("Oktra_BlobGetting.h", "Oktra_CommitDatabasing.h"), "the blobs' face",
                       "src/commit/Oktra_CommitDatabaseForwarders.h"),
}


def forwarder(op, bases):
    overridden = [interface for interface in op.interfaces if interface in bases]
    const = any(interface in CONST_INTERFACES for interface in overridden)
    call = f"databasing_->{op.name}({arguments(op)})"
    body = f"{call};" if op.result == "void" else f"return {call};"
    return f"    {signature(op, const)}{' override' if overridden else ''} {{ {body} }}\n"


def facade(name):
    base, driver, family, bases, includes, faces, _ = FACADES[name]
    rows = "".join(forwarder(op, bases) for op in family if name in op.forwarded_by)
    return FACADE.format(facade=name, name=base, bases=", ".join(f"public {b}" for b in bases), driver=driver,
                         includes="".join(f'#include "{include}"\n' for include in includes), rows=rows,
                         faces=faces)


OPERANDS = """#pragma once
// The attachment mutations (AttachmentMutating), in their order, and the kind of operand each
// checks at its path: what a mutable state records and a remote service converts.

#include <cstdint>

#include "Oktra_PathOperand.h"

namespace Oktra {{

enum class AttachmentMutation : uint8_t {{
{enumerators}}};

constexpr PathOperand pathOperandOf(AttachmentMutation mutation) {{
    switch (mutation) {{
{cases}    }}
    return PathOperand::AtPath;
}}

}}  // namespace Oktra
"""


def operands():
    cases = ""
    for kind in dict.fromkeys(op.operand for op in ops.ATTACHMENT_MUTATING):
        cases += "".join(f"        case AttachmentMutation::{op.name}:\n" for op in ops.ATTACHMENT_MUTATING
                         if op.operand == kind)
        cases += f"            return PathOperand::{kind};\n"
    return OPERANDS.format(enumerators="".join(f"    {op.name},\n" for op in ops.ATTACHMENT_MUTATING), cases=cases)


SQLITE_DRIVER_HEAD = """#pragma once
// The operations of DatabasingHead over one SQLite file, written once for the two drivers that
// keep one: DatabaseSQLite (Interface Databasing) and CommitDatabaseSQLite (CommitDatabasing).
// Each operation is a call of the connection, of the metadata helpers or of the blob table.
// Where the two drivers differ, the head asks Driver, the class that derives from it and makes
// it a friend, for
//
//   static const std::string& component()        the component of its errors;
//   static const SQLiteDriverPoints points       how it differs (defined constexpr before the
//                                                template is instantiated);
//   void before(DatabasingOperation)             called first by every operation: the driver's
//                                                transaction checks and the caches it drops.
//
// The member definitions are in Oktra_SQLiteDriverHeadImpl.h, which each driver's .cpp includes
// to instantiate the template once; their declarations are DatabasingHead's list.

#include <memory>
#include <string>
#include <string_view>

#include "Oktra_DatabasingHead.h"

namespace Oktra {{

class SQLite;
class StreamCodecInstancing;

struct SQLiteDriverPoints {{
    // The driver's class in the locations of its errors, "Oktra::<className>::<operation>".
    std::string_view className;
    // The definitions are decoded once and kept in memory (replaced by extendDefinitions, their
    // digest computed from them), or else read from the file at each call.
    bool keepsDefinitions;
    // createZeroBlob and freezeBlob refuse the all-zero id before the table sees it.
    bool checksBlobIds;
    // dataVersion adds the rows this connection changed to the file's version.
    bool countsOwnChanges;
}};

template <class Interface, class Driver>
class SQLiteDriverHead : public Interface {{
public:
{rows}
    const std::shared_ptr<SQLite>& sqlite() const {{ return sqlite_; }}
    bool inMemory() const {{ return inMemory_; }}

    // The driver behind an interface when it is this file's one, null for another (a remote
    // one): the one way the facades take to what only a file answers.
    static Driver* of(Interface& databasing) {{ return dynamic_cast<Driver*>(&databasing); }}

protected:
    // `definitions` is what a driver that keeps its definitions starts with; null for another.
    SQLiteDriverHead(std::shared_ptr<SQLite> sqlite, std::shared_ptr<StreamCodecInstancing> codec,
                     std::shared_ptr<const Definitions> definitions, bool inMemory);

    // "Oktra::<className>::<operation>".
    static std::string location(DatabasingOperation operation);

    std::shared_ptr<SQLite> sqlite_;
    std::shared_ptr<StreamCodecInstancing> codec_;
    // Null unless Driver::keepsDefinitions.
    std::shared_ptr<const Definitions> definitions_;
    const bool inMemory_;

private:
    Driver& driver() {{ return static_cast<Driver&>(*this); }}
}};

}}  // namespace Oktra
"""


def override(op):
    return f"    {signature(op)} override;\n"


RELAY = """#pragma once
// A commit database driver that forwards every operation to another, each call between
// enter(operation) and leave(): the base of the test drivers that count, journal, fail or alter
// calls.

#include <memory>
#include <utility>

#include "Oktra_CommitDatabasing.h"

namespace Oktra::TestSupport {{

class CommitDatabasingRelay : public CommitDatabasing {{
public:
    explicit CommitDatabasingRelay(std::shared_ptr<CommitDatabasing> driver) : inner(std::move(driver)) {{}}

{rows}
    std::shared_ptr<CommitDatabasing> inner;

protected:
    // Before the call, with the operation's name; may throw, and the call is not made.
    virtual void enter(const char* operation) {{ static_cast<void>(operation); }}
    // After a call that returned, before its answer is.
    virtual void leave() {{}}
}};

}}  // namespace Oktra::TestSupport
"""


def relay_row(op):
    call = f"inner->{op.name}({arguments(op)})"
    if op.result == "void":
        body = f'enter("{op.name}"); {call}; leave();'
    else:
        body = f'enter("{op.name}"); auto answer = {call}; leave(); return answer;'
    return f"    {signature(op)} override {{ {body} }}\n"


def descriptions(name):
    """The descriptions a file of outputs() is written from."""
    return ("operations.py",)


def outputs():
    transactional = [op for op in ops.DATABASING if op.tx]
    head = DATABASING_HEAD.format(
        enumerators="".join(f"    {op.name},\n" for op in ops.DATABASING),
        names="".join(f'        "{op.name}",\n' for op in ops.DATABASING),
        transaction_cases="".join(f"        case DatabasingOperation::{op.name}:\n" for op in transactional),
        rows=interface_rows(ops.DATABASING_HEAD, "DatabasingHead"))
    files = {
        "src/database/Oktra_DatabasingHead.h": head,
        "src/database/Oktra_Databasing.h": DATABASING.format(rows=interface_rows(ops.DATABASING, "Databasing")),
        "src/commit/Oktra_CommitDatabasing.h": COMMIT_DATABASING.format(
            rows=interface_rows(ops.COMMIT_DATABASING, "CommitDatabasing")),
        "src/database/Oktra_BlobGetting.h": BLOB_GETTING.format(rows=interface_rows(ops.DATABASING, "BlobGetting")),
        "src/definitions/Oktra_AttachmentGetting.h": ATTACHMENT_GETTING.format(
            rows=interface_rows(ops.DATABASING, "AttachmentGetting")),
        "src/definitions/Oktra_AttachmentMutating.h": ATTACHMENT_MUTATING.format(
            rows=interface_rows(ops.ATTACHMENT_MUTATING, "AttachmentMutating")),
    }
    # The head's list in its parts: the connection and definitions, the reading of blobs, their writing.
    parts = (ops.CONNECTION + ops.DEFINITIONS, ops.BLOB_GETTING, ops.BLOB_WRITING)
    files["src/database/Oktra_SQLiteDriverHead.h"] = SQLITE_DRIVER_HEAD.format(
        rows="\n".join("".join(override(op) for op in part) for part in parts))
    files["src/paths/Oktra_AttachmentMutation.h"] = operands()
    files["tests/cpp/support/CommitDatabasingRelay.h"] = RELAY.format(
        rows="".join(relay_row(op) for op in ops.COMMIT_DATABASING))
    for name, spec in FACADES.items():
        files[spec[-1]] = facade(name)
    return files
