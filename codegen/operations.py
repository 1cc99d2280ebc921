"""The operations of the stores and of the attachment faces, each described once.

A row (`Op`) holds everything its consumers need:
- `name`: the C++ member name; `result` and `parameters` ((type, name) pairs): its C++ signature;
- `interfaces`: the C++ interfaces that declare it (`DatabasingHead`, `Databasing`,
  `CommitDatabasing`, `BlobGetting`, `AttachmentGetting`, `AttachmentMutating`; the methods of
  `AttachmentGetting` are const);
- `python`: the name of the operation in the remote protocols and the default Python name;
- `tx`: whether the key/value database's driver requires an open transaction for it (the commit
  database's driver requires none);
- `operand`: for an attachment mutation, the kind of its operand (`PathOperand`): the type it
  must have at the path (a mutation without operand is checked as one at the path);
- `forwarded_by`: the facades (`Database`, `CommitDatabase`) that forward it to their driver as
  it is;
- `py`: the Python method of each class that offers it (`Py`), by the class's key in
  `PY_CLASSES`; a class absent from it does not offer the operation.

The families are lists of rows in their fixed order (the order of the remote packets' operation
lists and of `DatabasingOperation`): `DATABASING_HEAD` (what the two store drivers share),
`DATABASING`, `COMMIT_DATABASING`, `ATTACHMENT_GETTING`, `ATTACHMENT_MUTATING`. Adding an
operation is one row here, its call packet's row in codegen/packets.py (every operation but close
and isClosed travels), and its implementation in each driver or store; scripts/generate writes
the rest.
"""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class Py:
    """One Python method row: `doc` is its text; `name` and `parameters` (after $self, as the
    signature line shows them) default to the operation's; `body` is the C++ function of the
    method where the Python form differs from the operation (a format text: {self} is the
    wrapper class, {target} the runtime class), the operation forwarded as it is by default;
    `ignoring` makes a row that takes any arguments and ignores them."""
    doc: str
    name: str = None
    parameters: str = None
    body: str = None
    ignoring: bool = False


@dataclass(frozen=True)
class Op:
    name: str
    python: str
    result: str
    parameters: tuple = ()
    interfaces: tuple = ()
    py_parameters: str = ""
    tx: bool = False
    operand: str = None
    forwarded_by: tuple = ()
    py: dict = field(default_factory=dict)


# The Python classes that offer operations: their wrapper, the runtime class their operations
# are taken from, the namespace whose Forward converts arguments and results, and their folder.
PY_CLASSES = {
    "Databasing": dict(wrapper="P_Oktra_Databasing", target="Databasing", methods="DatabasingMethods",
                       folder="persistence"),
    "Database": dict(wrapper="P_Oktra_Database", target="Database", methods="DatabasingMethods",
                     folder="persistence"),
    "BlobGetting": dict(wrapper="P_Oktra_BlobGetting", target="BlobGetting", methods="DatabasingMethods",
                        folder="persistence"),
    "DatabaseSQLite": dict(wrapper="P_Oktra_DatabaseSQLite", target="Databasing", methods="DatabasingMethods",
                           folder="persistence"),
    "DatabaseRemote": dict(wrapper="P_Oktra_DatabaseRemote", target="Databasing", methods="DatabasingMethods",
                           folder="persistence"),
    "CommitDatabasing": dict(wrapper="P_Oktra_CommitDatabasing", target="CommitDatabasing",
                             methods="CommitDatabasingMethods", folder="persistence"),
    "CommitDatabase": dict(wrapper="P_Oktra_CommitDatabase", target="CommitDatabase",
                           methods="CommitDatabasingMethods", folder="persistence"),
    "CommitDatabaseSQLite": dict(wrapper="P_Oktra_CommitDatabaseSQLite", target="CommitDatabasing",
                                 methods="CommitDatabasingMethods", folder="persistence"),
    "CommitDatabaseRemote": dict(wrapper="P_Oktra_CommitDatabaseRemote", target="CommitDatabasing",
                                 methods="CommitDatabasingMethods", folder="persistence"),
    "AttachmentGetting": dict(wrapper="P_Oktra_AttachmentGetting", target="AttachmentGetting",
                              methods="AttachmentGettingMethods", folder="structure"),
    "AttachmentMutating": dict(wrapper="P_Oktra_AttachmentMutating", target="AttachmentMutating",
                               methods="AttachmentMutatingMethods", folder="structure"),
}

WARNING = "\n\nWARNING: It's not a feature!, it's a trick used during interactive\npresentation."
BEGIN = "Begin a transaction where the mode is 'Deferred', 'Immediate' or\n'Exclusive'."

STREAM_WRITE = "DatabasingMethods::writeBytes<{self}, &{target}::blobStreamWrite, P_Oktra_ValueUUId>"
BLOB_WRITE = "DatabasingMethods::writeBytes<{self}, &{target}::writeBlob, P_Oktra_ValueBlobId>"

HEAD = ("DatabasingHead",)
HEAD_BLOB = ("DatabasingHead", "BlobGetting")
BLOB_ID = (("const BlobId&", "blobId"),)
ATTACHMENT = (("const AttachmentPtr&", "attachment"),)
ATTACHMENT_KEY = (("const AttachmentPtr&", "attachment"), ("const ValueKeyPtr&", "key"))
PATH = ATTACHMENT_KEY + (("const std::shared_ptr<const Path>&", "path"),)
VALUE = (("const std::shared_ptr<Value>&", "value"),)
BOTH = ("Database", "CommitDatabase")

# ---- the shared head: the connection, the definitions, the reading of blobs

CONNECTION = [
    Op("close", "close", "void", interfaces=HEAD, forwarded_by=BOTH, py={
        "Databasing": Py("Close the database."),
        "Database": Py("Close the database."),
        "DatabaseSQLite": Py("Close the database."),
        "DatabaseRemote": Py("Close the database."),
        "CommitDatabasing": Py("Close the connection."),
        "CommitDatabase": Py("Close the database."),
        "CommitDatabaseSQLite": Py("Close the database."),
        "CommitDatabaseRemote": Py("Close the connection."),
    }),
    Op("isClosed", "is_closed", "bool", interfaces=HEAD, forwarded_by=BOTH, py={
        "Databasing": Py("Return True if the database is closed."),
        "Database": Py("Return True if the database is closed."),
        "DatabaseSQLite": Py("Return True if the database is closed."),
        "DatabaseRemote": Py("Return True the connection is closed."),
        "CommitDatabasing": Py("Return True is the connection to the database is closed."),
        "CommitDatabase": Py("Return True is the database is closed."),
        "CommitDatabaseSQLite": Py("Return True if the database is closed."),
        "CommitDatabaseRemote": Py("Return True if the server is closed."),
    }),
    Op("beginTransaction", "begin_transaction", "void", (("int32_t", "mode"),), interfaces=HEAD,
       py_parameters="mode='Deferred'", forwarded_by=("Database",), py={
           "Databasing": Py(BEGIN, body="DatabasingMethods::beginTransaction<{self}>"),
           "Database": Py(BEGIN, body="DatabasingMethods::beginTransaction<{self}>"),
           "CommitDatabasing": Py(BEGIN, body="DatabasingMethods::beginTransaction<{self}>"),
           "CommitDatabaseSQLite": Py("Create a transaction to boost the creation of many blobs.", parameters="",
                                      body="DatabasingMethods::exclusiveTransaction<{self}>"),
       }),
    Op("commit", "commit", "void", interfaces=HEAD, forwarded_by=("Database",), py={
        "Databasing": Py("Commit the transaction."),
        "Database": Py("Commit the transaction."),
        "CommitDatabasing": Py("Commit the transaction."),
        "CommitDatabaseSQLite": Py("Commit the transaction."),
    }),
    Op("rollback", "rollback", "void", interfaces=HEAD, forwarded_by=("Database",), py={
        "Databasing": Py("Roll back the transaction."),
        "Database": Py("Roll back the transaction."),
        "CommitDatabasing": Py("Roll back the transaction."),
        "CommitDatabaseSQLite": Py("Roll back the transaction."),
    }),
    Op("inTransaction", "in_transaction", "bool", interfaces=HEAD, forwarded_by=("Database",), py={
        "Databasing": Py("Return True if a transaction is running."),
        "Database": Py("Return True if a transaction is running."),
        "CommitDatabasing": Py("Return True if a transaction is running."),
        "CommitDatabaseSQLite": Py("Return True if a transaction is running."),
    }),
    Op("dataVersion", "data_version", "int64_t", interfaces=HEAD, forwarded_by=("Database",), py={
        "Databasing": Py("Return the data version."),
        "CommitDatabasing": Py("Return the data version."),
    }),
    Op("path", "path", "std::filesystem::path", interfaces=HEAD, forwarded_by=BOTH, py={
        "Databasing": Py("Return the path."),
        "Database": Py("Return the path."),
        "CommitDatabasing": Py("Return the path."),
        "CommitDatabase": Py("Return the path."),
    }),
    Op("codecName", "codec_name", "std::string", interfaces=HEAD, forwarded_by=BOTH, py={
        "Databasing": Py("Return the name of the codec."),
        "Database": Py("Return the name of the codec."),
        "CommitDatabasing": Py("Return the name of the codec."),
        "CommitDatabase": Py("Return the name of the codec."),
    }),
    Op("uuid", "uuid", "UUId", interfaces=HEAD, forwarded_by=BOTH, py={
        "Databasing": Py("Return the uuid."),
        "Database": Py("Return the uuid."),
        "CommitDatabasing": Py("Return the uuid."),
        "CommitDatabase": Py("Return the uuid."),
    }),
    Op("documentation", "documentation", "std::string", interfaces=HEAD, forwarded_by=BOTH, py={
        "Databasing": Py("Return the documentation."),
        "Database": Py("Return the documentation."),
        "CommitDatabasing": Py("Return the documentation."),
        "CommitDatabase": Py("Return the documentation."),
    }),
]

DEFINITIONS = [
    # The facades keep their own definitions: the key/value one answers the driver's as the
    # store's AttachmentGetting, the commit one its cached registry.
    Op("definitions", "definitions", "std::shared_ptr<const Definitions>", interfaces=HEAD + ("AttachmentGetting",),
       forwarded_by=("Database",), py={
           "Databasing": Py("Return the definitions."),
           "Database": Py("Return the definitions."),
           "CommitDatabasing": Py("Return the definitions."),
           "CommitDatabase": Py("Return the definitions."),
           "AttachmentGetting": Py("Return the definitions.", body="&AttachmentGettingMethods::Of<{self}>::definitions"),
           "AttachmentMutating": Py("Return the definition.", body="&AttachmentGettingMethods::Of<{self}>::definitions"),
       }),
    Op("extendDefinitions", "extend_definitions", "Definitions::ExtendInfo",
       (("const std::shared_ptr<const Definitions>&", "definitions"),), interfaces=HEAD, py_parameters="other",
       forwarded_by=("Database",), py={
           "Databasing": Py("Extend the definitions."),
           "Database": Py("Extend the definitions.", parameters="definitions"),
           "CommitDatabasing": Py("Extend the definitions."),
           "CommitDatabase": Py("Extend the definitions."),
       }),
    Op("definitionsHexDigest", "definitions_hexdigest", "std::string", interfaces=HEAD, forwarded_by=("Database",), py={
        "Databasing": Py("Return the definitions."),
        "Database": Py("Return the hexdigest of the definitions."),
        "CommitDatabasing": Py("Return the hexdigest of the definitions."),
        "CommitDatabase": Py("Return the hexdigest of the definitions."),
    }),
]

# blobInfo answers null when the store holds no complete, frozen blob of that id; blobRead reads
# the whole row `rowId` (as BlobInfo reports it), `size` bytes, and stays in the runtime.
BLOB_GETTING = [
    Op("blobStatistics", "blob_statistics", "std::shared_ptr<const BlobStatistics>", interfaces=HEAD_BLOB,
       forwarded_by=BOTH, py={
           "Databasing": Py("Return the statistics for blobs."),
           "Database": Py("Return the statistics for blobs."),
           "BlobGetting": Py("Return the statistics for blobs."),
           "CommitDatabasing": Py("Return the statistics for blobs."),
           "CommitDatabase": Py("Return the statistics for blobs."),
       }),
    Op("blobIds", "blob_ids", "BlobIdSet", interfaces=HEAD_BLOB, forwarded_by=BOTH, py={
        "Databasing": Py("Return the set of blob_id of all blobs."),
        "Database": Py("Return the set of blob_id."),
        "BlobGetting": Py("Return the set of blob_id."),
        "CommitDatabasing": Py("Return a set of blob_id for all available blobs."),
        "CommitDatabase": Py("Return the set of blob_id of all available blobs."),
    }),
    Op("blobInfo", "blob_info", "std::shared_ptr<const BlobInfo>", BLOB_ID, interfaces=HEAD_BLOB,
       py_parameters="blob_id", forwarded_by=BOTH, py={
           "Databasing": Py("Return the information for the blob or None."),
           "Database": Py("Return the information for the blob or None."),
           "BlobGetting": Py("Return the info for the blob."),
           "CommitDatabasing": Py("Return the information of a blob."),
           "CommitDatabase": Py("Return the information of the blob."),
       }),
    Op("blobInfos", "blob_infos", "BlobInfos", (("const BlobIdSet&", "blobIds"),), interfaces=HEAD_BLOB,
       py_parameters="blob_ids", forwarded_by=BOTH, py={
           "Databasing": Py("Return a list of BlobInfo."),
           "Database": Py("Return a list of BlobInfo."),
           "BlobGetting": Py("Return a list of BlobInfo."),
           "CommitDatabasing": Py("Return a list of BlobInfo."),
           "CommitDatabase": Py("Return a list of BlobInfo."),
       }),
    Op("blob", "blob", "std::optional<Blob>", BLOB_ID, interfaces=HEAD_BLOB, py_parameters="blob_id",
       forwarded_by=BOTH, py={
           "Databasing": Py("Return a blob or None."),
           "Database": Py("Return a blob or None."),
           "BlobGetting": Py("Return a blob or None."),
           "CommitDatabasing": Py("Return a blob or None."),
           "CommitDatabase": Py("Return a blob or None."),
       }),
    Op("blobRead", "blob_read", "void", (("int64_t", "rowId"), ("void*", "destination"), ("uint64_t", "size")),
       interfaces=HEAD_BLOB, forwarded_by=BOTH),
]

# The writing of blobs, after createBlob (whose signature differs between the drivers).
BLOB_WRITING = [
    Op("blobStreamCreate", "blob_stream_create", "UUId", (("const BlobLayout&", "layout"), ("uint64_t", "size")),
       interfaces=HEAD, py_parameters="blob_layout, size", tx=True, py={
           "Databasing": Py("Return the uuid of the stream."),
           "Database": Py("Return a stream to fill a blob.", body="DatabasingMethods::blobStreamCreate<{self}>"),
           "CommitDatabasing": Py("Return the uuid of the stream."),
           "CommitDatabase": Py("Return a stream to fill a blob.", body="DatabasingMethods::blobStreamCreate<{self}>"),
       }),
    Op("blobStreamWrite", "blob_stream_write", "void",
       (("const UUId&", "streamId"), ("const void*", "bytes"), ("uint64_t", "size"), ("uint64_t", "offset")),
       interfaces=HEAD, py_parameters="stream_id, blob, offset", tx=True, py={
           "Databasing": Py("write a region of the blob.", body=STREAM_WRITE),
           "Database": Py("Append a blob to the stream.", name="blob_stream_append", parameters="blob_stream, blob",
                          body="DatabasingMethods::blobStreamAppend<{self}>"),
           "CommitDatabasing": Py("Write a region of the blob.", body=STREAM_WRITE),
           "CommitDatabase": Py("Append the blob to the stream.", name="blob_stream_append",
                                parameters="blob_stream, blob", body="DatabasingMethods::blobStreamAppend<{self}>"),
       }),
    Op("blobStreamClose", "blob_stream_close", "void", (("const UUId&", "streamId"), ("const BlobId&", "blobId")),
       interfaces=HEAD, py_parameters="stream_id, blob_id", tx=True, py={
           "Databasing": Py("Close the stream."),
           "Database": Py("Return the computed blob_id and close the stream.", parameters="blob_stream",
                          body="DatabasingMethods::blobStreamClose<{self}>"),
           "CommitDatabasing": Py("Close the stream."),
           "CommitDatabase": Py("Return the computed blob_id and close the stream.", parameters="blob_stream",
                                body="DatabasingMethods::blobStreamClose<{self}>"),
       }),
    Op("blobStreamDelete", "blob_stream_delete", "void", (("const UUId&", "streamId"),), interfaces=HEAD,
       py_parameters="stream_id", py={
           "Databasing": Py("Delete the stream."),
           "CommitDatabasing": Py("Delete the stream."),
       }),
    Op("createZeroBlob", "create_zero_blob", "bool",
       (("const BlobId&", "blobId"), ("const BlobLayout&", "layout"), ("uint64_t", "size")), interfaces=HEAD,
       py_parameters="blob_id, blob_layout, size", tx=True, py={
           "Databasing": Py("Return the True if the blob was created."),
           "CommitDatabasing": Py("Return the True if the blob was created."),
       }),
    Op("writeBlob", "write_blob", "void",
       (("const BlobId&", "blobId"), ("const void*", "bytes"), ("uint64_t", "size"), ("uint64_t", "offset")),
       interfaces=HEAD, py_parameters="blob_id, blob, offset", tx=True, py={
           "Databasing": Py("Write a region of the blob at offset.", body=BLOB_WRITE),
           "CommitDatabasing": Py("Write a blob at offset.", body=BLOB_WRITE),
       }),
    Op("freezeBlob", "freeze_blob", "bool", BLOB_ID, interfaces=HEAD, py_parameters="blob_id", tx=True, py={
        "Databasing": Py("Return True if the blob was frozen."),
        "CommitDatabasing": Py("Return True if the blob was frozen."),
    }),
    Op("readBlob", "read_blob", "void",
       (("const BlobId&", "blobId"), ("void*", "destination"), ("uint64_t", "size"), ("uint64_t", "offset")),
       interfaces=HEAD, py_parameters="blob_id, size, offset", forwarded_by=BOTH, py={
           "Databasing": Py("Return the blob at offset.", body="DatabasingMethods::readBlob<{self}>"),
           "Database": Py("Return the blob at offset.", body="DatabasingMethods::readBlob<{self}>"),
           "CommitDatabasing": Py("Return the blob at offset.", body="DatabasingMethods::readBlob<{self}>"),
           "CommitDatabase": Py("Return a region of the blob.", body="DatabasingMethods::readBlob<{self}>"),
       }),
]

# ---- the key/value database's own

DATABASING_CREATE_BLOB = Op(
    "createBlob", "create_blob", "BlobId", (("const BlobLayout&", "layout"), ("const Blob&", "blob")),
    interfaces=("Databasing",), py_parameters="blob_layout, blob", tx=True, forwarded_by=("Database",), py={
        "Databasing": Py("Create the blob and return the blob_id."),
        "Database": Py("Create the blob and return the blob_id."),
    })

# The reading of documents: operations of the key/value database's driver and of every
# AttachmentGetting (const there).
KEYS = Op("keys", "keys", "std::shared_ptr<ValueSet>", ATTACHMENT, interfaces=("Databasing", "AttachmentGetting"),
          py_parameters="attachment", forwarded_by=("Database",), py={
              "Databasing": Py("Return the set of all keys."),
              "Database": Py("Return the set of all keys."),
              "AttachmentGetting": Py("Return all keys.", body="&AttachmentGettingMethods::Of<{self}>::keys"),
              "AttachmentMutating": Py("Return all keys.", body="&AttachmentGettingMethods::Of<{self}>::keys"),
          })
HAS = Op("has", "has", "bool", ATTACHMENT_KEY, interfaces=("Databasing", "AttachmentGetting"),
         py_parameters="attachment, key", forwarded_by=("Database",), py={
             "Databasing": Py("Return True if a value is present for the key."),
             "Database": Py("Return True if a document is present for the key."),
             "AttachmentGetting": Py("Return True if a document is present for the key.",
                                     body="&AttachmentGettingMethods::Of<{self}>::has"),
             "AttachmentMutating": Py("Return True if a document is associated with the key.",
                                      body="&AttachmentGettingMethods::Of<{self}>::has"),
         })
GET = Op("get", "get", "std::shared_ptr<ValueOptional>", ATTACHMENT_KEY, interfaces=("Databasing", "AttachmentGetting"),
         py_parameters="attachment, key", forwarded_by=("Database",), py={
             "Databasing": Py("Return an optional<document_type> associated with the key."),
             "Database": Py("Return and optional<document_type> associated with the key."),
             "AttachmentGetting": Py("Return an optional<document_type> associated with the key in the\nattachment.",
                                     body="&AttachmentGettingMethods::Of<{self}>::get"),
             "AttachmentMutating": Py("Return an optional<document_type> associated with the key.",
                                      body="&AttachmentGettingMethods::Of<{self}>::get"),
         })

DATABASING_OWN = [
    Op("delBlob", "del_blob", "bool", BLOB_ID, interfaces=("Databasing",), py_parameters="blob_id",
       forwarded_by=("Database",), py={
           "Databasing": Py("Return True if the blob was deleted."),
           "Database": Py("Return True if the blob was deleted."),
       }),
    KEYS,
    HAS,
    GET,
    Op("set", "set", "bool", ATTACHMENT_KEY + (("const std::shared_ptr<Value>&", "document"),),
       interfaces=("Databasing",), py_parameters="attachment, key, value", tx=True, forwarded_by=("Database",), py={
           "Databasing": Py("Assigns the value to the key.", body="DatabasingMethods::set<{self}>"),
           "Database": Py("Assigns the value to the key.", body="DatabasingMethods::set<{self}>"),
       }),
    Op("del", "delete", "bool", ATTACHMENT_KEY, interfaces=("Databasing",), py_parameters="attachment, key", tx=True,
       forwarded_by=("Database",), py={
           "Databasing": Py("Return True if the value was deleted."),
           "Database": Py("Return True if the value was deleted."),
       }),
]

# ---- the commit database's own

COMMIT_ID = (("const CommitId&", "commitId"),)
COMMIT_CREATE_BLOB = Op(
    "createBlob", "create_blob", "bool", (("const BlobId&", "blobId"), ("const BlobLayout&", "layout"),
                                          ("const Blob&", "blob")),
    interfaces=("CommitDatabasing",), py_parameters="blob_id, blob_layout, blob", py={
        "CommitDatabasing": Py("Create a blob."),
        # The facade computes the id itself.
        "CommitDatabase": Py("Compute and return the blob_id for a blob and the layout.", parameters="blob_layout, blob"),
    })

COMMIT_DATABASING_OWN = [
    Op("unknownBlobIds", "unknown_blob_ids", "BlobIdSet", (("const BlobIdSet&", "blobIds"),),
       interfaces=("CommitDatabasing",), py_parameters="blob_ids", py={
           "CommitDatabasing": Py("Return a set of blob_id for all unknown blobId found in blob_ids."),
       }),
    Op("blobDatas", "blob_datas", "BlobDatas", (("const BlobIdSet&", "blobIds"),), interfaces=("CommitDatabasing",),
       py_parameters="blob_ids", py={"CommitDatabasing": Py("Return a list of BlobData.")}),
    Op("createBlobs", "create_blobs", "BlobIdSet", (("const BlobDatas&", "blobDatas"),),
       interfaces=("CommitDatabasing",), py_parameters="blob_datas", py={
           "CommitDatabasing": Py("Create blobs from a list of BlobDatas and return a set of blob_id."),
       }),
    Op("commitIds", "commit_ids", "CommitIdSet", interfaces=("CommitDatabasing",), forwarded_by=("CommitDatabase",),
       py={
           "CommitDatabasing": Py("Return the set of commit_ids."),
           "CommitDatabase": Py("Return a set of commit_id for all available commits."),
       }),
    Op("headCommitIds", "head_commit_ids", "CommitIdSet", interfaces=("CommitDatabasing",),
       forwarded_by=("CommitDatabase",), py={
           "CommitDatabasing": Py("Return the set of commit_id for the heads."),
           "CommitDatabase": Py("Return a set of commit_id for the available heads."),
       }),
    Op("childrenCommitIds", "children_commit_ids", "CommitIdSet", COMMIT_ID, interfaces=("CommitDatabasing",),
       py_parameters="commit_id", forwarded_by=("CommitDatabase",), py={
           "CommitDatabasing": Py("Return the set of commit_id for the children of the commit."),
           "CommitDatabase": Py("Return a set of commit_id for the children of the commit."),
       }),
    Op("nephewCommitIds", "nephew_commit_ids", "CommitIdSet", COMMIT_ID, interfaces=("CommitDatabasing",),
       py_parameters="commit_id", forwarded_by=("CommitDatabase",), py={
           "CommitDatabasing": Py("Return the set of commit_id for the nephew of the commit."),
           "CommitDatabase": Py("Return a set of commit_id for the nephew of the commit."),
       }),
    Op("firstCommitId", "first_commit_id", "std::optional<CommitId>", interfaces=("CommitDatabasing",),
       forwarded_by=("CommitDatabase",), py={
           "CommitDatabasing": Py("Return the commit_id of the first commit or None."),
           "CommitDatabase": Py("Return the commit_id of the first commit or None."),
       }),
    Op("lastCommitId", "last_commit_id", "std::optional<CommitId>", interfaces=("CommitDatabasing",),
       forwarded_by=("CommitDatabase",), py={
           "CommitDatabasing": Py("Return the commit_id of the last commit or None."),
           "CommitDatabase": Py("Return the commit_id of the last commit or None."),
       }),
    Op("commitExists", "commit_exists", "bool", COMMIT_ID, interfaces=("CommitDatabasing",),
       py_parameters="commit_id", forwarded_by=("CommitDatabase",), py={
           "CommitDatabasing": Py("Return True if the commit exists."),
           "CommitDatabase": Py("Return True if the commit exists."),
       }),
    Op("commitHeader", "commit_header", "CommitHeaderPtr", COMMIT_ID, interfaces=("CommitDatabasing",),
       py_parameters="commit_id", py={
           "CommitDatabasing": Py("Return the header of the commit associated with the commit_id.",
                                  body="CommitDatabasingMethods::commitHeader<{self}>"),
           "CommitDatabase": Py("Return the header associated with the commit."),
       }),
    Op("createCommitData", "create_commit_data", "bool", (("const CommitDataPtr&", "commitData"),),
       interfaces=("CommitDatabasing",), py_parameters="commit_data", py={
           "CommitDatabasing": Py("Create a commit if not present or return False."),
       }),
    Op("commitData", "commit_data", "CommitDataPtr", COMMIT_ID, interfaces=("CommitDatabasing",),
       py_parameters="commit_id", py={"CommitDatabasing": Py("Return a CommitData or None.")}),
    # Served in Python by commit_datas given no ids.
    Op("commitDataAll", "commit_data_all", "CommitDatas", interfaces=("CommitDatabasing",)),
    Op("commitDatas", "commit_datas", "CommitDatas", (("const CommitIdSet&", "commitIds"),),
       interfaces=("CommitDatabasing",), py_parameters="commit_ids=None", py={
           "CommitDatabasing": Py("Return the list of CommitData.", body="CommitDatabasingMethods::commitDatas<{self}>"),
       }),
    Op("deleteCommit", "delete_commit", "void", COMMIT_ID, interfaces=("CommitDatabasing",), py_parameters="commit_id",
       py={
           "CommitDatabasing": Py("Delete a commit." + WARNING),
           "CommitDatabase": Py("Delete a commit." + WARNING),
       }),
    Op("resetCommits", "reset_commits", "void", interfaces=("CommitDatabasing",), py={
        "CommitDatabasing": Py("Remove all commits except the first one." + WARNING),
        "CommitDatabase": Py("Remove all commits except the first one." + WARNING, ignoring=True),
    }),
    Op("commitSyncData", "commit_sync_data", "std::shared_ptr<const CommitSyncData>",
       (("const CommitIdSet&", "commitIds"),), interfaces=("CommitDatabasing",), py_parameters="commit_ids", py={
           "CommitDatabasing": Py("Return a CommitSyncData.", name="sync_data"),
       }),
    # The floor of the walks of ancestry: one more than the greater of the generations of the
    # parent and the merge target (1 for a first commit), empty when the commit, or a commit it
    # follows, has none known (CommitGraph).
    Op("commitGeneration", "commit_generation", "std::optional<int64_t>", COMMIT_ID, interfaces=("CommitDatabasing",)),
]

# ---- the families

# The operations the two store drivers share: up to blobRead, then the writing of blobs.
DATABASING_HEAD = CONNECTION + DEFINITIONS + BLOB_GETTING + BLOB_WRITING
DATABASING = CONNECTION + DEFINITIONS + BLOB_GETTING + [DATABASING_CREATE_BLOB] + BLOB_WRITING + DATABASING_OWN
COMMIT_DATABASING = CONNECTION + DEFINITIONS + BLOB_GETTING + [COMMIT_CREATE_BLOB] + BLOB_WRITING + COMMIT_DATABASING_OWN

# The calls of a remote service on an attachment store (definitions is the store's own, not a call).
ATTACHMENT_GETTING = [KEYS, HAS, GET]


def _mutating(name, python, parameters, py_parameters, doc, operand=None, body=None):
    # The path operations convert their operand to the type their kind needs at the path.
    if body is None:
        body = ("AttachmentMutatingMethods::pathOperation<{self}, &AttachmentMutating::" + name + ', "' + python +
                '", PathOperand::' + operand + ">")
    return Op(name, python, "void", parameters, interfaces=("AttachmentMutating",), py_parameters=py_parameters,
              operand=operand, py={"AttachmentMutating": Py(doc, body=body)})


PATH_VALUE = "attachment, key, path, value"
ATTACHMENT_MUTATING = [
    _mutating("set", "set", ATTACHMENT_KEY + VALUE, "attachment, key, value", "Associate the document with the key.", "AtPath",
              body="AttachmentMutatingMethods::set<{self}>"),
    _mutating("diff", "diff", ATTACHMENT_KEY + VALUE + (("bool", "recursive"),),
              "attachment, key, value, *, recursive=False",
              "Applies the mutation opcodes from the calculation of the difference\nbetween the value passed in "
              "parameter and the current value in the state.\nIf recursive is True, the difference is recursively "
              "computed by structure's\nfield.", "AtPath", body="AttachmentMutatingMethods::diff<{self}>"),
    _mutating("update", "update", PATH + VALUE, PATH_VALUE,
              "Update the value located at path in the document associated with the key.", "AtPath"),
    _mutating("unionInSet", "union_in_set", PATH + VALUE, PATH_VALUE,
              "Form the union between the set at path in the document associated\nwith key and the value.", "Set"),
    _mutating("subtractInSet", "subtract_in_set", PATH + VALUE, PATH_VALUE,
              "Form the subtraction between the set at path in the document associated\nwith the key and the value.",
              "Set"),
    _mutating("unionInMap", "union_in_map", PATH + VALUE, PATH_VALUE,
              "Form the union between the map located at path in the document\nassociated with the key and the value.",
              "Map"),
    _mutating("subtractInMap", "subtract_in_map", PATH + VALUE, PATH_VALUE,
              "Form the subtraction between the map located at path in the document\nassociated with the key and the "
              "value.", "MapKeys"),
    _mutating("updateInMap", "update_in_map", PATH + VALUE, PATH_VALUE, "", "Map"),
    _mutating("insertInXArray", "insert_in_xarray",
              PATH + (("const UUId&", "beforePosition"), ("const UUId&", "newPosition")) + VALUE,
              "attachment, key, path, before_position, new_position, value",
              "Insert the value at new_position, a position the xarray does not list\n(ValueXArray.create_position()), "
              "just before before_position (ValueXArray.END\nappends), in the xarray at path in the document "
              "associated with the key.", "XArrayElement",
              body="AttachmentMutatingMethods::insertInXArray<{self}>"),
    _mutating("updateInXArray", "update_in_xarray", PATH + (("const UUId&", "position"),) + VALUE,
              "attachment, key, path, position, value",
              "Set the value at position in the xarray at path in the document associated\nwith the key.",
              "XArrayElement",
              body="AttachmentMutatingMethods::updateInXArray<{self}>"),
    # No operand: the path is checked as an update's would be.
    _mutating("removeInXArray", "remove_in_xarray", PATH + (("const UUId&", "position"),),
              "attachment, key, path, position",
              "Remove the value at position in the xarray at path in the document\nassociated with the key; the "
              "position stays listed, and update_in_xarray sets a\nvalue there again.", "AtPath",
              body="AttachmentMutatingMethods::removeInXArray<{self}>"),
]

# What the Python classes of the attachment faces offer beside the calls.
ATTACHMENT_DEFINITIONS = DEFINITIONS[0]


def fail(message):
    """A refusal of these lists: one line naming this file, the row and the fault, and exit status 1."""
    raise SystemExit(f"codegen/operations.py: {message}")


# The lists by name, as refusals name them.
FAMILIES = {"DATABASING_HEAD": DATABASING_HEAD, "DATABASING": DATABASING, "COMMIT_DATABASING": COMMIT_DATABASING,
            "ATTACHMENT_GETTING": ATTACHMENT_GETTING, "ATTACHMENT_MUTATING": ATTACHMENT_MUTATING}


def check():
    """The shapes the consumers rely on: one row of a name in each list, and Python classes that
    PY_CLASSES describes."""
    for family, rows in FAMILIES.items():
        names = [op.name for op in rows]
        for name in dict.fromkeys(names):
            if names.count(name) > 1:
                fail(f"{family} has {names.count(name)} rows named {name}")
        for op in rows:
            for key in op.py:
                if key not in PY_CLASSES:
                    fail(f"the row {op.name} of {family} names {key} in py, which is no class of PY_CLASSES")
            if family == "DATABASING_HEAD" and "DatabasingHead" not in op.interfaces:
                fail(f"the row {op.name} of {family} does not name the interface DatabasingHead")


check()
