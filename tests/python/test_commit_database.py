"""The commit database's driver from Python (CommitDatabaseSQLite, CommitDatabasing) and the
records it hands out (CommitData, CommitHeader, CommitSyncData).

The commits are rows that sqlite3 writes into a file (commit_rows), their ids computed in
Python: the driver refuses a commit whose id its bytes do not give, so every insertion that
passes also checks the "StreamBinary" form of a commit against this independent one."""

import sqlite3
from contextlib import closing

import pytest

import commit_rows
import pyoktra
from commit_rows import (BLOB_DOCUMENT, DISABLE, ENABLE, INVALID, MERGE, MUTATIONS, chain, document_sets, row,
                         write_rows)
from pyoktra import (BlobLayout, CommitData, CommitDatabaseSQLite, OktraError, ValueBlob, ValueBlobId,
                     ValueCommitId)

LAYOUT = BlobLayout("ushort", 1)
X, Y = ValueBlobId.try_parse("11" * 20), ValueBlobId.try_parse("22" * 20)


def cid(r):
    return ValueCommitId(r.id)


@pytest.fixture
def stored(tmp_path):
    """A commit-database file holding the given rows in order (rowid 1 first), opened."""
    return lambda *rows, name="stored.okc": commit_rows.stored(str(tmp_path / name), rows)


@pytest.fixture
def memory():
    return CommitDatabaseSQLite.create_in_memory().commit_databasing()


def datas_of(driver, *rows):
    return [driver.commit_data(cid(r)) for r in rows]


def ids(*rows):
    return {cid(r) for r in rows}


# ---- a new store

@pytest.mark.parametrize("made", ["memory", "file"])
def test_a_new_store_holds_nothing(tmp_path, made):
    path = str(tmp_path / "new.okc")
    sql = (CommitDatabaseSQLite.create_in_memory() if made == "memory"
           else CommitDatabaseSQLite.create(path, documentation="mine"))
    d = sql.commit_databasing()
    assert (d.path(), d.documentation()) == (("InMemory", "In Memory") if made == "memory" else (path, "mine"))
    assert d.codec_name() == "StreamBinary" and d.data_version() >= 0 and d.uuid().is_valid()
    assert d.commit_ids() == set() and d.head_commit_ids() == set()
    assert d.first_commit_id() is None and d.last_commit_id() is None
    assert d.commit_datas() == [] and d.commit_datas(set()) == []
    assert d.commit_data(ValueCommitId.INVALID) is None and not d.commit_exists(ValueCommitId.INVALID)
    assert d.blob_ids() == set() and d.blob_statistics().count() == 0
    sync = d.sync_data(set())
    assert (sync.codec_name(), sync.definitions_hexdigest(), sync.commit_datas()) == (
        "StreamBinary", d.definitions_hexdigest(), [])


def test_create_refuses_an_existing_file_and_open_a_missing_one(tmp_path):
    path = str(tmp_path / "a.okc")
    CommitDatabaseSQLite.create(path).close()
    with pytest.raises(OktraError, match=r"file .* exists \[Oktra::CommitDatabaseSQLite::create\]\."):
        CommitDatabaseSQLite.create(path)
    with pytest.raises(OktraError, match="CommitDatabaseSQLite"):
        CommitDatabaseSQLite.open(str(tmp_path / "missing.okc"))


def test_compatibility_of_files(tmp_path):
    commit_file, kv_file, text_file = (str(tmp_path / n) for n in ("c.okc", "kv.okd", "t.txt"))
    CommitDatabaseSQLite.create(commit_file).close()
    pyoktra.DatabaseSQLite.create(kv_file).close()
    with open(text_file, "w") as f:
        f.write("not a database" * 10)
    assert CommitDatabaseSQLite.is_compatible(commit_file)
    for path in (kv_file, text_file, str(tmp_path / "missing")):
        assert not CommitDatabaseSQLite.is_compatible(path), path
    with pytest.raises(OktraError) as raised:
        CommitDatabaseSQLite.open(kv_file)
    assert str(raised.value).endswith(
        f":Oktra.CommitDatabaseSQLite:SQLiteCommitErrors:0:The SQL schema of {kv_file} is not compatible with "
        "commit [Oktra::CommitDatabaseSQLite::open].")


def test_the_file_is_sound_for_sqlite3(tmp_path, stored):
    # Written by the driver, read by the sqlite3 module: the rows are the published columns.
    r = row(label="été", data=b"\x00\x01")
    cd = stored(r).commit_data(cid(r))
    path = str(tmp_path / "c.okc")
    d = CommitDatabaseSQLite.create(path).commit_databasing()
    assert d.create_commit_data(cd) and d.create_blob(X, LAYOUT, ValueBlob(b"ab"))
    d.close()
    with closing(sqlite3.connect(path)) as c:
        assert c.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
        tables = {name for (name,) in c.execute("SELECT name FROM sqlite_master WHERE type='table'")}
        assert {"ox_metadata", "ox_blob", "ox_commit"} <= tables and "ox_attachment" not in tables
        assert c.execute("SELECT commit_id, parent_id, label, type, target_id, data FROM ox_commit").fetchall() == [
            (r.id, INVALID, "été", 0, INVALID, b"\x00\x01")]


# ---- commit records

@pytest.mark.parametrize("commit_type,name", [(MUTATIONS, "Mutations"), (DISABLE, "Disable"), (ENABLE, "Enable"),
                                              (MERGE, "Merge"), (7, "???")])
def test_a_stored_row_reads_back_as_its_record(stored, commit_type, name):
    first = row(label="first")
    r = row(first, label="λ label", type=commit_type, target=first if commit_type else None,
            data=b"" if commit_type else b"\x00" * 8, timestamp=1234.567)
    d = stored(first, r)
    for header in (d.commit_header(cid(r)), d.commit_data(cid(r)).header()):
        assert header.commit_id() == cid(r)
        assert header.parent_commit_id() == cid(first)
        assert header.timestamp() == 1234.567 and header.label() == "λ label"
        assert header.commit_type() == name
        assert header.target_commit_id() == (cid(first) if commit_type else ValueCommitId.INVALID)
    assert d.commit_header(cid(first)).parent_commit_id().encoded() == INVALID
    assert d.commit_data(cid(r)).data().encoded() == r.data


def test_inserting_the_same_commit_twice(stored, memory):
    r = row(label="once")
    cd = stored(r).commit_data(cid(r))
    assert memory.create_commit_data(cd) is True
    assert memory.create_commit_data(cd) is False
    assert memory.commit_ids() == ids(r) and memory.commit_exists(cid(r))
    assert memory.commit_data(cid(r)).header().label() == "once"


def test_a_row_whose_bytes_give_another_id_is_refused(stored, memory):
    r = row(label="true")
    forged = r._replace(id="ab" * 20)
    cd = stored(forged).commit_data(ValueCommitId(forged.id))
    with pytest.raises(OktraError) as raised:
        memory.create_commit_data(cd)
    assert str(raised.value).endswith(
        f":SQLiteCommitErrors:1:the commit data of {forged.id} is the data of {r.id} "
        "[Oktra::CommitDatabaseSQLite::createCommitData].")
    assert memory.commit_ids() == set()


def test_the_header_of_an_unknown_commit_raises(memory):
    unknown = row(label="nowhere")
    with pytest.raises(OktraError) as raised:
        memory.commit_header(cid(unknown))
    assert str(raised.value).endswith(f":CommitErrors:1:Missing header for commit {unknown.id}.")
    assert memory.commit_data(cid(unknown)) is None


def test_commit_datas_of_some_ids(stored):
    rows = chain(4)
    d = stored(*rows)
    assert [cd.header().commit_id() for cd in d.commit_datas()] == [cid(r) for r in rows]
    stray = row(label="stray")
    asked = d.commit_datas({cid(rows[3]), cid(stray), cid(rows[1])})
    assert [cd.header().commit_id() for cd in asked] == sorted([cid(rows[1]), cid(rows[3])])
    assert [cd.header().commit_id() for cd in d.sync_data([cid(rows[0]), cid(stray)]).commit_datas()] == [
        cid(rows[0])]
    with pytest.raises(TypeError):
        d.commit_datas(None)
    with pytest.raises(OktraError, match=":CommitIdErrors:0:"):
        d.sync_data({"not an id"})


@pytest.mark.parametrize("commit_type", [DISABLE, ENABLE, MERGE])
def test_only_mutations_carry_opcodes(stored, commit_type):
    first = row()
    r = row(first, type=commit_type, target=first)
    cd = stored(first, r).commit_data(cid(r))
    empty_view = pyoktra.Definitions().const()
    assert cd.opcodes(pyoktra.Codec.STREAM_RAW, empty_view) == []
    assert cd.blob_ids(stream_codec_instancing=pyoktra.Codec.STREAM_BINARY, definitions=empty_view) == set()


def test_opcodes_and_blob_ids_of_a_mutations_commit(stored):
    r = row(data=document_sets(X, Y, X))
    cd = stored(r).commit_data(cid(r))
    opcodes = cd.opcodes(pyoktra.Codec.STREAM_BINARY, BLOB_DOCUMENT.view)
    assert [type(o).__name__ for o in opcodes] == ["ValueOpcodeDocumentSet"] * 3
    assert [o.value() for o in opcodes] == [X, Y, X]
    assert cd.blob_ids(pyoktra.Codec.STREAM_BINARY, BLOB_DOCUMENT.view) == {X, Y}
    # Another codec does not read the list.
    for method in (cd.opcodes, cd.blob_ids):
        with pytest.raises(OktraError, match="StreamErrors"):
            method(pyoktra.Codec.STREAM_TOKEN_BINARY, BLOB_DOCUMENT.view)


# ---- sorting

def test_sort_refusals():
    assert CommitData.sort([]) == [] and CommitData.sort(()) == []
    for argument, message in ((5, "commit_datas must be a sequence, not int"),
                              ({1: 2}, "commit_datas must be a sequence, not dict"),
                              ("ab", "element at index 0 must be CommitData, not str")):
        with pytest.raises(TypeError) as raised:
            CommitData.sort(argument)
        assert str(raised.value) == message


def test_sort_element_and_sequence_errors(stored):
    r = row()
    cd = stored(r).commit_data(cid(r))
    with pytest.raises(TypeError, match="^element at index 1 must be CommitData, not int$"):
        CommitData.sort([cd, 3])

    class Claims:
        """Claims a length no memory holds, holds one item."""
        def __len__(self):
            return 1 << 40

        def __getitem__(self, i):
            if i:
                raise IndexError("no more")
            return cd

    with pytest.raises(IndexError, match="no more"):
        CommitData.sort(Claims())


def test_sort_puts_parents_and_targets_first(stored):
    root = row(label="root")
    p, t = row(root, label="p"), row(root, label="t")
    m = row(p, label="m", type=MERGE, target=t)
    d = row(m, label="d", type=DISABLE, target=p)
    given = datas_of(stored(root, p, t, m, d), d, m, t, p, root)
    order = [cd.header().label() for cd in CommitData.sort(given)]
    assert sorted(order) == ["d", "m", "p", "root", "t"]
    for before, after in (("root", "p"), ("root", "t"), ("p", "m"), ("t", "m"), ("m", "d"), ("p", "d")):
        assert order.index(before) < order.index(after), order
    sorted_datas = CommitData.sort(given)
    assert all(a is not b for a in sorted_datas for b in given)


def test_sort_of_a_commit_without_its_parent_raises(stored):
    first = row(label="first")
    child = row(first, label="child")
    cd = datas_of(stored(first, child), child)
    with pytest.raises(OktraError, match=f"exception .*{child.id}.*{first.id}"):
        CommitData.sort(cd)


def test_sort_of_a_long_chain_given_backwards(stored):
    rows = chain(100_000)
    datas = stored(*rows).commit_datas()
    datas.reverse()
    assert [cd.header().label() for cd in CommitData.sort(datas)] == [str(i) for i in range(100_000)]


# ---- the graph

@pytest.mark.parametrize("commit_type,heads", [(MERGE, ("m",)), (DISABLE, ("m", "t"))])
def test_heads_after_a_commit_that_targets_another_head(stored, memory, commit_type, heads):
    root = row(label="root")
    p, t = row(root, label="p"), row(root, label="t")
    m = row(p, label="m", type=commit_type, target=t)
    source = stored(root, p, t, m)
    for cd in datas_of(source, root, p, t):
        assert memory.create_commit_data(cd)
    assert memory.head_commit_ids() == ids(p, t)
    assert memory.create_commit_data(source.commit_data(cid(m)))
    assert memory.head_commit_ids() == ids(*({"m": m, "t": t}[label] for label in heads))
    # The store's own answer agrees with the one computed from the file alone.
    assert source.head_commit_ids() == memory.head_commit_ids()
    assert memory.children_commit_ids(cid(p)) == ids(m) and memory.children_commit_ids(cid(root)) == ids(p, t)
    assert memory.nephew_commit_ids(cid(t)) == (ids(m) if commit_type == MERGE else set())


def test_heads_follow_a_change_made_by_another_connection(tmp_path, stored):
    first = row(label="first")
    d = stored(first)
    assert d.head_commit_ids() == ids(first)
    child = row(first, label="child", timestamp=5.0)
    write_rows(d.path(), [child])
    assert d.head_commit_ids() == ids(child)
    assert d.last_commit_id() == cid(child) and d.first_commit_id() == cid(first)


def test_first_and_last_commit(stored):
    late, early = row(label="late", timestamp=50.0), row(label="early", timestamp=10.0)
    d = stored(late, early)
    assert d.first_commit_id() == cid(late)  # the first row written
    assert d.last_commit_id() == cid(late)  # the greatest time
    assert d.head_commit_ids() == ids(late, early)


def test_a_rolled_back_commit_leaves_the_heads(stored, memory):
    first, child = chain(2)
    source = stored(first, child)
    memory.create_commit_data(source.commit_data(cid(first)))
    assert memory.head_commit_ids() == ids(first)
    memory.begin_transaction(pyoktra.Databasing.TRANSACTION_IMMEDIATE)
    assert memory.in_transaction()
    memory.create_commit_data(source.commit_data(cid(child)))
    assert memory.head_commit_ids() == ids(child)
    memory.rollback()
    assert not memory.in_transaction()
    assert memory.head_commit_ids() == ids(first) and memory.commit_ids() == ids(first)


def test_delete_commit(stored):
    first, middle, last = chain(3)
    d = stored(first, middle, last)
    d.delete_commit(cid(last))
    assert d.commit_ids() == ids(first, middle) and d.head_commit_ids() == ids(middle)
    d.delete_commit(cid(row(label="never stored")))
    assert d.commit_ids() == ids(first, middle)


@pytest.mark.parametrize("first_refers,kept", [((X,), {X}), ((), {X, Y})])
def test_reset_keeps_the_first_commit_and_the_blobs_it_names(stored, first_refers, kept):
    first = row(label="first", data=document_sets(*first_refers))
    later = row(first, label="later", data=document_sets(Y))
    d = stored(first, later)
    d.extend_definitions(BLOB_DOCUMENT.view)
    for blob_id in (X, Y):
        assert d.create_blob(blob_id, LAYOUT, ValueBlob(b"ab"))
    d.reset_commits()
    assert d.commit_ids() == ids(first) and d.head_commit_ids() == ids(first)
    assert d.blob_ids() == kept


def test_reset_of_a_store_without_commits(memory):
    memory.create_blob(X, LAYOUT, ValueBlob(b"ab"))
    memory.reset_commits()
    assert memory.commit_ids() == set() and memory.blob_ids() == {X}


# ---- blobs

def test_blobs_in_autocommit(memory):
    # The bytes are stored under the id given: nothing recomputes it.
    assert memory.create_blob(X, LAYOUT, ValueBlob(b"abcd")) is True
    assert memory.create_blob(X, LAYOUT, ValueBlob(b"other")) is False
    assert not memory.in_transaction()
    assert memory.blob(X).encoded() == b"abcd" and memory.blob(Y) is None
    assert memory.read_blob(X, 2, 1).encoded() == b"bc"
    info = memory.blob_info(X)
    assert (info.blob_id(), info.size(), str(info.blob_layout())) == (X, 4, str(LAYOUT))
    assert [i.blob_id() for i in memory.blob_infos({X, Y})] == [X]
    assert memory.unknown_blob_ids({X, Y}) == {Y}
    # A blob still being written is not known yet.
    assert memory.create_zero_blob(Y, LAYOUT, 4)
    memory.write_blob(Y, ValueBlob(b"wxyz"), 0)
    assert memory.unknown_blob_ids([X, Y]) == {Y}
    assert memory.freeze_blob(Y)
    assert memory.unknown_blob_ids({X, Y}) == set()


def test_blob_transfer_between_stores(memory):
    memory.create_blob(X, LAYOUT, ValueBlob(b"xx"))
    memory.create_blob(Y, LAYOUT, ValueBlob(b"yyyy"))
    datas = memory.blob_datas({Y, X})
    assert sorted((d.blob_id().encoded(), d.blob().encoded()) for d in datas) == [
        (X.encoded(), b"xx"), (Y.encoded(), b"yyyy")]
    other = CommitDatabaseSQLite.create_in_memory().commit_databasing()
    assert other.create_blobs(datas + datas[:1]) == {X, Y}
    assert other.create_blobs(tuple(datas)) == set() and other.create_blobs([]) == set()
    assert other.blob(Y).encoded() == b"yyyy"


@pytest.mark.parametrize("argument,message", [
    (1, "blob_datas is not a seq"),
    (None, "blob_datas is not a seq"),
    ("ab", "element at index 0 must be a BlobData, not str"),
])
def test_create_blobs_refusals(memory, argument, message):
    with pytest.raises(TypeError) as raised:
        memory.create_blobs(argument)
    assert str(raised.value) == message


def test_create_blobs_stores_nothing_when_an_element_is_wrong(memory):
    memory.create_blob(X, LAYOUT, ValueBlob(b"xx"))
    good = memory.blob_datas({X})
    other = CommitDatabaseSQLite.create_in_memory().commit_databasing()
    with pytest.raises(TypeError, match="^element at index 1 must be a BlobData, not int$"):
        other.create_blobs(good + [7])
    assert other.blob_ids() == set()


def test_blob_stream(memory):
    stream = memory.blob_stream_create(LAYOUT, 4)
    memory.blob_stream_write(stream, ValueBlob(b"ab"), 0)
    memory.blob_stream_write(stream_id=stream, blob=ValueBlob(b"cd"), offset=2)
    memory.blob_stream_close(stream, X)
    assert memory.blob(X).encoded() == b"abcd"
    dropped = memory.blob_stream_create(LAYOUT, 2)
    memory.blob_stream_delete(dropped)
    assert memory.blob_ids() == {X}


# ---- in memory

@pytest.mark.parametrize("end,kept", [("commit", True), ("rollback", False)])
def test_an_in_memory_database_is_its_own_and_rolls_back(stored, end, kept):
    r = row(label="a")
    cd = stored(r).commit_data(cid(r))
    first, second = CommitDatabaseSQLite.create_in_memory(), CommitDatabaseSQLite.create_in_memory()
    d, other = first.commit_databasing(), second.commit_databasing()
    assert d.path() == other.path() == "InMemory"
    d.begin_transaction()
    # Bytes enough to span several pieces of the memory behind the database.
    assert d.create_commit_data(cd) and d.create_blob(X, LAYOUT, ValueBlob(bytes(range(256)) * 1200))
    assert other.commit_ids() == set() and other.blob_ids() == set()
    getattr(d, end)()
    assert d.commit_ids() == (ids(r) if kept else set())
    assert d.blob_ids() == ({X} if kept else set())
    if kept:
        assert d.blob(X).encoded() == bytes(range(256)) * 1200
    assert other.commit_ids() == set() and other.blob_ids() == set()
    assert first.sqlite().get_pragma("integrity_check") == ["ok"]
    assert first.sqlite().get_pragma("journal_mode") == ["memory"]
    assert pyoktra.CommitDatabase.create_in_memory().in_memory()


# ---- transactions and the connection

def test_commit_without_a_transaction(memory):
    with pytest.raises(OktraError) as raised:
        memory.commit()
    assert str(raised.value).endswith(
        ":SQLiteErrors:30:SQLite function Oktra::SQLite::exec failed with error cannot commit - no transaction is "
        "active.")


# What a second connection may still do while the first holds a transaction of each mode.
@pytest.mark.parametrize("begin,others_read,others_write", [
    (lambda sql: sql.commit_databasing().begin_transaction(), True, True),
    (lambda sql: sql.commit_databasing().begin_transaction("Deferred"), True, True),
    (lambda sql: sql.commit_databasing().begin_transaction(pyoktra.Databasing.TRANSACTION_IMMEDIATE), True, False),
    (lambda sql: sql.commit_databasing().begin_transaction(mode="Exclusive"), False, False),
    (lambda sql: sql.begin_transaction(), False, False),  # the SQLite class's own: exclusive
], ids=["default", "deferred", "immediate", "exclusive", "sqlite-class"])
def test_transaction_modes(tmp_path, begin, others_read, others_write):
    path = str(tmp_path / "x.okc")
    sql = CommitDatabaseSQLite.create(path)
    other = CommitDatabaseSQLite.open(path)
    other.sqlite().set_pragma("busy_timeout", "0")
    begin(sql)
    assert sql.in_transaction()
    for allowed, call in ((others_read, other.commit_databasing().commit_ids),
                          (others_write, lambda: other.commit_databasing().begin_transaction("Immediate"))):
        if allowed:
            call()
        else:
            with pytest.raises(OktraError, match="database is locked"):
                call()
    if other.in_transaction():
        other.rollback()
    sql.commit_databasing().create_blob(X, LAYOUT, ValueBlob(b"x"))
    sql.commit()
    assert not sql.in_transaction() and other.commit_databasing().blob_ids() == {X}


@pytest.mark.parametrize("mode", ["IMMEDIATE", "Deferred\0", ""])
def test_unknown_transaction_modes(memory, mode):
    # A text argument holds no NUL: the parser refuses it first.
    expected = "embedded null character" if "\0" in mode else "mode must be 'Deferred', 'Immediate' or 'Exclusive'"
    with pytest.raises(ValueError, match=f"^{expected}$"):
        memory.begin_transaction(mode)
    assert not memory.in_transaction()


def test_a_read_only_store_refuses_writes(tmp_path, stored):
    r = row()
    cd = stored(r).commit_data(cid(r))
    path = str(tmp_path / "ro.okc")
    CommitDatabaseSQLite.create(path).close()
    ro = CommitDatabaseSQLite.open(path, readonly=True).commit_databasing()
    with pytest.raises(OktraError, match="readonly"):
        ro.create_commit_data(cd)
    assert ro.commit_ids() == set()


def test_definitions(memory):
    before = memory.definitions_hexdigest()
    info = memory.extend_definitions(BLOB_DOCUMENT.view)
    assert info is not None and memory.definitions_hexdigest() != before
    assert memory.sync_data(set()).definitions_hexdigest() == memory.definitions_hexdigest()
    assert memory.definitions() is not memory.definitions()
    assert [a.identifier() for a in memory.definitions().attachments()] == [BLOB_DOCUMENT.attachment.identifier()]


def test_a_closed_store(tmp_path):
    path = str(tmp_path / "c.okc")
    sql = CommitDatabaseSQLite.create(path)
    d = sql.commit_databasing()
    d.close()
    assert d.is_closed() and sql.is_closed()
    for call in (d.commit_ids, d.head_commit_ids, d.reset_commits, d.blob_ids, d.commit_datas,
                 lambda: d.commit_header(ValueCommitId.INVALID), lambda: d.unknown_blob_ids({X}),
                 lambda: d.create_blob(X, LAYOUT, ValueBlob(b"x"))):
        with pytest.raises(OktraError):
            call()


def test_the_driver_and_its_connection_are_shared(tmp_path):
    d = CommitDatabaseSQLite.create(str(tmp_path / "c.okc")).commit_databasing()
    assert d.commit_ids() == set() and not d.is_closed()
    sql = CommitDatabaseSQLite.open(str(tmp_path / "c.okc"))
    connection = sql.sqlite(1, x=2)  # any arguments, ignored
    assert connection.get_pragma("journal_mode")
    sql.commit_databasing().close()
    assert sql.is_closed()
    with pytest.raises(OktraError):
        connection.get_pragma("journal_mode")


@pytest.mark.parametrize("call", [
    lambda d: d.commit_header("0" * 40),
    lambda d: d.commit_data(None),
    lambda d: d.create_commit_data(ValueCommitId.INVALID),
    lambda d: d.create_blob(X, "ushort-1", ValueBlob(b"")),
    lambda d: d.children_commit_ids(X),
    lambda d: CommitDatabaseSQLite.create_in_memory(1),
])
def test_wrong_argument_types(memory, call):
    with pytest.raises(TypeError):
        call(memory)
