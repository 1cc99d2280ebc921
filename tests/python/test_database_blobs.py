"""Blobs in the key/value database from Python: whole blobs, the facade's streams (their ids
computed from the bytes), the driver's bare streams and unfrozen blobs, the records a store
answers (BlobInfo, BlobStatistics), its BlobGetting face, and documents that refer to blobs."""

import array
import sqlite3

import pytest

import pyoktra
from database_model import Model, raised, runtime_error

L = pyoktra.BlobLayout
Blob = pyoktra.ValueBlob
BlobId = pyoktra.ValueBlobId
TEN = b"0123456789"


@pytest.fixture(scope="module")
def model():
    return Model()


@pytest.fixture
def db(model):
    database = pyoktra.Database.create_in_memory()
    database.extend_definitions(model.view)
    database.begin_transaction()
    return database


@pytest.fixture
def file_db(tmp_path, model):
    """A database on a file, in a transaction; `file_db.path()` to look inside."""
    database = pyoktra.Database.create(str(tmp_path / "blobs.db"))
    database.extend_definitions(model.view)
    database.begin_transaction()
    return database


def stream_rows(path):
    """The identifiers of the stream rows left in the file, read with Python's sqlite3."""
    connection = sqlite3.connect(path)
    try:
        return [row for (row,) in connection.execute("SELECT identifier FROM ox_blob WHERE identifier LIKE 'sid-%'")]
    finally:
        connection.close()


# ---- whole blobs and the records --------------------------------------------------------------

@pytest.mark.parametrize("layout,content", [(L(), b""), (L(), TEN), (L("float", 2), bytes(range(16))),
                                            (L("half", 4), bytes(8)), (L("double", 16), bytes(range(128)) * 3)])
def test_create_blob_names_it_by_layout_and_bytes(db, layout, content):
    blob_id = db.create_blob(layout, Blob(content))
    assert isinstance(blob_id, BlobId) and blob_id == BlobId(layout, Blob(content))
    assert db.create_blob(layout, Blob(content)) == blob_id  # a second time changes nothing
    assert db.blob_ids() == {blob_id}
    assert db.blob(blob_id) == Blob(content)
    info = db.blob_info(blob_id)
    assert isinstance(info, pyoktra.BlobInfo)
    assert (info.blob_id(), info.blob_layout(), info.size(), info.chunked()) == (blob_id, layout, len(content), False)
    assert isinstance(info.row_id(), int) and info.blob_layout() is not info.blob_layout()
    db.commit()
    assert db.blob(blob_id) == Blob(content)  # and it is there after the commit


def test_statistics_and_infos(db):
    ids = [db.create_blob(L(), Blob(content)) for content in (b"a", b"abcd", b"", TEN)]
    statistics = db.blob_statistics()
    assert (statistics.count(), statistics.total_size(), statistics.min_size(), statistics.max_size()) == (
        4, 15, 0, 10)
    unknown = BlobId(L(), Blob(b"never stored"))
    infos = db.blob_infos([ids[3], unknown, ids[0], ids[0], str(ids[1])])
    assert [type(i) for i in infos] == [pyoktra.BlobInfo] * 3
    assert {i.blob_id() for i in infos} == {ids[0], ids[1], ids[3]}
    assert db.blob_infos([]) == [] and db.blob_infos({unknown}) == []
    assert db.blob_info(unknown) is None and db.blob(unknown) is None
    with pytest.raises((TypeError, pyoktra.OktraError)):
        db.blob_infos(5)
    with pytest.raises(TypeError):
        db.blob_info(str(ids[0]))
    empty = pyoktra.Database.create_in_memory().blob_statistics()
    assert (empty.count(), empty.total_size(), empty.min_size(), empty.max_size()) == (0, 0, 0, 0)


def test_records_are_snapshots(db):
    blob_id = db.create_blob(L(), Blob(TEN))
    statistics, info = db.blob_statistics(), db.blob_info(blob_id)
    assert db.del_blob(blob_id) is True and db.del_blob(blob_id) is False
    assert statistics.count() == 1 and info.size() == 10  # they do not follow the store
    assert db.blob_statistics().count() == 0 and db.blob_info(blob_id) is None


@pytest.mark.parametrize("size,offset", [(10, 0), (4, 3), (1, 9), (0, 0), (0, 9)])
def test_read_blob_returns_exactly_the_range(db, size, offset):
    blob_id = db.create_blob(L(), Blob(TEN))
    for store in (db, db.databasing()):
        got = store.read_blob(blob_id, size, offset)
        assert isinstance(got, Blob) and got.encoded() == TEN[offset:offset + size]


@pytest.mark.parametrize("size,offset,code,message", [
    (11, 0, 31, "invalid size 11 at offset 0 (offset + size) > 10)for blob {id} [Oktra::SQLiteTableBlob::read]."),
    (2, 9, 31, "invalid size 2 at offset 9 (offset + size) > 10)for blob {id} [Oktra::SQLiteTableBlob::read]."),
    (0, 10, 31, "invalid offset 10 for blob {id} [Oktra::SQLiteTableBlob::read]."),
    (1, 2**63, 40, "9223372036854775808 is greater than 9223372036854775807 for int64 for offset "
                   "[Oktra::SQLiteTableBlob::read]."),
])
def test_read_blob_refusals(db, size, offset, code, message):
    blob_id = db.create_blob(L(), Blob(TEN))
    assert runtime_error(lambda: db.read_blob(blob_id, size, offset))[1:] == (
        "SQLiteBlobErrors", code, message.format(id=blob_id))


def test_read_blob_of_a_size_that_cannot_be_allocated(db):
    blob_id = db.create_blob(L(), Blob(TEN))
    assert raised(pyoktra.OktraError, lambda: db.read_blob(blob_id, -1, 0)).startswith("exception ")


def test_blob_getting_reads_the_store(db):
    blob_id = db.create_blob(L("int", 2), Blob(bytes(16)))
    getter = db.blob_getting()
    assert getter.blob(blob_id) == Blob(bytes(16)) and getter.blob_ids() == {blob_id}
    assert getter.blob_info(blob_id).blob_layout() == L("int", 2)
    assert [i.size() for i in getter.blob_infos({blob_id})] == [16]
    assert getter.blob_statistics().total_size() == 16
    unknown = BlobId(L(), Blob(b"x"))
    assert getter.blob(unknown) is None and getter.blob_info(unknown) is None and getter.blob_infos([]) == []
    db.del_blob(blob_id)
    assert getter.blob(blob_id) is None  # each call asks the store at the time of the call


# ---- the facade's streams -------------------------------------------------------------------

def test_a_stream_gives_the_id_of_its_bytes(file_db):
    stream = file_db.blob_stream_create(L(), 10)
    assert isinstance(stream, pyoktra.BlobStream)
    assert (stream.remaining(), stream.offset(), stream.is_closed()) == (10, 0, False)
    file_db.blob_stream_append(stream, Blob(TEN[:4]))
    assert (stream.remaining(), stream.offset()) == (6, 4)
    assert runtime_error(stream.blob_id)[1:] == ("BlobStreamErrors", 1, "the blob stream is not closed.")
    file_db.blob_stream_append(stream, Blob(TEN[4:]))
    blob_id = file_db.blob_stream_close(stream)
    assert blob_id == file_db.create_blob(L(), Blob(TEN)) == BlobId(L(), Blob(TEN))
    assert stream.is_closed() is True and stream.blob_id() == blob_id and stream.remaining() == 0
    assert file_db.blob(blob_id) == Blob(TEN) and file_db.blob_ids() == {blob_id}
    file_db.commit()
    assert stream_rows(file_db.path()) == []


def test_a_stream_closed_short_is_deleted(file_db):
    stream = file_db.blob_stream_create(L(), 10)
    file_db.blob_stream_append(stream, Blob(TEN[:4]))
    assert runtime_error(lambda: file_db.blob_stream_close(stream)) == (
        "Oktra.BlobStream", "BlobStreamErrors", 2, "missing 6 bytes to close the stream for the expected size of "
                                                   "10 bytes.")
    file_db.commit()
    assert stream_rows(file_db.path()) == [] and file_db.blob_ids() == set()


def test_a_failed_append_deletes_the_stream(file_db):
    stream = file_db.blob_stream_create(L(), 3)
    file_db.blob_stream_append(stream, Blob(b"ab"))
    _, domain, code, _ = runtime_error(lambda: file_db.blob_stream_append(stream, Blob(b"cd")))
    assert (domain, code) == ("SQLiteBlobErrors", 31)  # the driver refuses the write past the end
    assert stream.is_closed() is True
    assert runtime_error(lambda: file_db.blob_stream_append(stream, Blob(b"c")))[1:3] == ("SQLiteBlobErrors", 31)
    file_db.commit()
    assert stream_rows(file_db.path()) == [] and file_db.blob_ids() == set()


def test_streams_need_a_transaction():
    db = pyoktra.Database.create_in_memory()
    assert runtime_error(lambda: db.blob_stream_create(L(), 1))[3] == (
        "attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::blobStreamCreate].")
    db.begin_transaction()
    stream = db.blob_stream_create(L(), 2)
    db.commit()
    assert runtime_error(lambda: db.blob_stream_append(stream, Blob(b"ab")))[3] == (
        "attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::blobStreamWrite].")


@pytest.mark.parametrize("buffer", [TEN, bytearray(TEN), memoryview(TEN), array.array("i", [1, -2, 3]), b""])
def test_create_blob_from_buffer(db, buffer):
    content = bytes(buffer)
    blob_id = db.create_blob_from_buffer(buffer)
    assert blob_id == BlobId(L(), Blob(content)) and db.blob(blob_id) == Blob(content)


def test_create_blob_from_buffer_refusals():
    db = pyoktra.Database.create_in_memory()
    with pytest.raises(TypeError):
        db.create_blob_from_buffer("text")
    with pytest.raises((TypeError, BufferError)):
        db.create_blob_from_buffer(memoryview(TEN)[::2])
    assert runtime_error(lambda: db.create_blob_from_buffer(TEN))[3] == (
        "attempt to mutate when no transaction is open [Oktra::DatabaseSQLite::blobStreamCreate].")


# ---- the driver's bare streams and unfrozen blobs -------------------------------------------

def test_a_bare_stream_takes_the_callers_id(file_db):
    driver = file_db.databasing()
    stream_id = driver.blob_stream_create(L(), 4)
    assert isinstance(stream_id, pyoktra.ValueUUId)
    driver.blob_stream_write(stream_id, Blob(b"cd"), 2)  # regions in any order
    driver.blob_stream_write(stream_id, Blob(b"ab"), 0)
    named = BlobId(L(), Blob(b"the caller's choice"))  # the driver checks no content
    assert driver.blob_stream_close(stream_id, named) is None
    assert driver.blob(named) == Blob(b"abcd")
    gone = driver.blob_stream_create(L(), 4)
    driver.blob_stream_delete(gone)
    file_db.commit()
    driver.blob_stream_delete(gone)  # again, and outside a transaction
    assert stream_rows(file_db.path()) == []
    driver.begin_transaction()
    assert runtime_error(lambda: driver.blob_stream_write(gone, Blob(b"x"), 0))[1:] == (
        "SQLiteBlobErrors", 31, f"invalid offset 0 for blob {{{gone}}} [Oktra::SQLiteTableBlob::streamWrite].")


def test_an_unfrozen_blob_is_filled_then_frozen(db):
    driver = db.databasing()
    blob_id = BlobId(L("ushort"), Blob(b"\x01\x00\x02\x00"))
    assert driver.create_zero_blob(blob_id, L("ushort"), 4) is True
    assert driver.create_zero_blob(blob_id, L("ushort"), 4) is False
    assert driver.blob_info(blob_id) is None and driver.blob_ids() == set()  # not listed until frozen
    assert runtime_error(lambda: driver.read_blob(blob_id, 2, 0))[1:] == (
        "SQLiteBlobErrors", 20, f"the blob {blob_id} is not frozen [Oktra::SQLiteTableBlob::read].")
    driver.write_blob(blob_id, Blob(b"\x02\x00"), 2)
    driver.write_blob(blob_id, Blob(b"\x01\x00"), 0)
    assert driver.freeze_blob(blob_id) is True
    assert driver.read_blob(blob_id, 4, 0) == Blob(b"\x01\x00\x02\x00") and driver.blob_ids() == {blob_id}
    assert runtime_error(lambda: driver.write_blob(blob_id, Blob(b"\x00"), 0))[1:] == (
        "SQLiteBlobErrors", 20, f"the blob {blob_id} is frozen [Oktra::SQLiteTableBlob::write].")
    assert driver.freeze_blob(BlobId(L(), Blob(b"absent"))) is False


@pytest.mark.parametrize("operation", ["createZeroBlob", "freezeBlob"])
def test_the_invalid_id_is_refused(db, operation):
    driver = db.databasing()
    call = {"createZeroBlob": lambda: driver.create_zero_blob(BlobId.INVALID, L(), 1),
            "freezeBlob": lambda: driver.freeze_blob(BlobId.INVALID)}[operation]
    assert runtime_error(call) == ("Oktra.DatabaseSQLite", "SQLiteBlobErrors", 2,
                                   f"Oktra::DatabaseSQLite::{operation} attempt to use a invalid blod_id.")


def test_del_blob_needs_no_transaction(db):
    blob_id = db.create_blob(L(), Blob(TEN))
    db.commit()
    assert db.del_blob(blob_id) is True and db.in_transaction() is False and db.blob(blob_id) is None


# ---- documents that refer to blobs ----------------------------------------------------------

def test_a_document_refers_only_to_stored_frozen_blobs(model, file_db):
    key = model.profile.create_key()
    picture = BlobId(L("uchar", 3), Blob(b"rgbrgb"))
    document = {"name": "ada", "picture": picture, "scores": [1]}
    assert runtime_error(lambda: file_db.set(model.profile, key, document))[1:] == (
        "DatabaseErrors", 11, f"Missing blob {picture}.")
    driver = file_db.databasing()
    driver.create_zero_blob(picture, L("uchar", 3), 6)
    assert runtime_error(lambda: file_db.set(model.profile, key, document))[3] == f"Missing blob {picture}."
    driver.write_blob(picture, Blob(b"rgbrgb"), 0)
    driver.freeze_blob(picture)
    assert file_db.set(model.profile, key, document) is True
    file_db.commit()
    path = file_db.path()
    file_db.close()
    again = pyoktra.Database.open(path, readonly=True)
    stored = again.get(model.profile, key).unwrap()
    assert stored.picture == picture and again.blob(stored.picture) == Blob(b"rgbrgb")
    assert stored == pyoktra.Value.create(model.profile_type, document)


def test_a_document_without_a_blob_needs_none(db, model):
    # The default picture is the invalid id, which names no blob to look for.
    key = model.profile.create_key()
    assert db.set(model.profile, key, {"name": "no picture"}) is True
    assert db.get(model.profile, key).unwrap().picture == BlobId.INVALID
