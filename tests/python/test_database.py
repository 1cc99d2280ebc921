"""The key/value database from Python: its files and their metadata, the SQLite connection,
transactions, documents by attachment and key, and the driver's own view (Databasing,
DatabaseSQLite). Blobs and streams are in test_database_blobs.py; reading a store by key in
test_attachment_getting.py; a process killed inside a transaction in test_database_kill.py."""

import os
import re
import sqlite3

import pytest

import pyoktra
from database_model import GEO, Model, T, raised, runtime_error

Database = pyoktra.Database
MODE_ERROR = "mode must be 'Deferred', 'Immediate' or 'Exclusive'"


@pytest.fixture(scope="module")
def model():
    return Model()


@pytest.fixture
def db(model):
    database = Database.create_in_memory()
    database.extend_definitions(model.view)
    return database


@pytest.fixture
def db_path(tmp_path, model):
    """A database file holding the model's definitions, closed."""
    path = str(tmp_path / "a.db")
    database = Database.create(path)
    database.extend_definitions(model.view)
    database.close()
    return path


# ---- files and their metadata ---------------------------------------------------------------

def test_a_new_in_memory_database():
    db = Database.create_in_memory()
    assert (db.path(), db.documentation(), db.codec_name()) == ("InMemory", "In Memory", "StreamBinary")
    assert db.in_memory() is True and db.is_closed() is False and db.in_transaction() is False
    assert isinstance(db.uuid(), pyoktra.ValueUUId) and db.uuid().is_valid()
    assert db.uuid() != Database.create_in_memory().uuid()
    assert db.definitions_hexdigest() == db.definitions().hexdigest()
    assert db.blob_ids() == set()


@pytest.mark.parametrize("documentation,stored", [(None, "not documented."), ("", "not documented."),
                                                  ("the notes \u00e9", "the notes \u00e9")])
def test_a_file_keeps_its_metadata_across_opens(tmp_path, model, documentation, stored):
    path = str(tmp_path / "InMemory")  # the name does not make it an in-memory database
    kwargs = {} if documentation is None else {"documentation": documentation}
    db = Database.create(path, **kwargs)
    db.extend_definitions(model.view)
    described = (db.uuid(), db.documentation(), db.codec_name(), db.definitions_hexdigest())
    assert db.documentation() == stored and db.in_memory() is False and db.path() == path
    db.close()
    for readonly in (False, True):
        again = Database.open(path, readonly)
        assert (again.uuid(), again.documentation(), again.codec_name(), again.definitions_hexdigest()) == described
        assert again.definitions().is_equal(db.definitions())
        again.close()


def test_factory_refusals(tmp_path, db_path):
    missing = str(tmp_path / "missing.db")
    assert runtime_error(lambda: Database.create(db_path)) == (
        "Oktra.DatabaseSQLite", "DatabaseErrors", 0, f"file {db_path} exists [Oktra::DatabaseSQLite::create].")
    assert runtime_error(lambda: Database.open(missing)) == (
        "Oktra.DatabaseSQLite", "DatabaseErrors", 1, f"no such file {missing} [Oktra::DatabaseSQLite::open].")
    assert not os.path.exists(missing)
    # Documented with the default None, the documentation is a keyword-only str.
    for call in (lambda: Database.create(missing, documentation=None), lambda: Database.create(missing, "doc"),
                 lambda: Database.open(missing, readonly=False, x=1), lambda: Database.create(b"a.db")):
        with pytest.raises(TypeError):
            call()
    with pytest.raises(ValueError):
        Database.create(str(tmp_path / "a\x00b"))
    assert not os.path.exists(missing)


def sqlite_file(path, *statements):
    with sqlite3.connect(path) as connection:
        for statement in statements:
            connection.execute(statement)
    connection.close()
    return path


def test_open_refuses_a_file_of_another_kind(tmp_path, db_path):
    bare = sqlite_file(str(tmp_path / "bare.db"), "CREATE TABLE ox_metadata (identifier TEXT, data BLOB)")
    assert runtime_error(lambda: Database.open(bare)) == (
        "Oktra.DatabaseSQLite", "SQLiteTableAttachmentErrors", 0,
        f"The SQL schema of {bare} is not compatible with attachments [Oktra::DatabaseSQLite::open].")
    sqlite_file(db_path, "UPDATE ox_metadata SET data = CAST('1.1' AS BLOB) WHERE identifier = 'Version'")
    assert runtime_error(lambda: Database.open(db_path))[1:] == (
        "DatabaseErrors", 20, "expected database version 1.2, got 1.1 [Oktra::DatabaseSQLite::open].")
    text = tmp_path / "text.db"
    text.write_text("not a database, but long enough to be read as one " * 100)
    _, domain, code, message = runtime_error(lambda: Database.open(str(text)))
    assert (domain, code) == ("SQLiteErrors", 30) and message.endswith("file is not a database.")


NOT_A_DATABASE = (":Oktra.SQLiteStatement:SQLiteErrors:30:SQLite function Oktra::SQLiteStatement::prepare failed "
                  "with error file is not a database.")


@pytest.mark.parametrize("opener", [pyoktra.Database, pyoktra.DatabaseSQLite, pyoktra.CommitDatabase,
                                    pyoktra.CommitDatabaseSQLite], ids=lambda c: c.__name__)
@pytest.mark.parametrize("readonly", [False, True], ids=["writable", "read-only"])
def test_a_file_that_is_no_database_is_refused_by_the_first_read_of_its_schema(tmp_path, opener, readonly):
    text = tmp_path / "text.db"
    content = "not a database, but long enough to be read as one " * 100
    text.write_text(content)
    with pytest.raises(pyoktra.OktraError) as refused:
        opener.open(str(text), readonly)
    assert re.fullmatch(r"\[pid\(\d+\)@[^\]]*\]" + re.escape(NOT_A_DATABASE), str(refused.value)), str(refused.value)
    assert text.read_text() == content


def test_is_compatible(tmp_path, db_path):
    bare = sqlite_file(str(tmp_path / "bare.db"), "CREATE TABLE ox_metadata (identifier TEXT, data BLOB)",
                       "CREATE TABLE ox_blob (identifier TEXT)")
    assert Database.is_compatible(db_path) is True
    assert pyoktra.DatabaseSQLite.is_compatible(db_path) is True
    assert Database.is_compatible(bare) is False
    assert Database.is_compatible(str(tmp_path / "missing.db")) is False
    sqlite_file(bare, "CREATE TABLE ox_attachment (x TEXT)", "CREATE TABLE other (y TEXT)")
    assert Database.is_compatible(bare) is True


def test_the_file_is_a_sound_sqlite_database_of_strict_tables(db_path, model):
    db = Database.open(db_path)
    db.begin_transaction()
    db.set(model.name, model.name.create_key(), "n")
    db.create_blob(pyoktra.BlobLayout("float", 2), pyoktra.ValueBlob(bytes(16)))
    db.commit()
    db.close()
    connection = sqlite3.connect(db_path)
    try:
        assert connection.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
        tables = {name: strict for _, name, kind, _, _, strict in connection.execute("PRAGMA table_list")
                  if kind == "table" and not name.startswith("sqlite_")}
        assert tables == {"ox_metadata": 1, "ox_attachment": 1, "ox_blob": 1}
        metadata = dict(connection.execute("SELECT identifier, data FROM ox_metadata"))
        assert (metadata["Version"], metadata["CodecName"], metadata["Documentation"]) == (
            b"1.2", b"StreamBinary", b"not documented.")
        assert connection.execute("SELECT count(*) FROM ox_attachment").fetchone() == (1,)
        assert connection.execute("SELECT layout, size, frozen FROM ox_blob").fetchall() == [("float-2", 16, 1)]
    finally:
        connection.close()


# ---- the SQLite connection ------------------------------------------------------------------

@pytest.fixture
def connection():
    return pyoktra.DatabaseSQLite.create_in_memory().sqlite()


@pytest.mark.parametrize("content,expected", [
    (None, False),                                   # missing
    (b"", False),
    (b"SQLite format 3", False),                    # 15 bytes
    (b"SQLite format 3\x00", True),
    (b"SQLite format 3\x00 and anything after", True),
    (b"SQLite format 4\x00", False),
    (b"sqlite format 3\x00", False),
])
def test_is_sqlite3_reads_the_header(tmp_path, content, expected):
    path = tmp_path / "f"
    if content is not None:
        path.write_bytes(content)
    assert pyoktra.SQLite.is_sqlite3(str(path)) is expected


def test_is_sqlite3_of_a_directory_and_of_a_database(tmp_path, db_path):
    assert pyoktra.SQLite.is_sqlite3(str(tmp_path)) is False
    assert pyoktra.SQLite.is_sqlite3(db_path) is True


def test_a_new_connection_and_its_limits(connection):
    assert connection.get_pragma("busy_timeout") == ["10000"]
    assert connection.get_pragma("page_size") == [str(connection.page_size())]
    assert connection.get_pragma("max_page_count") == [str(connection.max_page_count())]
    assert connection.max_database_size() == connection.page_size() * connection.max_page_count()
    assert connection.max_length() == int(connection.compile_options()["MAX_LENGTH"])
    before = connection.max_page_count()
    connection.set_pragma("max_page_count", "1000")
    assert connection.get_pragma("max_page_count") == ["1000"]
    assert connection.max_page_count() == before  # read once, when the connection was configured
    assert connection.get_pragma("no_such_pragma") == []
    assert "user_version" in connection.pragmas()


def test_compile_options_match_the_engine(connection):
    # The peer: the same library's rows through Python's sqlite3, split by the same rule.
    peer = sqlite3.connect(":memory:")
    expected = {}
    for (row,) in peer.execute("PRAGMA compile_options"):
        parts = row.split("=")
        if len(parts) <= 2:
            expected.setdefault(parts[0], parts[1] if len(parts) == 2 else "on")
    peer.close()
    options = connection.compile_options()
    assert options == expected
    assert "on" in options.values() and "THREADSAFE" in options


def test_set_pragma(connection):
    connection.set_pragma("user_version", "7")
    assert connection.get_pragma("user_version") == ["7"]
    connection.set_pragma("main.user_version", "-8")
    assert connection.get_pragma("user_version") == ["-8"]


@pytest.mark.parametrize("key,value", [
    ("user_version", "1; DROP TABLE ox_blob"),
    ("user_version", "1 --"),
    ("user_version", "(SELECT 1)"),
    ("user_version", ""),
    ("user_version; DROP TABLE ox_blob", "1"),
    ("user_version=1;", "1"),
    ("", "1"),
])
def test_set_pragma_runs_one_pragma_only(connection, key, value):
    component, domain, code, message = runtime_error(lambda: connection.set_pragma(key, value))
    assert (component, domain, code) == ("Oktra.SQLite", "SQLiteErrors", 32)
    assert message.endswith("[Oktra::SQLite::setPragma].")
    assert connection.get_pragma("user_version") == ["0"]
    assert len(connection.get_pragma("table_info(ox_blob)")) == 9  # the table and its columns are still there


def test_the_connection_is_the_databases(tmp_path):
    driver = pyoktra.DatabaseSQLite.create(str(tmp_path / "a.db"))
    connection = driver.sqlite()
    driver.close()
    assert driver.is_closed() is True
    assert runtime_error(lambda: connection.get_pragma("user_version"))[1:] == (
        "SQLiteErrors", 1, "The database in closed [Oktra::SQLite::getPragma]")
    del driver
    assert connection.page_size() > 0  # the connection object outlives its database object


# ---- transactions ---------------------------------------------------------------------------

@pytest.mark.parametrize("mode", [None, "Deferred", "Immediate", "Exclusive",
                                  pyoktra.Databasing.TRANSACTION_EXCLUSIVE])
def test_begin_and_commit(db, model, mode):
    key = model.name.create_key()
    if mode is None:
        db.begin_transaction()
    else:
        db.begin_transaction(mode)
    assert db.in_transaction() is True
    assert db.set(model.name, key, "kept") is True
    db.commit()
    assert db.in_transaction() is False
    assert db.get(model.name, key).unwrap() == "kept"


def test_the_mode_constants():
    assert (pyoktra.Databasing.TRANSACTION_DEFERRED, pyoktra.Databasing.TRANSACTION_IMMEDIATE,
            pyoktra.Databasing.TRANSACTION_EXCLUSIVE) == ("Deferred", "Immediate", "Exclusive")


@pytest.mark.parametrize("mode", ["deferred", "IMMEDIATE", "Exclusive ", "Deferred\x00", ""])
def test_an_unknown_mode_begins_nothing(db, mode):
    # A text argument holds no NUL: the parser refuses it first.
    expected = "embedded null character" if "\0" in mode else MODE_ERROR
    assert raised(ValueError, lambda: db.begin_transaction(mode)) == expected
    assert raised(ValueError, lambda: db.databasing().begin_transaction(mode=mode)) == expected
    assert db.in_transaction() is False
    with pytest.raises(TypeError):
        db.begin_transaction(mode=None)
    with pytest.raises(TypeError):
        db.begin_transaction(2)


@pytest.mark.parametrize("first,locks", [("Deferred", False), ("Immediate", True), ("Exclusive", True)])
def test_the_mode_reaches_the_file(db_path, first, locks):
    # A deferred transaction takes no lock until it writes; the other two lock out a second
    # connection's immediate transaction at once.
    holder = Database.open(db_path)
    other = pyoktra.DatabaseSQLite.open(db_path, False)
    other.sqlite().set_pragma("busy_timeout", "0")
    holder.begin_transaction(first)
    if locks:
        component, domain, code, message = runtime_error(lambda: other.databasing().begin_transaction("Immediate"))
        assert (domain, code) == ("SQLiteErrors", 31) and "database is locked" in message
        assert other.databasing().in_transaction() is False
    else:
        other.databasing().begin_transaction("Immediate")
        other.databasing().rollback()
    holder.rollback()


def test_transaction_refusals(db):
    assert runtime_error(db.commit) == (
        "Oktra.DatabaseSQLite", "SQLiteErrors", 21, "Commit attempt when no transaction is open.")
    component, domain, code, message = runtime_error(db.rollback)
    assert (domain, code) == ("SQLiteErrors", 30) and message.endswith("no transaction is active.")
    db.begin_transaction()
    _, domain, code, message = runtime_error(db.begin_transaction)
    assert (domain, code, message) == (
        "SQLiteErrors", 30,
        "SQLite function Oktra::SQLite::exec failed with error cannot start a transaction within a transaction.")
    assert db.in_transaction() is True  # the refused BEGIN left the open one alone
    db.rollback()


def test_rollback_forgets_documents_and_blobs(db, model):
    key = model.name.create_key()
    db.begin_transaction()
    db.set(model.name, key, "before")
    db.commit()
    db.begin_transaction()
    assert db.set(model.name, key, "after") is True
    assert db.delete(model.counter, model.counter.create_key()) is False
    blob_id = db.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"abc"))
    assert db.get(model.name, key).unwrap() == "after"  # the transaction sees its own writes
    db.rollback()
    assert db.get(model.name, key).unwrap() == "before"
    assert db.blob(blob_id) is None and db.blob_ids() == set()


def test_extend_definitions_owns_its_transaction(model):
    db = Database.create_in_memory()
    info = db.extend_definitions(model.view)
    assert isinstance(info, pyoktra.DefinitionsExtendInfo) and db.in_transaction() is False
    assert {a.identifier() for a in db.definitions().attachments()} == {
        a.identifier() for a in model.view.attachments()}
    assert db.definitions_hexdigest() == db.definitions().hexdigest() == db.databasing().definitions_hexdigest()
    db.begin_transaction()
    assert runtime_error(lambda: db.extend_definitions(model.view)) == (
        "Oktra.DatabaseSQLite", "SQLiteErrors", 20,
        "Start a transaction while a transaction is already in progress [Oktra::DatabaseSQLite::extendDefinitions].")
    assert db.in_transaction() is True
    db.rollback()


def changed_profile():
    """The model's Profile with a field more: another structure under the same name."""
    d = pyoktra.Definitions()
    profile = pyoktra.TypeStructureDescriptor("Profile")
    profile.add_field("name", T.STRING)
    profile.add_field("age", T.INT32)
    d.create_structure(GEO, profile)
    return d.const()


def changed_counter():
    """The model's counter attachment with another document type: another id under the same name."""
    d = pyoktra.Definitions()
    thing = d.create_concept(GEO, "Thing")
    d.create_attachment(GEO, "counter", d.create_concept(GEO, "User", parent=thing), T.INT32)
    return d.const()


# A file holds one definition a name: a registry that would hold two, which no open could read
# back, is refused, and the file and the database stay as they were.
@pytest.mark.parametrize("kind", [Database, pyoktra.CommitDatabase], ids=["database", "commit database"])
@pytest.mark.parametrize("changed, code, message", [
    (changed_profile, 83, "the type geo::Profile is already registered for a struct [Oktra::Definitions::createStructure]."),
    (changed_counter, 84, "an attachment<K, D> geo::counter  where K is geo::User is already registered "
                      "[Oktra::Definitions::createAttachment]."),
], ids=["structure", "attachment"])
def test_extending_a_file_with_a_name_defined_again_is_refused(tmp_path, model, kind, changed, code, message):
    path = str(tmp_path / "a.db")
    db = kind.create(path)
    db.extend_definitions(model.view)
    digest = db.definitions_hexdigest()
    driver = db.databasing() if kind is Database else db.commit_databasing()
    assert runtime_error(lambda: db.extend_definitions(changed()))[1:] == ("TypeErrors", code, message)
    assert db.definitions_hexdigest() == db.definitions().hexdigest() == digest and not driver.in_transaction()
    db.close()
    assert kind.open(path).definitions_hexdigest() == digest


# ---- documents ------------------------------------------------------------------------------

DOCUMENTS = [
    ("name", "bob \u00e9\x00x"),
    ("name", ""),
    ("counter", -2**63),
    ("tags", {"a": {3, 1, 2}, "b": set()}),
    ("note", None),
    ("note", "present"),
    ("profile", {"name": "ada", "scores": [3, 1, 2]}),
]


@pytest.mark.parametrize("attachment,document", DOCUMENTS)
def test_a_document_round_trips_through_the_file(db_path, model, attachment, document):
    attachment = getattr(model, attachment)
    key = attachment.create_key()
    db = Database.open(db_path)
    db.begin_transaction()
    assert db.set(attachment, key, document) is True
    db.commit()
    db.close()
    again = Database.open(db_path, readonly=True)
    got = again.get(attachment, key)
    assert isinstance(got, pyoktra.ValueOptional) and not got.is_nil()
    assert got.type_optional() == attachment.optional_document_type()
    assert got.unwrap() == pyoktra.Value.create(attachment.document_type(), document)
    assert again.has(attachment, key) is True
    assert again.keys(attachment) == {key}


def test_keys_get_has_delete(db, model):
    keys = [model.counter.create_key() for _ in range(3)]
    absent = model.counter.create_key()
    db.begin_transaction()
    for number, key in enumerate(keys):
        db.set(model.counter, key, number)
    assert db.set(model.counter, keys[0], 10) is True  # replaces
    db.commit()
    found = db.keys(model.counter)
    assert isinstance(found, pyoktra.ValueSet) and found.type() == model.counter.keys_type()
    assert found == set(keys) and db.keys(model.profile) == set()
    assert db.get(model.counter, keys[0]).unwrap() == 10
    nothing = db.get(model.counter, absent)
    assert isinstance(nothing, pyoktra.ValueOptional) and nothing.is_nil()
    assert nothing.type_optional() == model.counter.optional_document_type()
    assert db.has(model.counter, absent) is False
    db.begin_transaction()
    assert db.delete(model.counter, keys[1]) is True
    assert db.delete(model.counter, keys[1]) is False
    db.commit()
    assert db.keys(model.counter) == {keys[0], keys[2]} and db.get(model.counter, keys[1]).is_nil()


def test_keys_of_a_child_concept_keep_their_concept(db, model):
    # An attachment keyed by Thing holds keys of User instances too.
    user_key = model.profile.create_key().to_parent_key()
    thing_key = model.name.create_key()
    db.begin_transaction()
    db.set(model.name, user_key, "u")
    db.set(model.name, thing_key, "t")
    db.commit()
    keys = sorted(db.keys(model.name), key=lambda k: k.type_concept().type_name().name())
    assert [k.type_concept().type_name().name() for k in keys] == ["Thing", "User"]
    assert all(k.type_key() == model.name.type_key() for k in keys)
    assert db.get(model.name, user_key).unwrap() == "u"


def test_a_document_is_converted_before_the_driver_is_called(db, model):
    key = model.counter.create_key()
    db.begin_transaction()
    _, domain, _, message = runtime_error(lambda: db.set(model.counter, key, "12"))
    assert domain == "P_OktraDecoderErrors" and "checkValue" in message
    for document in ([1], 2**63, None):
        with pytest.raises(pyoktra.OktraError):
            db.set(model.counter, key, document)
    db.commit()
    assert db.keys(model.counter) == set()


def test_document_refusals_name_the_operation(db, model):
    db.begin_transaction()
    user_key = model.counter.create_key()
    nil_key = model.counter.create_key(pyoktra.ValueUUId.INVALID)
    unknown = pyoktra.Definitions().create_attachment(pyoktra.NameSpace(pyoktra.ValueUUId.create(), "x"), "a",
                                                      pyoktra.Type.ANY_CONCEPT, pyoktra.Type.INT32)
    cases = [
        (lambda: db.set(model.counter, model.note.create_key(), 1), "TypeErrors", 110, "Oktra::DatabaseSQLite::set"),
        (lambda: db.get(model.counter, model.note.create_key()), "TypeErrors", 110, "Oktra::DatabaseSQLite::get"),
        (lambda: db.has(model.counter, nil_key), "KeyErrors", 10, "Oktra::DatabaseSQLite::has"),
        (lambda: db.delete(model.counter, nil_key), "KeyErrors", 10, "Oktra::DatabaseSQLite::del"),
        (lambda: db.set(unknown, user_key, 1), "TypeErrors", 85, None),
        (lambda: db.keys(unknown), "TypeErrors", 85, None),
    ]
    for call, domain, code, location in cases:
        component, got_domain, got_code, message = runtime_error(call)
        assert (got_domain, got_code) == (domain, code), message
        if location is not None:
            assert message.endswith(f"[{location}].") and component == "Oktra.DatabaseSQLite"
    assert runtime_error(lambda: db.has(model.counter, nil_key))[3] == (
        "the instanceId of the key is invalid [Oktra::DatabaseSQLite::has].")
    for call in (lambda: db.set(model.counter, "key", 1), lambda: db.get(model.counter.type_key(), user_key),
                 lambda: db.keys(model.counter.type_key())):
        with pytest.raises(TypeError):
            call()
    db.rollback()


MUTATIONS = {
    "set": lambda db, m: db.set(m.counter, m.counter.create_key(), 1),
    "del": lambda db, m: db.delete(m.counter, m.counter.create_key()),
    "createBlob": lambda db, m: db.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"x")),
    "blobStreamCreate": lambda db, m: db.blob_stream_create(pyoktra.BlobLayout(), 3),
    "createZeroBlob": lambda db, m: db.databasing().create_zero_blob(
        pyoktra.ValueBlobId(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"x")), pyoktra.BlobLayout(), 1),
    "writeBlob": lambda db, m: db.databasing().write_blob(
        pyoktra.ValueBlobId(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"x")), pyoktra.ValueBlob(b"y"), 0),
    "freezeBlob": lambda db, m: db.databasing().freeze_blob(
        pyoktra.ValueBlobId(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"x"))),
    "blobStreamWrite": lambda db, m: db.databasing().blob_stream_write(
        pyoktra.ValueUUId.create(), pyoktra.ValueBlob(b"y"), 0),
    "blobStreamClose": lambda db, m: db.databasing().blob_stream_close(
        pyoktra.ValueUUId.create(), pyoktra.ValueBlobId(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"x"))),
}


@pytest.mark.parametrize("operation", MUTATIONS)
def test_a_mutation_needs_a_transaction(db, model, operation):
    assert runtime_error(lambda: MUTATIONS[operation](db, model)) == (
        "Oktra.DatabaseSQLite", "SQLiteErrors", 22,
        f"attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::{operation}].")
    assert db.blob_ids() == set() and db.keys(model.counter) == set()


def test_a_read_only_file_reads_and_refuses_writes(db_path, model):
    key = model.name.create_key()
    writer = Database.open(db_path)
    writer.begin_transaction()
    writer.set(model.name, key, "x")
    writer.commit()
    writer.close()
    for readonly in (True, 1, "yes"):
        db = Database.open(db_path, readonly)
        assert db.get(model.name, key).unwrap() == "x"
        db.begin_transaction()
        _, domain, code, message = runtime_error(lambda: db.set(model.name, key, "y"))
        assert (domain, code) == ("SQLiteErrors", 30) and "readonly" in message
        db.rollback()
        db.close()
    db = Database.open(db_path, readonly=0)
    db.begin_transaction()
    assert db.set(model.name, key, "y") is True
    db.commit()


# ---- closing --------------------------------------------------------------------------------

def test_a_closed_database(db_path, model):
    db = Database.open(db_path)
    digest = db.definitions_hexdigest()
    view = db.databasing()
    view.close()  # the driver is the facade's: closing either closes both
    assert db.is_closed() is True and view.is_closed() is True
    db.close()  # twice is harmless
    assert db.path() == db_path and db.definitions_hexdigest() == digest  # answered from memory
    assert runtime_error(db.codec_name)[1:] == (
        "SQLiteErrors", 1, "The database in closed [Oktra::SQLiteTableMetadata::get]")
    assert runtime_error(lambda: db.set(model.name, model.name.create_key(), "x"))[2] == 22
    assert runtime_error(db.commit)[2] == 21
    assert runtime_error(db.begin_transaction)[2:] == (1, "The database in closed [Oktra::SQLite::beginTransaction]")
    assert db.in_transaction() is False


# ---- the driver's own views -----------------------------------------------------------------

def test_the_views_share_the_store_and_keep_it_alive(model):
    db = Database.create_in_memory()
    db.extend_definitions(model.view)
    databasing, getter, blobs = db.databasing(), db.attachment_getting(), db.blob_getting()
    assert isinstance(databasing, pyoktra.Databasing) and isinstance(getter, pyoktra.AttachmentGetting)
    assert isinstance(blobs, pyoktra.BlobGetting)
    assert db.databasing() is not databasing  # a new wrapper each time, over the one driver
    key = model.name.create_key()
    databasing.begin_transaction(pyoktra.Databasing.TRANSACTION_IMMEDIATE)
    assert db.in_transaction() is True
    databasing.set(model.name, key, "through the driver")
    blob_id = databasing.create_blob(pyoktra.BlobLayout(), pyoktra.ValueBlob(b"abc"))
    db.commit()
    del db
    assert getter.get(model.name, key).unwrap() == "through the driver"
    assert blobs.blob(blob_id) == pyoktra.ValueBlob(b"abc")
    assert databasing.documentation() == "In Memory" and databasing.path() == "InMemory"
    assert isinstance(databasing.data_version(), int)


def test_the_sqlite_driver(tmp_path, model):
    path = str(tmp_path / "driver.db")
    driver = pyoktra.DatabaseSQLite.create(path, documentation="driver")
    databasing = driver.databasing()
    assert databasing.documentation() == "driver" and databasing.path() == path
    databasing.extend_definitions(model.view)
    driver.close()
    assert databasing.is_closed() is True
    reopened = pyoktra.DatabaseSQLite.open(path, readonly=True)
    assert reopened.databasing().definitions().is_equal(databasing.definitions())
    assert reopened.sqlite().get_pragma("query_only") == ["0"]
    memory = pyoktra.DatabaseSQLite.create_in_memory()
    assert memory.databasing().path() == "InMemory" and memory.is_closed() is False
    assert Database.create_in_memory().databasing().definitions().is_equal(pyoktra.Definitions().const())


def test_data_version_follows_other_connections(db_path, model):
    reader = Database.open(db_path).databasing()
    before = reader.data_version()
    assert reader.data_version() == before
    writer = Database.open(db_path)
    writer.begin_transaction()
    writer.set(model.name, model.name.create_key(), "x")
    writer.commit()
    assert reader.data_version() != before
